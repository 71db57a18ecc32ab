// A side panel laid over the main window: flat frame, dark title bar and a close button.
#pragma once

#include "app/buttonstrip.h"

#include <QWidget>

class SidePanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TitleHeight = 48;

    SidePanel(QSize size, const QString &title, int closeIndex, int closeLeft,
              QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    ButtonStrip &buttons() { return m_buttons; }
    void setButtonPictures(const QPixmap &strip, const QList<int> &slotOrder);
    void showHighlight(int index);
    void hideHighlight();

    // A static caption drawn on the panel's own surface, as a windowless
    // label is: nothing is laid out until the panel is first painted.
    void addCaption(const QString &text, QPoint topLeft);

signals:
    void buttonClicked(int index);
    void buttonHovered(int index);
    // The pointer moved over the panel's own surface or its title bar.
    void surfaceHovered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Caption
    {
        QString text;
        QPoint topLeft;
    };

    QString m_title;
    QList<Caption> m_captions;
    ButtonStrip m_buttons;
    int m_pressed = -1;
};
