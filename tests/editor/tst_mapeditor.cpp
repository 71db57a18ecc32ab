// The map editor without a window: the key table, the commands, picks and the undo unit of each.
#include "core/commandtable.h"
#include "core/sheetfiles.h"
#include "core/virtualkeys.h"
#include "editorfixture.h"
#include "expectedmessage.h"
#include "standinsheets.h"
#include "testimages.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

// Everything a key of the table can change.
struct EditState
{
    QImage map;
    QPoint cursor;
    QPoint tile;
    bool operator==(const EditState &) const = default;
};

struct Fixture
{
    StandInSheets sheets;
    EditorFixture f{sheets.folder()};
    ScriptedPrompter &prompter = f.prompter;
    TestFolders &folders = f.folders;
    FakePrinting &printing = f.printing;
    MapEditor &editor = f.editor;

    MapDocument &document() { return editor.document(); }
    EditState state()
    {
        return {document().image(), document().cursorPosition(), editor.selection().selectedTile()};
    }
    // The map after Undo: what the last snapshot holds.
    QImage undone()
    {
        editor.command(Command::Undo);
        return document().image();
    }
};

#ifdef Q_OS_WIN
const QString ExecutableSuffix = QStringLiteral(".exe");
#else
const QString ExecutableSuffix;
#endif

} // namespace

class TestMapEditor : public QObject
{
    Q_OBJECT
private slots:
    void startsAsTheProgramDoes()
    {
        Fixture f;
        QCOMPARE(f.document().cells(), QSize(12, 10));
        QCOMPARE(f.editor.selection().page(), 0);
        QVERIFY(!f.editor.folders().sharedFolder().isEmpty());
        QVERIFY(!f.editor.folders().mapsFolder().isEmpty());
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(!f.editor.callerBanner());
        // No snapshot yet: Undo after a size change keeps the new size.
        f.editor.resizeMap(QSize(5, 4));
        QCOMPARE(f.undone().size(), QSize(160, 128));
        QCOMPARE(f.document().cells(), QSize(5, 4));
    }

    void keyTableIsOffWhileAPanelIsShown_data()
    {
        QTest::addColumn<int>("panels"); // 1 settings, 2 file, 3 both
        QTest::addColumn<int>("keyCode");
        for (int panels : {1, 2, 3}) {
            for (int key : {13, 32, 33, 34, 37, 38, 39, 40, 46})
                QTest::addRow("panels %d, key %d", panels, key) << panels << key;
        }
    }
    void keyTableIsOffWhileAPanelIsShown()
    {
        QFETCH(int, panels);
        QFETCH(int, keyCode);
        Fixture f;
        const QImage white = f.document().image();
        f.document().moveCursorToPoint(QPoint(32, 32));
        f.editor.pickTile(QPoint(2, 1));
        const EditState before = f.state();

        if (panels & 1)
            f.editor.command(Command::Settings);
        if (panels & 2)
            f.editor.command(Command::Open);
        f.editor.keyDown(keyCode, 0);
        QCOMPARE(f.state(), before);
        // Nor did it take a snapshot: Undo still goes back to before the pick.
        QCOMPARE(f.undone(), white);
        f.editor.pickTile(QPoint(2, 1));
        QCOMPARE(f.state(), before);

        // Once the panels are gone the key acts: Enter stamps the same tile
        // on the same cell again, which shows only in what Undo gives.
        f.editor.command(Command::CloseSettings);
        f.editor.command(Command::CloseFilePanel);
        QVERIFY(!f.editor.sidePanelShown());
        f.editor.keyDown(keyCode, 0);
        QVERIFY(!(f.state() == before) || f.undone() != white);
    }

    void closingOnePanelLeavesTheOtherInCharge()
    {
        Fixture f;
        f.editor.command(Command::Settings);
        f.editor.command(Command::Save);
        f.editor.command(Command::CloseFilePanel);
        QCOMPARE(f.editor.filePanelMode(), std::nullopt);
        QVERIFY(f.editor.settingsShown());
        f.editor.keyDown(VirtualKeys::Right, 0);
        QCOMPARE(f.document().cursorPosition(), QPoint(0, 0));
        f.editor.command(Command::CloseSettings);
        f.editor.keyDown(VirtualKeys::Right, 0);
        QCOMPARE(f.document().cursorPosition(), QPoint(32, 0));
    }

