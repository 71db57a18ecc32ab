// Page 0 holds the grey roads, railways, rivers and buildings; page 1 the map symbols by theme; page 2 the
// yellow and white roads; page 3 the areas, land-use fills and walking routes. Every cell is named here.
#include "tilepages.h"
#include "mapsymbols.h"
#include "palette.h"
#include "pixelcanvas.h"
#include "track.h"
#include "trackpainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Cell = std::function<void(PixelCanvas &)>;
using Sym = MapSymbols::Symbol;

struct Named
{
    QString name;
    Cell draw;
};
using NamedCells = std::vector<Named>;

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
    QRgb marking;       // centre lines and crosswalks
    const char *colour; // as the names of the tiles give it
};

constexpr RoadStyle greyRoad{Palette::roadFill, Palette::roadEdge, Palette::white, "灰色"};
constexpr RoadStyle mainRoad{Palette::mainRoadFill, Palette::mainRoadEdge, Palette::white, "黄色"};
constexpr RoadStyle whiteRoad{Palette::white, Palette::black, Palette::lightGrey, "白"};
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

// The full area, its halves, rounded outer and inner corners, diagonal halves and a rounded island, for seas,
// lakes, parks and city blocks.
NamedCells areaSet(const QString &kind, QRgb fill, QRgb edge)
{
    auto quadrant = [](int x, int y, int cx, int cy) {
        const double u = x + 0.5 - cx;
        const double v = y + 0.5 - cy;
        return u * u + v * v < 16.0 * 16.0;
    };
    auto named = [&](const char *what, std::function<bool(int, int)> inside, QRgb border) {
        return Named{kind + QString::fromUtf8(what), area(std::move(inside), fill, border)};
    };
    NamedCells cells;
    cells.push_back(named(" 全面", [](int, int) { return true; }, fill));
    cells.push_back(named(" 下半分", [](int, int y) { return y >= 16; }, edge));
    cells.push_back(named(" 上半分", [](int, int y) { return y < 16; }, edge));
    cells.push_back(named(" 右半分", [](int x, int) { return x >= 16; }, edge));
    cells.push_back(named(" 左半分", [](int x, int) { return x < 16; }, edge));
    // Convex corners: area only in one quarter, bounded by an arc through the edge midpoints.
    const std::pair<QPoint, const char *> convex[] = {{QPoint(32, 32), " 丸い角（右下）"},
                                                      {QPoint(0, 32), " 丸い角（左下）"},
                                                      {QPoint(32, 0), " 丸い角（右上）"},
                                                      {QPoint(0, 0), " 丸い角（左上）"}};
    for (const auto &[place, what] : convex) {
        const QPoint corner = place;
        cells.push_back(named(
            what,
            [=](int x, int y) {
                const bool inQuarter = (corner.x() ? x >= 0 : x < 32) && (corner.y() ? y >= 0 : y < 32);
                return inQuarter && quadrant(x, y, corner.x(), corner.y());
            },
            edge));
    }
    // Concave corners: everything except the far quarter, placed after the convex ones they pair with.
    const std::pair<QPoint, const char *> concave[] = {{QPoint(0, 0), " 入り角（左上が欠ける）"},
                                                       {QPoint(32, 0), " 入り角（右上が欠ける）"},
                                                       {QPoint(0, 32), " 入り角（左下が欠ける）"},
                                                       {QPoint(32, 32), " 入り角（右下が欠ける）"}};
    for (const auto &[place, what] : concave) {
        const QPoint corner = place;
        cells.push_back(named(
            what,
            [=](int x, int y) {
                const bool farX = corner.x() ? x >= 32 : x < 0;
                const bool farY = corner.y() ? y >= 32 : y < 0;
                return farX || farY || !quadrant(x, y, corner.x(), corner.y());
            },
            edge));
    }
    cells.push_back(named(" 斜め半分（右下）", [](int x, int y) { return x + y >= 31; }, edge));
    cells.push_back(named(" 斜め半分（左下）", [](int x, int y) { return x <= y; }, edge));
    cells.push_back(named(" 斜め半分（右上）", [](int x, int y) { return x >= y; }, edge));
    cells.push_back(named(" 斜め半分（左上）", [](int x, int y) { return x + y <= 31; }, edge));
    cells.push_back(named(
        " 角の丸い島",
        [](int x, int y) {
            const double cx = std::clamp(x + 0.5, 9.0, 23.0);
            const double cy = std::clamp(y + 0.5, 9.0, 23.0);
            return (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) < 36.0;
        },
        edge));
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

Cell framedBlock(QRgb fill, QRgb edge)
{
    return [=](PixelCanvas &c) {
        c.fillRect(2, 2, 28, 28, edge);
        c.fillRect(3, 3, 26, 26, fill);
    };
}


QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Directions as the names give them, the compass points in the order Japanese writes them.
QString direction(int side)
{
    return text(side == N ? "北" : side == E ? "東" : side == S ? "南" : "西");
}

QString corner(int a, int b)
{
    const int arms = a | b;
    const int northSouth = arms & (N | S);
    return direction(northSouth) + direction(arms & ~northSouth);
}

QString through(int arms)
{
    return text(arms == (E | W) ? "東西" : "南北");
}

// A T-junction is named by the side its branch leaves on, the side opposite the missing arm.
QString branch(int arms)
{
    const int missing = (N | E | S | W) & ~arms;
    const int side = missing == N ? S : missing == S ? N : missing == E ? W : E;
    return text("T字路 ") + direction(side) + text("に分岐");
}

NamedCells roadSet(RoadStyle s)
{
    const QString p = text(s.colour) + text("の道 ");
    return {
        {p + through(E | W), road(E | W, s)},
        {p + through(N | S), road(N | S, s)},
        {p + text("角 ") + corner(E, S), road(E | S, s)},
        {p + text("角 ") + corner(S, W), road(S | W, s)},
        {p + text("角 ") + corner(N, E), road(N | E, s)},
        {p + text("角 ") + corner(N, W), road(N | W, s)},
        {p + branch(E | S | W), road(E | S | W, s)},
        {p + branch(N | S | W), road(N | S | W, s)},
        {p + branch(N | E | W), road(N | E | W, s)},
        {p + branch(N | E | S), road(N | E | S, s)},
        {p + text("十字路"), road(N | E | S | W, s)},
        {p + text("十字路 横断歩道つき"), crossingWithCrosswalks(s)},
        {p + text("行き止まり 西から"), road(W, s)},
        {p + text("行き止まり 東から"), road(E, s)},
        {p + text("行き止まり 北から"), road(N, s)},
        {p + text("行き止まり 南から"), road(S, s)},
        {p + text("横断歩道 東西"), roadCrosswalk(E | W, s)},
        {p + text("横断歩道 南北"), roadCrosswalk(N | S, s)},
        {p + text("カーブ ") + corner(E, S), roadCurve(E, S, s)},
        {p + text("カーブ ") + corner(S, W), roadCurve(S, W, s)},
        {p + text("カーブ ") + corner(N, E), roadCurve(N, E, s)},
        {p + text("カーブ ") + corner(N, W), roadCurve(N, W, s)},
        {p + text("中央線 東西"), roadCentreLine(E | W, s)},
        {p + text("中央線 南北"), roadCentreLine(N | S, s)},
    };
}

NamedCells wideSet(RoadStyle s)
{
    const QString p = text(s.colour) + text("の広い道 ");
    return {
        {p + through(E | W), wideRoad(E | W, s)},
        {p + through(N | S), wideRoad(N | S, s)},
        {p + text("十字路"), wideRoad(N | E | S | W, s)},
        {p + text("東西 北に細い道"), wideWithBranch(E | W, N, s)},
        {p + text("東西 南に細い道"), wideWithBranch(E | W, S, s)},
        {p + text("南北 東に細い道"), wideWithBranch(N | S, E, s)},
        {p + text("南北 西に細い道"), wideWithBranch(N | S, W, s)},
        {p + text("角 ") + corner(E, S), wideRoad(E | S, s)},
        {p + text("角 ") + corner(S, W), wideRoad(S | W, s)},
        {p + text("角 ") + corner(N, E), wideRoad(N | E, s)},
        {p + text("角 ") + corner(N, W), wideRoad(N | W, s)},
        {p + text("細くなる 西が広い"), narrowing(W, s)},
        {p + text("細くなる 東が広い"), narrowing(E, s)},
        {p + text("細くなる 北が広い"), narrowing(N, s)},
        {p + text("細くなる 南が広い"), narrowing(S, s)},
        {p + branch(E | S | W), wideRoad(E | S | W, s)},
        {p + branch(N | S | W), wideRoad(N | S | W, s)},
        {p + branch(N | E | W), wideRoad(N | E | W, s)},
        {p + branch(N | E | S), wideRoad(N | E | S, s)},
        {p + text("カーブ ") + corner(E, S), wideCurve(E, S, s)},
        {p + text("カーブ ") + corner(S, W), wideCurve(S, W, s)},
        {p + text("カーブ ") + corner(N, E), wideCurve(N, E, s)},
        {p + text("カーブ ") + corner(N, W), wideCurve(N, W, s)},
        {p + text("行き止まり 西から"), wideRoad(W, s)},
    };
}

NamedCells railSet(bool mainKind)
{
    const QString line = text(mainKind ? "JR線" : "私鉄線");
    NamedCells cells = {
        {line + text(" 東西"), mainKind ? mainLine(E | W) : otherLine(E | W)},
        {line + text(" 南北"), mainKind ? mainLine(N | S) : otherLine(N | S)},
    };
    for (const auto &[a, b] : {std::pair(E, S), std::pair(S, W), std::pair(N, E), std::pair(N, W)})
        cells.push_back({line + text(" カーブ ") + corner(a, b), mainKind ? mainCurve(a, b) : otherCurve(a, b)});
    cells.push_back({line + text("の駅 東西"), station(true, mainKind)});
    cells.push_back({line + text("の駅 南北"), station(false, mainKind)});
    cells.push_back({text("踏切 ") + line + text(" 東西"), levelCrossing(E | W, mainKind, greyRoad)});
    cells.push_back({text("踏切 ") + line + text(" 南北"), levelCrossing(N | S, mainKind, greyRoad)});
    cells.push_back({text("鉄道橋 ") + line + text(" 東西"), railBridge(E | W, mainKind)});
    cells.push_back({text("鉄道橋 ") + line + text(" 南北"), railBridge(N | S, mainKind)});
    return cells;
}

Named symbol(const char *name, Sym s, QRgb ink = Palette::black)
{
    return {text(name), [=](PixelCanvas &c) { MapSymbols::draw(c, s, ink); }};
}

// Fills a page section by section, each section starting at the left of a fresh row.
struct PageBuilder
{
    TilePages::Page page;
    int next = 0;

    explicit PageBuilder(const char *title) { page.title = text(title); }
    void section(const char *title)
    {
        next = (next + TilePages::columns - 1) / TilePages::columns * TilePages::columns;
        page.sections.push_back({text(title), next / TilePages::columns});
    }
    void add(const NamedCells &cells)
    {
        for (const Named &named : cells) {
            page.tiles.push_back({next % TilePages::columns, next / TilePages::columns, named.name, named.draw});
            ++next;
        }
    }
};

TilePages::Page page0()
{
    PageBuilder b("灰色の道・鉄道・川・建物");
    b.section("灰色の道");
    b.add(roadSet(greyRoad));
    b.section("灰色の広い道");
    b.add(wideSet(greyRoad));
    b.section("橋・トンネル・陸橋");
    b.add({
        {text("灰色の道の橋 東西"), bridge(E | W, greyRoad)},
        {text("灰色の道の橋 南北"), bridge(N | S, greyRoad)},
        {text("トンネル 東西"), tunnel(E | W, greyRoad)},
        {text("トンネル 南北"), tunnel(N | S, greyRoad)},
        {text("トンネルの入口 西から"), portal(W, greyRoad)},
        {text("トンネルの入口 東から"), portal(E, greyRoad)},
        {text("トンネルの入口 北から"), portal(N, greyRoad)},
        {text("トンネルの入口 南から"), portal(S, greyRoad)},
        {text("陸橋 東西 下にJR線"), overpass(E | W, true, greyRoad)},
        {text("陸橋 南北 下にJR線"), overpass(N | S, true, greyRoad)},
        {text("陸橋 東西 下に私鉄線"), overpass(E | W, false, greyRoad)},
        {text("陸橋 南北 下に私鉄線"), overpass(N | S, false, greyRoad)},
    });
    b.section("鉄道");
    b.add(railSet(true));
    b.add(railSet(false));
    b.add({{text("JR線 終端"), railEnd(true)}, {text("私鉄線 終端"), railEnd(false)}});
    b.section("川");
    b.add({{text("川 東西"), river(E | W)}, {text("川 南北"), river(N | S)}});
    for (const auto &[a, c] : {std::pair(E, S), std::pair(S, W), std::pair(N, E), std::pair(N, W)})
        b.add({{text("川 カーブ ") + corner(a, c), riverCurve(a, c)}});
    for (int arms : {E | S | W, N | S | W, N | E | W, N | E | S})
        b.add({{text("川 ") + branch(arms), river(arms)}});
    b.add({{text("川 十字路"), river(N | E | S | W)}, {text("池"), pond()}});
    for (int side : {W, E, N, S})
        b.add({{text("川の端 ") + direction(side) + text("から"), riverSource(side)}});
    b.section("建物");
    b.add({
        {text("家（赤い屋根）"), house(Palette::red)},
        {text("家（青い屋根）"), house(Palette::blue)},
        {text("家（緑の屋根）"), house(Palette::green)},
        {text("ビル（灰色）"), tower(Palette::paleGrey, 5)},
        {text("ビル（黄色）"), tower(Palette::paleYellow, 4)},
    });
    b.section("建物の区画");
    b.add({
        {text("区画（ベージュ）"), framedBlock(Palette::buildingFill, Palette::buildingEdge)},
        {text("区画（緑）"), framedBlock(Palette::parkFill, Palette::green)},
        {text("区画（灰色）"), framedBlock(Palette::paleGrey, Palette::grey)},
        {text("区画（黄色）"), framedBlock(Palette::paleYellow, Palette::orange)},
    });
    return b.page;
}

TilePages::Page page1()
{
    PageBuilder b("地図記号");
    b.section("役所・公共施設");
    b.add({
        symbol("市役所", Sym::CityOffice), symbol("町村役場", Sym::TownOffice),
        symbol("官公署", Sym::GovernmentOffice), symbol("裁判所", Sym::Court), symbol("税務署", Sym::TaxOffice),
        symbol("検察庁", Sym::ProsecutorsOffice), symbol("森林管理署", Sym::ForestOffice),
        symbol("気象台", Sym::WeatherStation), symbol("警察署", Sym::PoliceStation), symbol("交番", Sym::PoliceBox),
        symbol("消防署", Sym::FireStation), symbol("郵便局", Sym::PostOffice),
        symbol("自衛隊", Sym::SelfDefenseForces), symbol("病院", Sym::Hospital),
        symbol("保健所", Sym::HealthCentre), symbol("老人ホーム", Sym::ElderlyHome),
        symbol("小・中学校", Sym::School), symbol("高等学校", Sym::HighSchool), symbol("大学", Sym::University),
        symbol("図書館", Sym::Library), symbol("博物館・美術館", Sym::Museum),
        symbol("学校（絵）", Sym::SchoolBuilding), symbol("病院（絵）", Sym::HospitalBuilding),
        symbol("市役所（絵）", Sym::CityHall),
    });
    b.section("社寺・史跡");
    b.add({
        symbol("神社", Sym::Shrine), symbol("寺院", Sym::Temple), symbol("教会", Sym::Church),
        symbol("城跡", Sym::CastleRuins), symbol("城（天守）", Sym::CastleKeep),
        symbol("城跡（石垣）", Sym::CastleWalls), symbol("史跡・名勝・天然記念物", Sym::HistoricSite),
        symbol("記念碑", Sym::Monument), symbol("自然災害伝承碑", Sym::DisasterMonument),
        symbol("墓地", Sym::Cemetery),
    });
    b.section("交通・道案内");
    b.add({
        symbol("駅（駅の字）", Sym::StationBuilding), symbol("駅（地図記号）", Sym::StationMark),
        symbol("地下鉄の駅", Sym::SubwayStation), symbol("鉄道駅（電車）", Sym::TrainStation),
        symbol("バス停", Sym::BusStop), symbol("駐車場", Sym::Parking),
        symbol("ガソリンスタンド", Sym::GasStation), symbol("信号機", Sym::TrafficLight),
        symbol("空港", Sym::Airport), symbol("ヘリポート", Sym::Heliport), symbol("重要港", Sym::MajorPort),
        symbol("地方港", Sym::LocalPort), symbol("漁港", Sym::FishingPort), symbol("灯台", Sym::Lighthouse),
        symbol("現在地", Sym::Here), symbol("現在地（ピン）", Sym::HerePin),
        symbol("方位（北）", Sym::NorthArrow),
    });
    b.section("観光・案内（ピクトグラム）");
    b.add({
        symbol("観光案内所（i）", Sym::TouristInformation), symbol("観光案内所（？）", Sym::TouristQuestions),
        symbol("無料Wi-Fi", Sym::FreeWifi), symbol("トイレ", Sym::Toilet), symbol("救護所", Sym::FirstAid),
        symbol("交番（外国人向け）", Sym::PoliceBoxVisitor),
        symbol("ホテル", Sym::Hotel), symbol("レストラン", Sym::Restaurant), symbol("カフェ", Sym::Cafe),
        symbol("コンビニ", Sym::ConvenienceStore),
        symbol("コンビニ・スーパー（外国人向け）", Sym::ConvenienceStoreVisitor), symbol("店", Sym::Shop),
        symbol("ショッピングセンター・百貨店", Sym::ShoppingCentre), symbol("銀行", Sym::Bank),
        symbol("ATM", Sym::Atm), symbol("両替", Sym::CurrencyExchange),
        symbol("郵便局（外国人向け）", Sym::PostOfficeVisitor), symbol("美術館", Sym::ArtGallery),
        symbol("温泉（外国人向け）", Sym::HotSpringVisitor), symbol("手荷物一時預かり所", Sym::BaggageStorage),
        symbol("コインロッカー", Sym::CoinLockers), symbol("充電コーナー", Sym::Charging),
        symbol("レンタサイクル", Sym::RentalBicycle), symbol("タクシー乗り場", Sym::Taxi),
    });
    b.section("自然・土地利用");
    b.add({
        symbol("田", Sym::RicePaddy), symbol("畑", Sym::Field), symbol("果樹園", Sym::Orchard),
        symbol("桑畑", Sym::MulberryField), symbol("茶畑", Sym::TeaField), symbol("荒地", Sym::Wasteland),
        symbol("広葉樹林", Sym::BroadleafForest), symbol("針葉樹林", Sym::ConiferForest),
        symbol("竹林", Sym::BambooGrove), symbol("笹地", Sym::BambooGrass), symbol("ヤシ科樹林", Sym::PalmGrove),
        symbol("広葉樹", Sym::BroadleafTree), symbol("針葉樹", Sym::ConiferTree), symbol("公園", Sym::Park),
        symbol("競技場", Sym::Stadium), symbol("山", Sym::Mountain), symbol("噴火口・噴気口", Sym::Crater),
        symbol("温泉", Sym::HotSpring), symbol("温泉（赤）", Sym::HotSpring, Palette::red),
    });
    b.section("産業・測量");
    b.add({
        symbol("工場", Sym::Factory), {text("工場（絵）"), factoryBuilding()},
        symbol("発電所・変電所", Sym::PowerPlant), symbol("風車", Sym::Windmill), symbol("煙突", Sym::Chimney),
        symbol("油井・ガス井", Sym::OilWell), symbol("採鉱地", Sym::Mine), symbol("電波塔", Sym::RadioTower),
        symbol("三角点", Sym::TriangulationPoint), symbol("水準点", Sym::BenchMark),
        symbol("電子基準点", Sym::GnssStation),
    });
    return b.page;
}

TilePages::Page page2()
{
    PageBuilder b("黄色の道・白い道");
    b.section("黄色の道");
    b.add(roadSet(mainRoad));
    b.section("黄色の広い道");
    b.add(wideSet(mainRoad));
    b.section("黄色の道の橋・踏切");
    b.add({
        {text("黄色の道の橋 東西"), bridge(E | W, mainRoad)},
        {text("黄色の道の橋 南北"), bridge(N | S, mainRoad)},
        {text("黄色の道の踏切 JR線 東西"), levelCrossing(E | W, true, mainRoad)},
        {text("黄色の道の踏切 JR線 南北"), levelCrossing(N | S, true, mainRoad)},
        {text("黄色の道の踏切 私鉄線 東西"), levelCrossing(E | W, false, mainRoad)},
        {text("黄色の道の踏切 私鉄線 南北"), levelCrossing(N | S, false, mainRoad)},
    });
    b.section("白い道");
    b.add(roadSet(whiteRoad));
    b.section("白い広い道");
    b.add(wideSet(whiteRoad));
    return b.page;
}

TilePages::Page page3()
{
    PageBuilder b("面・土地利用・散歩道");
    b.section("水面");
    b.add(areaSet(text("水面"), Palette::waterFill, Palette::waterEdge));
    b.section("緑地");
    b.add(areaSet(text("緑地"), Palette::parkFill, Palette::green));
    b.section("敷地（ベージュ）");
    b.add(areaSet(text("敷地（ベージュ）"), Palette::buildingFill, Palette::buildingEdge));
    b.section("敷地（灰色）");
    b.add(areaSet(text("敷地（灰色）"), Palette::paleGrey, Palette::grey));
    b.section("土地利用（地色つき）");
    const QRgb paddyGreen = qRgb(232, 246, 214);
    const QRgb fieldBeige = qRgb(244, 234, 210);
    const std::tuple<const char *, QRgb, Sym> fills[] = {
        {"田（地色つき）", paddyGreen, Sym::RicePaddy},
        {"畑（地色つき）", fieldBeige, Sym::Field},
        {"果樹園（地色つき）", paddyGreen, Sym::Orchard},
        {"桑畑（地色つき）", paddyGreen, Sym::MulberryField},
        {"茶畑（地色つき）", Palette::parkFill, Sym::TeaField},
        {"荒地（地色つき）", fieldBeige, Sym::Wasteland},
        {"広葉樹林（地色つき）", Palette::parkFill, Sym::BroadleafForest},
        {"針葉樹林（地色つき）", Palette::parkFill, Sym::ConiferForest},
        {"竹林（地色つき）", Palette::parkFill, Sym::BambooGrove},
        {"笹地（地色つき）", Palette::parkFill, Sym::BambooGrass},
        {"ヤシ科樹林（地色つき）", Palette::parkFill, Sym::PalmGrove},
    };
    for (const auto &[name, fill, marks] : fills)
        b.add({{text(name), patternArea(fill, marks)}});
    b.section("散歩道");
    for (bool onRoad : {true, false}) {
        const QString p = text(onRoad ? "散歩道 道の上 " : "散歩道 ");
        b.add({{p + through(E | W), route(E, W, onRoad)}, {p + through(N | S), route(N, S, onRoad)}});
        for (const auto &[a, c] : {std::pair(E, S), std::pair(S, W), std::pair(N, E), std::pair(N, W)})
            b.add({{p + text("カーブ ") + corner(a, c), route(a, c, onRoad)}});
    }
    b.section("階段・柵");
    b.add({
        {text("階段 東西"), stairs(true)},
        {text("階段 南北"), stairs(false)},
        {text("柵 東西"), fence(true, Palette::darkGrey, false)},
        {text("柵 南北"), fence(false, Palette::darkGrey, false)},
        {text("木の柵 東西"), fence(true, Palette::brown, true)},
        {text("木の柵 南北"), fence(false, Palette::brown, true)},
    });
    return b.page;
}

} // namespace

TilePages::Page TilePages::layout(int index)
{
    switch (index) {
    case 0: return page0();
    case 1: return page1();
    case 2: return page2();
    default: return page3();
    }
}

QImage TilePages::page(int index)
{
    QImage image(columns * cell, rows * cell, QImage::Format_RGB32);
    image.fill(Palette::white);
    for (const Tile &tile : layout(index).tiles) {
        // A tile past the last row would silently fall off the page.
        if (tile.row >= rows)
            qFatal("sheetmaker: page %d needs more than %d rows", index, rows);
        PixelCanvas canvas(image, tile.column * cell, tile.row * cell, cell, cell);
        tile.draw(canvas);
    }
    return image;
}
