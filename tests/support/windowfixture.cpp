// A main window on throwaway folders, answering prompts from a script, for the tests of the window's wiring.
#include "windowfixture.h"

#include "link/commandreceiver.h"
#include "map/picturefile.h"

#include <QTest>

WindowFixture::WindowFixture(const QString &programFolder, const QString &commandLine)
    : window(makeWindow(folders, prompter, printers, programFolder, commandLine))
{
}

std::unique_ptr<MainWindow> WindowFixture::makeWindow(TestFolders &folders,
                                                      ScriptedPrompter &prompter,
                                                      PrinterService &printers,
                                                      const QString &programFolder,
                                                      const QString &commandLine)
{
    PictureFile::setDecoderLimit();
    return std::make_unique<MainWindow>(
        MainWindow::Services{prompter, folders.launcher, folders, WindowHook::create(), printers,
                             CommandReceiver::create()},
        programFolder, commandLine);
}

bool WindowFixture::show()
{
    window->show();
    const bool exposed = QTest::qWaitForWindowExposed(window.get());
    // The start-up reports missing sheets from the event loop.
    QCoreApplication::processEvents();
    prompter.messages.clear();
    return exposed;
}
