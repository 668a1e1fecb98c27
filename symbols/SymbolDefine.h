#pragma once

#include "model/ClassDefinition.h"
#include "model/EntityBase.h"

#include <QString>

class DxfSymbol;

// One entry of the symbol library: its title, file, icon scale, whether it belongs
// to the document, and its drawing, which it owns.
class SymbolDefine : public EntityBase
{
public:
    SymbolDefine() = default;

    const char* className() const override { return "SymbolDefine"; }
    int typeId() const override { return TypeSymbolDefine; }
    const ClassDefinitionBase* classDefinition() const override { return &staticDefinition(); }
    // The properties, then the drawing as the only child.
    XmlNode* toXml(XmlDocument* document) override;

    static const ClassDefinition<SymbolDefine>& staticDefinition();
    static void registerProperties(ClassDefinitionBase& definition);

    DxfSymbol* dxfSymbol() const { return m_dxfSymbol; }
    // Takes ownership; deletes the drawing held before.
    void setDxfSymbol(DxfSymbol* symbol);
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString file() const { return m_file; }
    void setFile(const QString& file) { m_file = file; }
    float iconScale() const { return m_iconScale; }
    void setIconScale(float scale) { m_iconScale = scale; }
    bool isEmbed() const { return m_isEmbed; }
    void setEmbed(bool embed) { m_isEmbed = embed; }

protected:
    ~SymbolDefine() override;

private:
    float m_iconScale = 1.0f;
    QString m_title;
    QString m_file;
    bool m_isEmbed = false;
    DxfSymbol* m_dxfSymbol = nullptr;
};
