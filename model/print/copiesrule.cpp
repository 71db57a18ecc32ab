// The rules of the print dialog's copies box.
#include "model/print/copiesrule.h"

#include "core/numberrules.h"
#include "core/virtualkeys.h"

namespace {

QString decimal(double value)
{
    return QString::number(value, 'g', 15);
}

QString atLeastOne(const QString &text)
{
    return NumberRules::leadingNumber(text) < 1 ? QStringLiteral("1") : text;
}

QString halfWidth(const QString &text)
{
    QString half = text;
    for (QChar &c : half) {
        // The full-width forms of the ASCII characters lie in one block
        // parallel to ASCII; the ideographic space is the full-width blank.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        else if (c.unicode() == 0x3000)
            c = QLatin1Char(' ');
    }
    return half;
}

} // namespace

QString CopiesRule::afterKey(const QString &text, int keyCode)
{
    // An input method may have typed the digits full-width; they still
    // count as the number they show.
    const std::optional<int> number = NumberRules::wholeNumber(halfWidth(text));
    if (!number)
        return text;
    int copies = *number;
    if (keyCode == VirtualKeys::Up)
        ++copies;
    else if (keyCode == VirtualKeys::Down)
        --copies;
    return copies <= 0 ? QStringLiteral("1") : QString::number(copies);
}

QString CopiesRule::afterButton(const QString &text, Button button)
{
    const double value = NumberRules::leadingNumber(text) + (button == Button::Up ? 1 : -1);
    return atLeastOne(decimal(value));
}

QString CopiesRule::atClose(const QString &text)
{
    return atLeastOne(halfWidth(text));
}

int CopiesRule::count(const QString &text)
{
    return static_cast<int>(NumberRules::roundHalfEven(NumberRules::leadingNumber(text)));
}
