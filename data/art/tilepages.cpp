// Page 0 holds what nearly every map needs; later pages hold colour variants, areas and extras.
#include "tilepages.h"
#include "mapsymbols.h"
#include "palette.h"
#include "pixelcanvas.h"
#include "track.h"
#include "trackpainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using Cell = std::function<void(PixelCanvas &)>;
using Cells = std::vector<Cell>;
using Sym = MapSymbols::Symbol;

// Fixed widths shared by every tile so that any two neighbours join: all bands are centred on the cell.
constexpr double narrowHalf = 6;    // road pixels 10..21
constexpr double wideHalf = 10;     // road pixels 6..25
constexpr double riverHalf = 8;     // water pixels 8..23
constexpr double mainLineHalf = 3;  // rail pixels 13..18
constexpr double otherLineHalf = 4; // ticks 12..19, line 15..16

constexpr int N = Track::North;
constexpr int E = Track::East;
constexpr int S = Track::South;
constexpr int W = Track::West;

struct RoadStyle
{
    QRgb fill;
    QRgb edge;
    QRgb marking; // centre lines and crosswalks
};

constexpr RoadStyle greyRoad{Palette::roadFill, Palette::roadEdge, Palette::white};
constexpr RoadStyle mainRoad{Palette::mainRoadFill, Palette::mainRoadEdge, Palette::white};
constexpr RoadStyle whiteRoad{Palette::white, Palette::black, Palette::lightGrey};
constexpr QRgb tunnelFill = qRgb(236, 236, 236);
// The hill a tunnel runs through, so a portal reads as a road entering high ground.
constexpr QRgb hillFill = qRgb(222, 236, 200);

// Maps (along, across) measured from one edge of the cell to pixel coordinates, so a drawing is
// written once and turned to face any edge.
struct Facing
{
    int from;
    QPoint at(int along, int across) const
    {
        switch (from) {
        case E: return {31 - along, across};
        case N: return {across, along};
        case S: return {across, 31 - along};
        default: return {along, across};
        }
    }
    void set(PixelCanvas &c, int along, int across, QRgb colour) const
    {
        const QPoint p = at(along, across);
        c.set(p.x(), p.y(), colour);
    }
    void fill(PixelCanvas &c, int along, int across, int length, int width, QRgb colour) const
    {
        for (int i = 0; i < length; ++i)
            for (int j = 0; j < width; ++j)
                set(c, along + i, across + j, colour);
    }
    int opposite() const { return from == W ? E : from == E ? W : from == N ? S : N; }
};

Track::Arm arm(int a)
{
    return Track::Arm(a);
}

bool straight(int arms)
{
    return arms == (E | W) || arms == (N | S);
}

Track straightTrack(int fromSide, const std::vector<std::pair<double, double>> &widths)
{
    // widths: (position along from `fromSide`, half width) breakpoints, joined by tapering segments.
    Track t;
    auto point = [&](double along) {
        switch (fromSide) {
        case E: return QPointF(32 - along, 16);
        case N: return QPointF(16, along);
        case S: return QPointF(16, 32 - along);
        default: return QPointF(along, 16);
        }
    };
    for (size_t i = 0; i + 1 < widths.size(); ++i)
        t.addSegment(point(widths[i].first), point(widths[i + 1].first), widths[i].second, widths[i + 1].second);
    return t;
}

void crosswalk(PixelCanvas &c, int fromSide, int along, int length, QRgb colour)
{
    const Facing f{fromSide};
    for (int bar : {12, 15, 18})
        f.fill(c, along, bar, length, 2, colour);
}

Cell symbol(Sym s, QRgb ink = Palette::black)
{
    return [=](PixelCanvas &c) { MapSymbols::draw(c, s, ink); };
}

Cell road(int arms, RoadStyle s)
{
    return [=](PixelCanvas &c) { TrackPainter::band(c, Track::arms(arms, narrowHalf), s.fill, s.edge); };
}

Cell roadCurve(int a, int b, RoadStyle s)
{
    return [=](PixelCanvas &c) { TrackPainter::band(c, Track::curve(arm(a), arm(b), narrowHalf), s.fill, s.edge); };
}

