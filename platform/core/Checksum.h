#pragma once
// Checksums of stored bytes.
#include <QByteArrayView>

#include <cstdint>

// CRC-32 as zip, PNG and Ethernet compute it (polynomial 0x04C11DB7, reflected, starting from and
// finished with all ones): "123456789" gives 0xCBF43926.
uint32_t Crc32(QByteArrayView bytes);
