// A program folder with plain tile and tool sheets whose every cell can be told apart, and a plain toolbar strip, for tests.
#pragma once

#include "core/sheetfiles.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

class StandInSheets
{
public:
    static constexpr int Columns = 6;
    static constexpr int TileRows = 10;
    static constexpr int ToolRows = 8;
    static constexpr int ToolSheet = 4;
    static constexpr int ToolbarSlots = 16;

    StandInSheets()
    {
        for (int page = 0; page < SheetFiles::TilePages; ++page)
            write(SheetFiles::tilePage(page), sheet(page, TileRows));
        write(SheetFiles::toolSheet(), sheet(ToolSheet, ToolRows));
        write(SheetFiles::toolbar(), toolbar());
    }

    QString folder() const { return m_dir.path(); }
    QString path(const QString &fileName) const { return m_dir.filePath(fileName); }
    void remove(const QString &fileName) { QFile::remove(path(fileName)); }
    void spoil(const QString &fileName)
    {
        QFile file(path(fileName));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("not a picture at all");
    }

    // Each cell in its own colour, with its top-left pixel black so a cell
    // copied one pixel off shows.
    static QImage cell(int sheetIndex, int column, int row)
    {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(qRgb(40 + 50 * sheetIndex, 20 + 35 * column, 10 + 20 * row));
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(31, 31, qRgb(255, 255, 255));
        return image;
    }
    static QImage sheet(int sheetIndex, int rows)
    {
        QImage image(32 * Columns, 32 * rows, QImage::Format_RGB32);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Columns; ++c)
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        image.setPixel(32 * c + x, 32 * r + y, cell(sheetIndex, c, r).pixel(x, y));
        return image;
    }

    // One plain square per button, 48 pixels each, as the program's strip is laid out.
    static QImage toolbar()
    {
        QImage image(48 * ToolbarSlots, 48, QImage::Format_RGB32);
        for (int slot = 0; slot < ToolbarSlots; ++slot)
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    image.setPixel(48 * slot + x, y, qRgb(60 + 12 * slot, 200 - 10 * slot, 90));
        return image;
    }

private:
    void write(const QString &fileName, const QImage &image) { image.save(path(fileName), "BMP"); }

    QTemporaryDir m_dir;
};