Cell roadCentreLine(int arms, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        const Track t = Track::arms(arms, narrowHalf);
        TrackPainter::band(c, t, s.fill, s.edge);
        TrackPainter::centreLine(c, t, 1, s.marking, TrackPainter::wideRoadDash);
    };
}

Cell roadCrosswalk(int arms, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        TrackPainter::band(c, Track::arms(arms, narrowHalf), s.fill, s.edge);
        crosswalk(c, arms == (E | W) ? W : N, 12, 8, s.marking);
    };
}

Cell crossingWithCrosswalks(RoadStyle s)
{
    return [=](PixelCanvas &c) {
        TrackPainter::band(c, Track::arms(N | E | S | W, narrowHalf), s.fill, s.edge);
        for (int side : {N, E, S, W})
            crosswalk(c, side, 2, 6, s.marking);
    };
}

Cell wideRoad(int arms, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        const Track t = Track::arms(arms, wideHalf);
        TrackPainter::band(c, t, s.fill, s.edge);
        if (straight(arms))
            TrackPainter::centreLine(c, t, 1, s.marking, TrackPainter::wideRoadDash);
    };
}

Cell wideCurve(int a, int b, RoadStyle s)
{
    return [=](PixelCanvas &c) { TrackPainter::band(c, Track::curve(arm(a), arm(b), wideHalf), s.fill, s.edge); };
}

Cell wideWithBranch(int wideArms, int branch, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        const Track main = Track::arms(wideArms, wideHalf);
        Track t = main;
        t.merge(Track::arms(branch, narrowHalf));
        TrackPainter::band(c, t, s.fill, s.edge);
        TrackPainter::centreLine(c, main, 1, s.marking, TrackPainter::wideRoadDash);
    };
}

Cell narrowing(int wideSide, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        const Track t = straightTrack(wideSide, {{-16, wideHalf}, {8, wideHalf}, {24, narrowHalf}, {48, narrowHalf}});
        TrackPainter::band(c, t, s.fill, s.edge);
    };
}

Cell mainLine(int arms)
{
    return [=](PixelCanvas &c) { TrackPainter::mainLine(c, Track::arms(arms, mainLineHalf)); };
}

Cell mainCurve(int a, int b)
{
    return [=](PixelCanvas &c) { TrackPainter::mainLine(c, Track::curve(arm(a), arm(b), mainLineHalf)); };
}

Cell otherLine(int arms)
{
    return [=](PixelCanvas &c) { TrackPainter::otherLine(c, Track::arms(arms, otherLineHalf), Palette::black); };
}

Cell otherCurve(int a, int b)
{
    return [=](PixelCanvas &c) {
        TrackPainter::otherLine(c, Track::curve(arm(a), arm(b), otherLineHalf), Palette::black);
    };
}

Cell station(bool horizontal, bool mainKind)
{
    return [=](PixelCanvas &c) {
        const int arms = horizontal ? (E | W) : (N | S);
        if (mainKind)
            TrackPainter::mainLine(c, Track::arms(arms, mainLineHalf));
        else
            TrackPainter::otherLine(c, Track::arms(arms, otherLineHalf), Palette::black);
        const int x = horizontal ? 3 : 10;
        const int y = horizontal ? 10 : 3;
        const int w = horizontal ? 26 : 12;
        const int h = horizontal ? 12 : 26;
        c.fillRect(x, y, w, h, Palette::black);
        c.fillRect(x + 1, y + 1, w - 2, h - 2, mainKind ? Palette::red : Palette::white);
        if (!mainKind) {
            if (horizontal)
                c.fillRect(x + 1, 15, w - 2, 2, Palette::black);
            else
                c.fillRect(15, y + 1, 2, h - 2, Palette::black);
        }
    };
}

Cell levelCrossing(int railArms, bool mainKind, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        const int roadArms = railArms == (E | W) ? (N | S) : (E | W);
        TrackPainter::band(c, Track::arms(roadArms, narrowHalf), s.fill, s.edge);
        if (mainKind)
            TrackPainter::mainLine(c, Track::arms(railArms, mainLineHalf));
        else
            TrackPainter::otherLine(c, Track::arms(railArms, otherLineHalf), Palette::black);
    };
}

Cell river(int arms)
{
    return [=](PixelCanvas &c) {
        TrackPainter::band(c, Track::arms(arms, riverHalf), Palette::waterFill, Palette::waterEdge);
    };
}

