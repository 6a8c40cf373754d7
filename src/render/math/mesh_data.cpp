#include "render/math/mesh_data.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "render/math/float_math.h"
#include "render/math/four_wide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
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

// The squared lengths of four vectors by component, summed as Vector3d::Length sums them.
inline __m128 SquaredLengths(__m128 x, __m128 y, __m128 z) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
}

// What four vectors of those squared lengths are multiplied by to be unit length, as
// Vector3d::Length and a multiply by the inverse would make them: one for a zero (or
// not-a-number) length, which leaves its vector as it is (multiplying by one changes no bit of
// any number, nor of the quiet not-a-numbers arithmetic makes).
inline __m128 UnitFactors(__m128 squared) {
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 len = _mm_sqrt_ps(squared);
    const __m128 keep = _mm_cmpgt_ps(len, _mm_setzero_ps());
    return _mm_or_ps(_mm_and_ps(keep, _mm_div_ps(one, len)), _mm_andnot_ps(keep, one));
}

// The first three floats of four vectors by component.
inline void ThreeRowsOfFour(__m128 q0, __m128 q1, __m128 q2, __m128 q3, __m128& x, __m128& y,
                            __m128& z) {
    const __m128 xy01 = _mm_unpacklo_ps(q0, q1);
    const __m128 xy23 = _mm_unpacklo_ps(q2, q3);
    x = _mm_movelh_ps(xy01, xy23);
    y = _mm_movehl_ps(xy23, xy01);
    z = _mm_movelh_ps(_mm_unpackhi_ps(q0, q1), _mm_unpackhi_ps(q2, q3));
}

// Four vectors from three components, each vector's fourth float left as any value.
inline void FourOfThreeRows(__m128 x, __m128 y, __m128 z, __m128 q[4]) {
    const __m128 xy01 = _mm_unpacklo_ps(x, y);
    const __m128 xy23 = _mm_unpackhi_ps(x, y);
    q[0] = _mm_movelh_ps(xy01, z);
    q[1] = _mm_shuffle_ps(xy01, z, _MM_SHUFFLE(3, 1, 3, 2));
    q[2] = _mm_shuffle_ps(xy23, z, _MM_SHUFFLE(3, 2, 1, 0));
    q[3] = _mm_shuffle_ps(xy23, z, _MM_SHUFFLE(3, 3, 3, 2));
}

// The cross products of four faces by component, and their squared lengths. kChecked: every
// face is known to be in range.
template <bool kChecked, size_t kFloats>
void FourFaceCrosses(const ModelFace* f, const float* points, const bool inRange[4], __m128& cx,
                     __m128& cy, __m128& cz, __m128& squared) {
    __m128 a[4], b[4];
    Edges<kFloats>(f[0], points, kChecked || inRange[0], a[0], b[0]);
    Edges<kFloats>(f[1], points, kChecked || inRange[1], a[1], b[1]);
    Edges<kFloats>(f[2], points, kChecked || inRange[2], a[2], b[2]);
    Edges<kFloats>(f[3], points, kChecked || inRange[3], a[3], b[3]);
    __m128 ax, ay, az, bx, by, bz;
    ThreeRowsOfFour(a[0], a[1], a[2], a[3], ax, ay, az);
    ThreeRowsOfFour(b[0], b[1], b[2], b[3], bx, by, bz);
    cx = _mm_sub_ps(_mm_mul_ps(by, az), _mm_mul_ps(bz, ay));
    cy = _mm_sub_ps(_mm_mul_ps(bz, ax), _mm_mul_ps(bx, az));
    cz = _mm_sub_ps(_mm_mul_ps(bx, ay), _mm_mul_ps(ax, by));
    squared = SquaredLengths(cx, cy, cz);
}

