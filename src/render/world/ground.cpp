#include "render/world/ground.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/file_reader.h"
#include "files/ground.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/world/model_node.h"

namespace {

constexpr float kNoLow = 999999.0f;
constexpr float kNoHigh = -999999.0f;
constexpr uint32_t kFullSample = 0xFFFFFFFFu; // what GetLightmapSample gives off the lightmaps

// A top's triangle normal with a fourth lane of zero, so that the lighting adds it as one
// aligned vector.
struct alignas(16) PaddedNormal {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    PaddedNormal() = default;
    PaddedNormal(const Vector3d& v) : x(v.x), y(v.y), z(v.z) {}
};

// A normal written with one 16-byte store: the test for a repeated cell reads it back whole
// soon after, and a load over a store made in pieces waits until the pieces are written.
inline void StoreWhole(PaddedNormal& to, const PaddedNormal& from) {
#if defined(__SSE2__)
    _mm_store_ps(&to.x, _mm_load_ps(&from.x));
#else
    to = from;
#endif
}

inline void StoreWhole(PaddedNormal& to, const Vector3d& v) {
#if defined(__SSE2__)
    _mm_store_ps(&to.x, _mm_setr_ps(v.x, v.y, v.z, 0.0f));
#else
    to = PaddedNormal(v);
#endif
}

// What the lighting pass reads of a cell and its eight neighbours, kept together so that it
// walks one array instead of the cells and their top faces.
struct CellNormals {
    PaddedNormal a, b;
    Vector3d front, right;
    float height[4];
    uint32_t base; // the top face's colour, 0 without a top
    bool top;
    bool sameAsLeft; // what lighting reads of it is the left neighbour's to the bit
};

// Whether lighting reads the same normals and heights of two cells, to the bit. Their colours
// and tops the caller compares as values it holds: read back from where they were just stored,
// as the one wide load they make together, they would wait for the stores.
bool SameNormalsAndHeights(const CellNormals& n, const CellNormals& m) {
#if defined(__SSE2__)
    const auto load = [](const void* at) {
        return _mm_loadu_si128(static_cast<const __m128i*>(at));
    };
    __m128i same = _mm_cmpeq_epi32(load(&n.a), load(&m.a));
    same = _mm_and_si128(same, _mm_cmpeq_epi32(load(&n.b), load(&m.b)));
    same = _mm_and_si128(same, _mm_cmpeq_epi32(load(n.height), load(m.height)));
    return _mm_movemask_epi8(same) == 0xFFFF;
#else
    return std::memcmp(&n.a, &m.a, sizeof n.a) == 0 && std::memcmp(&n.b, &m.b, sizeof n.b) == 0 &&
           std::memcmp(n.height, m.height, sizeof n.height) == 0;
#endif
}

Vector3d Normalised(float x, float y, float z) {
    Vector3d v{x, y, z};
    v.Normalize();
    return v;
}

// Most of a map is flat or slopes evenly, so the tops' halves repeat the same three numbers
// over and over: the last ones' normal is kept, matched bit for bit.
struct LastNormal {
    uint32_t in[3] = {};
    PaddedNormal out;
    bool known = false;

    const PaddedNormal& Of(float x, float y, float z) {
        uint32_t bits[3];
        std::memcpy(&bits[0], &x, sizeof x);
        std::memcpy(&bits[1], &y, sizeof y);
        std::memcpy(&bits[2], &z, sizeof z);
        if (!known || bits[0] != in[0] || bits[1] != in[1] || bits[2] != in[2]) {
            StoreWhole(out, Normalised(x, y, z));
            std::memcpy(in, bits, sizeof in);
            known = true;
        }
        return out;
    }
};

// Inlined: the build calls it for every corner of every face.
[[gnu::always_inline]] inline uint32_t LightVertex(const Vector3d& n, uint32_t base,
                                                   const Vector3d& light, const Vector3d& d,
                                                   const Vector3d& a) {
    const float k = std::max(0.0f, n.Dot(light));
    const float r = std::min(1.0f, d.x * k + a.x);
    const float g = std::min(1.0f, d.y * k + a.y);
    const float b = std::min(1.0f, d.z * k + a.z);
    const uint32_t red = uint32_t(float((base >> 16) & 0xFF) * r);
    const uint32_t green = uint32_t(float((base >> 8) & 0xFF) * g);
    const uint32_t blue = uint32_t(float(base & 0xFF) * b);
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// The normal sum at one corner of a top, and the four corners' lighting: under SSE2 the sums are
// whole vectors and the four corners are made unit length and lit at once, every lane the steps
// of Normalize and LightVertex in their order, so the colours are the same to the bit.
#if defined(__SSE2__)
struct CornerSum {
    __m128 v;
    explicit CornerSum(const PaddedNormal& n) : v(_mm_load_ps(&n.x)) {}
    void Add(const PaddedNormal& n) { v = _mm_add_ps(v, _mm_load_ps(&n.x)); }
};

void LightCorners(const CornerSum sum[4], const uint32_t bases[4], const Vector3d& light,
                  const Vector3d& d, const Vector3d& a, GroundVertex vertex[4]) {
    __m128 x = sum[0].v, y = sum[1].v, z = sum[2].v, w = sum[3].v;
    _MM_TRANSPOSE4_PS(x, y, z, w);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 length =
        _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
    const __m128 inv = _mm_div_ps(one, length);
    x = _mm_mul_ps(x, inv);
    y = _mm_mul_ps(y, inv);
    z = _mm_mul_ps(z, inv);
    const __m128 dot = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(light.x)), _mm_mul_ps(y, _mm_set1_ps(light.y))),
        _mm_mul_ps(z, _mm_set1_ps(light.z)));
    const __m128 k = _mm_max_ps(dot, _mm_setzero_ps());
    auto lit = [&](float dc, float ac) {
        return _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(dc), k), _mm_set1_ps(ac)), one);
    };
    const __m128i base = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bases));
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128 r = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(base, 16), byte)),
                                lit(d.x, a.x));
    const __m128 g = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(base, 8), byte)),
                                lit(d.y, a.y));
    const __m128 b = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(base, byte)), lit(d.z, a.z));
    // Products within the 32-bit range (not a number fails the test) cut toward zero to the
    // bits of the scalar conversion, four at once; only light from a file far out of range
    // takes the scalar one.
    const __m128 limit = _mm_set1_ps(2147483648.0f);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 inRange =
        _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(_mm_and_ps(r, magnitude), limit),
                              _mm_cmplt_ps(_mm_and_ps(g, magnitude), limit)),
                   _mm_cmplt_ps(_mm_and_ps(b, magnitude), limit));
    if (_mm_movemask_ps(inRange) == 0xF) {
        const __m128i colour = _mm_or_si128(
            _mm_or_si128(_mm_set1_epi32(int32_t(0xFF000000u)),
                         _mm_slli_epi32(_mm_cvttps_epi32(r), 16)),
            _mm_or_si128(_mm_slli_epi32(_mm_cvttps_epi32(g), 8), _mm_cvttps_epi32(b)));
        alignas(16) uint32_t colours[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(colours), colour);
        for (int i = 0; i < 4; ++i)
            vertex[i].colour = colours[i];
        return;
    }
    alignas(16) float red[4], green[4], blue[4];
    _mm_store_ps(red, r);
    _mm_store_ps(green, g);
    _mm_store_ps(blue, b);
    for (int i = 0; i < 4; ++i)
        vertex[i].colour =
            0xFF000000u | uint32_t(red[i]) << 16 | uint32_t(green[i]) << 8 | uint32_t(blue[i]);
}
#else
struct CornerSum {
    Vector3d v;
    explicit CornerSum(const PaddedNormal& n) : v{n.x, n.y, n.z} {}
    void Add(const PaddedNormal& n) { v.Add(Vector3d{n.x, n.y, n.z}); }
};