Cell riverCurve(int a, int b)
{
    return [=](PixelCanvas &c) {
        TrackPainter::band(c, Track::curve(arm(a), arm(b), riverHalf), Palette::waterFill, Palette::waterEdge);
    };
}

Cell riverSource(int side)
{
    return [=](PixelCanvas &c) {
        const Track t = straightTrack(side, {{-16, riverHalf}, {6, riverHalf}, {22, 2}});
        TrackPainter::band(c, t, Palette::waterFill, Palette::waterEdge);
    };
}

// A line ending at a buffer stop, for termini and sidings.
Cell railEnd(bool mainKind)
{
    return [=](PixelCanvas &c) {
        if (mainKind)
            TrackPainter::mainLine(c, straightTrack(W, {{-16, mainLineHalf}, {21, mainLineHalf}}));
        else
            TrackPainter::otherLine(c, straightTrack(W, {{-16, otherLineHalf}, {21, otherLineHalf}}), Palette::black);
        c.fillRect(21, 10, 4, 12, Palette::black);
    };
}

void parapets(PixelCanvas &c, int crossingSide, int innerHalf, int spanHalf)
{
    // Bridge railings beside the deck with the flared ends of the bridge map symbol.
    const Facing f{crossingSide};
    const int lo = 15 - innerHalf;
    const int hi = 16 + innerHalf;
    const int start = 16 - spanHalf;
    const int end = 15 + spanHalf;
    f.fill(c, start, lo - 1, end - start + 1, 2, Palette::black);
    f.fill(c, start, hi, end - start + 1, 2, Palette::black);
    for (int k = 1; k <= 2; ++k) {
        f.set(c, start - k, lo - 1 - k, Palette::black);
        f.set(c, end + k, lo - 1 - k, Palette::black);
        f.set(c, start - k, hi + 1 + k, Palette::black);
        f.set(c, end + k, hi + 1 + k, Palette::black);
    }
}

Cell bridge(int roadArms, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        const int riverArms = roadArms == (E | W) ? (N | S) : (E | W);
        TrackPainter::band(c, Track::arms(riverArms, riverHalf), Palette::waterFill, Palette::waterEdge);
        TrackPainter::band(c, Track::arms(roadArms, narrowHalf), s.fill, s.edge);
        parapets(c, roadArms == (E | W) ? W : N, 6, 10);
    };
}

Cell railBridge(int railArms, bool mainKind)
{
    return [=](PixelCanvas &c) {
        const int riverArms = railArms == (E | W) ? (N | S) : (E | W);
        TrackPainter::band(c, Track::arms(riverArms, riverHalf), Palette::waterFill, Palette::waterEdge);
        const Facing f{railArms == (E | W) ? W : N};
        f.fill(c, 6, 11, 20, 10, Palette::white);
        if (mainKind)
            TrackPainter::mainLine(c, Track::arms(railArms, mainLineHalf));
        else
            TrackPainter::otherLine(c, Track::arms(railArms, otherLineHalf), Palette::black);
        parapets(c, f.from, 5, 10);
    };
}

Cell overpass(int roadArms, bool mainKind, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        const int railArms = roadArms == (E | W) ? (N | S) : (E | W);
        if (mainKind)
            TrackPainter::mainLine(c, Track::arms(railArms, mainLineHalf));
        else
            TrackPainter::otherLine(c, Track::arms(railArms, otherLineHalf), Palette::black);
        TrackPainter::band(c, Track::arms(roadArms, narrowHalf), s.fill, s.edge);
        parapets(c, roadArms == (E | W) ? W : N, 6, 7);
    };
}

Cell tunnel(int arms, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        c.fill(hillFill);
        TrackPainter::dashedOutline(c, Track::arms(arms, narrowHalf), s.edge, tunnelFill);
    };
}

