// Fuzz target: any file content taken by the picture tool, both fitted to the cursor cell and pasted at its own size.
#include "core/prompter.h"
#include "fuzzenvironment.h"
#include "model/map/filltilesource.h"
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "model/map/textfont.h"
#include "model/map/toolactions.h"
#include "scriptedprompter.h"

namespace {

class NoFillTiles final : public FillTileSource
{
public:
    std::optional<QImage> chooseFillTile() override { return std::nullopt; }
};

const TextFont *g_textFont = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    g_textFont = new TextFont;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzEnvironment::write(data, size, QStringLiteral("picture.bmp"));
    // Yes fits the picture to the cell; No pastes it from the cell's corner,
    // here the middle one, so that most of a larger picture falls off the map.
    for (const Prompter::Answer answer : {Prompter::Yes, Prompter::No}) {
        MapDocument document;
        const QSize cells(SizeRule::MinColumns, SizeRule::MinRows);
        {
            EditUnit unit = document.beginEdit(EditAction::ResizeMap);
            unit.resize(cells);
        }
        document.moveCursorToPoint(QPoint(SizeRule::Cell, SizeRule::Cell));
        const QImage before = document.image();
        ScriptedPrompter prompter;
        prompter.fileAnswers = {path};
        prompter.answers = {answer};
        NoFillTiles fillTiles;
        ToolActions tools(prompter, fillTiles, *g_textFont, QStringLiteral("fuzz"));
        {
            const int pictureTool = int(ToolCell::PictureFile);
            EditUnit unit = document.beginEdit(ToolActions::editAction(pictureTool));
            tools.applyTool(pictureTool, QImage(), unit);
        }

        if (document.pixelSize() != cells * SizeRule::Cell || document.cells() != cells)
            FuzzEnvironment::fail("a picture taken into a cell changed the map's size");
        if (prompter.messages.size() > 1)
            FuzzEnvironment::fail("more than the one question about fitting the picture");
        // Only the cursor cell and what lies right of and below it may change.
        const QPoint corner = document.cursorPosition();
        const QImage after = document.image();
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const bool reachable = x >= corner.x() && y >= corner.y()
                                       && (answer == Prompter::No
                                           || (x < corner.x() + SizeRule::Cell
                                               && y < corner.y() + SizeRule::Cell));
                if (!reachable && after.pixel(x, y) != before.pixel(x, y))
                    FuzzEnvironment::fail("a picture taken into a cell drew outside it");
            }
        }
    }
    return 0;
}
