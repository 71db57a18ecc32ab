// A prompter that answers from a script and remembers every question, for tests.
#pragma once

#include "core/prompter.h"

#include <QList>
#include <QStringList>
#include <functional>

class ScriptedPrompter final : public Prompter
{
public:
    struct Input
    {
        QString prompt;
        QString title;
    };

    // Answers handed out in order; when a queue runs dry a message box gets
    // its default button, the others are cancelled.
    QList<Answer> answers;
    QStringList inputAnswers;
    QStringList fileAnswers;
    QList<std::optional<Bgr>> colourAnswers;

    // Runs while each prompt is up, as a real dialog's showing would.
    std::function<void()> whileAsking;

    QList<Message> messages;
    QList<Input> inputs;
    QList<QPair<QString, QString>> fileDialogs; // title, filter
    QList<Bgr> colourPresets;

    Answer message(const Message &message) override;
    QString input(const QString &prompt, const QString &title) override;
    QString openFile(const QString &title, const QString &filter) override;
    std::optional<Bgr> chooseColour(Bgr initial) override;
};
