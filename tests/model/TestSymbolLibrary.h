#pragma once

#include "model/ISymbolFinder.h"
#include "model/PlanSymbol.h"

#include <algorithm>
#include <memory>
#include <vector>

// A furniture symbol that is only a box in millimetres and a url.
class TestSymbol : public PlanSymbol
{
public:
    TestSymbol(const QString& url, const BoundingBox2D& box) : m_url(url), m_box(box) {}

    const BoundingBox2D& boundingBox() const override { return m_box; }
    QString url() const override { return m_url; }

private:
    QString m_url;
    BoundingBox2D m_box;
};

// Stands in for the symbol library of the program in model tests.
class TestSymbolLibrary : public ISymbolFinder
{
public:
    TestSymbol* add(const QString& url, const BoundingBox2D& box)
    {
        m_symbols.push_back(std::make_unique<TestSymbol>(url, box));
        return m_symbols.back().get();
    }
    void remove(PlanSymbol* symbol)
    {
        m_symbols.erase(std::remove_if(m_symbols.begin(), m_symbols.end(),
                                       [symbol](const auto& s) { return s.get() == symbol; }),
                        m_symbols.end());
    }
    void clear() { m_symbols.clear(); }

    PlanSymbol* findSymbol(const QString& url) const override
    {
        for (const auto& symbol : m_symbols)
            if (symbol->url() == url)
                return symbol.get();
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TestSymbol>> m_symbols;
};
