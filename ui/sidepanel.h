// A side panel laid over the main window: flat frame, dark title bar and a close button.
#pragma once

#include "ui/buttonstrip.h"

#include <QWidget>

class SidePanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TitleHeight = 48;

    SidePanel(QSize size, const QString &title, QWidget *parent = nullptr);

    // The title bar draws the panel's windowTitle, which a panel laid inside
    // the main window shows nowhere else.
    void setTitle(const QString &title);
    // Positions count from the inner area, inside the one-pixel frame.
    ButtonStrip &buttons() { return *m_buttons; }
    const ButtonStrip &buttons() const { return *m_buttons; }

    // Controls that live in another part of the program, laid over the whole
    // inner area; where they leave the panel bare, the panel shows and takes
    // the pointer.
    void setContent(QWidget *content);

    // A static caption drawn on the panel's own surface, as a windowless
    // label is: nothing is laid out until the panel is first painted. Its
    // position counts from the panel's corner, frame included, as a child
    // widget's does.
    void addCaption(const QString &text, QPoint topLeft);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Caption
    {
        QString text;
        QPoint topLeft;
    };

    QList<Caption> m_captions;
    ButtonStrip *m_buttons;
};
