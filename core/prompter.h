// Every question the program puts to the user goes through here, so tests can answer.
#pragma once

#include "core/colour.h"

#include <QString>
#include <optional>

class Prompter
{
public:
    // Answers as the classic message box gives them.
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Icon { None, Warning, Critical, Information };

    struct Message
    {
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        // Zero-based index of the button that Enter presses.
        int defaultButton = 0;
    };

    virtual ~Prompter() = default;
    virtual Answer message(const Message &message) = 0;
    // The typed text, empty when cancelled.
    virtual QString input(const QString &prompt, const QString &title) = 0;
    // The chosen path, empty when cancelled. The filter is in the toolkit's syntax.
    virtual QString openFile(const QString &title, const QString &filter) = 0;
    // The chosen colour, nothing when cancelled.
    virtual std::optional<Bgr> chooseColour(Bgr initial) = 0;

    // The shapes the program's messages take.
    void tell(const QString &text, const QString &title, Icon icon = Icon::None);
    // Yes and No with the warning icon; true for Yes.
    bool confirm(const QString &text, const QString &title, Answer defaultAnswer = Yes);
    // Yes, No and Cancel with the warning icon.
    Answer askYesNoCancel(const QString &text, const QString &title);
};
