// Drawings of the symbols; strokes are 2 pixels so they stay legible at 100 %.
#include "mapsymbols.h"
#include "glyphs.h"
#include "palette.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// A point at `along` from the centre of a 32-pixel cell in direction `degrees`, shifted `side` sideways.
QPointF polar(double degrees, double along, double side)
{
    const double a = degrees * std::numbers::pi / 180;
    return {16 + std::cos(a) * along - std::sin(a) * side, 16 + std::sin(a) * along + std::cos(a) * side};
}

// Badge colours shared by pictograms of one family, so that related places look related.
constexpr QRgb shopping = qRgb(230, 60, 140);
constexpr QRgb money = Palette::navy;
constexpr QRgb police = Palette::blue;
constexpr QRgb information = qRgb(0, 140, 150);
constexpr QRgb gallery = qRgb(110, 60, 150);

const Bitmap &yen()
{
    static const Bitmap rows = {"X...X", ".X.X.", "XXXXX", "..X..", "XXXXX", "..X..", "..X.."};
    return rows;
}

const Bitmap &dollar()
{
    static const Bitmap rows = {"..X..", ".XXXX", "X.X..", ".XXX.", "..X.X", "XXXX.", "..X.."};
    return rows;
}

void centredGlyph(PixelCanvas &c, const Bitmap &rows, QRgb ink)
{
    c.glyph((32 - PixelCanvas::bitmapWidth(rows)) / 2, (32 - int(rows.size())) / 2, rows, ink);
}

} // namespace

void MapSymbols::arrow(PixelCanvas &canvas, int eighth, QRgb fill, QRgb outline)
{
    const std::vector<QPointF> east = {{4, 12.5}, {16, 12.5}, {16, 6}, {27, 16}, {16, 26}, {16, 19.5}, {4, 19.5}};
    const double a = -eighth * std::numbers::pi / 4;
    std::vector<QPointF> turned;
    for (const QPointF &p : east)
        turned.emplace_back(16 + (p.x() - 16) * std::cos(a) - (p.y() - 16) * std::sin(a),
                            16 + (p.x() - 16) * std::sin(a) + (p.y() - 16) * std::cos(a));
    canvas.polygon(turned, fill);
    canvas.halo(fill, outline, false);
}

void MapSymbols::badge(PixelCanvas &canvas, QRgb colour)
{
    canvas.roundedRect(4, 4, 24, 24, 4, colour);
}

void MapSymbols::scatter(PixelCanvas &canvas, const Bitmap &mark, QRgb colour)
{
    // Two marks per 16-pixel block in a staggered lattice; 16 divides 32 so the tiles repeat seamlessly.
    const int w = PixelCanvas::bitmapWidth(mark);
    const int h = int(mark.size());
    for (int by = 0; by < 32; by += 16)
        for (int bx = 0; bx < 32; bx += 16) {
            canvas.glyph(bx + 4 - w / 2, by + 4 - h / 2, mark, colour);
            canvas.glyph(bx + 12 - w / 2, by + 12 - h / 2, mark, colour);
        }
}

void MapSymbols::cover(PixelCanvas &canvas, const Bitmap &mark, QRgb colour)
{
    // Twelve marks in four staggered rows, close enough that one cell already reads as a stretch of
    // land; a mark running over an edge comes back on the opposite one, so the cells repeat seamlessly.
    const int w = PixelCanvas::bitmapWidth(mark);
    const int h = int(mark.size());
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const int cx = (column * 64 + (row % 2) * 32 + 16) / 6;
            const int cy = row * 8 + 4;
            for (int dy : {-32, 0, 32})
                for (int dx : {-32, 0, 32})
                    canvas.glyph(cx - w / 2 + dx, cy - h / 2 + dy, mark, colour);
        }
}

void MapSymbols::plant(PixelCanvas &canvas, const Bitmap &mark, QRgb colour)
{
    // Four large marks in two staggered rows, for the marks whose shape is lost when they are drawn
    // small; a mark running over an edge comes back on the opposite one, so the cells repeat seamlessly.
    const int w = PixelCanvas::bitmapWidth(mark);
    const int h = int(mark.size());
    for (const auto &[cx, cy] : {std::pair{8, 8}, std::pair{24, 8}, std::pair{0, 24}, std::pair{16, 24}})
        for (int dy : {-32, 0, 32})
            for (int dx : {-32, 0, 32})
                canvas.glyph(cx - w / 2 + dx, cy - h / 2 + dy, mark, colour);
}

void MapSymbols::port(PixelCanvas &c, QRgb ink, int stocks, bool solidHead)
{
    // The survey's anchors tell the ports apart by the ring at the top, open for trade ports and solid
    // for fishing ports, and by the bars across the shank: two for the major ports, one for the local
    // ones, none on the fishing ports' anchor. The major ports' bars run nearly the cell's width, so the
    // three differ at a glance.
    if (solidHead)
        c.disc(16, 7, 6.5, ink);
    else
        c.ring(16, 7, 6.5, 2.5, ink);
    c.fillRect(14, 13, 4, 15, ink);
    const int reach = stocks > 1 ? 13 : 11;
    for (int k = 0; k < stocks; ++k)
        c.fillRect(16 - reach, 15 + 5 * k, 2 * reach, 3, ink);
    c.ring(16, 17, 12.5, 2.5, ink, 218, 104);
    c.polygon({{2, 21}, {9.5, 24.5}, {3.5, 28}}, ink);
    c.polygon({{30, 21}, {22.5, 24.5}, {28.5, 28}}, ink);
}

void MapSymbols::trainFront(PixelCanvas &c, int left, int top, int width, QRgb body, QRgb glass)
{
    const int height = width + 1;
    c.roundedRect(left, top, width, height, 3, body);
    c.fillRect(left + 2, top + 2, width - 4, height / 3, glass);
    c.fillRect(left + 2, top + height - 4, 2, 2, glass);
    c.fillRect(left + width - 4, top + height - 4, 2, 2, glass);
    c.line(left + 2, top + height, left, top + height + 2, body);
    c.line(left + width - 3, top + height, left + width - 1, top + height + 2, body);
}

