#pragma once

#include <QByteArray>

#include <cstddef>

// Looks over a DXF text before dxflib reads it from a stream, for what dxflib cannot
// survive: a line too long for its line buffer (the stream then stalls and dxflib reads
// on for ever), a file cut short (no closing EOF group), and entities declaring more
// points in all than the file has lines: dxflib allocates each declared count at once.
// Lines are paired into groups exactly as dxflib pairs them.
class DxfInputCheck
{
public:
    // Feeds the text in pieces of any size.
    void feed(const char* data, std::size_t size);
    // Whether everything fed makes a file dxflib may read; call once, at the end.
    bool isAcceptable();

    // The whole text through feed().
    static bool checkText(const QByteArray& text);

private:
    void take(const char* begin, const char* end);
    void endLine();
    void endPair();

    // dxflib reads each line into 1024 bytes, its end included.
    static constexpr std::size_t kLongestLine = 1023;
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
    bool m_sawLongLine = false;
    // The entity being read, when it is one whose counts dxflib allocates for.
    int m_countingEntity = 0;
};
