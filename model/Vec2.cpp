/*
 * Length, normalization and conversion between direction vectors and angles in degrees; each math
 * call works in double and narrows back to float.
 */
#include "model/Vec2.h"

#include "model/AngleMath.h"

#include <cfloat>
#include <cmath>

const Vec2 Vec2::unitX(1.0f, 0.0f);
const Vec2 Vec2::maxValue(FLT_MAX, FLT_MAX);

float Vec2::length() const
{
    return float(std::sqrt(double(x * x + y * y)));
}

float Vec2::normalize()
{
    const float len = length();
    if (len == 0.0f)
        return 0.0f;
    const float r = 1.0f / len;
    x *= r;
    y *= r;
    return len;
}

float Vec2::angle() const
{
    const float len = length();
    if (double(len) < 1e-6)
        return 0.0f;
    // asin gives [-90, 90], so for x <= 0 the angle is mirrored: (-1, 1) gives s = 45 and 135; (0,
    // -1) gives 270.
    const float s = radToDeg(float(std::asin(double(y / len))));
    return normalizeAngle(x > 0 ? s : 180.0f - s);
}

Vec2 Vec2::fromAngle(float degrees)
{
    const float r = degToRad(degrees);
    return {float(std::cos(double(r))), float(std::sin(double(r)))};
}
