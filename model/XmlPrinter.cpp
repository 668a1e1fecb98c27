/*
 * Prints a RapidXml document to a string, then rewrites raw tabs, carriage returns and line feeds
 * inside quoted attribute values as numeric references. The rewrite tracks whether it is inside a
 * tag and inside a quote, and copies unchanged runs in bulk.
 */
#include "model/XmlPrinter.h"

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>

namespace {

const char* characterReference(char c)
{
    switch (c) {
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    case '\t': return "&#9;";
    default: return nullptr;
    }
}

} // namespace

std::string printXml(const XmlDocument& document)
{
    std::string text;
    // Flag 0 keeps RapidXml's indentation; whitespace between elements lies outside any tag and
    // stays raw.
    rapidxml::print(std::back_inserter(text), document, 0);
    escapeAttributeWhitespace(text);
    return text;
}

void escapeAttributeWhitespace(std::string& text)
{
    // The printer escapes '<' and '>' in text and values, and quotes each value with
    // the one quote character it does not hold raw.
    std::string escaped;
    std::size_t copied = 0;
    bool inTag = false;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else if (const char* reference = characterReference(c)) {
                escaped.append(text, copied, i - copied).append(reference);
                copied = i + 1;
            }
        } else if (inTag) {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                inTag = false;
        } else if (c == '<') {
            inTag = true;
        }
    }
    // Nothing was replaced, so the text is kept as it is without a copy.
    if (copied == 0)
        return;
    escaped.append(text, copied, std::string::npos);
    text.swap(escaped);
}
