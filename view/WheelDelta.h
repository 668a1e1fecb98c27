#pragma once

class QWheelEvent;

// The wheel's turn in eighths of a degree: the vertical delta, or the horizontal one
// when the vertical is 0 (some platforms turn Shift+wheel into a horizontal scroll).
int wheelDelta(const QWheelEvent* event);
