// The fill-tile dialog: layout, the tile, colour choice, how it ends, and the fill-tile tool asking it.
#include "model/map/mapdocument.h"
#include "model/map/textfont.h"
#include "model/map/toolactions.h"
#include "scriptedprompter.h"
#include "testimages.h"
#include "ui/map/filltiledialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

constexpr Bgr Red = 0x0000FF;
constexpr Bgr Grey = 0x808080;
constexpr Bgr Green = 0x00C000;
constexpr Bgr Yellow = 0x00FFFF;

// The sides' toggles by their place in the tile: top, right, bottom, left.
enum Side { Top, Right, Bottom, Left };

// A control of the dialog by its object name; a missing one ends the run.
template<typename T = QPushButton>
T *control(const QWidget &dialog, const QString &name)
{
    T *found = dialog.findChild<T *>(name);
    if (!found)
        qFatal("The dialog has no control named %s", qPrintable(name));
    return found;
}

QPushButton *sideButton(const QWidget &dialog, int side)
{
    static const QString names[] = {QStringLiteral("topSide"), QStringLiteral("rightSide"),
                                    QStringLiteral("bottomSide"), QStringLiteral("leftSide")};
    return control(dialog, names[side]);
}

QPushButton *okButton(const QWidget &dialog)
{
    return control(dialog, QStringLiteral("okButton"));
}

QPushButton *cancelButton(const QWidget &dialog)
{
    return control(dialog, QStringLiteral("cancelButton"));
}

// 0 the background's, 1 the frame's.
QPushButton *colourButton(const QWidget &dialog, int which)
{
    return control(dialog, which == 0 ? QStringLiteral("backgroundColourButton")
                                      : QStringLiteral("frameColourButton"));
}

QWidget *resultBox(const QWidget &dialog)
{
    return control<QWidget>(dialog, QStringLiteral("resultBox"));
}

QWidget *previewBox(const QWidget &dialog)
{
    return control<QWidget>(dialog, QStringLiteral("previewBox"));
}

