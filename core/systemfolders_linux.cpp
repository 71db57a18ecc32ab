// The user's folders the freedesktop way: XDG data home, XDG desktop, home as the root.
#include "core/systemfolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

class XdgFolders final : public SystemFolders
{
public:
    QString appDataFolder() const override
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }
    QString desktopFolder() const override
    {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    QString driveRoot(const QString &) const override
    {
        QString home = QDir::homePath();
        if (!home.endsWith(u'/'))
            home += u'/';
        return home;
    }
};

} // namespace

std::unique_ptr<SystemFolders> SystemFolders::create()
{
    return std::make_unique<XdgFolders>();
}
