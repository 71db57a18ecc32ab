// The map size rule, the cell cursor, Delete, New and the one-level undo.
#include "app/mainwindow.h"
#include "app/settingspanel.h"
#include "core/virtualkeys.h"
#include "map/mapcanvas.h"
#include "map/sizerule.h"
#include "scriptedprompter.h"
#include "testfolders.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool allPixels(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

    TestFolders folders;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    MapCanvas *canvas = nullptr;
    QLineEdit *columns = nullptr;
    QLineEdit *rows = nullptr;

private slots:
    void init()
    {
        prompter = ScriptedPrompter();
        window = folders.makeWindow(prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        prompter.messages.clear();
        canvas = window->canvas();
        columns = window->settingsPanel()->columnsBox();
        rows = window->settingsPanel()->rowsBox();
    }
    void cleanup() { window.reset(); }

    void sizeRule_data()
    {
        QTest::addColumn<QString>("columnText");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<QSize>("outer");
        const QSize unchanged(386, 322);
        QTest::newRow("smallest") << "3" << "3" << QSize(98, 98);
        QTest::newRow("largest") << "32" << "24" << QSize(1026, 770);
        QTest::newRow("leading blank") << " 5" << "4" << QSize(162, 130);
        QTest::newRow("trailing letters") << "6x" << "7" << QSize(194, 226);
        QTest::newRow("trailing dot") << "9." << "3" << QSize(290, 98);
        QTest::newRow("too few columns") << "2" << "10" << unchanged;
        QTest::newRow("too many columns") << "33" << "10" << unchanged;
        QTest::newRow("too many rows") << "12" << "25" << unchanged;
        QTest::newRow("empty") << "" << "10" << unchanged;
        QTest::newRow("no number") << "ab" << "10" << unchanged;
        QTest::newRow("negative") << "-5" << "10" << unchanged;
    }
    void sizeRule()
    {
        QFETCH(QString, columnText);
        QFETCH(QString, rowText);
        QFETCH(QSize, outer);
        canvas->moveCursorToPoint(QPoint(70, 40));
        rows->setText(rowText);
        columns->setText(columnText);
        QCOMPARE(canvas->size(), outer);
        QCOMPARE(window->shadow()->size(), outer);
        QCOMPARE(window->settingsPanel()->sizeLabel()->text(),
                 QStringLiteral(" ( %1 x %2 )").arg(outer.width()).arg(outer.height()));
        // The boxes keep what was typed, accepted or not.
        QCOMPARE(columns->text(), columnText);
        QCOMPARE(SizeRule::cells(columnText, rowText).has_value(), outer != QSize(386, 322));
    }

    void typingTwoThenZero()
    {
        window->command(0);
        columns->clear();
        columns->setFocus();
        QTest::keyClick(columns, Qt::Key_2);
        QCOMPARE(canvas->size(), QSize(386, 322));
        QTest::keyClick(columns, Qt::Key_0);
        QCOMPARE(canvas->size(), QSize(32 * 20 + 2, 322));
        // Pasted at once, so no valid "3" is applied on the way.
        columns->setText(QStringLiteral("33"));
        QCOMPARE(canvas->size(), QSize(32 * 20 + 2, 322));
    }

    void acceptedSizeResetsCursorEvenWhenUnchanged()
    {
        canvas->moveCursorToPoint(QPoint(100, 100));
        QCOMPARE(canvas->cursorPosition(), QPoint(96, 96));
        columns->clear();
        QCOMPARE(canvas->cursorPosition(), QPoint(96, 96));
        columns->setText(QStringLiteral("12"));
        QCOMPARE(canvas->cursorPosition(), QPoint(0, 0));
    }

    void sizeChangeKeepsThePicture()
    {
        canvas->picture().fillBox(QPoint(0, 0), QPoint(31, 31), 0x0000FF);
        canvas->refresh();
        columns->setText(QStringLiteral("3"));
        rows->setText(QStringLiteral("3"));
        columns->setText(QStringLiteral("20"));
        const QImage image = canvas->mapImage();
        QCOMPARE(image.size(), QSize(640, 96));
        QVERIFY(allPixels(image, QRect(0, 0, 32, 32), qRgb(255, 0, 0)));
        QVERIFY(allPixels(image, QRect(96, 0, 544, 96), qRgb(255, 255, 255)));
    }

    void clicksUseTheWholePart_data()
    {
        QTest::addColumn<QPoint>("inner");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("origin") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("31 is column 0") << QPoint(31, 31) << QPoint(0, 0);
        QTest::newRow("32 is column 1") << QPoint(32, 32) << QPoint(1, 1);
        QTest::newRow("last pixel") << QPoint(383, 319) << QPoint(11, 9);
    }
    void clicksUseTheWholePart()
    {
        QFETCH(QPoint, inner);
        QFETCH(QPoint, cell);
        // Widget coordinates include the one-pixel frame.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, inner + QPoint(1, 1));
        QCOMPARE(canvas->cursorCell(), cell);
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
        QCOMPARE(canvas->cursorCell(), QPoint(0, 0));
    }

    void arrowKeysStopAtTheEdges()
    {
        window->keyDown(VirtualKeys::Left, 0);
        window->keyDown(VirtualKeys::Up, 0);
        QCOMPARE(canvas->cursorPosition(), QPoint(0, 0));
        for (int i = 0; i < 20; ++i) {
            window->keyDown(VirtualKeys::Right, 0);
            window->keyDown(VirtualKeys::Down, VirtualKeys::ShiftKey);
        }
        QCOMPARE(canvas->cursorCell(), QPoint(11, 9));
        window->keyDown(VirtualKeys::Left, VirtualKeys::CtrlKey);
        QCOMPARE(canvas->cursorCell(), QPoint(10, 9));
        // Real key presses reach the same table through the key preview.
        QTest::keyClick(canvas, Qt::Key_Up);
        QCOMPARE(canvas->cursorCell(), QPoint(10, 8));
    }

    void deleteAndUndo()
    {
        canvas->picture().assignPicture(filled(QSize(384, 320), qRgb(0, 0, 255)));
        canvas->refresh();
        canvas->moveCursorToPoint(QPoint(64, 32));
        QTest::keyClick(canvas, Qt::Key_Delete);
        QImage image = canvas->mapImage();
        QVERIFY(allPixels(image, QRect(64, 32, 32, 32), qRgb(255, 255, 255)));
        QVERIFY(allPixels(image, QRect(0, 0, 64, 320), qRgb(0, 0, 255)));
        QVERIFY(allPixels(image, QRect(96, 0, 288, 320), qRgb(0, 0, 255)));
        QCOMPARE(image.pixel(63, 32), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(64, 64), qRgb(0, 0, 255));

        window->command(7);
        QVERIFY(allPixels(canvas->mapImage(), QRect(0, 0, 384, 320), qRgb(0, 0, 255)));
        window->command(7);
        QVERIFY(allPixels(canvas->mapImage(), QRect(0, 0, 384, 320), qRgb(0, 0, 255)));
    }

    void undoBeforeAnySnapshotDoesNothing()
    {
        canvas->picture().fillBox(QPoint(0, 0), QPoint(5, 5), 0);
        canvas->refresh();
        const QImage before = canvas->mapImage();
        window->command(7);
        QCOMPARE(canvas->mapImage(), before);
    }

    void newMapAsksAndUndoGoesToTheLastSnapshot()
    {
        canvas->moveCursorToPoint(QPoint(0, 0));
        QTest::keyClick(canvas, Qt::Key_Delete); // snapshot of the white map
        canvas->picture().fillBox(QPoint(0, 0), QPoint(383, 319), 0x00FF00);
        canvas->refresh();

        prompter.answers = {Prompter::No};
        window->command(11);
        QCOMPARE(prompter.messages.size(), 1);
        const Prompter::Message &question = prompter.messages.first();
        QCOMPARE(question.text, QStringLiteral("現在の編集を破棄しますか？"));
        QCOMPARE(question.title, QStringLiteral("新規作成"));
        QCOMPARE(question.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(question.icon, Prompter::Icon::Warning);
        QCOMPARE(question.defaultButton, 1);
        QCOMPARE(canvas->mapImage().pixel(10, 10), qRgb(0, 255, 0));

        prompter.answers = {Prompter::Yes};
        canvas->moveCursorToPoint(QPoint(40, 40));
        window->command(11);
        QVERIFY(allPixels(canvas->mapImage(), QRect(0, 0, 384, 320), qRgb(255, 255, 255)));
        QCOMPARE(canvas->cursorCell(), QPoint(1, 1));
        QCOMPARE(canvas->size(), QSize(386, 322));

        // New takes no snapshot: undo returns to the white map of the Delete.
        window->command(7);
        QVERIFY(allPixels(canvas->mapImage(), QRect(0, 0, 384, 320), qRgb(255, 255, 255)));
    }

    void undoAfterASizeChangeTakesTheSnapshotsSize()
    {
        QTest::keyClick(canvas, Qt::Key_Delete);
        columns->setText(QStringLiteral("20"));
        QCOMPARE(canvas->size(), QSize(642, 322));
        window->command(7);
        QCOMPARE(canvas->size(), QSize(386, 322));
        QCOMPARE(canvas->mapImage().size(), QSize(384, 320));
        QCOMPARE(columns->text(), QStringLiteral("20"));
        QCOMPARE(window->settingsPanel()->sizeLabel()->text(), QStringLiteral(" ( 642 x 322 )"));
        QCOMPARE(window->shadow()->size(), QSize(642, 322));
    }

    void gridAndCursorStayOutOfTheImage()
    {
        columns->setText(QStringLiteral("32"));
        rows->setText(QStringLiteral("24"));
        canvas->moveCursorToPoint(QPoint(40, 40));
        QVERIFY(allPixels(canvas->mapImage(), QRect(0, 0, 1024, 768), qRgb(255, 255, 255)));

        // On screen both show: the grid's dots over the cursor's red border.
        const QImage screen = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb red = qRgb(255, 0, 0), grey = qRgb(0xC0, 0xC0, 0xC0);
        QCOMPARE(screen.pixel(1 + 40, 1 + 32), red);
        QCOMPARE(screen.pixel(1 + 64, 1 + 48), grey);
        QCOMPARE(screen.pixel(1 + 64, 1 + 51), qRgb(255, 255, 255));
        QCOMPARE(screen.pixel(1 + 32, 1 + 36), grey);
        QCOMPARE(screen.pixel(1 + 32, 1 + 33), red);
        QCOMPARE(screen.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(screen.pixel(1 + 10, 1 + 10), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
