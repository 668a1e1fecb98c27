/*
 * Checks how a furniture object placed from a plan symbol keeps its rotation and scale in range,
 * derives its size and outline from the symbol's bounding box, exposes its entity interfaces, and
 * survives a trip through XML. Objects are built through the fixture's document and symbol
 * library. readBack writes an object's element, creates a fresh instance through the class
 * registry by that element's name, and reads the element into it. Removing a symbol from the
 * library nulls it in every object shown using it and makes them transient placeholders. An object
 * read while its symbol is absent keeps the symbol URL, so the file still holds it.
 */
#include "PlanFixture.h"

#include "model/HomeObject.h"
#include "model/SignalSafer.h"

#include <cmath>
#include <limits>
#include <string>

using namespace plantest;

namespace {

// Shared by bed() and the tests that read objects back, so the URL written to XML can be compared
// with the URL the symbol was added under.
const QString bedUrl = QStringLiteral("/innersymbol/双人床.dxf");

class HomeObjectTest : public PlanFixture
{
protected:
    // 600 mm by 400 mm, not centred on the origin.
    TestSymbol* bed() { return symbolLibrary()->add(bedUrl, BoundingBox2D(Vec2(100, -50), Vec2(700, 350))); }

    // Objects from here join the fixture's document, and the tests never destroy them themselves,
    // unlike the objects readBack returns. A null symbol gives an object with no symbol, which the
    // size test relies on.
    HomeObject* addObject(PlanSymbol* symbol)
    {
        auto* object = new HomeObject(symbol);
        document()->addEntity(object);
        return object;
    }

