/*
 * Colours of the plan as fixed RGB values; being inline variables, each has one definition across
 * the program.
 */
#pragma once

#include <QColor>

// Fixed colours of the plan.
inline const QColor sceneBackgroundColor(40, 40, 43);
inline const QColor gridColor(70, 70, 70);
inline const QColor itemLightColor(241, 241, 241);
inline const QColor highlightColor(0, 153, 255);
inline const QColor alertColor(255, 0, 0);
inline const QColor dimensionHighlightColor(255, 255, 100);
inline const QColor opTipColor(255, 245, 161);