Cell portal(int roadSide, RoadStyle s)
{
    return [=](PixelCanvas &c) {
        const Facing f{roadSide};
        const Track t = Track::arms(roadSide | f.opposite(), narrowHalf);
        f.fill(c, 16, 0, 16, 32, hillFill);
        for (int along = 0; along < 32; ++along)
            for (int across = 0; across < 32; ++across) {
                const QPoint p = f.at(along, across);
                if (!t.covers(p.x(), p.y()))
                    continue;
                const bool edge = TrackPainter::isEdge(t, p.x(), p.y());
                QRgb colour = edge ? s.edge : s.fill;
                if (along >= 16)
                    colour = edge && (along % 8) < 4 ? s.edge : tunnelFill;
                c.set(p.x(), p.y(), colour);
            }
        // The portal: a thick bar across each road edge with ends flaring back towards the open road.
        f.fill(c, 14, 4, 3, 6, Palette::black);
        f.fill(c, 14, 22, 3, 6, Palette::black);
        for (int k = 1; k <= 3; ++k) {
            f.fill(c, 14 - k, 4 - k, 2, 1, Palette::black);
            f.fill(c, 14 - k, 27 + k, 2, 1, Palette::black);
        }
    };
}

// Areas: a region chosen by a predicate on pixel coordinates (valid outside the cell too).
Cell area(std::function<bool(int, int)> inside, QRgb fill, QRgb edge)
{
    return [=](PixelCanvas &c) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!inside(x, y))
                    continue;
                const bool border = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                c.set(x, y, border ? edge : fill);
            }
    };
}

// The twelve shore pieces plus the full area, for seas, lakes, parks and city blocks.
Cells areaSet(QRgb fill, QRgb edge)
{
    auto quadrant = [](int x, int y, int cx, int cy) {
        const double u = x + 0.5 - cx;
        const double v = y + 0.5 - cy;
        return u * u + v * v < 16.0 * 16.0;
    };
    Cells cells;
    cells.push_back(area([](int, int) { return true; }, fill, fill));
    cells.push_back(area([](int, int y) { return y >= 16; }, fill, edge));
    cells.push_back(area([](int, int y) { return y < 16; }, fill, edge));
    cells.push_back(area([](int x, int) { return x >= 16; }, fill, edge));
    cells.push_back(area([](int x, int) { return x < 16; }, fill, edge));
    // Convex corners: area only in one quarter, bounded by an arc through the edge midpoints.
    for (const QPoint corner : {QPoint(32, 32), QPoint(0, 32), QPoint(32, 0), QPoint(0, 0)}) {
        cells.push_back(area(
            [=](int x, int y) {
                const bool inQuarter = (corner.x() ? x >= 0 : x < 32) && (corner.y() ? y >= 0 : y < 32);
                return inQuarter && quadrant(x, y, corner.x(), corner.y());
            },
            fill, edge));
    }
    // Concave corners: everything except the far quarter, placed after the convex ones they pair with.
    for (const QPoint corner : {QPoint(0, 0), QPoint(32, 0), QPoint(0, 32), QPoint(32, 32)}) {
        cells.push_back(area(
            [=](int x, int y) {
                const bool farX = corner.x() ? x >= 32 : x < 0;
                const bool farY = corner.y() ? y >= 32 : y < 0;
                return farX || farY || !quadrant(x, y, corner.x(), corner.y());
            },
            fill, edge));
    }
    cells.push_back(area([](int x, int y) { return x + y >= 31; }, fill, edge));
    cells.push_back(area([](int x, int y) { return x <= y; }, fill, edge));
    cells.push_back(area([](int x, int y) { return x >= y; }, fill, edge));
    cells.push_back(area([](int x, int y) { return x + y <= 31; }, fill, edge));
    cells.push_back(area(
        [](int x, int y) {
            const double cx = std::clamp(x + 0.5, 9.0, 23.0);
            const double cy = std::clamp(y + 0.5, 9.0, 23.0);
            return (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) < 36.0;
        },
        fill, edge));
    return cells;
}

Cell pond()
{
    return [](PixelCanvas &c) {
        c.ellipse(16, 16, 13, 10, Palette::waterEdge);
        c.ellipse(16, 16, 12, 9, Palette::waterFill);
    };
}

Cell house(QRgb roof)
{
    return [=](PixelCanvas &c) {
        c.fillRect(7, 15, 18, 12, Palette::darkGrey);
        c.fillRect(8, 16, 16, 10, Palette::white);
        c.polygon({{16, 4}, {28, 16}, {4, 16}}, roof);
        c.fillRect(14, 19, 4, 7, Palette::brown);
        c.fillRect(9, 18, 4, 3, Palette::lightBlue);
        c.fillRect(19, 18, 4, 3, Palette::lightBlue);
    };
}

