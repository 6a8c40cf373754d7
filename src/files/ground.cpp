/*
 * Reads a ground file and gives out its surfaces, cubes and lightmaps one at a time. Parse checks
 * sizes and cross-references once, then keeps raw pointers into the file bytes held by m_file;
 * GetSurface, GetCube and GetLightmap decode a record when asked. The getters lean on those
 * checks, so a new field or index must be validated in Parse first. Where no record pointer is
 * set, surfaces, cubes and the plain lightmaps come from the resource's own vectors instead. File
 * buffers pass through one spare shared by the ground resources, to be used again by the next
 * load.
 */
#include "files/ground.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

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
// Reordering or padding the struct makes this false, and DecodeSurface then reads field by field
// with the same result.
constexpr bool kSurfaceMatchesRecord =
    kLittleEndian && sizeof(GndSurface) == kSurfaceBytes && offsetof(GndSurface, v) == 16 &&
    offsetof(GndSurface, textureIndex) == 32 && offsetof(GndSurface, lightmapIndex) == 34 &&
    offsetof(GndSurface, colour) == 36 && std::is_trivially_copyable_v<GndSurface>;
constexpr bool kCubeMatchesRecord =
    kLittleEndian && sizeof(GndCube) == kCubeBytes && offsetof(GndCube, topSurface) == 16 &&
    offsetof(GndCube, frontSurface) == 20 && offsetof(GndCube, rightSurface) == 24 &&
    std::is_trivially_copyable_v<GndCube>;

// One verdict per run of records: a branch per record costs more than the compares. False for a
// surface naming a texture or lightmap that does not exist (-1 is an untextured surface).
bool SurfacesValid(const uint8_t* at, size_t count, int32_t textureCount, int32_t lightmapCount) {
    bool bad = false;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* record = at + i * kSurfaceBytes;
        const int16_t textureIndex = static_cast<int16_t>(ReadU16LE(record + 32));
        // Single bars evaluate all three tests without branching. With 3 textures, -1 to 2 pass.
        // The lightmap number is unsigned and has no "none" value, so 65535 is an ordinary index
        // that must exist.
        bad |= (textureIndex < -1) | (textureIndex >= textureCount) |
               (ReadU16LE(record + 34) >= lightmapCount);
    }
    return !bad;
}

// False for a lightmap record naming a block that does not exist.
bool LightmapRecordsValid(const uint8_t* at, size_t count, uint32_t blockCount) {
    uint32_t highest = 0;
    // Each 16-byte record is four block numbers, so checking the highest of them checks them all:
    // with 10 blocks, 9 passes and 10 fails.
    for (size_t i = 0; i < count * 4; ++i)
        highest = std::max(highest, ReadU32LE(at + 4 * i));
    // No records is valid even with no blocks, where 0 < 0 would refuse it.
    return count == 0 || highest < blockCount;
}

GndSurface DecodeSurface(const uint8_t* record) {
    GndSurface s;
    if constexpr (kSurfaceMatchesRecord) {
        std::memcpy(static_cast<void*>(&s), record, sizeof s);
        return s;
    }
    for (int k = 0; k < 4; ++k) {
        s.u[k] = ReadF32LE(record + 4 * k);
        s.v[k] = ReadF32LE(record + 16 + 4 * k);
    }
    s.textureIndex = static_cast<int16_t>(ReadU16LE(record + 32));
    s.lightmapIndex = ReadU16LE(record + 34);
    s.colour = ReadU32LE(record + 36);
    return s;
}

GndCube DecodeCube(const uint8_t* record) {
    GndCube c;
    if constexpr (kCubeMatchesRecord) {
        std::memcpy(static_cast<void*>(&c), record, sizeof c);
        return c;
    }
    for (int k = 0; k < 4; ++k)
        c.height[k] = ReadF32LE(record + 4 * k);
    c.topSurface = ReadI32LE(record + 16);
    c.frontSurface = ReadI32LE(record + 20);
    c.rightSurface = ReadI32LE(record + 24);
    return c;
}

} // namespace

namespace {
CSpareFileBuffer g_spareFile;
} // namespace

CGndRes::~CGndRes() { ReleaseFile(); }

// The record pointers still aim at the old bytes after this, so a resource that lives on must
// clear them, as Reset does.
void CGndRes::ReleaseFile() {
    g_spareFile.Keep(m_file);
    m_file = {};
}

