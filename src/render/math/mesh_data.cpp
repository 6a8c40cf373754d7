#include "render/math/mesh_data.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "render/math/float_math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Walks vectors kept four floats apart (x, y, z and one unused), in order or through a table of
// indices, so that a std::vector of them is built in one go: no clearing, no growth check per
// element.
template <bool kIndexed> struct QuadVectorIterator {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Vector3d;
    using difference_type = std::ptrdiff_t;
    using pointer = const Vector3d*;
    using reference = Vector3d;

    const float* quads;
    const uint32_t* index; // used when kIndexed
    size_t at;

    Vector3d operator*() const {
        const float* q = quads + size_t{kIndexed ? index[at] : at} * 4;
        return Vector3d{q[0], q[1], q[2]};
    }
    QuadVectorIterator& operator++() {
        ++at;
        return *this;
    }
    QuadVectorIterator operator++(int) {
        QuadVectorIterator old = *this;
        ++at;
        return old;
    }
    QuadVectorIterator& operator--() {
        --at;
        return *this;
    }
    QuadVectorIterator& operator+=(difference_type n) {
        at = static_cast<size_t>(static_cast<difference_type>(at) + n);
        return *this;
    }
    bool operator==(const QuadVectorIterator& o) const { return at == o.at; }
    bool operator!=(const QuadVectorIterator& o) const { return at != o.at; }
    difference_type operator-(const QuadVectorIterator& o) const {
        return static_cast<difference_type>(at) - static_cast<difference_type>(o.at);
    }
};

bool FaceInRange(const ModelFace& f, size_t vertexCount) {
    return f.vertexIndex[0] < vertexCount && f.vertexIndex[1] < vertexCount &&
           f.vertexIndex[2] < vertexCount;
}

// The faces go through the normal in runs of this many, their corners gathered apart per
// coordinate so that four faces take one vector instruction.
constexpr size_t kRun = 256;

struct FaceRun {
    // b = v2 - v1 and a = v2 - v0 per face, one array per coordinate.
    alignas(16) float bx[kRun], by[kRun], bz[kRun];
    alignas(16) float ax[kRun], ay[kRun], az[kRun];
    alignas(16) float nx[kRun], ny[kRun], nz[kRun];
    alignas(16) float quad[kRun * 4]; // the normals again, four floats per face
};

// b x a made unit length; a zero (or not-a-number) length leaves the cross product as it is.
// The vector form does the same operations in the same order, so both give the same bits.
void NormaliseCrosses(FaceRun& r, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    for (; i + 4 <= n; i += 4) {
        const __m128 bx = _mm_load_ps(r.bx + i), by = _mm_load_ps(r.by + i);
        const __m128 bz = _mm_load_ps(r.bz + i), ax = _mm_load_ps(r.ax + i);
        const __m128 ay = _mm_load_ps(r.ay + i), az = _mm_load_ps(r.az + i);
        const __m128 cx = _mm_sub_ps(_mm_mul_ps(by, az), _mm_mul_ps(bz, ay));
        const __m128 cy = _mm_sub_ps(_mm_mul_ps(bz, ax), _mm_mul_ps(bx, az));
        const __m128 cz = _mm_sub_ps(_mm_mul_ps(bx, ay), _mm_mul_ps(ax, by));
        const __m128 sum =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(cx, cx), _mm_mul_ps(cy, cy)), _mm_mul_ps(cz, cz));
        const __m128 len = _mm_sqrt_ps(sum);
        const __m128 inv = _mm_div_ps(one, len);
        const __m128 keep = _mm_cmpgt_ps(len, zero);
        auto pick = [&](__m128 c) {
            return _mm_or_ps(_mm_and_ps(keep, _mm_mul_ps(c, inv)), _mm_andnot_ps(keep, c));
        };
        _mm_store_ps(r.nx + i, pick(cx));
        _mm_store_ps(r.ny + i, pick(cy));
        _mm_store_ps(r.nz + i, pick(cz));
    }
#endif
    for (; i < n; ++i) {
        Vector3d b{r.bx[i], r.by[i], r.bz[i]}, a{r.ax[i], r.ay[i], r.az[i]}, c;
        c.Cross(b, a);
        const float len = c.Length();
        if (len > 0.0f)
            c.Set(c.x * (1.0f / len), c.y * (1.0f / len), c.z * (1.0f / len));
        r.nx[i] = c.x;
        r.ny[i] = c.y;
        r.nz[i] = c.z;
    }
}

