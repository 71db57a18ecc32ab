// The manual's tile index against the sheets beside the program, the map symbols told apart from one another,
// and the sheetmaker writing the same bytes every run.
#include "core/sheetfiles.h"
#include "ui/map/tilepalette.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>
#include <map>
#include <utility>

namespace {

const QString ProgramFolder = QStringLiteral(SOMORA_PROGRAM_FOLDER);
const QString ManualTemplate = QStringLiteral(SOMORA_SOURCE_FOLDER "/data/map.htm");
const QString Sheetmaker = QStringLiteral(SOMORA_SHEETMAKER);
const QByteArray Marker = "<!--tile-index-->";
// The page of map symbols, where every cell must be told from every other at a glance.
constexpr int SymbolPage = 1;
// Symbols whose pictures differ in fewer pixels than this are taken for one another at real size: the
// harbour anchors and the bamboo, bamboo grass, mulberry, tea and wasteland fills that readers mixed up
// differed in 12 to 32 pixels, while the nearest pair nobody mixed up differed in 64.
constexpr int FewestDifferingPixels = 48;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString unescaped(QString html)
{
    return html.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The names the manual gives one page's cells, by column and row.
std::map<std::pair<int, int>, QString> namesOnPage(const QByteArray &manual, int page)
{
    static const QRegularExpression cell(
        QStringLiteral("<td data-cell=\"(\\d+),(\\d+),(\\d+)\">(?:<i [^>]*></i>)?([^<]*)</td>"));
    std::map<std::pair<int, int>, QString> names;
    for (const QRegularExpressionMatch &m : cell.globalMatch(QString::fromUtf8(manual))) {
        if (m.captured(1).toInt() == page)
            names[{m.captured(2).toInt(), m.captured(3).toInt()}] = unescaped(m.captured(4));
    }
    return names;
}

bool blank(const QImage &sheet, int column, int row)
{
    for (int y = 0; y < TilePalette::Cell; ++y)
        for (int x = 0; x < TilePalette::Cell; ++x)
            if ((sheet.pixel(column * TilePalette::Cell + x, row * TilePalette::Cell + y) & 0xffffffu) != 0xffffffu)
                return false;
    return true;
}

int differingPixels(const QImage &sheet, std::pair<int, int> a, std::pair<int, int> b)
{
    int differing = 0;
    for (int y = 0; y < TilePalette::Cell; ++y)
        for (int x = 0; x < TilePalette::Cell; ++x)
            differing += sheet.pixel(a.first * TilePalette::Cell + x, a.second * TilePalette::Cell + y)
                         != sheet.pixel(b.first * TilePalette::Cell + x, b.second * TilePalette::Cell + y);
    return differing;
}

// Every file one run wrote, by name.
QHash<QString, QByteArray> filesIn(const QString &folder)
{
    QHash<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        files.insert(name, contents(dir.filePath(name)));
    return files;
}

bool runSheetmaker(const QStringList &arguments, QString *failure)
{
    QProcess process;
    process.start(Sheetmaker, arguments);
    const bool ran = process.waitForFinished(120000);
    if (ran && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    *failure = QStringLiteral("sheetmaker %1: %2").arg(arguments.join(u' '),
                                                      QString::fromLocal8Bit(process.readAllStandardError()));
    return false;
}

} // namespace

class TestTileIndex : public QObject
{
    Q_OBJECT
private slots:
    void pagesFitThePalette()
    {
        const QImage first(QDir(ProgramFolder).filePath(SheetFiles::tilePage(0)));
        const QImage tools(QDir(ProgramFolder).filePath(SheetFiles::toolSheet()));
        QVERIFY(!first.isNull() && !tools.isNull());
        QCOMPARE(first.width(), TilePalette::StripWidth);
        QCOMPARE(first.height() % TilePalette::Cell, 0);
        QVERIFY2(first.height() + tools.height() <= TilePalette::StripHeight,
                 qPrintable(QStringLiteral("%1 + %2 pixels").arg(first.height()).arg(tools.height())));
        for (int page = 1; page < SheetFiles::TilePages; ++page)
            QCOMPARE(QImage(QDir(ProgramFolder).filePath(SheetFiles::tilePage(page))).size(), first.size());
    }

    void indexNamesEveryDrawnCell_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 0; page < SheetFiles::TilePages; ++page)
            QTest::addRow("page %d", page) << page;
    }