void LightCorners(const CornerSum sum[4], const uint32_t bases[4], const Vector3d& light,
                  const Vector3d& d, const Vector3d& a, GroundVertex vertex[4]) {
    for (int i = 0; i < 4; ++i) {
        Vector3d n = sum[i].v;
        n.Normalize();
        vertex[i].colour = LightVertex(n, bases[i], light, d, a);
    }
}
#endif

constexpr float kNoLightmapUv[4][2] = {};
constexpr uint32_t kFullSamples[4] = {kFullSample, kFullSample, kFullSample, kFullSample};

// A face's corner positions. Under SSE2 a corner's position and colour go in one store, the
// colour as nought: the lighting pass gives every face a cell names its colours after the
// build of the cell's row and the next, so whatever is stored here is written over.
#if defined(__SSE2__)
static_assert(offsetof(GroundVertex, colour) == sizeof(Vector3d));

[[gnu::always_inline]] inline void SetPosition(GroundVertex& vertex, float x, float y, float z) {
    _mm_storeu_ps(&vertex.position.x, _mm_setr_ps(x, y, z, 0.0f));
}
#else
void SetPosition(GroundVertex& vertex, float x, float y, float z) {
    vertex.position = {x, y, z};
}
#endif

// A cell's water corners at y 0, in three stores under SSE2 instead of twelve.
#if defined(__SSE2__)
static_assert(sizeof(Vector3d) == 3 * sizeof(float));

[[gnu::always_inline]] inline void SetWaterQuad(Vector3d quad[4], float x0, float x1, float z0,
                                                float z1) {
    float* at = &quad[0].x;
    _mm_storeu_ps(at, _mm_setr_ps(x0, 0.0f, z0, x1));
    _mm_storeu_ps(at + 4, _mm_setr_ps(0.0f, z0, x0, 0.0f));
    _mm_storeu_ps(at + 8, _mm_setr_ps(z1, x1, 0.0f, z1));
}
#else
void SetWaterQuad(Vector3d quad[4], float x0, float x1, float z0, float z1) {
    quad[0] = {x0, 0.0f, z0};
    quad[1] = {x1, 0.0f, z0};
    quad[2] = {x0, 0.0f, z1};
    quad[3] = {x1, 0.0f, z1};
}
#endif

// The texture and lightmap coordinates of a face's four corners. They lie side by side in a
// vertex, so under SSE2 each corner takes one store instead of four: the build is held up by
// its stores more than by its arithmetic.
#if defined(__SSE2__)
static_assert(offsetof(GroundVertex, v) == offsetof(GroundVertex, u) + 4 &&
              offsetof(GroundVertex, lightmapU) == offsetof(GroundVertex, u) + 8 &&
              offsetof(GroundVertex, lightmapV) == offsetof(GroundVertex, u) + 12);

[[gnu::always_inline]] inline void SetCornerCoordinates(GroundVertex vertex[4], const GndSurface& r,
                                                        float fu, float fv,
                                                        const float lightmapUv[4][2]) {
    const __m128 u = _mm_mul_ps(_mm_loadu_ps(r.u), _mm_set1_ps(fu));
    const __m128 v = _mm_mul_ps(_mm_loadu_ps(r.v), _mm_set1_ps(fv));
    const __m128 uv01 = _mm_unpacklo_ps(u, v), uv23 = _mm_unpackhi_ps(u, v);
    const __m128 lm01 = _mm_loadu_ps(&lightmapUv[0][0]), lm23 = _mm_loadu_ps(&lightmapUv[2][0]);
    _mm_storeu_ps(&vertex[0].u, _mm_movelh_ps(uv01, lm01));
    _mm_storeu_ps(&vertex[1].u, _mm_movehl_ps(lm01, uv01));
    _mm_storeu_ps(&vertex[2].u, _mm_movelh_ps(uv23, lm23));
    _mm_storeu_ps(&vertex[3].u, _mm_movehl_ps(lm23, uv23));
}
#else
void SetCornerCoordinates(GroundVertex vertex[4], const GndSurface& r, float fu, float fv,
                          const float lightmapUv[4][2]) {
    for (int i = 0; i < 4; ++i) {
        vertex[i].u = r.u[i] * fu;
        vertex[i].v = r.v[i] * fv;
        vertex[i].lightmapU = lightmapUv[i][0];
        vertex[i].lightmapV = lightmapUv[i][1];
    }
}
#endif

// The last top lit in a build: flat land lights alike, so a top whose corner sums and base
// colours are the last one's to the bit takes its colours without working them out again.
struct LastLitTop {
    bool known = false;
    CornerSum sum[4] = {CornerSum(PaddedNormal{}), CornerSum(PaddedNormal{}),
                        CornerSum(PaddedNormal{}), CornerSum(PaddedNormal{})};
    alignas(16) uint32_t bases[4] = {};
    uint32_t colours[4] = {};

