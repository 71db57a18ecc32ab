// The half-width to full-width conversion through ICU's standard transform.
#include "model/files/filenamecleaner.h"

#ifndef SOMORA_HAVE_ICU
#error "The file-name cleaning needs ICU (libicu-dev)."
#endif

#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

const icu::Transliterator *halfwidthToFullwidth()
{
    static const std::unique_ptr<icu::Transliterator> transform = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            "Halfwidth-Fullwidth", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return transform.get();
}

} // namespace

QString FileNameCleaner::fullWidth(const QString &text)
{
    const icu::Transliterator *transform = halfwidthToFullwidth();
    if (!transform) {
        // Only reachable when ICU's data is missing: the ASCII block alone
        // still keeps every refused character out of the name.
        QString wide = text;
        for (QChar &c : wide) {
            if (c == u' ')
                c = QChar(0x3000);
            else if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
                c = QChar(char16_t(c.unicode() + 0xFEE0));
        }
        return wide;
    }
    icu::UnicodeString buffer(reinterpret_cast<const char16_t *>(text.utf16()),
                              int32_t(text.size()));
    transform->transliterate(buffer);
    return QString(reinterpret_cast<const QChar *>(buffer.getBuffer()), buffer.length());
}
