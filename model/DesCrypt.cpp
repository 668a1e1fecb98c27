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
    const std::size_t whole = size / 8 * 8;
    QByteArray result((data.size() + 7) / 8 * 8, Qt::Uninitialized);
    // Whole blocks go straight through; OpenSSL's const_DES_cblock lacks its const, but
    // the input is only read.
    auto* in = reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData()));
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    const int mode = encrypt ? DES_ENCRYPT : DES_DECRYPT;
    for (std::size_t offset = 0; offset < whole; offset += 8)
        DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(in + offset), reinterpret_cast<DES_cblock*>(out + offset),
                        &schedule, mode);
    if (whole < size)
        cryptBlock(schedule, data.constData() + whole, size - whole, result.data() + whole, encrypt);
    return result;
}
