// The map's part of the main window: the canvas and the tile palette in their viewports, with their scroll bars and the page button.
#pragma once

#include <QList>
#include <QObject>
#include <memory>

class MapCanvas;
class MapEditor;
class QWidget;
class WheelRouter;

class MapArea : public QObject
{
    Q_OBJECT
public:
    // Laid on the window in the places of its layout, every press and pick
    // handed to the editor.
    MapArea(MapEditor &editor, QWidget *window);
    ~MapArea() override;

    MapCanvas *canvas() const { return m_canvas; }
    QWidget *canvasViewport() const { return m_canvasViewport; }
    // Where a wheel turned over the window scrolls.
    WheelRouter &wheel() const { return *m_wheel; }
    // The page button and the scroll bars: moves over them leave the
    // toolbar's highlight as it is.
    const QList<QWidget *> &controls() const { return m_controls; }

private:
    MapCanvas *m_canvas = nullptr;
    QWidget *m_canvasViewport = nullptr;
    std::unique_ptr<WheelRouter> m_wheel;
    QList<QWidget *> m_controls;
};
