// System folders inside a temporary tree, and a main window built on them, for tests.
#pragma once

#include "app/mainwindow.h"
#include "core/systemfolders.h"
#include "recordinglauncher.h"

#include <QTemporaryDir>
#include <memory>

class ScriptedPrompter;

class TestFolders final : public SystemFolders
{
public:
    TestFolders();

    QString base() const { return m_dir.path(); }
    QString appData;
    QString desktop;
    // With its trailing separator, as the system gives a root.
    QString root;
    RecordingLauncher launcher;

    QString appDataFolder() const override { return appData; }
    QString desktopFolder() const override { return desktop; }
    QString driveRoot(const QString &) const override { return root; }
    QChar separator() const override { return u'/'; }

    // A main window whose program folder is the build folder, so the sheets
    // and pictures beside the executable are found.
    std::unique_ptr<MainWindow> makeWindow(ScriptedPrompter &prompter,
                                           const QString &commandLine = QString(),
                                           const QString &programFolder = QStringLiteral(SOMORA_PROGRAM_FOLDER));

private:
    QTemporaryDir m_dir;
};
