#include "symbols/DxfTextWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

// The base writer gets no file name, so it opens nothing; every output function is ours.
DxfTextWriter::DxfTextWriter(DL_Codes::version version)
    : DL_WriterA("", version)
{
}

void DxfTextWriter::writePair(int gc, const char* value, std::size_t length) const
{
    // Group codes are right-aligned in three columns, as dxflib writes them.
    char code[16] = {' ', ' '};
    const int pad = gc < 10 ? 2 : (gc < 100 ? 1 : 0);
    char* end = std::to_chars(code + pad, code + sizeof code, gc).ptr;
    *end++ = '\n';
    m_text.append(code, end);
    m_text.append(value, length);
    m_text.push_back('\n');
}

void DxfTextWriter::dxfReal(int gc, double value) const
{
    // printf's "%.16f" of the largest double takes 326 characters; dxflib's own buffer
    // of 256 aborts above about 1e238.
    char digits[400];
    const int precision = version == DL_Codes::AC1009_MIN ? 6 : 16;
    char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision).ptr;
    // dxflib's trimming: one digit after the point always stays, then up to the last non-zero one.
    char* point = std::find(digits, end, '.');
    if (point != end) {
        char* last = point + 2;
        for (char* c = point + 1; c != end; ++c)
            if (*c != '0')
                last = c + 1;
        end = std::min(end, last);
    }
    writePair(gc, digits, std::size_t(end - digits));
}

void DxfTextWriter::dxfInt(int gc, int value) const
{
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    writePair(gc, digits, std::size_t(end - digits));
}

void DxfTextWriter::dxfHex(int gc, int value) const
{
    // "%0X": the bits of the int as an unsigned number, in capitals.
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned>(value), 16).ptr;
    std::transform(digits, end, digits, [](char c) { return c >= 'a' ? char(c - 'a' + 'A') : c; });
    writePair(gc, digits, std::size_t(end - digits));
}

void DxfTextWriter::dxfString(int gc, const char* value) const
{
    writePair(gc, value ? value : "", value ? std::strlen(value) : 0);
}

void DxfTextWriter::dxfString(int gc, const std::string& value) const
{
    writePair(gc, value.data(), value.size());
}
