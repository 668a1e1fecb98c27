#pragma once

#include <string>

// Empty when equal; otherwise both texts around the first place they differ, since a
// whole plan is too long to read in a failure message.
inline std::string firstDifference(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return std::string();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const std::size_t from = at > 300 ? at - 300 : 0;
    return "\n  actual:   ..." + actual.substr(from, 400) + "\n  expected: ..." + expected.substr(from, 400);
}
