// A drawn control as assistive technology finds it: a name, a role and a value in words, which it reads as the control's text.
#pragma once

#include <QAccessibleWidget>
#include <functional>

class ValueTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    using Value = std::function<QString()>;

    // The name is the widget's accessible name; the value is asked for
    // afresh each time.
    ValueTextAccessible(QWidget *widget, QAccessible::Role role, Value value);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // The value as a read-only text without a caret or selection: the
    // accessibility bus of Linux desktops carries only numbers as values.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Tells assistive technology that the value went from one text to another.
    static void announce(QWidget *widget, const QString &from, const QString &to);

private:
    Value m_value;
};