// What a picture box shows, in the format the map's pictures use.
QImage shown(QWidget *box)
{
    return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage shownTile(const QWidget &dialog)
{
    return shown(resultBox(dialog));
}

Bgr pixel(const QImage &image, int x, int y)
{
    return Colour::toBgr(image.pixel(x, y));
}

// The colour a colour button's face shows, read from its middle.
Bgr colourShown(const QWidget &dialog, int which)
{
    QPushButton *button = colourButton(dialog, which);
    return pixel(shown(button), button->width() / 2, button->height() / 2);
}

// How many pixels of the tile are the frame colour along each side, as seen
// from the tile's middle row and column.
struct Bands
{
    int top, right, bottom, left;
};

Bands bandsOf(const QImage &tile, Bgr frame)
{
    auto run = [&](QPoint start, QPoint step) {
        int n = 0;
        for (QPoint p = start; pixel(tile, p.x(), p.y()) == frame && n < 32; p += step)
            ++n;
        return n;
    };
    return {run({16, 0}, {0, 1}), run({31, 16}, {-1, 0}), run({16, 31}, {0, -1}),
            run({0, 16}, {1, 0})};
}

// How the last showing ended.
int endingOf(const QDialog &dialog)
{
    return dialog.result();
}

// The ways a user ends the dialog: "ok", "cancel" or "close" (the close box).
void end(FillTileDialog &dialog, const QString &how)
{
    if (how == QLatin1String("ok"))
        okButton(dialog)->click();
    else if (how == QLatin1String("cancel"))
        cancelButton(dialog)->click();
    else
        dialog.close();
}

// Runs the user's part once the dialog's modal showing has begun, noting
// whether it was then on screen and modal.
void whileShown(FillTileDialog &dialog, bool &shownModal, std::function<void()> user)
{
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
    ScriptedPrompter prompter;
    MapDocument document;
    FillTileDialog dialog{prompter, QIcon()};
    TextFont font;
    ToolActions actions{prompter, dialog, font, QStringLiteral("caption")};
    // A distinct earlier snapshot, so one that stays untouched shows.
    const QImage green = TestImages::filled(QSize(12 * 32, 10 * 32), Green);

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
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);

        QCOMPARE(sideButton(dialog, Top)->geometry(), QRect(48, 32, 65, 25));
        QCOMPARE(sideButton(dialog, Left)->geometry(), QRect(16, 64, 25, 65));
        QCOMPARE(sideButton(dialog, Right)->geometry(), QRect(120, 64, 25, 65));
        QCOMPARE(sideButton(dialog, Bottom)->geometry(), QRect(48, 136, 65, 25));
        for (int side : {Top, Right, Bottom, Left}) {
            QPushButton *b = sideButton(dialog, side);
            QVERIFY(b->isCheckable());
            QVERIFY(!b->isChecked());
            QCOMPARE(b->text().remove(QLatin1Char('\n')), QStringLiteral("囲い線"));
        }
        QCOMPARE(previewBox(dialog)->geometry(), QRect(48, 64, 64, 64));
        QCOMPARE(resultBox(dialog)->geometry(), QRect(152, 128, 32, 32));
        QCOMPARE(colourButton(dialog, 0)->geometry(), QRect(224, 64, 73, 25));
        QCOMPARE(colourButton(dialog, 1)->geometry(), QRect(224, 128, 73, 25));
        QVERIFY(colourButton(dialog, 0)->text().isEmpty());
        QVERIFY(colourButton(dialog, 1)->text().isEmpty());
        QCOMPARE(cancelButton(dialog)->geometry(), QRect(144, 176, 73, 25));
        QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(okButton(dialog)->geometry(), QRect(232, 176, 73, 25));
        QCOMPARE(okButton(dialog)->text(), QStringLiteral("O　　K"));

        // The two captions and nothing else.
        QMap<QString, QRect> labels;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labels.insert(label->text(), label->geometry());
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.value(QStringLiteral("背景の色")), QRect(192, 48, 48, 12));
        QCOMPARE(labels.value(QStringLiteral("囲い線の色")), QRect(192, 112, 59, 12));

        for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
    }

    // Centred on the screen as the main window is, its frame counted once
    // it has one; the offscreen platform gives a shown window a frame, as a
    // window manager does.
    void centredWithItsFrame_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("frame unknown") << false;
        QTest::newRow("frame known") << true;
    }
    void centredWithItsFrame()
    {
        QFETCH(bool, shown);
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const auto centred = [&] {
            const QRect frame = dialog.frameGeometry();
            return frame.topLeft() - available.topLeft()
                   == QPoint((available.width() - frame.width()) / 2,
                             (available.height() - frame.height()) / 2);
        };
        bool framed = false, wasCentred = false;
        if (shown) {
            bool shownModal = false;
            whileShown(dialog, shownModal, [&] {
                framed = QTest::qWaitForWindowExposed(&dialog)
                         && dialog.frameGeometry().size() != dialog.size();
                wasCentred = QTest::qWaitFor(centred, 2000);
                end(dialog, QStringLiteral("cancel"));
            });
            dialog.chooseFillTile();
        } else {
            wasCentred = centred();
        }
        QCOMPARE(framed, shown);
        QVERIFY2(wasCentred, qPrintable(QStringLiteral("frame at %1,%2 size %3x%4")
                                            .arg(dialog.frameGeometry().x())
                                            .arg(dialog.frameGeometry().y())
                                            .arg(dialog.frameGeometry().width())
                                            .arg(dialog.frameGeometry().height())));
    }

    void startsAsPlainRedTile()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        QCOMPARE(colourShown(dialog, 0), Red);
        QCOMPARE(colourShown(dialog, 1), Grey);
        const QImage tile = shownTile(dialog);
        QCOMPARE(tile.size(), QSize(32, 32));
        QCOMPARE(shown(previewBox(dialog)).size(), QSize(64, 64));
        QVERIFY(TestImages::allPixels(tile, QRect(0, 0, 32, 32), Colour::toRgb(Red)));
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
            sideButton(dialog, k)->click();
        const QImage tile = shownTile(dialog);
        const Bands b = bandsOf(tile, Grey);
        QCOMPARE(b.top, top);
        QCOMPARE(b.right, right);
        QCOMPARE(b.bottom, bottom);
        QCOMPARE(b.left, left);
        // The preview holds the same picture at twice the size.
        const QImage preview = shown(previewBox(dialog));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                QCOMPARE(preview.pixel(x, y), tile.pixel(x / 2, y / 2));
    }

    void allFourSidesFrameA28SquareOfBackground()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        for (int k = 0; k < 4; ++k)
            sideButton(dialog, k)->click();
        const QImage tile = shownTile(dialog);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool inner = x >= 2 && x < 30 && y >= 2 && y < 30;
                QCOMPARE(pixel(tile, x, y), inner ? Red : Grey);
            }
        }
        // Off again: the toggle really toggles.
        sideButton(dialog, Top)->click();
        QCOMPARE(pixel(shownTile(dialog), 16, 0), Red);
        QCOMPARE(pixel(shownTile(dialog), 0, 16), Grey);
    }

    void colourDialogOpensOnTheLastChosenColour()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        sideButton(dialog, Left)->click();

        prompter.colourAnswers = {Bgr(0x00FF00), std::nullopt, Bgr(0x123456)};
        colourButton(dialog, 1)->click();
        QCOMPARE(colourShown(dialog, 1), Bgr(0x00FF00));
        QCOMPARE(pixel(shownTile(dialog), 0, 16), Bgr(0x00FF00));

        // Cancelled: nothing changes, not even the colour the dialog opens on.
        colourButton(dialog, 0)->click();
        QCOMPARE(colourShown(dialog, 0), Red);
        QCOMPARE(pixel(shownTile(dialog), 16, 16), Red);

        colourButton(dialog, 0)->click();
        QCOMPARE(colourShown(dialog, 0), Bgr(0x123456));
        QCOMPARE(pixel(shownTile(dialog), 16, 16), Bgr(0x123456));
        QCOMPARE(pixel(shownTile(dialog), 0, 16), Bgr(0x00FF00));

        // Black before any choice, then the frame colour just chosen for the
        // background button, not that button's own red.
        QCOMPARE(prompter.colourPresets, (QList<Bgr>{0, 0x00FF00, 0x00FF00}));
    }

    // Each ending hides the dialog without deleting it, and only OK hands a
    // tile over: the one shown.
    void endings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("close box") << "close" << false;
        QTest::newRow("Enter on the first focus") << "enter" << false;
    }
    void endings()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        ScriptedPrompter prompter;
        QWidget owner;
        auto *dialog = new FillTileDialog(prompter, QIcon(), &owner);
        QPointer<FillTileDialog> alive(dialog);
        bool shownModal = false;
        bool active = true;
        whileShown(*dialog, shownModal, [&] {
            if (how != QLatin1String("enter")) {
                end(*dialog, how);
                return;
            }
            dialog->activateWindow();
            active = QTest::qWaitForWindowActive(dialog);
            if (active)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                dialog->close();
        });
        const std::optional<QImage> tile = dialog->chooseFillTile();
        QVERIFY(active);
        QVERIFY(shownModal);
        QVERIFY(alive);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(endingOf(*dialog), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(tile.has_value(), accepted);
        if (accepted)
            QCOMPARE(*tile, shownTile(*dialog));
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(rejected.size(), 0);
        // Enter goes to the focused button only, whichever it is.
        okButton(dialog)->setFocus();
        QTest::keyClick(okButton(dialog), Qt::Key_Enter);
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
        const QList<QWidget *> expected = {
            cancelButton(dialog), okButton(dialog), colourButton(dialog, 1),
            colourButton(dialog, 0), resultBox(dialog), sideButton(dialog, Left),
            sideButton(dialog, Bottom), sideButton(dialog, Right), sideButton(dialog, Top),
            previewBox(dialog), cancelButton(dialog)};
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
        prompter.colourAnswers = {Bgr(0xFF0000)};
        QImage set;
        bool shownModal = false;
        whileShown(dialog, shownModal, [&] {
            colourButton(dialog, 0)->click();
            sideButton(dialog, Bottom)->click();
            set = shownTile(dialog);
            dialog.close();
        });
        QVERIFY(!dialog.chooseFillTile());
        QVERIFY(shownModal);

        // The next showing opens on what the user set and hands it over.
        bool keptColour = false;
        bool keptSide = false;
        whileShown(dialog, shownModal, [&] {
            keptColour = colourShown(dialog, 0) == Bgr(0xFF0000);
            keptSide = sideButton(dialog, Bottom)->isChecked();
            okButton(dialog)->click();
        });
        const std::optional<QImage> tile = dialog.chooseFillTile();
        QVERIFY(shownModal);
        QVERIFY(keptColour);
        QVERIFY(keptSide);
        QVERIFY(tile);
        QCOMPARE(*tile, set);
        QCOMPARE(bandsOf(shownTile(dialog), Grey).bottom, 2);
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
            QCOMPARE(rig.image(), before);
            QCOMPARE(rig.undone(), rig.green);
            return;
        }
        // The tile the dialog starts with: plain red.
        QVERIFY(TestImages::allPixels(rig.image(), QRect(64, 32, 32, 32), Colour::toRgb(Red)));
        QVERIFY(TestImages::sameOutside(rig.image(), before, QRect(64, 32, 32, 32)));
        QCOMPARE(rig.undone(), before);
    }

    void fillTileToolKeepsTheDialogsSettings()
    {
        ToolRig rig;
        for (int k = 0; k < 4; ++k)
            sideButton(rig.dialog, k)->click();
        const QImage before = rig.image();
        bool shownModal = false;
        whileShown(rig.dialog, shownModal, [&] { cancelButton(rig.dialog)->click(); });
        rig.pickFillTile();
        QVERIFY(shownModal);
        QCOMPARE(rig.image(), before);

        whileShown(rig.dialog, shownModal, [&] { okButton(rig.dialog)->click(); });
        rig.pickFillTile();
        QVERIFY(shownModal);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool inner = x >= 2 && x < 30 && y >= 2 && y < 30;
                QCOMPARE(Colour::toBgr(rig.image().pixel(64 + x, 32 + y)), inner ? Red : Grey);
            }
        }
        QCOMPARE(rig.undone(), before);
    }
};

QTEST_MAIN(TestFillTileDialog)
#include "tst_filltiledialog.moc"
