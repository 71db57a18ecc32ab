// Why a file could not be written, in words the user reads: the usual causes named, the system's text for the rest.
#pragma once

#include <QString>

class SaveReason
{
public:
    // Looks at the place the file was to go; systemText is what the failing
    // call said, used only when no usual cause fits.
    static QString describe(const QString &path, qint64 bytesNeeded, const QString &systemText);
};
