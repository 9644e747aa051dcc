/*
 * Builds a UUID from 128 bits of the global generator laid into its fields, then overwrites the
 * version and variant bits, leaving 122 random.
 */
#include "HalvaneCore/Foundation/Identifiers.h"

#include <QRandomGenerator>

namespace halvane {

QUuid Identifiers::makeRandom()
{
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    // The second to fourth words are split into 16-bit and 8-bit fields, low part first.
    QUuid uuid(words[0], static_cast<ushort>(words[1]), static_cast<ushort>(words[1] >> 16),
               static_cast<uchar>(words[2]), static_cast<uchar>(words[2] >> 8), static_cast<uchar>(words[2] >> 16),
               static_cast<uchar>(words[2] >> 24), static_cast<uchar>(words[3]), static_cast<uchar>(words[3] >> 8),
               static_cast<uchar>(words[3] >> 16), static_cast<uchar>(words[3] >> 24));
    // Version 4 (random), variant 1 (RFC 4122).
    uuid.data3 = static_cast<ushort>((uuid.data3 & 0x0FFF) | 0x4000);
    uuid.data4[0] = static_cast<uchar>((uuid.data4[0] & 0x3F) | 0x80);
    return uuid;
}

} // namespace halvane
