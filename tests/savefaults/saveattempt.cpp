// One save of a map along one of the program's saving ways, with all the user was told, in this process or in a saver run as another user.
#include "saveattempt.h"

#include "link/companionlink.h"
#include "model/files/mapfiles.h"
#include "model/files/paintexport.h"
#include "model/map/mapdocument.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"
#include "testimages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Window caption handed to the paint export and the companion link.
const QString Caption = QStringLiteral("地図の窓");

// The fault saver's command line picks a way by these names. name and named search this list in
// each direction.
const QList<QPair<SaveAttempt::Way, QString>> WayNames = {
    {SaveAttempt::Way::MapPanel, QStringLiteral("map-panel")},
    {SaveAttempt::Way::PaintExport, QStringLiteral("paint-export")},
    {SaveAttempt::Way::PrintHandOver, QStringLiteral("print-hand-over")},
    {SaveAttempt::Way::CloseHandOver, QStringLiteral("close-hand-over")},
};

} // namespace

QString SaveAttempt::name(Way way)
{
    for (const auto &[w, n] : WayNames) {
        if (w == way)
            return n;
    }
    // A way not listed gives an empty string.
    return QString();
}

std::optional<SaveAttempt::Way> SaveAttempt::named(const QString &name)
{
    for (const auto &[w, n] : WayNames) {
        if (n == name)
            return w;
    }
    // Unknown text gives nullopt, which the fault saver turns into its usage message.
    return std::nullopt;
}

// The file names each way aims at in the folder: the map name as given, that name plus .bmp, or
// fixed names for the two hand-overs.
QStringList SaveAttempt::targets(Way way, const QString &mapName)
{
    switch (way) {
    case Way::MapPanel: return {mapName};
    case Way::PaintExport: return {mapName + QStringLiteral(".bmp")};
    case Way::PrintHandOver: return {QStringLiteral("somo.sys")};
    case Way::CloseHandOver: return {QStringLiteral("tapp5m.sys"), QStringLiteral("keru.sys")};
    }
    return {};
}

QImage SaveAttempt::map(QSize cells)
{
    // 32 pixels per cell: 12 by 10 cells make a 384-by-320 picture.
    return TestImages::pattern(cells * 32);
}

// beforeSave runs after the way's objects exist and its answers are scripted, just before the
// save. So a caller can change the folder's state at the last moment.
SaveAttempt::Outcome SaveAttempt::run(Way way, const QString &folder, const QString &mapName,
                                      QSize cells, const std::function<void()> &beforeSave)
{
    ScriptedPrompter prompter;
    RecordingLauncher launcher;
    MapDocument document;
    {
        EditUnit unit = document.beginEdit(EditAction::OpenMap);
        unit.resize(cells);
        unit.pastePicture(map(cells), false);
    }
    // The companion link reports home-page visits through its callback. They are counted and
    // reported as launches.
    int homePageVisits = 0;
    const auto setUp = [&] {
        if (beforeSave)
            beforeSave();
    };

    switch (way) {
    case Way::MapPanel: {
        MapFiles files(prompter, folder);
        // A Yes is scripted for a question the map save may ask.
        prompter.answers = {Prompter::Yes};
        setUp();
        EditUnit unit = document.beginEdit(EditAction::SaveMap);
        files.saveMap(mapName, unit);
        break;
    }
    case Way::PaintExport: {
        PaintExport paint(prompter, launcher, folder, Caption);
        prompter.inputAnswers = {mapName};
        setUp();
        paint.exportToPaint(document.image());
        break;
    }
    case Way::PrintHandOver:
    case Way::CloseHandOver: {
        // No companion beside it: a launch would show as the install question.
        CompanionLink link({prompter, launcher, document, folder, folder, Caption, 22,
                            [&] { ++homePageVisits; }});
        setUp();
        if (way == Way::PrintHandOver) {
            // The CompanionPrint unit is held while the print hand-over runs.
            const EditUnit unit = document.beginEdit(EditAction::CompanionPrint);
            link.printWithImageCompanion();
        } else {
            link.handBack(QStringLiteral("keru"));
        }
        break;
    }
    }

    // Started programs, then one "home page" per visit, are appended after what the Outcome was
    // built with.
    Outcome outcome{prompter.messages, launcher.opened};
    for (const RecordingLauncher::Start &start : launcher.started)
        outcome.launched.append(start.program);
    for (int i = 0; i < homePageVisits; ++i)
        outcome.launched.append(QStringLiteral("home page"));
    return outcome;
}

// Buttons and icon are stored as ints so fromJson can cast them back.
QByteArray SaveAttempt::Outcome::toJson() const
{
    QJsonArray shown;
    for (const Prompter::Message &m : messages) {
        shown.append(QJsonObject{{"text", m.text},
                                 {"title", m.title},
                                 {"buttons", int(m.buttons)},
                                 {"icon", int(m.icon)},
                                 {"defaultButton", m.defaultButton}});
    }
    return QJsonDocument(QJsonObject{{"messages", shown},
                                     {"launched", QJsonArray::fromStringList(launched)}})
        .toJson(QJsonDocument::Compact);
}

// Only input that is not a JSON object fails. Missing keys or fields read as empty lists, empty
// strings or 0.
std::optional<SaveAttempt::Outcome> SaveAttempt::Outcome::fromJson(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    Outcome outcome;
    for (const QJsonValue &value : document.object().value("messages").toArray()) {
        const QJsonObject m = value.toObject();
        outcome.messages.append({m.value("text").toString(), m.value("title").toString(),
                                 Prompter::Buttons(m.value("buttons").toInt()),
                                 Prompter::Icon(m.value("icon").toInt()),
                                 m.value("defaultButton").toInt()});
    }
    for (const QJsonValue &value : document.object().value("launched").toArray())
        outcome.launched.append(value.toString());
    return outcome;
}
