// Renders Track geometry as roads, rivers and the two kinds of railway line.
#pragma once

#include "pixelcanvas.h"
#include "track.h"

class TrackPainter
{
public:
    // A filled band with a one-pixel outline; neighbours outside the cell are consulted so outlines join.
    static void band(PixelCanvas &canvas, const Track &track, QRgb fill, QRgb edge);
    // Only the outline, dashed, for roads running underground.
    static void dashedOutline(PixelCanvas &canvas, const Track &track, QRgb edge, QRgb fill);
    // Marks along the centre line, where `dash(along)` says so.
    static void centreLine(PixelCanvas &canvas, const Track &track, double halfThickness, QRgb colour,
                           bool (*dash)(double along));
    // The main-line symbol: black edges and alternating black and white blocks, 6 pixels wide.
    static void mainLine(PixelCanvas &canvas, const Track &track);
    // Other railways: a 2-pixel line with cross ticks every 8 pixels.
    static void otherLine(PixelCanvas &canvas, const Track &track, QRgb colour);

    // True where the band has a neighbour (inside or outside the cell) that is off the band.
    static bool isEdge(const Track &track, int x, int y);

    static bool wideRoadDash(double along);
};