Cell tower(QRgb body, int floors)
{
    return [=](PixelCanvas &c) {
        const int top = 28 - floors * 4;
        c.fillRect(8, top, 16, 28 - top, Palette::darkGrey);
        c.fillRect(9, top + 1, 14, 26 - top, body);
        for (int f = 0; f < floors - 1; ++f)
            for (int x : {10, 14, 18})
                c.fillRect(x, top + 2 + f * 4, 3, 2, Palette::lightBlue);
        c.fillRect(14, 24, 4, 4, Palette::darkGrey);
    };
}

Cell factoryBuilding()
{
    return [](PixelCanvas &c) {
        c.fillRect(22, 4, 4, 12, Palette::darkGrey);
        c.polygon({{4, 28}, {4, 14}, {10, 9}, {10, 14}, {16, 9}, {16, 14}, {22, 9}, {22, 14}, {28, 14}, {28, 28}},
                  Palette::grey);
        for (int x : {6, 12, 18, 23})
            c.fillRect(x, 19, 3, 3, Palette::yellow);
    };
}

Cell patternArea(QRgb fill, Sym marks)
{
    return [=](PixelCanvas &c) {
        c.fill(fill);
        MapSymbols::draw(c, marks);
    };
}

bool routeDash(double along)
{
    const double phase = along - 8 * std::floor(along / 8);
    return phase >= 2 && phase < 6;
}

// A walking route: red dashes along the middle, alone or over a road.
Cell route(int a, int b, bool onRoad)
{
    return [=](PixelCanvas &c) {
        const bool bend = (a | b) != (E | W) && (a | b) != (N | S);
        const Track road = bend ? Track::curve(arm(a), arm(b), narrowHalf) : Track::arms(a | b, narrowHalf);
        const Track line = bend ? Track::curve(arm(a), arm(b), 1) : Track::arms(a | b, 1);
        if (onRoad)
            TrackPainter::band(c, road, greyRoad.fill, greyRoad.edge);
        TrackPainter::centreLine(c, line, 1, Palette::red, routeDash);
    };
}

Cell stairs(bool horizontal)
{
    return [=](PixelCanvas &c) {
        const Facing f{horizontal ? W : N};
        f.fill(c, 0, 10, 32, 12, Palette::white);
        f.fill(c, 0, 10, 32, 1, Palette::darkGrey);
        f.fill(c, 0, 21, 32, 1, Palette::darkGrey);
        for (int along = 1; along < 32; along += 4)
            f.fill(c, along, 11, 1, 10, Palette::darkGrey);
    };
}

Cell fence(bool horizontal, QRgb colour, bool comb)
{
    return [=](PixelCanvas &c) {
        const Facing f{horizontal ? W : N};
        f.fill(c, 0, 15, 32, 2, colour);
        for (int along = 3; along < 32; along += 8) {
            if (comb)
                f.fill(c, along, 17, 2, 4, colour);
            else
                f.fill(c, along, 12, 2, 8, colour);
        }
    };
}

Cell arrowTile(int eighth)
{
    return [=](PixelCanvas &c) { MapSymbols::arrow(c, eighth, Palette::red, Palette::darkRed); };
}

Cell framedBlock(QRgb fill, QRgb edge)
{
    return [=](PixelCanvas &c) {
        c.fillRect(2, 2, 28, 28, edge);
        c.fillRect(3, 3, 26, 26, fill);
    };
}

