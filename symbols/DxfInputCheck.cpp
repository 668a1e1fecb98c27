#include "symbols/DxfInputCheck.h"

#include <QIODevice>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

enum CountingEntity { None, LwPolyline, Spline, Leader };

std::string trimmed(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (std::isspace(static_cast<unsigned char>(s[b])) || s[b] == '\0'))
        ++b;
    while (e > b && (std::isspace(static_cast<unsigned char>(s[e - 1])) || s[e - 1] == '\0'))
        --e;
    return s.substr(b, e - b);
}

bool sameName(const std::string& value, const char* name)
{
    return value.size() == std::strlen(name) && strncasecmp(value.c_str(), name, value.size()) == 0;
}

// The group codes that dxflib turns into an array size, per entity.
bool isCountCode(int entity, long code)
{
    switch (entity) {
    case LwPolyline: return code == 90;
    case Spline: return code == 72 || code == 73 || code == 74;
    case Leader: return code == 76;
    default: return false;
    }
}

} // namespace

void DxfInputCheck::feed(const char* data, std::size_t size)
{
    const char* end = data + size;
    while (data < end) {
        const char* newline = static_cast<const char*>(std::memchr(data, '\n', std::size_t(end - data)));
        const char* stop = newline ? newline : end;
        // Leading blanks and zeros are skipped, as strtol skips or ignores them, so that
        // the kept part holds the significant digits of a count however it is padded.
        for (; data < stop && isLeadingFiller(*data); ++data) {
            if (*data == '+' || *data == '-')
                m_line.push_back(*data);
        }
        if (data < stop)
            m_lineStarted = true;
        const std::size_t room = kKeptChars - std::min(kKeptChars, m_line.size());
        m_line.append(data, std::min(room, std::size_t(stop - data)));
        data = stop;
        if (newline) {
            endLine();
            ++data;
        }
    }
}

bool DxfInputCheck::isAcceptable()
{
    if (m_lineStarted || !m_line.empty())
        endLine();
    return m_sawEof && (m_largestCount <= 0 || static_cast<unsigned long long>(m_largestCount) <= m_lines);
}

bool DxfInputCheck::isLeadingFiller(char c) const
{
    if (m_lineStarted)
        return false;
    const bool signOnly = m_line.empty() || ((m_line == "+" || m_line == "-"));
    return c == ' ' || c == '\t' || (m_line.empty() && (c == '+' || c == '-')) || (signOnly && c == '0');
}

void DxfInputCheck::endLine()
{
    ++m_lines;
    if (m_atValue)
        endPair();
    else
        m_code = m_line;
    m_atValue = !m_atValue;
    m_line.clear();
    m_lineStarted = false;
}

void DxfInputCheck::endPair()
{
    const long code = std::strtol(m_code.c_str(), nullptr, 10);
    if (code == 0) {
        const std::string value = trimmed(m_line);
        if (value == "EOF")
            m_sawEof = true;
        m_countingEntity = sameName(value, "LWPOLYLINE") ? LwPolyline
                         : sameName(value, "SPLINE")     ? Spline
                         : sameName(value, "LEADER")     ? Leader
                                                         : None;
    } else if (isCountCode(m_countingEntity, code)) {
        const long long count = std::strtoll(m_line.c_str(), nullptr, 10);
        if (count > m_largestCount)
            m_largestCount = count;
    }
}

bool DxfInputCheck::checkDevice(QIODevice& device)
{
    DxfInputCheck check;
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = device.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        check.feed(buffer, std::size_t(n));
    }
    return check.isAcceptable();
}
