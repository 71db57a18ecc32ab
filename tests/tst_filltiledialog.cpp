// The fill-tile dialog: layout, the tile, colour choice, how it ends, and the fill-tile tool asking it.
#include "map/filltiledialog.h"
#include "map/mapdocument.h"
#include "map/textfont.h"
#include "map/toolactions.h"
#include "scriptedprompter.h"
#include "testimages.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Red and Grey are the dialog's starting background and frame colours (see startsAsPlainRedTile).
// Green and Yellow paint the tool rig's map.
constexpr Bgr Red = 0x0000FF;
constexpr Bgr Grey = 0x808080;
constexpr Bgr Green = 0x00C000;
constexpr Bgr Yellow = 0x00FFFF;

// How many pixels of the tile are the frame colour along each side, as seen
// from the tile's middle row and column.
struct Bands
{
    // Each value counts from that edge's midpoint inward. A value of 2 means the two outermost
    // pixels there are the frame colour and the third is not.
    int top, right, bottom, left;
};

Bands bandsOf(const Picture &tile, Bgr frame)
{
    // The walk stops at the first pixel of another colour, or after 32 steps, the tile's width.
    auto run = [&](QPoint start, QPoint step) {
        int n = 0;
        for (QPoint p = start; tile.pixel(p.x(), p.y()) == frame && n < 32; p += step)
            ++n;
        return n;
    };
    // Top walks down from (16, 0), right walks left from (31, 16), bottom walks up from (16, 31),
    // and left walks right from (0, 16).
    return {run({16, 0}, {0, 1}), run({31, 16}, {-1, 0}), run({16, 31}, {0, -1}),
            run({0, 16}, {1, 0})};
}

// How the last showing ended.
int endingOf(const QDialog &dialog)
{
    // QDialog::result keeps the code set by the last done() call, so it can be read after the
    // dialog has hidden.
    return dialog.result();
}

// The ways a user ends the dialog: "ok", "cancel" or "close" (the close box).
void end(FillTileDialog &dialog, const QString &how)
{
    // Any other value takes the close-box path. close() on a visible QDialog rejects it, which is
    // why the "close" rows expect Rejected.
    if (how == QLatin1String("ok"))
        dialog.okButton()->click();
    else if (how == QLatin1String("cancel"))
        dialog.cancelButton()->click();
    else
        dialog.close();
}

// Runs the user's part once the dialog's modal showing has begun, noting
// whether it was then on screen and modal.
void whileShown(FillTileDialog &dialog, bool &shownModal, std::function<void()> user)
{
    // A zero-delay single shot runs at the next pass of the event loop. Called just before
    // chooseFillTile or pickFillTile, that pass happens inside the dialog's modal loop, so the
    // user's actions run while it is shown. The lambda holds references, so dialog and shownModal
    // must outlive the call. Using the dialog as context drops the timer if the dialog is
    // destroyed first.
    shownModal = false;
    QTimer::singleShot(0, &dialog, [&dialog, &shownModal, user] {
        shownModal = dialog.isVisible() && dialog.isModal();
        user();
    });
}

// The fill-tile tool with the real dialog as its source, on a 12 x 10 map
// painted green, cursor on cell (2, 1).
struct ToolRig
{
    // Members are built in declaration order, so prompter and dialog exist before actions takes
    // references to them.
    ScriptedPrompter prompter;
    MapDocument document;
    FillTileDialog dialog{prompter, QIcon()};
    TextFont font;
    ToolActions actions{prompter, dialog, font, QStringLiteral("caption")};
    // A distinct earlier snapshot, so one that stays untouched shows.
    const QImage green = TestImages::filled(QSize(12 * 32, 10 * 32), Green);

    // The inner block ends the OpenMap unit before the StampTile unit begins. The green 384 by 320
    // image becomes 12 by 10 cells of 32 pixels. Stamping yellow then makes the current image
    // differ from the green snapshot, so the test can tell which snapshot Undo restores. The point
    // (64, 32) is cell (2, 1).
    ToolRig()
    {
        {
            EditUnit unit = document.beginEdit(EditAction::OpenMap);
            unit.open(green);
            unit.resize(QSize(12, 10));
        }
        EditUnit unit = document.beginEdit(EditAction::StampTile);
        unit.stamp(TestImages::filled(QSize(1, 1), Yellow));
        document.moveCursorToPoint(QPoint(64, 32));
    }

    QImage image() const { return document.image(); }

    // The fill-tile cell picked as the editor picks it, in its unit.
    void pickFillTile()
    {
        // The same number picks both the edit action for the unit and the tool that actions
        // applies.
        EditUnit unit = document.beginEdit(ToolActions::editAction(45));
        actions.applyTool(45, QImage(), unit);
    }

