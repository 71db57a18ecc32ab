// The palette strip: shows the tile sheet page with the selection marker and the tool sheet, and turns presses into picked cells.
#pragma once

#include "core/colour.h"
#include "model/map/sizerule.h"
#include "ui/map/tilenames.h"

#include <QWidget>

class TileSelection;

class TilePalette : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Cell = SizeRule::Cell;
    static constexpr int StripWidth = 192;
    static constexpr int StripHeight = 896;
    static constexpr Bgr MarkerBorder = 0x0000FF;
    static constexpr Bgr MarkerFill = 0xC0FFFF;
    static constexpr int MarkerBorderWidth = 3;

    explicit TilePalette(const TileSelection &selection, QWidget *parent = nullptr);

    // The manual whose index names the tiles.
    void setTileIndex(const QString &manualPath);
    // The tile under the marker on the page shown, by the index's name, or
    // by its page and cell where the index names none.
    QString tileText() const;

signals:
    // A press on a cell of the tile sheet, or of the tool sheet (in the tool
    // sheet's own cells), with any button.
    void tilePicked(QPoint cell);
    void toolPicked(QPoint cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void selectionChanged(const QRect &stripArea);

    const TileSelection &m_selection;
    TileNames m_names;
    // What assistive technology was last told of the marker.
    QString m_toldTile;
};
