// Every question the program puts to the user goes through here, so tests can answer.
#include "core/prompter.h"

void Prompter::tell(const QString &text, const QString &title, Icon icon)
{
    message({text, title, Buttons::Ok, icon, 0});
}

bool Prompter::confirm(const QString &text, const QString &title, Answer defaultAnswer)
{
    return message({text, title, Buttons::YesNo, Icon::Warning, defaultAnswer == No ? 1 : 0}) == Yes;
}

Prompter::Answer Prompter::askYesNoCancel(const QString &text, const QString &title)
{
    return message({text, title, Buttons::YesNoCancel, Icon::Warning, 0});
}
