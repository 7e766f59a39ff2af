#pragma once
// How many file-status calls (stat, fstat, lstat, fstatat, statx, with their 64-bit names) and
// reads the whole test program has made so far. The test program stands in for the C library's
// functions of these names, so every call from Qt or the program passes through a counter on its
// way to the library's own; no tracer is needed. -1 where nothing is counted (Windows:
// TestSystem::Feature::CountedSystemCalls).
long FileStatusCalls();
long ReadCalls();
