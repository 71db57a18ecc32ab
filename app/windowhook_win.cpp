// The message hook as a replaced window procedure: every message of the main window passes here.
#include "app/windowhook.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include <windows.h>
#include <windowsx.h>

namespace {

HWND g_mainWindowHandle = nullptr;
WNDPROC g_prevWndProc = nullptr;
WindowHook::Handler *g_handler = nullptr;

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CallWindowProcW(g_prevWndProc, hwnd, message, wParam, lParam);
    if (message == WM_MOUSEWHEEL && g_handler) {
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        g_handler->wheelTurned(delta, QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    }
    return result;
}

// The procedure acts on WM_MOUSEWHEEL itself; the toolkit's own wheel events
// inside the window would move a second scroll bar.
class WheelSwallower final : public QObject
{
public:
    QWidget *window = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::Wheel && watched->isWidgetType()
               && static_cast<QWidget *>(watched)->window() == window;
    }
};

class WindowProcHook final : public WindowHook
{
public:
    void install(QWidget *window, Handler *handler) override
    {
        g_handler = handler;
        g_mainWindowHandle = reinterpret_cast<HWND>(window->winId());
        g_prevWndProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            g_mainWindowHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mainWindowProc)));
        m_swallower.window = window;
        qApp->installEventFilter(&m_swallower);
    }

    bool uninstall() override
    {
        qApp->removeEventFilter(&m_swallower);
        g_handler = nullptr;
        const LONG_PTR previous = SetWindowLongPtrW(g_mainWindowHandle, GWLP_WNDPROC,
                                                    reinterpret_cast<LONG_PTR>(g_prevWndProc));
        return previous != 0;
    }

private:
    WheelSwallower m_swallower;
};

} // namespace

std::unique_ptr<WindowHook> WindowHook::create()
{
    return std::make_unique<WindowProcHook>();
}
