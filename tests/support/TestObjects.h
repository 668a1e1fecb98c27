#pragma once

#include "model/HomeDocument.h"
#include "model/HomeObject.h"
#include "model/HomePillar.h"

// A furniture object without a symbol, added to the current document: its outline is
// its scale, centred on its position.
inline HomeObject* addTestObject(Vec2 position, Vec2 size = Vec2(1.0f, 0.5f), float rotation = 0.0f)
{
    auto* object = new HomeObject();
    object->setScale(size);
    object->setPosition(position);
    object->setRotation(rotation);
    HomeDocument::current()->addEntity(object);
    return object;
}

// A pillar added to the current document.
inline HomePillar* addTestPillar(Vec2 position, Vec2 size = Vec2(0.4f, 0.4f))
{
    auto* pillar = new HomePillar();
    pillar->setSize(size);
    pillar->setPosition(position);
    HomeDocument::current()->addEntity(pillar);
    return pillar;
}