// Each sum (four floats per slot, the fourth unused) made unit length, as Vector3d::Length and
// a multiply by the inverse would; a zero sum stays zero.
void NormaliseSums(float* sum, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    for (; i + 4 <= count; i += 4) {
        float* at = sum + i * 4;
        __m128 vx = _mm_loadu_ps(at), vy = _mm_loadu_ps(at + 4);
        __m128 vz = _mm_loadu_ps(at + 8), vw = _mm_loadu_ps(at + 12);
        _MM_TRANSPOSE4_PS(vx, vy, vz, vw);
        const __m128 len = _mm_sqrt_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vy, vy)), _mm_mul_ps(vz, vz)));
        const __m128 inv = _mm_div_ps(one, len);
        const __m128 keep = _mm_cmpgt_ps(len, zero);
        auto pick = [&](__m128 c) {
            return _mm_or_ps(_mm_and_ps(keep, _mm_mul_ps(c, inv)), _mm_andnot_ps(keep, c));
        };
        vx = pick(vx);
        vy = pick(vy);
        vz = pick(vz);
        _MM_TRANSPOSE4_PS(vx, vy, vz, vw);
        _mm_storeu_ps(at, vx);
        _mm_storeu_ps(at + 4, vy);
        _mm_storeu_ps(at + 8, vz);
        _mm_storeu_ps(at + 12, vw);
    }
#endif
    for (; i < count; ++i) {
        float* at = sum + i * 4;
        Vector3d v{at[0], at[1], at[2]};
        const float len = v.Length();
        if (len > 0.0f)
            v.Set(v.x * (1.0f / len), v.y * (1.0f / len), v.z * (1.0f / len));
        at[0] = v.x;
        at[1] = v.y;
        at[2] = v.z;
    }
}

constexpr uint8_t kNoGroup = 0xFF;

} // namespace

