/*
 * Carries a skinned model from a file's bytes to posed vertices. An installable reader turns the
 * bytes into plain content; the rest are free functions over it: an instance holds the model, its
 * clock and its animation controls, a world pose holds the bone matrices, and DeformVertices moves
 * a mesh's vertices by one of them. Instances, bindings and controls keep plain pointers to
 * models, meshes, skeletons and animations, so that content must outlive them.
 */
#include "platform/granny/granny.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/clock.h"

namespace granny {

namespace {

// No decoder for the format exists among the program's libraries.
class NoReader : public Reader {
public:
    bool VersionsMatch(int, int, int, int) override { return true; }
    std::unique_ptr<File> ReadEntireFileFromMemory(size_t, const uint8_t*) override {
        return nullptr;
    }
};

NoReader g_noReader;
// Never null, so the forwarding functions below call through it without a check.
Reader* g_reader = &g_noReader;

} // namespace

Reader* SetReader(Reader* reader) {
    Reader* old = g_reader;
    // Handing back the pointer got from the first call also restores the built-in reader, and
    // HasReader is false again.
    g_reader = reader ? reader : &g_noReader;
    return old;
}

bool HasReader() {
    return g_reader != &g_noReader;
}

bool VersionsMatch(int major, int minor, int customization, int build) {
    return g_reader->VersionsMatch(major, minor, customization, build);
}

std::unique_ptr<File> ReadEntireFileFromMemory(size_t size, const uint8_t* data) {
    return g_reader->ReadEntireFileFromMemory(size, data);
}

void FreeFileSection(File& file, int section) {
    if (section >= 0 && section < int(std::size(file.sectionsFreed)))
        file.sectionsFreed[section] = true;
}

const FileInfo* GetFileInfo(const File& file) {
    return file.info.get();
}

bool TextureHasAlpha(const Texture& texture) {
    return texture.hasAlpha;
}

bool CopyTextureImage(const Texture& texture, int width, int height, int stride, uint8_t* out) {
    // A smaller size takes the top left part: 2 x 2 out of a 4 x 4 texture copies 8 bytes a row,
    // from source bytes 0 and 16. Bytes between the row's end and the stride stay untouched.
    if (width <= 0 || height <= 0 || width > texture.width || height > texture.height ||
        stride < width * 4 || texture.rgba.size() < size_t(texture.width) * texture.height * 4)
        return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(out + size_t(y) * size_t(stride),
                    texture.rgba.data() + size_t(y) * size_t(texture.width) * 4, size_t(width) * 4);
    return true;
}

std::unique_ptr<ModelInstance> InstantiateModel(const Model& model) {
    auto instance = std::make_unique<ModelInstance>();
    instance->model = &model;
    return instance;
}

const Skeleton* GetSourceSkeleton(const ModelInstance& instance) {
    return instance.model ? instance.model->skeleton : nullptr;
}

std::unique_ptr<WorldPose> NewWorldPose(int boneCount) {
    auto pose = std::make_unique<WorldPose>();
    // At least one matrix, even for no bones, gives GetWorldPoseComposite4x4 a first element to
    // fall back on.
    pose->composite.resize(size_t(std::max(1, boneCount)));
    return pose;
}

std::unique_ptr<LocalPose> NewLocalPose(int boneCount) {
    auto pose = std::make_unique<LocalPose>();
    pose->boneCount = boneCount;
    return pose;
}

std::unique_ptr<MeshBinding> NewMeshBinding(const Mesh& mesh, const Skeleton* from,
                                            const Skeleton* to) {
    auto binding = std::make_unique<MeshBinding>();
    binding->mesh = &mesh;
    binding->from = from;
    binding->to = to;
    return binding;
}

const int* GetMeshBindingToBoneIndices(const MeshBinding& binding) {
    static const int kNoBone = 0;
    // A mesh without bones yields a pointer to a single 0, so that DeformVertices can read element
    // 0 and pick the first bone.
    return binding.mesh->boneIndices.empty() ? &kNoBone : binding.mesh->boneIndices.data();
}

size_t GetMeshIndexCount(const Mesh& mesh) {
    return mesh.indices.size();
}

size_t GetMeshVertexCount(const Mesh& mesh) {
    return mesh.vertices.size();
}

bool MeshIsRigid(const Mesh& mesh) {
    return mesh.rigid;
}

void CopyMeshIndices(const Mesh& mesh, std::vector<uint16_t>& out) {
    out.resize(mesh.indices.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i)
        out[i] = uint16_t(mesh.indices[i]);
}

void CopyMeshVertices(const Mesh& mesh, std::vector<Pnt332Vertex>& out) {
    out = mesh.vertices;
}

std::unique_ptr<MeshDeformer> NewMeshDeformer(int fromType, int toType, int mode) {
    // Only the layout it already has can be turned into position-normal-texture.
    if (fromType != 0 || toType != 0 || mode != kDeformModeDeformPosNormal)
        return nullptr;
    auto deformer = std::make_unique<MeshDeformer>();
    deformer->fromType = fromType;
    deformer->toType = toType;
    return deformer;
}

void DeformVertices(const MeshDeformer&, const int* boneIndices, const Matrix4* composite,
                    size_t compositeCount, size_t vertexCount, const Pnt332Vertex* in,
                    Pnt332Vertex* out) {
    static const Matrix4 kIdentity;
    // The first bone index moves the whole mesh; further indices are not read, and an index
    // outside composite leaves positions as they were.
    const int bone = boneIndices ? boneIndices[0] : 0;
    const Matrix4& m =
        bone >= 0 && size_t(bone) < compositeCount ? composite[size_t(bone)] : kIdentity;
    for (size_t i = 0; i < vertexCount; ++i) {
        // Carries normal and texture coordinates over. in and out must not overlap, as p is still
        // read while the position is written. With 5, 0, 0 in the last row of an otherwise
        // identity matrix, 1, 2, 3 becomes 6, 2, 3.
        out[i] = in[i];
        const float* p = in[i].position;
        for (int c = 0; c < 3; ++c)
            out[i].position[c] = p[0] * m.m[0][c] + p[1] * m.m[1][c] + p[2] * m.m[2][c] + m.m[3][c];
    }
}

Control* PlayControlledAnimation(float start, const Animation& animation, ModelInstance& instance) {
    auto control = std::make_unique<Control>();
    control->owner = &instance;
    control->animation = &animation;
    control->start = start;
    // The instance owns the control; the returned pointer stays good while the list grows, until
    // FreeControl, FreeCompletedModelControls or the instance's end.
    instance.controls.push_back(std::move(control));
    return instance.controls.back().get();
}

void SetControlLoopCount(Control& control, int loopCount) {
    control.loopCount = loopCount;
}

void SetControlActive(Control& control, bool active) {
    control.active = active;
}

void FreeControl(Control* control) {
    if (!control || !control->owner)
        return;
    auto& list = control->owner->controls;
    // Erasing the list entry destroys the control, so the caller's pointer is dead afterwards.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [control](const auto& c) { return c.get() == control; }),
               list.end());
}