bool CGndRes::Load(const char* name) {
    std::vector<uint8_t> bytes = g_spareFile.Take();
    uint32_t size = 0;
    // The read goes into a separate buffer, so if it fails the ground loaded earlier is still
    // whole. The buffer goes back to the spare either way.
    if (!ReadWholeFileInto(name, bytes, &size)) {
        g_spareFile.Keep(bytes);
        return false;
    }
    Reset();
    m_file = std::move(bytes);
    // Parse gets the size that was read, not the vector's own, which need not be the same.
    return Parse(m_file.data(), size);
}

bool CGndRes::LoadFromBuffer(const uint8_t* data, size_t size) {
    // Releases the current file first, so data must not point into this resource's own bytes.
    Reset();
    if (!data)
        return Parse(nullptr, 0);
    try {
        // Reserving the extra byte too means the copy and the push_back below need no further
        // allocation, so this is the one place that can run out of memory.
        m_file.reserve(size + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_file.assign(data, data + size);
    m_file.push_back(0);
    // The added zero byte is not counted in the size.
    return Parse(m_file.data(), size);
}

void CGndRes::Reset() {
    m_textureNames.clear();
    m_lightmaps.clear();
    m_surfaces.clear();
    m_cubes.clear();
    ReleaseFile();
    m_lightmapBytes = m_lightmapRecords = m_lightmapBlocks = nullptr;
    m_surfaceRecords = m_cubeRecords = nullptr;
}

// Walks the file in order: magic, version, dimensions, texture names, lightmaps, surfaces, cubes.
// Each count is tested against what the reader has left before anything is taken or reserved, so a
// false count cannot cause a huge allocation. The data must live as long as the resource, since
// the record pointers aim into it.
bool CGndRes::Parse(const uint8_t* data, size_t size) {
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
    // With no textures this may be zero or negative; the check below then uses 1, as a negative
    // length cast to size_t would be huge.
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
    const size_t lightmapCount = static_cast<size_t>(m_lightmapCount);
    // Minor version 7 stores each lightmap whole. Later ones store records of four block numbers,
    // followed by a pool of packed blocks that lightmaps can share.
    if (m_minor == 7) {
        if (!HasRecords(reader, m_lightmapCount, kGndLightmapBytes))
            return refuse();
        m_lightmapBytes = reader.Take(lightmapCount * kGndLightmapBytes);
    } else {
        if (!HasRecords(reader, m_lightmapCount, kLightmapRecordBytes))
            return refuse();
        const uint8_t* records = reader.Take(lightmapCount * kLightmapRecordBytes);
        const int32_t blockCount = reader.I32();
        if (reader.Failed() || !HasRecords(reader, blockCount, kLightmapBlockBytes) ||
            !LightmapRecordsValid(records, lightmapCount, static_cast<uint32_t>(blockCount)))
            return refuse();
        // Set once every block number is known to exist; GetLightmap follows them without looking
        // again.
        m_lightmapRecords = records;
        m_lightmapBlocks = reader.Take(static_cast<size_t>(blockCount) * kLightmapBlockBytes);
    }

    m_surfaceCount = reader.I32();
    if (reader.Failed() || !HasRecords(reader, m_surfaceCount, kSurfaceBytes))
        return refuse();
    const size_t surfaceCount = static_cast<size_t>(m_surfaceCount);
    const uint8_t* surfaces = reader.Take(surfaceCount * kSurfaceBytes);
    // Needs the texture and lightmap counts, which is possible because both come earlier in the
    // file.
    if (!SurfacesValid(surfaces, surfaceCount, m_textureCount, m_lightmapCount))
        return refuse();
    m_surfaceRecords = surfaces;

    // Widened before multiplying: 70000 by 70000 is 4900000000, which does not fit in 32 bits.
    if (!HasRecords(reader, static_cast<int64_t>(m_width) * m_height, kCubeBytes))
        return refuse();
    const size_t cubeCount = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_cubeRecords = reader.Take(cubeCount * kCubeBytes);
    if (reader.Failed())
        return refuse();
    return true;
}

// On false, out is left untouched.
bool CGndRes::GetSurface(int32_t index, GndSurface& out) const {
    if (m_surfaceRecords) {
        if (index < 0 || index >= m_surfaceCount)
            return false;
        out = DecodeSurface(m_surfaceRecords + static_cast<size_t>(index) * kSurfaceBytes);
        return true;
    }
    if (index < 0 || index >= static_cast<int32_t>(m_surfaces.size()))
        return false;
    out = m_surfaces[static_cast<size_t>(index)];
    return true;
}

bool CGndRes::GetCube(int32_t x, int32_t y, GndCube& out) const {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height)
        return false;
    // Cubes lie row by row: in a ground 10 wide, x = 3, y = 2 is cube 23.
    const size_t at =
        static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width);
    if (m_cubeRecords) {
        out = DecodeCube(m_cubeRecords + at * kCubeBytes);
        return true;
    }
    if (at >= m_cubes.size())
        return false;
    out = m_cubes[at];
    return true;
}

