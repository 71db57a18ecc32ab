// A stand-in for a program the launcher starts: writes down how it was started, for the Windows tests.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size_t(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    if (!bytes.empty())
        bytes.pop_back();
    return bytes;
}

} // namespace

// The record goes to the file named by SOMORA_RECORD, one field a line: the
// program's own path, the raw command line, then each argument as the
// system's own parsing splits it. It appears whole or not at all.
int wmain()
{
    wchar_t record[4 * MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"SOMORA_RECORD", record, 4 * MAX_PATH);
    if (length == 0 || length >= 4 * MAX_PATH)
        return 2;
    wchar_t self[4 * MAX_PATH];
    GetModuleFileNameW(nullptr, self, 4 * MAX_PATH);

    std::string text = "program " + utf8(self) + "\nline " + utf8(GetCommandLineW()) + '\n';
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i)
        text += "arg " + utf8(arguments[i]) + '\n';
    LocalFree(arguments);

    const std::wstring part = std::wstring(record) + L".part";
    const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExW(part.c_str(), record, MOVEFILE_REPLACE_EXISTING))
        return 1;
    return 0;
}
