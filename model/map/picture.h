// A picture box's raster: an assigned picture with persistent drawings on top.
#pragma once

#include "core/colour.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

class Picture
{
public:
    enum class Sizing { Fixed, FollowsPicture };

    explicit Picture(QSize size = QSize(0, 0), Bgr background = Colour::White,
                     Sizing sizing = Sizing::Fixed);

    QSize size() const { return m_size; }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    Bgr background() const { return m_background; }

    // Replaces the picture and discards all drawings; a box that follows its
    // picture takes the picture's size.
    void assignPicture(const QImage &picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage &picture() const { return m_picture; }
    // The inner area: picture, background elsewhere, drawings on top.
    const QImage &image() const;
    // Paints the part `source` of the inner area with its top-left at `at`.
    // A box nothing has been drawn in is painted without making its pixels.
    void draw(QPainter &painter, QPoint at, const QRect &source) const;

    void clear();
    void resize(QSize size);

    void paintPicture(const QImage &source, QPoint at);
    void paintPicture(const QImage &source, const QRect &target);
    void paintPicture(const QImage &source, const QRect &target, const QRect &sourceRect);

    Bgr pixel(int x, int y) const;
    void setPixel(int x, int y, Bgr colour);

    // Both corners belong to the box.
    void fillBox(QPoint corner1, QPoint corner2, Bgr colour);
    void fillBox(QPoint corner1, QPoint corner2) { fillBox(corner1, corner2, m_foreground); }

    void setForeground(Bgr colour) { m_foreground = colour; }
    Bgr foreground() const { return m_foreground; }
    void setFont(const QFont &font) { m_font = font; }
    const QFont &font() const { return m_font; }
    void setTextPosition(QPoint position) { m_textPosition = position; }
    // Draws only the glyphs, so whatever lies between them shows through.
    void printText(const QString &text);

    // The area changed since the last call, for repainting only that.
    QRect takeChangedArea();

private:
    void changed(const QRect &area);
    void composeFromPicture();
    // Makes the pixels of a box that is all background, before the first
    // drawing or reading: a new or cleared map costs no memory until then.
    void makePixels() const;

    QSize m_size;
    // Null while the box is all background.
    mutable QImage m_image;
    QImage m_picture;
    Bgr m_background;
    Bgr m_foreground = Colour::Black;
    Sizing m_sizing;
    QFont m_font;
    QPoint m_textPosition;
    QRect m_changed;
};
