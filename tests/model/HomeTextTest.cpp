/*
 * Checks floor-plan text labels: their defaults, which signals each setter fires, how a font size
 * in metres becomes a pixel size, and how a label is measured with a real CJK font to give its
 * size and outline. SetUp picks the first installed Simplified Chinese family and stops the test
 * if there is none, because every measurement here depends on it. addText adds a label in that
 * family to the document, then sets its font size and text.
 */
#include "PlanFixture.h"

#include "model/UiText.h"
#include "model/HomeText.h"
#include "model/SignalSafer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

using namespace plantest;

namespace {

class HomeTextTest : public PlanFixture
{
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        // The ASSERT inside SetUp keeps the test body from running with an empty family name.
        const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        ASSERT_FALSE(families.isEmpty()) << "the setup script installs a CJK font";
        m_cjkFamily = families.first();
    }

    // A text of the installed CJK family, in the document.
    HomeText* addText(const QString& content, float fontSize = 1.0f)
    {
        auto* text = new HomeText();
        document()->addEntity(text);
        text->setFontFamily(m_cjkFamily);
        text->setFontSize(fontSize);
        text->setText(content);
        return text;
    }

    QString m_cjkFamily;
};

TEST_F(HomeTextTest, Defaults)
{
    auto* text = new HomeText();
    document()->addEntity(text);
    EXPECT_EQ(text->fontFamily(), UiText::defaultFont());
    EXPECT_EQ(text->fontSize(), 1.0f);
    EXPECT_EQ(text->color(), QColor(Qt::white));
    EXPECT_EQ(text->textSize(), Vec2());
    EXPECT_EQ(text->typeMask(), int(MaskText));
    EXPECT_EQ(text->layer(), 3);
    EXPECT_EQ(entityInterface<IMovableEntity>(text), static_cast<IMovableEntity*>(text));
    EXPECT_EQ(entityInterface<IResizableEntity>(text), nullptr);
    EXPECT_EQ(entityInterface<IRotatableEntity>(text), static_cast<IRotatableEntity*>(text));
    EXPECT_EQ(entityInterface<IClonableEntity>(text), static_cast<IClonableEntity*>(text));
}

// Text, family and size changes emit textChanged and then changed. Colour emits only textChanged,
// and position and rotation emit only changed.
TEST_F(HomeTextTest, SettersAnnounceInTheirOwnWay)
{
    auto* text = new HomeText();
    document()->addEntity(text);
    trace.watchChanged(text, "text");
    // textChanged is a signal of its own, traced apart from the entity's changed notification.
    text->textChanged.connectFunction([this] { trace.add("textChanged"); });
    const struct
    {
        const char* name;
        std::function<void()> set;
        std::vector<std::string> events;
    } cases[] = {
        {"text", [&] { text->setText(QStringLiteral("卧室")); }, {"textChanged", "text.changed"}},
        {"family", [&] { text->setFontFamily(m_cjkFamily); }, {"textChanged", "text.changed"}},
        {"size", [&] { text->setFontSize(0.3f); }, {"textChanged", "text.changed"}},
        {"colour", [&] { text->setColor(Qt::yellow); }, {"textChanged"}},
        {"position", [&] { text->setPosition(Vec2(1, 1)); }, {"text.changed"}},
        {"rotation", [&] { text->setRotation(-90); }, {"text.changed"}},
    };
    for (const auto& c : cases) {
        trace.events.clear();
        c.set();
        EXPECT_EQ(trace.events, c.events) << c.name;
    }
    // Unlike furniture, a text does not reduce -90 into a turn.
    EXPECT_EQ(text->rotation(), -90.0f) << "a text's rotation is stored as given";
    EXPECT_EQ(text->color(), QColor(Qt::yellow));
}

// pixelSizeFor multiplies by 70 and truncates, with a floor of 1 and a ceiling of 10000. For
// example 0.5 gives 35 and 0.02 gives 1.4, then 1, while zero, negative sizes and 0.01 all give 1
// and 1e30 stops at 10000.
TEST_F(HomeTextTest, PixelSizeIsTheHeightInMetresAtSeventyPixelsPerMetre)
{
    const struct
    {
        float fontSize;
        int pixels;
    } cases[] = {
        {0.5f, 35}, {1.0f, 70}, {0.1f, 7},
        {0.02f, 1}, // 1.4 truncates to 1
        {0.01f, 1}, // 0.7 would make Qt measure with its default size: clamped
        {0.0f, 1},  {-2.0f, 1},
        {1e30f, 10000}, // a crafted file's size still converts to an int
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeText::pixelSizeFor(c.fontSize), c.pixels) << c.fontSize;
}

