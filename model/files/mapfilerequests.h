// What the file panel asks of whoever owns the map: open, save and delete a map file by name.
#pragma once

#include "model/files/mapfiles.h"

#include <QString>

class MapFileRequests
{
public:
    virtual ~MapFileRequests() = default;

    // The name as typed; a file that is no readable picture leaves the map untouched.
    virtual MapFiles::Report openMap(const QString &name) = 0;
    // The name as it is to be used, already cleaned.
    virtual MapFiles::Report saveMap(const QString &name) = 0;
    // The name as typed.
    virtual MapFiles::Report deleteMap(const QString &name) = 0;
};