void MapSymbols::draw(PixelCanvas &c, Symbol symbol, QRgb ink)
{
    switch (symbol) {
    case Symbol::CityOffice:
        c.ring(16, 16, 11, 1.6, ink);
        c.ring(16, 16, 6.5, 2.5, ink);
        break;
    case Symbol::TownOffice:
        c.ring(16, 16, 10.4, 2.2, ink);
        break;
    case Symbol::GovernmentOffice:
        // The old form of 公: a short ハ close over a circle as bold and as large as the town office's, so
        // that it reads as one of the offices' rings and the ハ as its mark, not as smoke or a spout.
        c.ring(16, 20, 10, 2.5, ink);
        c.line(13, 1, 10, 7, ink, 3);
        c.line(19, 1, 22, 7, ink, 3);
        break;
    case Symbol::Court:
        // A notice board on a post, as courts once announced rulings.
        c.frame(6, 5, 20, 13, ink, 2);
        c.fillRect(15, 18, 2, 10, ink);
        break;
    case Symbol::TaxOffice:
        // An abacus bead on its rod.
        c.fillRect(15, 3, 2, 26, ink);
        c.polygon({{16, 6}, {27, 16}, {16, 26}, {5, 16}}, ink);
        c.inset(ink, Palette::white, 2);
        c.fillRect(15, 3, 2, 26, ink);
        break;
    case Symbol::ProsecutorsOffice:
        // The scales of justice on their stand: a beam across a post, a pan hung from each end; the courts'
        // notice board is their own, and a round badge with points reads as a light.
        c.fillRect(15, 4, 2, 22, ink);
        c.disc(16, 4, 2.5, ink);
        c.fillRect(3, 7, 26, 2, ink);
        c.fillRect(9, 26, 14, 3, ink);
        for (int x : {6, 26}) {
            c.line(x, 9, x - 4, 17, ink, 2);
            c.line(x, 9, x + 4, 17, ink, 2);
            c.disc(x, 17, 5.5, ink);
            c.fillRect(x - 6, 11, 13, 6, Palette::white);
            c.line(x, 9, x - 4, 16, ink, 2);
            c.line(x, 9, x + 4, 16, ink, 2);
        }
        break;
    case Symbol::ForestOffice:
        // The character 木.
        c.fillRect(15, 4, 2, 24, ink);
        c.fillRect(6, 10, 20, 2, ink);
        c.line(13, 12, 6, 21, ink, 2);
        c.line(17, 12, 24, 21, ink, 2);
        break;
    case Symbol::WeatherStation:
        // A cup anemometer seen from the side.
        c.fillRect(15, 9, 2, 19, ink);
        c.fillRect(11, 26, 10, 2, ink);
        c.fillRect(7, 9, 18, 2, ink);
        c.ring(7, 10, 4.5, 2, ink, 90, 180);
        c.ring(25, 10, 4.5, 2, ink, -90, 180);
        break;
    case Symbol::PoliceStation:
        c.ring(16, 16, 11, 2, ink);
        c.line(11, 11, 19, 19, ink, 2);
        c.line(19, 11, 11, 19, ink, 2);
        break;
    case Symbol::PoliceBox:
        c.line(8, 8, 22, 22, ink, 2);
        c.line(22, 8, 8, 22, ink, 2);
        break;
    case Symbol::FireStation:
        c.ring(16, 10, 7.5, 2, ink, 180, 180);
        c.fillRect(8, 5, 2, 6, ink);
        c.fillRect(22, 5, 2, 6, ink);
        c.fillRect(15, 17, 2, 10, ink);
        break;
    case Symbol::PostOffice:
        c.ring(16, 16, 11, 2, ink);
        c.fillRect(11, 10, 10, 2, ink);
        c.fillRect(11, 13, 10, 2, ink);
        c.fillRect(15, 15, 2, 8, ink);
        break;
    case Symbol::SelfDefenseForces:
        // A flag with a heavier stripe across its middle.
        c.fillRect(7, 4, 2, 24, ink);
        c.frame(9, 4, 16, 13, ink, 2);
        c.fillRect(9, 9, 16, 3, ink);
        break;
    case Symbol::Hospital:
        c.polygon({{6, 5}, {26, 5}, {26, 17}, {23, 23}, {16, 27.5}, {9, 23}, {6, 17}}, ink);
        c.inset(ink, Palette::white, 2);
        c.fillRect(15, 9, 2, 13, ink);
        c.fillRect(10, 14, 12, 2, ink);
        break;
    case Symbol::HealthCentre:
        // A heavy cross filling a circle, its arms meeting the rim: round where the hospital's badge is
        // square-shouldered, and with nothing inside but the cross.
        c.ring(16, 16, 13, 3, ink);
        c.fillRect(13, 4, 6, 24, ink);
        c.fillRect(4, 13, 24, 6, ink);
        break;
    case Symbol::ElderlyHome:
        c.polygon({{16, 4}, {28, 14}, {28, 28}, {4, 28}, {4, 14}}, ink);
        c.inset(ink, Palette::white, 2);
        c.ring(14, 14, 3.5, 1.6, ink, 0, 180);
        c.fillRect(16, 13, 2, 12, ink);
        break;
    case Symbol::School:
        c.glyph(8, 8, Glyphs::kanji(Glyphs::Kanji::SchoolLarge), ink);
        break;
    case Symbol::HighSchool:
        c.ring(16, 16, 12, 2, ink);
        c.glyph(10, 10, Glyphs::kanji(Glyphs::Kanji::School), ink);
        break;
    case Symbol::University:
        // Written as 文(大), the school mark with the character for "large" in brackets.
        c.glyph(2, 10, Glyphs::kanji(Glyphs::Kanji::School), ink);
        c.glyph(15, 10, {".X", "X.", "X.", "X.", "X.", "X.", "X.", "X.", "X.", "X.", ".X"}, ink);
        c.glyph(18, 11, Glyphs::kanji(Glyphs::Kanji::Large), ink);
        c.glyph(28, 10, {"X.", ".X", ".X", ".X", ".X", ".X", ".X", ".X", ".X", ".X", "X."}, ink);
        break;
    case Symbol::Library:
        c.spriteCentred({
            ".KKKKK........KKKKK.",
            "KWWWWWKKK..KKKWWWWWK",
            "KWWWWWWWWKKWWWWWWWWK",
            "KWSSSSSSWKKWSSSSSSWK",
            "KWWWWWWWWKKWWWWWWWWK",
            "KWSSSSSSWKKWSSSSSSWK",
            "KWWWWWWWWKKWWWWWWWWK",
            "KWSSSSSSWKKWSSSSSSWK",
            "KWWWWWWWWKKWWWWWWWWK",
            "KWWWWWWWWKKWWWWWWWWK",
            "KWWWWWKKKKKKKKWWWWWK",
            "KKKKKK...KK...KKKKKK",
            "......KKKKKKKK......",
        });
        break;
    case Symbol::Museum:
        centredGlyph(c, {
            ".........KK.........",
            ".......KK..KK.......",
            ".....KK......KK.....",
            "...KK..........KK...",
            ".KK..............KK.",
            "KKKKKKKKKKKKKKKKKKKK",
            "....................",
            ".KK..KK..KK..KK..KK.",
            ".KK..KK..KK..KK..KK.",
            ".KK..KK..KK..KK..KK.",
            ".KK..KK..KK..KK..KK.",
            ".KK..KK..KK..KK..KK.",
            "....................",
            ".KKKKKKKKKKKKKKKKKK.",
            "KKKKKKKKKKKKKKKKKKKK",
        }, ink);
        break;
    case Symbol::SchoolBuilding:
        c.fillRect(3, 13, 26, 15, Palette::buildingEdge);
        c.fillRect(4, 14, 24, 13, Palette::paleYellow);
        c.fillRect(12, 5, 8, 9, Palette::buildingEdge);
        c.fillRect(13, 6, 6, 8, Palette::paleYellow);
        c.disc(16, 9.5, 2.5, Palette::white);
        c.set(15, 8, Palette::black);
        c.set(15, 9, Palette::black);
        c.set(16, 9, Palette::black);
        for (int x : {6, 10, 19, 23})
            c.fillRect(x, 17, 3, 3, Palette::lightBlue);
        c.fillRect(14, 20, 4, 7, Palette::brown);
        break;
    case Symbol::HospitalBuilding:
        c.fillRect(4, 7, 24, 21, Palette::grey);
        c.fillRect(5, 8, 22, 19, Palette::white);
        c.fillRect(14, 10, 4, 12, Palette::red);
        c.fillRect(10, 14, 12, 4, Palette::red);
        c.fillRect(13, 23, 6, 4, Palette::lightBlue);
        break;
    case Symbol::CityHall:
        c.fillRect(15, 2, 1, 9, Palette::darkGrey);
        c.fillRect(16, 2, 6, 4, Palette::red);
        c.fillRect(3, 11, 26, 17, Palette::darkGrey);
        c.fillRect(4, 12, 24, 15, Palette::paleGrey);
        for (int y : {14, 19})
            for (int x = 6; x < 26; x += 5)
                c.fillRect(x, y, 3, 3, Palette::sky);
        c.fillRect(13, 23, 6, 4, Palette::darkGrey);
        break;
    case Symbol::Stadium:
        c.ellipse(16, 16, 14.5, 11, Palette::darkGrey);
        c.ellipse(16, 16, 13.5, 10, Palette::tan);
        c.ellipse(16, 16, 10, 6.5, Palette::green);
        c.fillRect(15, 10, 2, 12, Palette::lightGreen);
        break;
    case Symbol::Shrine:
        centredGlyph(c, {
            "KK..................KK",
            "KKKKKKKKKKKKKKKKKKKKKK",
            ".KKKKKKKKKKKKKKKKKKKK.",
            "....KK....KK....KK....",
            "....KK....KK....KK....",
            "..KKKKKKKKKKKKKKKKKK..",
            "..KKKKKKKKKKKKKKKKKK..",
            "....KK..........KK....",
            "....KK..........KK....",
            "....KK..........KK....",
            "....KK..........KK....",
            "....KK..........KK....",
            "....KK..........KK....",
            "....KK..........KK....",
            "....KK..........KK....",
            "....KK..........KK....",
            "...KKKK........KKKK...",
        }, ink);
        break;
    case Symbol::Temple:
        c.glyph(8, 8, Glyphs::kanji(Glyphs::Kanji::Temple), ink);
        break;
    case Symbol::Church:
        c.fillRect(15, 3, 2, 9, ink);
        c.fillRect(12, 6, 8, 2, ink);
        c.polygon({{16, 10}, {25, 17}, {7, 17}}, ink);
        c.frame(9, 16, 14, 12, ink, 2);
        c.fillRect(14, 21, 4, 7, ink);
        break;
    case Symbol::CastleRuins:
        centredGlyph(c, {
            "KKKK....KKKK....KKKK",
            "KKKK....KKKK....KKKK",
            "KK.K....K..K....K.KK",
            "KK.KKKKKK..KKKKKK.KK",
            "KK................KK",
            "KK................KK",
            "KK................KK",
            "KK................KK",
            "KK......KKKK......KK",
            "KK.....KK..KK.....KK",
            "KK.....K....K.....KK",
            "KK.....K....K.....KK",
            "KKKKKKKK....KKKKKKKK",
            "KKKKKKKK....KKKKKKKK",
        }, ink);
        break;
    case Symbol::CastleKeep:
        c.polygon({{6, 28}, {26, 28}, {23, 21}, {9, 21}}, Palette::grey);
        c.fillRect(9, 16, 14, 5, Palette::white);
        c.polygon({{5, 17}, {27, 17}, {23, 13}, {9, 13}}, Palette::navy);
        c.fillRect(11, 10, 10, 3, Palette::white);
        c.polygon({{8, 11}, {24, 11}, {20, 7.5}, {12, 7.5}}, Palette::navy);
        c.polygon({{11, 8}, {21, 8}, {18, 4}, {14, 4}}, Palette::navy);
        c.fillRect(13, 3, 1, 2, Palette::yellow);
        c.fillRect(18, 3, 1, 2, Palette::yellow);
        for (int x : {11, 15, 19})
            c.fillRect(x, 18, 2, 2, Palette::darkGrey);
        break;
    case Symbol::CastleWalls: {
        // The stone base of a keep that no longer stands: two tiers of large dressed stones with the
        // walls' inward sweep, laid in staggered courses whose dark joints show each stone at real size.
        const QRgb stone = qRgb(222, 216, 204);
        c.polygon({{2, 29}, {30, 29}, {27, 24}, {26, 17}, {6, 17}, {5, 24}}, Palette::darkGrey);
        c.polygon({{8, 17}, {24, 17}, {22, 13}, {21.5, 6}, {10.5, 6}, {10, 13}}, Palette::darkGrey);
        c.inset(Palette::darkGrey, stone, 1);
        const QRgb opaqueStone = stone | 0xff000000u;
        for (int y = 7; y < 29; ++y)
            for (int x = 0; x < 32; ++x) {
                if (c.get(x, y) != opaqueStone)
                    continue;
                // A joint between two stones of a course, never one beside the wall's outline.
                const int course = (y - 7) / 4;
                const bool upright = (x + (course % 2) * 3) % 6 == 0 && c.get(x - 1, y) == opaqueStone
                                     && c.get(x + 1, y) == opaqueStone;
                if ((y - 7) % 4 == 3 || upright)
                    c.set(x, y, Palette::darkGrey);
            }
        c.fillRect(10, 5, 12, 1, Palette::green);
        c.fillRect(5, 16, 22, 1, Palette::green);
        break;
    }
    case Symbol::HistoricSite:
        c.disc(16, 9, 3, ink);
        c.disc(9.5, 21, 3, ink);
        c.disc(22.5, 21, 3, ink);
        break;
    case Symbol::Monument:
        // A standing stone with the shadow it casts on its right, on a stepped base.
        c.polygon({{16, 2}, {21, 7}, {21, 24}, {11, 24}, {11, 7}}, ink);
        c.inset(ink, Palette::white, 2);
        c.fillRect(16, 5, 3, 19, ink);
        c.fillRect(8, 24, 16, 3, ink);
        c.fillRect(5, 27, 22, 3, ink);
        break;
    case Symbol::DisasterMonument:
        // A broad slab of stone whose inscription hands down a past disaster, on its base.
        c.roundedRect(7, 3, 18, 22, 5, ink);
        c.inset(ink, Palette::white, 2);
        c.fillRect(12, 9, 2, 12, ink);
        c.fillRect(18, 9, 2, 12, ink);
        c.fillRect(4, 26, 24, 3, ink);
        break;
    case Symbol::Cemetery:
        // A gravestone on its plinth: ⊥.
        c.fillRect(15, 8, 2, 15, ink);
        c.fillRect(8, 23, 16, 2, ink);
        break;
    case Symbol::StationBuilding:
        badge(c, Palette::darkGrey);
        centredGlyph(c, Glyphs::kanji(Glyphs::Kanji::Station), Palette::white);
        break;
    case Symbol::StationMark:
        // The main line's station as the railway tiles draw it: a rounded red block lying along the line,
        // whose black and white dashes fall as on the railway tiles and run on out of the cell on both
        // sides (a toll gate's block stands across its road instead, and stops at the road's edges).
        c.fillRect(0, 13, 32, 6, Palette::black);
        for (int x : {4, 20})
            c.fillRect(x, 14, 8, 4, Palette::white);
        c.roundedRect(9, 10, 14, 12, 3, Palette::black);
        c.roundedRect(11, 12, 10, 8, 2, Palette::red);
        break;
    case Symbol::SubwayStation:
        // A train below the ground line.
        badge(c, Palette::navy);
        c.fillRect(6, 8, 20, 2, Palette::white);
        for (int x = 7; x < 26; x += 4)
            c.line(x, 7, x + 2, 5, Palette::white);
        trainFront(c, 10, 12, 12, Palette::white, Palette::navy);
        break;
    case Symbol::TrainStation:
        badge(c, Palette::blue);
        trainFront(c, 9, 7, 14, Palette::white, Palette::blue);
        break;
    case Symbol::BusStop:
        badge(c, Palette::green);
        c.sprite(9, 8, {
            ".WWWWWWWWWWWW.",
            "WWWWWWWWWWWWWW",
            "W............W",
            "W............W",
            "W............W",
            "W............W",
            "WWWWWWWWWWWWWW",
            "WWWWWWWWWWWWWW",
            "W.WWWWWWWWWW.W",
            "WWWWWWWWWWWWWW",
            "WWWWWWWWWWWWWW",
            ".WW........WW.",
            ".WW........WW.",
        });
        break;
    case Symbol::Parking:
        badge(c, Palette::blue);
        c.glyph(11, 9, Glyphs::character('P'), Palette::white, 2);
        break;
    case Symbol::GasStation:
        badge(c, Palette::red);
        c.fillRect(9, 8, 9, 16, Palette::white);
        c.fillRect(11, 10, 5, 4, Palette::red);
        c.fillRect(8, 23, 11, 2, Palette::white);
        c.line(18, 11, 21, 13, Palette::white);
        c.line(21, 13, 21, 20, Palette::white);
        c.line(21, 20, 19, 20, Palette::white);
        c.fillRect(20, 9, 2, 3, Palette::white);
        break;
    case Symbol::TrafficLight:
        c.fillRect(15, 20, 2, 9, Palette::darkGrey);
        c.roundedRect(4, 10, 24, 12, 3, Palette::darkGrey);
        c.disc(9, 16, 3.2, qRgb(0, 190, 150));
        c.disc(16, 16, 3.2, Palette::yellow);
        c.disc(23, 16, 3.2, Palette::red);
        break;
    case Symbol::Airport:
        c.glyph(6, 8, {
            ".........X.........",
            "........XXX........",
            "........XXX........",
            "........XXX........",
            ".......XXXXX.......",
            ".....XXXXXXXXX.....",
            "...XXXXXXXXXXXXX...",
            ".XXXXXXXXXXXXXXXXX.",
            "XXXXX...XXX...XXXXX",
            "XX......XXX......XX",
            "........XXX........",
            "........XXX........",
            "........XXX........",
            ".......XXXXX.......",
            ".....XXXXXXXXX.....",
            ".....XXX.X.XXX.....",
        }, ink);
        break;
    case Symbol::Heliport:
        c.ring(16, 16, 12, 2, ink);
        c.glyph(11, 9, Glyphs::character('H'), ink, 2);
        break;
    case Symbol::MajorPort:
        port(c, ink, 2, false);
        break;
    case Symbol::LocalPort:
        port(c, ink, 1, false);
        break;
    case Symbol::FishingPort:
        port(c, ink, 0, true);
        break;
    case Symbol::Lighthouse:
        // The light seen from above, sending its beams all round.
        c.disc(16, 16, 4, ink);
        c.ring(16, 16, 8.5, 2, ink);
        c.fillRect(15, 1, 2, 5, ink);
        c.fillRect(15, 26, 2, 5, ink);
        c.fillRect(1, 15, 5, 2, ink);
        c.fillRect(26, 15, 5, 2, ink);
        c.line(8, 8, 5, 5, ink, 2);
        c.line(22, 8, 25, 5, ink, 2);
        c.line(8, 22, 5, 25, ink, 2);
        c.line(22, 22, 25, 25, ink, 2);
        break;
    case Symbol::Here:
        c.disc(16, 16, 11, Palette::darkRed);
        c.disc(16, 16, 10, Palette::red);
        c.disc(16, 16, 7, Palette::white);
        c.disc(16, 16, 5, Palette::red);
        break;
    case Symbol::HereTriangle:
        c.polygon({{5, 7}, {27, 7}, {16, 27}}, Palette::darkRed);
        c.polygon({{7.5, 8.5}, {24.5, 8.5}, {16, 24.5}}, Palette::red);
        break;
    case Symbol::HerePin:
        // The guide maps' "you are here": a person standing in a bold red disc; round, so never a sign
        // of the road, and a figure, so never a drop of water.
        c.disc(16, 16, 15, Palette::darkRed);
        c.disc(16, 16, 13.5, Palette::red);
        c.disc(16, 8.5, 3.5, Palette::white);
        c.roundedRect(11, 13, 10, 9, 2, Palette::white);
        c.fillRect(12, 21, 3, 7, Palette::white);
        c.fillRect(17, 21, 3, 7, Palette::white);
        break;
    case Symbol::NorthArrow:
        c.polygon({{16, 3}, {23, 21}, {16, 17}}, ink);
        c.polygon({{16, 3}, {16, 17}, {9, 21}}, Palette::grey);
        Glyphs::textCentred(c, 16, 23, "N", ink);
        break;
    case Symbol::Toilet:
        c.roundedRect(3, 4, 26, 24, 4, Palette::darkGrey);
        c.roundedRect(4, 5, 24, 22, 3, Palette::white);
        c.sprite(7, 9, {
            "..BB......S....RR..",
            "..BB......S....RR..",
            "..........S........",
            ".BBBB.....S....RR..",
            "BBBBBB....S...RRRR.",
            "BBBBBB....S...RRRR.",
            "B.BB.B....S..RRRRRR",
            "B.BB.B....S..RRRRRR",
            "..BB......S..RRRRRR",
            ".B..B.....S...R..R.",
            ".B..B.....S...R..R.",
            ".B..B.....S...R..R.",
            ".B..B.....S...R..R.",
        });
        break;
    case Symbol::Hotel:
        badge(c, Palette::violet);
        c.sprite(8, 10, {
            "W...............",
            "W...............",
            "W..WW...........",
            "W.WWWW.WWWWWWWW.",
            "W..WW.WWWWWWWWWW",
            "WWWWWWWWWWWWWWWW",
            "WWWWWWWWWWWWWWWW",
            "W..............W",
            "W..............W",
            "W..............W",
        });
        break;
    case Symbol::Restaurant:
        badge(c, Palette::orange);
        c.sprite(10, 8, {
            "W.W.W...WW",
            "W.W.W..WWW",
            "W.W.W..WWW",
            "W.W.W..WWW",
            "WWWWW..WWW",
            "WWWWW..WWW",
            ".WWW...WWW",
            "..W.....WW",
            "..W.....WW",
            "..W.....WW",
            "..W.....WW",
            "..W.....WW",
            "..W.....WW",
            ".WWW....WW",
            ".WWW....WW",
            ".WWW....WW",
        });
        break;
    case Symbol::Cafe:
        badge(c, Palette::brown);
        c.fillRect(9, 13, 11, 9, Palette::white);
        c.ring(21, 16.5, 4, 2, Palette::white, -90, 180);
        c.fillRect(8, 23, 15, 2, Palette::white);
        c.fillRect(11, 8, 1, 3, Palette::white);
        c.fillRect(14, 7, 1, 4, Palette::white);
        c.fillRect(17, 8, 1, 3, Palette::white);
        break;
    case Symbol::Shop:
        badge(c, qRgb(230, 60, 140));
        c.sprite(10, 8, {
            "....WWWW....",
            "...W....W...",
            "...W....W...",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            "WWWWWWWWWWWW",
            ".WWWWWWWWWW.",
        });
        break;
    case Symbol::ShoppingCentre:
        // A shopping trolley laden with parcels.
        badge(c, shopping);
        c.sprite(5, 7, {
            "WW....................",
            "..W...................",
            "..W...WWWW.WWW........",
            "..W...WWWW.WWW.WWW....",
            "..WWWWWWWWWWWWWWWWWWW.",
            "...W..W...W...W...W...",
            "...WWWWWWWWWWWWWWWWW..",
            "....W..W...W...W..W...",
            "....WWWWWWWWWWWWWWW...",
            "....W.................",
            "....WWWWWWWWWWWWWWW...",
            "......WW........WW....",
            "......WW........WW....",
        });
        break;
    case Symbol::ConvenienceStore:
        badge(c, Palette::green);
        c.fillRect(8, 8, 16, 7, Palette::white);
        c.glyph(12, 9, Glyphs::tinyDigit(2), Palette::green);
        c.glyph(17, 9, Glyphs::tinyDigit(4), Palette::green);
        c.fillRect(8, 15, 16, 2, Palette::orange);
        c.frame(9, 17, 14, 8, Palette::white);
        c.fillRect(11, 19, 4, 6, Palette::white);
        c.fillRect(17, 19, 4, 3, Palette::white);
        break;
    case Symbol::ConvenienceStoreVisitor: {
        // A sandwich cut to show its filling between the slices, and a bottled drink.
        badge(c, Palette::green);
        c.polygon({{12, 4}, {20.5, 26}, {3.5, 26}}, Palette::tan);
        c.polygon({{12, 7.5}, {18.5, 24.5}, {5.5, 24.5}}, Palette::white);
        const std::pair<int, QRgb> filling[] = {{15, Palette::lightGreen}, {16, Palette::lightGreen},
                                                {17, Palette::yellow}, {18, Palette::yellow}};
        for (const auto &[y, colour] : filling)
            for (int x = 5; x < 20; ++x)
                if (c.get(x, y) == Palette::white)
                    c.set(x, y, colour);
        c.fillRect(22, 6, 3, 2, Palette::white);
        c.fillRect(21, 8, 5, 2, Palette::white);
        c.roundedRect(20, 10, 7, 15, 2, Palette::white);
        c.fillRect(20, 14, 7, 5, Palette::sky);
        break;
    }
    case Symbol::Bank:
        badge(c, Palette::navy);
        c.glyph(9, 8, {"X.....X", ".X...X.", "..X.X..", "XXXXXXX", "...X...", "XXXXXXX", "...X...",
                       "...X..."},
                Palette::white, 2);
        break;
    case Symbol::Atm:
        badge(c, money);
        c.fillRect(9, 7, 14, 9, Palette::white);
        c.fillRect(9, 9, 14, 2, money);
        Glyphs::textCentred(c, 16, 19, "ATM", Palette::white);
        break;
    case Symbol::CurrencyExchange:
        // Two coins, yen and dollar, with arrows turning one into the other.
        badge(c, money);
        c.disc(11, 11, 6, Palette::white);
        c.glyph(9, 8, yen(), money);
        c.disc(21, 21, 6, Palette::white);
        c.glyph(19, 18, dollar(), money);
        c.ring(11, 21, 5, 1.5, Palette::white, 180, 90);
        c.glyph(14, 23, {"X..", "XX.", "XXX"}, Palette::white);
        c.ring(21, 11, 5, 1.5, Palette::white, 0, 90);
        c.glyph(16, 7, {"XXX", ".XX", "..X"}, Palette::white);
        break;
    case Symbol::PostOfficeVisitor:
        // An envelope.
        badge(c, Palette::red);
        c.fillRect(7, 10, 18, 13, Palette::white);
        c.line(7, 10, 15, 17, Palette::red, 1);
        c.line(24, 10, 16, 17, Palette::red, 1);
        break;
    case Symbol::PoliceBoxVisitor:
        // An officer in a peaked cap, saluting.
        badge(c, police);
        c.sprite(8, 6, {
            "...WWWWW........",
            "..WWWWWWW.......",
            ".WWWWWWWWW...WW.",
            "...W.W.W....WW..",
            "...WWWWW...WW...",
            "...WWWWW..WW....",
            "....WWW..WW.....",
            "..WWWWWWWWW.....",
            ".WWWWWWWWW......",
            "WWWWWWWWWW......",
            "WW.WWWWWWW......",
            "WW.WWWWWWW......",
            "WW.WWWWWWW......",
            "...WWWWWWW......",
            "...WWW.WWW......",
            "...WWW.WWW......",
            "...WWW.WWW......",
        });
        break;
    case Symbol::FirstAid:
        badge(c, Palette::green);
        c.fillRect(13, 8, 6, 16, Palette::white);
        c.fillRect(8, 13, 16, 6, Palette::white);
        break;
    case Symbol::TouristInformation:
        badge(c, information);
        c.disc(16, 9, 2.5, Palette::white);
        c.fillRect(12, 13, 6, 2, Palette::white);
        c.fillRect(14, 13, 4, 10, Palette::white);
        c.fillRect(12, 22, 8, 2, Palette::white);
        break;
    case Symbol::TouristQuestions:
        badge(c, information);
        c.glyph(11, 9, Glyphs::character('?'), Palette::white, 2);
        break;
    case Symbol::FreeWifi:
        badge(c, information);
        c.ring(16, 19, 13, 2, Palette::white, 45, 90);
        c.ring(16, 19, 9, 2, Palette::white, 45, 90);
        c.ring(16, 19, 5, 2, Palette::white, 45, 90);
        c.disc(16, 18, 1.8, Palette::white);
        c.glyph(9, 21, {"XXX.XX..XXX.XXX", "X...X.X.X...X..", "XX..XX..XX..XX.", "X...X.X.X...X..",
                        "X...X.X.XXX.XXX"},
                Palette::white);
        break;
    case Symbol::BaggageStorage:
        // A suitcase with a large key across it.
        badge(c, Palette::darkGrey);
        c.frame(11, 6, 10, 6, Palette::white, 2);
        c.roundedRect(5, 11, 22, 15, 3, Palette::white);
        c.ring(11.5, 18.5, 4.5, 2, Palette::darkGrey);
        c.fillRect(16, 17, 8, 2, Palette::darkGrey);
        c.fillRect(19, 19, 2, 3, Palette::darkGrey);
        c.fillRect(22, 19, 2, 3, Palette::darkGrey);
        break;
    case Symbol::CoinLockers:
        badge(c, Palette::darkGrey);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) {
                c.fillRect(8 + column * 8, 7 + row * 6, 7, 5, Palette::white);
                c.fillRect(13 + column * 8, 9 + row * 6, 1, 1, Palette::darkGrey);
            }
        break;
    case Symbol::Charging:
        // A phone with a large lightning bolt on its screen.
        badge(c, Palette::darkGrey);
        c.roundedRect(9, 5, 14, 23, 3, Palette::white);
        c.fillRect(11, 8, 10, 16, Palette::darkGrey);
        c.polygon({{19, 7}, {10, 17}, {15, 17}, {12, 25.5}, {22, 14}, {17, 14}, {20, 7}}, Palette::yellow);
        c.fillRect(14, 25, 4, 1, Palette::darkGrey);
        break;
    case Symbol::RentalBicycle:
        badge(c, Palette::darkGreen);
        c.ring(10, 20, 4.5, 1.5, Palette::white);
        c.ring(22, 20, 4.5, 1.5, Palette::white);
        c.line(10, 20, 14, 14, Palette::white);
        c.line(14, 14, 20, 14, Palette::white);
        c.line(10, 20, 16, 20, Palette::white);
        c.line(16, 20, 20, 14, Palette::white);
        c.line(22, 20, 19, 11, Palette::white);
        c.line(14, 14, 13, 11, Palette::white);
        c.fillRect(11, 10, 5, 1, Palette::white);
        c.fillRect(18, 10, 3, 1, Palette::white);
        break;
    case Symbol::Taxi:
        // A car with the lamp on its roof.
        badge(c, Palette::darkGrey);
        c.fillRect(14, 6, 4, 3, Palette::yellow);
        c.polygon({{10, 15}, {12.5, 9}, {19.5, 9}, {22, 15}}, Palette::yellow);
        c.polygon({{12, 15}, {13.5, 11}, {18.5, 11}, {20, 15}}, Palette::darkGrey);
        c.roundedRect(6, 14, 20, 8, 2, Palette::yellow);
        c.fillRect(8, 16, 3, 2, Palette::white);
        c.fillRect(21, 16, 3, 2, Palette::white);
        c.fillRect(8, 22, 3, 3, Palette::yellow);
        c.fillRect(21, 22, 3, 3, Palette::yellow);
        break;
    case Symbol::HotSpringVisitor: {
        // The visitors' map keeps the survey's own mark for hot springs: steam over a pool, here in white
        // on the badge.
        badge(c, Palette::red);
        c.ring(16, 17, 9, 2.5, Palette::white, 180, 180);
        const int wave[] = {0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1};
        for (int x : {10, 15, 20})
            for (int y = 6; y < 17; ++y)
                c.fillRect(x + wave[y - 6], y, 2, 1, Palette::white);
        break;
    }
    case Symbol::ArtGallery:
        // A painter's palette with its thumb hole and dabs of paint.
        badge(c, gallery);
        c.ellipse(16, 16.5, 11.5, 9, Palette::white);
        c.disc(11, 21, 2.5, gallery);
        c.disc(20, 24.5, 3, gallery);
        c.disc(11, 12.5, 2.3, Palette::red);
        c.disc(17, 10.5, 2.3, Palette::yellow);
        c.disc(23, 13.5, 2.3, Palette::blue);
        c.disc(22.5, 19.5, 2.3, Palette::green);
        break;
    case Symbol::RicePaddy:
        scatter(c, {"X..X", "X..X", "X..X"}, Palette::darkGreen);
        break;
    case Symbol::Field:
        // Two seed leaves opening, wide and without a stalk.
        cover(c, {"X.....X", "XX...XX", ".XX.XX.", "..XXX.."}, Palette::darkGreen);
        break;
    case Symbol::Orchard:
        // A fruit on its stalk.
        cover(c, {"..XX..", "..XX..", ".XXXX.", "XX..XX", "XX..XX", ".XXXX."}, Palette::darkGreen);
        break;
    case Symbol::MulberryField:
        // A mulberry cut back to its stump, as the survey draws it: two shoots in a Y over a trunk that
        // turns aside at the root in an L.
        plant(c, {"XX......XX", "XX......XX", ".XX....XX.", "..XX..XX..", "...XXXX...", "....XX....",
                  "....XX....", "....XX....", "....XXXXXX", "....XXXXXX"},
              Palette::darkGreen);
        break;
    case Symbol::TeaField:
        // The three seeds of a split tea fruit.
        cover(c, {"..XX..", "..XX..", "......", "XX..XX", "XX..XX"}, Palette::darkGreen);
        break;
    case Symbol::BroadleafForest:
        // The survey's broadleaf tree drawn large: a round crown in a bold ring on a short trunk.
        plant(c, {"...XXXX...", ".XXXXXXXX.", ".XX....XX.", "XX......XX", "XX......XX", "XX......XX",
                  ".XX....XX.", ".XXXXXXXX.", "...XXXX...", "....XX....", "....XX....", "....XX...."},
              Palette::darkGreen);
        break;
    case Symbol::ConiferForest:
        // A pointed crown on its trunk.
        cover(c, {"...X...", "..XXX..", ".XX.XX.", "XX...XX", "...X...", "...X..."}, Palette::darkGreen);
        break;
    case Symbol::BambooGrove:
        // A tall bamboo culm ringed by its swollen nodes, with narrow leaves springing off at the nodes:
        // the joints are what tell bamboo from bamboo grass and from any weed.
        plant(c, {"XX.......XX.", "XXX...XXXX..", ".XXXXXXXX...", "....XXX.....", "...XXXXX....", "....XXX.....",
                  "....XXX.....", "....XXX..XX.", "...XXXXXXXX.", "....XXX.....", "....XXX.....", "....XXX.....",
                  "...XXXXX....", "....XXX.....", "....XXX....."},
              Palette::darkGreen);
        break;
    case Symbol::BambooGrass:
        // Bamboo grass: a low clump of broad pointed leaves fanning out from one root, the middle one
        // upright and the outer ones bowing aside, with no culm or node to stand on.
        plant(c, {"......XX......", ".....XXXX.....", "XX...XXXX...XX", "XXXX.XXXX.XXXX", ".XXXX.XX.XXXX.",
                  "..XXXXXXXXXX..", "....XXXXXX....", "......XX......"},
              Palette::darkGreen);
        break;
    case Symbol::PalmGrove:
        // A palm: four fronds curling down from the top of a tall bare trunk.
        plant(c, {".XXX....XXX.", "XXXXX..XXXXX", "XX..XXXX..XX", "X....XX....X", ".....XX.....",
                  ".....XX.....", ".....XX.....", ".....XX.....", ".....XX.....", "....XXXX...."},
              Palette::darkGreen);
        break;
    case Symbol::Wasteland:
        // The survey's tuft of weeds in bold strokes, withered brown and sparse over bare ground, so it
        // reads neither as green grass nor as a planted crop.
        scatter(c, {"...XX...", "...XX...", "X..XX..X", "XX.XX.XX", "XX.XX.XX", "XXXXXXXX"}, Palette::brown);
        break;
    case Symbol::BroadleafTree:
        c.fillRect(15, 20, 2, 8, Palette::brown);
        c.fillRect(12, 27, 8, 1, Palette::brown);
        c.disc(16, 13, 9, Palette::darkGreen);
        c.disc(16, 13, 8, Palette::green);
        c.disc(13, 10, 3, Palette::lightGreen);
        break;
    case Symbol::ConiferTree:
        c.fillRect(15, 24, 2, 5, Palette::brown);
        c.fillRect(12, 28, 8, 1, Palette::brown);
        c.polygon({{16, 2}, {25, 25}, {7, 25}}, Palette::darkGreen);
        c.polygon({{16, 4.5}, {23.5, 24}, {8.5, 24}}, Palette::green);
        c.line(15, 8, 12, 20, Palette::lightGreen);
        break;
    case Symbol::Park:
        c.roundedRect(2, 2, 28, 28, 5, Palette::parkFill);
        c.disc(12, 12, 7, Palette::green);
        c.disc(10, 10, 2.5, Palette::lightGreen);
        c.fillRect(11, 18, 2, 7, Palette::brown);
        c.fillRect(17, 20, 10, 2, Palette::brown);
        c.fillRect(17, 23, 10, 1, Palette::brown);
        c.fillRect(18, 22, 1, 4, Palette::brown);
        c.fillRect(25, 22, 1, 4, Palette::brown);
        break;
    case Symbol::Mountain:
        c.polygon({{16, 5}, {29, 27}, {3, 27}}, Palette::brown);
        c.polygon({{16, 8}, {26.5, 26}, {5.5, 26}}, Palette::tan);
        c.polygon({{16, 8}, {19.5, 14}, {17, 13}, {15, 15}, {12.5, 14}}, Palette::white);
        break;
    case Symbol::Crater:
        // A volcano's cone open at its summit, with puffs of smoke billowing out of the vent: a mountain
        // breathing smoke, where the hot spring has a basin under wavy steam.
        c.polygon({{1, 30}, {11, 18}, {21, 18}, {31, 30}}, ink);
        c.fillRect(13, 18, 6, 3, Palette::white);
        c.disc(16, 14, 3.5, ink);
        c.disc(20, 8.5, 4.5, ink);
        c.disc(26, 4, 3.5, ink);
        break;
    case Symbol::HotSpring: {
        c.ring(16, 17, 10, 2, ink, 180, 180);
        const int wave[] = {0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, -1, 0};
        for (int x : {10, 15, 20})
            for (int y = 4; y < 17; ++y)
                c.fillRect(x + wave[y - 4], y, 2, 1, ink);
        break;
    }
    case Symbol::Factory:
        // A gear without a hub, in outline.
        c.ring(16, 16, 9, 2, ink);
        for (int k = 0; k < 8; ++k)
            c.polygon({polar(k * 45, 8, -2), polar(k * 45, 12.5, -2), polar(k * 45, 12.5, 2), polar(k * 45, 8, 2)},
                      ink);
        break;
    case Symbol::PowerPlant:
        // A gear of four teeth with the line it feeds running through it.
        c.fillRect(1, 15, 30, 2, ink);
        c.ring(16, 16, 9, 2.5, ink);
        for (int k = 0; k < 4; ++k)
            c.polygon({polar(k * 90 + 45, 7.5, -2.5), polar(k * 90 + 45, 13, -2.5), polar(k * 90 + 45, 13, 2.5),
                       polar(k * 90 + 45, 7.5, 2.5)},
                      ink);
        c.disc(16, 16, 3.5, ink);
        break;
    case Symbol::Windmill:
        c.fillRect(15, 16, 2, 12, ink);
        c.fillRect(11, 27, 10, 2, ink);
        for (int k = 0; k < 4; ++k)
            c.polygon({polar(k * 90 - 45, 2, 0), polar(k * 90 - 45, 12, 0), polar(k * 90 - 45, 12, 4),
                       polar(k * 90 - 45, 4, 4)},
                      ink);
        c.disc(16, 16, 2, ink);
        break;
    case Symbol::Chimney:
        // A tall stack with its smoke drifting off.
        c.polygon({{11, 29}, {21, 29}, {19.5, 10}, {12.5, 10}}, ink);
        c.inset(ink, Palette::white, 2);
        c.fillRect(8, 28, 16, 2, ink);
        c.fillRect(17, 6, 6, 2, ink);
        c.fillRect(20, 2, 8, 2, ink);
        break;
    case Symbol::OilWell:
        // The derrick standing over an oil or gas well, a drop of oil under it: a tapering lattice tower
        // on its floor, which a well for water, a hole in the ground, never has.
        c.line(14, 2, 5, 27, ink, 2);
        c.line(17, 2, 26, 27, ink, 2);
        c.fillRect(12, 1, 8, 3, ink);
        c.fillRect(11, 9, 10, 2, ink);
        c.line(12, 10, 19, 16, ink, 2);
        c.line(19, 10, 12, 16, ink, 2);
        c.polygon({{16, 15.5}, {20.5, 22}, {11.5, 22}}, ink);
        c.disc(16, 22.5, 4.5, ink);
        c.fillRect(1, 27, 30, 3, ink);
        break;
    case Symbol::Mine:
        // Two crossed pickaxes, their curved heads at the top corners.
        c.line(7, 27, 23, 10, ink, 2);
        c.line(24, 27, 8, 10, ink, 2);
        c.ring(19.5, 15, 8, 2, ink, 8, 80);
        c.ring(12.5, 15, 8, 2, ink, 92, 80);
        break;
    case Symbol::RadioTower:
        c.disc(16, 7, 2.5, ink);
        c.line(15, 9, 10, 27, ink);
        c.line(16, 9, 21, 27, ink);
        c.line(13, 16, 18, 16, ink);
        c.line(12, 21, 19, 21, ink);
        c.line(13, 17, 18, 20, ink);
        c.line(18, 17, 13, 20, ink);
        c.ring(16, 7, 7, 1.5, ink, -40, 80);
        c.ring(16, 7, 7, 1.5, ink, 140, 80);
        c.ring(16, 7, 11, 1.5, ink, -35, 70);
        c.ring(16, 7, 11, 1.5, ink, 145, 70);
        break;
    case Symbol::TriangulationPoint:
        c.polygon({{16, 5}, {28, 26}, {4, 26}}, ink);
        c.inset(ink, Palette::white, 2);
        c.disc(16, 19, 2.2, ink);
        break;
    case Symbol::BenchMark:
        c.frame(7, 7, 18, 18, ink, 2);
        c.fillRect(14, 14, 4, 4, ink);
        break;
    case Symbol::GnssStation:
        // A survey mark with its receiving antenna and the signals it takes in.
        c.polygon({{16, 12}, {28.5, 30}, {3.5, 30}}, ink);
        c.inset(ink, Palette::white, 2);
        c.disc(16, 24, 2.5, ink);
        c.fillRect(15, 3, 2, 10, ink);
        c.ring(16, 6, 6.5, 2, ink, -40, 80);
        c.ring(16, 6, 6.5, 2, ink, 140, 80);
        c.ring(16, 6, 11.5, 2, ink, -30, 60);
        c.ring(16, 6, 11.5, 2, ink, 150, 60);
        break;
    }
}
