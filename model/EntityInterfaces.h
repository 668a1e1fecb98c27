#pragma once

#include "model/Vec2.h"

class EntityBase;

// What the editing tools may do to an entity, handed out by number through
// EntityBase::queryInterface.
enum EntityInterfaceNumber {
    MovableInterface = 0,
    ResizableInterface = 1,
    RotatableInterface = 2,
    ClonableInterface = 3,
};

// The local axes of a resize: the width along axis(), the depth across it.
enum class ResizeAxis {
    Width,
    Depth,
};

class IMovableEntity
{
public:
    static constexpr int number = MovableInterface;
    virtual Vec2 position() = 0;
    // Answers whether the entity accepted the position.
    virtual bool setPosition(Vec2 position) = 0;
    // The stored place, which an undo puts back bit for bit and unclamped; the
    // position itself unless the entity stores its place in other terms.
    virtual Vec2 savedPosition() { return position(); }
    virtual void restorePosition(Vec2 saved) { setPosition(saved); }

protected:
    ~IMovableEntity() = default;
};

class IResizableEntity : public IMovableEntity
{
public:
    static constexpr int number = ResizableInterface;
    // (width, depth)
    virtual Vec2 size() = 0;
    virtual void setSize(Vec2 size) = 0;
    // A resize step: the position, then the size unless the position was refused (the
    // answer). An entity that limits one by the other sets both at once instead, so
    // that the edge a resize holds stays where it was.
    virtual bool setPositionAndSize(Vec2 position, Vec2 size)
    {
        if (!setPosition(position))
            return false;
        setSize(size);
        return true;
    }
    // As savedPosition, for the size.
    virtual Vec2 savedSize() { return size(); }
    virtual void restoreSize(Vec2 saved) { setSize(saved); }
    // 2: width and depth can change; 0: width only.
    virtual int resizeMode() { return 2; }
    // Whether a resize can change the size along that axis at all.
    virtual bool canResizeAlong(ResizeAxis along) { return along == ResizeAxis::Width || resizeMode() == 2; }
    // Unit direction of the width.
    virtual Vec2 axis() = 0;

protected:
    ~IResizableEntity() = default;
};

class IRotatableEntity
{
public:
    static constexpr int number = RotatableInterface;
    virtual float rotation() = 0;
    virtual void setRotation(float degrees) = 0;
    virtual Vec2 rotationCenter() = 0;

protected:
    ~IRotatableEntity() = default;
};

class IClonableEntity
{
public:
    static constexpr int number = ClonableInterface;
    // Creates an entity of the same class with every registered property copied,
    // adds it to the current document and returns it.
    virtual EntityBase* clone() = 0;

protected:
    ~IClonableEntity() = default;
};

// Typed access: entityInterface<IResizableEntity>(entity).
template <typename Interface>
Interface* entityInterface(EntityBase* entity);
