// Fuzz target: the command texts that arrive on the channel from the other programs of the series.
#include "fuzzenvironment.h"
#include "link/commandtext.h"

namespace {

void check(const QString &text)
{
    const std::optional<CommandText::Key> key = CommandText::parse(text);
    if (!key)
        return;
    const QString meant = text.endsWith(QChar(0)) ? text.chopped(1) : text;
    if (!meant.contains(u'_') || meant.toUtf8().size() > CommandText::MaxBytes)
        FuzzEnvironment::fail("a key from a text without a separator or over the limit");
    // What a sender formats from a key must come back as the same key.
    if (CommandText::parse(CommandText::format(key->code, key->shift)) != key)
        FuzzEnvironment::fail("a key formatted and parsed again is another key");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(FuzzEnvironment::utf8(data, size));
    check(FuzzEnvironment::utf16(data, size));
    return 0;
}
