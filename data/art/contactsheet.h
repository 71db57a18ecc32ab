// Enlarges a sheet for review: three times over, cells apart on a grid, rows and columns numbered from 0.
#pragma once

#include <QImage>

class ContactSheet
{
public:
    static constexpr int scale = 3;

    static QImage of(const QImage &sheet);
};
