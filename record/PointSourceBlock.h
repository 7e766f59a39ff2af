#pragma once
// The optional block at the end of an experiment file that keeps where the fibres' points came
// from. It follows the electrode positions, where the program has always stopped reading, so the
// bytes before it are the file as it has always been and a program that does not know the block
// opens the file with every point as it is (and typed). It is written only when a point was
// measured; without it every point is typed.
//
// Layout, little-endian: the tag "VLPS", the version (uint16, 1), the payload's length in bytes
// (uint32), the payload, and the CRC-32 of the version, length and payload (uint32). The payload
// holds, for the nerve fibre and then the muscle fibre, the number of measured points (uint16) and
// for each of them, in increasing order of index: its index in the point table (uint16), the
// injected current (double, nA) and the point's x and v as saved (doubles). A source applies only
// to a point that still has that index, x and v, so a block that no longer describes its points
// leaves them typed.
#include "models/Experiments.h"

#include <QByteArray>
#include <QByteArrayView>

// The longest block there can be: 100 measured points on each fibre.
inline constexpr qsizetype kMaxPointSourceBlock = 4 + 2 + 4 + 2 * (2 + FibrePlotData::kMaxPoints * 26) + 4;

// The block for the two fibres' entered points; empty when no point is measured.
QByteArray PointSourceBlock(const FibrePlotData& nerve, const FibrePlotData& muscle);

// Gives the points of the two fibres the sources of the block at the start of bytes (what follows
// it is ignored). Returns false, changing nothing, when bytes do not start with a whole block of
// version 1 whose checksum and contents are sound.
bool ApplyPointSourceBlock(QByteArrayView bytes, FibrePlotData& nerve, FibrePlotData& muscle);
