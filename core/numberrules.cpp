// Reading numbers from texts the way the program's boxes and command texts expect.
#include "core/numberrules.h"

#include <cmath>
#include <limits>

double NumberRules::leadingNumber(const QString &text)
{
    int i = 0;
    const int n = text.size();
    // Only space, tab, CR and LF are skipped; any other leading character stops the scan before
    // any digit, so such a text reads 0.
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    // Traced through, " -12.5kg" gives a minus sign, 12 from the whole digits and 0.5 from the
    // fraction, and stops at k: -12.5.
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10;
            ++i;
        }
    }
    return negative ? -value : value;
}

std::optional<int> NumberRules::wholeNumber(const QString &text)
{
    bool ok = false;
    // The toolkit's reading takes the whole trimmed text, so trailing characters make it no
    // number, unlike leadingNumber.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const auto rounded = toInt16(roundHalfEven(value));
    if (!rounded)
        return std::nullopt;
    return *rounded;
}

long long NumberRules::roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    double result = floor;
    // An exact half rounds up only from an odd floor: 2.5 stays 2, 3.5 goes to 4, and -2.5, with
    // floor -3, goes to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0))
        result = floor + 1;
    // Values beyond the 64-bit range saturate, because converting such a double to an integer is
    // undefined.
    if (result >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    if (result <= static_cast<double>(std::numeric_limits<long long>::min()))
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(result);
}

std::optional<short> NumberRules::toInt16(long long value)
{
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        return std::nullopt;
    return static_cast<short>(value);
}