// Rounds of four vectors made unit length, in three stages a round apart: the squared lengths
// of round k + 2 are made, then the factors of round k + 1, then round k is scaled and handed
// on. Each round's square roots and divisions are thus not waited on by the work right after
// them, which would fill the processor's queues and leave the next rounds unstarted.
// front(k, x, y, z, squared) gives round k by component and its squared lengths; back(k, x, y,
// z) takes its unit vectors. Both are made part of the loop: called, their results would go
// through memory.
template <class Front, class Back>
[[gnu::flatten]] void UnitFours(size_t rounds, Front front, Back back) {
    size_t k = 0;
    if (rounds >= 2) {
        __m128 x0, y0, z0, d0, x1, y1, z1, d1;
        front(size_t{0}, x0, y0, z0, d0);
        __m128 s0 = UnitFactors(d0);
        front(size_t{1}, x1, y1, z1, d1);
        for (; k + 2 < rounds; ++k) {
            __m128 x2, y2, z2, d2;
            front(k + 2, x2, y2, z2, d2);
            const __m128 s1 = UnitFactors(d1);
            back(k, _mm_mul_ps(x0, s0), _mm_mul_ps(y0, s0), _mm_mul_ps(z0, s0));
            x0 = x1, y0 = y1, z0 = z1, s0 = s1;
            x1 = x2, y1 = y2, z1 = z2, d1 = d2;
        }
        back(k, _mm_mul_ps(x0, s0), _mm_mul_ps(y0, s0), _mm_mul_ps(z0, s0));
        const __m128 s1 = UnitFactors(d1);
        back(k + 1, _mm_mul_ps(x1, s1), _mm_mul_ps(y1, s1), _mm_mul_ps(z1, s1));
        k += 2;
    }
    for (; k < rounds; ++k) {
        __m128 x, y, z, d;
        front(k, x, y, z, d);
        const __m128 s = UnitFactors(d);
        back(k, _mm_mul_ps(x, s), _mm_mul_ps(y, s), _mm_mul_ps(z, s));
    }
}
#endif

// Each sum (four floats, the fourth unused) made unit length into unit, as Vector3d::Length and
// a multiply by the inverse would, a zero sum giving zero; each sum is left zero.
void NormaliseSums(float* sum, float* unit, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps();
    const auto front = [sum, zero](size_t k, __m128& x, __m128& y, __m128& z, __m128& squared) {
        float* at = sum + k * 16;
        ThreeRowsOfFour(_mm_load_ps(at), _mm_load_ps(at + 4), _mm_load_ps(at + 8),
                        _mm_load_ps(at + 12), x, y, z);
        _mm_store_ps(at, zero);
        _mm_store_ps(at + 4, zero);
        _mm_store_ps(at + 8, zero);
        _mm_store_ps(at + 12, zero);
        squared = SquaredLengths(x, y, z);
    };
    const auto back = [unit](size_t k, __m128 x, __m128 y, __m128 z) {
        float* to = unit + k * 16;
        __m128 q[4];
        FourOfThreeRows(x, y, z, q);
        _mm_store_ps(to, q[0]);
        _mm_store_ps(to + 4, q[1]);
        _mm_store_ps(to + 8, q[2]);
        _mm_store_ps(to + 12, q[3]);
    };
    UnitFours(count / 4, front, back);
    i = count / 4 * 4;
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
    std::vector<Quad> units;       // the sums made unit length, slot 0 zero
    bool sumsLeftUsed = false;     // a build stopped (out of memory) before clearing them
    std::vector<uint32_t> corners; // the byte offset of each corner's sum in sums
    std::vector<int> groupLists;   // a run of faceCount face numbers per used group
    std::vector<Quad> normals;     // the face normals of the faces taken four at a time
};

template <typename T> T* Room(std::vector<T>& v, size_t n) {
    if (v.size() < n)
        v.resize(n);
    return v.data();
}

// Face normals added into the sums of their corners. A group's sum for a vertex takes the
// group's faces in face order. Slot 0 stays zero for the corners of faces in no group. Each
// group the mesh uses gets a column of sums, one per vertex a face can name, and a run of
// room for the numbers of its faces, listed as they are added. The sums are zero when the
// group is first met, as every mesh leaves them. Each corner keeps the byte offset of its sum,
// which the gather of the unit sums adds to the start of the array as it is.
struct CornerSums {
    CornerSums(NormalScratch& scratch, size_t faceCount, size_t vertexCount)
        : s(scratch), faceCount(faceCount),
          columnLength(std::min<size_t>(vertexCount, size_t{UINT16_MAX} + 1)) {
        corners = Room(s.corners, faceCount * 3);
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
        uint32_t column = 0;
        uint32_t end = 0;
    };

    void EndRun(const Run& run) {
        listEnd[run.group] = run.end;
    }

