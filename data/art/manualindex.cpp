// The index is HTML written in layout order, so the same sheets always give the same bytes.
#include "manualindex.h"
#include "tilepages.h"

#include <QList>

#include <algorithm>
#include <map>
#include <utility>

namespace {

QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

QByteArray number(int n)
{
    return QByteArray::number(n);
}

QByteArray pageTable(int index)
{
    const TilePages::Page page = TilePages::layout(index);
    std::map<std::pair<int, int>, const TilePages::Tile *> byPlace;
    int lastRow = -1;
    for (const TilePages::Tile &tile : page.tiles) {
        byPlace[{tile.row, tile.column}] = &tile;
        lastRow = std::max(lastRow, tile.row);
    }
    std::map<int, QString> sectionAt;
    for (const TilePages::Section &section : page.sections)
        sectionAt[section.firstRow] = section.title;

    QByteArray html = "<h3 id=\"tiles-" + number(index + 1) + "\">" + number(index + 1) + utf8(" ページ目　")
                      + page.title.toHtmlEscaped().toUtf8() + "</h3>\n";
    html += "<table class=\"tiles\">\n<tr><th></th>";
    for (int column = 0; column < TilePages::columns; ++column)
        html += "<th>" + number(column + 1) + utf8(" 列") + "</th>";
    html += "</tr>\n";
    for (int row = 0; row <= lastRow; ++row) {
        if (const auto section = sectionAt.find(row); section != sectionAt.end())
            html += "<tr><th class=\"group\" colspan=\"" + number(TilePages::columns + 1) + "\">"
                    + section->second.toHtmlEscaped().toUtf8() + "</th></tr>\n";
        html += "<tr><th>" + number(row + 1) + utf8(" 段") + "</th>";
        for (int column = 0; column < TilePages::columns; ++column) {
            const auto tile = byPlace.find({row, column});
            if (tile == byPlace.end()) {
                html += "<td></td>";
                continue;
            }
            // data-cell gives page, column and row counted from 0, as the program counts them, for checks.
            html += "<td data-cell=\"" + number(index) + ',' + number(column) + ',' + number(row) + "\">"
                    + "<i class=\"p" + number(index) + "\" style=\"background-position:"
                    + number(-column * TilePages::cell) + "px " + number(-row * TilePages::cell) + "px\"></i>"
                    + tile->second->name.toHtmlEscaped().toUtf8() + "</td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";
    return html;
}

} // namespace

QByteArray ManualIndex::marker()
{
    return "<!--tile-index-->";
}

QByteArray ManualIndex::tables()
{
    QByteArray html;
    for (int page = 0; page < TilePages::pageCount; ++page)
        html += pageTable(page);
    return html;
}

QByteArray ManualIndex::fill(const QByteArray &manualTemplate, QString *error)
{
    const QList<QByteArray> lines = manualTemplate.split('\n');
    QByteArray manual;
    int markers = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (lines[i].trimmed() == marker()) {
            ++markers;
            manual += tables();
            continue;
        }
        manual += lines[i];
        if (!last)
            manual += '\n';
    }
    if (markers != 1) {
        *error = QStringLiteral("the manual template must hold the line %1 once, not %2 times")
                     .arg(QString::fromUtf8(marker()))
                     .arg(markers);
        return {};
    }
    return manual;
}