    void tileKeys_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shiftState");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("Space") << 32 << 0 << QPoint(3, 4);
        QTest::newRow("Shift+Space") << 32 << 1 << QPoint(1, 4);
        QTest::newRow("Ctrl+Space") << 32 << 2 << QPoint(1, 4);
        QTest::newRow("Ctrl+Shift+Alt+Space") << 32 << 7 << QPoint(1, 4);
        QTest::newRow("Page Up") << 33 << 0 << QPoint(1, 4);
        QTest::newRow("Shift+Page Down") << 34 << 1 << QPoint(3, 4);
        QTest::newRow("Enter") << 13 << 0 << QPoint(2, 4);
        QTest::newRow("Ctrl+Enter") << 13 << 2 << QPoint(2, 4);
    }
    void tileKeys()
    {
        QFETCH(int, keyCode);
        QFETCH(int, shiftState);
        QFETCH(QPoint, expected);
        Fixture f;
        f.editor.pickTile(QPoint(2, 4));
        f.document().moveCursor(CursorStep::Right);
        const QImage before = f.document().image();
        f.editor.keyDown(keyCode, shiftState);
        QCOMPARE(f.editor.selection().selectedTile(), expected);
        QCOMPARE(TestImages::cell(f.document().image(), 1, 0),
                 StandInSheets::cell(0, expected.x(), expected.y()));
        // One stamp, one undo unit.
        QCOMPARE(f.undone(), before);
    }

    void enterBeforeAnyPickStampsTheFirstTile()
    {
        Fixture f;
        const QImage white = f.document().image();
        f.editor.keyDown(VirtualKeys::Enter, 0);
        QCOMPARE(TestImages::cell(f.document().image(), 0, 0), StandInSheets::cell(0, 0, 0));
        QCOMPARE(f.undone(), white);
    }

    void arrowsAndDelete()
    {
        Fixture f;
        f.editor.keyDown(VirtualKeys::Left, 0);
        f.editor.keyDown(VirtualKeys::Up, 0);
        QCOMPARE(f.document().cursorPosition(), QPoint(0, 0));
        for (int i = 0; i < 20; ++i) {
            f.editor.keyDown(VirtualKeys::Right, 0);
            f.editor.keyDown(VirtualKeys::Down, VirtualKeys::ShiftKey);
        }
        QCOMPARE(f.document().cursorPosition(), QPoint(11 * 32, 9 * 32));
        f.editor.pickTile(QPoint(1, 1));
        const QImage stamped = f.document().image();
        f.editor.keyDown(VirtualKeys::Delete, 0);
        QVERIFY(TestImages::allPixels(f.document().image(), QRect(11 * 32, 9 * 32, 32, 32),
                                      qRgb(255, 255, 255)));
        QCOMPARE(f.undone(), stamped);
    }

    void f12OnlyWithShiftAlone_data()
    {
        QTest::addColumn<int>("shiftState");
        QTest::addColumn<bool>("pastes");
        QTest::newRow("F12") << 0 << false;
        QTest::newRow("Shift+F12") << 1 << true;
        QTest::newRow("Ctrl+Shift+F12") << 3 << false;
    }
    void f12OnlyWithShiftAlone()
    {
        QFETCH(int, shiftState);
        QFETCH(bool, pastes);
        Fixture f;
        const QString shared = f.editor.folders().sharedFolder();
        QVERIFY(TestImages::writeFile(shared + QStringLiteral("/tapp5m.sys"), "mark"));
        QVERIFY(TestImages::writeFile(
            shared + QStringLiteral("/mmap.sys"),
            TestImages::encoded(TestImages::filled(QSize(32, 32), 0x0000FF), "BMP")));
        f.prompter.answers = {Prompter::Yes};
        f.editor.keyDown(VirtualKeys::F12, shiftState);
        QCOMPARE(f.prompter.messages.size(), pastes ? 1 : 0);
        QCOMPARE(TestImages::allPixels(f.document().image(), QRect(0, 0, 32, 32), qRgb(255, 0, 0)),
                 pastes);
    }

    void picksTakeCells()
    {
        Fixture f;
        f.editor.pickTile(QPoint(5, 9));
        QCOMPARE(TestImages::cell(f.document().image(), 0, 0), StandInSheets::cell(0, 5, 9));
        QCOMPARE(f.editor.selection().selectedTile(), QPoint(5, 9));
        QCOMPARE(f.editor.selection().markerRect().topLeft() / TileSelection::Cell, QPoint(5, 9));

        // A plain tool cell lays its keyed pixels over the cell as one edit.
        f.document().moveCursor(CursorStep::Right);
        const QImage before = f.document().image();
        f.editor.pickTool(QPoint(1, 0));
        QVERIFY(f.document().image() != before);
        QCOMPARE(f.undone(), before);

        // A double click on the canvas stamps the buffer again.
        f.document().moveCursor(CursorStep::Down);
        f.editor.stampSelectedTile();
        QCOMPARE(TestImages::cell(f.document().image(), 1, 1), StandInSheets::cell(0, 5, 9));
    }

    void pageButtonTurnsThePage()
    {
        Fixture f;
        f.sheets.remove(SheetFiles::tilePage(2));
        f.editor.nextPage();
        QCOMPARE(f.editor.selection().page(), 1);
        f.editor.pickTile(QPoint(1, 1));
        QCOMPARE(TestImages::cell(f.document().image(), 0, 0), StandInSheets::cell(1, 1, 1));
        f.prompter.messages.clear();
        f.editor.nextPage();
        QCOMPARE(f.editor.selection().page(), 2);
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(f.prompter.messages[0].text.contains(SheetFiles::tilePage(2)));
    }

    void panelCommandsChangeThePanelsAndSaySo()
    {
        Fixture f;
        QSignalSpy changes(&f.editor, &MapEditor::panelChanged);
        QVERIFY(!f.editor.sidePanelShown());
        f.editor.command(Command::Open);
        QCOMPARE(f.editor.filePanelMode(), Command::Open);
        f.editor.command(Command::Save);
        QCOMPARE(f.editor.filePanelMode(), Command::Save);
        f.editor.command(Command::Settings);
        QVERIFY(f.editor.settingsShown());
        f.editor.command(Command::CloseSettings);
        QVERIFY(!f.editor.settingsShown());
        QCOMPARE(f.editor.filePanelMode(), Command::Save);
        f.editor.command(Command::CloseFilePanel);
        QVERIFY(!f.editor.sidePanelShown());
        QList<Command> said;
        for (const QList<QVariant> &change : changes)
            said.append(change[0].value<Command>());
        QCOMPARE(said, (QList<Command>{Command::Open, Command::Save, Command::Settings,
                                       Command::CloseSettings, Command::CloseFilePanel}));
        // Nothing else touches the panels.
        f.editor.command(Command::Copy);
        f.editor.keyDown(VirtualKeys::Right, 0);
        QCOMPARE(changes.size(), 5);
    }

    // The canvas, the size boxes and the file panel hand the editor cells,
    // sizes and names; it changes the map.
    void pressesSizesAndFilesReachTheMap()
    {
        Fixture f;
        f.editor.moveCursorToPoint(QPoint(70, 40));
        QCOMPARE(f.document().cursorPosition(), QPoint(64, 32));
        f.editor.pickTile(QPoint(1, 2));
        const QImage drawn = f.document().image();
        QCOMPARE(f.editor.saveMap(QStringLiteral("route")).outcome, MapFiles::Outcome::Done);
        const QString saved = f.editor.folders().mapsFolder() + QStringLiteral("/route");
        QVERIFY(QFileInfo::exists(saved));

        f.editor.resizeMap(QSize(5, 4));
        QCOMPARE(f.document().cells(), QSize(5, 4));
        QCOMPARE(f.document().cursorPosition(), QPoint(0, 0));

        QCOMPARE(f.editor.openMap(QStringLiteral("route")).outcome, MapFiles::Outcome::Done);
        QCOMPARE(f.document().cells(), QSize(12, 10));
        QCOMPARE(f.document().image(), drawn);

        f.prompter.answers = {Prompter::Yes};
        QCOMPARE(f.editor.deleteMap(QStringLiteral("route")).outcome, MapFiles::Outcome::Done);
        QVERIFY(!QFileInfo::exists(saved));
    }

    void printAndPreviewReadTheMapAndTheOffsets()
    {
        Fixture f;
        f.editor.pickTile(QPoint(1, 2));
        f.editor.setPrintOffsets(QStringLiteral("-3.5"), QStringLiteral("12"));
        f.editor.command(Command::Print);
        f.editor.command(Command::Preview);
        QCOMPARE(f.printing.printed.size(), 1);
        QCOMPARE(f.printing.printed[0].map, f.document().image());
        QCOMPARE(f.printing.printed[0].outer, QSize(386, 322));
        QCOMPARE(f.printing.printed[0].offsets.verticalOffsetText, QStringLiteral("-3.5"));
        QCOMPARE(f.printing.printed[0].offsets.horizontalOffsetText, QStringLiteral("12"));
        QCOMPARE(f.printing.previewed.size(), 1);
        QCOMPARE(f.printing.previewed[0].map, f.document().image());
    }

    void newAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("yes") << int(Prompter::Yes) << true;
        QTest::newRow("no") << int(Prompter::No) << false;
    }
    void newAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        Fixture f;
        const QImage white = f.document().image();
        f.editor.pickTile(QPoint(1, 2));
        f.prompter.answers = {Prompter::Answer(answer)};
        f.editor.command(Command::New);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages[0],
                 ExpectedMessage::confirmed(QStringLiteral("現在の編集を破棄しますか？"),
                                            QStringLiteral("新規作成"), Prompter::No));
        QCOMPARE(TestImages::allPixels(f.document().image(), f.document().image().rect(),
                                       qRgb(255, 255, 255)),
                 cleared);
        // Clearing takes no snapshot: Undo brings back what was there before the last stamp.
        QCOMPARE(f.undone(), white);
    }

    // The map as it was when the companion started is what Undo brings back
    // after its picture was pasted; the icon companion's leaves the snapshot.
    void companionButtonsTakeTheirSnapshot_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("replaced");
        for (bool installed : {true, false}) {
            const char *state = installed ? "installed" : "missing";
            QTest::addRow("image print, %s", state) << Command::CompanionPrint << installed << true;
            QTest::addRow("decorated text, %s", state)
                << Command::DecoratedTextCompanion << installed << true;
            QTest::addRow("icon, %s", state) << Command::IconCompanion << installed << false;
        }
    }
    void companionButtonsTakeTheirSnapshot()
    {
        QFETCH(Command, command);
        QFETCH(bool, installed);
        QFETCH(bool, replaced);
        Fixture f;
        if (installed) {
            for (const char *name : {"keru", "pitra", "dufo"})
                QVERIFY(TestImages::writeFile(
                    f.sheets.folder() + u'/' + QString::fromLatin1(name) + ExecutableSuffix,
                    "program"));
        }
        const QImage white = f.document().image();
        f.editor.pickTile(QPoint(1, 2));
        const QImage picked = f.document().image();
        f.prompter.answers = {Prompter::No};
        f.editor.command(command);
        QCOMPARE(f.folders.launcher.started.size(), installed ? 1 : 0);
        QCOMPARE(f.undone(), replaced ? picked : white);
    }

    // A save cut short by the end of the program leaves a hidden file,
    // which the next start removes.
    void unfinishedSaveRemovedAtStart()
    {
        Fixture f;
        const QString leftover =
            f.editor.folders().mapsFolder() + QStringLiteral("/.somora-saving-00112233445566ff");
        QVERIFY(QFile(leftover).open(QIODevice::WriteOnly));
        const MapEditor next({f.prompter, f.folders.launcher, f.folders, f.f.fillTiles, f.printing},
                             f.sheets.folder(), QString());
        QCOMPARE(next.folders().mapsFolder(), f.editor.folders().mapsFolder());
        QVERIFY(!QFileInfo::exists(leftover));
    }

    // The file panel's buttons: each in its unit, asking what the panel asked.
    void mapFilesThroughTheEditor()
    {
        Fixture f;
        const QString maps = f.editor.folders().mapsFolder();
        const QImage white = f.document().image();
        f.editor.pickTile(QPoint(1, 2));
        const QImage picked = f.document().image();
        QCOMPARE(f.editor.saveMap(QStringLiteral("route")).outcome, MapFiles::Outcome::Done);
        QCOMPARE(QImage(maps + QStringLiteral("/route")).convertToFormat(QImage::Format_RGB32),
                 picked);
        QVERIFY(f.prompter.messages.isEmpty());

        // Saving over it asks first.
        f.prompter.answers = {Prompter::No};
        QCOMPARE(f.editor.saveMap(QStringLiteral("route")).outcome, MapFiles::Outcome::Declined);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages[0].text,
                 QStringLiteral("route は既に存在します。上書き保存しますか？"));
        QCOMPARE(f.prompter.messages[0].title, QStringLiteral("保存"));

        f.editor.resizeMap(QSize(5, 4));
        QCOMPARE(f.editor.openMap(QStringLiteral("route")).outcome, MapFiles::Outcome::Done);
        QCOMPARE(f.document().image(), picked);
        QCOMPARE(f.document().cells(), QSize(12, 10));
        QCOMPARE(f.editor.openMap(QStringLiteral("nothing here")).outcome,
                 MapFiles::Outcome::Missing);
        QCOMPARE(f.prompter.messages.size(), 2);
        QCOMPARE(f.prompter.messages[1].text, QStringLiteral("ファイルがありません"));
        // Neither took a snapshot: Undo goes back to before the pick.
        QCOMPARE(f.undone(), white);

        f.prompter.answers = {Prompter::Yes};
        QCOMPARE(f.editor.deleteMap(QStringLiteral("route")).outcome, MapFiles::Outcome::Done);
        QCOMPARE(f.prompter.messages.size(), 3);
        QCOMPARE(f.prompter.messages[2].text, QStringLiteral("route を削除しますか？"));
        QVERIFY(!QFile::exists(maps + QStringLiteral("/route")));
    }

    void manualAndHomePage_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("inProgramFolder");
        QTest::newRow("manual") << Command::Manual << QStringLiteral("説明書") << true;
        QTest::newRow("home page") << Command::HomePage << QStringLiteral("ホームページ") << false;
    }
    void manualAndHomePage()
    {
        QFETCH(Command, command);
        QFETCH(QString, title);
        QFETCH(bool, inProgramFolder);
        const QString homePage = MapEditor::homePageAddress();
        QVERIFY(homePage.startsWith(QLatin1String("http")));
        {
            Fixture f;
            const QString target =
                inProgramFolder ? f.sheets.folder() + QStringLiteral("/map.htm") : homePage;
            f.editor.command(command);
            QCOMPARE(f.folders.launcher.opened, QStringList{target});
            QVERIFY(f.folders.launcher.started.isEmpty());
            QVERIFY(f.prompter.messages.isEmpty());
        }
        // When nothing opens it, the user hears what could not be opened and why.
        Fixture f;
        const QString target =
            inProgramFolder ? f.sheets.folder() + QStringLiteral("/map.htm") : homePage;
        f.folders.launcher.openFailure = QStringLiteral("開くプログラムがありません");
        f.editor.command(command);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages[0],
                 ExpectedMessage::told(title + QStringLiteral("を開けませんでした。\n") + target
                                           + QStringLiteral("\n開くプログラムがありません"),
                                       title, Prompter::Icon::Warning));
    }

    void paintExportSavesTheMapOnTheDesktop()
    {
        Fixture f;
        f.editor.pickTile(QPoint(3, 3));
        f.prompter.inputAnswers = {QStringLiteral("地図")};
        f.editor.command(Command::PaintExport);
        const QString path = f.folders.desktop + QStringLiteral("/地図.bmp");
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), f.document().image());
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first().title, MapEditor::caption());
        QCOMPARE(f.folders.launcher.opened.size() + f.folders.launcher.started.size(), 1);
    }

    void everyButtonHasItsRow()
    {
        QList<Command> seen;
        for (const CommandTable::Row &row : CommandTable::rows()) {
            QVERIFY(!row.tooltip.isEmpty());
            QVERIFY(!seen.contains(row.command));
            seen.append(row.command);
        }
        QCOMPARE(seen.size(), 16);
        QCOMPARE(CommandTable::holderOf(Command::CloseSettings), HighlightHolder::SettingsPanel);
        QCOMPARE(CommandTable::holderOf(Command::CloseFilePanel), HighlightHolder::FilePanel);
        QCOMPARE(CommandTable::holderOf(Command::Print), HighlightHolder::Toolbar);
        QCOMPARE(CommandTable::row(Command::HomePage)->tooltip,
                 QStringLiteral("Tovaki♪ホームページへアクセスします"));
    }
};

QTEST_MAIN(TestMapEditor)
#include "tst_mapeditor.moc"
