#include "files/ground.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "files/file.h"
#include "files/map_read.h"
#include "files/res_mgr.h"

namespace {

constexpr char kMagic[4] = {'D', 'N', 'G', 'N'};
constexpr size_t kSurfaceBytes = 40;
constexpr size_t kCubeBytes = 28;
constexpr size_t kLightmapRecordBytes = 16;
constexpr size_t kLightmapBlockBytes = 40;
constexpr int kLightmapTexels = 64;

// On a little-endian machine these records are in memory what they are in the file, byte for
// byte, so each is one fixed-size copy.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr bool kSurfaceMatchesRecord =
    kLittleEndian && sizeof(GndSurface) == kSurfaceBytes && offsetof(GndSurface, v) == 16 &&
    offsetof(GndSurface, textureIndex) == 32 && offsetof(GndSurface, lightmapIndex) == 34 &&
    offsetof(GndSurface, colour) == 36 && std::is_trivially_copyable_v<GndSurface>;
constexpr bool kCubeMatchesRecord =
    kLittleEndian && sizeof(GndCube) == kCubeBytes && offsetof(GndCube, topSurface) == 16 &&
    offsetof(GndCube, frontSurface) == 20 && offsetof(GndCube, rightSurface) == 24 &&
    std::is_trivially_copyable_v<GndCube>;

// Surfaces are checked and copied a cache-sized run at a time, so that the check's reads
// bring in the bytes the copy then takes. False for a surface naming a texture or lightmap that
// does not exist (-1 is an untextured surface).
bool ReadSurfaces(const uint8_t* at, size_t count, int32_t textureCount, int32_t lightmapCount,
                  std::vector<GndSurface>& out) {
    constexpr size_t kRun = 1024;
    out.clear();
    if constexpr (kSurfaceMatchesRecord)
        out.reserve(count);
    else
        out.resize(count);
    for (size_t first = 0; first < count; first += kRun) {
        const size_t n = std::min(kRun, count - first);
        const uint8_t* run = at + first * kSurfaceBytes;
        // One verdict per run: a branch per record costs more than the compares.
        bool bad = false;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* record = run + i * kSurfaceBytes;
            const int16_t textureIndex = static_cast<int16_t>(ReadU16LE(record + 32));
            bad |= (textureIndex < -1) | (textureIndex >= textureCount) |
                   (ReadU16LE(record + 34) >= lightmapCount);
        }
        if (bad)
            return false;
        if constexpr (kSurfaceMatchesRecord) {
            AppendRecords(out, run, n);
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* record = run + i * kSurfaceBytes;
            GndSurface& s = out[first + i];
            for (int k = 0; k < 4; ++k) {
                s.u[k] = ReadF32LE(record + 4 * k);
                s.v[k] = ReadF32LE(record + 16 + 4 * k);
            }
            s.textureIndex = static_cast<int16_t>(ReadU16LE(record + 32));
            s.lightmapIndex = ReadU16LE(record + 34);
            s.colour = ReadU32LE(record + 36);
        }
    }
    return true;
}

void ReadCubes(const uint8_t* at, size_t count, std::vector<GndCube>& out) {
    if constexpr (kCubeMatchesRecord) {
        CopyRecords(out, at, count);
        return;
    }
    out.resize(count);
    for (GndCube& c : out) {
        for (int k = 0; k < 4; ++k)
            c.height[k] = ReadF32LE(at + 4 * k);
        c.topSurface = ReadI32LE(at + 16);
        c.frontSurface = ReadI32LE(at + 20);
        c.rightSurface = ReadI32LE(at + 24);
        at += kCubeBytes;
    }
}

// Checked and copied a cache-sized run at a time, as the surfaces are. False for a record naming
// a block that does not exist.
bool ReadLightmapRecords(const uint8_t* at, size_t count, uint32_t blockCount,
                         std::vector<std::array<uint32_t, 4>>& out) {
    constexpr size_t kRun = 1024;
    constexpr bool kMatchesRecord =
        kLittleEndian && sizeof(std::array<uint32_t, 4>) == kLightmapRecordBytes;
    out.clear();
    out.reserve(count);
    for (size_t first = 0; first < count; first += kRun) {
        const size_t n = std::min(kRun, count - first);
        const uint8_t* run = at + first * kLightmapRecordBytes;
        uint32_t highest = 0;
        for (size_t i = 0; i < n * 4; ++i)
            highest = std::max(highest, ReadU32LE(run + 4 * i));
        if (highest >= blockCount)
            return false;
        if constexpr (kMatchesRecord) {
            AppendRecords(out, run, n);
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            std::array<uint32_t, 4> record;
            for (int k = 0; k < 4; ++k)
                record[k] = ReadU32LE(run + i * kLightmapRecordBytes + 4 * k);
            out.push_back(record);
        }
    }
    return true;
}

} // namespace

bool CGndRes::Load(const char* name) {
    CFile file;
    if (!file.Open(name))
        return false;
    return LoadFromBuffer(file.GetData(), file.GetSize());
}

void CGndRes::Reset() {
    m_textureNames.clear();
    m_lightmaps.clear();
    m_lightmapRecords.clear();
    m_lightmapBlocks.clear();
    m_surfaces.clear();
    m_cubes.clear();
}

