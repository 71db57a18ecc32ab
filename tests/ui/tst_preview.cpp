// The preview window: zoom steps, centring, clicks on the map, and a fresh window at every showing.
#include "model/map/sizerule.h"
#include "model/print/previewlayout.h"
#include "ui/print/previewwindow.h"
#include "model/print/printerfile.h"
#include "ui/print/printflow.h"
#include "fakeprinters.h"
#include "previewshowing.h"
#include "scriptedprompter.h"
#include "testimages.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr Bgr Red = 0x0000FF;
constexpr Bgr Blue = 0xFF0000;
const QRgb Background = PreviewBackground;

QImage mapOf(QSize cells, Bgr colour)
{
    return TestImages::filled(cells * SizeRule::Cell, colour);
}

QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    return QIcon(pixmap);
}

void click(PreviewWindow &window, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(&window, button, {}, at);
}

// Left and right of the image lie as many pixels each, give or take the
// pixel an odd leftover leaves; likewise above and below.
bool centred(const QRect &image, QSize client)
{
    const int leftRight = image.left() - (client.width() - 1 - image.right());
    const int topBottom = image.top() - (client.height() - 1 - image.bottom());
    return qAbs(leftRight) <= 1 && qAbs(topBottom) <= 1;
}

QImage shown(PreviewWindow &window)
{
    return shownPreview(window);
}

const QSize TwelveByTen(12, 10);
const QList<QSize> StepSizes = TwelveByTenStepSizes;

