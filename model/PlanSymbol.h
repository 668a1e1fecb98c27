#pragma once

#include "model/BoundingBox2D.h"
#include "model/WeakRefBase.h"

#include <QString>

// What the plan model sees of a furniture symbol: its drawing's box in millimetres
// and its url in the symbol library. The drawing itself lives with the symbols.
class PlanSymbol : public WeakRefBase
{
public:
    virtual const BoundingBox2D& boundingBox() const = 0;
    virtual QString url() const = 0;

    // Width and depth of the box in millimetres. An empty box, or a side that is not
    // positive, has no extent on that axis (0), so nothing ever divides by it.
    Vec2 extent() const;
};
