// Fuzz target: the cleaning of a typed map name into one every file system of the program's users accepts.
#include "fuzzenvironment.h"
#include "model/files/filenamecleaner.h"

#include <algorithm>
#include <string_view>

namespace {

void check(const QString &name)
{
    const QString cleaned = FileNameCleaner::cleanFileName(name);
    for (char16_t c : std::u16string_view(FileNameCleaner::Refused)) {
        if (cleaned.contains(QChar(c)))
            FuzzEnvironment::fail("a cleaned name still holds a refused character");
    }
    if (FileNameCleaner::cleanFileName(cleaned) != cleaned)
        FuzzEnvironment::fail("a cleaned name changes when cleaned again");
    const bool refused = std::any_of(name.begin(), name.end(), [](QChar c) {
        return std::u16string_view(FileNameCleaner::Refused).find(c.unicode())
               != std::u16string_view::npos;
    });
    if (!refused && cleaned != name)
        FuzzEnvironment::fail("a name without a refused character was changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(FuzzEnvironment::utf8(data, size));
    check(FuzzEnvironment::utf16(data, size));
    return 0;
}
