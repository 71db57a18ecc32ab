// Which button shows the yellow hover highlight: one on the toolbar or one on a side panel.
#pragma once

#include "core/ids.h"

#include <QObject>

class ButtonStrip;
class QWidget;

class HoverHighlight : public QObject
{
    Q_OBJECT
public:
    HoverHighlight(ButtonStrip &toolbar, ButtonStrip &settings, ButtonStrip &files,
                   QObject *parent = nullptr);

    void hover(Command command);
    // Hides the highlight of the surface that showed it last.
    void leave();

    // Moving the pointer over the surface hides the highlight.
    void leaveOnMovesOver(QWidget *surface);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ButtonStrip &strip(HighlightHolder holder) const;

    ButtonStrip &m_toolbar;
    ButtonStrip &m_settings;
    ButtonStrip &m_files;
    HighlightHolder m_holder = HighlightHolder::Toolbar;
};
