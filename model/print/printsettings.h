// The print position offsets the settings panel holds for the next print job.
#pragma once

#include <QString>

struct PrintSettings
{
    // Texts, not numbers: the job reads each by its leading number when it
    // runs, so a box holding "-" or "3mm" prints as it says at that moment.
    QString verticalOffsetText = QStringLiteral("0");
    QString horizontalOffsetText = QStringLiteral("0");
};
