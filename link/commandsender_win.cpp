// Command texts on Windows: one WM_COPYDATA block to the top-level window found by its caption.
#include "link/commandsender.h"

#include "link/commandtext.h"

#include <QByteArray>
#include <string>

#include <windows.h>

namespace {

// Text in the ANSI code page, as the other programs of the series read and
// title their windows; what it cannot hold becomes the system's default
// character, as with any ANSI program.
QByteArray ansi(const QString &text)
{
    const std::wstring wide = text.toStdWString();
    if (wide.empty())
        return QByteArray();
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0)
        return QByteArray();
    QByteArray bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

} // namespace

CommandSender::Result CommandSender::send(const QString &caption, const QString &text,
                                          std::chrono::milliseconds limit)
{
    const HWND window = FindWindowA(nullptr, ansi(caption).constData());
    if (!window)
        return Result::NoWindow;
    // QByteArray keeps a NUL after its bytes, which the count includes.
    QByteArray bytes = ansi(text);
    if (bytes.size() > CommandText::MaxBytes)
        return Result::Failed;
    COPYDATASTRUCT block{};
    block.dwData = 0;
    block.cbData = DWORD(bytes.size() + 1);
    block.lpData = bytes.data();
    // The sender's own window, when it has one, tells the receiver who
    // speaks; the call returns once the receiver's handling is over, at once
    // when the system finds the receiver hung, or when the limit has passed.
    DWORD_PTR answer = 0;
    const LRESULT sent = SendMessageTimeoutA(
        window, WM_COPYDATA, reinterpret_cast<WPARAM>(GetActiveWindow()),
        reinterpret_cast<LPARAM>(&block), SMTO_NORMAL | SMTO_ABORTIFHUNG, UINT(limit.count()),
        &answer);
    if (sent != 0)
        return answer == DWORD_PTR(CommandText::TooDeep) ? Result::TooDeep : Result::Delivered;
    // A hung receiver is told apart by no error of its own.
    const DWORD error = GetLastError();
    return error == ERROR_TIMEOUT || error == ERROR_SUCCESS ? Result::TimedOut : Result::Failed;
}
