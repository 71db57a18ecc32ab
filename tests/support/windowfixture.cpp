// A main window on throwaway folders, answering prompts from a script, for the tests of the window's wiring.
#include "windowfixture.h"

#include "model/map/picturefile.h"

#include <QTest>

WindowFixture::WindowFixture(const QString &programFolder, const QString &commandLine)
{
    Parts parts = build(folders, prompter, printers, programFolder, commandLine);
    mapEditor = std::move(parts.editor);
    window = std::move(parts.window);
}

WindowFixture::Parts WindowFixture::build(TestFolders &folders, Prompter &prompter,
                                          PrinterService &printers, const QString &programFolder,
                                          const QString &commandLine)
{
    PictureFile::setDecoderLimit();
    Parts parts;
    parts.window = std::make_unique<MainWindow>(
        MainWindow::Services{prompter, printers, WindowHook::create()}, programFolder);
    parts.editor = std::make_unique<MapEditor>(
        MapEditor::Services{prompter, folders.launcher, folders, parts.window->fillTiles(),
                            parts.window->printRequests()},
        programFolder, commandLine);
    parts.window->attach(*parts.editor);
    return parts;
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
