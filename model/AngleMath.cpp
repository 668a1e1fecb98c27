#include "model/AngleMath.h"

#include <cmath>

float normalizeAngle(float a)
{
    if (a < 0) {
        // Truncated in double: an int would overflow for the huge angles a file may hold.
        const double turns = std::trunc(double(-a / 360.0f));
        a = float((turns + 1.0) * 360.0 + a);
    }
    const float wrapped = float(std::fmod(double(a), 360.0));
    return std::isfinite(wrapped) ? wrapped : 0.0f;
}
