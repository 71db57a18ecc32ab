// Turns a typed name into one every file system of the program's users accepts.
#pragma once

#include <QString>

class FileNameCleaner
{
public:
    // The double quote and the ten characters Windows refuses in a file name.
    static constexpr char16_t Refused[] = u"\"\\/:,;*?<>|";

    // A name holding any refused character becomes wholly full-width, and
    // whatever reverse solidus survives that becomes the yen sign; any other
    // name, dots and spaces included, is kept as typed.
    static QString cleanFileName(const QString &name);

    // The system's half-width to full-width conversion: ASCII and the space to
    // their full-width forms, half-width katakana to full-width with a
    // following voiced or semi-voiced mark joined into the one character.
    static QString fullWidth(const QString &text);
};
