// A painted toolbar or panel button as assistive technology finds it: a push button named by its tooltip, lying over the picture without drawing or taking the pointer.
#pragma once

#include <QAbstractButton>

class StripButton : public QAbstractButton
{
    Q_OBJECT
public:
    // The description lists the button's shortcut, if it has one.
    StripButton(const QString &name, const QString &description, const QRect &place,
                QWidget *host);

protected:
    void paintEvent(QPaintEvent *event) override;
};