    bool Same(const CornerSum s[4], const uint32_t b[4]) const {
        if (!known)
            return false;
#if defined(__SSE2__)
        const auto bits = [](__m128 v) { return _mm_castps_si128(v); };
        __m128i same = _mm_cmpeq_epi32(bits(s[0].v), bits(sum[0].v));
        same = _mm_and_si128(same, _mm_cmpeq_epi32(bits(s[1].v), bits(sum[1].v)));
        same = _mm_and_si128(same, _mm_cmpeq_epi32(bits(s[2].v), bits(sum[2].v)));
        same = _mm_and_si128(same, _mm_cmpeq_epi32(bits(s[3].v), bits(sum[3].v)));
        same = _mm_and_si128(
            same, _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)),
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(bases))));
        return _mm_movemask_epi8(same) == 0xFFFF;
#else
        return std::memcmp(s, sum, sizeof sum) == 0 && std::memcmp(b, bases, sizeof bases) == 0;
#endif
    }

    void Light(const CornerSum s[4], const uint32_t b[4], const Vector3d& light,
               const Vector3d& d, const Vector3d& a, GroundVertex vertex[4]) {
        if (!Same(s, b)) {
            LightCorners(s, b, light, d, a, vertex);
            known = true;
            for (int i = 0; i < 4; ++i) {
                sum[i] = s[i];
                bases[i] = b[i];
                colours[i] = vertex[i].colour;
            }
            return;
        }
        Repeat(vertex);
    }

    // The colours of the last top for one whose sums and bases are known to be the same.
    void Repeat(GroundVertex vertex[4]) const {
        for (int i = 0; i < 4; ++i)
            vertex[i].colour = colours[i];
    }
};

// The arrays of the last ground that went away, kept for the next one: a map's arrays are
// megabytes, and fresh memory costs a page fault every 4 KB as it is first written, more than
// the build itself. The next Create takes them back.
struct SpareArrays {
    std::mutex lock;
    std::vector<GroundSurface> surfaces;
    std::vector<Vector3d> cellColours;
    std::vector<GroundCell> cells;
    std::vector<CellNormals> normals;
    std::vector<GndCube> cubeRows;
    std::vector<uint32_t> samples;
    std::vector<float> lows;
    std::vector<GroundTopRange> topRanges;
    std::vector<uint32_t> topSamples;
};

SpareArrays& Spare() {
    static SpareArrays spare;
    return spare;
}

// Keeps the larger of the two storages as the spare, elements and all, and frees the other:
// a build that writes every element takes them back by size, without a fill.
template <class T> void GiveBack(std::vector<T>& used, std::vector<T>& spare) {
    if (used.capacity() > spare.capacity())
        std::swap(used, spare);
    std::vector<T>().swap(used);
}

// into holds the spare's elements afterwards when the spare was larger.
template <class T> void TakeBack(std::vector<T>& into, std::vector<T>& spare) {
    if (spare.capacity() > into.capacity())
        std::swap(into, spare);
}

std::atomic<const C3dGround15*> g_shadeGround{nullptr};

void ShadeFromGround(float x, float z, uint8_t rgb[3]) {
    if (const C3dGround15* ground = g_shadeGround.load(std::memory_order_acquire)) {
        ground->GetColourAt(x, z, rgb);
        return;
    }
    rgb[0] = rgb[1] = rgb[2] = 255;
}

} // namespace

void UseGroundForModelShade(const C3dGround15* ground) {
    g_shadeGround.store(ground, std::memory_order_release);
    SetModelGroundShade(ground ? &ShadeFromGround : nullptr);
}

void PrefetchModelShade(float x, float z) {
    if (const C3dGround15* ground = g_shadeGround.load(std::memory_order_acquire))
        ground->PrefetchColourAt(x, z);
}

C3dGround15::~C3dGround15() {
    if (g_shadeGround.load(std::memory_order_acquire) == this)
        UseGroundForModelShade(nullptr);
    Clear();
}

void C3dGround15::HoldTexture(CTexture* texture) {
    if (!texture || texture == &g_blankTexture)
        return;
    if (std::find(m_heldTextures.begin(), m_heldTextures.end(), texture) != m_heldTextures.end())
        return;
    texture->AddRef();
    m_heldTextures.push_back(texture);
}

void C3dGround15::ReleaseTextures() {
    for (CTexture* t : m_heldTextures)
        t->Release();
    m_heldTextures.clear();
}

void C3dGround15::SetWaterTexture(CTexture* texture) {
    if (texture == m_waterTexture)
        return;
    if (m_waterTexture && m_waterTexture != &g_blankTexture)
        m_waterTexture->Release();
    m_waterTexture = texture;
    if (m_waterTexture && m_waterTexture != &g_blankTexture)
        m_waterTexture->AddRef();
}

void C3dGround15::Clear() {
    ReleaseTextures();
    SetWaterTexture(nullptr);
    SpareArrays& spare = Spare();
    std::lock_guard<std::mutex> hold(spare.lock);
    GiveBack(m_surfaces, spare.surfaces);
    GiveBack(m_cellColours, spare.cellColours);
    GiveBack(m_cells, spare.cells);
    GiveBack(m_topRanges, spare.topRanges);
    GiveBack(m_topSamples, spare.topSamples);
}

void C3dGround15::Create(int32_t width, int32_t height) {
    TakeArrays(width, height);
    m_surfaces.clear();
    m_topRanges.clear();
    m_topSamples.clear();
    m_cells.assign(size_t(m_width) * size_t(m_height), GroundCell{});
}

void C3dGround15::TakeArrays(int32_t width, int32_t height) {
    Clear();
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    {
        SpareArrays& spare = Spare();
        std::lock_guard<std::mutex> hold(spare.lock);
        TakeBack(m_surfaces, spare.surfaces);
        TakeBack(m_cellColours, spare.cellColours);
        TakeBack(m_cells, spare.cells);
        TakeBack(m_topRanges, spare.topRanges);
        TakeBack(m_topSamples, spare.topSamples);
    }
    m_cellColours.assign(size_t(m_width) * size_t(m_height) * 4, Vector3d{1.0f, 1.0f, 1.0f});
    m_waterCounter = 0;
    m_wavePhase = 0;
}

const GroundCell* C3dGround15::GetCell(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    return &m_cells[size_t(x) + size_t(y) * size_t(m_width)];
}

