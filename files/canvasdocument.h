// The map as the file operations see it: the canvas's picture and the two size boxes.
#pragma once

#include "files/mapfiles.h"

class MapCanvas;
class QLineEdit;

class CanvasDocument final : public MapFiles::Document
{
public:
    CanvasDocument(MapCanvas &canvas, QLineEdit &columnsBox, QLineEdit &rowsBox);

    Picture &picture() override;
    void pictureChanged() override;
    QString columnsText() const override;
    QString rowsText() const override;
    void setColumnsText(const QString &text) override;
    void setRowsText(const QString &text) override;

private:
    MapCanvas &m_canvas;
    QLineEdit &m_columns;
    QLineEdit &m_rows;
};
