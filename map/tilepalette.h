// The palette strip: tile sheet pages with the selection marker, the tool sheet, and stamping tiles.
#pragma once

#include "core/ids.h"
#include "map/picture.h"
#include "map/sizerule.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

class MapDocument;

class TilePalette : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Cell = SizeRule::Cell;
    static constexpr int StripWidth = 192;
    static constexpr int StripHeight = 896;
    static constexpr int Pages = SheetFiles::TilePages;
    static constexpr int ToolsPerRow = 6;
    static constexpr Bgr SheetBackground = 0xFF0000;
    static constexpr Bgr BufferBackground = Colour::Black;
    static constexpr Bgr MarkerBorder = 0x0000FF;
    static constexpr Bgr MarkerFill = 0xC0FFFF;
    static constexpr int MarkerBorderWidth = 3;
    // What an unreadable sheet shows instead: blank cells, six wide.
    static constexpr QSize EmptyTileSheet{StripWidth, 10 * Cell};
    static constexpr QSize EmptyToolSheet{StripWidth, 8 * Cell};

    TilePalette(MapDocument &document, QWidget *parent = nullptr);

    // The cell under a sheet pixel: pixel / 32 - 0.5 rounded, a half to the
    // even neighbour, so the first pixel of an odd cell still counts to the
    // cell before it.
    static int pickIndex(int pixel);

    // Page 0 and the tool sheet, the tool sheet placed for good under page 0.
    // The other pages are only read to find out early whether they can be.
    void loadSheets(const QString &programFolder);
    enum class Problem { Missing, Unreadable };
    // A picture beside the sheets that the palette does not show, the
    // toolbar's, so that one message names every picture file in trouble.
    void notePictureProblem(const QString &fileName, Problem problem);
    // A message naming the picture files that could not be read and that the
    // user has not heard about yet; empty when there are none.
    QString takeSheetProblems();

    void pickTile(int x, int y);
    void stampSelectedTile();
    void selectNextTile();
    void selectPreviousTile();
    // The page button: the next of the four pages.
    void nextPage();
    void pickToolCell(int x, int y);

    int page() const { return m_page; }
    QPoint selectedTile() const { return m_selectedTile; }
    QPoint selectedTool() const { return m_selectedTool; }
    QPoint markerPosition() const { return m_marker; }
    const QImage &tileBuffer() const { return m_tileBuffer.image(); }
    const QImage &toolBuffer() const { return m_toolBuffer.image(); }
    const QImage &tileSheet() const { return m_tileSheet.image(); }
    const QImage &toolSheet() const { return m_toolSheet.image(); }
    QRect tileSheetRect() const { return QRect(QPoint(0, 0), m_tileSheet.size()); }
    QRect toolSheetRect() const { return QRect(QPoint(0, m_toolSheetTop), m_toolSheet.size()); }

signals:
    // A tool cell was picked: index row x 6 + column, the cell as copied.
    void toolPicked(int toolIndex, const QImage &cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void checkSheet(const QString &fileName);
    QImage readSheet(const QString &fileName, QSize emptySize);
    void noteProblem(QStringList &list, const QString &fileName);
    QRect markerRect() const { return QRect(m_marker, QSize(Cell, Cell)); }

    MapDocument &m_document;
    QString m_programFolder;
    int m_page = 0;
    Picture m_tileSheet;
    Picture m_toolSheet;
    int m_toolSheetTop = 0;
    QSize m_pageSize = EmptyTileSheet;
    QPoint m_selectedTile;
    QPoint m_selectedTool;
    QPoint m_marker;
    Picture m_tileBuffer;
    Picture m_toolBuffer;

    QStringList m_missing;
    QStringList m_unreadable;
    QSet<QString> m_told;
};
