// A stand-in for the image companion's main window: records every WM_COPYDATA block it is sent, for the Windows tests.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

const wchar_t Caption[] = L"♪ケルノ[Tovaki♪ラピコ]";
const UINT_PTR LifeTimer = 1;

std::wstring recordPath;
DWORD handlingDelay = 0;

// One line a block: dwData, cbData, then the bytes in hexadecimal. A line is
// written whole before the sender is let go.
void record(const COPYDATASTRUCT &block)
{
    static const char digits[] = "0123456789abcdef";
    std::string line = std::to_string(block.dwData) + ' ' + std::to_string(block.cbData) + ' ';
    const auto *bytes = static_cast<const unsigned char *>(block.lpData);
    for (DWORD i = 0; bytes && i < block.cbData; ++i) {
        line += digits[bytes[i] >> 4];
        line += digits[bytes[i] & 15];
    }
    line += '\n';
    const HANDLE file = CreateFileW(recordPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line.data(), DWORD(line.size()), &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA:
        // The sender waits meanwhile: a record that is there when its call
        // returns shows the call waited for the handling.
        Sleep(handlingDelay);
        record(*reinterpret_cast<const COPYDATASTRUCT *>(lParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == LifeTimer)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

// keruwindow.exe RECORD SECONDS [DELAY_MS]: lives until closed or for
// SECONDS, whichever comes first, so that a failed test leaves nothing behind.
int wmain(int argc, wchar_t **argv)
{
    if (argc < 3)
        return 2;
    recordPath = argv[1];
    const unsigned long seconds = std::wcstoul(argv[2], nullptr, 10);
    if (argc > 3)
        handlingDelay = DWORD(std::wcstoul(argv[3], nullptr, 10));

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"SomoraKeruStandIn";
    if (!RegisterClassW(&windowClass))
        return 1;
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, Caption, WS_OVERLAPPEDWINDOW,
                                        CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, nullptr, nullptr,
                                        instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    SetTimer(window, LifeTimer, UINT(seconds * 1000), nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
