// A side panel laid over the main window: flat frame, dark title bar and a close button.
#include "ui/sidepanel.h"

#include "core/uistyle.h"

#include <QPainter>
#include <QPaintEvent>

SidePanel::SidePanel(QSize size, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_buttons(new ButtonStrip(this, QPoint(1, 1)))
{
    setFixedSize(size);
    setWindowTitle(title);
    setAccessibleName(title.trimmed());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The panel keeps its own light surface under any theme, so its captions
    // and the labels on it keep the program's dark text; under a dark theme
    // they would take the theme's light text and vanish. Controls with
    // surfaces of their own still follow the theme.
    QPalette own = palette();
    own.setColor(QPalette::Window, UiStyle::colour(UiStyle::PanelBackground));
    own.setColor(QPalette::WindowText, UiStyle::colour(UiStyle::CaptionText));
    setPalette(own);
    hide();
}

void SidePanel::setTitle(const QString &title)
{
    if (windowTitle() == title)
        return;
    setWindowTitle(title);
    setAccessibleName(title.trimmed());
    update(0, 0, width(), TitleHeight + 1);
}

void SidePanel::setContent(QWidget *content)
{
    content->setParent(this);
    content->setGeometry(rect().adjusted(1, 1, -1, -1));
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setMouseTracking(true);
}

void SidePanel::addCaption(const QString &text, QPoint topLeft)
{
    m_captions.append({text, topLeft});
}

void SidePanel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(rect(), UiStyle::colour(UiStyle::PanelBackground));
    for (const Caption &c : m_captions)
        UiStyle::drawCaption(p, c.topLeft, c.text, UiStyle::colour(UiStyle::CaptionText));
    // The frame's one pixel lies outside the inner area that the title and
    // the buttons count from.
    p.translate(1, 1);
    const QRect title(0, 0, width(), TitleHeight);
    p.fillRect(title, UiStyle::colour(UiStyle::TitleBackground));
    p.setPen(UiStyle::colour(UiStyle::TitleText));
    p.setFont(UiStyle::font(UiStyle::PGothic, 12));
    p.drawText(title, Qt::AlignLeft | Qt::AlignTop, windowTitle());
    m_buttons->paintButtons(p, event->rect().translated(-1, -1));
    m_buttons->paintHighlight(p);
    p.resetTransform();
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
