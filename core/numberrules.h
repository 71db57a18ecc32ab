// Reading numbers from texts the way the program's boxes and command texts expect.
#pragma once

#include <QString>
#include <optional>

class NumberRules
{
public:
    // The number at the start of a text: leading blanks, an optional sign,
    // digits and a decimal fraction; anything else stops it, no number reads 0.
    static double leadingNumber(const QString &text);

    // The whole text as a number, rounded half to even; empty when it is no
    // number or does not fit a signed 16-bit integer.
    static std::optional<int> wholeNumber(const QString &text);

    // Nearest integer, a half going to the even neighbour.
    static long long roundHalfEven(double value);

    // A value held in a signed 16-bit integer, as the key codes are.
    static std::optional<short> toInt16(long long value);
};
