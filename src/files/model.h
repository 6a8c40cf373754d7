#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/file_reader.h"
#include "files/key_frame.h"
#include "files/res.h"
#include "render/math/mesh_data.h"
#include "render/math/vector.h"

class CTexture;
class C3dModelRes;

// Textures come from the texture manager, which lives above the file layer; the game layer
// installs this seam at start-up. Without it a model loads with null textures.
struct ModelTextureSeams {
    CTexture* (*getTexture)(const char* name) = nullptr;
    void (*addRef)(CTexture* texture) = nullptr;
    void (*release)(CTexture* texture) = nullptr; // CTexture::Release, then the manager's unload
};
void SetModelTextureSeams(const ModelTextureSeams& link);

struct VolumeBox {
    Vector3d size;
    Vector3d position;
    Vector3d rotation; // degrees
    int32_t flag = 0;
};

// One node of a model file, its mesh already in node space and sorted by texture.
struct ModelNode {
    std::string name;
    std::string parentName;
    C3dModelRes* model = nullptr;
    ModelNode* parent = nullptr;
    std::vector<ModelNode*> children;
    std::unique_ptr<MeshData> mesh;
    std::vector<CTexture*> textures; // held while the model lives
    Vector3d position;
    Vector3d rotationAxis;
    float rotationAngle = 0.0f; // radians
    Vector3d scale;
    uint8_t alpha = 255;
    KeyTrack positionTrack;
    RotationKeyTrack rotationTrack;
};

// A 3D model of a map ("rsm"): a tree of named nodes with meshes, textures and key-frame tracks,
// and the volume boxes that block walking. Every count, index and name link is checked; a file
// that breaks one is refused.
class C3dModelRes : public CRes {
public:
    // The draw buffers of a model node hold this many vertices and faces.
    static constexpr int32_t kMaxNodeVertices = 5000;
    static constexpr int32_t kMaxNodeFaces = 5000;
    // Deeper node trees are refused; model trees are a few levels deep.
    static constexpr int kMaxTreeDepth = 256;

    C3dModelRes() = default;
    ~C3dModelRes() override;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dModelRes>(); }
    bool Load(const char* name) override;
    bool LoadFromBuffer(const char* name, const uint8_t* data, size_t size);
    void Reset() override;

    // The first node of that exact name (case counts), or null.
    ModelNode* FindNode(const std::string& name) const;

    std::vector<std::unique_ptr<ModelNode>> m_nodes; // file order; the first is the root
    std::vector<std::string> m_rootNames;
    std::map<std::string, MeshData*> m_meshes; // by node name; a later node replaces
    std::string m_fileName;
    int32_t m_shadeType = 0;
    int32_t m_animLength = 0;
    uint8_t m_alpha = 255;
    std::vector<VolumeBox> m_volumeBoxes;

private:
    bool ReadNode(CFileReader& reader, uint8_t minor, const std::vector<std::string>& textureNames,
                  ModelNode& node);
    bool LinkTree();
};

// Installs the "rsm" prototype with the resource manager; start-up calls it.
void RegisterModelResources();
