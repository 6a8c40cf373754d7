#include "files/altitude.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/format.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/map_read.h"
#include "files/res_mgr.h"
#include "render/math/intersect.h"

namespace {

constexpr char kMagic[4] = {'D', 'N', 'A', 'T'};
constexpr float kFar = 999999.0f;

// On a little-endian machine a cell in memory is the file's record byte for byte, so the grid
// is one copy of the checked block.
constexpr bool kCellMatchesRecord =
    std::endian::native == std::endian::little && sizeof(AttrCell) == C3dAttr::kCellBytes &&
    offsetof(AttrCell, height) == 0 && offsetof(AttrCell, type) == 16 &&
    std::is_trivially_copyable_v<AttrCell>;

// The cells of the last grid that went away, kept for the next map's: fresh memory of that size
// costs a page fault every 4 KB as the copy first writes it.
std::mutex g_spareLock;
std::vector<AttrCell> g_spareCells;
// The file's bytes are read into the same kept buffer each time, for the same reason.
CSpareFileBuffer g_spareFile;

constexpr size_t kHeadBytes = 14; // magic, version, width and height

// The grid's size from a file's first kHeadBytes bytes, when they are what LoadFromBuffer takes
// and a file of fileSize bytes holds all of its cells.
bool SoundHead(const uint8_t* head, uint64_t fileSize, int32_t& width, int32_t& height) {
    CFileReader reader(head, kHeadBytes);
    if (!ReadMagic(reader, kMagic))
        return false;
    const uint8_t major = reader.U8();
    const uint8_t minor = reader.U8();
    width = reader.I32();
    height = reader.I32();
    return !reader.Failed() && major == 1 && minor <= 2 && width >= 0 && height >= 0 &&
           static_cast<uint64_t>(static_cast<int64_t>(width) * height) <=
               (fileSize - kHeadBytes) / C3dAttr::kCellBytes;
}

// Cut toward zero; NaN and values beyond an int give 0 or the nearest end.
int TruncToInt(float v) {
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int>(v);
}

} // namespace

C3dAttr::~C3dAttr() {
    // The spare keeps its cells too: the next grid's copy writes over them without a fill.
    std::lock_guard<std::mutex> hold(g_spareLock);
    if (m_cells.capacity() > g_spareCells.capacity())
        std::swap(m_cells, g_spareCells);
}

bool C3dAttr::Load(const char* name) {
    if (LoadCellsInPlace(name))
        return true;
    return g_spareFile.Read(
        name, [this](const uint8_t* data, uint32_t size) { return LoadFromBuffer(data, size); });
}

