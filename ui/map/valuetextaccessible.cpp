// A drawn control as assistive technology finds it: a name, a role and a value in words, which it reads as the control's text.
#include "ui/map/valuetextaccessible.h"

#include <QWidget>

ValueTextAccessible::ValueTextAccessible(QWidget *widget, QAccessible::Role role, Value value)
    : QAccessibleWidget(widget, role)
    , m_value(std::move(value))
{
}

QString ValueTextAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return m_value();
    return QAccessibleWidget::text(t);
}

void *ValueTextAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void ValueTextAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ValueTextAccessible::selectionCount() const
{
    return 0;
}

void ValueTextAccessible::addSelection(int, int)
{
}

void ValueTextAccessible::removeSelection(int)
{
}

void ValueTextAccessible::setSelection(int, int, int)
{
}

int ValueTextAccessible::cursorPosition() const
{
    return 0;
}

void ValueTextAccessible::setCursorPosition(int)
{
}

QString ValueTextAccessible::text(int startOffset, int endOffset) const
{
    const QString value = m_value();
    const int start = qBound(0, startOffset, int(value.size()));
    const int end = endOffset < 0 ? int(value.size()) : qBound(start, endOffset, int(value.size()));
    return value.mid(start, end - start);
}

int ValueTextAccessible::characterCount() const
{
    return int(m_value().size());
}

QRect ValueTextAccessible::characterRect(int) const
{
    return QRect();
}

int ValueTextAccessible::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void ValueTextAccessible::scrollToSubstring(int, int)
{
}

QString ValueTextAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

void ValueTextAccessible::announce(QWidget *widget, const QString &from, const QString &to)
{
    if (!QAccessible::isActive() || from == to)
        return;
    QAccessibleTextUpdateEvent event(widget, 0, from, to);
    QAccessible::updateAccessibility(&event);
}
