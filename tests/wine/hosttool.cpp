// Runs the Linux program of its own name from inside Wine, so that a Windows test can use the X display's tools.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Wine's own export: the Linux form of a Windows path, in the Linux encoding.
using UnixFileName = char *(CDECL *)(LPCWSTR);

// Where Wine keeps the X window it shows a top-level window in.
constexpr wchar_t XWindowProperty[] = L"__wine_x11_whole_window";

struct Output
{
    int status = 126;
    std::string out;
    std::string err;
};

std::wstring wide(const std::string &text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(size > 0 ? size_t(size) : 0, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size);
    return result;
}

// A Windows path means nothing to a Linux program; the files the tests hand
// over (a screenshot to write, say) are named by their Linux path instead.
std::wstring forLinux(const std::wstring &argument, UnixFileName unixFileName)
{
    const bool windowsPath = argument.size() >= 3 && iswalpha(argument[0]) && argument[1] == L':'
                             && (argument[2] == L'\\' || argument[2] == L'/');
    if (!windowsPath)
        return argument;
    char *unixPath = unixFileName(argument.c_str());
    if (!unixPath)
        return argument;
    const std::wstring converted = wide(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return converted;
}

bool isNumber(const std::wstring &text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), iswdigit);
}

// A Windows program knows its windows by their handles, the X tools by the
// X windows Wine shows them in: a handle given to a tool becomes its window.
std::wstring xWindowOf(const std::wstring &argument)
{
    if (!isNumber(argument))
        return argument;
    const auto handle = reinterpret_cast<HWND>(_wcstoui64(argument.c_str(), nullptr, 10));
    const auto window = reinterpret_cast<ULONG_PTR>(GetPropW(handle, XWindowProperty));
    return IsWindow(handle) && window ? std::to_wstring(window) : argument;
}

BOOL CALLBACK findHandle(HWND handle, LPARAM found)
{
    auto &pair = *reinterpret_cast<std::pair<ULONG_PTR, HWND> *>(found);
    if (reinterpret_cast<ULONG_PTR>(GetPropW(handle, XWindowProperty)) != pair.first)
        return TRUE;
    pair.second = handle;
    return FALSE;
}

// And an X window a tool names goes back as the handle of its window.
std::string handlesOf(const std::string &lines)
{
    std::string result;
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        const std::string line = lines.substr(start, end - start);
        std::pair<ULONG_PTR, HWND> found(std::strtoull(line.c_str(), nullptr, 10), nullptr);
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            EnumWindows(findHandle, reinterpret_cast<LPARAM>(&found));
        result += found.second ? std::to_string(reinterpret_cast<ULONG_PTR>(found.second)) : line;
        result += '\n';
        start = end + 1;
    }
    return result;
}

// Quoted by the rules the command line is split by again on the other side.
void appendQuoted(std::wstring &line, const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

std::string readFile(const std::wstring &path)
{
    std::string content;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return content;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        content.append(buffer, read);
    CloseHandle(file);
    return content;
}

void write(HANDLE to, const std::string &bytes)
{
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(to, bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

// Wine neither waits for a Linux program nor hands it the pipes of a Windows
// parent nor gives back its exit status, so a shell runs the program with its
// output and its status going into files, which are awaited and read back.
Output runOnLinux(const std::vector<std::wstring> &arguments, UnixFileName unixFileName)
{
    Output output;
    wchar_t folder[MAX_PATH];
    wchar_t names[3][MAX_PATH];
    if (!GetTempPathW(MAX_PATH, folder))
        return output;
    for (auto &file : names) {
        if (!GetTempFileNameW(folder, L"ht", 0, file))
            return output;
    }
    const std::wstring status = names[0], out = names[1], err = names[2];

    std::wstring line = L"/bin/sh -c ";
    appendQuoted(line, L"status=$1 out=$2 err=$3; shift 3; "
                       L"\"$@\" </dev/null >\"$out\" 2>\"$err\"; echo $? >\"$status\"");
    line += L" sh";
    for (const std::wstring &file : {status, out, err}) {
        line += L' ';
        appendQuoted(line, forLinux(file, unixFileName));
    }
    for (const std::wstring &argument : arguments) {
        line += L' ';
        appendQuoted(line, forLinux(argument, unixFileName));
    }

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        std::string written;
        while ((written = readFile(status)).empty() || written.back() != '\n')
            Sleep(10);
        output.status = std::atoi(written.c_str());
        output.out = readFile(out);
        output.err = readFile(err);
    }
    for (const std::wstring &file : {status, out, err})
        DeleteFileW(file.c_str());
    return output;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring name(self);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.rfind(L'.'));

    std::wstring program;
    for (const wchar_t *folder : {L"/usr/bin/", L"/bin/"}) {
        const std::wstring windowsForm = L"Z:" + std::wstring(folder) + name;
        if (GetFileAttributesW(windowsForm.c_str()) != INVALID_FILE_ATTRIBUTES) {
            program = folder + name;
            break;
        }
    }
    const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (program.empty() || !unixFileName)
        return 127;

    std::vector<std::wstring> arguments{program};
    for (int i = 1; i < argc; ++i) {
        const std::wstring previous = argv[i - 1];
        const bool window = previous == L"-window" || previous == L"--window"
                            || previous.rfind(L"getwindow", 0) == 0;
        arguments.push_back(window ? xWindowOf(argv[i]) : std::wstring(argv[i]));
    }

    // Wine hands over a selection only in a form it has listed to someone,
    // so a paste asks for the list first, as paste-aware programs do.
    const auto has = [&arguments](const wchar_t *word) {
        return std::find(arguments.begin(), arguments.end(), word) != arguments.end();
    };
    if (name == L"xclip" && has(L"-o") && has(L"-t")) {
        std::vector<std::wstring> list = arguments;
        const auto target = std::find(list.begin(), list.end(), L"-t") + 1;
        if (target != list.end()) {
            *target = L"TARGETS";
            runOnLinux(list, unixFileName);
        }
    }

    Output output = runOnLinux(arguments, unixFileName);
    if (name == L"xdotool" && has(L"search"))
        output.out = handlesOf(output.out);
    write(GetStdHandle(STD_OUTPUT_HANDLE), output.out);
    write(GetStdHandle(STD_ERROR_HANDLE), output.err);
    return output.status;
}
