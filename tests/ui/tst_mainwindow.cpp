// The main window's wiring: real keys through the window, toolbar clicks, the page button, the hover highlight and the panels.
#include "core/commandtable.h"
#include "editor/mapeditor.h"
#include "link/commandreceiver.h"
#include "model/map/mapdocument.h"
#include "model/print/printerfile.h"
#include "standinsheets.h"
#include "testimages.h"
#include "ui/buttonstrip.h"
#include "ui/files/filepanel.h"
#include "ui/map/filltiledialog.h"
#include "ui/map/mapcanvas.h"
#include "ui/map/tilepalette.h"
#include "ui/print/printdialog.h"
#include "ui/settingspanel.h"
#include "ui/sidepanel.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {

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

QPoint centreOf(QPoint topLeft)
{
    return topLeft + QPoint(ButtonStrip::ButtonSize / 2, ButtonStrip::ButtonSize / 2);
}

QPoint button(Command command)
{
    return centreOf(CommandTable::row(command)->at);
}

template<typename Control>
Control *withText(const QWidget *parent, const QString &text)
{
    for (Control *control : parent->findChildren<Control *>()) {
        if (control->text() == text)
            return control;
    }
    return nullptr;
}

// A panel's buttons count from inside its one-pixel frame.
QPoint panelButton(Command command)
{
    return button(command) + QPoint(1, 1);
}

// What a surface paints itself, without the controls laid over it: a side
// panel may lie over a toolbar button whose highlight is still drawn.
QImage painted(QWidget *surface)
{
    QImage image(surface->size(), QImage::Format_RGB32);
    surface->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The surface with the yellow highlight on one place: red and green kept,
// only the top bit of blue.
QImage withHighlight(QImage surface, const QRect &place)
{
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QRgb pixel = surface.pixel(x, y);
            surface.setPixel(x, y, qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel) & 0x80));
        }
    }
    return surface;
}

