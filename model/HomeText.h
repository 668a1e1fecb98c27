#pragma once

#include "model/ClassDefinition.h"
#include "model/EntityInterfaces.h"
#include "model/HomeEntityBase.h"
#include "model/UiText.h"

#include <QColor>
#include <QString>

// A text label of the plan. Its position is the top-left corner of the text, its
// font size the text height in metres; the laid-out extent is kept for the outline.
class HomeText : public HomeEntityBase, public IMovableEntity, public IRotatableEntity, public IClonableEntity
{
public:
    HomeText() = default;

    static const ClassDefinition<HomeText>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    const char* className() const override { return "HomeText"; }
    int typeId() const override { return TypeHomeText; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }
    void* queryInterface(int number) override;
    void fromXml(const XmlNode* element) override;
    int typeMask() const override { return MaskText; }
    OrientedBox2D outline() override;

    Vec2 position() override { return m_position; }
    bool setPosition(Vec2 position) override;
    float rotation() override { return m_rotate; }
    // Stored as given, not brought into [0, 360).
    void setRotation(float degrees) override;
    Vec2 rotationCenter() override { return m_position; }
    EntityBase* clone() override;

    QString text() const { return m_text; }
    QString fontFamily() const { return m_fontFamily; }
    float fontSize() const { return m_fontSize; }
    QColor color() const { return m_color; }
    // The laid-out extent in metres.
    Vec2 textSize() const { return m_textSize; }

    void setText(const QString& text);
    void setFontFamily(const QString& family);
    void setFontSize(float size);
    // Emits only textChanged.
    void setColor(const QColor& color);
    // Measures the text again; emits nothing.
    void updateTextSize();
    // The pixel size the text is measured with at 70 pixels per metre, at least 1.
    static int pixelSizeFor(float fontSize);

    Signal<void()> textChanged;

protected:
    ~HomeText() override = default;

private:
    void measureAndAnnounce();

    QString m_text;
    QString m_fontFamily = UiText::defaultFont();
    float m_fontSize = 1.0f;
    Vec2 m_position;
    float m_rotate = 0.0f;
    QColor m_color = QColor(Qt::white);
    Vec2 m_textSize;
};
