// Prompts shown as the toolkit's modal dialogs.
#pragma once

#include "core/prompter.h"

#include <QPointer>
#include <QWidget>

class DialogPrompter final : public Prompter
{
public:
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    Answer message(const Message &message) override;
    QString input(const QString &prompt, const QString &title) override;
    QString openFile(const QString &title, const QString &filter) override;
    std::optional<Bgr> chooseColour(Bgr initial) override;

private:
    QPointer<QWidget> m_parent;
};
