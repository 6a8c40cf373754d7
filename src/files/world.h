#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"
#include "render/math/vector.h"

struct WorldModelRecord {
    std::string name;      // up to 40 bytes
    std::string modelName; // up to 80 bytes
    std::string nodeName;  // up to 80 bytes
    Vector3d position;
    Vector3d rotation; // degrees
    Vector3d scale;
    int32_t animType = 0;
    int32_t blockType = 0;
    float animSpeed = 1.0f;
};

// An effect source, kept as read for the effect emitter.
struct WorldEffectRecord {
    static constexpr size_t kBytes = 116;
    std::array<uint8_t, kBytes> bytes{};

    Vector3d Position() const;
    int32_t EffectType() const;
};

// A sound source (the 192-byte form of major 2; older files lack the last float, which is 4).
struct WorldSoundRecord {
    std::string name;     // up to 79 characters
    std::string waveName; // up to 79 characters
    Vector3d position;
    float volume = 0.0f;
    int32_t values[2] = {0, 0};
    float range = 0.0f;
    float cycle = 4.0f;
};

// One node's box of a stored scene tree. The tree is kept flat in the order of the file: the
// 1365 nodes of a five-level tree, depth first, each node followed by its four subtrees.
struct StoredTreeNode {
    Vector3d boxMax;
    Vector3d boxMin;
    Vector3d halfExtents;
    Vector3d centre;
};

// The world's light reaches the lightmap switch and the light fade, which live above the file
// layer; the game layer installs this link. Without one, lightmaps count as on and nothing
// else is told.
struct WorldLightSeams {
    int (*lightmapSwitch)() = nullptr;
    void (*setMapLight)(const Vector3d& ambient, const Vector3d& diffuse) = nullptr;
};
void SetWorldLightSeams(const WorldLightSeams& link);

// A map's world file ("rsw").
class C3dWorldRes : public CRes {
public:
    static constexpr int kStoredTreeDepth = 5;
    static constexpr size_t kStoredTreeNodes = 1365;

    // The model list's storage is kept for the next world file.
    ~C3dWorldRes() override;
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dWorldRes>(); }
    bool Load(const char* name) override;
    bool LoadFromBuffer(const uint8_t* data, size_t size);
    void Reset() override;

    std::vector<WorldModelRecord> m_models;
    std::vector<WorldEffectRecord> m_effects;
    std::vector<WorldSoundRecord> m_sounds;
    std::vector<StoredTreeNode> m_storedTree; // empty unless the file is version 2.1
    // True when the object list met an unknown kind and the rest of it was not read.
    bool m_objectListCut = false;

    std::string m_groundFile;
    std::string m_altitudeFile;
    std::string m_thirdFile;
    float m_waterLevel = 0.0f; // files before 1.3 carry none: 0
    int32_t m_waterType = 0;
    float m_waveHeight = 1.0f;
    // Wave speed and pitch become whole degrees: held far beyond any real value.
    static constexpr float kMaxWaveValue = 1000000.0f;
    float m_waveSpeed = 2.0f;
    float m_wavePitch = 50.0f;
    int32_t m_waterAnimSpeed = 3;
    int32_t m_lightAngleY = 45;
    int32_t m_lightAngleX = 45;
    Vector3d m_lightDirection;
    float m_diffuse[3] = {1.0f, 1.0f, 1.0f};
    float m_ambient[3] = {0.3f, 0.3f, 0.3f};
    uint8_t m_major = 0;
    uint8_t m_minor = 0;
    int32_t m_bounds[4] = {-500, 500, -500, 500};

private:
    // Every field back to its value for a file that has none.
    void ClearFields();
};

// Installs the "rsw" prototype with the resource manager; start-up calls it.
void RegisterWorldResources();
