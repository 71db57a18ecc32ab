// The toolbar and panel buttons: which surface each lies on and what its tooltip says.
#pragma once

#include "core/ids.h"

#include <QList>
#include <QString>
#include <optional>

class CommandTable
{
public:
    struct Row
    {
        Command command;
        // The surface the button lies on, which also shows its highlight.
        HighlightHolder holder;
        QString tooltip;
    };

    static const QList<Row> &rows();
    static std::optional<Row> row(Command command);
    // Where a command's button lies; the toolbar for an unknown one.
    static HighlightHolder holderOf(Command command);
};
