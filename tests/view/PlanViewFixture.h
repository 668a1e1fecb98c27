#pragma once

#include "support/ViewTestSupport.h"

#include "model/HomeDocument.h"
#include "view/Home2DView.h"
#include "view/QHomeScene2D.h"

#include <gtest/gtest.h>

#include <QGraphicsItem>

class HomeWall;

// The services the model calls, the one current document (emptied around every test)
// and a real plan view on the offscreen platform.
class PlanViewFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static HomeDocument* document() { return HomeDocument::current(); }
    QHomeScene2D* scene() { return view->scene(); }
    static HomeWall* addWall(Vec2 p1, Vec2 p2, int direction, float thickness = 0.1f);

    // The scene's items of that item class, in no particular order.
    template <typename Item>
    std::vector<Item*> itemsOf()
    {
        std::vector<Item*> found;
        for (QGraphicsItem* item : scene()->items())
            if (auto* typed = dynamic_cast<Item*>(item))
                found.push_back(typed);
        return found;
    }

    std::unique_ptr<Home2DView> view;
};

// A plan entity of any type id, for what the plan holds besides the real entity classes.
class PlainEntity : public HomeEntityBase
{
public:
    explicit PlainEntity(int type) : m_type(type) {}
    const char* className() const override { return "PlainEntity"; }
    int typeId() const override { return m_type; }
    const ClassDefinitionBase* classDefinition() const override { return nullptr; }
    int typeMask() const override { return 0; }

private:
    int m_type;
};
