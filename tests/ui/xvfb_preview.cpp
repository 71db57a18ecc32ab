// The preview window on a real display: its X name, the room it takes, its frame's buttons, and real clicks.
#include "model/map/sizerule.h"
#include "ui/print/previewwindow.h"
#include "previewshowing.h"
#include "testimages.h"
#include "tooloutput.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QStandardPaths>
#include <QTest>

namespace {

// The numbers after "=" in xprop's answer for one property.
QList<qulonglong> propertyNumbers(WId id, const char *property)
{
    const QString line = toolOutput(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), QString::number(id), QString::fromLatin1(property)});
    QList<qulonglong> numbers;
    for (const QString &part : line.section(u'=', 1).split(u',', Qt::SkipEmptyParts))
        numbers.append(part.trimmed().toULongLong(nullptr, 0));
    return numbers;
}

// The real pointer clicks where the window's own coordinates say.
void realClick(const PreviewWindow &window, QPoint at, int times = 1)
{
    const QString id = QString::number(window.windowHandle()->winId());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(at.x()),
             QString::number(at.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

const QSize TwelveByTen(12, 10);

} // namespace

class TestPreviewOnDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char *program : {"xdotool", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QSKIP("xdotool and xprop are needed to look at the window from outside");
        }
    }

    void namedAndMaximisedWithOnlyACloseBox()
    {
        PreviewWindow window(TestImages::filled(TwelveByTen * SizeRule::Cell, 0x0000FF),
                             SizeRule::outerSize(TwelveByTen), QIcon());
        whileShown(window, [&] {
            const WId id = window.windowHandle()->winId();
            QCOMPARE(xdotool({QStringLiteral("getwindowname"), QString::number(id)}),
                     QStringLiteral("♪ソモラ（プレビュー）"));
            // No window manager runs here: the window took the room itself.
            QVERIFY(window.windowState() & Qt::WindowMaximized);
            QCOMPARE(window.geometry(), window.screen()->availableGeometry());
            const QString state = toolOutput(QStringLiteral("xprop"),
                                       {QStringLiteral("-id"), QString::number(id),
                                        QStringLiteral("_NET_WM_STATE")});
            QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"))
                         && state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ")),
                     qPrintable(state));
            // Flags, functions, decorations: the window may be closed but
            // neither minimised nor maximised by the user.
            const QList<qulonglong> motif = propertyNumbers(id, "_MOTIF_WM_HINTS");
            QVERIFY2(motif.size() >= 3, qPrintable(QString::number(motif.size())));
            const qulonglong functions = motif[1];
            const qulonglong decorations = motif[2];
            QVERIFY(functions & 0x20);
            QVERIFY(!(functions & (0x1 | 0x8 | 0x10)));
            QVERIFY(!(decorations & (0x1 | 0x20 | 0x40)));
            // 1280 x 1024 less the 386 x 322 map, halved.
            QCOMPARE(shownMap(window), QRect(447, 351, 386, 322));
        });
    }

    void realClicksStepTheZoom()
    {
        PreviewWindow window(TestImages::filled(TwelveByTen * SizeRule::Cell, 0x0000FF),
                             SizeRule::outerSize(TwelveByTen), QIcon());
        whileShown(window, [&] {
            const QList<QSize> &sizes = TwelveByTenStepSizes;
            for (int n = 1; n <= 3; ++n) {
                // Apart enough not to make a double click.
                QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
                realClick(window, shownMap(window).center());
                QTRY_COMPARE(stepShown(window, sizes), n % 3);
                QCOMPARE(shownMap(window).size(), sizes[n % 3]);
                const QRect image = shownMap(window);
                QVERIFY(qAbs(image.left() + image.right() + 1 - window.width()) <= 1);
                QVERIFY(qAbs(image.top() + image.bottom() + 1 - window.height()) <= 1);
            }
            // The second click of a double click is not a click of its own.
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
            realClick(window, shownMap(window).center(), 2);
            QTRY_COMPARE(stepShown(window, sizes), 1);
            QTest::qWait(300);
            QCOMPARE(stepShown(window, sizes), 1);
        });
    }
};

QTEST_MAIN(TestPreviewOnDisplay)
#include "xvfb_preview.moc"
