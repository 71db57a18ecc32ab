// Command texts between the programs of the series: a key code and a shift state joined by "_".
#include "link/commandtext.h"

#include "core/numberrules.h"

namespace {

std::optional<short> keyNumber(const QString &part)
{
    return NumberRules::toInt16(NumberRules::roundHalfEven(NumberRules::leadingNumber(part)));
}

} // namespace

std::optional<CommandText::Key> CommandText::parse(const QString &text)
{
    // Senders end the text with a NUL; it is not part of what they meant.
    const QString meant = text.endsWith(QChar(0)) ? text.chopped(1) : text;
    // The idle mailbox word "SEND" has no "_" and so names no key either.
    const qsizetype separator = meant.indexOf(u'_');
    if (separator < 0 || meant.toUtf8().size() > MaxBytes)
        return std::nullopt;
    const std::optional<short> code = keyNumber(meant.left(separator));
    const std::optional<short> shift = keyNumber(meant.mid(separator + 1));
    if (!code || !shift)
        return std::nullopt;
    return Key{*code, *shift};
}

QString CommandText::format(int code, int shift)
{
    return QStringLiteral("%1_%2").arg(code).arg(shift);
}
