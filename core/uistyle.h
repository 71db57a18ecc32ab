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
        CaptionText,
    };

    // Who draws a face: the interface lays its labels out around the named
    // fonts' cells; the text tools print them bold, small and without
    // antialiasing onto the map.
    enum class Use { Interface, Print };

    // The name the program gives the font, and the family the interface draws it in here.
    static QString family(Face face);
    static QString installedFamily(Face face);
    // Point sizes at the design's 96 pixels per inch, held as pixel sizes so
    // text measures the same on every screen.
    static QFont font(Face face, double points, bool bold = false);
    static int pixelSize(double points);
    static QColor colour(Tint tint);
    // A fixed-size dialog's frame: a title bar with the system menu and the
    // close box, and no resizing border on Windows.
    static Qt::WindowFlags fixedDialogFlags();

    // A static caption on a panel, its top-left at topLeft, as a windowless label shows it.
    static void drawCaption(QPainter &painter, QPoint topLeft, const QString &text,
                            const QColor &colour);

    // Where the system lacks the fonts the program names, the installed
    // Japanese fonts of the same kind take their place: the interface's in
    // installedFamily, the text tools' under the name itself.
    static void installFontSubstitutions();
    // Whether any installed font draws Japanese; without one every caption
    // and message is a row of empty boxes.
    static bool hasJapaneseFont();
    // The family that draws the face for that use among these installed
    // families (plain names): the named font itself when present, else its
    // first stand-in present, else the name, left to the font system's fallback.
    static QString standIn(Face face, Use use, const QStringList &families);
    // The font system qualifies a family offered by several foundries with
    // " [foundry]"; each family once, by its plain name, in the given order.
    static QStringList plainFamilies(const QStringList &families);
};
