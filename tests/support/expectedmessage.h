// What a test expects the prompter to be told, in the shapes the program's messages take, compared whole: QCOMPARE names every field when they differ.
#pragma once

#include "core/prompter.h"

#include <QTest>

struct ExpectedMessage
{
    // A message with only an OK button.
    static Prompter::Message told(const QString &text, const QString &title,
                                  Prompter::Icon icon = Prompter::Icon::None)
    {
        return {text, title, Prompter::Buttons::Ok, icon, 0};
    }

    // Yes and No with the warning icon; Enter gives the default answer.
    static Prompter::Message confirmed(const QString &text, const QString &title,
                                       Prompter::Answer defaultAnswer = Prompter::Yes)
    {
        return {text, title, Prompter::Buttons::YesNo, Prompter::Icon::Warning,
                defaultAnswer == Prompter::No ? 1 : 0};
    }

    // Yes and No with no icon, Yes the default: the companions' questions.
    static Prompter::Message askedYesNo(const QString &text, const QString &title)
    {
        return {text, title, Prompter::Buttons::YesNo, Prompter::Icon::None, 0};
    }

    // Yes, No and Cancel with the warning icon, Yes the default.
    static Prompter::Message askedYesNoCancel(const QString &text, const QString &title)
    {
        return {text, title, Prompter::Buttons::YesNoCancel, Prompter::Icon::Warning, 0};
    }
};

inline bool operator==(const Prompter::Message &a, const Prompter::Message &b)
{
    return a.text == b.text && a.title == b.title && a.buttons == b.buttons && a.icon == b.icon
           && a.defaultButton == b.defaultButton;
}

inline char *toString(const Prompter::Message &m)
{
    static const char *const buttons[] = {"Ok", "YesNo", "YesNoCancel"};
    static const char *const icons[] = {"None", "Warning", "Critical", "Information"};
    return QTest::toString(QStringLiteral("\"%1\" titled \"%2\", %3 buttons, %4 icon, default %5")
                               .arg(m.text, m.title, QLatin1String(buttons[int(m.buttons)]),
                                    QLatin1String(icons[int(m.icon)]))
                               .arg(m.defaultButton));
}