    // The map after Undo: what the last snapshot holds.
    QImage undone()
    {
        EditUnit unit = document.beginEdit(EditAction::Undo);
        unit.undo();
        return image();
    }
};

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
        // A minimum equal to the maximum makes the dialog fixed-size.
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
            // A side button's caption may be broken over lines, so line breaks are removed before
            // the text is compared.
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

        // The two captions and nothing else.
        QMap<QString, QRect> labels;
        // Labels are keyed by text. A count of 2 therefore means exactly two distinct label texts.
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labels.insert(label->text(), label->geometry());
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.value(QStringLiteral("背景の色")), QRect(192, 48, 48, 12));
        QCOMPARE(labels.value(QStringLiteral("囲い線の色")), QRect(192, 112, 59, 12));

        // No button is default or auto-default. Enter therefore reaches only the focused button,
        // as escapeDoesNotEndIt relies on.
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
        QCOMPARE(dialog.tile().size(), QSize(32, 32));
        QCOMPARE(dialog.preview().size(), QSize(64, 64));
        // The whole 32 by 32 tile is the background red, with no frame pixels.
        QVERIFY(TestImages::allPixels(dialog.tile().image(), QRect(0, 0, 32, 32),
                                      Colour::toRgb(Red)));
    }

    void bandsHalveExactly_data()
    {
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("left");
        // Side numbers follow these rows: 0 top, 1 right, 2 bottom, 3 left. Each side switched on
        // adds a 2-pixel band of frame colour.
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
        // Side(k) casts the row's number to the enum.
        for (int k : sides)
            dialog.sideButton(FillTileDialog::Side(k))->click();
        const Bands b = bandsOf(dialog.tile(), Grey);
        QCOMPARE(b.top, top);
        QCOMPARE(b.right, right);
        QCOMPARE(b.bottom, bottom);
        QCOMPARE(b.left, left);
        // The preview holds the same picture at twice the size.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                QCOMPARE(dialog.preview().pixel(x, y), dialog.tile().pixel(x / 2, y / 2));
    }

    void allFourSidesFrameA28SquareOfBackground()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        for (int k = 0; k < 4; ++k)
            dialog.sideButton(FillTileDialog::Side(k))->click();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // With all sides on, the inner square runs from 2 through 29 on each axis, so it
                // is 28 pixels across, and a 2-pixel grey frame surrounds it.
                const bool inner = x >= 2 && x < 30 && y >= 2 && y < 30;
                QCOMPARE(dialog.tile().pixel(x, y), inner ? Red : Grey);
            }
        }
        // Off again: the toggle really toggles.
        dialog.sideButton(FillTileDialog::Top)->click();
        QCOMPARE(dialog.tile().pixel(16, 0), Red);
        // The left band stays, so (0, 16) is still grey.
        QCOMPARE(dialog.tile().pixel(0, 16), Grey);
    }

    void colourDialogOpensOnTheLastChosenColour()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        // The left side is switched on so that the frame colour shows at (0, 16).
        dialog.sideButton(FillTileDialog::Left)->click();

        // Answers are used in order: green for the frame button, nullopt for a cancelled choice,
        // then the third colour for the background button.
        prompter.colourAnswers = {Bgr(0x00FF00), std::nullopt, Bgr(0x123456)};
        dialog.colourButton(1)->click();
        QCOMPARE(dialog.frameColour(), Bgr(0x00FF00));
        QCOMPARE(dialog.tile().pixel(0, 16), Bgr(0x00FF00));

        // Cancelled: nothing changes, not even the colour the dialog opens on.
        dialog.colourButton(0)->click();
        QCOMPARE(dialog.backgroundColour(), Red);
        QCOMPARE(dialog.tile().pixel(16, 16), Red);

        dialog.colourButton(0)->click();
        QCOMPARE(dialog.backgroundColour(), Bgr(0x123456));
        QCOMPARE(dialog.tile().pixel(16, 16), Bgr(0x123456));
        QCOMPARE(dialog.tile().pixel(0, 16), Bgr(0x00FF00));

        // Black before any choice, then the frame colour just chosen for the
        // background button, not that button's own red.
        QCOMPARE(prompter.colourPresets, (QList<Bgr>{0, 0x00FF00, 0x00FF00}));
    }

    void endings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("close box") << "close" << false;
        // Focus starts on Cancel (see focusOrderStartsOnCancel), so Return presses Cancel and the
        // dialog is rejected.
        QTest::newRow("Enter on the first focus") << "enter" << false;
    }
    void endings()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        ScriptedPrompter prompter;
        QWidget owner;
        // The owner widget gives the dialog a parent. QPointer checks that ending the dialog only
        // hides it and does not delete it.
        auto *dialog = new FillTileDialog(prompter, QIcon(), &owner);
        QPointer<FillTileDialog> alive(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        if (how == QLatin1String("enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            end(*dialog, how);
        QVERIFY(alive);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(endingOf(*dialog), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Only an accepted ending hands over the tile image. A rejected one leaves handedOver
        // null.
        if (accepted)
            QCOMPARE(dialog->handedOver(), dialog->tile().image());
        else
            QVERIFY(dialog->handedOver().isNull());
    }

    void escapeDoesNotEndIt()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Escape, which would normally reject a QDialog, must leave this dialog shown and emit no
        // rejected signal.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(rejected.size(), 0);
        // Enter goes to the focused button only, whichever it is.
        dialog.okButton()->setFocus();
        QTest::keyClick(dialog.okButton(), Qt::Key_Enter);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(endingOf(dialog), int(QDialog::Accepted));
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
        // The list ends with Cancel again, so the last Tab checks that focus wraps round to the
        // start.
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

    void chooseFillTileWaitsForTheUser_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
    }
    void chooseFillTileWaitsForTheUser()
    {
        QFETCH(QString, how);
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        bool shownModal = false;
        whileShown(dialog, shownModal, [&] { end(dialog, how); });
        // chooseFillTile runs the dialog modally. It returns the tile when accepted and no value
        // otherwise.
        const std::optional<QImage> tile = dialog.chooseFillTile();
        QVERIFY(shownModal);
        QVERIFY(!dialog.isVisible());
        if (how == QLatin1String("ok")) {
            QVERIFY(tile);
            QCOMPARE(*tile, dialog.tile().image());
            QCOMPARE(endingOf(dialog), int(QDialog::Accepted));
        } else {
            QVERIFY(!tile);
            QCOMPARE(endingOf(dialog), int(QDialog::Rejected));
        }
    }

    void closedDialogKeepsColoursAndSides()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        // The single answer is for the background button, clicked inside the first showing.
        prompter.colourAnswers = {Bgr(0xFF0000)};
        QImage set;
        bool shownModal = false;
        whileShown(dialog, shownModal, [&] {
            dialog.colourButton(0)->click();
            dialog.sideButton(FillTileDialog::Bottom)->click();
            set = dialog.tile().image();
            dialog.close();
        });
        // The closed showing is rejected, so no tile comes back.
        QVERIFY(!dialog.chooseFillTile());
        QVERIFY(shownModal);

        // The next showing opens on what the user set and hands it over.
        bool keptColour = false;
        bool keptSide = false;
        whileShown(dialog, shownModal, [&] {
            keptColour = dialog.backgroundColour() == Bgr(0xFF0000);
            keptSide = dialog.sideOn(FillTileDialog::Bottom);
            dialog.okButton()->click();
        });
        const std::optional<QImage> tile = dialog.chooseFillTile();
        QVERIFY(shownModal);
        QVERIFY(keptColour);
        QVERIFY(keptSide);
        QVERIFY(tile);
        // The tile returned on OK is the one set before the earlier close. Colour and sides have
        // survived a rejected showing.
        QCOMPARE(*tile, set);
        QCOMPARE(dialog.handedOver(), set);
        QCOMPARE(bandsOf(dialog.tile(), Grey).bottom, 2);
    }

    void fillTileToolPastesWhatTheDialogGives_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK at once") << "ok";
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
    }
    void fillTileToolPastesWhatTheDialogGives()
    {
        QFETCH(QString, how);
        ToolRig rig;
        const QImage before = rig.image();
        bool shownModal = false;
        whileShown(rig.dialog, shownModal, [&] { end(rig.dialog, how); });
        rig.pickFillTile();
        QVERIFY(shownModal);
        QVERIFY(!rig.dialog.isVisible());
        if (how != QLatin1String("ok")) {
            // A cancelled or closed pick leaves the map as it was. Undo then returns the green map
            // from before the yellow stamp, so the cancelled pick left no snapshot of its own.
            QCOMPARE(rig.image(), before);
            QCOMPARE(rig.undone(), rig.green);
            return;
        }
        // The tile the dialog starts with: plain red.
        QVERIFY(TestImages::allPixels(rig.image(), QRect(64, 32, 32, 32), Colour::toRgb(Red)));
        QVERIFY(TestImages::sameOutside(rig.image(), before, QRect(64, 32, 32, 32)));
        // Undo removes only the pasted tile and brings back the map with its yellow stamp.
        QCOMPARE(rig.undone(), before);
    }

    void fillTileToolKeepsTheDialogsSettings()
    {
        ToolRig rig;
        // The sides are set before the dialog is first shown. They must survive a cancelled pick
        // and go into the tile pasted on OK.
        for (int k = 0; k < 4; ++k)
            rig.dialog.sideButton(FillTileDialog::Side(k))->click();
        const QImage before = rig.image();
        bool shownModal = false;
        whileShown(rig.dialog, shownModal, [&] { rig.dialog.cancelButton()->click(); });
        rig.pickFillTile();
        QVERIFY(shownModal);
        QCOMPARE(rig.image(), before);

        whileShown(rig.dialog, shownModal, [&] { rig.dialog.okButton()->click(); });
        rig.pickFillTile();
        QVERIFY(shownModal);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool inner = x >= 2 && x < 30 && y >= 2 && y < 30;
                // The pasted tile has a 2-pixel grey frame around red, the same pattern as
                // allFourSidesFrameA28SquareOfBackground, offset to cell (2, 1).
                QCOMPARE(Colour::toBgr(rig.image().pixel(64 + x, 32 + y)), inner ? Red : Grey);
            }
        }
        QCOMPARE(rig.undone(), before);
    }
};

// QTEST_MAIN supplies main and the QApplication. The moc include compiles the Q_OBJECT class
// defined in this file.
QTEST_MAIN(TestFillTileDialog)
#include "tst_filltiledialog.moc"