bool C3dAttr::LoadCellsInPlace(const char* name) {
    if constexpr (!kCellMatchesRecord)
        return false;
    uint8_t head[kHeadBytes] = {};
    int32_t width = 0, height = 0;
    bool placed = false;
    auto place = [&](uint64_t fileSize, size_t* length) -> uint8_t* {
        if (!SoundHead(head, fileSize, width, height) || width == 0 || height == 0)
            return nullptr;
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        TakeStorage(count);
        placed = true;
        *length = count * kCellBytes;
        return reinterpret_cast<uint8_t*>(m_cells.data());
    };
    if (!ReadDiskFileInParts(name, head, kHeadBytes, place)) {
        // A read that failed after the cells were handed out leaves no grid behind; otherwise
        // the grid stays as it was for the whole-file load.
        if (placed)
            Reset();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void C3dAttr::TakeStorage(size_t count) {
    Reset();
    if (m_cells.capacity() < count) {
        std::lock_guard<std::mutex> hold(g_spareLock);
        if (g_spareCells.capacity() >= count)
            std::swap(m_cells, g_spareCells);
    }
    // Cells past those the storage already holds are made; the file's records go over all.
    m_cells.resize(count);
}

bool C3dAttr::LoadFromBuffer(const uint8_t* data, size_t size) {
    CFileReader reader(data, size);
    if (!ReadMagic(reader, kMagic)) {
        ReportFileError("Block Attr 이 지원되지 않는 옛버젼의 GAT 파일입니다. 새 버젼의 "
                        "TERRAKIT 에서 교정하세요");
        return false;
    }
    const uint8_t major = reader.U8();
    const uint8_t minor = reader.U8();
    if (reader.Failed()) {
        Reset();
        return false;
    }
    if (major != 1 || minor > 2) {
        // The resource stays loaded with the grid it had (none for a fresh one), so the map
        // still comes up and every query answers as outside the grid.
        ReportFileError("C3dAttr::Unsupported Version");
        return true;
    }
    const int32_t width = reader.I32();
    const int32_t height = reader.I32();
    if (reader.Failed() || width < 0 || height < 0 ||
        !HasRecords(reader, static_cast<int64_t>(width) * height, kCellBytes)) {
        Reset();
        return false;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (count == 0) {
        SetSize(width, height);
        return true;
    }
    const uint8_t* at = reader.Take(count * kCellBytes);
    TakeStorage(count);
    if constexpr (kCellMatchesRecord) {
        // One copy of the records over all the cells.
        std::memcpy(static_cast<void*>(m_cells.data()), at, count * kCellBytes);
    } else {
        for (AttrCell& cell : m_cells) {
            for (int k = 0; k < 4; ++k)
                cell.height[k] = ReadF32LE(at + 4 * k);
            cell.type = ReadI32LE(at + 16);
            at += kCellBytes;
        }
    }
    m_width = width;
    m_height = height;
    return true;
}

void C3dAttr::Reset() {
    m_width = 0;
    m_height = 0;
}

void C3dAttr::SetSize(int32_t width, int32_t height) {
    Reset();
    if (width <= 0 || height <= 0)
        return;
    m_cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), AttrCell{});
    m_width = width;
    m_height = height;
}

AttrCell* C3dAttr::GetCell(int32_t x, int32_t y) {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height)
        return nullptr;
    return &m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
}

const AttrCell* C3dAttr::GetCell(int32_t x, int32_t y) const {
    return const_cast<C3dAttr*>(this)->GetCell(x, y);
}

bool C3dAttr::IsWalkable(int32_t x, int32_t y) const {
    const AttrCell* cell = GetCell(x, y);
    return cell && cell->type != 1 && cell->type != 5;
}

bool C3dAttr::CellUnder(float x, float z, int32_t& cx, int32_t& cy, float& gx, float& gz) const {
    const float e = static_cast<float>(m_cellSize);
    gx = x + static_cast<float>(m_width) * e * 0.5f;
    gz = z + static_cast<float>(m_height) * e * 0.5f;
    const float qx = gx / e;
    const float qz = gz / e;
    // trunc toward zero: anything above -1 lands in column 0. The comparisons also refuse NaN
    // and values too large for an integer.
    if (!(qx > -1.0f && qx < static_cast<float>(m_width)) ||
        !(qz > -1.0f && qz < static_cast<float>(m_height)))
        return false;
    cx = static_cast<int32_t>(qx);
    cy = static_cast<int32_t>(qz);
    return cx < m_width && cy < m_height;
}

int32_t C3dAttr::GetCellType(float x, float z) const {
    int32_t cx, cy;
    float gx, gz;
    if (!CellUnder(x, z, cx, cy, gx, gz)) {
        // Asking outside the map is a caller's mistake: the position is shown, x then z.
        ReportFileError(FormatString("%d\n", TruncToInt(x)).c_str());
        ReportFileError(FormatString("%d\n", TruncToInt(z)).c_str());
        return 1;
    }
    return GetCell(cx, cy)->type;
}

float C3dAttr::GetHeight(float x, float z) const {
    int32_t cx, cy;
    float gx, gz;
    if (!CellUnder(x, z, cx, cy, gx, gz))
        return 0.0f;
    const AttrCell& c = *GetCell(cx, cy);
    const float e = static_cast<float>(m_cellSize);
    const float fy = gz - static_cast<float>(cy) * e;
    const float fx = gx - static_cast<float>(cx) * e;
    const float left = c.height[0] + (c.height[2] - c.height[0]) * fy / e;
    const float right = c.height[1] + (c.height[3] - c.height[1]) * fy / e;
    return left + (right - left) * fx / e;
}

