/*
 * Checks the block cipher helpers. desCryptBlock is tested against a fixed key and a known answer.
 * desCryptBytes works in 8-byte blocks and pads the last block with zero bytes, both when
 * enciphering and when deciphering.
 */
#include "model/DesCrypt.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

TEST(DesCryptTest, ClassicKnownAnswerVector)
{
    const QByteArray key = hex("133457799BBCDFF1");
    EXPECT_EQ(desCryptBlock(hex("0123456789ABCDEF"), key, true).toHex().toUpper(), "85E813540F0AB405");
    EXPECT_EQ(desCryptBlock(hex("85E813540F0AB405"), key, false).toHex().toUpper(), "0123456789ABCDEF");
}

TEST(DesCryptTest, LastBlockIsZeroPaddedBothWays)
{
    const QByteArray key = hex("133457799BBCDFF1");
    const QByteArray text("<HomeDocument a/>");
    ASSERT_EQ(text.size(), 17);
    const QByteArray cipher = desCryptBytes(text, key, true);
    // 17 bytes round up to three 8-byte blocks, which is 24 bytes. Deciphering keeps the 7 zero
    // pad bytes.
    EXPECT_EQ(cipher.size(), 24);
    EXPECT_EQ(desCryptBytes(cipher, key, false), text + QByteArray(7, '\0'));
    // A cut cipher deciphers its zero-padded tail block instead of failing.
    EXPECT_EQ(desCryptBytes(cipher.left(20), key, false).size(), 24);
    EXPECT_TRUE(desCryptBytes(QByteArray(), key, true).isEmpty());
}

TEST(DesCryptTest, WholeBufferMatchesBlockByBlock)
{
    const QByteArray key("8bytekey");
    QByteArray data;
    for (int i = 0; i < 45; ++i)
        data.append(char(i * 37));
    QByteArray blocks;
    for (int offset = 0; offset < data.size(); offset += 8)
        blocks += desCryptBlock(data.mid(offset, 8), key, true);
    EXPECT_EQ(desCryptBytes(data, key, true), blocks);
}

} // namespace