    // The object as a file holds it, read back through the registry.
    static HomeObject* readBack(HomeObject* object, QByteArray* url = nullptr)
    {
        // The XmlDocument lives only for this call, so the element is read before returning. url
        // receives the raw attribute bytes, which callers decode as UTF-8.
        XmlDocument xml;
        XmlNode* element = object->toXml(&xml);
        if (url)
            *url = xmlAttributeValue(element, "symbolUrl");
        // Creating through the class definition named by the element checks that toXml writes the
        // registered class name. The caller owns the result and must destroy() it.
        auto* read = dynamic_cast<HomeObject*>(findClassDefinition(element->name())->create());
        read->fromXml(element);
        return read;
    }
};

// Any angle is reduced into [0, 360). For example -90 becomes 270, 725 becomes 725 - 720 = 5, 360
// becomes 0 and -450 becomes -450 + 720 = 270, while 12.5 is kept. The axis is built from the
// stored angle, not the asked one.
TEST_F(HomeObjectTest, RotationIsKeptWithinATurn)
{
    HomeObject* object = addObject(bed());
    const struct
    {
        float asked;
        float stored;
    } cases[] = {{-90, 270}, {725, 5}, {360, 0}, {-450, 270}, {12.5f, 12.5f}};
    for (const auto& c : cases) {
        // Set through the rotatable interface, as an editing tool would, rather than through the
        // object's own setter.
        entityInterface<IRotatableEntity>(object)->setRotation(c.asked);
        EXPECT_FLOAT_EQ(object->rotation(), c.stored) << c.asked;
        EXPECT_EQ(object->axis(), Vec2::fromAngle(c.stored));
    }
}

// In each case below, a scale component that is zero, negative or NaN becomes 1e-6, so (0, -2)
// becomes (1e-6, 1e-6). A valid component such as 0.5 beside a NaN is kept.
TEST_F(HomeObjectTest, ScaleIsNeverZeroNorMirrored)
{
    HomeObject* object = addObject(bed());
    const struct
    {
        Vec2 asked;
        Vec2 stored;
    } cases[] = {
        {Vec2(0, -2), Vec2(1e-6f, 1e-6f)},
        {Vec2(2, 3), Vec2(2, 3)},
        {Vec2(std::numeric_limits<float>::quiet_NaN(), 0.5f), Vec2(1e-6f, 0.5f)},
    };
    for (const auto& c : cases) {
        object->setScale(c.asked);
        EXPECT_EQ(object->scale(), c.stored);
    }
}

// Reading a scale attribute passes through the same clamp. Text that parses to zero, a negative
// number, NaN or infinity, or to a value too large for a plan, ends as 1e-6 for that component.
// The size derived from the clamped scale stays finite.
TEST_F(HomeObjectTest, ScaleReadFromAFileTakesTheSetterClamp)
{
    const QString url = bedUrl;
    // Only registers the symbol so that fromXml can find it by URL; the returned pointer is not
    // needed.
    bed();
    const struct
    {
        const char* text;
        Vec2 stored;
    } cases[] = {
        {"2,3", Vec2(2, 3)},
        {"0,-2", Vec2(1e-6f, 1e-6f)},
        {"3e38,0.5", Vec2(1e-6f, 0.5f)}, // beyond any plan: read as 0, then clamped
        {"nan,inf", Vec2(1e-6f, 1e-6f)},
    };
    for (const auto& c : cases) {
        // The element is built by hand, so the scale text is exactly what a file could hold rather
        // than what toXml would write.
        std::string text = std::string("<HomeObject scale=\"") + c.text + "\" symbolUrl=\"" + url.toStdString() + "\"/>";
        XmlDocument xml;
        xml.parse<0>(text.data());
        auto* read = static_cast<HomeObject*>(findClassDefinition("HomeObject")->create());
        read->fromXml(xml.first_node());
        EXPECT_EQ(read->scale(), c.stored) << c.text;
        EXPECT_TRUE(std::isfinite(read->size().x) && std::isfinite(read->size().y)) << c.text;
        // Read objects never join the document, so each one is destroyed here within its own
        // iteration.
        read->destroy();
    }
}

// Size is the symbol box in millimetres, times the scale, divided by 1000. A 600 x 400 box at
// scale (2, 1) gives (1.2, 0.4) m, and asking for (0.6, 0.8) gives scale (0.6 / 0.6, 0.8 / 0.4) =
// (1, 2). With no symbol, the scale is the size. Along an axis where the box is flat, the size is
// 0, that axis cannot be resized, and setSize leaves its scale as it was: (2, 3) stays at 3 in
// depth.
TEST_F(HomeObjectTest, SizeFollowsTheSymbolBoxInMetres)
{
    const struct
    {
        const char* name;
        bool withSymbol;
        BoundingBox2D box;
        Vec2 scale;
        Vec2 size;
        Vec2 asked;     // given to setSize
        Vec2 newScale;
        bool sizesWidth; // whether a resize can change the width
        bool sizesDepth;
    } cases[] = {
        {"600 x 400 mm", true, BoundingBox2D(Vec2(0, 0), Vec2(600, 400)), Vec2(2, 1), Vec2(1.2f, 0.4f),
         Vec2(0.6f, 0.8f), Vec2(1, 2), true, true},
        {"no symbol: the scale is the size", false, {}, Vec2(2, 1), Vec2(2, 1), Vec2(0.6f, 0.8f), Vec2(0.6f, 0.8f),
         true, true},
        // A single straight line: no depth to size by, so the depth scale stays.
        {"zero height", true, BoundingBox2D(Vec2(0, 5), Vec2(600, 5)), Vec2(2, 3), Vec2(1.2f, 0),
         Vec2(0.6f, 0.8f), Vec2(1, 3), true, false},
        {"zero width", true, BoundingBox2D(Vec2(5, 0), Vec2(5, 400)), Vec2(2, 3), Vec2(0, 1.2f),
         Vec2(0.6f, 0.8f), Vec2(2, 2), false, true},
        // A symbol whose file could not be read.
        {"empty box", true, BoundingBox2D(), Vec2(2, 3), Vec2(0, 0), Vec2(0.6f, 0.8f), Vec2(2, 3), false, false},
    };
    for (const auto& c : cases) {
        // Every case adds its symbol under the same URL. The library is cleared at the end of each
        // iteration, so the next add never meets the previous symbol.
        PlanSymbol* symbol = c.withSymbol ? symbolLibrary()->add(QStringLiteral("/s.dxf"), c.box) : nullptr;
        HomeObject* object = addObject(symbol);
        object->setScale(c.scale);
        IResizableEntity* resizable = entityInterface<IResizableEntity>(object);
        EXPECT_NEAR(resizable->size().x, c.size.x, 1e-6) << c.name;
        EXPECT_NEAR(resizable->size().y, c.size.y, 1e-6) << c.name;
        resizable->setSize(c.asked);
        EXPECT_NEAR(object->scale().x, c.newScale.x, 1e-5) << c.name;
        EXPECT_NEAR(object->scale().y, c.newScale.y, 1e-5) << c.name;
        // Dividing by a flat box dimension must not leave an infinite or NaN extent in the
        // outline.
        EXPECT_TRUE(std::isfinite(object->outline().localMax.x)) << c.name;
        EXPECT_EQ(resizable->resizeMode(), 2);
        EXPECT_EQ(resizable->canResizeAlong(ResizeAxis::Width), c.sizesWidth) << c.name;
        EXPECT_EQ(resizable->canResizeAlong(ResizeAxis::Depth), c.sizesDepth) << c.name;
        symbolLibrary()->clear();
    }
}

// The outline is the sized box centred on the position, whatever the box's offset from the symbol
// origin. The bed's 600 x 400 mm box gives half-extents of 0.3 and 0.2 m, and the axis follows the
// 90-degree rotation. Rotation turns about the position.
TEST_F(HomeObjectTest, OutlineIsCentredOnThePositionAndTurnsWithTheObject)
{
    HomeObject* object = addObject(bed());
    object->setPosition(Vec2(3, 2));
    object->setRotation(90);
    const OrientedBox2D box = object->outline();
    EXPECT_EQ(box.origin, Vec2(3, 2));
    EXPECT_EQ(box.axis, Vec2::fromAngle(90));
    EXPECT_NEAR(box.localMin.x, -0.3, 1e-6);
    EXPECT_NEAR(box.localMin.y, -0.2, 1e-6);
    EXPECT_NEAR(box.localMax.x, 0.3, 1e-6);
    EXPECT_NEAR(box.localMax.y, 0.2, 1e-6);
    EXPECT_EQ(object->rotationCenter(), Vec2(3, 2));
}

// Each interface pointer is the object cast to that base, and the movable one is compared through
// the resizable pointer. A position change emits changed once, and setSymbol adds no event.
TEST_F(HomeObjectTest, InterfacesAndIdentity)
{
    HomeObject* object = addObject(bed());
    auto* resizable = static_cast<IResizableEntity*>(object);
    EXPECT_EQ(entityInterface<IMovableEntity>(object), static_cast<IMovableEntity*>(resizable));
    EXPECT_EQ(entityInterface<IResizableEntity>(object), resizable);
    EXPECT_EQ(entityInterface<IRotatableEntity>(object), static_cast<IRotatableEntity*>(object));
    EXPECT_EQ(entityInterface<IClonableEntity>(object), static_cast<IClonableEntity*>(object));
    EXPECT_EQ(object->queryInterface(4), nullptr);
    EXPECT_EQ(object->typeMask(), int(MaskObject));
    EXPECT_EQ(object->layer(), 3);

    trace.watchChanged(object, "object");
    EXPECT_TRUE(entityInterface<IMovableEntity>(object)->setPosition(Vec2(1, 1)));
    object->setSymbol(nullptr);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"object.changed"})) << "setSymbol emits nothing";
}

