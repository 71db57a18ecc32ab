// A picture box's raster: an assigned picture with persistent drawings on top.
#include "model/map/picture.h"

#include <QPainter>
#include <algorithm>

Picture::Picture(QSize size, Bgr background, Sizing sizing)
    : m_size(size.expandedTo(QSize(0, 0)))
    , m_background(background)
    , m_sizing(sizing)
{
}

const QImage &Picture::image() const
{
    makePixels();
    return m_image;
}

void Picture::makePixels() const
{
    if (!m_image.isNull() || m_size.isEmpty())
        return;
    m_image = QImage(m_size, QImage::Format_RGB32);
    m_image.fill(Colour::toRgb(m_background));
}

void Picture::draw(QPainter &painter, QPoint at, const QRect &source) const
{
    if (m_image.isNull())
        painter.fillRect(QRect(at, source.size()), QColor(Colour::toRgb(m_background)));
    else
        painter.drawImage(at, m_image, source);
}

void Picture::assignPicture(const QImage &picture)
{
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    if (m_sizing == Sizing::FollowsPicture || m_picture.size() == m_image.size()) {
        // A picture that covers the whole box is the image: share it, and let
        // the first drawing make the copy.
        m_image = m_picture;
        m_size = m_image.size();
        changed(m_image.rect());
        return;
    }
    composeFromPicture();
}

void Picture::clear()
{
    composeFromPicture();
}

void Picture::composeFromPicture()
{
    if (m_picture.isNull()) {
        m_image = QImage();
    } else {
        makePixels();
        m_image.fill(Colour::toRgb(m_background));
        QPainter p(&m_image);
        p.drawImage(0, 0, m_picture);
    }
    changed(QRect(QPoint(0, 0), m_size));
}

void Picture::resize(QSize size)
{
    size = size.expandedTo(QSize(0, 0));
    if (size == m_size)
        return;
    m_size = size;
    if (m_image.isNull()) {
        changed(QRect(QPoint(0, 0), m_size));
        return;
    }
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Colour::toRgb(m_background));
    {
        QPainter p(&resized);
        p.drawImage(0, 0, m_image);
    }
    m_image = resized;
    changed(m_image.rect());
}

void Picture::paintPicture(const QImage &source, QPoint at)
{
    paintPicture(source, QRect(at, source.size()), source.rect());
}

void Picture::paintPicture(const QImage &source, const QRect &target)
{
    paintPicture(source, target, source.rect());
}

void Picture::paintPicture(const QImage &source, const QRect &target, const QRect &sourceRect)
{
    if (source.isNull() || target.isEmpty() || sourceRect.isEmpty() || m_size.isEmpty())
        return;
    makePixels();
    QPainter p(&m_image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, source, sourceRect);
    changed(target);
}

Bgr Picture::pixel(int x, int y) const
{
    if (m_image.isNull() || !m_image.valid(x, y))
        return m_background;
    return Colour::toBgr(m_image.pixel(x, y));
}

void Picture::setPixel(int x, int y, Bgr colour)
{
    if (!QRect(QPoint(0, 0), m_size).contains(x, y))
        return;
    makePixels();
    m_image.setPixel(x, y, Colour::toRgb(colour));
    changed(QRect(x, y, 1, 1));
}

void Picture::fillBox(QPoint corner1, QPoint corner2, Bgr colour)
{
    const QRect box = QRect(QPoint(std::min(corner1.x(), corner2.x()), std::min(corner1.y(), corner2.y())),
                            QPoint(std::max(corner1.x(), corner2.x()), std::max(corner1.y(), corner2.y())))
                      & QRect(QPoint(0, 0), m_size);
    if (box.isEmpty())
        return;
    makePixels();
    QPainter p(&m_image);
    p.fillRect(box, QColor(Colour::toRgb(colour)));
    changed(box);
}

void Picture::printText(const QString &text)
{
    if (text.isEmpty() || m_size.isEmpty())
        return;
    makePixels();
    // Outlined text is built from offset passes, which only works with hard
    // glyph edges.
    QFont font = m_font;
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter p(&m_image);
    p.setFont(font);
    p.setPen(QColor(Colour::toRgb(m_foreground)));
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(text);
    p.drawText(m_textPosition.x(), m_textPosition.y() + metrics.ascent(), text);
    changed(bounds.translated(m_textPosition.x(), m_textPosition.y() + metrics.ascent())
                .adjusted(-2, -2, 2, 2));
}

QRect Picture::takeChangedArea()
{
    const QRect area = m_changed;
    m_changed = QRect();
    return area;
}

void Picture::changed(const QRect &area)
{
    m_changed |= area & QRect(QPoint(0, 0), m_size);
}
