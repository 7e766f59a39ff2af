/*
 * Computes a CRC-32 one byte at a time, using a 256-entry table built at compile time.
 */
#include "platform/core/Checksum.h"

#include <array>

namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320u;

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Eight shifts here do in advance the bitwise work that Crc32 replaces with one lookup for
        // each byte.
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? kReflectedPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

} // namespace

uint32_t Crc32(QByteArrayView bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = kTable[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