    // kChecked: the face is known to be in range and in a group.
    template <bool kChecked>
    [[gnu::always_inline]] void Add(const ModelFace& f, size_t i, bool inRange, Normal normal,
                                    Run& run) {
        uint32_t* corner = corners + i * 3;
        const uint32_t group = static_cast<uint32_t>(f.smoothGroup);
        if (!kChecked && (!inRange || group >= uint32_t{kSmoothGroupCount})) {
            corner[0] = corner[1] = corner[2] = 0;
            return;
        }
        if (group != run.group) {
            EndRun(run);
            run.column = columnAt[group] ? columnAt[group] : NewColumn(group);
            run.end = listEnd[group];
            run.group = group;
        }
        const uint32_t column = run.column;
        lists[run.end++] = static_cast<int>(i);
        constexpr uint32_t kBytes = sizeof(Quad);
        const uint32_t o0 = (column + f.vertexIndex[0]) * kBytes;
        const uint32_t o1 = (column + f.vertexIndex[1]) * kBytes;
        const uint32_t o2 = (column + f.vertexIndex[2]) * kBytes;
        corner[0] = o0;
        corner[1] = o1;
        corner[2] = o2;
        char* at = reinterpret_cast<char*>(sums);
        Quad* s0 = reinterpret_cast<Quad*>(at + o0);
        Quad* s1 = reinterpret_cast<Quad*>(at + o1);
        Quad* s2 = reinterpret_cast<Quad*>(at + o2);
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
    uint32_t* corners;
    int* lists = nullptr;
    size_t usedGroups = 0;
    uint32_t listStart[kSmoothGroupCount] = {}; // a used group's run in lists
    uint32_t listEnd[kSmoothGroupCount + 1] = {}; // and the end of no group's run
    uint32_t columnAt[kSmoothGroupCount] = {}; // 0: the group has no column yet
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
    float* faceOut = reinterpret_cast<float*>(mesh.faceNormals.data());
    CornerSums::Run run;
    const ModelFace* f = mesh.faces.data();
    size_t i = 0;
#if defined(__SSE2__)
    // The faces four at a time: all their normals first, each also kept as four floats, then
    // their adds.
    const size_t fourEnd = faceCount / 4 * 4;
    Quad* normals = Room(scratch.normals, fourEnd);
    const auto front = [&](size_t k, __m128& x, __m128& y, __m128& z, __m128& squared) {
        const ModelFace* four = f + k * 4;
        const bool inRange[4] = {kChecked || FaceInRange(four[0], vertexCount),
                                 kChecked || FaceInRange(four[1], vertexCount),
                                 kChecked || FaceInRange(four[2], vertexCount),
                                 kChecked || FaceInRange(four[3], vertexCount)};
        FourFaceCrosses<kChecked, kFloats>(four, points, inRange, x, y, z, squared);
    };
    const auto back = [faceOut, normals](size_t k, __m128 x, __m128 y, __m128 z) {
        __m128 n[4];
        FourOfThreeRows(x, y, z, n);
        StoreThreeFloatsOfFour(faceOut + k * 12, n[0], n[1], n[2], n[3]);
        for (int c = 0; c < 4; ++c)
            _mm_store_ps(normals[k * 4 + size_t(c)].v, n[c]);
    };
    UnitFours(fourEnd / 4, front, back);
    for (; i < fourEnd; ++i)
        sums.Add<kChecked>(f[i], i, kChecked || FaceInRange(f[i], vertexCount),
                           _mm_load_ps(normals[i].v), run);
#endif
    for (; i < faceCount; ++i) {
        const bool inRange = kChecked || FaceInRange(f[i], vertexCount);
        const Quad n = FaceNormal<kFloats>(f[i], points, inRange);
        mesh.faceNormals[i].Set(n.v[0], n.v[1], n.v[2]);
#if defined(__SSE2__)
        sums.Add<kChecked>(f[i], i, inRange, _mm_load_ps(n.v), run);
#else
        sums.Add<kChecked>(f[i], i, inRange, n, run);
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
    const uint32_t* corner = sums.corners;
    const char* unitAt = reinterpret_cast<const char*>(all);
    const auto unit = [unitAt](uint32_t offset) {
        return reinterpret_cast<const float*>(unitAt + offset);
    };
    float* vertexOut = reinterpret_cast<float*>(mesh.vertexNormals.data());
    const size_t cornerCount = faceCount * 3;
    size_t c = 0;
#if defined(__SSE2__)
    const auto fourCorners = [&](size_t at) {
        StoreThreeFloatsOfFour(vertexOut + at * 3, _mm_load_ps(unit(corner[at])),
                               _mm_load_ps(unit(corner[at + 1])), _mm_load_ps(unit(corner[at + 2])),
                               _mm_load_ps(unit(corner[at + 3])));
    };
    // Eight corners a round, which halves the loop's own work.
    for (; c + 8 <= cornerCount; c += 8) {
        fourCorners(c);
        fourCorners(c + 4);
    }
    if (c + 4 <= cornerCount) {
        fourCorners(c);
        c += 4;
    }
#endif
    for (; c < cornerCount; ++c) {
        const float* q = unit(corner[c]);
        mesh.vertexNormals[c].Set(q[0], q[1], q[2]);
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

void MeshData::FreeArrays() {
    faces.clear();
    vertices.clear();
    texVertices.clear();
    faceNormals.clear();
    vertexNormals.clear();
}
