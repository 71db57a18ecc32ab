// Pixel-exact primitives; every routine decides pixel by pixel so output never depends on a rasteriser.
#include "pixelcanvas.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

PixelCanvas::PixelCanvas(QImage &image, int left, int top, int width, int height)
    : m_image(image), m_left(left), m_top(top), m_width(width), m_height(height)
{
}

bool PixelCanvas::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < m_width && y < m_height;
}

void PixelCanvas::set(int x, int y, QRgb colour)
{
    if (contains(x, y))
        m_image.setPixel(m_left + x, m_top + y, colour);
}

QRgb PixelCanvas::get(int x, int y) const
{
    return m_image.pixel(m_left + x, m_top + y) | 0xff000000u;
}

void PixelCanvas::fill(QRgb colour)
{
    fillRect(0, 0, m_width, m_height, colour);
}

void PixelCanvas::fillRect(int x, int y, int w, int h, QRgb colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, colour);
}

void PixelCanvas::frame(int x, int y, int w, int h, QRgb colour, int thickness)
{
    fillRect(x, y, w, thickness, colour);
    fillRect(x, y + h - thickness, w, thickness, colour);
    fillRect(x, y, thickness, h, colour);
    fillRect(x + w - thickness, y, thickness, h, colour);
}

void PixelCanvas::line(int x0, int y0, int x1, int y1, QRgb colour, int thickness)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        fillRect(x0, y0, thickness, thickness, colour);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PixelCanvas::disc(double cx, double cy, double radius, QRgb colour)
{
    ellipse(cx, cy, radius, radius, colour);
}

void PixelCanvas::ellipse(double cx, double cy, double rx, double ry, QRgb colour)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double u = (x + 0.5 - cx) / rx;
            const double v = (y + 0.5 - cy) / ry;
            if (u * u + v * v < 1.0)
                set(x, y, colour);
        }
}

void PixelCanvas::ring(double cx, double cy, double outer, double thickness, QRgb colour,
                       double startDegrees, double spanDegrees)
{
    const double inner = outer - thickness;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double u = x + 0.5 - cx;
            const double v = y + 0.5 - cy;
            const double d = std::sqrt(u * u + v * v);
            if (d >= outer || d < inner)
                continue;
            if (spanDegrees < 360) {
                // Angles run anticlockwise from east as on paper, hence the flipped v.
                double a = std::atan2(-v, u) * 180.0 / std::numbers::pi - startDegrees;
                while (a < 0)
                    a += 360;
                if (a > spanDegrees)
                    continue;
            }
            set(x, y, colour);
        }
}

void PixelCanvas::polygon(const std::vector<QPointF> &points, QRgb colour)
{
    const size_t n = points.size();
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const QPointF &a = points[i];
                const QPointF &b = points[j];
                if ((a.y() > py) != (b.y() > py)
                    && px < (b.x() - a.x()) * (py - a.y()) / (b.y() - a.y()) + a.x())
                    inside = !inside;
            }
            if (inside)
                set(x, y, colour);
        }
}

void PixelCanvas::roundedRect(int x, int y, int w, int h, double radius, QRgb colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const double px = i + 0.5;
            const double py = j + 0.5;
            const double cx = std::clamp(px, x + radius, x + w - radius);
            const double cy = std::clamp(py, y + radius, y + h - radius);
            if ((px - cx) * (px - cx) + (py - cy) * (py - cy) < radius * radius)
                set(i, j, colour);
        }
}

int PixelCanvas::bitmapWidth(const Bitmap &rows)
{
    size_t w = 0;
    for (const char *row : rows)
        w = std::max(w, std::strlen(row));
    return int(w);
}

void PixelCanvas::sprite(int x, int y, const Bitmap &rows)
{
    for (int j = 0; j < int(rows.size()); ++j)
        for (int i = 0; rows[j][i]; ++i)
            if (const auto colour = Palette::fromCode(rows[j][i]))
                set(x + i, y + j, *colour);
}

void PixelCanvas::spriteCentred(const Bitmap &rows, int dx, int dy)
{
    sprite((m_width - bitmapWidth(rows)) / 2 + dx, (m_height - int(rows.size())) / 2 + dy, rows);
}

void PixelCanvas::glyph(int x, int y, const Bitmap &rows, QRgb colour, int scale)
{
    for (int j = 0; j < int(rows.size()); ++j)
        for (int i = 0; rows[j][i]; ++i)
            if (rows[j][i] != '.' && rows[j][i] != ' ')
                fillRect(x + i * scale, y + j * scale, scale, scale, colour);
}

void PixelCanvas::halo(QRgb ink, QRgb border, bool diagonals)
{
    ink |= 0xff000000u;
    std::vector<std::pair<int, int>> marks;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (get(x, y) == ink)
                continue;
            bool near = false;
            for (int j = -1; j <= 1 && !near; ++j)
                for (int i = -1; i <= 1 && !near; ++i) {
                    if ((i == 0 && j == 0) || (!diagonals && i != 0 && j != 0))
                        continue;
                    near = contains(x + i, y + j) && get(x + i, y + j) == ink;
                }
            if (near)
                marks.emplace_back(x, y);
        }
    for (const auto &[x, y] : marks)
        set(x, y, border);
}

void PixelCanvas::inset(QRgb colour, QRgb inner, int depth)
{
    colour |= 0xff000000u;
    std::vector<std::pair<int, int>> marks;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (get(x, y) != colour)
                continue;
            bool deep = true;
            for (int j = -depth; j <= depth && deep; ++j)
                for (int i = -depth; i <= depth && deep; ++i)
                    if (i * i + j * j <= depth * depth)
                        deep = contains(x + i, y + j) && get(x + i, y + j) == colour;
            if (deep)
                marks.emplace_back(x, y);
        }
    for (const auto &[x, y] : marks)
        set(x, y, inner);
}
