/*
 * Turns the in-memory fixtures into the bytes of each format, in one forward pass over a MapBytes
 * buffer. Counts are taken from the vectors and go ahead of their items, so a fixture needs only
 * its contents filled in; a few override fields let a test store a count that disagrees with them.
 * In the sprite, action and model set writers, version tests decide which fields exist, and their
 * order is the file layout. WhiteSquareSprite and OneLayerActions build small fixtures to pass to
 * WriteSprite and WriteAction.
 */
#include "support/sprite_writers.h"

#include "files/sprite.h"
#include "support/map_bytes.h"

namespace {
// A fixed field of n bytes; a text of n bytes or more fills it without a terminator.
void Field(MapBytes& b, const std::string& text, size_t n) {
    // A text of exactly n bytes takes this branch too: 40 characters in a 40-byte field leave no
    // room for a zero.
    if (text.size() >= n)
        b.Raw(text.substr(0, n));
    else
        b.Text(text, n);
}
} // namespace

// Later versions add parts in different places: 0x101 a palette at the very end, 0x200 a second
// count in the header and the 32-bit frames before the palette, 0x201 coded instead of raw
// indexes.
std::vector<uint8_t> WriteSprite(const SpriteFixture& f) {
    MapBytes b;
    b.Raw("SP").U16(f.version).U16(static_cast<uint16_t>(f.paletteFrames.size()));
    if (f.version >= 0x200)
        b.U16(static_cast<uint16_t>(f.colourFrames.size()));
    for (const SpriteFrameFixture& frame : f.paletteFrames) {
        b.U16(frame.width).U16(frame.height);
        // Raw indexes carry no length, so the vector must hold exactly width x height bytes or
        // everything after it shifts.
        if (f.version < 0x201) {
            b.Append(frame.indexes);
        } else {
            // The encoder gets a bare pointer and the frame's size, so the indexes must cover the
            // whole frame here as well.
            std::vector<uint8_t> coded =
                EncodeSprRuns(frame.indexes.data(), frame.width, frame.height);
            // The length field has 16 bits, which limits a coded frame to 65535 bytes.
            b.U16(static_cast<uint16_t>(coded.size())).Append(coded);
        }
    }
    if (f.version >= 0x200)
        for (const SpriteFrameFixture& frame : f.colourFrames) {
            b.U16(frame.width).U16(frame.height);
            // Bottom row first, each pixel alpha, blue, green, red.
            for (int row = frame.height - 1; row >= 0; --row)
                for (int x = 0; x < frame.width; ++x) {
                    const uint32_t p = frame.pixels[size_t(row) * frame.width + size_t(x)];
                    // For example, 0xFF102030 is written as FF 30 20 10.
                    b.U8(uint8_t(p >> 24)).U8(uint8_t(p)).U8(uint8_t(p >> 8)).U8(uint8_t(p >> 16));
                }
        }
    if (f.version >= 0x101)
        b.Bytes().insert(b.Bytes().end(), f.palette.begin(), f.palette.end());
    return b.Bytes();
}

std::vector<uint8_t> WritePalette(const std::array<uint8_t, 1024>& entries) {
    return std::vector<uint8_t>(entries.begin(), entries.end());
}

// A layer takes 16 bytes before 0x200 and 44 at 0x205. Event names and delays follow all the
// actions, not the action they belong to.
std::vector<uint8_t> WriteAction(const ActionFixture& f) {
    MapBytes b;
    b.Raw("AC").U16(f.version).U16(static_cast<uint16_t>(f.actions.size())).Zeros(10);
    for (const auto& action : f.actions) {
        b.U32(static_cast<uint32_t>(action.size()));
        for (const ActionFrameFixture& frame : action) {
            for (int32_t v : frame.rect1)
                b.I32(v);
            for (int32_t v : frame.rect2)
                b.I32(v);
            // An override changes only the number stored; the layers written below are still those
            // in the vector. An override of 0 counts, since only negative values mean "use the
            // real size".
            b.I32(frame.layerCount >= 0 ? frame.layerCount
                                        : static_cast<int32_t>(frame.layers.size()));
            for (const ActionLayerFixture& l : frame.layers) {
                b.I32(l.x).I32(l.y).I32(l.spriteIndex).I32(l.mirror);
                if (f.version < 0x200)
                    continue;
                b.U8(l.color[0]).U8(l.color[1]).U8(l.color[2]).U8(l.color[3]);
                b.F32(l.xScale);
                // This sits between the first scale and the angle, so from 0x204 on the angle and
                // sprite type lie four bytes further into the layer.
                if (f.version >= 0x204)
                    b.F32(l.yScale);
                b.I32(l.angle).I32(l.spriteType);
                if (f.version >= 0x205)
                    b.I32(l.width).I32(l.height);
            }
            if (f.version >= 0x200)
                b.I32(frame.eventIndex);
            if (f.version >= 0x203) {
                b.I32(static_cast<int32_t>(frame.attachPoints.size()));
                for (const auto& p : frame.attachPoints)
                    for (int32_t v : p)
                        b.I32(v);
            }
        }
    }
    if (f.version >= 0x201) {
        b.U32(static_cast<uint32_t>(f.events.size()));
        for (const std::string& e : f.events)
            Field(b, e, 40);
    }
    // Exactly one delay per action is written: with three actions and delays {2}, the file gets 2,
    // 4, 4. Surplus delays are dropped.
    if (f.version >= 0x202)
        for (size_t i = 0; i < f.actions.size(); ++i)
            b.F32(i < f.delays.size() ? f.delays[i] : 4.0f);
    return b.Bytes();
}