// The caller provides room for m_width cubes. A row outside the ground yields default cubes, not
// an error, because GetCube leaves out[x] alone when it fails.
void CGndRes::GetCubeRow(int32_t y, GndCube* out) const {
    if (m_cubeRecords && y >= 0 && y < m_height) {
        const uint8_t* row = m_cubeRecords + static_cast<size_t>(y) *
                                                 static_cast<size_t>(m_width) * kCubeBytes;
        // The row in one copy: cube by cube through a record in between, each cube's second
        // half was read back across the two stores that made it, a read that waits for both.
        if constexpr (kCubeMatchesRecord) {
            if (m_width > 0)
                std::memcpy(static_cast<void*>(out), row,
                            static_cast<size_t>(m_width) * kCubeBytes);
            return;
        }
        for (int32_t x = 0; x < m_width; ++x)
            out[x] = DecodeCube(row + static_cast<size_t>(x) * kCubeBytes);
        return;
    }
    for (int32_t x = 0; x < m_width; ++x) {
        out[x] = GndCube{};
        GetCube(x, y, out[x]);
    }
}

// Unpacks the i-th five-bit value, counted from the top bit of the first byte. For i = 3 the bits
// start at 15, so byte 1, shift 7: the pair moved right by 4 leaves the last bit of byte 1 and the
// top four of byte 2. The index must be 0 to 63.
uint8_t DecodeLightmapValue(const uint8_t* block, int i) {
    const int bit = 5 * i;
    const int byte = bit / 8;
    const int shift = bit % 8;
    // Two bytes hold the five bits wherever they start; the last value ends inside byte 39.
    unsigned pair = static_cast<unsigned>(block[byte]) << 8;
    // Value 63 starts at bit 315, in byte 39 with shift 3, and needs nothing from a following
    // byte, so the block is not read past its end.
    if (byte + 1 < static_cast<int>(kLightmapBlockBytes))
        pair |= block[byte + 1];
    const unsigned value = (pair >> (11 - shift)) & 0x1F;
    // Scales five bits to a byte: 31 becomes 248, so full 255 does not occur.
    return static_cast<uint8_t>(value << 3);
}

bool CGndRes::GetLightmap(int index, GndLightmap& out) const {
    // A caller that ignores the result gets zeros, not an earlier lightmap.
    out.fill(0);
    if (index < 0 || index >= m_lightmapCount)
        return false;
    if (m_minor == 7) {
        const uint8_t* from = m_lightmapBytes ? m_lightmapBytes : m_lightmaps.data();
        const size_t at = static_cast<size_t>(index) * kGndLightmapBytes;
        // Bytes from the file were measured in Parse; the vector has no such guarantee and is
        // checked here.
        if (!m_lightmapBytes && at + kGndLightmapBytes > m_lightmaps.size())
            return false;
        std::copy(from + at, from + at + kGndLightmapBytes, out.begin());
        return true;
    }
    if (!m_lightmapRecords)
        return false;
    const uint8_t* record = m_lightmapRecords + static_cast<size_t>(index) * kLightmapRecordBytes;
    const uint8_t* blocks[4];
    for (int k = 0; k < 4; ++k)
        blocks[k] =
            m_lightmapBlocks + static_cast<size_t>(ReadU32LE(record + 4 * k)) * kLightmapBlockBytes;
    for (int i = 0; i < kLightmapTexels; ++i) {
        // For i = 10 this is 1 + 2 * 8 = 17.
        const int p = i / 8 + (i % 8) * 8; // the block's grid is the lightmap's transposed
        // Block 0 fills the first 64 bytes, one per texel. Blocks 1 to 3 interleave after them,
        // three bytes per texel: texel 17 has its three at 115, 116 and 117.
        out[static_cast<size_t>(p)] = DecodeLightmapValue(blocks[0], i);
        for (int c = 0; c < 3; ++c)
            out[static_cast<size_t>(64 + 3 * p + c)] = DecodeLightmapValue(blocks[c + 1], i);
    }
    return true;
}

void RegisterGroundResources() {
    GetResMgr().SetPrototype("gnd", std::make_unique<CGndRes>());
}
