#include "model/DesCrypt.h"

#include <openssl/des.h>

#include <algorithm>
#include <cstring>

namespace {

DES_key_schedule keySchedule(const QByteArray& key)
{
    DES_cblock bytes = {};
    std::memcpy(bytes, key.constData(), std::min<std::size_t>(sizeof bytes, std::size_t(key.size())));
    DES_key_schedule schedule;
    DES_set_key_unchecked(&bytes, &schedule);
    return schedule;
}

// Zero-pads the at most 8 bytes at `in` and writes the 8 result bytes to `out`.
void cryptBlock(DES_key_schedule& schedule, const char* in, std::size_t length, char* out, bool encrypt)
{
    DES_cblock input = {};
    std::memcpy(input, in, std::min<std::size_t>(sizeof input, length));
    DES_cblock output;
    DES_ecb_encrypt(&input, &output, &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    std::memcpy(out, output, sizeof output);
}

} // namespace

QByteArray desCryptBlock(const QByteArray& block, const QByteArray& key, bool encrypt)
{
    DES_key_schedule schedule = keySchedule(key);
    QByteArray result(8, '\0');
    cryptBlock(schedule, block.constData(), std::size_t(block.size()), result.data(), encrypt);
    return result;
}

QByteArray desCryptBytes(const QByteArray& data, const QByteArray& key, bool encrypt)
{
    // The schedule depends on the key only, so it is set up once for the whole buffer.
    DES_key_schedule schedule = keySchedule(key);
    const std::size_t size = std::size_t(data.size());
    QByteArray result((data.size() + 7) / 8 * 8, Qt::Uninitialized);
    for (std::size_t offset = 0; offset < size; offset += 8)
        cryptBlock(schedule, data.constData() + offset, size - offset, result.data() + offset, encrypt);
    return result;
}
