#pragma once
// The two 8 x 8 dot patterns of the preparation drawings, one byte per row, the top row first; a set
// bit (bit 7 is the left column) is a dot, a clear bit the black background.

// Bitmap 140: sparse cyan dots, the electrolyte inside every microelectrode.
inline constexpr unsigned char kElectrolytePattern[8] = { 0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00 };

// Bitmap 141: sparse yellow dots, the inside of the cell and of the fibres.
inline constexpr unsigned char kCytoplasmPattern[8] = { 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00 };
