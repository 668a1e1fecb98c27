#pragma once

#include <cstddef>

class QIODevice;

// Looks over a DXF file before dxflib reads it, for what dxflib cannot survive:
// a file cut short (no closing EOF group), and entities declaring more points in all
// than the file has lines: dxflib allocates each declared count at once.
// Lines are paired into groups exactly as dxflib pairs them.
class DxfInputCheck
{
public:
    // Feeds the text in pieces of any size.
    void feed(const char* data, std::size_t size);
    // Whether everything fed makes a file dxflib may read; call once, at the end.
    bool isAcceptable();

    // Reads the device to its end through feed().
    static bool checkDevice(QIODevice& device);

private:
    void take(const char* begin, const char* end);
    void endLine();
    void endPair();

    // dxflib reads lines with fgets into 1024 bytes: a longer line counts as several.
    static constexpr std::size_t kLineRead = 1023;
    // Only the start of a line matters: a group code, a count or an entity name.
    static constexpr std::size_t kKept = 40;

    char m_head[kKept + 1] = {};
    std::size_t m_headLength = 0;
    bool m_headStarted = false;
    std::size_t m_lineLength = 0;
    bool m_atValue = false;
    long m_code = 0;
    unsigned long long m_lines = 0;
    unsigned long long m_declaredPoints = 0;
    bool m_sawEof = false;
    // The entity being read, when it is one whose counts dxflib allocates for.
    int m_countingEntity = 0;
};