TEST_F(HomeObjectTest, AGoneSymbolMakesAPlaceholderThatIsNotSaved)
{
    // Removing the symbol nulls the object's symbol and marks the object transient, which keeps it
    // out of document queries and out of the saved file. Its size falls back to (1, 1).
    TestSymbol* symbol = bed();
    HomeObject* object = addObject(symbol);
    EXPECT_EQ(object->symbol(), symbol);
    EXPECT_FALSE(object->isTransient());
    // Transient can also be set by hand, as for a placement preview. It is reset before the
    // removal so the later check sees only the removal's effect.
    object->setTransient(true);
    EXPECT_TRUE(object->isTransient()) << "a placement preview";
    object->setTransient(false);

    symbolLibrary()->remove(symbol);
    EXPECT_EQ(object->symbol(), nullptr);
    EXPECT_TRUE(object->isTransient());
    std::list<HomeEntityBase*> found;
    document()->collectEntities(found, TypeHomeObject);
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(HomeDocument::isKeptInFile(object)) << "the user removed the symbol";
    EXPECT_EQ(object->size(), Vec2(1, 1));
}

// Writing refreshes the symbolUrl attribute from the symbol itself. Reading looks that URL up in
// the library, so the read object points at the same symbol and carries the save id, position,
// rotation and scale.
TEST_F(HomeObjectTest, ReadingFindsTheSymbolByItsUrl)
{
    TestSymbol* symbol = bed();
    HomeObject* object = addObject(symbol);
    object->setSaveId(3);
    object->setPosition(Vec2(1, 2));
    object->setRotation(30);
    object->setScale(Vec2(2, 1));

    QByteArray url;
    HomeObject* read = readBack(object, &url);
    EXPECT_EQ(QString::fromUtf8(url), bedUrl) << "refreshed from the symbol when written";
    EXPECT_EQ(read->symbol(), symbol);
    EXPECT_FALSE(read->isTransient());
    EXPECT_FALSE(read->isMissingSymbol());
    EXPECT_EQ(read->saveId(), 3);
    EXPECT_EQ(read->position(), Vec2(1, 2));
    EXPECT_EQ(read->rotation(), 30.0f);
    EXPECT_EQ(read->scale(), Vec2(2, 1));
    read->destroy();
}

