// A benchmark's rows of the one table bench/run prints: each figure against its floor, the ratio and its goal.
#pragma once

#include <QString>

class BenchTable
{
public:
    // Met when figure / floor stays within goal. A fixed limit is a floor
    // of its own with a goal of 1.
    static void row(const QString &figure, double figureValue, const QString &floor,
                    double floorValue, const QString &unit, double goal);
    // A figure taken in turns with its floor, run by run: the ratio is the
    // median of each run's own ratio, which a busy machine moves far less
    // than the ratio of the two medians.
    static void pairedRow(const QString &figure, double figureValue, const QString &floor,
                          double floorValue, const QString &unit, double ratio, double goal);
    // A figure against a floor it has no goal against, kept in the table to
    // show where the time goes.
    static void reference(const QString &figure, double figureValue, const QString &floor,
                          double floorValue, const QString &unit);
    // A figure that could not be taken here, and why.
    static void missing(const QString &figure, const QString &reason);
};
