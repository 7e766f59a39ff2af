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

// Where a point came from, in a second array of the caller beside the points: 16 bytes,
// little-endian, no padding.
typedef struct DataEntryPointSource {
    int32_t measured; // 1 for a reading taken from an experiment, 0 for a typed or pasted point
    int32_t reserved; // 0
    double current; // nA injected for a measured point; 0 for a typed one
} DataEntryPointSource;

// Most points the editor keeps.
enum { kDataEntryMaxPoints = 100 };

// Opens the editor over parent (a QWidget*, may be null) on the first *count of the 100 points
// and returns when it closes. On OK the points and *count (0 .. 100) are replaced and 1 is
// returned; on Cancel nothing is written and 0 is returned. reserved must be 0.
int DataEntryEditPoints(void* parent, DataEntryPoint* points, int32_t* count, int32_t reserved);

// The same, with the points' sources: sources holds 100 entries beside the points. The editor shows
// each point's source in a read-only column ("typed", "measured, 20.0 nA"), keeps it with its point
// when rows are inserted or deleted, and makes a point whose x or V is changed (typed over or
// pasted) a typed one. On OK the sources of the *count points are written too. A null sources
// edits as DataEntryEditPoints does.
int DataEntryEditPointsWithSources(
    void* parent, DataEntryPoint* points, DataEntryPointSource* sources, int32_t* count, int32_t reserved);

#ifdef __cplusplus
}
#endif