void MeshData::BuildNormals() {
    const size_t faceCount = faces.size();
    const size_t vertexCount = vertices.size();
    // One pass over the faces, in runs: each run's face normals are made four at a time, kept,
    // and at once added to the sums of their corners. A sum takes its group's faces in face
    // order, whatever the order its slot was made in. Slot 0 stays zero for the corners of faces
    // in no group; every other slot is cleared when it is made, so nothing is cleared before.
    // Each group the mesh uses gets a column of slot numbers, one per vertex, cleared when the
    // group is first met.
    // Reused from mesh to mesh: the loader thread and the main thread each have their own.
    thread_local FaceRun run;
    thread_local std::vector<uint32_t> columnStore, cornerStore;
    thread_local std::vector<uint8_t> groupStore;
    thread_local std::vector<float> sumStore;
    cornerStore.resize(faceCount * 3);
    groupStore.resize(faceCount);
    // At most one slot per corner, and the zero slot; four floats a slot, so that a face's normal
    // is added as one vector.
    const size_t slotRoom = faceCount * 3 + 1;
    sumStore.resize(slotRoom * 4);
    uint32_t* cornerSlot = cornerStore.data();
    uint8_t* groupOf = groupStore.data();
    uint8_t columnOf[kSmoothGroupCount];
    std::fill_n(columnOf, kSmoothGroupCount, kNoGroup);
    size_t columns = 0;
    float* sum = sumStore.data();
    sum[0] = sum[1] = sum[2] = sum[3] = 0.0f;
    uint32_t slots = 1;
    size_t groupSizes[kSmoothGroupCount] = {};

    faceNormals.clear();
    faceNormals.reserve(faceCount);
    for (size_t first = 0; first < faceCount; first += kRun) {
        const size_t n = faceCount - first < kRun ? faceCount - first : kRun;
        const ModelFace* f = faces.data() + first;
        for (size_t i = 0; i < n; ++i) {
            Vector3d a, b;
            uint8_t group = kNoGroup;
            if (FaceInRange(f[i], vertexCount)) {
                if (f[i].smoothGroup >= 0 && f[i].smoothGroup < kSmoothGroupCount) {
                    group = static_cast<uint8_t>(f[i].smoothGroup);
                    ++groupSizes[group];
                }
                const Vector3d& v0 = vertices[f[i].vertexIndex[0]];
                const Vector3d& v1 = vertices[f[i].vertexIndex[1]];
                const Vector3d& v2 = vertices[f[i].vertexIndex[2]];
                a.Subtract(v2, v0);
                b.Subtract(v2, v1);
            }
            groupOf[first + i] = group;
            run.bx[i] = b.x;
            run.by[i] = b.y;
            run.bz[i] = b.z;
            run.ax[i] = a.x;
            run.ay[i] = a.y;
            run.az[i] = a.z;
        }
        NormaliseCrosses(run, n);
        for (size_t i = 0; i < n; ++i)
            faceNormals.push_back(Vector3d{run.nx[i], run.ny[i], run.nz[i]});
        // The run's normals four floats apart (the fourth zero), each added as one vector.
        float* q = run.quad;
        size_t i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4, q += 16) {
            __m128 x = _mm_load_ps(run.nx + i), y = _mm_load_ps(run.ny + i);
            __m128 z = _mm_load_ps(run.nz + i), w = _mm_setzero_ps();
            _MM_TRANSPOSE4_PS(x, y, z, w);
            _mm_store_ps(q, x);
            _mm_store_ps(q + 4, y);
            _mm_store_ps(q + 8, z);
            _mm_store_ps(q + 12, w);
        }
#endif
        for (; i < n; ++i, q += 4) {
            q[0] = run.nx[i];
            q[1] = run.ny[i];
            q[2] = run.nz[i];
            q[3] = 0.0f;
        }

        for (i = 0; i < n; ++i) {
            uint32_t* corner = cornerSlot + (first + i) * 3;
            const uint8_t group = groupOf[first + i];
            if (group == kNoGroup) {
                corner[0] = corner[1] = corner[2] = 0;
                continue;
            }
            if (columnOf[group] == kNoGroup) {
                columnOf[group] = static_cast<uint8_t>(columns++);
                columnStore.resize(columns * vertexCount);
                std::fill_n(columnStore.data() + (columns - 1) * vertexCount, vertexCount, 0u);
            }
            uint32_t* slotOf = columnStore.data() + size_t{columnOf[group]} * vertexCount;
            const uint16_t* idx = f[i].vertexIndex;
            const float* nq = run.quad + i * 4;
#if defined(__SSE2__)
            const __m128 nv = _mm_load_ps(nq);
#endif
            auto slotFor = [&](uint16_t v) {
                uint32_t& slot = slotOf[v];
                if (slot == 0) {
                    slot = slots++;
                    float* fresh = sum + size_t{slot} * 4;
                    fresh[0] = fresh[1] = fresh[2] = fresh[3] = 0.0f;
                }
                return slot;
            };
            auto add = [&](uint32_t slot) {
                float* s = sum + size_t{slot} * 4;
#if defined(__SSE2__)
                _mm_storeu_ps(s, _mm_add_ps(_mm_loadu_ps(s), nv));
#else
                s[0] += nq[0];
                s[1] += nq[1];
                s[2] += nq[2];
#endif
            };
            const uint32_t s0 = slotFor(idx[0]);
            const uint32_t s1 = slotFor(idx[1]);
            const uint32_t s2 = slotFor(idx[2]);
            corner[0] = s0;
            corner[1] = s1;
            corner[2] = s2;
            // A vertex named twice by one face still takes that face's normal once.
            add(s0);
            if (idx[1] != idx[0])
                add(s1);
            if (idx[2] != idx[0] && idx[2] != idx[1])
                add(s2);
        }
    }

    // Each group's list is sized once and filled through a cursor, in face order.
    int* cursor[kSmoothGroupCount];
    for (int g = 0; g < kSmoothGroupCount; ++g) {
        groupFaces[g].resize(groupSizes[g]);
        cursor[g] = groupFaces[g].data();
    }
    for (size_t i = 0; i < faceCount; ++i)
        if (groupOf[i] != kNoGroup)
            *cursor[groupOf[i]]++ = static_cast<int>(i);

    NormaliseSums(sum, slots);
    vertexNormals.assign(QuadVectorIterator<true>{sum, cornerSlot, 0},
                         QuadVectorIterator<true>{sum, cornerSlot, faceCount * 3});
}

void MeshData::FreeArrays() {
    faces.clear();
    vertices.clear();
    texVertices.clear();
    faceNormals.clear();
    vertexNormals.clear();
}
