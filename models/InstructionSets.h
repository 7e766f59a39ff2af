#pragma once
// Which of the wider instruction sets this processor offers and the operating system supports:
// a processor may have AVX or AVX-512 while the system does not save their registers on a task
// switch, and then they must not be used.

// AVX2 and FMA.
bool RunsAvx2AndFma();
// AVX-512 F and DQ, with the mask and all 512-bit registers kept by the system.
bool RunsAvx512();
