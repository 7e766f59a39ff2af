#include "models/InstructionSets.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

#if defined(__x86_64__)
// The register state the system saves on a task switch (XCR0), or 0 when it does not say.
unsigned long long SavedRegisterState()
{
    unsigned eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE))
        return 0;
    unsigned low, high;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (static_cast<unsigned long long>(high) << 32) | low;
}

// The SSE and AVX halves of the vector registers; the AVX-512 masks and the upper halves and upper
// sixteen of the 512-bit registers.
constexpr unsigned long long kAvxState = 0x6;
constexpr unsigned long long kAvx512State = 0xE0;

bool HasState(unsigned long long state)
{
    return (SavedRegisterState() & state) == state;
}

// Bits of the extended features (leaf 7): ebx.
unsigned ExtendedFeatures()
{
    unsigned eax, ebx, ecx, edx;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) ? ebx : 0;
}

bool HasFma()
{
    unsigned eax, ebx, ecx, edx;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_FMA) && (ecx & bit_AVX);
}
#endif

} // namespace

// The processor is asked once: on a virtual machine every question may go to the host.
bool RunsAvx2AndFma()
{
#if defined(__x86_64__)
    static const bool runs = HasFma() && (ExtendedFeatures() & bit_AVX2) && HasState(kAvxState);
    return runs;
#else
    return false;
#endif
}

bool RunsAvx512()
{
#if defined(__x86_64__)
    static const bool runs = RunsAvx2AndFma() && (ExtendedFeatures() & bit_AVX512F)
        && (ExtendedFeatures() & bit_AVX512DQ) && HasState(kAvxState | kAvx512State);
    return runs;
#else
    return false;
#endif
}
