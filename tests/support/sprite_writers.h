#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Writers of the sprite-family formats, for fixtures built by the tests themselves. Each writes
// exactly the fields its version has.

struct SpriteFrameFixture {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> indexes; // palette frames: width x height, written raw or coded
    std::vector<uint32_t> pixels; // 32-bit frames: 0xAARRGGBB, rows top first
};

struct SpriteFixture {
    uint16_t version = 0x201;
    std::vector<SpriteFrameFixture> paletteFrames;
    std::vector<SpriteFrameFixture> colourFrames; // 0x200 and later
    std::array<uint8_t, 1024> palette{};          // 0x101 and later
};
std::vector<uint8_t> WriteSprite(const SpriteFixture& f);

// 256 entries of red, green, blue, unused.
std::vector<uint8_t> WritePalette(const std::array<uint8_t, 1024>& entries);

struct ActionLayerFixture {
    int32_t x = 0, y = 0, spriteIndex = 0, mirror = 0;
    std::array<uint8_t, 4> color{255, 255, 255, 255};
    float xScale = 1.0f, yScale = 1.0f;
    int32_t angle = 0, spriteType = 0;
    int32_t width = 0, height = 0; // 0x205
};

struct ActionFrameFixture {
    std::array<int32_t, 4> rect1{}, rect2{};
    std::vector<ActionLayerFixture> layers;
    int32_t layerCount = -1; // -1: the number of layers
    int32_t eventIndex = -1;
    std::vector<std::array<int32_t, 4>> attachPoints;
};

struct ActionFixture {
    uint16_t version = 0x205;
    std::vector<std::vector<ActionFrameFixture>> actions;
    std::vector<std::string> events; // each written into a 40-byte field
    std::vector<float> delays;       // one per action when given
};
std::vector<uint8_t> WriteAction(const ActionFixture& f);

// A white sprite of one side x side 32-bit frame, and actions of one frame whose one layer
// shows it (at side x side from 0x205 on, 0 for the sprite's own size): the look an effect asks
// for by name in the effect tests and benchmarks.
SpriteFixture WhiteSquareSprite(uint16_t side);
ActionFixture OneLayerActions(int32_t layerSide, int actions = 1);

struct EffectKeyFixture {
    int32_t frame = 0;
    int32_t kind = 0;
    std::array<float, 18> state{};
    float textureFrame = 0.0f;
    int32_t textureMode = 0;
    float animSpeed = 0.0f;
    float angle = 0.0f;
    std::array<float, 4> color{};
    std::array<uint32_t, 3> extra{};
};

struct EffectLayerFixture {
    std::vector<std::string> textures; // 128-byte fields
    std::vector<EffectKeyFixture> keys;
};

struct EffectAnimFixture {
    int32_t version = 148;
    int32_t first = 0, second = 0;
    int32_t layerCount = -1; // -1: the number of layers
    std::vector<EffectLayerFixture> layers;
};
std::vector<uint8_t> WriteEffectAnim(const EffectAnimFixture& f);

struct LayeredImageFrame {
    int32_t priority = 0, x = 0, y = 0;
};
struct LayeredImageFixture {
    float version = 1.01f;
    // layers of actions of frames; the highest index written is layers.size() - 1
    std::vector<std::vector<std::vector<LayeredImageFrame>>> layers;
};
std::vector<uint8_t> WriteLayeredImage(const LayeredImageFixture& f);

struct ModelActionLine {
    int32_t index = 0;
    std::vector<int32_t> values; // third, first, second, then further values
};
struct ModelActionFixture {
    std::vector<std::string> lines; // written as given, one a line
};
// "#action <index> <values...>"
std::string ModelActionLineText(const ModelActionLine& line);
std::string WriteModelActionText(const ModelActionFixture& f);

struct AnimModelNodeFixture {
    std::string name;
    std::string parent;
    std::vector<int32_t> textureIndexes;
    int32_t vertexCount = 0;
    int32_t storedVertexCount = -1; // what the count field says; -1: vertexCount
    std::vector<float> vertices;    // frames x vertexCount x 3, filled with zeros when short
    int32_t textureVertexCount = 0;
    int32_t shared = 1;
    std::vector<std::array<uint8_t, 24>> faces;
    uint32_t leadMarker = 0x12345678;
    uint32_t trailMarker = 0x12345678;
};

struct AnimModelSetFixture {
    std::string magic = "ANIM"; // four characters, not checked
    uint8_t major = 1;
    uint8_t minor = 4;
    float scale = 1.0f;              // minor 2 on
    std::array<int32_t, 3> values{}; // minor 2 on
    int32_t value255 = 255;          // minor 3 only
    int32_t value2 = 2;
    int32_t frameCount = 1;
    int32_t value0 = 0;
    std::vector<std::string> textures;
    std::string mainNode = "root";
    std::vector<AnimModelNodeFixture> nodes;
};
std::vector<uint8_t> WriteAnimModelSet(const AnimModelSetFixture& f);
