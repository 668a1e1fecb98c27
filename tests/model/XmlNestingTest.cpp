#include "model/XmlNesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlNestingTest, CountsWhatTheParserWouldNest)
{
    const struct
    {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},
        {"<a/>", 1},
        {"<a><b><c/></b></a>", 3},
        {"<a><b/><b/><b></b></a>", 2},
        {"<a x=\"<b><c>\" y='>'><b/></a>", 2},      // quoted values hide tags
        {"<a><!-- <b><c><d> --><![CDATA[<b><c>]]><?pi <b>?></a>", 1},
        {"<a><b></b></a></a></a><c/>", 2},          // stray closing tags never go below 0
        {"<a>1 < 2<b/></a>", 2},                    // a stray "<" opens a tag, as the parser would try
        {"<a><b", 2},                               // an unfinished tag still counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(xmlNestingDepth(c.text, 100), c.depth) << c.text;
}

TEST(XmlNestingTest, StopsPastTheLimit)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_EQ(xmlNestingDepth(deep.c_str(), 32), 33);
    EXPECT_EQ(xmlNestingDepth(deep.c_str(), 200000), 100000);
}

} // namespace
