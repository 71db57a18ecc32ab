// Whether a BMP file holds all the pixel rows its header announces.
#pragma once

#include <QString>

class BmpLength
{
public:
    // The toolkit's reader returns a cut-off BMP as a whole picture with the
    // missing rows made up; such a file must not replace the map. Files that
    // are no uncompressed BMP pass, as their own readers judge them.
    static bool isComplete(const QString &path);
};
