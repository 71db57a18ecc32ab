// System folders inside a temporary tree, and a main window built on them, for tests.
#include "testfolders.h"

#include "scriptedprompter.h"

#include <QDir>

TestFolders::TestFolders()
{
    appData = m_dir.path() + QStringLiteral("/appdata");
    desktop = m_dir.path() + QStringLiteral("/desktop");
    root = m_dir.path() + QStringLiteral("/root/");
    QDir().mkpath(appData);
    QDir().mkpath(desktop);
    QDir().mkpath(root);
}

std::unique_ptr<MainWindow> TestFolders::makeWindow(ScriptedPrompter &prompter,
                                                    const QString &commandLine,
                                                    const QString &programFolder)
{
    return std::make_unique<MainWindow>(
        MainWindow::Services{prompter, launcher, *this, WindowHook::create()},
        programFolder, commandLine);
}