void C3dGround15::Build(const CGndRes& gnd, const Vector3d& light, const Vector3d& diffuse,
                        const Vector3d& ambient) {
    m_formatFlag = gnd.m_valid;
    // The arrays come back as an earlier ground left them, unfilled: the cell pass below writes
    // every field of every cell, normal, range and sample, and of every surface a face names;
    // the surfaces no face names are reset after it.
    TakeArrays(gnd.m_width, gnd.m_height);
    const size_t cellCount = size_t(m_width) * size_t(m_height);
    m_cells.resize(cellCount);
    std::vector<CellNormals> normals;
    std::vector<GndCube> cubeRows;
    {
        SpareArrays& spare = Spare();
        std::lock_guard<std::mutex> hold(spare.lock);
        TakeBack(normals, spare.normals);
        TakeBack(cubeRows, spare.cubeRows);
    }
    // The normals carry a border of cells without a top, so that a cell's eight neighbours are
    // read without a check for the grid's edge.
    const size_t stride = size_t(m_width) + 2;
    auto slot = [stride](int32_t x, int32_t y) { return size_t(x + 1) + size_t(y + 1) * stride; };
    normals.resize(stride * (size_t(m_height) + 2));
    {
        const CellNormals none{};
        std::fill(normals.begin(), normals.begin() + std::ptrdiff_t(stride), none);
        std::fill(normals.end() - std::ptrdiff_t(stride), normals.end(), none);
        for (int32_t y = 0; y < m_height; ++y) {
            normals[slot(-1, y)] = none;
            normals[slot(m_width, y)] = none;
        }
    }
    m_cellSize = gnd.m_cubeSize;
    const bool lightmaps = g_worldRenderFlag != 0;
    if (lightmaps)
        m_atlas.Pack(gnd);
    m_surfaces.resize(size_t(std::max(0, gnd.m_surfaceCount)));
    const int32_t surfaceCount = int32_t(m_surfaces.size());
    const float s = m_cellSize;
    // The top ranges and lightmap samples are taken as the tops are made. A surface that two
    // faces name ends with the corners of the last one, so then the ranges are read again.
    thread_local std::vector<uint8_t> claimed;
    claimed.assign(m_surfaces.size(), 0);
    bool shared = false;
    m_topRanges.resize(cellCount);
    m_topSamples.resize(cellCount * 4);
    const int32_t halfW = m_width / 2, halfH = m_height / 2;

    // Each texture is looked up and held once, not once per face: slot 0 is the one of a
    // texture index the file does not have.
    struct SurfaceTexture {
        bool known = false;
        CTexture* texture = nullptr;
        float fu = 1.0f, fv = 1.0f;
    };
    std::vector<SurfaceTexture> textures(gnd.m_textureNames.size() + 1);
    auto textureOf = [&](int32_t ti) -> const SurfaceTexture& {
        const bool listed = ti >= 0 && size_t(ti) < gnd.m_textureNames.size();
        SurfaceTexture& t = textures[listed ? size_t(ti) + 1 : 0];
        if (t.known)
            return t;
        t.known = true;
        t.texture =
            g_textureCache.GetTexture(listed ? gnd.m_textureNames[size_t(ti)].c_str() : "", false);
        HoldTexture(t.texture);
        if (t.texture && t.texture->m_w && t.texture->m_h) {
            t.fu = float(t.texture->m_usedWidth) / float(t.texture->m_w);
            t.fv = float(t.texture->m_usedHeight) / float(t.texture->m_h);
        }
        return t;
    };

    // Colour, texture and lightmap of a face from its surface record; null when absent.
    // Inlined: it runs for every face, and a call costs as much as its body.
    auto takeSurface = [&](int32_t index) __attribute__((always_inline)) -> GroundSurface* {
        if (index < 0 || index >= surfaceCount)
            return nullptr;
        GndSurface record;
        if (!gnd.GetSurface(index, record))
            return nullptr;
        const GndSurface* r = &record;
        GroundSurface& face = m_surfaces[size_t(index)];
        shared = shared || claimed[size_t(index)];
        claimed[size_t(index)] = 1;
        face.colour = r->colour;
        const SurfaceTexture& t = textureOf(r->textureIndex);
        face.texture = t.texture;
        if (lightmaps && r->lightmapIndex < m_atlas.m_slots.size()) {
            LightmapSlot& slot = m_atlas.m_slots[r->lightmapIndex];
            face.lightmapSlot = &slot;
            face.lightmapTexture = slot.texture;
            SetCornerCoordinates(face.vertex, *r, t.fu, t.fv, slot.uv);
        } else {
            face.lightmapTexture = nullptr;
            face.lightmapSlot = nullptr;
            SetCornerCoordinates(face.vertex, *r, t.fu, t.fv, kNoLightmapUv);
        }
        face.seeThrough = 0;
        return &face;
    };

    // A neighbour with a top face, or null outside the grid or without a top.
    auto at = [&](int32_t x, int32_t y) -> const CellNormals* { return &normals[slot(x, y)]; };
    auto neighbour = [&](int32_t x, int32_t y, const CellNormals*& nn) -> const CellNormals* {
        const CellNormals* cell = at(x, y);
        if (!cell->top)
            return nullptr;
        nn = cell;
        return cell;
    };
    auto baseColour = [&](int32_t x, int32_t y) -> uint32_t { return at(x, y)->base; };
    LastLitTop lastLit;
    LastNormal lastNormal;
    // Even land repeats itself: when the columns of a top and of the two beside it are, in its
    // row and the two beside it, each the same as the column to their left, the top reads to the
    // bit what the top to its left read, and takes its colours without the sums being made.
    auto columnSame = [&](int32_t x, int32_t y) {
        return x >= 1 && x < m_width && at(x, y - 1)->sameAsLeft && at(x, y)->sameAsLeft &&
               at(x, y + 1)->sameAsLeft;
    };
    auto lightRow = [&](int32_t y) {
        bool sameBefore = false, sameHere = columnSame(0, y);
        for (int32_t x = 0; x < m_width; ++x) {
            GroundCell& cell = m_cells[size_t(x) + size_t(y) * size_t(m_width)];
            const CellNormals& n = normals[slot(x, y)];
            const uint32_t cSelf = baseColour(x, y), cRight = baseColour(x + 1, y),
                           cDown = baseColour(x, y + 1), cDownRight = baseColour(x + 1, y + 1);
            const bool sameNext = columnSame(x + 1, y);
            const bool repeat = sameBefore && sameHere && sameNext;
            sameBefore = sameHere;
            sameHere = sameNext;
            if (GroundSurface* top = cell.topSurface; top && repeat) {
                lastLit.Repeat(top->vertex);
            } else if (top) {
                const float* h = cell.height;
                CornerSum sum[4] = {CornerSum(n.a), CornerSum(n.a), CornerSum(n.a), CornerSum(n.b)};
                sum[1].Add(n.b);
                sum[2].Add(n.b);
                const CellNormals* o = nullptr;
                const CellNormals* up = neighbour(x, y - 1, o);
                if (up && up->height[2] == h[0]) {
                    sum[0].Add(o->a);
                    sum[0].Add(o->b);
                }
                if (up && up->height[3] == h[1])
                    sum[1].Add(o->b);
                const CellNormals* left = neighbour(x - 1, y, o);
                if (left && left->height[1] == h[0]) {
                    sum[0].Add(o->a);
                    sum[0].Add(o->b);
                }
                if (left && left->height[3] == h[2])
                    sum[2].Add(o->b);
                const CellNormals* upLeft = neighbour(x - 1, y - 1, o);
                if (upLeft && upLeft->height[3] == h[0])
                    sum[0].Add(o->b);
                const CellNormals* right = neighbour(x + 1, y, o);
                if (right && right->height[0] == h[1])
                    sum[1].Add(o->a);
                if (right && right->height[2] == h[3]) {
                    sum[3].Add(o->a);
                    sum[3].Add(o->b);
                }
                const CellNormals* upRight = neighbour(x + 1, y - 1, o);
                if (upRight && upRight->height[2] == h[1]) {
                    sum[1].Add(o->a);
                    sum[1].Add(o->b);
                }
                const CellNormals* down = neighbour(x, y + 1, o);
                if (down && down->height[0] == h[2])
                    sum[2].Add(o->a);
                if (down && down->height[1] == h[3]) {
                    sum[3].Add(o->a);
                    sum[3].Add(o->b);
                }
                const CellNormals* downLeft = neighbour(x - 1, y + 1, o);
                if (downLeft && downLeft->height[1] == h[2]) {
                    sum[2].Add(o->a);
                    sum[2].Add(o->b);
                }
                const CellNormals* downRight = neighbour(x + 1, y + 1, o);
                if (downRight && downRight->height[0] == h[3])
                    sum[3].Add(o->a);
                const uint32_t bases[4] = {cSelf, cRight, cDown, cDownRight};
                lastLit.Light(sum, bases, light, diffuse, ambient, top->vertex);
            }
            if (GroundSurface* front = cell.frontSurface) {
                const uint32_t bases[4] = {cDown, cDownRight, cDown, cDownRight};
                for (int i = 0; i < 4; ++i)
                    front->vertex[i].colour =
                        LightVertex(n.front, bases[i], light, diffuse, ambient);
            }
            if (GroundSurface* right = cell.rightSurface) {
                const uint32_t bases[4] = {cDownRight, cRight, cDownRight, cRight};
                for (int i = 0; i < 4; ++i)
                    right->vertex[i].colour =
                        LightVertex(n.right, bases[i], light, diffuse, ambient);
            }
        }
    };

    // A cell reads its own cube, the one to its right and the one below: each row is decoded
    // once, the next one into the other half while the current one is read.
    cubeRows.resize(2 * size_t(m_width));
    GndCube* cubeRow = cubeRows.data();
    GndCube* nextRow = cubeRow + m_width;
    if (m_height > 0)
        gnd.GetCubeRow(0, cubeRow);
    // Each row is lit as soon as the row below it is made, while their cells are still in the
    // cache: lighting reads the cells and normals of its row and the two beside it, and writes
    // only vertex colours. Making a row reads none; the ones its position stores clear belong to
    // faces the row names, which its own lighting colours afterwards.
    for (int32_t y = 0; y < m_height; ++y) {
        if (y < m_height - 1)
            gnd.GetCubeRow(y + 1, nextRow);
        uint32_t leftBase = 0;
        bool leftTop = false;
        for (int32_t x = 0; x < m_width; ++x) {
            const GndCube& c = cubeRow[x];
            const size_t ci = size_t(x) + size_t(y) * size_t(m_width);
            GroundCell& cell = m_cells[ci];
            CellNormals& n = normals[slot(x, y)];
            // Each field of the cell, its normals, range and samples is stored once, after what
            // the top gives is known.
            const float h0 = c.height[0], h1 = c.height[1], h2 = c.height[2], h3 = c.height[3];
            // The heights as one copy each: the build is held up by its stores.
            std::memcpy(cell.height, c.height, sizeof cell.height);
            std::memcpy(n.height, c.height, sizeof n.height);
            cell.frameStamp = -1;
            const float x0 = float(x - halfW) * s, x1 = x0 + s;
            const float z0 = float(y - halfH) * s, z1 = z0 + s;
            SetWaterQuad(cell.waterQuad, x0, x1, z0, z1);
            uint8_t shade[3] = {255, 255, 255};
            const uint32_t* sample = kFullSamples;
            GroundTopRange range{kNoLow, kNoHigh};
            GroundSurface* top = takeSurface(c.topSurface);
            cell.topSurface = top;
            const bool hasTop = top != nullptr;
            const uint32_t base = top ? top->colour : 0;
            n.top = hasTop;
            n.base = base;
            if (top) {
                SetPosition(top->vertex[0], x0, h0, z0);
                SetPosition(top->vertex[1], x1, h1, z0);
                SetPosition(top->vertex[2], x0, h2, z1);
                SetPosition(top->vertex[3], x1, h3, z1);
                if (const LightmapSlot* lit = top->lightmapSlot) {
#pragma GCC unroll 3
                    for (int i = 0; i < 3; ++i)
                        shade[i] = uint8_t(std::min(255, lit->colour[i] * 2));
                    sample = lit->sample;
                }
                // In the corners' order, as a file's heights may not be numbers.
                range.low = std::min(std::min(std::min(std::min(range.low, h0), h1), h2), h3);
                range.high = std::max(std::max(std::max(std::max(range.high, h0), h1), h2), h3);
                StoreWhole(n.a, lastNormal.Of(s * (h0 - h1), s * s, s * (h0 - h2)));
                StoreWhole(n.b, lastNormal.Of(s * (h2 - h3), s * s, s * (h1 - h3)));
            } else {
                StoreWhole(n.a, PaddedNormal{});
                StoreWhole(n.b, PaddedNormal{});
            }
            cell.colour[0] = shade[0];
            cell.colour[1] = shade[1];
            cell.colour[2] = shade[2];
            m_topRanges[ci] = range;
            std::memcpy(&m_topSamples[ci * 4], sample, 4 * sizeof *sample);
            cell.frontSurface = cell.rightSurface = nullptr;
            n.front = n.right = Vector3d{};
            if (y < m_height - 1) {
                if (GroundSurface* front = takeSurface(c.frontSurface)) {
                    const GndCube& d = nextRow[x];
                    SetPosition(front->vertex[0], x0, h2, z1);
                    SetPosition(front->vertex[1], x1, h3, z1);
                    SetPosition(front->vertex[2], x0, d.height[0], z1);
                    SetPosition(front->vertex[3], x1, d.height[1], z1);
                    cell.frontSurface = front;
                    n.front = {0.0f, 0.0f, d.height[0] <= h2 ? 1.0f : -1.0f};
                }
            }
            if (x < m_width - 1) {
                if (GroundSurface* right = takeSurface(c.rightSurface)) {
                    const GndCube& r = cubeRow[x + 1];
                    SetPosition(right->vertex[0], x1, h3, z1);
                    SetPosition(right->vertex[1], x1, h1, z0);
                    SetPosition(right->vertex[2], x1, r.height[2], z1);
                    SetPosition(right->vertex[3], x1, r.height[0], z0);
                    cell.rightSurface = right;
                    n.right = {r.height[0] <= h1 ? 1.0f : -1.0f, 0.0f, 0.0f};
                }
            }
            n.sameAsLeft = x > 0 && hasTop == leftTop && base == leftBase &&
                           SameNormalsAndHeights(n, normals[slot(x - 1, y)]);
            leftTop = hasTop;
            leftBase = base;
        }
        std::swap(cubeRow, nextRow);
        if (y > 0)
            lightRow(y - 1);
    }
    if (m_height > 0)
        lightRow(m_height - 1);
    for (size_t i = 0; i < m_surfaces.size(); ++i)
        if (!claimed[i])
            m_surfaces[i] = GroundSurface{};
    if (shared)
        for (size_t i = 0; i < m_cells.size(); ++i) {
            GroundTopRange range{kNoLow, kNoHigh};
            if (const GroundSurface* top = m_cells[i].topSurface)
                for (const GroundVertex& v : top->vertex) {
                    range.low = std::min(range.low, v.position.y);
                    range.high = std::max(range.high, v.position.y);
                }
            m_topRanges[i] = range;
        }
    SpareArrays& spare = Spare();
    std::lock_guard<std::mutex> hold(spare.lock);
    GiveBack(normals, spare.normals);
    GiveBack(cubeRows, spare.cubeRows);
}

