// The wheel hook on Windows: wheel messages sent to the window's handle, and the window's own handling after unhooking.
#include "core/wheelrule.h"
#include "ui/settingspanel.h"
#include "ui/windowhook.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <windows.h>

namespace {

enum class Bar { Palette, CanvasVertical, CanvasHorizontal };

HWND handle(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

// As the system sends it: the pointer in screen coordinates, the turn in the
// high word, 120 to a notch and negative towards the user.
void sendWheel(QWidget *window, UINT message, int delta, QPoint global)
{
    SendMessageW(handle(window), message, MAKEWPARAM(0, WORD(short(delta))),
                 MAKELPARAM(WORD(short(global.x())), WORD(short(global.y()))));
}

LONG_PTR procedureOf(QWidget *window)
{
    return GetWindowLongPtrW(handle(window), GWLP_WNDPROC);
}

class RecordingHandler final : public WindowHook::Handler
{
public:
    QList<QPair<int, QPoint>> turns;
    void wheelTurned(int delta, QPoint globalPosition) override
    {
        turns.append({delta, globalPosition});
    }
};

} // namespace

class TestWinWindowHook : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

    QScrollBar *bar(Bar which) const
    {
        switch (which) {
        case Bar::Palette: return (*f)->findChild<QScrollBar *>(QStringLiteral("paletteBar"));
        case Bar::CanvasVertical: return (*f)->findChild<QScrollBar *>(QStringLiteral("verticalBar"));
        case Bar::CanvasHorizontal: return (*f)->findChild<QScrollBar *>(QStringLiteral("horizontalBar"));
        }
        return nullptr;
    }

    QList<int> barValues() const
    {
        return {bar(Bar::Palette)->value(), bar(Bar::CanvasVertical)->value(),
                bar(Bar::CanvasHorizontal)->value()};
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        QVERIFY(f->show());
        // The largest map, so that both canvas bars have room to move.
        f->editor().resizeMap(QSize(32, 24));
        for (Bar b : {Bar::Palette, Bar::CanvasVertical, Bar::CanvasHorizontal})
            QVERIFY(bar(b)->maximum() > 0);
    }
    void cleanup() { f.reset(); }

    // Points of the client area well inside each of the wheel's three regions.
    void wheelMessageMovesTheBarUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Bar>("moved");
        QTest::newRow("over the palette") << QPoint(100, 200) << Bar::Palette;
        QTest::newRow("over the upper canvas") << QPoint(400, 150) << Bar::CanvasVertical;
        QTest::newRow("low in the window") << QPoint(400, 500) << Bar::CanvasHorizontal;
    }
    void wheelMessageMovesTheBarUnderThePointer()
    {
        QFETCH(QPoint, at);
        QFETCH(Bar, moved);
        QList<int> expected = barValues();
        QScrollBar *target = bar(moved);
        expected[int(moved)] = WheelRule::nextValue(target->value(), -120, target->maximum());
        QVERIFY(expected != barValues());

        sendWheel(f->window.get(), WM_MOUSEWHEEL, -120, (*f)->mapToGlobal(at));
        QTRY_COMPARE(barValues(), expected);
        // Turned back, it returns; a second delivery would overshoot.
        sendWheel(f->window.get(), WM_MOUSEWHEEL, 120, (*f)->mapToGlobal(at));
        expected[int(moved)] = 0;
        QTRY_COMPARE(barValues(), expected);
    }

    void sidewaysWheelMovesNothing()
    {
        const QList<int> before = barValues();
        for (const QPoint at : {QPoint(100, 200), QPoint(400, 150), QPoint(400, 500)})
            sendWheel(f->window.get(), WM_MOUSEHWHEEL, -120, (*f)->mapToGlobal(at));
        QTest::qWait(300);
        QCOMPARE(barValues(), before);
    }

    // The hook never replaces the window procedure, so closing has nothing
    // to put back and says nothing; the wheel is the window's own again.
    void closingUnhooksTheWindow()
    {
        QWidget plain;
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QCOMPARE(procedureOf(f->window.get()), procedureOf(&plain));
        const LONG_PTR before = procedureOf(f->window.get());

        QVERIFY(f->window->close());
        QVERIFY(f->prompter.messages.isEmpty());
        QCOMPARE(procedureOf(f->window.get()), before);

        f->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
        sendWheel(f->window.get(), WM_MOUSEWHEEL, -120, (*f)->mapToGlobal(QPoint(100, 200)));
        QTest::qWait(300);
        QCOMPARE(bar(Bar::Palette)->value(), 0);
    }

    // Hooked, a control under the pointer leaves the wheel to the handler;
    // unhooked, the control scrolls by itself and the handler hears nothing.
    void uninstallGivesTheWheelBackToTheControls()
    {
        QWidget window;
        window.resize(200, 200);
        auto *scrollBar = new QScrollBar(Qt::Vertical, &window);
        scrollBar->setGeometry(0, 0, 20, 200);
        scrollBar->setRange(0, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint global = scrollBar->mapToGlobal(QPoint(10, 100));

        RecordingHandler handler;
        std::unique_ptr<WindowHook> hook = WindowHook::create();
        hook->install(&window, &handler);
        sendWheel(&window, WM_MOUSEWHEEL, -120, global);
        QTRY_COMPARE(handler.turns.size(), 1);
        QCOMPARE(handler.turns.first(), qMakePair(-120, global));
        QCOMPARE(scrollBar->value(), 0);

        hook->uninstall();
        sendWheel(&window, WM_MOUSEWHEEL, -120, global);
        QTRY_VERIFY(scrollBar->value() > 0);
        QCOMPARE(handler.turns.size(), 1);
    }
};

QTEST_MAIN(TestWinWindowHook)
#include "xvfb_winwindowhook.moc"
