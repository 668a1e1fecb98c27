#pragma once

// Angles are degrees in the model. The factor and the double-precision steps are
// fixed so that stored angles read back and compare bit for bit.
constexpr double kDegToRadFactor = 0.017453293;

inline float degToRad(float degrees) { return float(double(degrees) * kDegToRadFactor); }
inline float radToDeg(float radians) { return float(double(radians) / kDegToRadFactor); }

// Wraps into [0, 360).
float normalizeAngle(float degrees);

inline bool isStrictlyBetween(float value, float low, float high) { return low < value && value < high; }