// textSize is Qt's bounding size of the text at the converted pixel size, divided by 70 pixels per
// metre, so 0.5 m text is measured at 35 pixels. Doubling the font size roughly doubles both
// extents, and a second line roughly doubles the height without widening. A tiny size still
// measures small because of the pixel floor of 1, and a huge size still measures large.
TEST_F(HomeTextTest, MeasuresWithTheInstalledFont)
{
    HomeText* half = addText(QStringLiteral("客厅 Living"), 0.5f);
    QFont font(m_cjkFamily);
    font.setPixelSize(35);
    const QSize expected = QFontMetrics(font).size(Qt::AlignLeft | Qt::AlignTop, half->text());
    EXPECT_FLOAT_EQ(half->textSize().x, expected.width() / 70.0f);
    EXPECT_FLOAT_EQ(half->textSize().y, expected.height() / 70.0f);

    HomeText* full = addText(half->text(), 1.0f);
    EXPECT_NEAR(full->textSize().y / half->textSize().y, 2.0, 0.15);
    EXPECT_NEAR(full->textSize().x / half->textSize().x, 2.0, 0.15);

    HomeText* twoLines = addText(QStringLiteral("客厅\n卧室"), 0.5f);
    HomeText* oneLine = addText(QStringLiteral("客厅"), 0.5f);
    EXPECT_NEAR(twoLines->textSize().y / oneLine->textSize().y, 2.0, 0.25);
    EXPECT_FLOAT_EQ(twoLines->textSize().x, oneLine->textSize().x);

    HomeText* tiny = addText(QStringLiteral("客厅"), 0.001f);
    EXPECT_GT(tiny->textSize().y, 0.0f);
    EXPECT_LT(tiny->textSize().y, oneLine->textSize().y / 10) << "never the default size";

    HomeText* huge = addText(QStringLiteral("客厅"), 1e30f);
    EXPECT_GT(huge->textSize().y, 100.0f);
}

// The outline's origin is the label's top-left corner at its position. The box runs from (0, 0) to
// textSize in the rotated frame, and rotation turns about that corner.
TEST_F(HomeTextTest, OutlineGrowsFromTheTopLeftCornerAlongTheRotation)
{
    HomeText* text = addText(QStringLiteral("厨房"), 0.5f);
    text->setPosition(Vec2(2, 3));
    text->setRotation(30);
    const OrientedBox2D box = text->outline();
    EXPECT_EQ(box.origin, Vec2(2, 3));
    EXPECT_EQ(box.axis, Vec2::fromAngle(30));
    EXPECT_EQ(box.localMin, Vec2());
    EXPECT_EQ(box.localMax, text->textSize());
    EXPECT_EQ(text->rotationCenter(), Vec2(2, 3));
}

// A clone and a label read from XML each carry the same textSize as their source, so each must be
// measured from its own font and text.
TEST_F(HomeTextTest, ReadingAndCloningMeasureAgain)
{
    HomeText* text = addText(QStringLiteral("书房"), 0.4f);
    text->setSaveId(5);
    text->setColor(Qt::green);
    text->setRotation(45);
    int added = 0;
    SignalConnectionList connections;
    connections.connectFunction(document()->entityAdded, [&](HomeDocument*, HomeEntityBase*) { ++added; });

    auto* copy = dynamic_cast<HomeText*>(text->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(copy->saveId(), 5);
    EXPECT_EQ(copy->text(), text->text());
    EXPECT_EQ(copy->color(), QColor(Qt::green));
    EXPECT_EQ(copy->rotation(), 45.0f);
    EXPECT_EQ(copy->textSize(), text->textSize()) << "measured for the copy itself";
    EXPECT_TRUE(copy->isActive());
    EXPECT_FALSE(copy->isTransient());

    XmlDocument xml;
    XmlNode* element = text->toXml(&xml);
    // The read label never joins the document, so it is destroyed here.
    auto* read = new HomeText();
    read->fromXml(element);
    EXPECT_EQ(read->text(), text->text());
    EXPECT_EQ(read->fontFamily(), m_cjkFamily);
    EXPECT_EQ(read->textSize(), text->textSize());
    read->destroy();
}

} // namespace