void C3dAttr::GetHeightRange(const CellRect& rect, float& lowest, float& highest) const {
    lowest = kFar;
    highest = -kFar;
    // Cells outside the grid are skipped, so only the part inside needs walking.
    const int32_t x0 = std::max(rect.left, 0);
    const int32_t x1 = std::min(rect.right, m_width - 1);
    const int32_t y0 = std::max(rect.top, 0);
    const int32_t y1 = std::min(rect.bottom, m_height - 1);
#if defined(__SSE2__)
    // A cell's four corners in one vector: maxps and minps are the same selects as below (a NaN
    // corner leaves the value), so each lane holds its corner's extreme and the lanes' extremes
    // are the range. Only a -0 corner could make the order matter (it ties with +0); a range
    // that holds one is taken again one corner at a time.
    __m128 high4 = _mm_set1_ps(-kFar), low4 = _mm_set1_ps(kFar);
    const __m128i negativeZero = _mm_set1_epi32(int32_t(0x80000000u));
    __m128i sawNegativeZero = _mm_setzero_si128();
    for (int32_t y = y0; y <= y1; ++y) {
        const AttrCell* row = GetCell(0, y);
        for (int32_t x = x0; x <= x1; ++x) {
            const __m128 h = _mm_loadu_ps(row[x].height);
            high4 = _mm_max_ps(h, high4);
            low4 = _mm_min_ps(h, low4);
            sawNegativeZero =
                _mm_or_si128(sawNegativeZero, _mm_cmpeq_epi32(_mm_castps_si128(h), negativeZero));
        }
    }
    if (_mm_movemask_epi8(sawNegativeZero) == 0) {
        alignas(16) float highs[4], lows[4];
        _mm_store_ps(highs, high4);
        _mm_store_ps(lows, low4);
        for (int i = 0; i < 4; ++i) {
            highest = highs[i] > highest ? highs[i] : highest;
            lowest = lows[i] < lowest ? lows[i] : lowest;
        }
        return;
    }
#endif
    // Row by row, in memory order.
    for (int32_t y = y0; y <= y1; ++y) {
        const AttrCell* row = GetCell(0, y);
        for (int32_t x = x0; x <= x1; ++x) {
            // The compares as selects, without a branch: the same results, NaN skipped.
            for (float h : row[x].height)
                highest = h > highest ? h : highest;
            for (float h : row[x].height)
                lowest = h < lowest ? h : lowest;
        }
    }
}

// A range's rows lie a grid row apart, each a new miss: asked for together, their misses overlap
// instead of coming one row at a time.
void C3dAttr::PrefetchRange(const CellRect& rect) const {
    const int32_t x0 = std::max(rect.left, 0);
    const int32_t x1 = std::min(rect.right, m_width - 1);
    const int32_t y0 = std::max(rect.top, 0);
    const int32_t y1 = std::min(rect.bottom, m_height - 1);
    if (x0 > x1)
        return;
    for (int32_t y = y0; y <= y1; ++y) {
        const char* first = reinterpret_cast<const char*>(GetCell(x0, y));
        const char* last = reinterpret_cast<const char*>(GetCell(x1, y) + 1) - 1;
        for (const char* line = first; line <= last; line += 64)
            __builtin_prefetch(line);
        __builtin_prefetch(last);
    }
}

float C3dAttr::IntersectRay(const Ray& ray, int32_t x, int32_t y) const {
    const AttrCell* c = GetCell(x, y);
    if (!c)
        return 0.0f;
    const float e = static_cast<float>(m_cellSize);
    const float x0 = e * static_cast<float>(x - m_width / 2);
    const float x1 = e * static_cast<float>(x - m_width / 2 + 1);
    const float z0 = e * static_cast<float>(y - m_height / 2);
    const float z1 = e * static_cast<float>(y - m_height / 2 + 1);
    const Vector3d p0{x0, c->height[0], z0};
    const Vector3d p1{x1, c->height[1], z0};
    const Vector3d p2{x0, c->height[2], z1};
    const Vector3d p3{x1, c->height[3], z1};
    float result = kFar;
    float u, v, t;
    if (IntersectRayTriangle(ray, p0, p1, p2, u, v, t) && t < kFar)
        result = t;
    if (IntersectRayTriangle(ray, p1, p3, p2, u, v, t) && t < result)
        result = t;
    return result;
}

void RegisterAltitudeResources() {
    GetResMgr().SetPrototype("gat", std::make_unique<C3dAttr>());
}
