#pragma once
// The vector operations the cable-response sample loop is written in, for the instruction set the
// including file is compiled for: AVX-512 (eight samples at a time), AVX2 with FMA (four), SSE2
// (two), or one plain double on other processors. Each file that includes this header gets the
// operations of its own compiler flags; everything has internal linkage, and the intrinsics are
// always inlined, so no code for a wider instruction set can reach the rest of the program.
//
// Lanes::Vector holds kWidth doubles and Lanes::Mask the outcome of a comparison per lane. Min
// keeps the processor's rule: Min(a, b) is a < b ? a : b, so a not-a-number in b comes through.
#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

#if defined(__AVX512F__) && defined(__AVX512DQ__)

struct Lanes {
    using Vector = __m512d;
    using Mask = __mmask8;
    static constexpr int kWidth = 8;

    static Vector Broadcast(double x) { return _mm512_set1_pd(x); }
    static Vector Add(Vector a, Vector b) { return _mm512_add_pd(a, b); }
    static Vector Sub(Vector a, Vector b) { return _mm512_sub_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm512_mul_pd(a, b); }
    static Vector Div(Vector a, Vector b) { return _mm512_div_pd(a, b); }
    static Vector MulAdd(Vector a, Vector b, Vector c) { return _mm512_fmadd_pd(a, b, c); }
    // The masked forms, with every lane chosen, name their other source: the plain ones leave it
    // undefined, which this compiler warns about.
    static constexpr __mmask8 kAll = 0xFF;
    static Vector Sqrt(Vector a) { return _mm512_mask_sqrt_pd(a, kAll, a); }
    static Vector Min(Vector a, Vector b) { return _mm512_mask_min_pd(a, kAll, a, b); }
    static Vector Abs(Vector a) { return _mm512_abs_pd(a); }
    // a with its sign turned over in the lanes where s is negative (a itself is not negative).
    static Vector NegateWhereNegative(Vector a, Vector s)
    {
        const __m512i sign = _mm512_set1_epi64(static_cast<long long>(0x8000000000000000ULL));
        // Bitwise a ^ (s & sign).
        return _mm512_castsi512_pd(
            _mm512_ternarylogic_epi64(_mm512_castpd_si512(a), _mm512_castpd_si512(s), sign, 0x78));
    }
    // value in the lanes where s is negative, 0 elsewhere.
    static Vector WhereNegative(Vector s, Vector value)
    {
        return _mm512_maskz_mov_pd(_mm512_movepi64_mask(_mm512_castpd_si512(s)), value);
    }
    static Mask Greater(Vector a, Vector b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    static Vector Select(Mask m, Vector ifTrue, Vector ifFalse)
    {
        return _mm512_mask_blend_pd(m, ifFalse, ifTrue);
    }
    // a, with 0 in the lanes that are not a number.
    static Vector ZeroWhereNaN(Vector a)
    {
        return _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(a, a, _CMP_ORD_Q), a);
    }
    // p 2^n for the whole number n held in the low bits of shifted = n + kExpShift.
    static Vector Pow2Times(Vector p, Vector shifted, Vector n)
    {
        (void)shifted;
        return _mm512_mask_scalef_pd(p, kAll, p, n);
    }
    static Vector Load(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, Vector a) { _mm512_storeu_pd(p, a); }
};

#elif defined(__AVX2__) && defined(__FMA__)

struct Lanes {
    using Vector = __m256d;
    using Mask = __m256d;
    static constexpr int kWidth = 4;

    static Vector Broadcast(double x) { return _mm256_set1_pd(x); }
    static Vector Add(Vector a, Vector b) { return _mm256_add_pd(a, b); }
    static Vector Sub(Vector a, Vector b) { return _mm256_sub_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm256_mul_pd(a, b); }
    static Vector Div(Vector a, Vector b) { return _mm256_div_pd(a, b); }
    static Vector MulAdd(Vector a, Vector b, Vector c) { return _mm256_fmadd_pd(a, b, c); }
    static Vector Sqrt(Vector a) { return _mm256_sqrt_pd(a); }
    static Vector Min(Vector a, Vector b) { return _mm256_min_pd(a, b); }
    static Vector Abs(Vector a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
    static Vector NegateWhereNegative(Vector a, Vector s)
    {
        return _mm256_xor_pd(a, _mm256_and_pd(s, _mm256_set1_pd(-0.0)));
    }
    static Vector WhereNegative(Vector s, Vector value)
    {
        return _mm256_blendv_pd(_mm256_setzero_pd(), value, s);
    }
    static Mask Greater(Vector a, Vector b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static Vector Select(Mask m, Vector ifTrue, Vector ifFalse)
    {
        return _mm256_blendv_pd(ifFalse, ifTrue, m);
    }
    static Vector ZeroWhereNaN(Vector a) { return _mm256_and_pd(_mm256_cmp_pd(a, a, _CMP_ORD_Q), a); }
    static Vector Pow2Times(Vector p, Vector shifted, Vector n)
    {
        (void)n;
        return _mm256_mul_pd(p, _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(shifted), 52)));
    }
    static Vector Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, Vector a) { _mm256_storeu_pd(p, a); }
};

