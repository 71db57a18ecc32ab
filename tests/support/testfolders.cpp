// System folders inside a temporary tree, for tests.
#include "testfolders.h"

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
