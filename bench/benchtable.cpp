// A benchmark's rows of the one table bench/run prints: each figure against its floor, the ratio and its goal.
#include "bench/benchtable.h"

#include <QStringList>

#include <cstdio>

namespace {

QString amount(double value, const QString &unit)
{
    // Three significant figures at least, without a tail of noise digits.
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : value >= 1 ? 2 : 3;
    return QString::number(value, 'f', decimals) + u' ' + unit;
}

// Lines that begin with "| " are the table's; bench/run collects them from
// every benchmark's output.
void print(const QStringList &cells)
{
    std::printf("| %s |\n", cells.join(QStringLiteral(" | ")).toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

void BenchTable::row(const QString &figure, double figureValue, const QString &floor,
                     double floorValue, const QString &unit, double goal)
{
    pairedRow(figure, figureValue, floor, floorValue, unit,
              floorValue > 0 ? figureValue / floorValue : 0, goal);
}

void BenchTable::pairedRow(const QString &figure, double figureValue, const QString &floor,
                           double floorValue, const QString &unit, double ratio, double goal)
{
    const bool met = floorValue > 0 && ratio <= goal;
    print({figure + u' ' + amount(figureValue, unit), floor + u' ' + amount(floorValue, unit),
           QString::number(ratio, 'f', 2), QStringLiteral("<= ") + QString::number(goal, 'f', 2),
           met ? QStringLiteral("met") : QStringLiteral("not met")});
}

void BenchTable::reference(const QString &figure, double figureValue, const QString &floor,
                           double floorValue, const QString &unit)
{
    const double ratio = floorValue > 0 ? figureValue / floorValue : 0;
    print({figure + u' ' + amount(figureValue, unit), floor + u' ' + amount(floorValue, unit),
           QString::number(ratio, 'f', 2), QStringLiteral("-"), QStringLiteral("reference")});
}

void BenchTable::missing(const QString &figure, const QString &reason)
{
    print({figure, reason, QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("skipped")});
}
