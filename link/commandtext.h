// Command texts between the programs of the series: a key code and a shift state joined by "_".
#pragma once

#include <QString>
#include <optional>

class CommandText
{
public:
    struct Key
    {
        short code = 0;
        short shift = 0;
        bool operator==(const Key &) const = default;
    };

    // The longest text a sender may send, in bytes on the wire.
    static constexpr int MaxBytes = 1024;

    // What a receiver answers once it is done with a text: it handled it, or
    // it was too deep in questions opened by earlier texts and ran nothing.
    // A socket carries the byte; a window message returns the value.
    enum Answer : char { Handled = 0x06, TooDeep = 0x15 };

    // The key a received text stands for: each side of the first "_" read as
    // its leading number, rounded half to even. Nothing for "SEND", a text
    // without "_", a number beyond signed 16 bits, or a text over MaxBytes.
    static std::optional<Key> parse(const QString &text);

    static QString format(int code, int shift);
};
