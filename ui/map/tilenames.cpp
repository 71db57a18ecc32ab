// The names of the tiles, from the index of the manual beside the program, which the sheets are drawn from; the page and cell where the index names none.
#include "ui/map/tilenames.h"

#include "core/regularfile.h"

#include <QRegularExpression>

namespace {

// The manual is a few hundred kilobytes; anything far larger is not it.
constexpr qint64 ManualLimit = 8 * 1024 * 1024;

QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

TileNames::TileNames(QString manualPath)
    : m_manualPath(std::move(manualPath))
{
}

QHash<QString, QString> TileNames::read(const QByteArray &manual)
{
    // Each named cell of the index: <td data-cell="page,column,row"><i ...></i>name</td>
    static const QRegularExpression cell(
        QStringLiteral(R"re(<td data-cell="(\d+,\d+,\d+)">(?:<i[^>]*></i>)?([^<]*)</td>)re"));
    QHash<QString, QString> names;
    const QString text = QString::fromUtf8(manual);
    for (const QRegularExpressionMatch &m : cell.globalMatch(text)) {
        const QString name = unescaped(m.captured(2)).trimmed();
        if (!name.isEmpty())
            names.insert(m.captured(1), name);
    }
    return names;
}

QString TileNames::name(int page, QPoint cell) const
{
    if (!m_names) {
        m_names.emplace();
        RegularFile manual(m_manualPath);
        if (manual.isOpen()) {
            if (const Expected<QByteArray> bytes = manual.read(ManualLimit))
                m_names = read(*bytes);
        }
    }
    const QString key = QStringLiteral("%1,%2,%3").arg(page).arg(cell.x()).arg(cell.y());
    const QString found = m_names->value(key);
    // Counted from 1, as the manual's index counts them.
    return !found.isEmpty() ? found
                            : QStringLiteral("%1 ページ目 %2 列 %3 段")
                                  .arg(page + 1)
                                  .arg(cell.x() + 1)
                                  .arg(cell.y() + 1);
}
