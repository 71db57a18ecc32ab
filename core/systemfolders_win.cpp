// The user's folders from the Windows shell: roaming application data, desktop, drive root.
#include "core/systemfolders.h"

#include <QDir>

#include <windows.h>
#include <shlobj.h>

namespace {

// In the toolkit's form, with forward slashes, like every other path the
// program builds: the program folder it is joined with comes that way.
QString shellFolder(int id)
{
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return QString();
    return QDir::fromNativeSeparators(QString::fromWCharArray(buffer));
}

class ShellFolders final : public SystemFolders
{
public:
    QString appDataFolder() const override { return shellFolder(CSIDL_APPDATA); }
    QString desktopFolder() const override { return shellFolder(CSIDL_DESKTOP); }
    QString driveRoot(const QString &programFolder) const override
    {
        return programFolder.left(3);
    }
};

} // namespace

std::unique_ptr<SystemFolders> SystemFolders::create()
{
    return std::make_unique<ShellFolders>();
}
