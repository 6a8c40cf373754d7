/*
 * Turns fixture structs into the bytes of altitude, ground, world and model files, so a loader can
 * be fed files made in memory. Each writer walks its format from front to back into one MapBytes,
 * and the version numbers in the fixture decide which fields are written. Nothing is validated:
 * sizes, versions and some counts go out as the fixture states them, even where they contradict
 * the data that follows.
 */
#include "support/map_writers.h"

#include <algorithm>

namespace {

// Compares the version as a pair, major first: 2.1 is at least 1.9 although its minor is smaller.
bool AtLeast(uint8_t major, uint8_t minor, int wantMajor, int wantMinor) {
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

void Vec(MapBytes& b, const Vector3d& v) {
    b.F32(v.x).F32(v.y).F32(v.z);
}

} // namespace

// The cells are written as given and not checked against width times height, so a fixture can
// claim more or fewer than it holds.
std::vector<uint8_t> WriteAltitude(const AltitudeFixture& f) {
    MapBytes b;
    b.Raw(f.magic).U8(f.major).U8(f.minor).I32(f.width).I32(f.height);
    for (const AttrCell& c : f.cells) {
        for (float h : c.height)
            b.F32(h);
        b.I32(c.type);
    }
    return b.Bytes();
}

// Packs 64 values of 5 bits into 320 bits, which is 40 bytes, with no padding between them. Bits
// of a value above 0x1F are dropped.
std::array<uint8_t, 40> EncodeLightmapBlock(const std::array<uint8_t, 64>& values) {
    std::array<uint8_t, 40> block{};
    for (int i = 0; i < 64; ++i)
        for (int k = 0; k < 5; ++k)
            if (values[static_cast<size_t>(i)] & (0x10 >> k)) {
                // The highest bit of a value comes first, and bit 0 of the block is the top bit of
                // byte 0. The top bit of value 1 is bit 5, so it sets 0x04 in byte 0; value 2
                // starts at bit 10, in byte 1.
                const int bit = 5 * i + k;
                block[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(0x80 >> (bit % 8));
            }
    return block;
}

std::vector<uint8_t> WriteGround(const GroundFixture& f) {
    MapBytes b;
    b.Raw(f.magic).U8(f.major).U8(f.minor).I32(f.width).I32(f.height).F32(f.cubeSize);
    b.I32(static_cast<int32_t>(f.textureNames.size())).I32(f.nameLength);
    // A length the file cannot hold still writes short fields, so the loader sees the claim.
    const size_t field =
        f.nameLength <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(f.nameLength), 256);
    // The count and the length are already written, so with a length of 0 or less the names are
    // simply absent. Text must not be called with a field of 0.
    for (const std::string& name : f.textureNames)
        if (field > 0)
            b.Text(name, field);
    // Only the minor number is looked at. At 7 the lightmaps are written whole; at any other,
    // records come first and then a second counted list of blocks.
    if (f.minor == 7) {
        b.I32(static_cast<int32_t>(f.lightmaps.size())).I32(0).I32(0).I32(0);
        for (const GndLightmap& l : f.lightmaps)
            for (uint8_t v : l)
                b.U8(v);
    } else {
        b.I32(static_cast<int32_t>(f.lightmapRecords.size())).I32(0).I32(0).I32(0);
        for (const auto& r : f.lightmapRecords)
            for (uint32_t v : r)
                b.U32(v);
        b.I32(static_cast<int32_t>(f.lightmapBlocks.size()));
        for (const auto& block : f.lightmapBlocks)
            for (uint8_t v : block)
                b.U8(v);
    }
    b.I32(static_cast<int32_t>(f.surfaces.size()));
    for (const GndSurface& s : f.surfaces) {
        for (float u : s.u)
            b.F32(u);
        for (float v : s.v)
            b.F32(v);
        b.I16(s.textureIndex).U16(s.lightmapIndex).U32(s.colour);
    }
    // The cubes have no count in front, unlike the surfaces; the width and height in the header
    // are the only sizes that speak for them.
    for (const GndCube& c : f.cubes) {
        for (float h : c.height)
            b.F32(h);
        b.I32(c.topSurface).I32(c.frontSurface).I32(c.rightSurface);
    }
    return b.Bytes();
}

// Fields appear by version, and their order in the file is not the order of the versions that
// brought them in: the 1.7 float comes before the 1.6 bounds. Moving a block to sort the checks
// would change the layout.
std::vector<uint8_t> WriteWorld(const WorldFixture& f) {
    const uint8_t ma = f.major, mi = f.minor;
    MapBytes b;
    // The first name field is a fixed text, not taken from the fixture.
    b.Raw(f.magic).U8(ma).U8(mi).Text("dropped", 40).Text(f.groundFile, 40);
    if (AtLeast(ma, mi, 1, 4))
        b.Text(f.altitudeFile, 40);
    b.Text(f.thirdFile, 40);
    if (AtLeast(ma, mi, 1, 3))
        b.F32(f.waterLevel);
    if (AtLeast(ma, mi, 1, 8))
        b.I32(f.waterType).F32(f.waveHeight).F32(f.waveSpeed).F32(f.wavePitch);
    if (AtLeast(ma, mi, 1, 9))
        b.I32(f.waterAnimSpeed);
    if (AtLeast(ma, mi, 1, 5)) {
        b.I32(f.lightAngleY).I32(f.lightAngleX);
        for (float c : f.diffuse)
            b.F32(c);
        for (float c : f.ambient)
            b.F32(c);
    }
    // A constant holds this place; the fixture has no say in it.
    if (AtLeast(ma, mi, 1, 7))
        b.F32(123.0f);
    if (AtLeast(ma, mi, 1, 6))
        for (int32_t v : f.bounds)
            b.I32(v);
    // An objectCount of -1 means the true number. Any other value is written as it stands, so a
    // file can claim 5 objects and hold 2.
    b.I32(f.objectCount == -1 ? static_cast<int32_t>(f.objects.size()) : f.objectCount);
    for (const WorldObjectFixture& o : f.objects) {
        b.I32(o.kind);
        switch (o.kind) {
        case 1:
            if (AtLeast(ma, mi, 1, 3))
                b.Text(o.model.name, 40)
                    .I32(o.model.animType)
                    .F32(o.model.animSpeed)
                    .I32(o.model.blockType);
            b.Text(o.model.modelName, 80).Text(o.model.nodeName, 80);
            Vec(b, o.model.position);
            Vec(b, o.model.rotation);
            Vec(b, o.model.scale);
            break;
        case 2:
            // An object of kind 2 is 108 zero bytes: it takes up its room in the file but carries
            // no data from the fixture.
            b.Zeros(108);
            break;
        case 3:
            b.Text(o.sound.name, 80).Text(o.sound.waveName, 80);
            Vec(b, o.sound.position);
            b.F32(o.sound.volume).I32(o.sound.values[0]).I32(o.sound.values[1]).F32(o.sound.range);
            if (ma >= 2)
                b.F32(o.sound.cycle);
            break;
        case 4:
            for (uint8_t v : o.effect.bytes)
                b.U8(v);
            break;
        // An unknown kind is written as its number alone, with no body after it.
        default:
            break;
        }
    }
    // Exactly version 2.1, not from 2.1 on. The nodes are written without a count.
    if (ma == 2 && mi == 1)
        for (const StoredTreeNode& n : f.storedTree) {
            Vec(b, n.boxMax);
            Vec(b, n.boxMin);
            Vec(b, n.halfExtents);
            Vec(b, n.centre);
        }
    return b.Bytes();
}

// The layout depends on the minor number alone; the major is written but never compared.
std::vector<uint8_t> WriteModel(const ModelFixture& f) {
    const uint8_t mi = f.minor;
    MapBytes b;
    b.Raw(f.magic).U8(f.major).U8(mi).I32(f.animLength).I32(f.shadeType);
    if (mi >= 4)
        b.U8(f.alpha);
    b.Zeros(16).I32(static_cast<int32_t>(f.textures.size()));
    for (const std::string& t : f.textures)
        b.Text(t, 40);
    b.Text(f.mainNode, 40).I32(static_cast<int32_t>(f.nodes.size()));
    for (const ModelNodeFixture& n : f.nodes) {
        b.Text(n.name, 40).Text(n.parent, 40).I32(static_cast<int32_t>(n.textureIndices.size()));
        for (int32_t i : n.textureIndices)
            b.I32(i);
        for (float v : n.offset)
            b.F32(v);
        Vec(b, n.position);
        b.F32(n.angle);
        Vec(b, n.axis);
        Vec(b, n.scale);
        b.I32(static_cast<int32_t>(n.vertices.size()));
        for (const Vector3d& v : n.vertices)
            Vec(b, v);
        b.I32(static_cast<int32_t>(n.texVertices.size()));
        for (const TextureVertex& tv : n.texVertices) {
            // Minor 1 has no colour here, so a texture vertex takes 8 bytes instead of 12.
            if (mi != 1)
                b.U32(tv.colour);
            b.F32(tv.u).F32(tv.v);
        }
        b.I32(static_cast<int32_t>(n.faces.size()));
        for (const ModelFace& face : n.faces) {
            for (uint16_t i : face.vertexIndex)
                b.U16(i);
            for (uint16_t i : face.texVertexIndex)
                b.U16(i);
            b.U16(face.textureIndex).U16(face.padding).I32(face.twoSided);
            // With the smooth group a face takes 24 bytes, without it 20.
            if (mi != 1)
                b.I32(face.smoothGroup);
        }
        b.I32(static_cast<int32_t>(n.rotationKeys.size()));
        for (const RotationKey& k : n.rotationKeys)
            b.I32(k.time).F32(k.x).F32(k.y).F32(k.z).F32(k.w);
        // At minor 5 each node has its own position keys; up to 4 there is a single list after all
        // the nodes. A position key ends in a zero word, which makes it 20 bytes, as long as a
        // rotation key.
        if (mi == 5) {
            b.I32(static_cast<int32_t>(n.positionKeys.size()));
            for (const PositionKey& k : n.positionKeys)
                b.I32(k.time).F32(k.x).F32(k.y).F32(k.z).U32(0);
        }
    }
    if (mi <= 4) {
        b.I32(static_cast<int32_t>(f.mainPositionKeys.size()));
        for (const PositionKey& k : f.mainPositionKeys)
            b.I32(k.time).F32(k.x).F32(k.y).F32(k.z).U32(0);
    }
    // The count is written for every minor, but at 1 and below no boxes follow it, whatever it
    // says. As with the world's objects, -1 means the true number.
    b.I32(f.boxCount == -1 ? static_cast<int32_t>(f.boxes.size()) : f.boxCount);
    if (mi >= 2)
        for (const VolumeBox& box : f.boxes) {
            Vec(b, box.size);
            Vec(b, box.position);
            Vec(b, box.rotation);
            if (mi >= 3)
                b.I32(box.flag);
        }
    return b.Bytes();
}

// A square of 10 by 10 in the plane y = 0, cut into the triangles 0-1-2 and 0-2-3. Texture
// vertices use the same indices as the corners; the fourth has colour 0 where the others have
// 0xFFFFFFFF.
ModelNodeFixture QuadNode(const std::string& name, const std::string& parent) {
    ModelNodeFixture n;
    n.name = name;
    n.parent = parent;
    n.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    n.texVertices = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 1, 1}, {0, 0, 1}};
    ModelFace a, c;
    a.vertexIndex[0] = 0;
    a.vertexIndex[1] = 1;
    a.vertexIndex[2] = 2;
    a.texVertexIndex[0] = 0;
    a.texVertexIndex[1] = 1;
    a.texVertexIndex[2] = 2;
    // The second triangle keeps corner 0 from the copy and replaces the other two.
    c = a;
    c.vertexIndex[1] = 2;
    c.vertexIndex[2] = 3;
    c.texVertexIndex[1] = 2;
    c.texVertexIndex[2] = 3;
    n.faces = {a, c};
    return n;
}
