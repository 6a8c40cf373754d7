#include "files/ground.h"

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
        m_lightmapRecords.resize(static_cast<size_t>(m_lightmapCount));
        for (auto& record : m_lightmapRecords)
            for (uint32_t& block : record)
                block = reader.U32();
        const int32_t blockCount = reader.I32();
        if (reader.Failed() || !HasRecords(reader, blockCount, kLightmapBlockBytes))
            return refuse();
        const size_t bytes = static_cast<size_t>(blockCount) * kLightmapBlockBytes;
        m_lightmapBlocks.assign(reader.Here(), reader.Here() + bytes);
        reader.Skip(bytes);
        for (const auto& record : m_lightmapRecords)
            for (uint32_t block : record)
                if (block >= static_cast<uint32_t>(blockCount))
                    return refuse();
    }

    m_surfaceCount = reader.I32();
    if (reader.Failed() || !HasRecords(reader, m_surfaceCount, kSurfaceBytes))
        return refuse();
    m_surfaces.resize(static_cast<size_t>(m_surfaceCount));
    for (GndSurface& s : m_surfaces) {
        for (float& u : s.u)
            u = reader.F32();
        for (float& v : s.v)
            v = reader.F32();
        s.textureIndex = static_cast<int16_t>(reader.U16());
        s.lightmapIndex = reader.U16();
        s.colour = reader.U32();
        // -1 is an untextured surface; anything else must name a texture and a lightmap.
        if (s.textureIndex < -1 || s.textureIndex >= m_textureCount ||
            s.lightmapIndex >= m_lightmapCount)
            return refuse();
    }

    if (!HasRecords(reader, static_cast<int64_t>(m_width) * m_height, kCubeBytes))
        return refuse();
    m_cubes.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    for (GndCube& c : m_cubes) {
        for (float& h : c.height)
            h = reader.F32();
        c.topSurface = reader.I32();
        c.frontSurface = reader.I32();
        c.rightSurface = reader.I32();
    }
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
