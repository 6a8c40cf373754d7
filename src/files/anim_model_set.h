#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"
#include "render/math/vector.h"

class CTexture;
class C3dAnimModelRes;

// One frame of a node: its vertices, and its texture vertices (with the shared flag set, only
// frame 0 has them).
struct AnimModelFrame {
    std::vector<Vector3d> vertices;
    std::vector<Vector3d> textureVertices;
};

struct AnimModelNode {
    AnimModelNode() = default;
    AnimModelNode(const AnimModelNode&) = delete;
    AnimModelNode& operator=(const AnimModelNode&) = delete;
    ~AnimModelNode();

    std::string name;
    std::string parentName;
    C3dAnimModelRes* model = nullptr;
    AnimModelNode* parent = nullptr;
    std::vector<AnimModelNode*> children;
    int32_t vertexCount = 0;
    int32_t textureVertexCount = 0;
    int32_t faceCount = 0;
    int32_t textureCount = 0;
    std::vector<uint8_t> colors; // 12 bytes a face, zero
    std::vector<AnimModelFrame> frames;
    std::vector<std::array<uint8_t, 24>> faces; // kept as stored
    std::vector<CTexture*> textures;            // held while the node lives
    int32_t shared = 0;
};

// An animated model set ("rsx"): a tree of named nodes whose vertices are stored once per
// animation frame.
class C3dAnimModelRes : public CRes {
public:
    static constexpr size_t kNameBytes = 40;
    static constexpr uint32_t kNodeMarker = 0x12345678;

    ~C3dAnimModelRes() override;
    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    bool LoadFromBuffer(const uint8_t* data, size_t size);
    void Reset() override;

    std::vector<std::unique_ptr<AnimModelNode>> m_nodes;
    std::vector<std::string> m_rootNames;
    int32_t m_value2 = 2;
    int32_t m_frameCount = 0;
    int32_t m_value0 = 0;
    float m_scale = 1.0f;
    uint8_t m_unused[4] = {};
    int32_t m_values[3] = {0, 0, 0};
    int32_t m_value255 = 255;

private:
    bool LinkTree();
};

// Installs the animated model set loader in the resource manager.
void RegisterAnimModelSetResources();