void SetModelClock(ModelInstance& instance, float clock) {
    instance.clock = clock;
}

void SampleModelAnimations(ModelInstance&, int, int boneCount, LocalPose& pose) {
    pose.boneCount = boneCount;
}

void BuildWorldPose(const Skeleton&, int, int boneCount, const LocalPose&, WorldPose& world) {
    // Every bone gets the identity whatever the local pose says, so DeformVertices with these
    // matrices leaves positions alone.
    world.composite.assign(size_t(std::max(1, boneCount)), Matrix4{});
}

void FreeCompletedModelControls(ModelInstance& instance) {
    auto& list = instance.controls;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& c) {
                                  // A loop count of 0 or less plays on without end. Start 10,
                                  // duration 2 and 3 loops give removal once the clock reaches 16.
                                  return c->loopCount > 0 && c->animation &&
                                         instance.clock - c->start >=
                                             c->animation->duration * float(c->loopCount);
                              }),
               list.end());
}

const Matrix4* GetWorldPoseComposite4x4Array(const WorldPose& pose) {
    return pose.composite.data();
}

const Matrix4* GetWorldPoseComposite4x4(const WorldPose& pose, int bone) {
    if (bone < 0 || size_t(bone) >= pose.composite.size())
        return pose.composite.data();
    return &pose.composite[size_t(bone)];
}

float GetControlDurationLeft(const Control& control) {
    if (control.loopCount <= 0 || !control.animation || !control.owner)
        return std::numeric_limits<float>::max();
    const float end = control.start + control.animation->duration * float(control.loopCount);
    // With the end at 16, a clock of 13 leaves 3 seconds and a clock of 20 leaves 0.
    return std::max(0.0f, end - control.owner->clock);
}

void GetSystemSeconds(SystemClock& out) {
    out.ms = platform::timeGetTime();
}

float GetSecondsElapsed(const SystemClock& from, const SystemClock& to) {
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFF00 to
    // 0x100 is 512 ms, 0.512 seconds.
    return float(to.ms - from.ms) / 1000.0f;
}

} // namespace granny