// The tooltip the surface shows for the pointer resting there.
QString tooltipAt(QWidget *surface, QPoint at)
{
    QHelpEvent help(QEvent::ToolTip, at, surface->mapToGlobal(at));
    QApplication::sendEvent(surface, &help);
    return QToolTip::text();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_sheets = std::make_unique<StandInSheets>();
        m_fixture = std::make_unique<WindowFixture>(m_sheets->folder());
        QVERIFY(m_fixture->show());
        m_window = m_fixture->window.get();
        m_editor = &m_fixture->editor();
        m_document = &m_editor->document();
        m_canvas = find<MapCanvas>("canvas");
        m_settings = find<SettingsPanel>("settingsPanel");
        QVERIFY(m_canvas && m_settings);
    }
    void cleanup()
    {
        m_fixture.reset();
        m_sheets.reset();
    }

    void arrowsMoveTheCaretWhileTheSettingsAreOpen()
    {
        m_document->moveCursorToPoint(QPoint(64, 0));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button(Command::Settings));
        QVERIFY(m_settings->isVisible());
        QVERIFY(m_editor->settingsShown());
        QLineEdit *columns = box("columnsBox");
        columns->setFocus();
        columns->setCursorPosition(2);
        press(Qt::Key_Left);
        QCOMPARE(columns->cursorPosition(), 1);
        QCOMPARE(m_document->cursorPosition(), QPoint(64, 0));

        // Closing the panel gives the keys back to the canvas.
        QTest::mouseClick(m_settings, Qt::LeftButton, {}, panelButton(Command::CloseSettings));
        QVERIFY(!m_settings->isVisible());
        QVERIFY(!m_editor->settingsShown());
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        press(Qt::Key_Left);
        QCOMPARE(m_document->cursorPosition(), QPoint(32, 0));
    }

    void closingOnePanelGivesTheCanvasTheFocus()
    {
        m_editor->command(Command::Settings);
        m_editor->command(Command::Save);
        box("columnsBox")->setFocus();
        auto *files = find<SidePanel>("filePanelFrame");
        QVERIFY(files->isVisible());
        QTest::mouseClick(files, Qt::LeftButton, {}, panelButton(Command::CloseFilePanel));
        QVERIFY(!files->isVisible());
        QVERIFY(m_settings->isVisible());
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        press(Qt::Key_Right);
        QCOMPARE(m_document->cursorPosition(), QPoint(0, 0));
    }

    void settingsButtonLeavesTheFocus()
    {
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button(Command::Settings));
        QVERIFY(m_settings->isVisible());
        QCOMPARE(QApplication::focusWidget(), m_canvas);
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
        m_editor->pickTile(QPoint(2, 4)); // stamped at (0, 0)
        m_document->moveCursorToPoint(QPoint(32, 0));
        KeySpy spy;
        m_canvas->installEventFilter(&spy);
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_editor->selection().selectedTile(), expected);
        QCOMPARE(TestImages::cell(m_document->image(), 1, 0),
                 StandInSheets::cell(0, expected.x(), expected.y()));
        // The key went on to the canvas afterwards.
        QCOMPARE(spy.keys.count(key), 1);
    }

    void paletteClicksPickByCell()
    {
        auto *palette = find<TilePalette>("palette");
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(2 * 32 + 20, 4 * 32 + 3));
        QCOMPARE(m_editor->selection().selectedTile(), QPoint(2, 4));
        QCOMPARE(TestImages::cell(m_document->image(), 0, 0), StandInSheets::cell(0, 2, 4));
        QCOMPARE(QApplication::focusWidget(), m_canvas);
    }

    void pageButtonKeepsTheBufferAndGivesBackTheFocus()
    {
        auto *palette = find<TilePalette>("palette");
        auto *pageButton = find<QPushButton>("pageButton");
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(70, 100)); // (2, 3) of page 0
        QCOMPARE(m_editor->selection().selectedTile(), QPoint(2, 3));

        QTest::mouseClick(pageButton, Qt::LeftButton);
        QCOMPARE(m_editor->selection().page(), 1);
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        const QImage shown = palette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(64 + 10, 64 + 10), StandInSheets::cell(1, 2, 2).pixel(10, 10));

        // A double click still stamps the tile picked on page 0 (the press
        // before it, reported as a double click, moves the cursor there) ...
        const QPoint cell4(1 + 32 * 4 + 3, 1 + 3);
        QTest::mouseClick(m_canvas, Qt::LeftButton, {}, cell4);
        QTest::mouseDClick(m_canvas, Qt::LeftButton, {}, cell4);
        QCOMPARE(TestImages::cell(m_document->image(), 4, 0), StandInSheets::cell(0, 2, 3));
        // ... while Enter copies the tile at the marker of page 1.
        m_document->moveCursorToPoint(QPoint(32 * 5, 0));
        press(Qt::Key_Return);
        QCOMPARE(TestImages::cell(m_document->image(), 5, 0), StandInSheets::cell(1, 2, 3));

        for (int page = 2; page <= TileSelection::Pages; ++page)
            QTest::mouseClick(pageButton, Qt::LeftButton);
        QCOMPARE(m_editor->selection().page(), 0);
        QVERIFY(m_fixture->prompter.messages.isEmpty());
    }

    void toolbarButtonsReachTheEditor()
    {
        m_editor->pickTile(QPoint(1, 1));
        const QImage stamped = m_document->image();
        m_fixture->prompter.answers = {Prompter::Yes};
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button(Command::New));
        QCOMPARE(m_fixture->prompter.messages.size(), 1);
        QVERIFY(m_document->image() != stamped);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button(Command::Manual));
        QCOMPARE(m_fixture->folders.launcher.opened, QStringList{m_sheets->folder() + "/map.htm"});
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button(Command::Open));
        QVERIFY(find<SidePanel>("filePanelFrame")->isVisible());
    }

    void fontChoiceReachesTheTextFont()
    {
        QCOMPARE(m_editor->textFont().family(), QStringLiteral("ＭＳ 明朝"));
        m_editor->command(Command::Settings);
        auto *fonts = m_settings->findChild<QComboBox *>(QStringLiteral("fontList"));
        fonts->setFocus();
        QTest::keyClick(fonts, Qt::Key_Home);
        QCOMPARE(m_editor->textFont().family(), fonts->itemText(0));
        QVERIFY(m_editor->textFont().font().bold());
    }

    void hoverHighlightFollowsThePointer()
    {
        const QImage plain = painted(m_window);
        const QImage onUndo = withHighlight(plain, QRect(192, 16, 48, 48));
        QVERIFY(onUndo != plain);
        moveTo(m_window, button(Command::Undo));
        QCOMPARE(painted(m_window), onUndo);

        // Other controls leave it alone.
        moveTo(find<TilePalette>("palette"), QPoint(50, 100));
        QCOMPARE(painted(m_window), onUndo);
        moveTo(find<QScrollBar>("paletteBar"), QPoint(10, 200));
        QCOMPARE(painted(m_window), onUndo);
        moveTo(find<QPushButton>("pageButton"), QPoint(10, 10));
        QCOMPARE(painted(m_window), onUndo);

        moveTo(m_canvas, QPoint(100, 100));
        QCOMPARE(painted(m_window), plain);

        moveTo(m_window, button(Command::PaintExport));
        QCOMPARE(painted(m_window), withHighlight(plain, QRect(176, 460, 48, 48)));
        moveTo(find<QWidget>("canvasViewport"), QPoint(5, 5));
        QCOMPARE(painted(m_window), plain);

        moveTo(m_window, button(Command::Settings));
        QCOMPARE(painted(m_window), withHighlight(plain, QRect(680, 16, 48, 48)));
        moveTo(m_window, QPoint(450, 30)); // the version bar
        QCOMPARE(painted(m_window), plain);
    }

    void eachContainerHasItsOwnHighlight()
    {
        auto *files = find<SidePanel>("filePanelFrame");
        m_editor->command(Command::Settings);
        m_editor->command(Command::Open);
        const QImage window = painted(m_window);
        const QImage settings = painted(m_settings);
        const QImage filePanel = painted(files);
        const QImage onPrint = withHighlight(window, QRect(288, 16, 48, 48));
        const QImage onCloseSettings = withHighlight(settings, QRect(233, 1, 48, 48));
        const QImage onCloseFiles = withHighlight(filePanel, QRect(257, 1, 48, 48));
        QVERIFY(onCloseSettings != settings && onCloseFiles != filePanel);

        moveTo(m_window, button(Command::Print));
        moveTo(m_settings, panelButton(Command::CloseSettings));
        QCOMPARE(painted(m_settings), onCloseSettings);
        // Showing one does not hide another container's.
        QCOMPARE(painted(m_window), onPrint);

        // The panel's inner controls leave it; its surface hides only the last one.
        moveTo(box("columnsBox"), QPoint(5, 5));
        QCOMPARE(painted(m_settings), onCloseSettings);
        moveTo(m_settings, QPoint(20, 300));
        QCOMPARE(painted(m_settings), settings);
        QCOMPARE(painted(m_window), onPrint);

        moveTo(files, panelButton(Command::CloseFilePanel));
        QCOMPARE(painted(files), onCloseFiles);
        QCOMPARE(painted(m_settings), settings);
        moveTo(files, QPoint(20, 20)); // its title bar
        QCOMPARE(painted(files), filePanel);
        QCOMPARE(painted(m_window), onPrint);
    }

    void clickHidesTheHighlight()
    {
        const QImage plain = painted(m_window);
        moveTo(m_window, button(Command::Undo));
        QCOMPARE(painted(m_window), withHighlight(plain, QRect(192, 16, 48, 48)));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button(Command::Undo));
        QCOMPARE(painted(m_window), plain);
    }

    void buttonsLieWhereTheLayoutSays()
    {
        auto *files = find<SidePanel>("filePanelFrame");
        auto *toolbar = find<ButtonStrip>("toolbar");
        m_editor->command(Command::Settings);
        m_editor->command(Command::Open);
        int onToolbar = 0;
        for (const CommandTable::Row &row : CommandTable::rows()) {
            QWidget *surface = m_window;
            const ButtonStrip *strip = toolbar;
            if (row.holder == HighlightHolder::SettingsPanel) {
                surface = m_settings;
                strip = &m_settings->buttons();
            } else if (row.holder == HighlightHolder::FilePanel) {
                surface = files;
                strip = &files->buttons();
            } else {
                ++onToolbar;
            }
            // The button answers for its whole 48 x 48 place and no further.
            const QRect place(row.at, QSize(48, 48));
            const QPoint frame = surface == m_window ? QPoint(0, 0) : QPoint(1, 1);
            for (QPoint corner :
                 {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()}) {
                QCOMPARE(strip->commandAt(corner), std::optional(row.command));
                QCOMPARE(tooltipAt(surface, corner + frame), row.tooltip.toString());
            }
            for (QPoint beside : {place.topLeft() - QPoint(1, 0), place.topLeft() - QPoint(0, 1),
                                  place.bottomRight() + QPoint(1, 0),
                                  place.bottomRight() + QPoint(0, 1)})
                QVERIFY(strip->commandAt(beside) != row.command);
        }
        QCOMPARE(onToolbar, 14);
        QCOMPARE(CommandTable::row(Command::CloseSettings)->at, QPoint(232, 0));
        QCOMPARE(CommandTable::row(Command::CloseFilePanel)->at, QPoint(256, 0));
        QCOMPARE(tooltipAt(m_settings, panelButton(Command::CloseSettings)), QStringLiteral("閉じる"));
        QCOMPARE(tooltipAt(files, panelButton(Command::CloseFilePanel)), QStringLiteral("閉じる"));
    }

    void openOrSaveClosesTheFilePanel()
    {
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button(Command::Save));
        auto *files = find<SidePanel>("filePanelFrame");
        QVERIFY(files->isVisible());
        auto *panel = find<FilePanel>("filePanel");
        auto *name = panel->findChild<QLineEdit *>(QStringLiteral("nameBox"));
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, QStringLiteral("route"));
        press(Qt::Key_Return);
        QVERIFY(!files->isVisible());
        QCOMPARE(m_editor->filePanelMode(), std::nullopt);
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        QVERIFY(QFileInfo::exists(m_editor->folders().mapsFolder() + QStringLiteral("/route")));
    }

    // The shown window hands the editor its handle, and the editor holds
    // the caption's channel from then until the window closes.
    void channelHeldFromShowingToClosing()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("Elsewhere the channel is the window's own and goes with it.");