// An object read while its symbol is missing becomes a transient placeholder. It still keeps its
// URL and is still written to the file, so saving does not drop the furniture, and a later read
// resolves it once the symbol is back.
TEST_F(HomeObjectTest, FurnitureWhoseSymbolIsMissingKeepsItsUrlInTheFile)
{
    HomeObject* object = addObject(bed());
    object->setPosition(Vec2(4, 5));
    XmlDocument file;
    XmlNode* element = object->toXml(&file);
    symbolLibrary()->clear();

    // Read before it joins the document, so fromXml runs on an object with no document.
    auto* read = new HomeObject();
    read->fromXml(element);
    document()->addEntity(read);
    EXPECT_EQ(read->symbol(), nullptr);
    EXPECT_TRUE(read->isTransient()) << "left out of document queries and export";
    EXPECT_TRUE(read->isMissingSymbol());
    EXPECT_TRUE(HomeDocument::isKeptInFile(read));
    EXPECT_EQ(read->symbolUrl(), bedUrl);

    read->setPosition(Vec2(6, 7));
    QByteArray url;
    // The placeholder writes its stored URL and its current position, since it has no symbol to
    // refresh the URL from.
    HomeObject* again = readBack(read, &url);
    EXPECT_EQ(QString::fromUtf8(url), bedUrl);
    EXPECT_EQ(again->position(), Vec2(6, 7));
    again->destroy();

    // Once the library has the symbol again, the next read resolves it.
    TestSymbol* back = bed();
    HomeObject* resolved = readBack(read);
    EXPECT_EQ(resolved->symbol(), back);
    EXPECT_FALSE(resolved->isMissingSymbol());
    resolved->destroy();

    // A clone of a placeholder keeps the missing-symbol state, so the copy is saved too.
    auto* copy = dynamic_cast<HomeObject*>(read->clone());
    EXPECT_TRUE(HomeDocument::isKeptInFile(copy)) << "a copy of a placeholder is kept like it";

    // An inactive entity is left out of the file whether or not it is a placeholder.
    read->setActive(false);
    EXPECT_FALSE(HomeDocument::isKeptInFile(read)) << "a deleted placeholder goes like any entity";
}

// Cloning adds the copy to the document at once, firing entityAdded a single time and appending
// the copy last. The copy shares the symbol pointer, so removing the symbol nulls it in both
// objects.
TEST_F(HomeObjectTest, CloneSharesTheSymbolAndCopiesEveryProperty)
{
    TestSymbol* symbol = bed();
    HomeObject* object = addObject(symbol);
    object->setSaveId(9);
    object->setPosition(Vec2(1, 1));
    object->setRotation(45);
    object->setScale(Vec2(1.5f, 0.5f));
    object->setZOffset(2);
    int added = 0;
    SignalConnectionList connections;
    connections.connectFunction(document()->entityAdded, [&](HomeDocument*, HomeEntityBase*) { ++added; });

    auto* copy = dynamic_cast<HomeObject*>(object->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(document()->entities().back(), copy);
    EXPECT_EQ(copy->symbol(), symbol);
    EXPECT_EQ(copy->saveId(), 9);
    EXPECT_EQ(copy->position(), Vec2(1, 1));
    EXPECT_EQ(copy->rotation(), 45.0f);
    EXPECT_EQ(copy->scale(), Vec2(1.5f, 0.5f));
    EXPECT_EQ(copy->zOffset(), 2.0f);
    EXPECT_TRUE(copy->isActive());
    EXPECT_FALSE(copy->isTransient());

    symbolLibrary()->remove(symbol);
    EXPECT_EQ(copy->symbol(), nullptr);
    EXPECT_EQ(object->symbol(), nullptr);
}

} // namespace
