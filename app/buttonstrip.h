// Picture buttons drawn on their container's own surface, with the yellow hover highlight.
#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

class ButtonStrip
{
public:
    static constexpr int ButtonSize = 48;
    // The highlight keeps red and green and only the top bit of blue.
    static constexpr unsigned HighlightMask = 0x80FFFF;

    struct Button
    {
        int index;
        QRect rect;
        QString tooltip;
    };

    void add(int index, QPoint topLeft, const QString &tooltip);
    void moveButton(int index, QPoint topLeft);
    const QList<Button> &buttons() const { return m_buttons; }
    const Button *button(int index) const;
    // -1 where no button lies.
    int indexAt(QPoint position) const;

    // Button pictures: one 48 x 48 slot per button in a strip; slot k shows
    // the button with the k-th of slotOrder.
    void setPictures(const QPixmap &strip, const QList<int> &slotOrder);

    // The highlight takes a button's place; both return the area to repaint.
    QRect showHighlight(int index);
    QRect hideHighlight();
    bool highlightVisible() const { return m_highlightVisible; }
    QRect highlightRect() const { return m_highlight; }

    void paintButtons(QPainter &painter, const QRect &dirty) const;
    void paintHighlight(QPainter &painter) const;

private:
    QList<Button> m_buttons;
    QPixmap m_pictures;
    QList<int> m_slotOrder;
    QRect m_highlight = QRect(0, 0, 41, 33);
    bool m_highlightVisible = false;
};
