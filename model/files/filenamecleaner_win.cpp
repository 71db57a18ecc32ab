// The half-width to full-width conversion through the Windows locale mapping.
#include "model/files/filenamecleaner.h"

#include <windows.h>

QString FileNameCleaner::fullWidth(const QString &text)
{
    if (text.isEmpty())
        return text;
    const auto *source = reinterpret_cast<LPCWSTR>(text.utf16());
    const int length = LCMapStringEx(L"ja-JP", LCMAP_FULLWIDTH, source, int(text.size()),
                                     nullptr, 0, nullptr, nullptr, 0);
    if (length <= 0)
        return text;
    QString result(length, Qt::Uninitialized);
    LCMapStringEx(L"ja-JP", LCMAP_FULLWIDTH, source, int(text.size()),
                  reinterpret_cast<LPWSTR>(result.data()), length, nullptr, nullptr, 0);
    // Not every version of the system's table widens the reverse solidus,
    // the yen sign of the Japanese code page; widened here, a name comes out
    // the same on every system.
    result.replace(u'\\', QChar(0xFF3C));
    return result;
}