void append(Cells &to, const Cells &from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// Narrow roads in one colour: 24 cells, 4 rows.
Cells roadSet(RoadStyle s)
{
    return {
        road(E | W, s), road(N | S, s), road(E | S, s), road(S | W, s), road(N | E, s), road(N | W, s),
        road(E | S | W, s), road(N | S | W, s), road(N | E | W, s), road(N | E | S, s), road(N | E | S | W, s),
        crossingWithCrosswalks(s),
        road(W, s), road(E, s), road(N, s), road(S, s), roadCrosswalk(E | W, s), roadCrosswalk(N | S, s),
        roadCurve(E, S, s), roadCurve(S, W, s), roadCurve(N, E, s), roadCurve(N, W, s),
        roadCentreLine(E | W, s), roadCentreLine(N | S, s),
    };
}

// Wide roads and their joins with narrow ones: 24 cells, 4 rows.
Cells wideSet(RoadStyle s)
{
    return {
        wideRoad(E | W, s), wideRoad(N | S, s), wideRoad(N | E | S | W, s),
        wideWithBranch(E | W, N, s), wideWithBranch(E | W, S, s), wideWithBranch(N | S, E, s),
        wideWithBranch(N | S, W, s), wideRoad(E | S, s), wideRoad(S | W, s), wideRoad(N | E, s), wideRoad(N | W, s),
        narrowing(W, s),
        narrowing(E, s), narrowing(N, s), narrowing(S, s),
        wideRoad(E | S | W, s), wideRoad(N | S | W, s), wideRoad(N | E | W, s),
        wideRoad(N | E | S, s), wideCurve(E, S, s), wideCurve(S, W, s), wideCurve(N, E, s), wideCurve(N, W, s),
        wideRoad(W, s),
    };
}

Cells page0()
{
    Cells p;
    const Cells roads = roadSet(greyRoad);
    p.insert(p.end(), roads.begin(), roads.begin() + 18);
    const Cells wides = wideSet(greyRoad);
    p.insert(p.end(), wides.begin(), wides.begin() + 12);
    append(p, {
        mainLine(E | W), mainLine(N | S), station(true, true), station(false, true), mainCurve(E, S), mainCurve(S, W),
        mainCurve(N, E), mainCurve(N, W), otherLine(E | W), otherLine(N | S), station(true, false), station(false, false),
        otherCurve(E, S), otherCurve(S, W), otherCurve(N, E), otherCurve(N, W),
        levelCrossing(E | W, true, greyRoad), levelCrossing(N | S, true, greyRoad),
        levelCrossing(E | W, false, greyRoad), levelCrossing(N | S, false, greyRoad),
        river(E | W), river(N | S), riverCurve(E, S), riverCurve(S, W),
        riverCurve(N, E), riverCurve(N, W), bridge(E | W, greyRoad), bridge(N | S, greyRoad),
        portal(W, greyRoad), portal(S, greyRoad),
        symbol(Sym::CityOffice), symbol(Sym::TownOffice), symbol(Sym::PoliceStation), symbol(Sym::PoliceBox),
        symbol(Sym::FireStation), symbol(Sym::PostOffice),
        symbol(Sym::Hospital), symbol(Sym::HealthCentre), symbol(Sym::School), symbol(Sym::HighSchool),
        symbol(Sym::University), symbol(Sym::Library),
        symbol(Sym::Museum), symbol(Sym::Shrine), symbol(Sym::Temple), symbol(Sym::CastleRuins),
        symbol(Sym::Monument), symbol(Sym::HotSpring),
        symbol(Sym::Cemetery), symbol(Sym::Factory), symbol(Sym::Lighthouse), symbol(Sym::RadioTower),
        symbol(Sym::RicePaddy), symbol(Sym::Field),
        symbol(Sym::Orchard), symbol(Sym::BroadleafTree), symbol(Sym::ConiferTree), symbol(Sym::Park),
        symbol(Sym::Here), symbol(Sym::TrafficLight),
        symbol(Sym::ConvenienceStore), symbol(Sym::Bank), symbol(Sym::Hotel), symbol(Sym::Restaurant),
        symbol(Sym::Parking), symbol(Sym::GasStation),
    });
    return p;
}

Cells page1()
{
    Cells p = {
        symbol(Sym::BusStop), symbol(Sym::Toilet), symbol(Sym::Shop), symbol(Sym::Church), symbol(Sym::Cafe),
        symbol(Sym::StationBuilding),
        symbol(Sym::HereTriangle), symbol(Sym::Mountain), symbol(Sym::NorthArrow), symbol(Sym::BroadleafForest),
        symbol(Sym::ConiferForest), symbol(Sym::TeaField),
    };
    const Cells roads = roadSet(greyRoad);
    p.insert(p.end(), roads.begin() + 18, roads.end());
    const Cells wides = wideSet(greyRoad);
    p.insert(p.end(), wides.begin() + 12, wides.end());
    append(p, {
        tunnel(E | W, greyRoad), tunnel(N | S, greyRoad), portal(E, greyRoad), portal(N, greyRoad),
        overpass(E | W, true, greyRoad), overpass(N | S, true, greyRoad),
        overpass(E | W, false, greyRoad), overpass(N | S, false, greyRoad),
        railBridge(E | W, true), railBridge(N | S, true), railBridge(E | W, false), railBridge(N | S, false),
        river(E | S | W), river(N | S | W), river(N | E | W), river(N | E | S), river(N | E | S | W), pond(),
        riverSource(W), riverSource(E), riverSource(N), riverSource(S), railEnd(true), railEnd(false),
        bridge(E | W, mainRoad), bridge(N | S, mainRoad), levelCrossing(E | W, true, mainRoad),
        levelCrossing(N | S, true, mainRoad), levelCrossing(E | W, false, mainRoad),
        levelCrossing(N | S, false, mainRoad),
        house(Palette::red), house(Palette::blue), house(Palette::green), tower(Palette::paleGrey, 5),
        tower(Palette::paleYellow, 4), factoryBuilding(),
        arrowTile(0), arrowTile(1), arrowTile(2), arrowTile(3), arrowTile(4), arrowTile(5),
        arrowTile(6), arrowTile(7), framedBlock(Palette::buildingFill, Palette::buildingEdge),
        framedBlock(Palette::parkFill, Palette::green), framedBlock(Palette::paleGrey, Palette::grey),
        framedBlock(Palette::paleYellow, Palette::orange),
        symbol(Sym::Court), symbol(Sym::TaxOffice), symbol(Sym::ElderlyHome), symbol(Sym::PowerPlant),
        symbol(Sym::Windmill), symbol(Sym::Airport),
        symbol(Sym::Port), symbol(Sym::Heliport), symbol(Sym::TriangulationPoint), symbol(Sym::BenchMark),
        symbol(Sym::HistoricSite), symbol(Sym::HotSpring, Palette::red),
        symbol(Sym::SchoolBuilding), symbol(Sym::HospitalBuilding), symbol(Sym::CityHall), symbol(Sym::Stadium),
        symbol(Sym::CastleKeep), symbol(Sym::Shrine, Palette::red),
    });
    return p;
}

Cells page2()
{
    Cells p = roadSet(mainRoad);
    append(p, wideSet(mainRoad));
    append(p, roadSet(whiteRoad));
    append(p, wideSet(whiteRoad));
    return p;
}

Cells page3()
{
    Cells p = areaSet(Palette::waterFill, Palette::waterEdge);
    append(p, areaSet(Palette::parkFill, Palette::green));
    append(p, areaSet(Palette::buildingFill, Palette::buildingEdge));
    append(p, areaSet(Palette::paleGrey, Palette::grey));
    const QRgb paddyGreen = qRgb(232, 246, 214);
    append(p, {
        patternArea(paddyGreen, Sym::RicePaddy), patternArea(qRgb(244, 234, 210), Sym::Field),
        patternArea(paddyGreen, Sym::Orchard), patternArea(Palette::parkFill, Sym::BroadleafForest),
        patternArea(Palette::parkFill, Sym::ConiferForest), patternArea(Palette::parkFill, Sym::TeaField),
        route(E, W, true), route(N, S, true), route(E, S, true), route(S, W, true), route(N, E, true),
        route(N, W, true),
        route(E, W, false), route(N, S, false), route(E, S, false), route(S, W, false), route(N, E, false),
        route(N, W, false),
        stairs(true), stairs(false), fence(true, Palette::darkGrey, false), fence(false, Palette::darkGrey, false),
        fence(true, Palette::brown, true), fence(false, Palette::brown, true),
    });
    return p;
}

} // namespace

QImage TilePages::page(int index)
{
    QImage image(columns * cell, rows * cell, QImage::Format_RGB32);
    image.fill(Palette::white);
    const Cells cells = index == 0 ? page0() : index == 1 ? page1() : index == 2 ? page2() : page3();
    for (size_t i = 0; i < cells.size() && i < size_t(columns * rows); ++i) {
        PixelCanvas canvas(image, int(i % columns) * cell, int(i / columns) * cell, cell, cell);
        cells[i](canvas);
    }
    return image;
}
