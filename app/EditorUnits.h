#pragma once

// Editors show model metres as millimetres; a typed length goes back through double.
inline double toMillimetres(float metres)
{
    return double(metres) * 1000.0;
}

inline float fromMillimetres(double millimetres)
{
    return float(millimetres * 0.001);
}
