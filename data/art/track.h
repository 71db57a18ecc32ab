// Centre-line geometry of a road, railway or river inside one 32 x 32 cell.
#pragma once

#include <QPointF>
#include <vector>

class Track
{
public:
    enum Arm { North = 1, East = 2, South = 4, West = 8 };

    struct Probe
    {
        double excess = 1e9; // distance outside the band edge; negative inside
        double across = 0;   // signed distance from the centre line
        double along = 0;    // position along the line, 0..32 across one cell
    };

    // Straight arms from the cell centre to the named edges; opposite arms make one straight line.
    static Track arms(int armMask, double halfWidth);
    // A quarter circle of radius 16 about the corner shared by the two edges, for smooth bends.
    static Track curve(Arm first, Arm second, double halfWidth);

    void addSegment(QPointF from, QPointF to, double halfWidthFrom, double halfWidthTo);
    void addArc(QPointF centre, double radius, double startDegrees, double halfWidth);
    void merge(const Track &other);

    Probe probe(double x, double y) const;
    // Pixel (x, y) lies on the band; works outside the cell too, which lets edges join neighbours.
    bool covers(int x, int y) const;

    static QPointF edgeMidpoint(Arm arm, double beyond = 0);

private:
    struct Piece
    {
        bool arc = false;
        QPointF a;
        QPointF b;
        double halfWidthA = 0;
        double halfWidthB = 0;
        double radius = 0;
        double startDegrees = 0;
    };
    std::vector<Piece> m_pieces;
};