namespace {

// The cell size comes from the ground file and positions from the world file: a quotient that
// is not a number or lies beyond any map is held to a cell off every map.
int32_t CellOffset(float position, float cellSize) {
    constexpr float kOffEveryMap = 16777216.0f;
    return int32_t(std::floor(HeldFileFloat(position / cellSize, kOffEveryMap, -kOffEveryMap)));
}

} // namespace

void C3dGround15::WorldToCell(float x, float z, int32_t& cx, int32_t& cy) const {
    cx = CellOffset(x, m_cellSize) + m_width / 2;
    cy = CellOffset(z, m_cellSize) + m_height / 2;
}

void C3dGround15::GetColourAt(float x, float z, uint8_t rgb[3]) const {
    int32_t cx = 0, cy = 0;
    WorldToCell(x, z, cx, cy);
    if (const GroundCell* cell = GetCell(cx, cy)) {
        rgb[0] = cell->colour[0];
        rgb[1] = cell->colour[1];
        rgb[2] = cell->colour[2];
        return;
    }
    rgb[0] = rgb[1] = rgb[2] = 255;
}

void C3dGround15::PrefetchColourAt(float x, float z) const {
    // The cells beside it too: a model's corners reach past the cell of its position.
    int32_t cx = 0, cy = 0;
    WorldToCell(x, z, cx, cy);
    for (int32_t y = cy - 1; y <= cy + 1; ++y)
        for (int32_t x = cx - 1; x <= cx + 1; ++x)
            if (const GroundCell* cell = GetCell(x, y))
                __builtin_prefetch(cell->colour);
}

