// A prompter that answers from a script and remembers every question, for tests.
#include "scriptedprompter.h"

Prompter::Answer ScriptedPrompter::message(const Message &message)
{
    messages.append(message);
    if (whileAsking)
        whileAsking();
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (message.buttons) {
    case Buttons::Ok: return Ok;
    case Buttons::YesNo: return message.defaultButton == 0 ? Yes : No;
    case Buttons::YesNoCancel:
        return message.defaultButton == 0 ? Yes : (message.defaultButton == 1 ? No : Cancel);
    }
    return Cancel;
}

QString ScriptedPrompter::input(const QString &prompt, const QString &title)
{
    inputs.append({prompt, title});
    if (whileAsking)
        whileAsking();
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

QString ScriptedPrompter::openFile(const QString &title, const QString &filter)
{
    fileDialogs.append({title, filter});
    if (whileAsking)
        whileAsking();
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

std::optional<Bgr> ScriptedPrompter::chooseColour(Bgr initial)
{
    colourPresets.append(initial);
    if (whileAsking)
        whileAsking();
    return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.takeFirst();
}