// The version is only stored and changes nothing in the layout. Each key takes 124 bytes: 8 for
// frame and kind, 72 of state, 16 for the four texture and angle fields, 16 of colour and 12 of
// extra.
std::vector<uint8_t> WriteEffectAnim(const EffectAnimFixture& f) {
    MapBytes b;
    b.Raw("STRM").I32(f.version).I32(f.first).I32(f.second);
    b.I32(f.layerCount >= 0 ? f.layerCount : static_cast<int32_t>(f.layers.size())).Zeros(16);
    for (const EffectLayerFixture& layer : f.layers) {
        b.I32(static_cast<int32_t>(layer.textures.size()));
        for (const std::string& name : layer.textures)
            Field(b, name, 128);
        b.I32(static_cast<int32_t>(layer.keys.size()));
        for (const EffectKeyFixture& k : layer.keys) {
            b.I32(k.frame).I32(k.kind);
            for (float v : k.state)
                b.F32(v);
            b.F32(k.textureFrame).I32(k.textureMode).F32(k.animSpeed).F32(k.angle);
            for (float v : k.color)
                b.F32(v);
            for (uint32_t v : k.extra)
                b.U32(v);
        }
    }
    return b.Bytes();
}

std::vector<uint8_t> WriteLayeredImage(const LayeredImageFixture& f) {
    MapBytes b;
    // Stores the highest index rather than a count: three layers give 2, and no layers give -1.
    b.F32(f.version).U32(0).I32(static_cast<int32_t>(f.layers.size()) - 1);
    for (const auto& layer : f.layers) {
        b.I32(static_cast<int32_t>(layer.size()));
        for (const auto& action : layer) {
            b.I32(static_cast<int32_t>(action.size()));
            for (const LayeredImageFrame& frame : action)
                b.I32(frame.priority).I32(frame.x).I32(frame.y);
        }
    }
    return b.Bytes();
}

// Index 2 with values 10, 0, 5 gives "#action 2 10 0 5". The line end is left to
// WriteModelActionText.
std::string ModelActionLineText(const ModelActionLine& line) {
    std::string text = "#action " + std::to_string(line.index);
    for (int32_t v : line.values)
        text += " " + std::to_string(v);
    return text;
}

std::string WriteModelActionText(const ModelActionFixture& f) {
    std::string text;
    // The last line gets its line end too; no lines give an empty text.
    for (const std::string& line : f.lines)
        text += line + "\r\n";
    return text;
}

std::vector<uint8_t> WriteAnimModelSet(const AnimModelSetFixture& f) {
    MapBytes b;
    // Longer magics are cut to four characters, but shorter ones are not padded and would shift
    // every later field.
    b.Raw(f.magic.substr(0, 4)).U8(f.major).U8(f.minor);
    if (f.major == 1 && f.minor >= 2) {
        b.F32(f.scale);
        for (int32_t v : f.values)
            b.I32(v);
    }
    // Minor 3 alone has this field; the default minor 4 has the scale and values above but not
    // this.
    if (f.major == 1 && f.minor == 3)
        b.I32(f.value255);
    b.I32(f.value2).I32(f.frameCount).I32(f.value0).Zeros(16);
    b.I32(static_cast<int32_t>(f.textures.size()));
    for (const std::string& t : f.textures)
        Field(b, t, 40);
    Field(b, f.mainNode, 40);
    b.I32(static_cast<int32_t>(f.nodes.size()));
    // A negative frame count is stored as given but counts as zero here, so the conversion to
    // size_t cannot turn it into a huge loop bound.
    const size_t frames = f.frameCount > 0 ? size_t(f.frameCount) : 0;
    for (const AnimModelNodeFixture& n : f.nodes) {
        b.U32(n.leadMarker);
        Field(b, n.name, 40);
        Field(b, n.parent, 40);
        b.I32(static_cast<int32_t>(n.textureIndexes.size()));
        for (int32_t i : n.textureIndexes)
            b.I32(i);
        // Only the stored field follows the override; the vertex data below is sized by
        // vertexCount, so a test can make the two disagree.
        b.I32(n.storedVertexCount >= 0 ? n.storedVertexCount : n.vertexCount);
        // Two frames of three vertices need 18 floats. vertexCount must not be negative, as it is
        // converted to an unsigned size.
        const size_t floats = frames * size_t(n.vertexCount) * 3;
        for (size_t i = 0; i < floats; ++i)
            b.F32(i < n.vertices.size() ? n.vertices[i] : 0.0f);
        b.I32(n.textureVertexCount).I32(n.shared);
        // Shared texture vertices are stored once for the node, otherwise once per frame.
        const size_t sets = n.shared ? 1 : frames;
        // The values just count up from 0, so each float shows its own position in the block.
        for (size_t i = 0; i < sets * size_t(n.textureVertexCount) * 3; ++i)
            b.F32(float(i));
        b.I32(static_cast<int32_t>(n.faces.size()));
        for (const auto& face : n.faces)
            b.Bytes().insert(b.Bytes().end(), face.begin(), face.end());
        b.U32(n.trailMarker);
    }
    return b.Bytes();
}

SpriteFixture WhiteSquareSprite(uint16_t side) {
    SpriteFixture spr;
    SpriteFrameFixture frame;
    frame.width = frame.height = side;
    frame.pixels.assign(size_t{side} * side, 0xFFFFFFFFu);
    // The default version 0x201 is late enough for colour frames to be written.
    spr.colourFrames.push_back(frame);
    return spr;
}

ActionFixture OneLayerActions(int32_t layerSide, int actions) {
    ActionLayerFixture layer;
    layer.spriteType = 1;
    layer.width = layer.height = layerSide;
    ActionFrameFixture motion;
    motion.layers = {layer};
    ActionFixture act;
    // Every action gets its own copy of the same single frame.
    act.actions.assign(size_t(actions), {motion});
    return act;
}
