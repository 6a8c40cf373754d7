#pragma once
// Moves between rows of three floats and four-wide vectors, for the math that works a row at a
// time where the machine has four-wide floats.

#if defined(__SSE2__)
#include <emmintrin.h>

// A row of three floats that may end its memory, as a vector whose fourth float is left over:
// read from the float before it, then moved down a float.
inline __m128 LoadLastRowOfThree(const float* row) {
    const __m128 from = _mm_loadu_ps(row - 1);
    return _mm_shuffle_ps(from, from, _MM_SHUFFLE(3, 3, 2, 1));
}

// Twelve floats in a row (a matrix's four rows of three, say) as four vectors of a row each,
// every fourth float left over: each load but the last reads the next row's first float, and the
// last one starts a float early so that it stays inside the twelve.
inline void LoadFourRowsOfThree(const float* from, __m128 rows[4]) {
    rows[0] = _mm_loadu_ps(from);
    rows[1] = _mm_loadu_ps(from + 3);
    rows[2] = _mm_loadu_ps(from + 6);
    rows[3] = LoadLastRowOfThree(from + 9);
}

// The first three floats of each of four vectors, stored as twelve floats in a row.
inline void StoreThreeFloatsOfFour(float* to, __m128 q0, __m128 q1, __m128 q2, __m128 q3) {
    const __m128 z0x1 = _mm_shuffle_ps(q0, q1, _MM_SHUFFLE(0, 0, 2, 2));
    const __m128 z2x3 = _mm_shuffle_ps(q2, q3, _MM_SHUFFLE(0, 0, 2, 2));
    _mm_storeu_ps(to, _mm_shuffle_ps(q0, z0x1, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(to + 4, _mm_shuffle_ps(q1, q2, _MM_SHUFFLE(1, 0, 2, 1)));
    _mm_storeu_ps(to + 8, _mm_shuffle_ps(z2x3, q3, _MM_SHUFFLE(2, 1, 2, 0)));
}

// x times the first row, plus y times the second, plus z times the third, summed in that order:
// a point's place through a matrix, before its fourth row is added. Only three rows are read.
inline __m128 SumOfRows(float x, float y, float z, const __m128 row[3]) {
    return _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(_mm_set1_ps(x), row[0]), _mm_mul_ps(_mm_set1_ps(y), row[1])),
        _mm_mul_ps(_mm_set1_ps(z), row[2]));
}

// The product of four rows of three (a matrix's twelve floats) and the matrix whose rows are
// given as vectors, stored as twelve floats to `to`, which may be `a`: each row of the product
// is SumOfRows of its floats (plus the fourth row for the fourth), each lane the sums of the
// written-out product in their order, so the bits are the same. Every row of `a` is read before
// any is stored. Only the first three lanes count. Written out row by row, so that the four rows
// stay in registers: through an array, each went to memory and came back.
inline void MultiplyRowsOfThree(const float* a, const __m128 row[4], float* to) {
    const __m128 q0 = SumOfRows(a[0], a[1], a[2], row);
    const __m128 q1 = SumOfRows(a[3], a[4], a[5], row);
    const __m128 q2 = SumOfRows(a[6], a[7], a[8], row);
    const __m128 q3 = _mm_add_ps(SumOfRows(a[9], a[10], a[11], row), row[3]);
    StoreThreeFloatsOfFour(to, q0, q1, q2, q3);
}
#endif
