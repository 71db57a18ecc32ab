// Picture buttons drawn on their host's own surface: presses, clicks, hover, tooltips and the yellow highlight.
#include "ui/buttonstrip.h"

#include "core/colour.h"
#include "core/pixelpoint.h"
#include "ui/shortcutkeys.h"
#include "ui/stripbutton.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

ButtonStrip::ButtonStrip(QWidget *host, QPoint origin)
    : QObject(host)
    , m_host(host)
    , m_origin(origin)
{
    m_host->setMouseTracking(true);
    m_host->installEventFilter(this);
}

void ButtonStrip::add(Command command, QPoint topLeft, const QString &tooltip)
{
    m_buttons.append({command, QRect(topLeft, QSize(ButtonSize, ButtonSize)), tooltip});
    // Painted, the button is nothing a screen reader could find; a stand-in
    // of the toolkit's own lies over it and runs the same command.
    auto *standIn = new StripButton(tooltip, ShortcutKeys::text(command),
                                    m_buttons.constLast().rect.translated(m_origin), m_host);
    standIn->show();
    // A press from the accessibility bus reaches it even while a dialog
    // holds the window, which then takes no input.
    connect(standIn, &QAbstractButton::clicked, this, [this, command] {
        if (!QApplication::activeModalWidget())
            emit clicked(command);
    });
}

const ButtonStrip::Button *ButtonStrip::button(Command command) const
{
    for (const Button &b : m_buttons) {
        if (b.command == command)
            return &b;
    }
    return nullptr;
}

std::optional<Command> ButtonStrip::commandAt(QPoint position) const
{
    // Later buttons lie in front, as they were placed.
    for (auto it = m_buttons.crbegin(); it != m_buttons.crend(); ++it) {
        if (it->rect.contains(position))
            return it->command;
    }
    return std::nullopt;
}

std::optional<Command> ButtonStrip::commandAtHost(QPointF hostPosition) const
{
    return commandAt(PixelPoint::of(hostPosition) - m_origin);
}

void ButtonStrip::setPictures(const QPixmap &strip)
{
    m_pictures = strip;
    m_host->update();
}

void ButtonStrip::showHighlight(Command command)
{
    const Button *b = button(command);
    if (!b)
        return;
    const QRect old = m_highlightVisible ? m_highlight : QRect();
    m_highlight = b->rect;
    m_highlightVisible = true;
    m_host->update((old | m_highlight).translated(m_origin));
}

void ButtonStrip::hideHighlight()
{
    if (!m_highlightVisible)
        return;
    m_highlightVisible = false;
    m_host->update(m_highlight.translated(m_origin));
}

void ButtonStrip::paintButtons(QPainter &painter, const QRect &dirty) const
{
    if (m_pictures.isNull())
        return;
    for (const Button &b : m_buttons) {
        if (!b.rect.intersects(dirty))
            continue;
        const CommandTable::Row *row = CommandTable::row(b.command);
        if (!row)
            continue;
        painter.drawPixmap(b.rect.topLeft(), m_pictures,
                           QRect(row->slot * ButtonSize, 0, ButtonSize, ButtonSize));
    }
}

void ButtonStrip::paintHighlight(QPainter &painter) const
{
    if (!m_highlightVisible)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.fillRect(m_highlight, QColor(Colour::toRgb(HighlightMask)));
    painter.restore();
}

bool ButtonStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_host)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            m_pressed = commandAtHost(mouse->position());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const std::optional<Command> command = commandAtHost(mouse->position());
        const bool click = mouse->button() == Qt::LeftButton && command && command == m_pressed;
        m_pressed.reset();
        if (click)
            emit clicked(*command);
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (const std::optional<Command> command = commandAtHost(mouse->position()))
            emit hovered(*command);
        else
            emit surfaceHovered();
        break;
    }
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const std::optional<Command> command = commandAtHost(help->pos());
        if (const Button *b = command ? button(*command) : nullptr)
            QToolTip::showText(help->globalPos(), b->tooltip, m_host, b->rect.translated(m_origin));
        else
            QToolTip::hideText();
        return true;
    }
    default:
        break;
    }
    return false;
}
