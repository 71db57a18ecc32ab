// Starting programs and opening documents through the Windows shell.
#include "app/launcher.h"

#include <QDir>
#include <QStandardPaths>

#include <windows.h>
#include <shellapi.h>

namespace {

class ShellLauncher final : public Launcher
{
public:
    bool openWithDefault(const QString &target) override
    {
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(target.utf16()), nullptr,
                          nullptr, SW_SHOWNORMAL));
        return result > 32;
    }

    bool start(const QString &program, const QStringList &arguments) override
    {
        // A Windows command line: each argument quoted where it holds a space.
        QString commandLine = program;
        for (const QString &argument : arguments) {
            commandLine += u' ';
            commandLine += argument.contains(u' ') ? u'"' + argument + u'"' : argument;
        }
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process = {};
        std::wstring buffer = commandLine.toStdWString();
        if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return false;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }

    QString findProgram(const QString &name) const override
    {
        return QStandardPaths::findExecutable(name);
    }
};

} // namespace

std::unique_ptr<Launcher> Launcher::create()
{
    return std::make_unique<ShellLauncher>();
}
