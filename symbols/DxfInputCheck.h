#pragma once

#include <cstddef>
#include <string>

class QIODevice;

// Looks over a DXF file before dxflib reads it, for what dxflib cannot survive:
// a file cut short (no closing EOF group), and an entity declaring more points than
// the file has lines, for which dxflib would allocate the declared count at once.
class DxfInputCheck
{
public:
    // Feeds the text in pieces of any size.
    void feed(const char* data, std::size_t size);
    // Whether everything fed makes a file dxflib may read.
    bool isAcceptable();

    // Reads the device to its end through feed().
    static bool checkDevice(QIODevice& device);

private:
    void endLine();
    void endPair();
    bool isLeadingFiller(char c) const;

    // Only the start of a line matters: a group code or a count.
    static constexpr std::size_t kKeptChars = 40;
    std::string m_line;
    bool m_lineStarted = false;
    std::string m_code;
    bool m_atValue = false;
    unsigned long long m_lines = 0;
    long long m_largestCount = 0;
    bool m_sawEof = false;
    // The entity being read, when it is one whose counts dxflib allocates for.
    int m_countingEntity = 0;
};
