#pragma once
// The data-entry editor: a modal table in which a student types or pastes the (x, V) points of a
// fibre. C entry point so the program depends on nothing but this declaration.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// One point in the caller's array: 24 bytes, little-endian IEEE doubles, no padding. The editor
// reads and writes x and v only; vFit belongs to the caller.
typedef struct DataEntryPoint {
    double x; // mm
    double v; // mV
    double vFit; // mV, never written by the editor
} DataEntryPoint;

// Most points the editor keeps.
enum { kDataEntryMaxPoints = 100 };

// Opens the editor over parent (a QWidget*, may be null) on the first *count of the 100 points
// and returns when it closes. On OK the points and *count (0 .. 100) are replaced and 1 is
// returned; on Cancel nothing is written and 0 is returned. reserved must be 0.
int DataEntryEditPoints(void* parent, DataEntryPoint* points, int32_t* count, int32_t reserved);

#ifdef __cplusplus
}
#endif