    void indexNamesEveryDrawnCell()
    {
        QFETCH(int, page);
        const QImage sheet(QDir(ProgramFolder).filePath(SheetFiles::tilePage(page)));
        QVERIFY(!sheet.isNull());
        const auto names = namesOnPage(contents(QDir(ProgramFolder).filePath(SheetFiles::manual())), page);
        QVERIFY(!names.empty());

        QHash<QString, QPair<int, int>> seen;
        for (const auto &[place, name] : names) {
            const auto [column, row] = place;
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(QStringLiteral("column %1, row %2").arg(column).arg(row)));
            QVERIFY2(column < sheet.width() / TilePalette::Cell && row < sheet.height() / TilePalette::Cell,
                     qPrintable(name));
            QVERIFY2(!blank(sheet, column, row), qPrintable(QStringLiteral("%1 names a blank cell at column %2, row %3")
                                                                .arg(name)
                                                                .arg(column)
                                                                .arg(row)));
            QVERIFY2(!seen.contains(name),
                     qPrintable(QStringLiteral("%1 names column %2, row %3 and column %4, row %5")
                                    .arg(name)
                                    .arg(seen[name].first)
                                    .arg(seen[name].second)
                                    .arg(column)
                                    .arg(row)));
            seen.insert(name, {column, row});
        }
        for (int row = 0; row < sheet.height() / TilePalette::Cell; ++row)
            for (int column = 0; column < sheet.width() / TilePalette::Cell; ++column)
                QVERIFY2(blank(sheet, column, row) || names.count({column, row}),
                         qPrintable(QStringLiteral("column %1, row %2 is drawn but has no name").arg(column).arg(row)));
    }

    void symbolsDifferFromEveryOther()
    {
        const QImage sheet(QDir(ProgramFolder).filePath(SheetFiles::tilePage(SymbolPage)));
        QVERIFY(!sheet.isNull());
        const auto names = namesOnPage(contents(QDir(ProgramFolder).filePath(SheetFiles::manual())), SymbolPage);
        QVERIFY(names.size() > 1);
        QStringList nearPairs;
        for (auto a = names.begin(); a != names.end(); ++a)
            for (auto b = std::next(a); b != names.end(); ++b)
                if (const int differing = differingPixels(sheet, a->first, b->first); differing < FewestDifferingPixels)
                    nearPairs << QStringLiteral("%1 and %2 differ in %3 pixels")
                                     .arg(a->second, b->second)
                                     .arg(differing);
        QVERIFY2(nearPairs.isEmpty(), qPrintable(nearPairs.join(QStringLiteral("; "))));
    }

    void manualIsItsTemplateWithTheIndex()
    {
        const QByteArray manualTemplate = contents(ManualTemplate);
        const QByteArray manual = contents(QDir(ProgramFolder).filePath(SheetFiles::manual()));
        QCOMPARE(manualTemplate.count(Marker), 1);
        const qsizetype at = manualTemplate.indexOf(Marker);
        const QByteArray before = manualTemplate.left(at);
        const QByteArray after = manualTemplate.mid(at + Marker.size() + 1);
        QVERIFY(manual.startsWith(before));
        QVERIFY(manual.endsWith(after));
        QVERIFY(!manual.contains(Marker));
        // The table of contents leads to the index, which has a table for every page.
        QVERIFY(before.contains("<a href=\"#tiles\">"));
        QVERIFY(before.contains("id=\"tiles\""));
        const QByteArray index = manual.mid(before.size(), manual.size() - before.size() - after.size());
        for (int page = 1; page <= SheetFiles::TilePages; ++page)
            QVERIFY2(index.contains("<h3 id=\"tiles-" + QByteArray::number(page) + "\">"),
                     qPrintable(QString::number(page)));
        QCOMPARE(index.count("<table class=\"tiles\">"), SheetFiles::TilePages);
    }

    void sheetmakerWritesTheSameBytesEveryRun_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("sameAsBuilt");
        QTest::newRow("sheets and manual") << QStringList{QStringLiteral("--manual"), ManualTemplate} << true;
        QTest::newRow("contact sheets") << QStringList{QStringLiteral("--contact-sheet")} << false;
    }

    void sheetmakerWritesTheSameBytesEveryRun()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, sameAsBuilt);
        if (Sheetmaker.isEmpty())
            QSKIP("This build's sheetmaker runs on the build machine, not here; its native build runs this.");
        QTemporaryDir first;
        QTemporaryDir second;
        QString failure;
        QVERIFY2(runSheetmaker(QStringList(options) << first.path(), &failure), qPrintable(failure));
        QVERIFY2(runSheetmaker(QStringList(options) << second.path(), &failure), qPrintable(failure));
        const QHash<QString, QByteArray> firstFiles = filesIn(first.path());
        const QHash<QString, QByteArray> secondFiles = filesIn(second.path());
        QVERIFY(!firstFiles.isEmpty());
        QStringList names = firstFiles.keys();
        names.sort();
        QStringList secondNames = secondFiles.keys();
        secondNames.sort();
        QCOMPARE(secondNames, names);
        for (const QString &name : names) {
            QVERIFY2(!firstFiles[name].isEmpty(), qPrintable(name));
            QVERIFY2(firstFiles[name] == secondFiles[name], qPrintable(name + QStringLiteral(" differs between runs")));
            if (sameAsBuilt)
                QVERIFY2(firstFiles[name] == contents(QDir(ProgramFolder).filePath(name)),
                         qPrintable(name + QStringLiteral(" differs from the one beside the program")));
        }
    }
};

QTEST_MAIN(TestTileIndex)
#include "tst_tileindex.moc"