bool CGndRes::LoadFromBuffer(const uint8_t* data, size_t size) {
    Reset();
    CFileReader reader(data, size);
    if (!ReadMagic(reader, kMagic))
        return false;
    m_valid = 1;
    m_major = reader.U8();
    m_minor = reader.U8();
    if (reader.Failed() || m_major != 1 || m_minor < 7)
        return false;

    // Every failure below leaves an empty resource, as if nothing had been read.
    auto refuse = [this] {
        Reset();
        m_width = m_height = 0;
        m_textureCount = m_surfaceCount = m_lightmapCount = 0;
        return false;
    };

    m_width = reader.I32();
    m_height = reader.I32();
    m_cubeSize = reader.F32();
    m_textureCount = reader.I32();
    const int32_t nameLength = reader.I32();
    // A name takes at least one byte, so an empty length cannot promise endless names.
    if (reader.Failed() || m_width < 0 || m_height < 0 || m_textureCount < 0 ||
        (m_textureCount > 0 && nameLength < 1) ||
        !HasRecords(reader, m_textureCount, static_cast<size_t>(nameLength > 0 ? nameLength : 1)))
        return refuse();
    m_textureNames.reserve(static_cast<size_t>(m_textureCount));
    for (int32_t i = 0; i < m_textureCount; ++i)
        m_textureNames.push_back(FixedText(reader, static_cast<size_t>(nameLength)));

    m_lightmapCount = reader.I32();
    reader.Skip(12);
    if (reader.Failed() || m_lightmapCount < 0)
        return refuse();
    if (m_minor == 7) {
        if (!HasRecords(reader, m_lightmapCount, kGndLightmapBytes))
            return refuse();
        const size_t bytes = static_cast<size_t>(m_lightmapCount) * kGndLightmapBytes;
        m_lightmaps.assign(reader.Here(), reader.Here() + bytes);
        reader.Skip(bytes);
    } else {
        if (!HasRecords(reader, m_lightmapCount, kLightmapRecordBytes))
            return refuse();
        const size_t recordCount = static_cast<size_t>(m_lightmapCount);
        const uint8_t* at = reader.Take(recordCount * kLightmapRecordBytes);
        const int32_t blockCount = reader.I32();
        if (reader.Failed() || !HasRecords(reader, blockCount, kLightmapBlockBytes))
            return refuse();
        if (!ReadLightmapRecords(at, recordCount, static_cast<uint32_t>(blockCount),
                                 m_lightmapRecords))
            return refuse();
        const size_t bytes = static_cast<size_t>(blockCount) * kLightmapBlockBytes;
        m_lightmapBlocks.assign(reader.Here(), reader.Here() + bytes);
        reader.Skip(bytes);
    }

    m_surfaceCount = reader.I32();
    if (reader.Failed() || !HasRecords(reader, m_surfaceCount, kSurfaceBytes))
        return refuse();
    const uint8_t* at = reader.Take(static_cast<size_t>(m_surfaceCount) * kSurfaceBytes);
    if (!ReadSurfaces(at, static_cast<size_t>(m_surfaceCount), m_textureCount, m_lightmapCount,
                      m_surfaces))
        return refuse();

    if (!HasRecords(reader, static_cast<int64_t>(m_width) * m_height, kCubeBytes))
        return refuse();
    const size_t cubeCount = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    at = reader.Take(cubeCount * kCubeBytes);
    ReadCubes(at, cubeCount, m_cubes);
    if (reader.Failed())
        return refuse();
    return true;
}

const GndSurface* CGndRes::GetSurface(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_surfaces.size()))
        return nullptr;
    return &m_surfaces[static_cast<size_t>(index)];
}

const GndCube* CGndRes::GetCube(int32_t x, int32_t y) const {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height || m_cubes.empty())
        return nullptr;
    return &m_cubes[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
}

uint8_t DecodeLightmapValue(const uint8_t* block, int i) {
    const int bit = 5 * i;
    const int byte = bit / 8;
    const int shift = bit % 8;
    // Two bytes hold the five bits wherever they start; the last value ends inside byte 39.
    unsigned pair = static_cast<unsigned>(block[byte]) << 8;
    if (byte + 1 < static_cast<int>(kLightmapBlockBytes))
        pair |= block[byte + 1];
    const unsigned value = (pair >> (11 - shift)) & 0x1F;
    return static_cast<uint8_t>(value << 3);
}

bool CGndRes::GetLightmap(int index, GndLightmap& out) const {
    out.fill(0);
    if (index < 0 || index >= m_lightmapCount)
        return false;
    if (m_minor == 7) {
        const uint8_t* src = m_lightmaps.data() + static_cast<size_t>(index) * kGndLightmapBytes;
        std::copy(src, src + kGndLightmapBytes, out.begin());
        return true;
    }
    const auto& record = m_lightmapRecords[static_cast<size_t>(index)];
    const uint8_t* blocks[4];
    for (int k = 0; k < 4; ++k)
        blocks[k] = m_lightmapBlocks.data() + static_cast<size_t>(record[k]) * kLightmapBlockBytes;
    for (int i = 0; i < kLightmapTexels; ++i) {
        const int p = i / 8 + (i % 8) * 8; // the block's grid is the lightmap's transposed
        out[static_cast<size_t>(p)] = DecodeLightmapValue(blocks[0], i);
        for (int c = 0; c < 3; ++c)
            out[static_cast<size_t>(64 + 3 * p + c)] = DecodeLightmapValue(blocks[c + 1], i);
    }
    return true;
}

void RegisterGroundResources() {
    GetResMgr().SetPrototype("gnd", std::make_unique<CGndRes>());
}
