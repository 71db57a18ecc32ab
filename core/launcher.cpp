// Starting programs and opening documents through the toolkit, which speaks each system's own way.
#include "core/launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

class SystemLauncher final : public Launcher
{
public:
    Status openWithDefault(const QString &target) override
    {
        const QUrl url = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target)
                                                        : QUrl(target);
        if (!QDesktopServices::openUrl(url))
            return Status::failure(QStringLiteral("%1 を開くプログラムがありません").arg(target));
        return {};
    }

    Status start(const QString &program, const QStringList &arguments,
                 const QString &workingFolder) override
    {
        // The toolkit quotes each argument as the system's own parsing
        // expects, spaces, quotes and trailing backslashes included.
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingFolder);
        if (!process.startDetached())
            return Status::failure(process.errorString());
        return {};
    }

    QString findProgram(const QString &name) const override
    {
        return QStandardPaths::findExecutable(name);
    }
};

} // namespace

std::unique_ptr<Launcher> Launcher::create()
{
    return std::make_unique<SystemLauncher>();
}