int stepShown(PreviewWindow &window)
{
    return stepShown(window, StepSizes);
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("step");
        QTest::addColumn<QRect>("placed");

        const QSize small = SizeRule::outerSize(TwelveByTen);
        const QSize large = SizeRule::outerSize(SizeRule::largestCells());
        QTest::newRow("12x10 as is") << small << QSize(1000, 800) << 0 << QRect(307, 239, 386, 322);
        QTest::newRow("12x10 doubled") << small << QSize(1000, 800) << 1 << QRect(114, 78, 772, 644);
        // 193 x 161 leaves odd margins: the spare pixel goes right and below.
        QTest::newRow("12x10 halved") << small << QSize(1000, 800) << 2 << QRect(403, 319, 193, 161);
        QTest::newRow("32x24 as is") << large << QSize(1280, 1000) << 0 << QRect(127, 115, 1026, 770);
        // Too large for the window: its middle shows, its edges lie beyond.
        QTest::newRow("32x24 doubled") << large << QSize(1280, 1000) << 1 << QRect(-386, -270, 2052, 1540);
        QTest::newRow("32x24 doubled, odd overhang")
            << large << QSize(1279, 999) << 1 << QRect(-387, -271, 2052, 1540);
        QTest::newRow("32x24 halved") << large << QSize(1280, 1000) << 2 << QRect(383, 307, 513, 385);
        QTest::newRow("odd size halved") << QSize(387, 323) << QSize(1000, 800) << 2
                                         << QRect(403, 319, 194, 162);
    }
    void layout()
    {
        QFETCH(QSize, outer);
        QFETCH(QSize, client);
        QFETCH(int, step);
        QFETCH(QRect, placed);
        QCOMPARE(PreviewLayout::imageSize(outer, step), placed.size());
        QCOMPARE(PreviewLayout::place(client, outer, step), placed);
    }

    void stepsCycle()
    {
        QCOMPARE(PreviewLayout::nextStep(0), 1);
        QCOMPARE(PreviewLayout::nextStep(1), 2);
        QCOMPARE(PreviewLayout::nextStep(2), 0);
    }

    void windowLooksAsDesigned()
    {
        const QIcon icon = someIcon();
        PreviewWindow window(mapOf(TwelveByTen, Red), SizeRule::outerSize(TwelveByTen), icon);
        whileShown(window, [&] {
            QCOMPARE(window.windowTitle(), QStringLiteral("♪ソモラ（プレビュー）"));
            QCOMPARE(window.windowHandle()->title(), QStringLiteral("♪ソモラ（プレビュー）"));
            QCOMPARE(window.windowIcon().cacheKey(), icon.cacheKey());
            QVERIFY(window.isModal());
            QVERIFY(window.windowState() & Qt::WindowMaximized);
            const QRect available = window.screen()->availableGeometry();
            QVERIFY(available.contains(window.frameGeometry()));
            QVERIFY(window.width() > available.width() - 10);
            const Qt::WindowFlags flags = window.windowFlags();
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            QCOMPARE(window.palette().color(QPalette::Window).rgb(), Background);
            const QImage screen = shown(window);
            const QRect image = shownMap(window);
            const QSize outer = SizeRule::outerSize(TwelveByTen);
            QCOMPARE(image, PreviewLayout::place(window.size(), outer, 0));
            QVERIFY(TestImages::allPixels(screen, QRect(0, 0, window.width(), image.top()), Background));
            QVERIFY(TestImages::allPixels(screen, QRect(0, 0, image.left(), window.height()), Background));
            // The 384 x 320 map covers all of the 386 x 322 and nothing beyond.
            QCOMPARE(image.size(), StepSizes[0]);
            QVERIFY(TestImages::allPixels(screen, image, qRgb(0xFF, 0, 0)));
            QCOMPARE(screen.pixel(image.right() + 1, image.bottom()), Background);
            QCOMPARE(screen.pixel(image.right(), image.bottom() + 1), Background);
        });
    }

    void clicksStepTheZoom()
    {
        const QSize outer = SizeRule::outerSize(TwelveByTen);
        PreviewWindow window(mapOf(TwelveByTen, Red), outer, someIcon());
        whileShown(window, [&] {
            QCOMPARE(stepShown(window), 0);
            QCOMPARE(shownMap(window).size(), StepSizes[0]);
            QVERIFY(centred(shownMap(window), window.size()));
            for (int n = 1; n <= 3; ++n) {
                click(window, shownMap(window).center());
                QCOMPARE(stepShown(window), n % 3);
                // What is drawn follows the layout.
                const QRect image = shownMap(window);
                QCOMPARE(image, PreviewLayout::place(window.size(), outer, n % 3) & window.rect());
                QVERIFY(centred(image, window.size()));
                QVERIFY(TestImages::allPixels(shown(window), image, qRgb(0xFF, 0, 0)));
            }
        });
    }

    void otherPressesLeaveTheZoom()
    {
        PreviewWindow window(mapOf(TwelveByTen, Red), SizeRule::outerSize(TwelveByTen), someIcon());
        whileShown(window, [&] {
            const QRect image = shownMap(window);
            click(window, image.topLeft() - QPoint(2, 2));
            click(window, image.center(), Qt::RightButton);
            // Pressed on the image, let go beside it.
            QTest::mousePress(&window, Qt::LeftButton, {}, image.center());
            QTest::mouseRelease(&window, Qt::LeftButton, {}, image.topLeft() - QPoint(2, 2));
            QTest::keyClick(&window, Qt::Key_Return);
            QVERIFY(window.isVisible());
            QCOMPARE(stepShown(window), 0);
            QCOMPARE(shownMap(window), image);
        });
    }

    // Escape ends the preview as its close box does.
    void escapeCloses()
    {
        PreviewWindow window(mapOf(TwelveByTen, Red), SizeRule::outerSize(TwelveByTen), someIcon());
        bool exposed = false, closedByKey = false;
        QTimer::singleShot(0, &window, [&] {
            exposed = QTest::qWaitForWindowExposed(&window);
            if (exposed) {
                click(window, shownMap(window).center());
                QTest::keyClick(&window, Qt::Key_Escape);
                closedByKey = !window.isVisible();
            }
            window.close();
        });
        window.showModal();
        QVERIFY(exposed);
        QVERIFY(closedByKey);
    }

    void largeMapOverhangsTheWindow()
    {
        const QSize cells = SizeRule::largestCells();
        PreviewWindow window(mapOf(cells, Red), SizeRule::outerSize(cells), someIcon());
        const QSize outer = SizeRule::outerSize(cells);
        whileShown(window, [&] {
            click(window, shownMap(window).center());
            // The doubled map lies beyond every edge: the window shows only map.
            const QRect image = PreviewLayout::place(window.size(), outer, 1);
            QCOMPARE(image.size(), QSize(2052, 1540));
            QVERIFY(image.left() < 0 && image.top() < 0);
            QVERIFY(image.contains(window.rect()));
            QVERIFY(centred(image, window.size()));
            QVERIFY(TestImages::allPixels(shown(window), window.rect(), qRgb(0xFF, 0, 0)));
            // It was the doubled step: the next click halves the map.
            click(window, window.rect().center());
            QCOMPARE(shownMap(window), PreviewLayout::place(window.size(), outer, 2));
            QCOMPARE(shownMap(window).size(), QSize(513, 385));
        });
    }

    void everyShowingStartsAtStepZero()
    {
        const QImage map = mapOf(TwelveByTen, Red);
        const QSize outer = SizeRule::outerSize(TwelveByTen);
        {
            PreviewWindow first(map, outer, someIcon());
            whileShown(first, [&] {
                click(first, shownMap(first).center());
                click(first, shownMap(first).center());
                QCOMPARE(stepShown(first), 2);
            });
        }
        PreviewWindow second(map, outer, someIcon());
        whileShown(second, [&] {
            QCOMPARE(stepShown(second), 0);
            QCOMPARE(shownMap(second).size(), StepSizes[0]);
            QVERIFY(centred(shownMap(second), second.size()));
        });
    }

    void showsTheMapAsItWasWhenOpened()
    {
        QImage map = mapOf(TwelveByTen, Red);
        PreviewWindow window(map, SizeRule::outerSize(TwelveByTen), someIcon());
        map.fill(QColor(Colour::toRgb(Blue)));
        whileShown(window, [&] {
            QCOMPARE(shownMap(window).size(), StepSizes[0]);
            QVERIFY(TestImages::allPixels(shown(window), shownMap(window), qRgb(0xFF, 0, 0)));
            map.setPixel(0, 0, qRgb(0, 0, 0));
            // Each step is scaled anew from the copy.
            click(window, shownMap(window).center());
            QCOMPARE(stepShown(window), 1);
            QVERIFY(TestImages::allPixels(shown(window), shownMap(window), qRgb(0xFF, 0, 0)));
        });
    }

    // What the preview command runs: a window of its own over the owner each
    // time, modal, with the program's icon, gone once closed.
    void previewFromThePrintFlow()
    {
        FakePrinters printers;
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        QWidget owner;
        const QIcon icon = someIcon();
        PrintFlow flow(printers, prompter, PrinterFile(PrinterFile::pathIn(dir.path(), "somora")),
                       icon, &owner);
        const QImage map = mapOf(TwelveByTen, Red);
        QList<int> steps;
        const auto previewClicking = [&](int clicks) {
            bool up = false;
            QTimer::singleShot(0, &owner, [&] {
                PreviewWindow *window = owner.findChild<PreviewWindow *>();
                if (!window)
                    return;
                up = QTest::qWaitForWindowExposed(window);
                // Checked apart, so a failing check still closes the window.
                const auto check = [&] {
                    QVERIFY(window->isModal());
                    QCOMPARE(window->windowIcon().cacheKey(), icon.cacheKey());
                    steps << stepShown(*window);
                    QCOMPARE(shownMap(*window).size(), StepSizes[0]);
                    QVERIFY(TestImages::allPixels(shown(*window), shownMap(*window),
                                                  qRgb(0xFF, 0, 0)));
                    for (int n = 0; n < clicks; ++n)
                        click(*window, shownMap(*window).center());
                    steps << stepShown(*window);
                };
                if (up)
                    check();
                window->close();
            });
            flow.preview(map, SizeRule::outerSize(TwelveByTen));
            QVERIFY(up);
            QVERIFY(owner.findChildren<PreviewWindow *>().isEmpty());
        };
        previewClicking(2);
        previewClicking(0);
        QCOMPARE(steps, (QList<int>{0, 2, 0, 0}));
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
