// A painted toolbar or panel button as assistive technology finds it: a push button named by its tooltip, lying over the picture without drawing or taking the pointer.
#include "ui/stripbutton.h"

StripButton::StripButton(const QString &name, const QString &description, const QRect &place,
                         QWidget *host)
    : QAbstractButton(host)
{
    setAccessibleName(name);
    setAccessibleDescription(description);
    setGeometry(place);
    // The host paints the picture and the highlight and takes every press,
    // move and tooltip itself; a press through the accessibility bus clicks
    // this one. The key table runs before the focused control, so a focused
    // button would stamp on Enter: it never takes the focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void StripButton::paintEvent(QPaintEvent *)
{
}