#elif defined(__SSE2__)

struct Lanes {
    using Vector = __m128d;
    using Mask = __m128d;
    static constexpr int kWidth = 2;

    static Vector Broadcast(double x) { return _mm_set1_pd(x); }
    static Vector Add(Vector a, Vector b) { return _mm_add_pd(a, b); }
    static Vector Sub(Vector a, Vector b) { return _mm_sub_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm_mul_pd(a, b); }
    static Vector Div(Vector a, Vector b) { return _mm_div_pd(a, b); }
    static Vector MulAdd(Vector a, Vector b, Vector c) { return _mm_add_pd(_mm_mul_pd(a, b), c); }
    static Vector Sqrt(Vector a) { return _mm_sqrt_pd(a); }
    static Vector Min(Vector a, Vector b) { return _mm_min_pd(a, b); }
    static Vector Abs(Vector a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
    static Vector NegateWhereNegative(Vector a, Vector s)
    {
        return _mm_xor_pd(a, _mm_and_pd(s, _mm_set1_pd(-0.0)));
    }
    static Vector WhereNegative(Vector s, Vector value)
    {
        return _mm_and_pd(_mm_cmplt_pd(s, _mm_setzero_pd()), value);
    }
    static Mask Greater(Vector a, Vector b) { return _mm_cmpgt_pd(a, b); }
    static Vector Select(Mask m, Vector ifTrue, Vector ifFalse)
    {
        return _mm_or_pd(_mm_and_pd(m, ifTrue), _mm_andnot_pd(m, ifFalse));
    }
    static Vector ZeroWhereNaN(Vector a) { return _mm_and_pd(_mm_cmpord_pd(a, a), a); }
    static Vector Pow2Times(Vector p, Vector shifted, Vector n)
    {
        (void)n;
        return _mm_mul_pd(p, _mm_castsi128_pd(_mm_slli_epi64(_mm_castpd_si128(shifted), 52)));
    }
    static Vector Load(const double* p) { return _mm_loadu_pd(p); }
    static void Store(double* p, Vector a) { _mm_storeu_pd(p, a); }
};

#else

struct Lanes {
    using Vector = double;
    using Mask = bool;
    static constexpr int kWidth = 1;

    static Vector Broadcast(double x) { return x; }
    static Vector Add(Vector a, Vector b) { return a + b; }
    static Vector Sub(Vector a, Vector b) { return a - b; }
    static Vector Mul(Vector a, Vector b) { return a * b; }
    static Vector Div(Vector a, Vector b) { return a / b; }
    static Vector MulAdd(Vector a, Vector b, Vector c) { return a * b + c; }
    static Vector Sqrt(Vector a) { return __builtin_sqrt(a); }
    static Vector Min(Vector a, Vector b) { return a < b ? a : b; }
    static Vector Abs(Vector a) { return __builtin_fabs(a); }
    static Vector NegateWhereNegative(Vector a, Vector s) { return __builtin_signbit(s) ? -a : a; }
    static Vector WhereNegative(Vector s, Vector value) { return __builtin_signbit(s) ? value : 0.0; }
    static Mask Greater(Vector a, Vector b) { return a > b; }
    static Vector Select(Mask m, Vector ifTrue, Vector ifFalse) { return m ? ifTrue : ifFalse; }
    static Vector ZeroWhereNaN(Vector a) { return a == a ? a : 0.0; }
    static Vector Pow2Times(Vector p, Vector shifted, Vector n)
    {
        (void)n;
        const unsigned long long bits = __builtin_bit_cast(unsigned long long, shifted);
        return p * __builtin_bit_cast(double, bits << 52);
    }
    static Vector Load(const double* p) { return *p; }
    static void Store(double* p, Vector a) { *p = a; }
};

#endif

} // namespace