void C3dGround15::GetLightmapSample(int32_t a, int32_t b, int32_t& intensity, int32_t& c1,
                                    int32_t& c2, int32_t& c3) const {
    intensity = c1 = c2 = c3 = 255;
    if (a < 0 || b < 0)
        return;
    const GroundCell* cell = GetCell(a / 2, b / 2);
    if (!cell || !cell->topSurface || !cell->topSurface->lightmapSlot)
        return;
    const uint32_t s = cell->topSurface->lightmapSlot->sample[(a & 1) + (b & 1) * 2];
    intensity = int32_t(s >> 24);
    c1 = int32_t((s >> 16) & 0xFF);
    c2 = int32_t((s >> 8) & 0xFF);
    c3 = int32_t(s & 0xFF);
}

void C3dGround15::SetWater(float level, int32_t type, int32_t animSpeed, int32_t wavePitch,
                           int32_t waveSpeed, float waveHeight) {
    m_waterLevel = level;
    m_waterType = type;
    // Stored as given; the animation takes a speed below 1 as 1.
    m_waterAnimSpeed = animSpeed;
    // Only the pitch's degrees modulo 360 count, and a reduced pitch cannot overflow when it
    // multiplies a cell's index.
    m_wavePitch = wavePitch % 360;
    m_waveSpeed = waveSpeed % 360;
    m_waveHeight = waveHeight;
}

void C3dGround15::SetCellColour(int32_t a, int32_t b, float r, float g, float bl) {
    if (a < 0 || b < 0 || a >= m_width * 2 || b >= m_height * 2 || m_cellColours.empty())
        return;
    m_cellColours[size_t(a) + size_t(b) * size_t(m_width) * 2] = {r, g, bl};
}

void C3dGround15::GetCellHeightRange(int32_t x, int32_t y, float& low, float& high) const {
    const GroundCell* cell = GetCell(x, y);
    if (!cell) {
        low = high = 0.0f;
        return;
    }
    low = kNoLow;
    high = kNoHigh;
    if (const GroundSurface* top = cell->topSurface)
        for (const GroundVertex& v : top->vertex) {
            low = std::min(low, v.position.y);
            high = std::max(high, v.position.y);
        }
}

