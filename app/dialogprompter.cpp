// Prompts shown as the toolkit's modal dialogs.
#include "app/dialogprompter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

Prompter::Answer DialogPrompter::message(const Message &message)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(message.title);
    box.setText(message.text);
    switch (message.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QList<QPair<QAbstractButton *, Answer>> buttons;
    auto add = [&](const QString &caption, QMessageBox::ButtonRole role, Answer answer) {
        buttons.append({box.addButton(caption, role), answer});
    };
    switch (message.buttons) {
    case Buttons::Ok:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, Ok);
        break;
    case Buttons::YesNo:
        add(QStringLiteral("はい(&Y)"), QMessageBox::YesRole, Yes);
        add(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, No);
        break;
    case Buttons::YesNoCancel:
        add(QStringLiteral("はい(&Y)"), QMessageBox::YesRole, Yes);
        add(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, No);
        add(QStringLiteral("キャンセル"), QMessageBox::RejectRole, Cancel);
        break;
    }
    if (message.defaultButton >= 0 && message.defaultButton < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton *>(buttons[message.defaultButton].first));
    box.exec();
    for (const auto &[button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Closed without a button: the box's escape answer.
    return message.buttons == Buttons::YesNo ? No : (message.buttons == Buttons::Ok ? Ok : Cancel);
}

QString DialogPrompter::input(const QString &prompt, const QString &title)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal,
                                               QString(), &ok);
    return ok ? text : QString();
}

QString DialogPrompter::openFile(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, QString(), filter);
}

std::optional<Bgr> DialogPrompter::chooseColour(Bgr initial)
{
    const QColor colour = QColorDialog::getColor(QColor(Colour::toRgb(initial)), m_parent);
    if (!colour.isValid())
        return std::nullopt;
    return Colour::toBgr(colour.rgb());
}
