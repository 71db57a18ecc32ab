// The program's fonts and colours, and the Japanese fonts that stand in for missing ones.
#include "core/uistyle.h"

#include "core/colour.h"

#include <QFontDatabase>
#include <QPainter>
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
    QFont f(installedFamily(face));
    f.setPixelSize(pixelSize(points));
    f.setBold(bold);
    return f;
}

QColor UiStyle::colour(Tint tint)
{
    switch (tint) {
    case FormBackground: return Colour::toRgb(0xC0FFC0);
    case TitleBackground: return Colour::toRgb(0x404040);
    case TitleText: return Colour::toRgb(0xC0FFC0);
    case PanelBackground: return QColor(0xF0, 0xF0, 0xF0);
    case PaletteBackground: return Colour::toRgb(0xFFFFC0);
    case SheetBackground: return Colour::toRgb(0xFF0000);
    case Shadow: return Colour::toRgb(0x808000);
    case BannerText: return Colour::toRgb(0x808000);
    }
    return QColor();
}

void UiStyle::drawCaption(QPainter &painter, QPoint topLeft, const QString &text,
                          const QColor &colour)
{
    const QFont captionFont = font(PGothic, 9.75);
    painter.setFont(captionFont);
    painter.setPen(colour);
    painter.drawText(topLeft + QPoint(0, QFontMetrics(captionFont).ascent()), text);
}

namespace {

struct Stand
{
    UiStyle::Face face;
    const char *replacement;
};

const Stand stands[] = {
    {UiStyle::Gothic, "IPAGothic"},
    {UiStyle::PGothic, "IPAPGothic"},
    {UiStyle::Mincho, "IPAMincho"},
};

QString g_installed[3];

} // namespace

QString UiStyle::installedFamily(Face face)
{
    const QString &installed = g_installed[face];
    return installed.isEmpty() ? family(face) : installed;
}

void UiStyle::installFontSubstitutions()
{
    // Looked up once in the plain family list: asking the font system about
    // each missing name costs more than the whole window takes to start.
    const QStringList families = QFontDatabase::families();
    for (const Stand &s : stands) {
        const QString name = family(s.face);
        const QString replacement = QString::fromLatin1(s.replacement);
        if (families.contains(name) || !families.contains(replacement)) {
            g_installed[s.face] = name;
            continue;
        }
        QFont::insertSubstitution(name, replacement);
        g_installed[s.face] = replacement;
    }
}
