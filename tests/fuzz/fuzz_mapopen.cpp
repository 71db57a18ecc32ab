// Fuzz target: any file content opened as a map, as the open box and the companions' hand-back read it.
#include "fuzzenvironment.h"
#include "model/files/mapfiles.h"
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "scriptedprompter.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Pictures are known by their content, so one name covers every kind.
    const QString name = QStringLiteral("map.bmp");
    FuzzEnvironment::write(data, size, name);

    MapDocument document;
    {
        EditUnit unit = document.beginEdit(EditAction::ResizeMap);
        unit.resize(QSize(SizeRule::MinColumns, SizeRule::MinRows));
    }
    const QImage before = document.image();
    ScriptedPrompter prompter;
    MapFiles files(prompter, FuzzEnvironment::folder());
    EditUnit unit = document.beginEdit(EditAction::OpenMap);
    const MapFiles::Report report = files.openMap(name, unit);

    switch (report.outcome) {
    case MapFiles::Outcome::Done: {
        const QSize cells = document.cells();
        if (cells.width() < SizeRule::MinColumns || cells.width() > SizeRule::MaxColumns
            || cells.height() < SizeRule::MinRows || cells.height() > SizeRule::MaxRows)
            FuzzEnvironment::fail("a map opened outside the size rule's limits");
        if (document.pixelSize() != cells * SizeRule::Cell)
            FuzzEnvironment::fail("the map's picture does not cover its cells");
        if (!prompter.messages.isEmpty())
            FuzzEnvironment::fail("a map that opened was reported as unreadable");
        break;
    }
    case MapFiles::Outcome::Unreadable:
        if (report.reason.isEmpty())
            FuzzEnvironment::fail("an unreadable map without a reason");
        if (document.image() != before)
            FuzzEnvironment::fail("an unreadable map changed the map");
        if (prompter.messages.size() != 1)
            FuzzEnvironment::fail("an unreadable map was not told exactly once");
        break;
    default:
        FuzzEnvironment::fail("a map file that exists was neither opened nor unreadable");
    }
    return 0;
}
