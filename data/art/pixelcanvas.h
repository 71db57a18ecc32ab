// Crisp, antialias-free drawing primitives confined to one rectangle of an image.
#pragma once

#include <QImage>
#include <QPointF>
#include <vector>

using Bitmap = std::vector<const char *>;

class PixelCanvas
{
public:
    PixelCanvas(QImage &image, int left, int top, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    void set(int x, int y, QRgb colour);
    QRgb get(int x, int y) const;
    bool contains(int x, int y) const;

    void fill(QRgb colour);
    void fillRect(int x, int y, int w, int h, QRgb colour);
    void frame(int x, int y, int w, int h, QRgb colour, int thickness = 1);
    void line(int x0, int y0, int x1, int y1, QRgb colour, int thickness = 1);

    // Pixels are tested at their centres, so a centre of (16, 16) gives shapes symmetric in a 32-pixel cell.
    void disc(double cx, double cy, double radius, QRgb colour);
    void ellipse(double cx, double cy, double rx, double ry, QRgb colour);
    void ring(double cx, double cy, double outer, double thickness, QRgb colour,
              double startDegrees = 0, double spanDegrees = 360);
    void polygon(const std::vector<QPointF> &points, QRgb colour);
    void roundedRect(int x, int y, int w, int h, double radius, QRgb colour);

    // Multi-colour artwork written with Palette letter codes.
    void sprite(int x, int y, const Bitmap &rows);
    void spriteCentred(const Bitmap &rows, int dx = 0, int dy = 0);
    // One-colour artwork: any character other than '.' or ' ' is ink.
    void glyph(int x, int y, const Bitmap &rows, QRgb colour, int scale = 1);
    static int bitmapWidth(const Bitmap &rows);

    // Surrounds every pixel of colour `ink` with `border` where the neighbour is not `ink`.
    void halo(QRgb ink, QRgb border, bool diagonals = true);
    // Recolours the pixels of `colour` lying deeper than `depth` inside their region, leaving an even border.
    void inset(QRgb colour, QRgb inner, int depth);

private:
    QImage &m_image;
    int m_left;
    int m_top;
    int m_width;
    int m_height;
};
