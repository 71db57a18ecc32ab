// Stripe periods are 8 or 16 pixels and symmetric about the cell middle, so any cell joins any other.
#include "trackpainter.h"
#include "palette.h"

#include <cmath>

namespace {

double wrap(double along, double period)
{
    double r = std::fmod(along, period);
    return r < 0 ? r + period : r;
}

} // namespace

bool TrackPainter::isEdge(const Track &track, int x, int y)
{
    return !track.covers(x - 1, y) || !track.covers(x + 1, y) || !track.covers(x, y - 1)
           || !track.covers(x, y + 1);
}

void TrackPainter::band(PixelCanvas &canvas, const Track &track, QRgb fill, QRgb edge)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (track.covers(x, y))
                canvas.set(x, y, isEdge(track, x, y) ? edge : fill);
}

void TrackPainter::dashedOutline(PixelCanvas &canvas, const Track &track, QRgb edge, QRgb fill)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            if (!track.covers(x, y))
                continue;
            const bool on = wrap(track.probe(x + 0.5, y + 0.5).along, 8) < 4;
            canvas.set(x, y, isEdge(track, x, y) && on ? edge : fill);
        }
}

void TrackPainter::centreLine(PixelCanvas &canvas, const Track &track, double halfThickness, QRgb colour,
                              bool (*dash)(double along))
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Track::Probe p = track.probe(x + 0.5, y + 0.5);
            if (p.excess < 0 && std::abs(p.across) < halfThickness && dash(p.along))
                canvas.set(x, y, colour);
        }
}

void TrackPainter::mainLine(PixelCanvas &canvas, const Track &track)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Track::Probe p = track.probe(x + 0.5, y + 0.5);
            if (p.excess >= 0)
                continue;
            // Black blocks of 8 centred on each cell edge and on the cell middle.
            const bool black = isEdge(track, x, y) || wrap(p.along + 4, 16) < 8;
            canvas.set(x, y, black ? Palette::black : Palette::white);
        }
}

void TrackPainter::otherLine(PixelCanvas &canvas, const Track &track, QRgb colour)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Track::Probe p = track.probe(x + 0.5, y + 0.5);
            if (p.excess >= 0)
                continue;
            const double a = std::abs(p.across);
            const double phase = wrap(p.along, 8);
            if (a < 1 || (a < 4 && phase >= 3 && phase < 5))
                canvas.set(x, y, colour);
        }
}

bool TrackPainter::wideRoadDash(double along)
{
    return wrap(along, 16) >= 4 && wrap(along, 16) < 12;
}
