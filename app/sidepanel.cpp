// A side panel laid over the main window: flat frame, dark title bar and a close button.
#include "app/sidepanel.h"

#include "app/uistyle.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

SidePanel::SidePanel(QSize size, const QString &title, int closeIndex, int closeLeft,
                     QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setFixedSize(size);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_buttons.add(closeIndex, QPoint(closeLeft, 0), QStringLiteral("閉じる"));
    hide();
}

void SidePanel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    update(0, 0, width(), TitleHeight + 1);
}

void SidePanel::setButtonPictures(const QPixmap &strip, const QList<int> &slotOrder)
{
    m_buttons.setPictures(strip, slotOrder);
    update();
}

void SidePanel::showHighlight(int index)
{
    update(m_buttons.showHighlight(index).translated(1, 1));
}

void SidePanel::hideHighlight()
{
    update(m_buttons.hideHighlight().translated(1, 1));
}

void SidePanel::addCaption(const QString &text, QPoint topLeft)
{
    m_captions.append({text, topLeft});
}

void SidePanel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(rect(), UiStyle::colour(UiStyle::PanelBackground));
    // The frame's one pixel lies outside the inner area that positions count from.
    p.translate(1, 1);
    const QRect title(0, 0, width(), TitleHeight);
    p.fillRect(title, UiStyle::colour(UiStyle::TitleBackground));
    p.setPen(UiStyle::colour(UiStyle::TitleText));
    p.setFont(UiStyle::font(UiStyle::PGothic, 12));
    p.drawText(title, Qt::AlignLeft | Qt::AlignTop, m_title);
    if (!m_captions.isEmpty()) {
        const QFont font = UiStyle::font(UiStyle::PGothic, 9.75);
        const QFontMetrics metrics(font);
        p.setFont(font);
        p.setPen(palette().color(QPalette::WindowText));
        for (const Caption &c : m_captions)
            p.drawText(c.topLeft + QPoint(0, metrics.ascent()), c.text);
    }
    m_buttons.paintButtons(p, event->rect().translated(-1, -1));
    m_buttons.paintHighlight(p);
    p.resetTransform();
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SidePanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = m_buttons.indexAt(event->position().toPoint() - QPoint(1, 1));
    QWidget::mousePressEvent(event);
}

void SidePanel::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = m_buttons.indexAt(event->position().toPoint() - QPoint(1, 1));
    const bool click = event->button() == Qt::LeftButton && index >= 0 && index == m_pressed;
    m_pressed = -1;
    if (click)
        emit buttonClicked(index);
    QWidget::mouseReleaseEvent(event);
}

void SidePanel::mouseMoveEvent(QMouseEvent *event)
{
    const int index = m_buttons.indexAt(event->position().toPoint() - QPoint(1, 1));
    if (index >= 0)
        emit buttonHovered(index);
    else
        emit surfaceHovered();
    QWidget::mouseMoveEvent(event);
}

bool SidePanel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const ButtonStrip::Button *b =
            m_buttons.button(m_buttons.indexAt(help->pos() - QPoint(1, 1)));
        if (b)
            QToolTip::showText(help->globalPos(), b->tooltip, this, b->rect.translated(1, 1));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
