// Starting programs and opening documents through the Windows shell.
#include "core/launcher.h"

#include <QDir>
#include <QStandardPaths>

#include <windows.h>
#include <shellapi.h>

namespace {

// The system's text for an error code, in a buffer the call allocates itself and LocalFree
// releases; trimmed because these texts end with a line break. When no text exists for the code,
// "error" and the number stand in.
QString systemMessage(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    const QString message = length ? QString::fromWCharArray(text, int(length)).trimmed()
                                   : QStringLiteral("error %1").arg(code);
    LocalFree(text);
    return message;
}

class ShellLauncher final : public Launcher
{
public:
    Status openWithDefault(const QString &target) override
    {
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(target.utf16()), nullptr,
                          nullptr, SW_SHOWNORMAL));
        // ShellExecuteW reports success with a value above 32; 32 or less means the open failed.
        if (result <= 32)
            return Status::failure(systemMessage(GetLastError()));
        return {};
    }

    Status start(const QString &program, const QStringList &arguments) override
    {
        // A Windows command line: each argument quoted where it holds a space.
        QString commandLine = program;
        for (const QString &argument : arguments) {
            commandLine += u' ';
            // For the arguments a b and c the line becomes the program, then "a b", then c, each
            // after one space.
            commandLine += argument.contains(u' ') ? u'"' + argument + u'"' : argument;
        }
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process = {};
        // CreateProcessW may write into the command line it is given, so it gets this writable
        // copy rather than the string's own data.
        std::wstring buffer = commandLine.toStdWString();
        if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return Status::failure(systemMessage(GetLastError()));
        // The program runs unwaited; both handles are closed at once so none stays open while it
        // runs.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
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
    return std::make_unique<ShellLauncher>();
}
