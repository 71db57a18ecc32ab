// Picture buttons drawn on their container's own surface, with the yellow hover highlight.
#include "app/buttonstrip.h"

#include "map/picture.h"

#include <QPainter>

void ButtonStrip::add(int index, QPoint topLeft, const QString &tooltip)
{
    m_buttons.append({index, QRect(topLeft, QSize(ButtonSize, ButtonSize)), tooltip});
}

void ButtonStrip::moveButton(int index, QPoint topLeft)
{
    for (Button &b : m_buttons) {
        if (b.index == index)
            b.rect.moveTopLeft(topLeft);
    }
}

const ButtonStrip::Button *ButtonStrip::button(int index) const
{
    for (const Button &b : m_buttons) {
        if (b.index == index)
            return &b;
    }
    return nullptr;
}

int ButtonStrip::indexAt(QPoint position) const
{
    // Later buttons lie in front, as they were placed.
    for (auto it = m_buttons.crbegin(); it != m_buttons.crend(); ++it) {
        if (it->rect.contains(position))
            return it->index;
    }
    return -1;
}

void ButtonStrip::setPictures(const QPixmap &strip, const QList<int> &slotOrder)
{
    m_pictures = strip;
    m_slotOrder = slotOrder;
}

QRect ButtonStrip::showHighlight(int index)
{
    const Button *b = button(index);
    if (!b)
        return QRect();
    const QRect old = m_highlightVisible ? m_highlight : QRect();
    m_highlight = b->rect;
    m_highlightVisible = true;
    return old | m_highlight;
}

QRect ButtonStrip::hideHighlight()
{
    if (!m_highlightVisible)
        return QRect();
    m_highlightVisible = false;
    return m_highlight;
}

void ButtonStrip::paintButtons(QPainter &painter, const QRect &dirty) const
{
    if (m_pictures.isNull())
        return;
    for (const Button &b : m_buttons) {
        if (!b.rect.intersects(dirty))
            continue;
        const int slot = m_slotOrder.indexOf(b.index);
        if (slot < 0)
            continue;
        painter.drawPixmap(b.rect.topLeft(), m_pictures,
                           QRect(slot * ButtonSize, 0, ButtonSize, ButtonSize));
    }
}

void ButtonStrip::paintHighlight(QPainter &painter) const
{
    if (!m_highlightVisible)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.fillRect(m_highlight, QColor(Picture::toRgb(HighlightMask)));
    painter.restore();
}
