// The rules of the print dialog's copies box: the arrow keys, the small buttons and the text as the dialog leaves it.
#pragma once

#include <QString>

class CopiesRule
{
public:
    // The text after a key pressed in the box, before the key itself acts:
    // Up adds one, Down takes one away, any other key only tidies the number.
    // Full-width digits count as their values; a text that is no whole
    // number is left as it is.
    static QString afterKey(const QString &text, int keyCode);

    enum class Button { Up, Down };
    // The text after ▲ or ▼: the leading number, fractions kept, one up or down.
    static QString afterButton(const QString &text, Button button);

    // The text as the dialog leaves it: half-width, and at least 1.
    static QString atClose(const QString &text);

    // The number of copies a job prints for the text: rounded, halves to even.
    static int count(const QString &text);

    // Typing stops at this length; the rules above may go beyond it.
    static constexpr int TypedLength = 3;
};
