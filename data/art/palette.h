// Colour names shared by every picture, and the one-letter codes used by the text bitmaps.
#pragma once

#include <QRgb>
#include <optional>

class Palette
{
public:
    static constexpr QRgb white = qRgb(255, 255, 255);
    static constexpr QRgb black = qRgb(0, 0, 0);
    static constexpr QRgb darkGrey = qRgb(64, 64, 64);
    static constexpr QRgb grey = qRgb(128, 128, 128);
    static constexpr QRgb lightGrey = qRgb(192, 192, 192);
    static constexpr QRgb paleGrey = qRgb(228, 228, 228);
    static constexpr QRgb red = qRgb(224, 32, 32);
    static constexpr QRgb darkRed = qRgb(150, 20, 20);
    static constexpr QRgb pink = qRgb(255, 176, 176);
    static constexpr QRgb orange = qRgb(248, 140, 24);
    static constexpr QRgb yellow = qRgb(255, 216, 0);
    static constexpr QRgb paleYellow = qRgb(255, 240, 160);
    static constexpr QRgb green = qRgb(32, 150, 56);
    static constexpr QRgb lightGreen = qRgb(150, 215, 120);
    static constexpr QRgb darkGreen = qRgb(20, 100, 40);
    static constexpr QRgb blue = qRgb(32, 96, 216);
    static constexpr QRgb lightBlue = qRgb(150, 200, 248);
    static constexpr QRgb sky = qRgb(96, 176, 240);
    static constexpr QRgb navy = qRgb(20, 40, 110);
    static constexpr QRgb brown = qRgb(128, 80, 40);
    static constexpr QRgb tan = qRgb(210, 170, 110);
    static constexpr QRgb violet = qRgb(140, 70, 180);

    // The transparent key of the tool sheet; nothing drawn on it may use this colour.
    static constexpr QRgb key = qRgb(255, 0, 255);

    static constexpr QRgb roadFill = qRgb(212, 212, 212);
    static constexpr QRgb roadEdge = qRgb(88, 88, 88);
    static constexpr QRgb mainRoadFill = qRgb(255, 218, 128);
    static constexpr QRgb mainRoadEdge = qRgb(196, 120, 32);
    static constexpr QRgb waterFill = qRgb(160, 208, 248);
    static constexpr QRgb waterEdge = qRgb(40, 112, 208);
    static constexpr QRgb parkFill = qRgb(200, 236, 176);
    static constexpr QRgb buildingFill = qRgb(236, 226, 206);
    static constexpr QRgb buildingEdge = qRgb(150, 128, 96);

    // Letter codes let artwork be written as rows of text; '.' and ' ' mean "leave as is".
    static std::optional<QRgb> fromCode(char code);
};
