/*
 * Estimates element nesting depth by scanning for each '<' and classifying what follows, without
 * building a tree. Closing tags lower the depth. Comments, CDATA, processing instructions and
 * declarations are jumped over. Any other '<' opens a tag, and its quoted values are stepped over
 * to find where it ends.
 */
#include "model/XmlNesting.h"

#include <cstring>

namespace {

const char* skipPast(const char* p, const char* end)
{
    const char* found = std::strstr(p, end);
    // An unterminated construct runs to the end of the text, which ends the outer scan.
    return found ? found + std::strlen(end) : p + std::strlen(p);
}

bool startsWith(const char* p, const char* prefix)
{
    return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

// From just after "<name" to just after the tag's '>'; tells whether it was "/>".
const char* skipOpeningTag(const char* p, bool& selfClosing)
{
    char quote = 0;
    char previous = 0;
    for (; *p; ++p) {
        if (quote) {
            if (*p == quote)
                quote = 0;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '>') {
            // Only a '/' directly before the closing '>' marks "/>"; a '/' inside a quoted value
            // never reaches this test.
            selfClosing = previous == '/';
            return p + 1;
        }
        previous = *p;
    }
    selfClosing = false;
    return p;
}

} // namespace

int xmlNestingDepth(const char* text, int limit)
{
    int depth = 0;
    int deepest = 0;
    const char* p = text;
    while ((p = std::strchr(p, '<'))) {
        ++p;
        if (*p == '/') {
            // A stray closing tag leaves the depth at zero, so "</a><b>" still reaches depth 1.
            depth = depth > 0 ? depth - 1 : 0;
            p = skipPast(p, ">");
        } else if (startsWith(p, "!--")) {
            p = skipPast(p + 3, "-->");
        } else if (startsWith(p, "![CDATA[")) {
            p = skipPast(p, "]]>");
        } else if (*p == '?') {
            p = skipPast(p, "?>");
        } else if (*p == '!') {
            p = skipPast(p, ">");
        } else {
            bool selfClosing = false;
            p = skipOpeningTag(p, selfClosing);
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return limit + 1;
            }
            if (selfClosing)
                --depth;
        }
    }
    return deepest;
}
