#pragma once

#include "model/ClassDefinition.h"
#include "model/EntityBase.h"

#include <cstdint>

class HomeWall;

// One side of a joint, held and owned by the wall of selfComponent. Created with
// new and freed with delete; never added to the document.
class WallLink : public EntityBase
{
public:
    WallLink() = default;
    WallLink(int self, HomeWall* targetWall, int targetPart)
        : selfComponent(self), target(targetWall), targetComponent(targetPart) {}
    ~WallLink() override = default;

    static const ClassDefinition<WallLink>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    const char* className() const override { return "WallLink"; }
    int typeId() const override { return TypeWallLink; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }

    int selfComponent = 999;
    HomeWall* target = nullptr;
    int targetComponent = 999;
    // The target's save id; meaningful only while saving and loading.
    int targetId = -1;
    // The joint follow-up run that last went through this record (HomeWall::updateLinksAt).
    std::uint64_t followRun = 0;
};
