#include "render/math/mesh_data.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "render/math/float_math.h"
#include "render/math/four_wide.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// Four floats kept on a 16-byte boundary, so that a vector loads and stores them whole.
struct alignas(16) Quad {
    float v[4];
};

// v made unit length as Vector3d::Length and a multiply by the inverse would; a zero (or
// not-a-number) length leaves it as it is.
inline void MakeUnit(Vector3d& v) {
    const float len = v.Length();
    if (len > 0.0f)
        v.Set(v.x * (1.0f / len), v.y * (1.0f / len), v.z * (1.0f / len));
}

inline bool FaceInRange(const ModelFace& f, size_t vertexCount) {
    return std::max({f.vertexIndex[0], f.vertexIndex[1], f.vertexIndex[2]}) < vertexCount;
}

// A face's normal is b x a made unit length, with a = v2 - v0 and b = v2 - v1, four floats
// with the fourth zero. A zero (or not-a-number) length leaves the cross product as it is; a
// face whose indices are out of range gets a zero normal. The vector form takes four faces at
// once with the same operations in the same order as Vector3d::Cross, Length and a multiply by
// the inverse, so both forms give the same bits.
// Points are kFloats floats apart: the mesh's vertices themselves, or copies of four floats.
template <size_t kFloats> Quad FaceNormal(const ModelFace& f, const float* points, bool inRange) {
    Vector3d c;
    if (inRange) {
        const float* p0 = points + f.vertexIndex[0] * kFloats;
        const float* p1 = points + f.vertexIndex[1] * kFloats;
        const float* p2 = points + f.vertexIndex[2] * kFloats;
        const Vector3d a{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        const Vector3d b{p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        c.Cross(b, a);
        MakeUnit(c);
    }
    return Quad{{c.x, c.y, c.z, 0.0f}};
}

#if defined(__SSE2__)
// A point's three floats and one more: the next point's first, or a copy's fourth.
template <size_t kFloats> inline __m128 LoadPoint(const float* points, uint16_t i) {
    if constexpr (kFloats == 4)
        return _mm_load_ps(points + size_t{i} * 4);
    else
        return _mm_loadu_ps(points + size_t{i} * kFloats);
}

// A face's two edges, or zeros for a face out of range; only the first three lanes count.
template <size_t kFloats>
inline void Edges(const ModelFace& f, const float* points, bool inRange, __m128& a, __m128& b) {
    if (inRange) {
        const __m128 v2 = LoadPoint<kFloats>(points, f.vertexIndex[2]);
        a = _mm_sub_ps(v2, LoadPoint<kFloats>(points, f.vertexIndex[0]));
        b = _mm_sub_ps(v2, LoadPoint<kFloats>(points, f.vertexIndex[1]));
    } else {
        a = b = _mm_setzero_ps();
    }
}

// The operations of four lanes: one vector of four floats a vector.
struct FourLanes {
    using V = __m128;
    static constexpr size_t kQuads = 1;
    static V Load(const float* at) { return _mm_load_ps(at); }
    static void Store(float* to, V v) { _mm_store_ps(to, v); }
    static V Of(const __m128* q) { return q[0]; }
    static void Split(V v, __m128* q) { q[0] = v; }
    static V Set(float f) { return _mm_set1_ps(f); }
    static V Zero() { return _mm_setzero_ps(); }
    static V Add(V a, V b) { return _mm_add_ps(a, b); }
    static V Sub(V a, V b) { return _mm_sub_ps(a, b); }
    static V Mul(V a, V b) { return _mm_mul_ps(a, b); }
    static V Div(V a, V b) { return _mm_div_ps(a, b); }
    static V Sqrt(V a) { return _mm_sqrt_ps(a); }
    static V Greater(V a, V b) { return _mm_cmpgt_ps(a, b); }
    static V And(V a, V b) { return _mm_and_ps(a, b); }
    static V AndNot(V a, V b) { return _mm_andnot_ps(a, b); }
    static V Or(V a, V b) { return _mm_or_ps(a, b); }
    static V UnpackLo(V a, V b) { return _mm_unpacklo_ps(a, b); }
    static V UnpackHi(V a, V b) { return _mm_unpackhi_ps(a, b); }
    template <int kOrder> static V Shuffle(V a, V b) { return _mm_shuffle_ps(a, b, kOrder); }
    static V Both(__m128 q) { return q; }
    // Points three floats apart, one a vector.
    static V LoadThreeApart(const float* at) { return _mm_loadu_ps(at); }
    static void StoreThreeApart(float* to, V v) { _mm_storeu_ps(to, v); }
    template <int kLane> static V Spread(V v) {
        return _mm_shuffle_ps(v, v, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
    }
};

namespace four_lanes {
using Lanes = FourLanes;
#include "render/math/mesh_normal_rounds.inl"
} // namespace four_lanes
#endif

} // namespace

// The same passes eight lanes at a time, for processors that have them; the rest of the build
// keeps to four.
#if defined(__SSE2__) && defined(__GNUC__)
#define GC_EIGHT_LANES 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx")
#endif
namespace {

struct EightLanes {
    using V = __m256;
    static constexpr size_t kQuads = 2;
    // Vectors of four floats lie on 16-byte boundaries only.
    static V Load(const float* at) { return _mm256_loadu_ps(at); }
    static void Store(float* to, V v) { _mm256_storeu_ps(to, v); }
    static V Of(const __m128* q) { return _mm256_set_m128(q[1], q[0]); }
    static void Split(V v, __m128* q) {
        q[0] = _mm256_castps256_ps128(v);
        q[1] = _mm256_extractf128_ps(v, 1);
    }
    static V Set(float f) { return _mm256_set1_ps(f); }
    static V Zero() { return _mm256_setzero_ps(); }
    static V Add(V a, V b) { return _mm256_add_ps(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_ps(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_ps(a, b); }
    static V Div(V a, V b) { return _mm256_div_ps(a, b); }
    static V Sqrt(V a) { return _mm256_sqrt_ps(a); }
    static V Greater(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    static V And(V a, V b) { return _mm256_and_ps(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_ps(a, b); }
    static V Or(V a, V b) { return _mm256_or_ps(a, b); }
    static V UnpackLo(V a, V b) { return _mm256_unpacklo_ps(a, b); }
    static V UnpackHi(V a, V b) { return _mm256_unpackhi_ps(a, b); }
    template <int kOrder> static V Shuffle(V a, V b) { return _mm256_shuffle_ps(a, b, kOrder); }
    static V Both(__m128 q) { return _mm256_set_m128(q, q); }
    // Points three floats apart, two a vector; the first is stored first, so that the second's
    // store overwrites the fourth float of the first's.
    static V LoadThreeApart(const float* at) { return _mm256_loadu2_m128(at + 3, at); }
    static void StoreThreeApart(float* to, V v) {
        _mm_storeu_ps(to, _mm256_castps256_ps128(v));
        _mm_storeu_ps(to + 3, _mm256_extractf128_ps(v, 1));
    }
    template <int kLane> static V Spread(V v) {
        return _mm256_permute_ps(v, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
    }
};

namespace eight_lanes {
using Lanes = EightLanes;
#include "render/math/mesh_normal_rounds.inl"
} // namespace eight_lanes

} // namespace
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

namespace {

std::atomic<bool> g_fourLanesOnly{false};

#if defined(GC_EIGHT_LANES)
// Whether the build takes eight lanes at a time: where the processor has them, unless held to
// four.
bool EightLanesAtATime() {
    static const bool has = __builtin_cpu_supports("avx");
    return has && !g_fourLanesOnly.load(std::memory_order_relaxed);
}
#endif

// Each sum (four floats, the fourth unused) made unit length into unit, as Vector3d::Length and
// a multiply by the inverse would, a zero sum giving zero; each sum is left zero.
void NormaliseSums(float* sum, float* unit, size_t count) {
    size_t i = 0;
#if defined(GC_EIGHT_LANES)
    if (EightLanesAtATime()) {
        eight_lanes::NormaliseRounds(sum, unit, count / eight_lanes::kRound);
        i = count / eight_lanes::kRound * eight_lanes::kRound;
    }
#endif
#if defined(__SSE2__)
    four_lanes::NormaliseRounds(sum + i * 4, unit + i * 4, (count - i) / 4);
    i += (count - i) / 4 * 4;
#endif
    for (; i < count; ++i) {
        float* at = sum + i * 4;
        Vector3d v{at[0], at[1], at[2]};
        at[0] = at[1] = at[2] = at[3] = 0.0f;
        MakeUnit(v);
        float* to = unit + i * 4;
        to[0] = v.x;
        to[1] = v.y;
        to[2] = v.z;
        to[3] = 0.0f;
    }
}

// Working arrays reused from mesh to mesh: the loader thread and the main thread each have
// their own. They only grow; what a mesh reads of them it has written first.
struct NormalScratch {
    std::vector<Quad> points; // the vertices, four floats each
    // Slot 0 stays zero; then one column of vertices per group. All zero between meshes: the
    // mesh that adds into them clears what it used as it reads them.
    std::vector<Quad> sums;
    std::vector<Quad> units;     // the sums made unit length, slot 0 zero
    bool sumsLeftUsed = false;   // a build stopped (out of memory) before clearing them
    std::vector<int> groupLists; // a run of faceCount face numbers per used group
};

template <typename T> T* Room(std::vector<T>& v, size_t n) {
    if (v.size() < n)
        v.resize(n);
    return v.data();
}

// A face's three vertex indices; where faces are little-endian in memory, read at once with the
// first texture vertex index after them.
inline void VertexIndices(const ModelFace& f, uint32_t& v0, uint32_t& v1, uint32_t& v2) {
#if defined(__SSE2__)
    static_assert(offsetof(ModelFace, vertexIndex) == 0 && sizeof(ModelFace) >= 8);
    uint64_t w;
    std::memcpy(&w, &f, sizeof w);
    v0 = static_cast<uint32_t>(w & 0xFFFF);
    v1 = static_cast<uint32_t>(w >> 16) & 0xFFFF;
    v2 = static_cast<uint32_t>(w >> 32) & 0xFFFF;
#else
    v0 = f.vertexIndex[0];
    v1 = f.vertexIndex[1];
    v2 = f.vertexIndex[2];
#endif
}

// Whether a face's normal goes into the sums of its group: it names vertices in range and a group
// below kSmoothGroupCount (kChecked: known to).
template <bool kChecked> inline bool AddedToAGroup(const ModelFace& f, bool inRange) {
    return kChecked ||
           (inRange && static_cast<uint32_t>(f.smoothGroup) < uint32_t{kSmoothGroupCount});
}

// Face normals added into the sums of their corners. A group's sum for a vertex takes the
// group's faces in face order. Slot 0 stays zero for the corners of faces in no group. Each
// group the mesh uses gets a column of sums, one per vertex a face can name, and a run of
// room for the numbers of its faces, listed as they are added. The sums are zero when the
// group is first met, as every mesh leaves them. A corner's sum is found again from its face:
// its group's column and its vertex.
struct CornerSums {
    CornerSums(NormalScratch& scratch, size_t faceCount, size_t vertexCount)
        : s(scratch), faceCount(faceCount),
          columnLength(std::min<size_t>(vertexCount, size_t{UINT16_MAX} + 1)) {
        sums = Room(s.sums, 1);
        if (s.sumsLeftUsed)
            std::memset(static_cast<void*>(sums), 0, s.sums.size() * sizeof(Quad));
        s.sumsLeftUsed = true;
    }

    uint32_t NewColumn(uint32_t group) {
        listStart[group] = listEnd[group] = static_cast<uint32_t>(usedGroups * faceCount);
        lists = Room(s.groupLists, ++usedGroups * faceCount);
        const uint32_t column = columnAt[group] = nextColumn;
        nextColumn += static_cast<uint32_t>(columnLength);
        sums = Room(s.sums, nextColumn);
        return column;
    }

    // A face that names a vertex twice has a zero (or not-a-number) normal, so adding it to
    // that vertex's sum once more changes no bit of it: the corners need no test against each
    // other.
#if defined(__SSE2__)
    using Normal = __m128;
#else
    using Normal = Quad;
#endif
    // The group of the last face added, its column and the end of its list, kept by the caller
    // out of memory: faces of one group come in runs, and a count kept in memory would have
    // each face of a run wait for the one before. Put back by EndRun.
    struct Run {
        uint32_t group = kSmoothGroupCount; // none: its end goes to a slot of its own
        Quad* column = nullptr;             // the sum of the column's vertex 0
        int* end = nullptr;                 // in lists
    };

    void EndRun(const Run& run) {
        listEnd[run.group] = static_cast<uint32_t>(run.end - lists);
    }

    // kChecked: the face is known to be in range and in a group.
    template <bool kChecked>
    [[gnu::always_inline]] void Add(const ModelFace& f, size_t i, bool inRange, Normal normal,
                                    Run& run) {
        if (!AddedToAGroup<kChecked>(f, inRange))
            return;
        const uint32_t group = static_cast<uint32_t>(f.smoothGroup);
        if (group != run.group) {
            // NewColumn may move the sums and the lists: the run is put back before it, and
            // the column found before the sums are read.
            EndRun(run);
            const uint32_t column = columnAt[group] ? columnAt[group] : NewColumn(group);
            run.column = sums + column;
            run.end = lists + listEnd[group];
            run.group = group;
        }
        *run.end++ = static_cast<int>(i);
        uint32_t v0, v1, v2;
        VertexIndices(f, v0, v1, v2);
        Quad* s0 = run.column + v0;
        Quad* s1 = run.column + v1;
        Quad* s2 = run.column + v2;
#if defined(__SSE2__)
        _mm_store_ps(s0->v, _mm_add_ps(_mm_load_ps(s0->v), normal));
        _mm_store_ps(s1->v, _mm_add_ps(_mm_load_ps(s1->v), normal));
        _mm_store_ps(s2->v, _mm_add_ps(_mm_load_ps(s2->v), normal));
#else
        for (int c = 0; c < 3; ++c) {
            s0->v[c] += normal.v[c];
            s1->v[c] += normal.v[c];
            s2->v[c] += normal.v[c];
        }
#endif
    }

    NormalScratch& s;
    const size_t faceCount;
    const size_t columnLength; // indices are 16 bits: no column needs more
    Quad* sums;
    int* lists = nullptr;
    size_t usedGroups = 0;
    uint32_t listStart[kSmoothGroupCount] = {};   // a used group's run in lists
    uint32_t listEnd[kSmoothGroupCount + 1] = {}; // and the end of no group's run
    uint32_t columnAt[kSmoothGroupCount] = {};    // 0: the group has no column yet
    uint32_t nextColumn = 1;
};

// The normals of a mesh whose points are kFloats floats apart; kChecked: every face is known to
// name vertices in range and a group below kSmoothGroupCount, so that no face is tested.
template <bool kChecked, size_t kFloats>
void BuildMeshNormals(MeshData& mesh, NormalScratch& scratch, const float* points) {
    const size_t faceCount = mesh.faces.size();
    const size_t vertexCount = mesh.vertices.size();
    // Each face's normal is added to the sums of its corners, in face order.
    CornerSums sums(scratch, faceCount, vertexCount);
    // Both lists are written whole below, each vector stored in place.
    mesh.faceNormals.resize(faceCount);
    mesh.vertexNormals.resize(faceCount * 3);
    CornerSums::Run run;
    const ModelFace* f = mesh.faces.data();
    const auto inRange = [vertexCount](const ModelFace& face) {
        return kChecked || FaceInRange(face, vertexCount);
    };
    size_t i = 0;
#if defined(__SSE2__)
    float* faceOut = reinterpret_cast<float*>(mesh.faceNormals.data());
    // The faces a round at a time: all their normals first, then their adds, each normal read
    // back as four floats, the fourth the next normal's first (the sums' fourth floats count
    // for nothing). The last of them is read as a last row: the normal after it is not made yet.
    const size_t fourEnd = faceCount / 4 * 4;
    size_t start = 0;
#if defined(GC_EIGHT_LANES)
    if (EightLanesAtATime()) {
        const size_t rounds = faceCount / eight_lanes::kRound;
        eight_lanes::FaceNormalRounds<kChecked, kFloats>(f, points, vertexCount, rounds, faceOut);
        start = rounds * eight_lanes::kRound;
    }
#endif
    four_lanes::FaceNormalRounds<kChecked, kFloats>(f + start, points, vertexCount,
                                                    (fourEnd - start) / 4, faceOut + start * 3);
    if (fourEnd != 0) {
        for (; i + 1 < fourEnd; ++i)
            sums.Add<kChecked>(f[i], i, inRange(f[i]), _mm_loadu_ps(faceOut + i * 3), run);
        sums.Add<kChecked>(f[i], i, inRange(f[i]), LoadLastRowOfThree(faceOut + i * 3), run);
        ++i;
    }
#endif
    for (; i < faceCount; ++i) {
        const bool faceInRange = inRange(f[i]);
        const Quad n = FaceNormal<kFloats>(f[i], points, faceInRange);
        mesh.faceNormals[i].Set(n.v[0], n.v[1], n.v[2]);
#if defined(__SSE2__)
        sums.Add<kChecked>(f[i], i, faceInRange, _mm_load_ps(n.v), run);
#else
        sums.Add<kChecked>(f[i], i, faceInRange, n, run);
#endif
    }

    sums.EndRun(run);
    // Each group's faces were listed in face order as they were added.
    for (int g = 0; g < kSmoothGroupCount; ++g)
        mesh.groupFaces[g].assign(sums.lists + sums.listStart[g], sums.lists + sums.listEnd[g]);

    // Every sum of the used columns made unit length beside it, the sums left zero for the
    // next mesh; then each corner takes its unit sum (slot 0, zero, for a face in no group).
    Quad* all = Room(scratch.units, sums.nextColumn);
    all[0] = Quad{};
    NormaliseSums(sums.sums[1].v, all[1].v, sums.nextColumn - 1);
    scratch.sumsLeftUsed = false;
    // The unit sums of face i's corners.
    const auto cornerUnits = [&](size_t i, const Quad*& u0, const Quad*& u1, const Quad*& u2) {
        uint32_t v0, v1, v2;
        VertexIndices(f[i], v0, v1, v2);
        const uint32_t group = static_cast<uint32_t>(f[i].smoothGroup);
        const uint32_t keep = AddedToAGroup<kChecked>(f[i], inRange(f[i])) ? ~0u : 0u;
        const Quad* column = all + (sums.columnAt[group % kSmoothGroupCount] & keep);
        u0 = column + (v0 & keep);
        u1 = column + (v1 & keep);
        u2 = column + (v2 & keep);
    };
    i = 0;
#if defined(__SSE2__)
    float* vertexOut = reinterpret_cast<float*>(mesh.vertexNormals.data());
    // Four faces a round: their twelve corners are three stores of four.
    const auto units = [&](size_t at, __m128& q0, __m128& q1, __m128& q2) {
        const Quad *u0, *u1, *u2;
        cornerUnits(at, u0, u1, u2);
        q0 = _mm_load_ps(u0->v);
        q1 = _mm_load_ps(u1->v);
        q2 = _mm_load_ps(u2->v);
    };
    for (; i + 4 <= faceCount; i += 4) {
        __m128 q[12];
        units(i, q[0], q[1], q[2]);
        units(i + 1, q[3], q[4], q[5]);
        units(i + 2, q[6], q[7], q[8]);
        units(i + 3, q[9], q[10], q[11]);
        float* to = vertexOut + i * 9;
        StoreThreeFloatsOfFour(to, q[0], q[1], q[2], q[3]);
        StoreThreeFloatsOfFour(to + 12, q[4], q[5], q[6], q[7]);
        StoreThreeFloatsOfFour(to + 24, q[8], q[9], q[10], q[11]);
    }
#endif
    for (; i < faceCount; ++i) {
        const Quad* u[3];
        cornerUnits(i, u[0], u[1], u[2]);
        for (size_t k = 0; k < 3; ++k)
            mesh.vertexNormals[i * 3 + k].Set(u[k]->v[0], u[k]->v[1], u[k]->v[2]);
    }
}

// A vertex is read as four floats, the fourth past its end: in place when the vertex list's
// storage holds one more vertex, else from a copy of four floats each.
template <bool kChecked> void BuildMeshNormals(MeshData& mesh) {
    thread_local NormalScratch scratch;
    const size_t vertexCount = mesh.vertices.size();
    if (mesh.vertices.capacity() > vertexCount) {
        BuildMeshNormals<kChecked, 3>(mesh, scratch,
                                      reinterpret_cast<const float*>(mesh.vertices.data()));
        return;
    }
    Quad* points = Room(scratch.points, vertexCount);
    for (size_t v = 0; v < vertexCount; ++v)
        points[v] = Quad{{mesh.vertices[v].x, mesh.vertices[v].y, mesh.vertices[v].z, 0.0f}};
    BuildMeshNormals<kChecked, 4>(mesh, scratch, reinterpret_cast<const float*>(points));
}

} // namespace

void MeshData::BuildNormals() {
    BuildMeshNormals<false>(*this);
}

void MeshData::BuildNormalsOfCheckedFaces() {
    BuildMeshNormals<true>(*this);
}

size_t TransformPointRecords(const uint8_t* records, size_t count, const float rows[4][3],
                             float* to) {
#if defined(__SSE2__)
    if (count < 2)
        return 0;
    __m128 r[4];
    LoadFourRowsOfThree(&rows[0][0], r);
    const float* from = reinterpret_cast<const float*>(records);
    // The last point's fourth float would lie past the records: it is the caller's.
    const size_t points = count - 1;
    size_t done = 0;
#if defined(GC_EIGHT_LANES)
    if (EightLanesAtATime()) {
        const size_t steps = points / eight_lanes::kQuads;
        eight_lanes::TransformPointSteps(from, to, steps, r);
        done = steps * eight_lanes::kQuads;
    }
#endif
    four_lanes::TransformPointSteps(from + done * 3, to + done * 3, points - done, r);
    return points;
#else
    (void)records, (void)count, (void)rows, (void)to;
    return 0;
#endif
}

void HoldMeshPassesToFourLanes(bool hold) {
    g_fourLanesOnly.store(hold, std::memory_order_relaxed);
}
