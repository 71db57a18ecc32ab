// Where the map lies on the page: the offsets the settings panel holds for the next print.
#pragma once

#include <QString>

struct PrintSettings
{
    // Millimetres as typed, read with the leading-number rule when a job
    // starts: down (+) or up (-), right (+) or left (-).
    QString verticalOffset = QStringLiteral("0");
    QString horizontalOffset = QStringLiteral("0");
};
