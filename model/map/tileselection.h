// The palette's state without a widget: the sheets and their pages, the selected tile, the marker and the two 32 x 32 buffers.
#pragma once

#include "core/sheetfiles.h"
#include "model/map/picture.h"
#include "model/map/sheetpicture.h"
#include "model/map/sizerule.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class TileSelection : public QObject
{
    Q_OBJECT
public:
    static constexpr int Cell = SizeRule::Cell;
    static constexpr int Pages = SheetFiles::TilePages;
    static constexpr int ToolsPerRow = 6;
    static constexpr Bgr BufferBackground = Colour::Black;
    // What an unreadable sheet shows instead: blank cells, six wide.
    static constexpr QSize EmptyTileSheet{ToolsPerRow * Cell, 10 * Cell};
    static constexpr QSize EmptyToolSheet{ToolsPerRow * Cell, 8 * Cell};

    explicit TileSelection(QObject *parent = nullptr);

    // The cell under a sheet pixel: pixel / 32 - 0.5 rounded, a half to the
    // even neighbour, so the first pixel of an odd cell still counts to the
    // cell before it.
    static int cellAt(int pixel);

    // Page 0 and the tool sheet, the tool sheet placed for good under page 0.
    // The other pages are only read to find out early whether they can be.
    // Only their sizes are known at once: rows are decoded as they are first
    // shown or picked.
    void loadSheets(const QString &programFolder);
    enum class Problem { Missing, Unreadable };
    // A picture beside the sheets that the palette does not show, the
    // toolbar's, so that one message names every picture file in trouble.
    void notePictureProblem(const QString &fileName, Problem problem);
    // A message naming the picture files that could not be read and that the
    // user has not heard about yet; empty when there are none.
    QString takeSheetProblems();

    // Selects the tile and copies it into the tile buffer; the marker stays
    // until markSelected().
    void pickTile(QPoint cell);
    // The cells after and before the selected one, row by row, wrapping from
    // the last cell of the last row to the first and back.
    QPoint nextTile() const;
    QPoint previousTile() const;
    // Moves the marker onto the selected tile, once it has been stamped.
    void markSelected();
    // The page button: the next of the four pages. The selection, the marker
    // and the tile buffer stay.
    void nextPage();
    // Copies the tool cell into the tool buffer; returns its tool index,
    // row x 6 + column. Leaves the tile selection and the marker alone.
    int pickTool(QPoint cell);

    int page() const { return m_page; }
    QPoint selectedTile() const { return m_selectedTile; }
    // In strip pixels, as are the sheets' places.
    QRect markerRect() const { return QRect(m_marker * Cell, QSize(Cell, Cell)); }
    const QImage &tileBuffer() const { return m_tileBuffer.image(); }
    const QImage &toolBuffer() const { return m_toolBuffer.image(); }
    // The sheets with at least the rows that meet stripArea decoded, for
    // showing that area; whole without one.
    const QImage &tileSheet(const QRect &stripArea) const;
    const QImage &toolSheet(const QRect &stripArea) const;
    const QImage &tileSheet() const { return tileSheet(tileSheetRect()); }
    const QImage &toolSheet() const { return toolSheet(toolSheetRect()); }
    QRect tileSheetRect() const { return QRect(QPoint(0, 0), m_tileSheet.size()); }
    QRect toolSheetRect() const { return QRect(QPoint(0, m_toolSheetTop), m_toolSheet.size()); }

signals:
    // The area of the strip that shows differently now, in strip pixels.
    void changed(const QRect &stripArea);

private:
    void checkSheet(const QString &fileName);
    void readSheet(SheetPicture &sheet, const QString &fileName, QSize emptySize);
    void noteProblem(QStringList &list, const QString &fileName);

    QString m_programFolder;
    int m_page = 0;
    // Decoded by the const readers as they are shown.
    mutable SheetPicture m_tileSheet;
    mutable SheetPicture m_toolSheet;
    int m_toolSheetTop = 0;
    QSize m_pageSize = EmptyTileSheet;
    QPoint m_selectedTile;
    QPoint m_marker;
    Picture m_tileBuffer;
    Picture m_toolBuffer;

    QStringList m_missing;
    QStringList m_unreadable;
    QSet<QString> m_told;
};
