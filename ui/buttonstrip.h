// Picture buttons drawn on their host's own surface: presses, clicks, hover, tooltips and the yellow highlight.
#pragma once

#include "core/commandtable.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;
class QWidget;

class ButtonStrip : public QObject
{
    Q_OBJECT
public:
    static constexpr int ButtonSize = CommandTable::ButtonSize;
    // The highlight keeps red and green and only the top bit of blue.
    static constexpr unsigned HighlightMask = 0x80FFFF;

    struct Button
    {
        Command command;
        QRect rect;
        QString tooltip;
    };

    // Button positions count from origin on the host, where a framed host's
    // inner area starts.
    explicit ButtonStrip(QWidget *host, QPoint origin = QPoint(0, 0));

    void add(Command command, QPoint topLeft, const QString &tooltip);
    const Button *button(Command command) const;
    std::optional<Command> commandAt(QPoint position) const;

    // Button pictures: one 48 x 48 slot per button in a strip, each button's
    // where the command table says.
    void setPictures(const QPixmap &strip);

    // The highlight takes a button's place on the host.
    void showHighlight(Command command);
    void hideHighlight();

    // The painter in the strip's own coordinates.
    void paintButtons(QPainter &painter, const QRect &dirty) const;
    void paintHighlight(QPainter &painter) const;

signals:
    void clicked(Command command);
    void hovered(Command command);
    // The pointer moved over the host where no button lies.
    void surfaceHovered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<Command> commandAtHost(QPointF hostPosition) const;

    QWidget *m_host;
    QPoint m_origin;
    QList<Button> m_buttons;
    QPixmap m_pictures;
    QRect m_highlight = QRect(0, 0, 41, 33);
    bool m_highlightVisible = false;
    std::optional<Command> m_pressed;
};
