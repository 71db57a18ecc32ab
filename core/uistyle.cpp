// The program's fonts and colours, and the Japanese fonts that stand in for missing ones.
#include "core/uistyle.h"

#include "core/colour.h"

#include <QFontDatabase>
#include <QPainter>
#include <QSet>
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

Qt::WindowFlags UiStyle::fixedDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

QColor UiStyle::colour(Tint tint)
{
    switch (tint) {
    case FormBackground: return Colour::toRgb(0xC0FFC0);
    case TitleBackground: return Colour::toRgb(0x404040);
    case TitleText: return Colour::toRgb(0xC0FFC0);
    case PanelBackground: return QColor(0xF0, 0xF0, 0xF0);
    case CaptionText: return QColor(Qt::black);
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

// In order of preference, by face. The interface keeps the faces its pixel
// layout was made with. The text tools print bold at 11 and 13 pixels without
// antialiasing, where an emboldened regular face runs figures into each other
// and fills kanji in: there a face with its own bold weight comes first, with
// figures narrow enough for the signs.
const QLatin1StringView interfaceStandIns[3][2] = {
    {QLatin1StringView("IPAGothic"), QLatin1StringView()},
    {QLatin1StringView("IPAPGothic"), QLatin1StringView()},
    {QLatin1StringView("IPAMincho"), QLatin1StringView()},
};
const QLatin1StringView printStandIns[3][2] = {
    {QLatin1StringView("BIZ UDGothic"), QLatin1StringView("IPAGothic")},
    {QLatin1StringView("Noto Sans CJK JP"), QLatin1StringView("IPAPGothic")},
    {QLatin1StringView("Noto Serif CJK JP"), QLatin1StringView("IPAMincho")},
};

QString g_installed[3];

} // namespace

QString UiStyle::installedFamily(Face face)
{
    const QString &installed = g_installed[face];
    return installed.isEmpty() ? family(face) : installed;
}

QString UiStyle::standIn(Face face, Use use, const QStringList &families)
{
    const QString name = family(face);
    if (families.contains(name))
        return name;
    const auto &candidates = use == Use::Interface ? interfaceStandIns[face] : printStandIns[face];
    for (QLatin1StringView candidate : candidates) {
        if (!candidate.isEmpty() && families.contains(candidate))
            return candidate;
    }
    return name;
}

QStringList UiStyle::plainFamilies(const QStringList &families)
{
    QStringList plain;
    plain.reserve(families.size());
    QSet<QString> seen;
    for (const QString &f : families) {
        const qsizetype foundry = f.endsWith(u']') ? f.lastIndexOf(QLatin1StringView(" [")) : -1;
        const QString name = foundry > 0 ? f.left(foundry) : f;
        if (!seen.contains(name)) {
            seen.insert(name);
            plain.append(name);
        }
    }
    return plain;
}

void UiStyle::installFontSubstitutions()
{
    // Looked up once in the plain family list: asking the font system about
    // each missing name of the program's own costs more than the whole
    // window takes to start.
    QStringList families = plainFamilies(QFontDatabase::families());
    // Under a Japanese locale the font system lists families by their
    // Japanese names ("IPA Pゴシック"); the stand-ins are named in English,
    // which it knows as aliases of the same fonts. Asking about the few
    // stand-ins costs little; it is the missing names that take long.
    for (const auto *table : {&interfaceStandIns, &printStandIns}) {
        for (const auto &candidates : *table) {
            for (QLatin1StringView candidate : candidates) {
                const QString name(candidate);
                if (!name.isEmpty() && !families.contains(name) && QFontDatabase::hasFamily(name))
                    families.append(name);
            }
        }
    }
    for (Face face : {Gothic, PGothic, Mincho}) {
        g_installed[face] = standIn(face, Use::Interface, families);
        const QString name = family(face);
        const QString replacement = standIn(face, Use::Print, families);
        if (replacement != name)
            QFont::insertSubstitution(name, replacement);
    }
}

bool UiStyle::hasJapaneseFont()
{
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}
