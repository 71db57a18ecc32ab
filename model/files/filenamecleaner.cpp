// Turns a typed name into one every file system of the program's users accepts.
#include "model/files/filenamecleaner.h"

QString FileNameCleaner::cleanFileName(const QString &name)
{
    QString cleaned = name;
    // Converting is idempotent, so one conversion covers any number of hits.
    for (char16_t c : std::u16string_view(Refused)) {
        if (cleaned.contains(QChar(c))) {
            cleaned = fullWidth(cleaned);
            break;
        }
    }
    cleaned.replace(u'\\', QChar(0xFFE5));
    return cleaned;
}
