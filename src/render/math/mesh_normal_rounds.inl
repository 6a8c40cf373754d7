// The vector passes of a mesh's points and normals, written once for any width of vector:
// mesh_data.cpp includes this file once per width, each time in a namespace of its own that names
// the width's operations `Lanes`. A vector holds Lanes::kQuads vectors of four floats, each in a
// 128-bit half of its own, and every operation works within the halves; a round takes four such
// vectors, whose halves together hold the round's 4 * kQuads vectors of three, so a round of eight
// vectors keeps the first, third, fifth and seventh in the low halves.
// Every lane takes the same operations in the same order at any width, so the widths give the
// same bits.

using V = Lanes::V;
constexpr size_t kQuads = Lanes::kQuads;
constexpr size_t kRound = 4 * kQuads; // vectors of three a round

// The squared lengths of vectors by component, summed as Vector3d::Length sums them.
inline V SquaredLengths(V x, V y, V z) {
    return Lanes::Add(Lanes::Add(Lanes::Mul(x, x), Lanes::Mul(y, y)), Lanes::Mul(z, z));
}

// What vectors of those squared lengths are multiplied by to be unit length, as Vector3d::Length
// and a multiply by the inverse would make them: one for a zero (or not-a-number) length, which
// leaves its vector as it is (multiplying by one changes no bit of any number, nor of the quiet
// not-a-numbers arithmetic makes).
inline V UnitFactors(V squared) {
    const V one = Lanes::Set(1.0f);
    const V len = Lanes::Sqrt(squared);
    const V keep = Lanes::Greater(len, Lanes::Zero());
    return Lanes::Or(Lanes::And(keep, Lanes::Div(one, len)), Lanes::AndNot(keep, one));
}

// The first three floats of four vectors by component, half by half.
inline void ThreeRowsOfFour(V q0, V q1, V q2, V q3, V& x, V& y, V& z) {
    const V xy01 = Lanes::UnpackLo(q0, q1);
    const V xy23 = Lanes::UnpackLo(q2, q3);
    x = Lanes::Shuffle<_MM_SHUFFLE(1, 0, 1, 0)>(xy01, xy23);
    y = Lanes::Shuffle<_MM_SHUFFLE(3, 2, 3, 2)>(xy01, xy23);
    z = Lanes::Shuffle<_MM_SHUFFLE(1, 0, 1, 0)>(Lanes::UnpackHi(q0, q1), Lanes::UnpackHi(q2, q3));
}

// Four vectors from three components, half by half, each vector's fourth float left as any
// value.
inline void FourOfThreeRows(V x, V y, V z, V q[4]) {
    const V xy01 = Lanes::UnpackLo(x, y);
    const V xy23 = Lanes::UnpackHi(x, y);
    q[0] = Lanes::Shuffle<_MM_SHUFFLE(1, 0, 1, 0)>(xy01, z);
    q[1] = Lanes::Shuffle<_MM_SHUFFLE(3, 1, 3, 2)>(xy01, z);
    q[2] = Lanes::Shuffle<_MM_SHUFFLE(3, 2, 1, 0)>(xy23, z);
    q[3] = Lanes::Shuffle<_MM_SHUFFLE(3, 3, 3, 2)>(xy23, z);
}

// Rounds of vectors made unit length, in three stages a round apart: the squared lengths of
// round k + 2 are made, then the factors of round k + 1, then round k is scaled and handed on.
// Each round's square roots and divisions are thus not waited on by the work right after them,
// which would fill the processor's queues and leave the next rounds unstarted.
// front(k, x, y, z, squared) gives round k by component and its squared lengths; back(k, x, y,
// z) takes its unit vectors. Both are made part of the loop: called, their results would go
// through memory.
template <class Front, class Back>
[[gnu::flatten]] void UnitRounds(size_t rounds, Front front, Back back) {
    size_t k = 0;
    if (rounds >= 2) {
        V x0, y0, z0, d0, x1, y1, z1, d1;
        front(size_t{0}, x0, y0, z0, d0);
        V s0 = UnitFactors(d0);
        front(size_t{1}, x1, y1, z1, d1);
        for (; k + 2 < rounds; ++k) {
            V x2, y2, z2, d2;
            front(k + 2, x2, y2, z2, d2);
            const V s1 = UnitFactors(d1);
            back(k, Lanes::Mul(x0, s0), Lanes::Mul(y0, s0), Lanes::Mul(z0, s0));
            x0 = x1, y0 = y1, z0 = z1, s0 = s1;
            x1 = x2, y1 = y2, z1 = z2, d1 = d2;
        }
        back(k, Lanes::Mul(x0, s0), Lanes::Mul(y0, s0), Lanes::Mul(z0, s0));
        const V s1 = UnitFactors(d1);
        back(k + 1, Lanes::Mul(x1, s1), Lanes::Mul(y1, s1), Lanes::Mul(z1, s1));
        k += 2;
    }
    for (; k < rounds; ++k) {
        V x, y, z, d;
        front(k, x, y, z, d);
        const V s = UnitFactors(d);
        back(k, Lanes::Mul(x, s), Lanes::Mul(y, s), Lanes::Mul(z, s));
    }
}

