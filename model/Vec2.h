#pragma once

#include <QPoint>
#include <QPointF>

// A point or direction of the plan, in metres; y points down as in the scene.
struct Vec2
{
    float x = 0;
    float y = 0;

    static const Vec2 unitX;
    static const Vec2 maxValue;

    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vec2(const QPoint& p) : x(float(p.x())), y(float(p.y())) {}
    explicit Vec2(const QPointF& p) : x(float(p.x())), y(float(p.y())) {}

    void set(float x_, float y_) { x = x_; y = y_; }
    Vec2 splat(float s) { x = y = s; return *this; }

    bool operator==(Vec2 b) const { return x == b.x && y == b.y; }
    bool operator!=(Vec2 b) const { return !(*this == b); }

    Vec2 operator+(Vec2 b) const { return {x + b.x, y + b.y}; }
    Vec2 operator-(Vec2 b) const { return {x - b.x, y - b.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(Vec2 b) const { return {x * b.x, y * b.y}; }
    Vec2 operator/(Vec2 b) const { return {x / b.x, y / b.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { const float r = 1.0f / s; return {x * r, y * r}; }

    Vec2& operator+=(Vec2 b) { x += b.x; y += b.y; return *this; }
    Vec2& operator-=(Vec2 b) { x -= b.x; y -= b.y; return *this; }
    Vec2& operator*=(Vec2 b) { x *= b.x; y *= b.y; return *this; }
    Vec2& operator+=(float s) { x += s; y += s; return *this; }
    Vec2& operator-=(float s) { x -= s; y -= s; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }

    float dot(Vec2 b) const { return x * b.x + y * b.y; }
    float length() const;
    // Scales to unit length and returns the old length; a zero vector stays (0, 0).
    float normalize();
    // Direction in degrees in [0, 360).
    float angle() const;
    static Vec2 fromAngle(float degrees);
    Vec2 perpendicular() const { return {-y, x}; }
    Vec2 lerp(Vec2 b, float t) const { return *this + (b - *this) * t; }

    // The receiver is a unit axis; the local frame's second axis is its perpendicular.
    Vec2 toLocal(Vec2 v) const { return {v.dot(*this), v.dot(perpendicular())}; }
    Vec2 fromLocal(float u, float v) const { return *this * u + perpendicular() * v; }

    QPointF toScenePoint() const { return QPointF(x * 70.0f, y * 70.0f); }
};
