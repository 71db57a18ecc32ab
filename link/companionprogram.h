// The three companion programs of the series that lie beside this one, and what the user is told when one is missing.
#pragma once

#include <QString>

class CompanionProgram
{
public:
    enum class Kind {
        // Prints pictures; takes the map from us.
        Image,
        // Makes decorated text pictures and hands them back.
        DecoratedText,
        // Makes icon pictures and hands them back.
        Icon,
    };

    explicit CompanionProgram(Kind kind);

    // The executable's file name in the program folder.
    QString fileName() const;
    // The product's name as the install question opens with it, up to "Ver".
    QString productLabel() const;
    // The question when the executable is missing: whether to visit the
    // maker's home page to install it. Our own major version stands for the
    // series' edition the companion must match.
    QString installQuestion(int majorVersion) const;

    // The one argument every companion is started with.
    static QString argument();

private:
    Kind m_kind;
};
