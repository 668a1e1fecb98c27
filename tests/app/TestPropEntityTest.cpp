/*
 * Checks TestPropEntity through the class registry and XML, and the QCommonPropertyWidget form.
 * findClassDefinition looks a definition up by class name, create builds an entity from it, toXml
 * and fromXml carry its single boolean property through rapidxml text, and destroy releases each
 * entity made. The widget test checks the form's object names, layout settings and laid-out
 * geometry.
 */
#include "app/QCommonPropertyWidget.h"
#include "app/TestPropEntity.h"

#include <rapidxml/rapidxml_print.hpp>

#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

TEST(TestPropEntityTest, RegistryCreatesItByName)
{
    const ClassDefinitionBase* definition = findClassDefinition("TestPropEntity");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition, &TestPropEntity::staticDefinition());
    ASSERT_EQ(definition->properties.size(), 1u);
    EXPECT_EQ(definition->properties[0].name, "isOk");
    EXPECT_EQ(definition->properties[0].type, PropBool);

    // An entity built by the registry is released through destroy below.
    EntityBase* entity = definition->create();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->typeId(), 9);
    EXPECT_STREQ(entity->className(), "TestPropEntity");
    EXPECT_EQ(entity->classDefinition(), definition);
    EXPECT_EQ(entity->queryInterface(0), nullptr);
    // A fresh entity starts with isOk false.
    EXPECT_FALSE(static_cast<TestPropEntity*>(entity)->isOk);
    entity->destroy();
}

TEST(TestPropEntityTest, XmlRoundTripThroughText)
{
    for (bool ok : {true, false}) {
        auto* entity = new TestPropEntity();
        entity->isOk = ok;
        XmlDocument doc;
        doc.append_node(entity->toXml(&doc));
        std::string text;
        rapidxml::print(std::back_inserter(text), doc, rapidxml::print_no_indenting);
        // Booleans are written as "1" or "0"; print_no_indenting keeps the element on one line.
        EXPECT_EQ(text, ok ? "<TestPropEntity isOk=\"1\"/>" : "<TestPropEntity isOk=\"0\"/>");

        std::vector<char> buffer(text.begin(), text.end());
        // rapidxml parses in place and needs a mutable, null-terminated buffer, so the text is
        // copied into a vector ending in '\0'.
        buffer.push_back('\0');
        XmlDocument parsed;
        parsed.parse<0>(buffer.data());
        XmlNode* element = parsed.first_node();
        // The element name picks the class definition, so the way back also goes through the
        // registry.
        auto* back = static_cast<TestPropEntity*>(findClassDefinition(element->name())->create());
        // Set to the opposite value so fromXml must really write the property.
        back->isOk = !ok;
        back->fromXml(element);
        EXPECT_EQ(back->isOk, ok);
        entity->destroy();
        back->destroy();
    }
}

TEST(QCommonPropertyWidgetTest, FormObjects)
{
    QCommonPropertyWidget widget;
    EXPECT_EQ(widget.objectName(), QStringLiteral("QCommonPropertyWidget"));
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("QCommonPropertyWidget"));
    EXPECT_EQ(widget.size(), QSize(400, 300));

    auto* layout = widget.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(widget.layout(), layout);
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));

    auto* strip = widget.findChild<QWidget*>(QStringLiteral("widget"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->minimumSize(), QSize(0, 24));
    EXPECT_EQ(strip->sizeIncrement(), QSize(0, 24));

    auto* scrollArea = widget.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    ASSERT_NE(scrollArea, nullptr);
    EXPECT_TRUE(scrollArea->widgetResizable());
    auto* contents = widget.findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"));
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(scrollArea->widget(), contents);

    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(0)->widget(), strip);
    EXPECT_EQ(layout->itemAt(1)->widget(), scrollArea);

    // Laid out at its form size, the contents fill the scroll area inside its frame.
    widget.show();
    // Forces the layout to place its children now instead of on a later event.
    layout->activate();
    EXPECT_EQ(strip->height(), 24);
    // 398 by 274 is the 400 by 300 form less a one-pixel frame on each side and less the 24-pixel
    // strip.
    EXPECT_EQ(contents->geometry(), QRect(0, 0, 398, 274));
}

} // namespace
