#include "symbols/DxfInputCheck.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

enum CountingEntity { None, LwPolyline, Spline, Leader };

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The text up to a NUL or the end, without surrounding blanks.
bool headIs(const char* head, const char* name)
{
    std::size_t length = std::strlen(head);
    while (length > 0 && isBlank(head[length - 1]))
        --length;
    return length == std::strlen(name) && strncasecmp(head, name, length) == 0;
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

// strtol's value for the head, which holds no leading blanks or zeros.
long headNumber(const char* head)
{
    const bool negative = *head == '-';
    if (*head == '-' || *head == '+')
        ++head;
    unsigned long value = 0;
    const unsigned long limit = negative ? 0UL - static_cast<unsigned long>(LONG_MIN) : static_cast<unsigned long>(LONG_MAX);
    for (; *head >= '0' && *head <= '9'; ++head) {
        const unsigned digit = unsigned(*head - '0');
        if (value > (limit - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? static_cast<long>(0UL - value) : static_cast<long>(value);
}

} // namespace

void DxfInputCheck::feed(const char* data, std::size_t size)
{
    const char* end = data + size;
    while (data < end) {
        const char* newline = static_cast<const char*>(std::memchr(data, '\n', std::size_t(end - data)));
        const char* stop = newline ? newline : end;
        take(data, stop);
        m_lineLength += std::size_t(stop - data);
        if (m_lineLength > kLongestLine)
            m_sawLongLine = true;
        data = newline ? newline + 1 : end;
        if (newline)
            endLine();
    }
}

void DxfInputCheck::take(const char* begin, const char* end)
{
    // Leading blanks, a sign and zeros are kept out of the head, as strtol skips or
    // ignores them, so that the head holds the significant digits however padded.
    for (; !m_headStarted && begin < end; ++begin) {
        const char c = *begin;
        const bool signOnly = m_headLength == 0 || (m_headLength == 1 && (m_head[0] == '+' || m_head[0] == '-'));
        if (isBlank(c) || (signOnly && c == '0'))
            continue;
        if (m_headLength == 0 && (c == '+' || c == '-')) {
            m_head[m_headLength++] = c;
            continue;
        }
        m_headStarted = true;
        break;
    }
    const std::size_t n = std::min(kKept - m_headLength, std::size_t(end - begin));
    std::memcpy(m_head + m_headLength, begin, n);
    m_headLength += n;
}

void DxfInputCheck::endLine()
{
    m_head[m_headLength] = '\0';
    ++m_lines;
    if (m_atValue)
        endPair();
    else
        m_code = long(int(headNumber(m_head))); // as dxflib reads it: int(strtol(...))
    m_atValue = !m_atValue;
    m_headLength = 0;
    m_headStarted = false;
    m_lineLength = 0;
}

void DxfInputCheck::endPair()
{
    if (m_code == 0) {
        if (headIs(m_head, "EOF"))
            m_sawEof = true;
        m_countingEntity = headIs(m_head, "LWPOLYLINE") ? LwPolyline
                         : headIs(m_head, "SPLINE")     ? Spline
                         : headIs(m_head, "LEADER")     ? Leader
                                                        : None;
    } else if (isCountCode(m_countingEntity, m_code)) {
        // Summed, so that many entities with large counts cannot add up to more work than lines.
        const long count = headNumber(m_head);
        if (count > 0)
            m_declaredPoints = std::min<unsigned long long>(m_declaredPoints + static_cast<unsigned long>(count), ULLONG_MAX / 2);
    }
}

bool DxfInputCheck::isAcceptable()
{
    if (m_lineLength > 0)
        endLine();
    return m_sawEof && !m_sawLongLine && m_declaredPoints <= m_lines;
}

bool DxfInputCheck::checkText(const QByteArray& text)
{
    DxfInputCheck check;
    check.feed(text.constData(), std::size_t(text.size()));
    return check.isAcceptable();
}
