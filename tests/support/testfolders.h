// System folders inside a temporary tree, for tests.
#pragma once

#include "core/systemfolders.h"
#include "recordinglauncher.h"

#include <QTemporaryDir>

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

private:
    QTemporaryDir m_dir;
};
