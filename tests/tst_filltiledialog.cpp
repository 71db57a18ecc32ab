// The fill-tile dialog: layout, the tile it makes, its colour choice and how it ends.
#include "map/filltiledialog.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr Bgr Red = 0x0000FF;
constexpr Bgr Grey = 0x808080;

// How many pixels of the tile are the frame colour along each side, as seen
// from the tile's middle row and column.
struct Bands
{
    int top, right, bottom, left;
};

Bands bandsOf(const Picture &tile, Bgr frame)
{
    auto run = [&](QPoint start, QPoint step) {
        int n = 0;
        for (QPoint p = start; tile.pixel(p.x(), p.y()) == frame && n < 32; p += step)
            ++n;
        return n;
    };
    return {run({16, 0}, {0, 1}), run({31, 16}, {-1, 0}), run({16, 31}, {0, -1}),
            run({0, 16}, {1, 0})};
}

} // namespace

class TestFillTileDialog : public QObject
{
    Q_OBJECT
private slots:
    void layoutToThePixel()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("塗り潰し"));
        QCOMPARE(dialog.size(), QSize(312, 206));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);

        using S = FillTileDialog::Side;
        QCOMPARE(dialog.sideButton(S::Top)->geometry(), QRect(48, 32, 65, 25));
        QCOMPARE(dialog.sideButton(S::Left)->geometry(), QRect(16, 64, 25, 65));
        QCOMPARE(dialog.sideButton(S::Right)->geometry(), QRect(120, 64, 25, 65));
        QCOMPARE(dialog.sideButton(S::Bottom)->geometry(), QRect(48, 136, 65, 25));
        for (S side : {S::Top, S::Right, S::Bottom, S::Left}) {
            QPushButton *b = dialog.sideButton(side);
            QVERIFY(b->isCheckable());
            QVERIFY(!b->isChecked());
            QCOMPARE(b->text().remove(QLatin1Char('\n')), QStringLiteral("囲い線"));
        }
        QCOMPARE(dialog.previewBox()->geometry(), QRect(48, 64, 64, 64));
        QCOMPARE(dialog.resultBox()->geometry(), QRect(152, 128, 32, 32));
        QCOMPARE(dialog.colourButton(0)->geometry(), QRect(224, 64, 73, 25));
        QCOMPARE(dialog.colourButton(1)->geometry(), QRect(224, 128, 73, 25));
        QVERIFY(dialog.colourButton(0)->text().isEmpty());
        QVERIFY(dialog.colourButton(1)->text().isEmpty());
        QCOMPARE(dialog.cancelButton()->geometry(), QRect(144, 176, 73, 25));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("キャンセル"));
        QCOMPARE(dialog.okButton()->geometry(), QRect(232, 176, 73, 25));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("O　　K"));

        QMap<QString, QRect> labels;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labels.insert(label->text(), label->geometry());
        QCOMPARE(labels.value(QStringLiteral("背景の色")), QRect(192, 48, 48, 12));
        QCOMPARE(labels.value(QStringLiteral("囲い線の色")), QRect(192, 112, 59, 12));
        QCOMPARE(dialog.endedWith(), QStringLiteral("キャンセルフラグ"));

        for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
    }

    void startsAsPlainRedTile()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        QCOMPARE(dialog.backgroundColour(), Red);
        QCOMPARE(dialog.frameColour(), Grey);
        QCOMPARE(dialog.result().size(), QSize(32, 32));
        QCOMPARE(dialog.preview().size(), QSize(64, 64));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                QCOMPARE(dialog.result().pixel(x, y), Red);
    }

    void bandsHalveExactly_data()
    {
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("left");
        QTest::newRow("none") << QList<int>{} << 0 << 0 << 0 << 0;
        QTest::newRow("top") << QList<int>{0} << 2 << 0 << 0 << 0;
        QTest::newRow("right") << QList<int>{1} << 0 << 2 << 0 << 0;
        QTest::newRow("bottom") << QList<int>{2} << 0 << 0 << 2 << 0;
        QTest::newRow("left") << QList<int>{3} << 0 << 0 << 0 << 2;
        QTest::newRow("left and bottom") << QList<int>{3, 2} << 0 << 0 << 2 << 2;
    }
    void bandsHalveExactly()
    {
        QFETCH(QList<int>, sides);
        QFETCH(int, top);
        QFETCH(int, right);
        QFETCH(int, bottom);
        QFETCH(int, left);
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        for (int k : sides)
            dialog.sideButton(FillTileDialog::Side(k))->click();
        const Bands b = bandsOf(dialog.result(), Grey);
        QCOMPARE(b.top, top);
        QCOMPARE(b.right, right);
        QCOMPARE(b.bottom, bottom);
        QCOMPARE(b.left, left);
        // The preview holds the same picture at twice the size.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                QCOMPARE(dialog.preview().pixel(x, y), dialog.result().pixel(x / 2, y / 2));
    }

    void allFourSidesFrameA28SquareOfBackground()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        for (int k = 0; k < 4; ++k)
            dialog.sideButton(FillTileDialog::Side(k))->click();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool inner = x >= 2 && x < 30 && y >= 2 && y < 30;
                QCOMPARE(dialog.result().pixel(x, y), inner ? Red : Grey);
            }
        }
        // Off again: the toggle really toggles.
        dialog.sideButton(FillTileDialog::Top)->click();
        QCOMPARE(dialog.result().pixel(16, 0), Red);
        QCOMPARE(dialog.result().pixel(0, 16), Grey);
    }

    void colourDialogOpensOnTheLastChosenColour()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        dialog.sideButton(FillTileDialog::Left)->click();

        prompter.colourAnswers = {Bgr(0x00FF00), std::nullopt, Bgr(0x123456)};
        dialog.colourButton(1)->click();
        QCOMPARE(dialog.frameColour(), Bgr(0x00FF00));
        QCOMPARE(dialog.result().pixel(0, 16), Bgr(0x00FF00));

        // Cancelled: nothing changes, not even the colour the dialog opens on.
        dialog.colourButton(0)->click();
        QCOMPARE(dialog.backgroundColour(), Red);
        QCOMPARE(dialog.result().pixel(16, 16), Red);

        dialog.colourButton(0)->click();
        QCOMPARE(dialog.backgroundColour(), Bgr(0x123456));
        QCOMPARE(dialog.result().pixel(16, 16), Bgr(0x123456));
        QCOMPARE(dialog.result().pixel(0, 16), Bgr(0x00FF00));

        // Black before any choice, then the frame colour just chosen for the
        // background button, not that button's own red.
        QCOMPARE(prompter.colourPresets, (QList<Bgr>{0, 0x00FF00, 0x00FF00}));
    }

    void endings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("flag");
        QTest::newRow("OK") << "ok" << "True";
        QTest::newRow("Cancel") << "cancel" << "Cancel";
        QTest::newRow("close box") << "close" << "Cancel";
        QTest::newRow("Enter on the first focus") << "enter" << "Cancel";
    }
    void endings()
    {
        QFETCH(QString, how);
        QFETCH(QString, flag);
        ScriptedPrompter prompter;
        QWidget owner;
        auto *dialog = new FillTileDialog(prompter, QIcon(), &owner);
        QPointer<FillTileDialog> alive(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        if (how == QLatin1String("ok"))
            dialog->okButton()->click();
        else if (how == QLatin1String("cancel"))
            dialog->cancelButton()->click();
        else if (how == QLatin1String("close"))
            QVERIFY(dialog->close());
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(alive);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->endedWith(), flag);
        if (flag == QLatin1String("True"))
            QCOMPARE(dialog->handedOver(), dialog->result().image());
        else
            QVERIFY(dialog->handedOver().isNull());
    }

    void escapeDoesNotEndIt()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.endedWith(), QStringLiteral("キャンセルフラグ"));
        // Enter goes to the focused button only, whichever it is.
        dialog.okButton()->setFocus();
        QTest::keyClick(dialog.okButton(), Qt::Key_Enter);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.endedWith(), QStringLiteral("True"));
    }

    void focusOrderStartsOnCancel()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        using S = FillTileDialog::Side;
        const QList<QWidget *> expected = {
            dialog.cancelButton(), dialog.okButton(), dialog.colourButton(1),
            dialog.colourButton(0), dialog.resultBox(), dialog.sideButton(S::Left),
            dialog.sideButton(S::Bottom), dialog.sideButton(S::Right),
            dialog.sideButton(S::Top), dialog.previewBox(), dialog.cancelButton()};
        QCOMPARE(QApplication::focusWidget(), expected.first());
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
    }

    void closedDialogKeepsColoursAndSides()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        prompter.colourAnswers = {Bgr(0xFF0000)};
        dialog.colourButton(0)->click();
        dialog.sideButton(FillTileDialog::Bottom)->click();
        const QImage before = dialog.result().image();
        QVERIFY(dialog.close());
        QCOMPARE(dialog.endedWith(), QStringLiteral("Cancel"));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.backgroundColour(), Bgr(0xFF0000));
        QVERIFY(dialog.sideOn(FillTileDialog::Bottom));
        QCOMPARE(dialog.result().image(), before);
        dialog.okButton()->click();
        QCOMPARE(dialog.endedWith(), QStringLiteral("True"));
        QCOMPARE(dialog.handedOver(), before);
    }

    void modalShowingReturnsWhenHidden()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        QTimer::singleShot(0, &dialog, [&] { dialog.okButton()->click(); });
        dialog.exec();
        QCOMPARE(dialog.endedWith(), QStringLiteral("True"));
        QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
        dialog.exec();
        QCOMPARE(dialog.endedWith(), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestFillTileDialog)
#include "tst_filltiledialog.moc"
