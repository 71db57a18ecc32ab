// The program's fonts and colours, and the Japanese fonts that stand in for missing ones.
#include "app/uistyle.h"

#include "map/picture.h"

#include <QFontDatabase>
#include <cmath>

QString UiStyle::family(Face face)
{
    switch (face) {
    case Gothic: return QStringLiteral("ＭＳ ゴシック");
    case PGothic: return QStringLiteral("ＭＳ Ｐゴシック");
    case Mincho: return QStringLiteral("ＭＳ 明朝");
    }
    return QString();
}

int UiStyle::pixelSize(double points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

QFont UiStyle::font(Face face, double points, bool bold)
{
    QFont f(family(face));
    f.setPixelSize(pixelSize(points));
    f.setBold(bold);
    return f;
}

QColor UiStyle::colour(Colour colour)
{
    switch (colour) {
    case FormBackground: return Picture::toRgb(0xC0FFC0);
    case TitleBackground: return Picture::toRgb(0x404040);
    case TitleText: return Picture::toRgb(0xC0FFC0);
    case PanelBackground: return QColor(0xF0, 0xF0, 0xF0);
    case PaletteBackground: return Picture::toRgb(0xFFFFC0);
    case SheetBackground: return Picture::toRgb(0xFF0000);
    case Shadow: return Picture::toRgb(0x808000);
    case BannerText: return Picture::toRgb(0x808000);
    }
    return QColor();
}

void UiStyle::installFontSubstitutions()
{
    struct Stand { Face face; const char *replacement; };
    static const Stand stands[] = {
        {Gothic, "IPAGothic"},
        {PGothic, "IPAPGothic"},
        {Mincho, "IPAMincho"},
    };
    for (const Stand &s : stands) {
        const QString name = family(s.face);
        if (!QFontDatabase::hasFamily(name))
            QFont::insertSubstitution(name, QString::fromLatin1(s.replacement));
    }
}
