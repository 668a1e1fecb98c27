#pragma once

#include "model/Vec2.h"

struct LineSegment
{
    Vec2 p1;
    Vec2 p2;

    LineSegment() = default;
    LineSegment(Vec2 a, Vec2 b) : p1(a), p2(b) {}

    void set(Vec2 a, Vec2 b) { p1 = a; p2 = b; }
    float length() const { return (p2 - p1).length(); }
    Vec2 direction() const { Vec2 d = p2 - p1; d.normalize(); return d; }
    Vec2 pointAt(float distance) const { return p1 + direction() * distance; }
    // Signed distance from p1 of p's foot on the segment's line.
    float projectedLength(Vec2 p) const { return (p - p1).dot(direction()); }
    Vec2 footPoint(Vec2 p) const { return p1 + direction() * projectedLength(p); }
    // Touching ends cross; collinear segments cross only where their extents overlap.
    bool intersects(const LineSegment& other) const;

    static float cross(Vec2 a, Vec2 b) { return a.x * b.y - b.x * a.y; }
};
