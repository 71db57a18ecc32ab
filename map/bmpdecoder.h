// Every form of BMP file, read from memory: checked whole before a pixel is decoded, then decoded only where used.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <variant>
#include <vector>

class BmpDecoder
{
public:
    enum class Fault {
        // The file ends before its pixels do.
        Incomplete,
        // Its header or its run-length codes contradict themselves.
        Broken,
        // A BMP this program does not read: another depth or compression.
        Unsupported,
        // Claims more pixels than any picture worth opening.
        TooLarge,
    };

    // Pictures claiming more pixels than this are refused from their header,
    // so no size computed from them can overflow.
    static constexpr qint64 MostPixels = qint64(1) << 31;

    // Header, masks, palette and every pixel must be in the data, and a
    // run-length file's codes must stay inside the picture.
    static std::variant<BmpDecoder, Fault> parse(QByteArray data);

    QSize size() const { return QSize(m_width, m_rows); }

    // The pixels of area, a part of size() counted from the top-left, taken
    // at the nearest source pixel for each of the scaled pixels. Only the
    // rows and columns the scaled picture takes are decoded.
    QImage decode(const QRect &area, QSize scaled) const;

private:
    enum class Coding { Plain, RunLength8, RunLength4 };

    struct Channel
    {
        quint32 mask = 0;
        int shift = 0;
        int bits = 0;
    };

    BmpDecoder() = default;

    QRgb direct(quint32 value) const;
    void decodeRows(QImage &image, const std::vector<int> &columns,
                    const std::vector<int> &rows) const;
    void decodeRunLength(QImage &image, const std::vector<int> &columns,
                         const std::vector<int> &rows) const;

    QByteArray m_data;
    qsizetype m_pixelOffset = 0;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_rows = 0;
    bool m_bottomUp = true;
    int m_depth = 0;
    Coding m_coding = Coding::Plain;
    // Red, green, blue and alpha of 16- and 32-bit pixels.
    Channel m_channels[4];
    std::vector<QRgb> m_palette;
};
