// Which button shows the yellow hover highlight: one on the toolbar or one on a side panel.
#include "ui/hoverhighlight.h"

#include "core/commandtable.h"
#include "ui/buttonstrip.h"

#include <QEvent>
#include <QWidget>

HoverHighlight::HoverHighlight(ButtonStrip &toolbar, ButtonStrip &settings, ButtonStrip &files,
                               QObject *parent)
    : QObject(parent)
    , m_toolbar(toolbar)
    , m_settings(settings)
    , m_files(files)
{
    for (ButtonStrip *s : {&m_toolbar, &m_settings, &m_files}) {
        connect(s, &ButtonStrip::hovered, this, &HoverHighlight::hover);
        connect(s, &ButtonStrip::surfaceHovered, this, &HoverHighlight::leave);
    }
}

ButtonStrip &HoverHighlight::strip(HighlightHolder holder) const
{
    switch (holder) {
    case HighlightHolder::SettingsPanel: return m_settings;
    case HighlightHolder::FilePanel: return m_files;
    case HighlightHolder::Toolbar: break;
    }
    return m_toolbar;
}

void HoverHighlight::hover(Command command)
{
    m_holder = CommandTable::holderOf(command);
    strip(m_holder).showHighlight(command);
}

void HoverHighlight::leave()
{
    strip(m_holder).hideHighlight();
}

void HoverHighlight::leaveOnMovesOver(QWidget *surface)
{
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
}

bool HoverHighlight::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        leave();
    return false;
}
