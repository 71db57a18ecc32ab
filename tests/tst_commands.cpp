// Keys, the toolbar with its hover highlight, and the settings panel reaching the palette and the map.
#include "app/buttonstrip.h"
#include "app/hoverhighlight.h"
#include "app/settingspanel.h"
#include "app/sidepanel.h"
#include "files/filepanel.h"
#include "map/mapcanvas.h"
#include "map/mapdocument.h"
#include "map/textfont.h"
#include "map/tilepalette.h"
#include "print/printsettings.h"
#include "standinsheets.h"
#include "testimages.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Everything a key of the table can change.
struct EditState
{
    QImage map;
    std::optional<QImage> snapshot;
    QPoint cursor;
    QPoint tile;
    bool operator==(const EditState &) const = default;
};

// Records the keys that reach a widget after the key table had its look.
class KeySpy : public QObject
{
public:
    QList<int> keys;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        return false;
    }
};

QPoint centreOf(const QRect &rect)
{
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_sheets = std::make_unique<StandInSheets>();
        m_fixture = std::make_unique<WindowFixture>(m_sheets->folder());
        QVERIFY(m_fixture->show());
        m_window = m_fixture->window.get();
        m_document = &m_window->document();
        m_canvas = m_window->canvas();
        m_palette = m_window->tilePalette();
    }
    void cleanup()
    {
        m_fixture.reset();
        m_sheets.reset();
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
        m_document->moveCursorToPoint(QPoint(32, 32));
        m_palette->pickTile(65, 33); // tile (2, 1) stamped at cell (1, 1)
        const EditState before = state();

        if (panels & 1)
            m_window->command(Command::Settings);
        if (panels & 2)
            m_window->filePanel()->showFilePanel(Command::Open);
        QCOMPARE(m_window->settingsPanel()->isVisible(), bool(panels & 1));
        QCOMPARE(m_window->filePanelFrame()->isVisible(), bool(panels & 2));
        m_window->keyDown(keyCode, 0);
        QCOMPARE(state(), before);

        m_window->filePanelFrame()->hide();
        m_window->settingsPanel()->hide();
        m_window->keyDown(keyCode, 0);
        QVERIFY(!(state() == before));
    }

    void arrowsMoveTheCaretWhileTheSettingsAreOpen()
    {
        m_document->moveCursorToPoint(QPoint(64, 0));
        QTest::mouseClick(m_window, Qt::LeftButton, {},
                          centreOf(m_window->toolbar().button(Command::Settings)->rect));
        QVERIFY(m_window->settingsPanel()->isVisible());
        QLineEdit *columns = m_window->settingsPanel()->columnsBox();
        columns->setFocus();
        columns->setCursorPosition(2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(columns->cursorPosition(), 1);
        QCOMPARE(m_document->cursorPosition(), QPoint(64, 0));

        // Closing the panel gives the keys back to the canvas.
        QTest::mouseClick(m_window->settingsPanel(), Qt::LeftButton, {},
                          centreOf(m_window->settingsPanel()->buttons().button(Command::CloseSettings)->rect)
                              + QPoint(1, 1));
        QVERIFY(!m_window->settingsPanel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(m_document->cursorPosition(), QPoint(32, 0));
    }

    void closingOnePanelLeavesTheOtherInCharge()
    {
        m_window->command(Command::Settings);
        m_window->filePanel()->showFilePanel(Command::Save);
        m_window->settingsPanel()->columnsBox()->setFocus();
        SidePanel *files = m_window->filePanelFrame();
        QTest::mouseClick(files, Qt::LeftButton, {},
                          centreOf(files->buttons().button(Command::CloseFilePanel)->rect) + QPoint(1, 1));
        QVERIFY(!files->isVisible());
        QVERIFY(m_window->settingsPanel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        m_window->keyDown(39, 0);
        QCOMPARE(m_document->cursorPosition(), QPoint(0, 0));
    }

    void settingsButtonLeavesTheFocus()
    {
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        m_window->command(Command::Settings);
        QCOMPARE(QApplication::focusWidget(), m_canvas);
    }

    void spaceStepsBackWithAnyModifier_data()
    {
        QTest::addColumn<int>("shiftState");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("alone") << 0 << QPoint(3, 4);
        QTest::newRow("with Shift") << 1 << QPoint(1, 4);
        QTest::newRow("with Ctrl, Shift and Alt") << 7 << QPoint(1, 4);
    }
    void spaceStepsBackWithAnyModifier()
    {
        QFETCH(int, shiftState);
        QFETCH(QPoint, expected);
        m_palette->pickTile(65, 129); // (2, 4)
        m_window->keyDown(32, shiftState);
        QCOMPARE(m_palette->selectedTile(), expected);
        QCOMPARE(TestImages::cell(m_document->image(), 0, 0), StandInSheets::cell(0, expected.x(), expected.y()));
    }

    void realKeysReachTheTableAndTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << QPoint(3, 4);
        QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << QPoint(1, 4);
        QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << QPoint(1, 4);
        QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << QPoint(1, 4);
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << QPoint(1, 4);
        QTest::newRow("Shift+Page Down") << int(Qt::Key_PageDown) << int(Qt::ShiftModifier) << QPoint(3, 4);
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << QPoint(2, 4);
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier) << QPoint(2, 4);
    }
    void realKeysReachTheTableAndTheFocus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, expected);
        m_palette->pickTile(65, 129); // (2, 4) stamped at (0, 0)
        m_document->moveCursorToPoint(QPoint(32, 0));
        KeySpy spy;
        m_canvas->installEventFilter(&spy);
        QTest::keyClick(m_canvas, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_palette->selectedTile(), expected);
        QCOMPARE(TestImages::cell(m_document->image(), 1, 0), StandInSheets::cell(0, expected.x(), expected.y()));
        // The key went on to the canvas afterwards.
        QCOMPARE(spy.keys.count(key), 1);
    }

    void manualOpensFromTheProgramFolder()
    {
        QTest::mouseClick(m_window, Qt::LeftButton, {},
                          centreOf(m_window->toolbar().button(Command::Manual)->rect));
        QCOMPARE(m_fixture->folders.launcher.opened, QStringList{m_sheets->folder() + "/map.htm"});
        QVERIFY(m_fixture->prompter.messages.isEmpty());
    }

    void homePageOpensTheAddressSetAtBuild()
    {
        m_window->command(Command::HomePage);
        QCOMPARE(m_fixture->folders.launcher.opened, QStringList{MainWindow::homePageAddress()});
        QVERIFY(MainWindow::homePageAddress().startsWith(QLatin1String("http")));
        QVERIFY(m_fixture->folders.launcher.started.isEmpty());
        QVERIFY(m_fixture->prompter.messages.isEmpty());
    }

    void unopenedDocumentIsNamedToTheUser_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("inProgramFolder");
        QTest::newRow("manual") << Command::Manual << QStringLiteral("説明書") << true;
        QTest::newRow("home page") << Command::HomePage << QStringLiteral("ホームページ") << false;
    }
    void unopenedDocumentIsNamedToTheUser()
    {
        QFETCH(Command, command);
        QFETCH(QString, title);
        QFETCH(bool, inProgramFolder);
        const QString target = inProgramFolder ? m_sheets->folder() + QStringLiteral("/map.htm")
                                               : MainWindow::homePageAddress();
        RecordingLauncher &launcher = m_fixture->folders.launcher;
        launcher.openFailure = QStringLiteral("開くプログラムがありません");
        QTest::mouseClick(m_window, Qt::LeftButton, {},
                          centreOf(m_window->toolbar().button(command)->rect));
        QCOMPARE(launcher.opened, QStringList{target});
        const QList<Prompter::Message> &messages = m_fixture->prompter.messages;
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, title);
        QCOMPARE(messages[0].icon, Prompter::Icon::Warning);
        QCOMPARE(messages[0].buttons, Prompter::Buttons::Ok);
        QCOMPARE(messages[0].text, title + QStringLiteral("を開けませんでした。\n") + target
                                       + QStringLiteral("\n開くプログラムがありません"));
    }

    void paintButtonExportsTheMapToTheDesktop()
    {
        m_document->stamp(TestImages::filled({32, 32}, 0x3040C0));
        m_fixture->prompter.inputAnswers = {QStringLiteral("地図")};
        QTest::mouseClick(m_window, Qt::LeftButton, {},
                          centreOf(m_window->toolbar().button(Command::PaintExport)->rect));
        const QString path = m_fixture->folders.desktop + QStringLiteral("/地図.bmp");
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), m_document->image());
        QCOMPARE(m_fixture->prompter.messages.size(), 1);
        QCOMPARE(m_fixture->prompter.messages.first().title, MainWindow::caption());
        const RecordingLauncher &launcher = m_fixture->folders.launcher;
        QCOMPARE(launcher.opened.size() + launcher.started.size(), 1);
    }

    void hoverHighlightFollowsThePointer()
    {
        const ButtonStrip &toolbar = m_window->toolbar();
        moveTo(m_window, centreOf(toolbar.button(Command::Undo)->rect));
        QCOMPARE(m_window->hoverHighlight().holder(), HighlightHolder::Toolbar);
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::Toolbar));
        QCOMPARE(toolbar.highlightRect(), QRect(192, 16, 48, 48));

        // Other controls leave it alone.
        moveTo(m_palette, QPoint(50, 100));
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::Toolbar));
        moveTo(m_window->paletteBar(), QPoint(10, 200));
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::Toolbar));
        moveTo(m_window->pageButton(), QPoint(10, 10));
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::Toolbar));

        moveTo(m_canvas, QPoint(100, 100));
        QVERIFY(!m_window->hoverHighlight().shown(HighlightHolder::Toolbar));

        moveTo(m_window, centreOf(toolbar.button(Command::PaintExport)->rect));
        QCOMPARE(toolbar.highlightRect(), QRect(176, 460, 48, 48));
        moveTo(m_window->canvasViewport(), QPoint(5, 5));
        QVERIFY(!m_window->hoverHighlight().shown(HighlightHolder::Toolbar));

        moveTo(m_window, centreOf(toolbar.button(Command::Settings)->rect));
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::Toolbar));
        moveTo(m_window, QPoint(450, 30)); // the version bar
        QVERIFY(!m_window->hoverHighlight().shown(HighlightHolder::Toolbar));
    }

    void eachContainerHasItsOwnHighlight()
    {
        SettingsPanel *settings = m_window->settingsPanel();
        SidePanel *files = m_window->filePanelFrame();
        m_window->command(Command::Settings);
        m_window->filePanel()->showFilePanel(Command::Open);

        moveTo(m_window, centreOf(m_window->toolbar().button(Command::Print)->rect));
        moveTo(settings, centreOf(settings->buttons().button(Command::CloseSettings)->rect) + QPoint(1, 1));
        QCOMPARE(m_window->hoverHighlight().holder(), HighlightHolder::SettingsPanel);
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::SettingsPanel));
        // Showing one does not hide another container's.
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::Toolbar));

        // The panel's inner controls leave it; its surface hides only the last one.
        moveTo(settings->columnsBox(), QPoint(5, 5));
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::SettingsPanel));
        moveTo(settings, QPoint(20, 300));
        QVERIFY(!m_window->hoverHighlight().shown(HighlightHolder::SettingsPanel));
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::Toolbar));

        moveTo(files, centreOf(files->buttons().button(Command::CloseFilePanel)->rect) + QPoint(1, 1));
        QCOMPARE(m_window->hoverHighlight().holder(), HighlightHolder::FilePanel);
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::FilePanel));
        moveTo(files, QPoint(20, 20)); // its title bar
        QVERIFY(!m_window->hoverHighlight().shown(HighlightHolder::FilePanel));
    }

    void clickHidesTheHighlight()
    {
        const QPoint undo = centreOf(m_window->toolbar().button(Command::Undo)->rect);
        moveTo(m_window, undo);
        QVERIFY(m_window->hoverHighlight().shown(HighlightHolder::Toolbar));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, undo);
        QVERIFY(!m_window->hoverHighlight().shown(HighlightHolder::Toolbar));
    }

    void settingsPanelControls()
    {
        SettingsPanel *settings = m_window->settingsPanel();
        // Panel positions count from inside its one-pixel frame.
        QCOMPARE(settings->fontList()->geometry(), QRect(97, 73, 153, 20));
        QVERIFY(!settings->fontList()->isEditable());
        QCOMPARE(settings->columnsBox()->geometry(), QRect(113, 129, 33, 18));
        QCOMPARE(settings->rowsBox()->geometry(), QRect(201, 129, 33, 18));
        QCOMPARE(settings->sizeLabel()->geometry(), QRect(113, 177, 121, 16));
        QCOMPARE(settings->verticalOffsetBox()->geometry(), QRect(185, 241, 65, 18));
        QCOMPARE(settings->horizontalOffsetBox()->geometry(), QRect(185, 273, 65, 18));
        QCOMPARE(settings->columnsBox()->maxLength(), 2);
        QCOMPARE(settings->rowsBox()->maxLength(), 2);
        QCOMPARE(settings->verticalOffsetBox()->maxLength(), 5);
        QCOMPARE(settings->verticalOffsetBox()->text(), QStringLiteral("0"));
        QCOMPARE(settings->horizontalOffsetBox()->text(), QStringLiteral("0"));
        // Input methods type the half-width digits the number rules read.
        QCOMPARE(settings->columnsBox()->inputMethodHints(), Qt::ImhDigitsOnly);
        QCOMPARE(settings->rowsBox()->inputMethodHints(), Qt::ImhDigitsOnly);
        QCOMPARE(settings->verticalOffsetBox()->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
        QCOMPARE(settings->horizontalOffsetBox()->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
        QCOMPARE(settings->title(), QStringLiteral("　設定"));
        QCOMPARE(settings->buttons().button(Command::CloseSettings)->rect, QRect(232, 0, 48, 48));
        QCOMPARE(settings->buttons().button(Command::CloseSettings)->tooltip, QStringLiteral("閉じる"));
    }

    // The offset boxes show the print settings they are given and write every
    // edit, typed or set, back into them as text for the job to read.
    void offsetBoxesHoldThePrintSettings()
    {
        MapDocument document;
        PrintSettings offsets{QStringLiteral("3"), QStringLiteral("-2")};
        SettingsPanel panel(document, offsets);
        QLineEdit *vertical = panel.verticalOffsetBox();
        QLineEdit *horizontal = panel.horizontalOffsetBox();
        QCOMPARE(vertical->text(), QStringLiteral("3"));
        QCOMPARE(horizontal->text(), QStringLiteral("-2"));

        vertical->clear();
        QTest::keyClicks(vertical, "-1.25mm");
        QCOMPARE(offsets.verticalOffsetText, QStringLiteral("-1.25"));
        horizontal->setText(QStringLiteral("abc"));
        QCOMPARE(offsets.horizontalOffsetText, QStringLiteral("abc"));
        QCOMPARE(offsets.verticalOffsetText, QStringLiteral("-1.25"));
    }

    void sizeBoxesDriveTheSizeRule()
    {
        m_window->command(Command::Settings);
        QLineEdit *columns = m_window->settingsPanel()->columnsBox();
        QLineEdit *rows = m_window->settingsPanel()->rowsBox();
        QLabel *size = m_window->settingsPanel()->sizeLabel();
        auto retype = [](QLineEdit *box, const QString &keys) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, keys);
        };

        m_document->moveCursorToPoint(QPoint(32, 0));
        retype(columns, QStringLiteral("2"));
        QCOMPARE(m_canvas->size(), QSize(386, 322));
        QCOMPARE(m_document->cursorPosition(), QPoint(32, 0));
        QTest::keyClicks(columns, QStringLiteral("0"));
        QCOMPARE(columns->text(), QStringLiteral("20"));
        QCOMPARE(m_canvas->size(), QSize(642, 322));
        QCOMPARE(size->text(), QStringLiteral(" ( 642 x 322 )"));
        QCOMPARE(m_document->cursorPosition(), QPoint(0, 0));

        retype(columns, QStringLiteral("3"));
        QCOMPARE(m_canvas->size(), QSize(98, 322));
        m_document->moveCursorToPoint(QPoint(0, 64));
        QTest::keyClicks(columns, QStringLiteral("3"));
        QCOMPARE(columns->text(), QStringLiteral("33"));
        QCOMPARE(m_canvas->size(), QSize(98, 322));
        QCOMPARE(m_document->cursorPosition(), QPoint(0, 64));

        retype(rows, QString());
        QCOMPARE(rows->text(), QString());
        QCOMPARE(m_canvas->size(), QSize(98, 322));
        QCOMPARE(m_document->cursorPosition(), QPoint(0, 64));

        // The same size once more still brings the cursor home.
        retype(columns, QStringLiteral("12"));
        QCOMPARE(m_canvas->size(), QSize(98, 322)); // the rows box is still empty
        QTest::keyClicks(rows, QStringLiteral("10"));
        QCOMPARE(m_canvas->size(), QSize(386, 322));
        m_document->moveCursorToPoint(QPoint(0, 96));
        retype(rows, QStringLiteral("10"));
        QCOMPARE(m_document->cursorPosition(), QPoint(0, 0));
        QCOMPARE(size->text(), QStringLiteral(" ( 386 x 322 )"));
    }

    void fontListAndTheTextFont()
    {
        QComboBox *fonts = m_window->settingsPanel()->fontList();
        QVERIFY(fonts->count() > 3);
        for (int i = 1; i < fonts->count(); ++i)
            QVERIFY(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive) <= 0);
        QCOMPARE(fonts->currentText(), QStringLiteral("ＭＳ ゴシック"));
        // The first selection is the list's own; the text font waits for the user.
        QCOMPARE(m_window->textFont().family(), QStringLiteral("ＭＳ 明朝"));
        QVERIFY(m_window->textFont().font().bold());

        fonts->setCurrentIndex(fonts->findText(QStringLiteral("ＭＳ Ｐゴシック")));
        QCOMPARE(m_window->textFont().family(), QStringLiteral("ＭＳ 明朝"));

        m_window->command(Command::Settings);
        fonts->setFocus();
        QTest::keyClick(fonts, Qt::Key_Home);
        QCOMPARE(fonts->currentIndex(), 0);
        QCOMPARE(m_window->textFont().family(), fonts->itemText(0));
        QVERIFY(m_window->textFont().font().bold());
        QCOMPARE(m_window->textFont().font().family(), fonts->itemText(0));
    }

    // The font system qualifies a family offered by several foundries with
    // " [foundry]"; the list names each family once, plainly.
    void fontListOffersEachFamilyOnce()
    {
        QComboBox *fonts = m_window->settingsPanel()->fontList();
        QStringList offered;
        for (int i = 0; i < fonts->count(); ++i)
            offered.append(fonts->itemText(i));
        for (const QString &family : offered)
            QVERIFY2(!(family.endsWith(u']') && family.contains(QStringLiteral(" ["))),
                     qPrintable(family));
        QStringList once = offered;
        QCOMPARE(once.removeDuplicates(), 0);
        for (const char *named : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝"})
            QVERIFY(offered.contains(QString::fromUtf8(named)));

        m_window->settingsPanel()->fillFontList(
            {QStringLiteral("Nimbus Sans [URW ]"), QStringLiteral("C059 [urw]"),
             QStringLiteral("ＭＳ ゴシック"), QStringLiteral("C059 [UKWN]"),
             QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("ＭＳ 明朝")});
        offered.clear();
        for (int i = 0; i < fonts->count(); ++i)
            offered.append(fonts->itemText(i));
        QCOMPARE(offered, (QStringList{QStringLiteral("C059"), QStringLiteral("Nimbus Sans"),
                                       QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")}));
        QCOMPARE(fonts->currentText(), QStringLiteral("ＭＳ ゴシック"));
    }

private:
    EditState state() const
    {
        return {m_document->image(), m_document->undoSnapshot(), m_document->cursorPosition(),
                m_palette->selectedTile()};
    }
    // Through the window system, so the move reaches whichever widget lies there.
    void moveTo(QWidget *widget, QPoint at)
    {
        QTest::mouseMove(m_window->windowHandle(), widget->mapTo(m_window, at));
    }

    std::unique_ptr<StandInSheets> m_sheets;
    std::unique_ptr<WindowFixture> m_fixture;
    MainWindow *m_window = nullptr;
    MapDocument *m_document = nullptr;
    MapCanvas *m_canvas = nullptr;
    TilePalette *m_palette = nullptr;
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
