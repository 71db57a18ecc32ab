// Distance tests against segments and quarter arcs; everything else (outlines, stripes) is derived from them.
#include "track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QPointF Track::edgeMidpoint(Arm arm, double beyond)
{
    switch (arm) {
    case North: return {16, -beyond};
    case East: return {32 + beyond, 16};
    case South: return {16, 32 + beyond};
    case West: return {-beyond, 16};
    }
    return {16, 16};
}

Track Track::arms(int armMask, double halfWidth)
{
    Track t;
    const QPointF centre(16, 16);
    const bool horizontal = (armMask & (East | West)) == (East | West);
    const bool vertical = (armMask & (North | South)) == (North | South);
    // Whole straight lines keep "along" equal to the pixel coordinate, so stripes line up cell to cell.
    if (horizontal)
        t.addSegment(edgeMidpoint(West, 16), edgeMidpoint(East, 16), halfWidth, halfWidth);
    if (vertical)
        t.addSegment(edgeMidpoint(North, 16), edgeMidpoint(South, 16), halfWidth, halfWidth);
    for (Arm arm : {North, East, South, West}) {
        if (!(armMask & arm))
            continue;
        if ((horizontal && (arm == East || arm == West)) || (vertical && (arm == North || arm == South)))
            continue;
        t.addSegment(edgeMidpoint(arm, 16), centre, halfWidth, halfWidth);
    }
    return t;
}

Track Track::curve(Arm first, Arm second, double halfWidth)
{
    const int mask = first | second;
    QPointF corner;
    double start = 0;
    // Angles are anticlockwise from east in paper orientation (y up).
    if (mask == (North | East)) {
        corner = {32, 0};
        start = 180;
    } else if (mask == (East | South)) {
        corner = {32, 32};
        start = 90;
    } else if (mask == (South | West)) {
        corner = {0, 32};
        start = 0;
    } else {
        corner = {0, 0};
        start = 270;
    }
    Track t;
    t.addArc(corner, 16, start, halfWidth);
    for (Arm arm : {first, second})
        t.addSegment(edgeMidpoint(arm, 16), edgeMidpoint(arm), halfWidth, halfWidth);
    return t;
}

void Track::addSegment(QPointF from, QPointF to, double halfWidthFrom, double halfWidthTo)
{
    Piece p;
    p.a = from;
    p.b = to;
    p.halfWidthA = halfWidthFrom;
    p.halfWidthB = halfWidthTo;
    m_pieces.push_back(p);
}

void Track::addArc(QPointF centre, double radius, double startDegrees, double halfWidth)
{
    Piece p;
    p.arc = true;
    p.a = centre;
    p.radius = radius;
    p.startDegrees = startDegrees;
    p.halfWidthA = p.halfWidthB = halfWidth;
    m_pieces.push_back(p);
}

void Track::merge(const Track &other)
{
    m_pieces.insert(m_pieces.end(), other.m_pieces.begin(), other.m_pieces.end());
}

Track::Probe Track::probe(double x, double y) const
{
    Probe best;
    for (const Piece &p : m_pieces) {
        Probe here;
        if (p.arc) {
            const double u = x - p.a.x();
            const double v = p.a.y() - y;
            double angle = std::atan2(v, u) * 180.0 / std::numbers::pi - p.startDegrees;
            while (angle < 0)
                angle += 360;
            if (angle > 90)
                continue;
            here.across = std::hypot(u, v) - p.radius;
            here.along = angle / 90.0 * 32.0;
            here.excess = std::abs(here.across) - p.halfWidthA;
        } else {
            const QPointF d = p.b - p.a;
            const double length = std::hypot(d.x(), d.y());
            const QPointF dir = d / length;
            const double proj = (x - p.a.x()) * dir.x() + (y - p.a.y()) * dir.y();
            const double t = std::clamp(proj / length, 0.0, 1.0);
            const QPointF nearest = p.a + d * t;
            const double dist = std::hypot(x - nearest.x(), y - nearest.y());
            here.across = (x - p.a.x()) * dir.y() - (y - p.a.y()) * dir.x();
            here.along = proj;
            here.excess = dist - (p.halfWidthA + (p.halfWidthB - p.halfWidthA) * t);
        }
        if (here.excess < best.excess)
            best = here;
    }
    return best;
}

bool Track::covers(int x, int y) const
{
    return probe(x + 0.5, y + 0.5).excess < 0;
}
