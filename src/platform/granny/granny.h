#pragma once
// Skinned models of the "gr2" format. No library that reads the format is available here, so
// the reader behind this layer reports every file as unreadable; the model code above it takes
// its no-model paths. Tests install a reader of their own that hands out prepared content.
// Everything past reading (instances, poses, bindings, deformation, animation controls) is
// done by the layer itself over the plain content below.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace granny {

inline constexpr int kColourMapTexture = 0;
inline constexpr int kDiffuseTextureType = 2;
inline constexpr int kDeformModeDeformPosNormal = 2;

// Position, normal and texture coordinates: 32 bytes a vertex.
struct Pnt332Vertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    float uv[2] = {0, 0};
};
static_assert(sizeof(Pnt332Vertex) == 32);

struct Texture {
    std::string fileName;
    int type = kColourMapTexture;
    int imageCount = 1;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba; // width x height x 4, red first
};

struct Material {
    const Texture* diffuse = nullptr; // the texture of type 2, or null
};

struct Mesh {
    std::string name;
    bool rigid = true;
    int vertexType = 0; // what the file stores; PNT332 is 0
    std::vector<Pnt332Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<const Material*> materials;
    std::vector<int> groupMaterials; // material index of each triangle group
    std::vector<int> boneIndices;    // bones the mesh is bound to
};

struct Skeleton {
    int boneCount = 0;
};

struct Model {
    const Skeleton* skeleton = nullptr;
    std::vector<const Mesh*> meshes;
};

struct Animation {
    float duration = 0.0f;
};

struct FileInfo {
    std::vector<Texture> textures;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Skeleton> skeletons;
    std::vector<Model> models;
    std::vector<Animation> animations;
    int32_t artToolValue = 0;
    int32_t exporterValue = 0;
};

struct File {
    std::unique_ptr<FileInfo> info; // null when the file holds none
    bool sectionsFreed[8] = {};
};

// 4 x 4 matrices, row vectors, translation in the last row.
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct WorldPose {
    std::vector<Matrix4> composite;
};
struct LocalPose {
    int boneCount = 0;
};

struct ModelInstance;

struct Control {
    ModelInstance* owner = nullptr;
    const Animation* animation = nullptr;
    float start = 0.0f;
    int loopCount = 0;
    bool active = true;
};

struct ModelInstance {
    const Model* model = nullptr;
    std::vector<std::unique_ptr<Control>> controls;
    float clock = 0.0f;
};

struct MeshBinding {
    const Mesh* mesh = nullptr;
    const Skeleton* from = nullptr;
    const Skeleton* to = nullptr;
};

struct MeshDeformer {
    int fromType = 0;
    int toType = 0;
};

// What reads a file's bytes. The program's one reader knows no file.
class Reader {
public:
    virtual ~Reader() = default;
    virtual bool VersionsMatch(int major, int minor, int customization, int build) = 0;
    virtual std::unique_ptr<File> ReadEntireFileFromMemory(size_t size, const uint8_t* data) = 0;
};

// Tests put a fake reader in place of the one that reads no file; null restores it. Returns the
// previous one (not owned).
Reader* SetReader(Reader* reader);
// False while only the program's own reader, which knows no file, is in place.
bool HasReader();

bool VersionsMatch(int major, int minor, int customization, int build);
std::unique_ptr<File> ReadEntireFileFromMemory(size_t size, const uint8_t* data);
void FreeFileSection(File& file, int section);
const FileInfo* GetFileInfo(const File& file);

// Red, green, blue, alpha bytes of image 0, level 0; false when the texture has no pixels.
bool CopyTextureImage(const Texture& texture, int width, int height, int stride, uint8_t* out);
bool TextureHasAlpha(const Texture& texture);

std::unique_ptr<ModelInstance> InstantiateModel(const Model& model);
const Skeleton* GetSourceSkeleton(const ModelInstance& instance);
std::unique_ptr<WorldPose> NewWorldPose(int boneCount);
std::unique_ptr<LocalPose> NewLocalPose(int boneCount);

std::unique_ptr<MeshBinding> NewMeshBinding(const Mesh& mesh, const Skeleton* from,
                                            const Skeleton* to);
const int* GetMeshBindingToBoneIndices(const MeshBinding& binding);
size_t GetMeshIndexCount(const Mesh& mesh);
size_t GetMeshVertexCount(const Mesh& mesh);
bool MeshIsRigid(const Mesh& mesh);
void CopyMeshIndices(const Mesh& mesh, std::vector<uint16_t>& out);
void CopyMeshVertices(const Mesh& mesh, std::vector<Pnt332Vertex>& out);
// Null when no deformer turns that vertex type into PNT332.
std::unique_ptr<MeshDeformer> NewMeshDeformer(int fromType, int toType, int mode);
void DeformVertices(const MeshDeformer& deformer, const int* boneIndices, const Matrix4* composite,
                    size_t compositeCount, size_t vertexCount, const Pnt332Vertex* in,
                    Pnt332Vertex* out);

Control* PlayControlledAnimation(float start, const Animation& animation, ModelInstance& instance);
void SetControlLoopCount(Control& control, int loopCount);
void SetControlActive(Control& control, bool active);
void FreeControl(Control* control);
void SetModelClock(ModelInstance& instance, float clock);
void SampleModelAnimations(ModelInstance& instance, int firstBone, int boneCount, LocalPose& pose);
void BuildWorldPose(const Skeleton& skeleton, int firstBone, int boneCount, const LocalPose& local,
                    WorldPose& world);
void FreeCompletedModelControls(ModelInstance& instance);
// Seconds of a control's play still ahead at its model's clock; a looping control never ends.
float GetControlDurationLeft(const Control& control);

// The system time stamps of the animation clock, in the program's millisecond clock.
struct SystemClock {
    uint32_t ms = 0;
};
void GetSystemSeconds(SystemClock& out);
float GetSecondsElapsed(const SystemClock& from, const SystemClock& to);
const Matrix4* GetWorldPoseComposite4x4Array(const WorldPose& pose);
const Matrix4* GetWorldPoseComposite4x4(const WorldPose& pose, int bone);

} // namespace granny