void C3dGround15::GetHeightRange(const CellRect& rect, float& low, float& high) const {
    low = high = 0.0f;
    if (!GetCell(rect.left, rect.top) || !GetCell(rect.right, rect.bottom) ||
        rect.left >= rect.right || rect.top >= rect.bottom)
        return;
    low = kNoLow;
    high = kNoHigh;
    if (m_topRanges.size() == m_cells.size()) {
        // Each row of the rectangle is a miss of its own: asked for together, they overlap.
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            const GroundTopRange* row = &m_topRanges[size_t(y) * size_t(m_width)];
            __builtin_prefetch(row + rect.left);
            __builtin_prefetch(row + rect.right);
        }
        // The same minimum and maximum as over the corners one by one, first value kept on ties.
        // Kept in locals: through the references every step would wait on the last one's store.
        float lowest = low, highest = high;
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            const GroundTopRange* row = &m_topRanges[size_t(y) * size_t(m_width)];
            for (int32_t x = rect.left; x <= rect.right; ++x) {
                lowest = std::min(lowest, row[x].low);
                highest = std::max(highest, row[x].high);
            }
        }
        low = lowest;
        high = highest;
        return;
    }
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x)
            if (const GroundSurface* top = GetCell(x, y)->topSurface)
                for (const GroundVertex& v : top->vertex) {
                    low = std::min(low, v.position.y);
                    high = std::max(high, v.position.y);
                }
}

bool C3dGround15::GetCellCorners(float corners[12], int32_t a, int32_t b) const {
    if (a < 0 || b < 0)
        return false;
    const GroundCell* cell = GetCell(a / 2, b / 2);
    if (!cell || !cell->topSurface)
        return false;
    for (int i = 0; i < 4; ++i) {
        const Vector3d& p = cell->topSurface->vertex[i].position;
        corners[i * 3] = p.x;
        corners[i * 3 + 1] = p.y;
        corners[i * 3 + 2] = p.z;
    }
    if (m_attr)
        if (const AttrCell* ac = m_attr->GetCell(a, b))
            for (int i = 0; i < 4; ++i)
                corners[i * 3 + 1] = ac->height[i];
    return true;
}

void C3dGround15::GetCellColour(int32_t a, int32_t b, float& r, float& g, float& bl) const {
    if (a >= 0 && b >= 0 && a / 2 < m_width && b / 2 < m_height && !m_cellColours.empty()) {
        const Vector3d& c = m_cellColours[size_t(a) + size_t(b) * size_t(m_width) * 2];
        r = c.x;
        g = c.y;
        bl = c.z;
        return;
    }
    r = g = bl = 1.0f;
}

