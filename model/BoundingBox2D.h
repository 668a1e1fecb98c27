#pragma once

#include "model/Vec2.h"

#include <array>

// Axis-aligned box. The empty box is (2, 2)-(-2, -2) and becomes the first point extended by.
struct BoundingBox2D
{
    Vec2 min{2.0f, 2.0f};
    Vec2 max{-2.0f, -2.0f};

    BoundingBox2D() = default;
    BoundingBox2D(Vec2 minCorner, Vec2 maxCorner) : min(minCorner), max(maxCorner) {}

    bool isEmpty() const { return min.x > max.x; }
    void extend(Vec2 p);
    void extend(float x, float y) { extend(Vec2(x, y)); }
    // Minimum and maximum without the empty rule.
    void include(Vec2 p);
    void unite(const BoundingBox2D& box) { extend(box.min); extend(box.max); }
    // Strict: the border is outside.
    bool contains(Vec2 p) const { return min.x < p.x && p.x < max.x && min.y < p.y && p.y < max.y; }
    Vec2 size() const { return max - min; }
    Vec2 diagonal() const { return size(); }
    BoundingBox2D scaled(float s) const { return {min * s, max * s}; }
    BoundingBox2D translated(Vec2 v) const { return {min + v, max + v}; }
    std::array<Vec2, 4> corners() const;
};
