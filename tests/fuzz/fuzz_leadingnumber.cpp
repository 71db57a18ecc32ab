// Fuzz target: the numbers read from the size boxes and the command texts, from their leading characters or the whole text.
#include "core/numberrules.h"
#include "fuzzenvironment.h"

#include <cmath>

namespace {

void check(const QString &text)
{
    const double leading = NumberRules::leadingNumber(text);
    if (std::isnan(leading))
        FuzzEnvironment::fail("a leading number that is no number");
    // As a command text's key is read: rounded, then held in 16 bits.
    const std::optional<short> key = NumberRules::toInt16(NumberRules::roundHalfEven(leading));
    if (key && std::abs(*key - leading) > 0.5)
        FuzzEnvironment::fail("a key more than a half away from its number");

    if (const std::optional<int> whole = NumberRules::wholeNumber(text)) {
        if (*whole < -32768 || *whole > 32767)
            FuzzEnvironment::fail("a whole number beyond 16 bits");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(FuzzEnvironment::utf8(data, size));
    check(FuzzEnvironment::utf16(data, size));
    return 0;
}
