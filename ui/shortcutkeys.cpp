// The desktop's standard keys for the toolbar's commands: undo, new, open, save, copy, print and the manual.
#include "ui/shortcutkeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<QKeySequence::StandardKey, Command>, 7> Keys = {{
    {QKeySequence::New, Command::New},
    {QKeySequence::Open, Command::Open},
    {QKeySequence::Save, Command::Save},
    {QKeySequence::Copy, Command::Copy},
    {QKeySequence::Undo, Command::Undo},
    {QKeySequence::Print, Command::Print},
    {QKeySequence::HelpContents, Command::Manual},
}};

} // namespace

std::optional<Command> ShortcutKeys::command(const QKeyEvent &key)
{
    for (const auto &[standard, command] : Keys) {
        if (key.matches(standard))
            return command;
    }
    return std::nullopt;
}

QString ShortcutKeys::text(Command command)
{
    for (const auto &[standard, c] : Keys) {
        if (c != command)
            continue;
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard);
        return bindings.isEmpty() ? QString()
                                  : bindings.first().toString(QKeySequence::NativeText);
    }
    return QString();
}

bool ShortcutKeys::typingInto(const QWidget *focus)
{
    if (!focus)
        return false;
    if (const auto *list = qobject_cast<const QComboBox *>(focus))
        return list->isEditable();
    return qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus)
           || qobject_cast<const QTextEdit *>(focus) || qobject_cast<const QPlainTextEdit *>(focus);
}
