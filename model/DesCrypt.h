#pragma once

#include <QByteArray>

// Single DES in ECB mode, as the plan file uses it. Both take an 8-byte key; the
// parity bits are not checked.
//
// One 8-byte block (shorter input is zero-padded), enciphered or deciphered.
QByteArray desCryptBlock(const QByteArray& block, const QByteArray& key, bool encrypt);
// Every 8 bytes on their own; the last block is zero-padded in both directions, so the
// answer is the input length rounded up to a multiple of 8. No length is stored.
QByteArray desCryptBytes(const QByteArray& data, const QByteArray& key, bool encrypt);