#else
        const auto other = CommandReceiver::create();
        const auto ignore = [](CommandText::Key) {};
        QVERIFY(!other->start(MapEditor::caption(), 0, ignore));
        QVERIFY(m_window->close());
        QVERIFY(other->start(MapEditor::caption(), 0, ignore));
        other->stop();
#endif
    }

    // The palette's fill-tile cell asks the one dialog the window made at
    // start-up, hidden until then and over the window.
    void fillTileCellAsksTheWindowsOwnDialog()
    {
        const QList<FillTileDialog *> dialogs = m_window->findChildren<FillTileDialog *>();
        QCOMPARE(dialogs.size(), 1);
        FillTileDialog *dialog = dialogs.first();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->parentWidget(), m_window);

        // Cell 45 is row 7, column 3 of the tool sheet.
        m_document->moveCursorToPoint(QPoint(64, 32));
        const QImage before = m_document->image();
        bool shownModal = false;
        QTimer::singleShot(0, dialog, [&] {
            shownModal = dialog->isVisible() && dialog->isModal();
            withText<QPushButton>(dialog, QStringLiteral("O　　K"))->click();
        });
        const QPoint toolSheet = m_editor->selection().toolSheetRect().topLeft();
        QTest::mouseClick(find<TilePalette>("palette"), Qt::LeftButton, {},
                          toolSheet + QPoint(3 * 32 + 1, 7 * 32 + 1));
        QVERIFY(shownModal);
        const QRect cell(64, 32, 32, 32);
        // The dialog starts with a red tile.
        QVERIFY(TestImages::allPixels(m_document->image(), cell, qRgb(255, 0, 0)));
        QVERIFY(TestImages::sameOutside(m_document->image(), before, cell));
    }

    // The toolbar's print button leads to the dialog over the window, the
    // job takes the map and the settings panel's offsets, and the printer
    // chosen is remembered in the shared folder under the executable's name.
    void printButtonPrintsWithThePanelsOffsets()
    {
        m_fixture->printers.printers = {"Alpha", "Bravo"};
        m_fixture->printers.currentPrinter = "Bravo";
        m_editor->command(Command::Settings);
        box("verticalOffsetBox")->setText("10");
        box("horizontalOffsetBox")->setText("20");
        QVERIFY(!m_window->findChild<PrintDialog *>());

        bool shown = false;
        QTimer::singleShot(0, m_window, [&] {
            auto *d = m_window->findChild<PrintDialog *>();
            QVERIFY(d);
            shown = d->isVisible() && d->isModal() && d->parentWidget() == m_window;
            auto *printers = d->findChild<QComboBox *>();
            printers->setCurrentIndex(0);
            emit printers->activated(0);
            withText<QPushButton>(d, QStringLiteral("印刷開始"))->click();
        });
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button(Command::Print));

        QVERIFY(shown);
        QCOMPARE(m_fixture->printers.jobs.size(), 1);
        const FakePrinters::Job &job = m_fixture->printers.jobs[0];
        QCOMPARE(job.printer, QStringLiteral("Alpha"));
        QCOMPARE(job.offsetMm, QPointF(20, 10));
        QCOMPARE(job.picture, QSize(384, 320));
        QCOMPARE(job.orientation, QPageLayout::Landscape);
        QVERIFY(m_fixture->prompter.messages.isEmpty());
        QFile printerFile(PrinterFile::pathIn(
            m_editor->folders().sharedFolder(),
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()));
        QVERIFY(printerFile.open(QIODevice::ReadOnly));
        QCOMPARE(printerFile.readAll(), QByteArray("Alpha\r\n\r\n\r\n\r\n\r\n"));
    }

private:
    template<typename T>
    T *find(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *box(const char *name) const
    {
        return m_settings->findChild<QLineEdit *>(QLatin1String(name));
    }
    // Through the window system, as a key pressed on the keyboard arrives.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
    }
    // Through the window system, so the move reaches whichever widget lies there.
    void moveTo(QWidget *widget, QPoint at)
    {
        QTest::mouseMove(m_window->windowHandle(), widget->mapTo(m_window, at));
    }

    std::unique_ptr<StandInSheets> m_sheets;
    std::unique_ptr<WindowFixture> m_fixture;
    MainWindow *m_window = nullptr;
    MapEditor *m_editor = nullptr;
    MapDocument *m_document = nullptr;
    MapCanvas *m_canvas = nullptr;
    SettingsPanel *m_settings = nullptr;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
