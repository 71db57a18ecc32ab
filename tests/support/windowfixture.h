// A main window on throwaway folders, answering prompts from a script, for the tests of the window's wiring.
#pragma once

#include "editor/mapeditor.h"
#include "fakeprinters.h"
#include "scriptedprompter.h"
#include "testfolders.h"
#include "ui/mainwindow.h"

#include <memory>

class WindowFixture
{
public:
    // An editor and the window it is attached to, built in the start-up's
    // order; the window goes first.
    struct Parts
    {
        std::unique_ptr<MapEditor> editor;
        std::unique_ptr<MainWindow> window;
    };

    // The build folder is the program folder by default, so the real sheets
    // and pictures beside the executable are found.
    explicit WindowFixture(const QString &programFolder = QStringLiteral(SOMORA_PROGRAM_FOLDER),
                           const QString &commandLine = QString());

    // A window of its own on the given folders and prompter.
    static Parts build(TestFolders &folders, Prompter &prompter, PrinterService &printers,
                       const QString &programFolder, const QString &commandLine = QString());

    // Shows the window and waits until it is on screen; forgets the messages
    // of the start-up.
    bool show();

    MainWindow *operator->() const { return window.get(); }
    MainWindow &operator*() const { return *window; }
    MapEditor &editor() const { return *mapEditor; }

    TestFolders folders;
    ScriptedPrompter prompter;
    FakePrinters printers;
    std::unique_ptr<MapEditor> mapEditor;
    std::unique_ptr<MainWindow> window;
};