// The lightmap samples of every altitude cell in one flat table with a border of full samples
// around it, so that the colour pass reads its five neighbours without a check or a pointer
// chain each; beside it the lowest top corner of each ground cell.
void C3dGround15::ComputeCellColours() {
    if (!g_worldRenderFlag || !HasCellColours())
        return;
    const int32_t wide = m_width * 2, high = m_height * 2;
    if (m_cells.size() != size_t(m_width) * size_t(m_height) ||
        m_cellColours.size() != size_t(wide) * size_t(high))
        return;
    const size_t stride = size_t(wide) + 2;
    std::vector<uint32_t> samples;
    std::vector<float> lows;
    {
        SpareArrays& spare = Spare();
        std::lock_guard<std::mutex> hold(spare.lock);
        TakeBack(samples, spare.samples);
        TakeBack(lows, spare.lows);
    }
    if (m_topRanges.size() == m_cells.size() && m_topSamples.size() == m_cells.size() * 4) {
        // Build kept both per cell: two straight copies, no walk over the faces. They write
        // every low and every sample inside the border, so only the border is filled.
        samples.resize(stride * (size_t(high) + 2));
        lows.resize(size_t(m_width) * size_t(m_height));
        std::fill(samples.begin(), samples.begin() + std::ptrdiff_t(stride), kFullSample);
        std::fill(samples.end() - std::ptrdiff_t(stride), samples.end(), kFullSample);
        for (size_t b = 1; b <= size_t(high); ++b) {
            samples[b * stride] = kFullSample;
            samples[b * stride + stride - 1] = kFullSample;
        }
        for (size_t i = 0; i < m_cells.size(); ++i)
            lows[i] = m_topRanges[i].low;
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x) {
                const uint32_t* sample =
                    &m_topSamples[(size_t(x) + size_t(y) * size_t(m_width)) * 4];
                uint32_t* at = &samples[(size_t(y) * 2 + 1) * stride + size_t(x) * 2 + 1];
                at[0] = sample[0];
                at[1] = sample[1];
                at[stride] = sample[2];
                at[stride + 1] = sample[3];
            }
    } else {
        samples.assign(stride * (size_t(high) + 2), kFullSample);
        lows.assign(size_t(m_width) * size_t(m_height), kNoLow);
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x) {
                const GroundSurface* top =
                    m_cells[size_t(x) + size_t(y) * size_t(m_width)].topSurface;
                if (!top)
                    continue;
                float low = kNoLow;
                for (const GroundVertex& v : top->vertex)
                    low = std::min(low, v.position.y);
                lows[size_t(x) + size_t(y) * size_t(m_width)] = low;
                if (!top->lightmapSlot)
                    continue;
                const uint32_t* sample = top->lightmapSlot->sample;
                uint32_t* at = &samples[(size_t(y) * 2 + 1) * stride + size_t(x) * 2 + 1];
                at[0] = sample[0];
                at[1] = sample[1];
                at[stride] = sample[2];
                at[stride + 1] = sample[3];
            }
    }

    for (int32_t b = 0; b < high; ++b) {
        const AttrCell* attrRow = nullptr;
        if (m_attr && b < m_attr->m_height && m_attr->m_width > 0)
            attrRow = m_attr->GetCell(0, b);
        const int32_t attrWide = attrRow ? m_attr->m_width : 0;
        const uint32_t* row = &samples[(size_t(b) + 1) * stride + 1];
        const float* lowRow = &lows[size_t(b / 2) * size_t(m_width)];
        Vector3d* out = &m_cellColours[size_t(b) * size_t(wide)];
        auto middle = [&](int32_t a) {
            if (a >= attrWide)
                return 0.0f;
            const AttrCell& ac = attrRow[a];
            return (ac.height[0] + ac.height[1] + ac.height[2] + ac.height[3]) / 4.0f;
        };
        int32_t a = 0;
#if defined(__SSE2__)
        // Four cells at once; every step is the scalar one's in the same order, so the colours
        // are the same to the bit. The sums are at most 5 x 255, where (s * 52429) >> 18 is s / 5.
        const __m128i byte = _mm_set1_epi32(0xFF);
        const __m128i fifth = _mm_set1_epi32(52429);
        auto channels = [&](__m128i v, __m128i sum[4]) {
            sum[0] = _mm_add_epi32(sum[0], _mm_srli_epi32(v, 24));
            sum[1] = _mm_add_epi32(sum[1], _mm_and_si128(_mm_srli_epi32(v, 16), byte));
            sum[2] = _mm_add_epi32(sum[2], _mm_and_si128(_mm_srli_epi32(v, 8), byte));
            sum[3] = _mm_add_epi32(sum[3], _mm_and_si128(v, byte));
        };
        auto averaged = [&](__m128i sum) {
            return _mm_cvtepi32_ps(_mm_srli_epi16(_mm_mulhi_epu16(sum, fifth), 2));
        };
        auto load = [](const uint32_t* at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        };
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 step = _mm_set1_ps(0.0078125f);
        // The middles of four altitude cells, summed corner by corner in middle's order.
        auto middles = [&](int32_t a0) {
            if (a0 + 4 > attrWide)
                return _mm_setr_ps(middle(a0), middle(a0 + 1), middle(a0 + 2), middle(a0 + 3));
            __m128 h0 = _mm_loadu_ps(attrRow[a0].height);
            __m128 h1 = _mm_loadu_ps(attrRow[a0 + 1].height);
            __m128 h2 = _mm_loadu_ps(attrRow[a0 + 2].height);
            __m128 h3 = _mm_loadu_ps(attrRow[a0 + 3].height);
            _MM_TRANSPOSE4_PS(h0, h1, h2, h3);
            // A quarter is a power of two: the product is the quotient to the bit.
            return _mm_mul_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(h0, h1), h2), h3),
                              _mm_set1_ps(0.25f));
        };
        auto pick = [](__m128 mask, __m128 yes, __m128 no) {
            return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
        };
        // The light of four cells is made from their samples and their neighbours' alone, and
        // runs of cells lit alike are common (the whole of an evenly lit field): four whose five
        // loads are the last four's to the bit take the last four's light.
        __m128i seen[5] = {};
        bool known = false;
        __m128 litX = one, litY = one, litZ = one;
        for (; a + 4 <= wide; a += 4) {
            const __m128 m = middles(a);
            const float l0 = lowRow[a / 2] - 2.5f, l1 = lowRow[a / 2 + 1] - 2.5f;
            const __m128 lit = _mm_cmple_ps(_mm_setr_ps(l0, l0, l1, l1), m);
            const __m128i around[5] = {load(row + a), load(row + a - stride),
                                       load(row + a + stride), load(row + a + 1),
                                       load(row + a - 1)};
            __m128i same = _mm_cmpeq_epi32(around[0], seen[0]);
            for (int k = 1; k < 5; ++k)
                same = _mm_and_si128(same, _mm_cmpeq_epi32(around[k], seen[k]));
            if (!known || _mm_movemask_epi8(same) != 0xFFFF) {
                __m128i sum[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                                  _mm_setzero_si128()};
                for (int k = 0; k < 5; ++k) {
                    channels(around[k], sum);
                    seen[k] = around[k];
                }
                known = true;
                const __m128 shade = _mm_div_ps(averaged(sum[0]), _mm_set1_ps(255.0f));
                litX = _mm_add_ps(shade, _mm_mul_ps(averaged(sum[1]), step));
                litY = _mm_add_ps(shade, _mm_mul_ps(averaged(sum[2]), step));
                litZ = _mm_add_ps(shade, _mm_mul_ps(averaged(sum[3]), step));
                const __m128 top = _mm_max_ps(_mm_max_ps(litX, litY), litZ);
                const __m128 over = _mm_cmpgt_ps(top, one);
                // Most light stays within one: the divisions only when a lane is over it.
                if (_mm_movemask_ps(over)) {
                    litX = pick(over, _mm_div_ps(litX, top), litX);
                    litY = pick(over, _mm_div_ps(litY, top), litY);
                    litZ = pick(over, _mm_div_ps(litZ, top), litZ);
                }
            }
            __m128 x = litX, y = litY, z = litZ;
            x = pick(lit, x, one);
            y = pick(lit, y, one);
            z = pick(lit, z, one);
            // The four colours lie one after the other: three whole stores instead of eight.
            const __m128 xyLow = _mm_unpacklo_ps(x, y), xyHigh = _mm_unpackhi_ps(x, y);
            const __m128 yzLow = _mm_unpacklo_ps(y, z), yzHigh = _mm_unpackhi_ps(y, z);
            const __m128 zxLow = _mm_unpacklo_ps(z, x), zxHigh = _mm_unpackhi_ps(z, x);
            float* at = &out[a].x;
            _mm_storeu_ps(at, _mm_shuffle_ps(xyLow, zxLow, _MM_SHUFFLE(3, 0, 1, 0)));
            _mm_storeu_ps(at + 4, _mm_shuffle_ps(yzLow, xyHigh, _MM_SHUFFLE(1, 0, 3, 2)));
            _mm_storeu_ps(at + 8, _mm_shuffle_ps(zxHigh, yzHigh, _MM_SHUFFLE(3, 2, 3, 0)));
        }
#endif
        for (; a < wide; ++a) {
            const float m = middle(a);
            Vector3d colour{1.0f, 1.0f, 1.0f};
            if (lowRow[a / 2] - 2.5f <= m) {
                const uint32_t around[5] = {row[a], row[a - stride], row[a + stride], row[a + 1],
                                            row[a - 1]};
                int32_t sum[4] = {0, 0, 0, 0};
                for (uint32_t v : around) {
                    sum[0] += int32_t(v >> 24);
                    sum[1] += int32_t((v >> 16) & 0xFF);
                    sum[2] += int32_t((v >> 8) & 0xFF);
                    sum[3] += int32_t(v & 0xFF);
                }
                const float shade = float(sum[0] / 5) / 255.0f;
                colour.x = shade + float(sum[1] / 5) * 0.0078125f;
                colour.y = shade + float(sum[2] / 5) * 0.0078125f;
                colour.z = shade + float(sum[3] / 5) * 0.0078125f;
                const float top = std::max({colour.x, colour.y, colour.z});
                if (top > 1.0f) {
                    colour.x /= top;
                    colour.y /= top;
                    colour.z /= top;
                }
            }
            out[a] = colour;
        }
    }
    SpareArrays& spare = Spare();
    std::lock_guard<std::mutex> hold(spare.lock);
    GiveBack(samples, spare.samples);
    GiveBack(lows, spare.lows);
}