// The sums of whole rounds (four floats each, the fourth unused, on 16-byte boundaries) made
// unit length into unit, each sum left zero.
inline void NormaliseRounds(float* sum, float* unit, size_t rounds) {
    constexpr size_t kStep = 4 * kQuads; // floats a vector
    const V zero = Lanes::Zero();
    const auto front = [sum, zero](size_t k, V& x, V& y, V& z, V& squared) {
        float* at = sum + k * 4 * kStep;
        ThreeRowsOfFour(Lanes::Load(at), Lanes::Load(at + kStep), Lanes::Load(at + 2 * kStep),
                        Lanes::Load(at + 3 * kStep), x, y, z);
#pragma GCC unroll 4
        for (size_t q = 0; q < 4; ++q)
            Lanes::Store(at + q * kStep, zero);
        squared = SquaredLengths(x, y, z);
    };
    const auto back = [unit](size_t k, V x, V y, V z) {
        float* to = unit + k * 4 * kStep;
        V q[4];
        FourOfThreeRows(x, y, z, q);
#pragma GCC unroll 4
        for (size_t i = 0; i < 4; ++i)
            Lanes::Store(to + i * kStep, q[i]);
    };
    UnitRounds(rounds, front, back);
}

// The unit normals of whole rounds of faces, stored as three floats each to faceOut. kChecked:
// every face is known to be in range.
template <bool kChecked, size_t kFloats>
void FaceNormalRounds(const ModelFace* f, const float* points, size_t vertexCount, size_t rounds,
                      float* faceOut) {
    const auto front = [&](size_t k, V& x, V& y, V& z, V& squared) {
        const ModelFace* faces = f + k * kRound;
        __m128 a[kRound], b[kRound];
#pragma GCC unroll 8
        for (size_t i = 0; i < kRound; ++i)
            Edges<kFloats>(faces[i], points, kChecked || FaceInRange(faces[i], vertexCount), a[i],
                           b[i]);
        V ax, ay, az, bx, by, bz;
        ThreeRowsOfFour(Lanes::Of(a), Lanes::Of(a + kQuads), Lanes::Of(a + 2 * kQuads),
                        Lanes::Of(a + 3 * kQuads), ax, ay, az);
        ThreeRowsOfFour(Lanes::Of(b), Lanes::Of(b + kQuads), Lanes::Of(b + 2 * kQuads),
                        Lanes::Of(b + 3 * kQuads), bx, by, bz);
        x = Lanes::Sub(Lanes::Mul(by, az), Lanes::Mul(bz, ay));
        y = Lanes::Sub(Lanes::Mul(bz, ax), Lanes::Mul(bx, az));
        z = Lanes::Sub(Lanes::Mul(bx, ay), Lanes::Mul(ax, by));
        squared = SquaredLengths(x, y, z);
    };
    const auto back = [faceOut](size_t k, V x, V y, V z) {
        V n[4];
        FourOfThreeRows(x, y, z, n);
        __m128 q[kRound];
#pragma GCC unroll 4
        for (size_t i = 0; i < 4; ++i)
            Lanes::Split(n[i], q + i * kQuads);
#pragma GCC unroll 2
        for (size_t i = 0; i < kRound; i += 4)
            StoreThreeFloatsOfFour(faceOut + (k * kRound + i) * 3, q[i], q[i + 1], q[i + 2],
                                   q[i + 3]);
    };
    UnitRounds(rounds, front, back);
}

// Points of three floats in a row, each made p x rows as Vector3d::Transform sums it: x times the
// first row, plus y times the second, plus z times the third, plus the fourth. A step takes
// kQuads points, each read and stored as four floats, the fourth the next point's first, which
// the next point stores again: the point after the last step's must exist, in from and in to.
inline void TransformPointSteps(const float* from, float* to, size_t steps, const __m128 rows[4]) {
    const V r0 = Lanes::Both(rows[0]), r1 = Lanes::Both(rows[1]), r2 = Lanes::Both(rows[2]),
            r3 = Lanes::Both(rows[3]);
    for (size_t k = 0; k < steps; ++k, from += 3 * kQuads, to += 3 * kQuads) {
        const V p = Lanes::LoadThreeApart(from);
        const V xy =
            Lanes::Add(Lanes::Mul(Lanes::Spread<0>(p), r0), Lanes::Mul(Lanes::Spread<1>(p), r1));
        Lanes::StoreThreeApart(to,
                               Lanes::Add(Lanes::Add(xy, Lanes::Mul(Lanes::Spread<2>(p), r2)), r3));
    }
}
