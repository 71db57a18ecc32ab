// The map as the file operations see it: the canvas's picture and the two size boxes.
#include "files/canvasdocument.h"

#include "map/mapcanvas.h"

#include <QLineEdit>

CanvasDocument::CanvasDocument(MapCanvas &canvas, QLineEdit &columnsBox, QLineEdit &rowsBox)
    : m_canvas(canvas)
    , m_columns(columnsBox)
    , m_rows(rowsBox)
{
}

Picture &CanvasDocument::picture()
{
    return m_canvas.picture();
}

void CanvasDocument::pictureChanged()
{
    m_canvas.refresh();
}

QString CanvasDocument::columnsText() const
{
    return m_columns.text();
}

QString CanvasDocument::rowsText() const
{
    return m_rows.text();
}

void CanvasDocument::setColumnsText(const QString &text)
{
    m_columns.setText(text);
}

void CanvasDocument::setRowsText(const QString &text)
{
    m_rows.setText(text);
}
