// Starting programs and opening documents the freedesktop way.
#include "app/launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

class DesktopLauncher final : public Launcher
{
public:
    bool openWithDefault(const QString &target) override
    {
        const QUrl url = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target)
                                                        : QUrl(target);
        return QDesktopServices::openUrl(url);
    }

    bool start(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }

    QString findProgram(const QString &name) const override
    {
        return QStandardPaths::findExecutable(name);
    }
};

} // namespace

std::unique_ptr<Launcher> Launcher::create()
{
    return std::make_unique<DesktopLauncher>();
}
