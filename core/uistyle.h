// The program's fonts and colours, and the Japanese fonts that stand in for missing ones.
#pragma once

#include <QColor>
#include <QFont>

class QPainter;

class UiStyle
{
public:
    enum Face { Gothic, PGothic, Mincho };
    enum Tint {
        FormBackground,
        TitleBackground,
        TitleText,
        PanelBackground,
        PaletteBackground,
        SheetBackground,
        Shadow,
        BannerText,
    };

    // The name the program gives the font, and the family that draws it here.
    static QString family(Face face);
    static QString installedFamily(Face face);
    // Point sizes at the design's 96 pixels per inch, held as pixel sizes so
    // text measures the same on every screen.
    static QFont font(Face face, double points, bool bold = false);
    static int pixelSize(double points);
    static QColor colour(Tint tint);

    // A static caption on a panel, its top-left at topLeft, as a windowless label shows it.
    static void drawCaption(QPainter &painter, QPoint topLeft, const QString &text,
                            const QColor &colour);

    // Where the system lacks the fonts the program names, the installed
    // Japanese fonts of the same kind take their place.
    static void installFontSubstitutions();
};
