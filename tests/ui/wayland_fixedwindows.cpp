// Fixed-size windows on a Wayland compositor that draws no title bars: a maximise or full-screen request, as the toolkit's own title bar sends it, leaves the program running at its size with its map.
#include "editor/mapeditor.h"
#include "model/map/mapdocument.h"
#include "scriptedprompter.h"
#include "ui/fixedwindowguard.h"
#include "ui/map/filltiledialog.h"
#include "windowfixture.h"

#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace {

// The request, then time for the compositor's answer and a repaint in the
// state it gave: the repaint is where a window of the wrong size used to end
// the connection.
bool survivesRequest(QWidget *window, Qt::WindowState state)
{
    const QSize size = window->size();
    window->windowHandle()->setWindowStates(state);
    QTest::qWait(400);
    window->update();
    QTest::qWait(200);
    return QTest::qWaitFor([&] { return window->size() == size && !(window->windowState() & state); },
                           3000);
}

} // namespace

class TestWaylandFixedWindows : public QObject
{
    Q_OBJECT

    // As the program's start-up has it.
    FixedWindowGuard m_guard;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    void windowsKeepTheirSize_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }
    void windowsKeepTheirSize()
    {
        QFETCH(int, state);
        const auto requested = Qt::WindowState(state);
        WindowFixture window;
        QVERIFY(window.show());
        QVERIFY(survivesRequest(window.window.get(), requested));
        // An edge dragged out, as the title bar's frame lets the user do, gives way too.
        const QSize size = window->size();
        window->windowHandle()->resize(size + QSize(200, 100));
        QTRY_COMPARE(window->size(), size);
        // The map still takes a stamp, and the window closes as usual.
        const QImage before = window.editor().document().image();
        window.editor().keyDown(13, 0);
        QVERIFY(window.editor().document().image() != before);
        window.editor().command(Command::Undo);
        QCOMPARE(window.editor().document().image(), before);

        QMessageBox message(QMessageBox::Warning, QStringLiteral("印刷"),
                            QStringLiteral("プリンタが見つかりません。"), QMessageBox::Ok,
                            window.window.get());
        message.show();
        QVERIFY(QTest::qWaitForWindowExposed(&message));
        QVERIFY(survivesRequest(&message, requested));
        message.close();

        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon(), window.window.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(survivesRequest(&dialog, requested));
        dialog.close();

        QVERIFY(window->close());
    }
};

QTEST_MAIN(TestWaylandFixedWindows)
#include "wayland_fixedwindows.moc"
