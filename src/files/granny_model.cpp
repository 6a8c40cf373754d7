/*
 * Loads a skinned model, plays the bank's animations on it and hands out what is needed to draw
 * each mesh. Load reads the file, makes the textures, then has InstantiateGrannyModel build the
 * instance, a world pose and the mesh entries. Per frame, PlayAnimation attaches controls to an
 * instance, UpdatePose samples them into the world pose, and GetMeshDrawData turns that pose into
 * vertices and a matrix. Mesh entries point into both the loaded file and m_textures, so those
 * must outlive the record. Textures are made and deleted through the functions installed with
 * SetGrannySeams.
 */
#include "files/granny_model.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/file.h"
#include "files/file_error.h"
#include "files/granny_anim_bank.h"
#include "files/res_mgr.h"

namespace {

GrannySeams g_link;

constexpr int kVersion[4] = {2, 1, 0, 5};
// The sections the loaded data no longer needs.
constexpr int kFreedSections[4] = {1, 2, 4, 5};
constexpr size_t kVertexBytes = sizeof(granny::Pnt332Vertex);
constexpr int kDeformableFlag = 4;

std::atomic<bool> g_readFailureShown{false};

CTexture* MakeTextureFromGranny(const granny::Texture& texture) {
    const bool alpha = granny::TextureHasAlpha(texture);
    const int w = texture.width, h = texture.height;
    // Tested before the sizes are cast to size_t, where a negative one would become enormous.
    if (w <= 0 || h <= 0 || !g_link.createTexture)
        return nullptr;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    if (!granny::CopyTextureImage(texture, w, h, w * 4, rgba.data()))
        return nullptr;
    // Blue, green, red, alpha in memory: 0xAARRGGBB as a 32-bit value.
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        const uint32_t a = alpha ? p[3] : 255u;
        // Bytes 11 22 33 80 (hex) become 0x80112233, or 0xFF112233 when the texture has no alpha.
        pixels[i] = a << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return g_link.createTexture(w, h, pixels.data(), alpha);
}

void FreeSections(granny::File& file) {
    for (int s : kFreedSections)
        granny::FreeFileSection(file, s);
}

} // namespace

void SetGrannySeams(const GrannySeams& link) {
    g_link = link;
}

const GrannySeams& GetGrannySeams() {
    return g_link;
}

void ReportGrannyReadFailure(const char* text) {
    // Without a reader every such model is missing by design (the README says so): a line at
    // each start would only look like a fault.
    if (!granny::HasReader())
        return;
    // The exchange sets the flag and returns its old value in one step, so even with several
    // threads a single caller prints.
    if (!g_readFailureShown.exchange(true))
        std::fprintf(stderr, "%s\n", text);
}

bool GrannyKindFromName(const char* name, int32_t& kind) {
    const char* underscore = std::strchr(name, '_');
    if (!underscore)
        return false;
    // Four characters at most go into five zeroed bytes, so the text stays terminated for atoi.
    // "a_12.gr2" gives 12, "a_12345.gr2" gives 1234, and text that does not start with a number
    // gives 0. The '_' searched for is the first in the whole string, directories included.
    // Without one, kind is left as it was.
    char digits[5] = {};
    size_t n = 0;
    for (const char* p = underscore + 1; *p && *p != '.' && n < 4; ++p)
        digits[n++] = *p;
    kind = std::atoi(digits);
    return true;
}

// The caller owns the record, but its meshes and materials are pointers into the model and the
// textures. The sizes are only raised, so one GrannyInstantiation can cover several models in
// turn. Passing null for textures, as the animation bank does, leaves out the rigid vertex copies
// and the materials.
std::unique_ptr<GrannyInstanceRecord>
InstantiateGrannyModel(const granny::Model& model, GrannyInstantiation& sizes,
                       std::vector<GrannyTextureEntry>* textures) {
    auto record = std::make_unique<GrannyInstanceRecord>();
    const int bones = model.skeleton ? model.skeleton->boneCount : 0;
    sizes.maxBones = std::max(sizes.maxBones, bones);
    record->instance = granny::InstantiateModel(model);
    record->worldPose = granny::NewWorldPose(bones);
    const granny::Skeleton* skeleton = granny::GetSourceSkeleton(*record->instance);
    for (const granny::Mesh* mesh : model.meshes) {
        GrannyMeshEntry entry;
        entry.mesh = mesh;
        // Bound from the model's skeleton to itself, which suits a pose of this same model;
        // RebindMeshes replaces the binding for another skeleton.
        entry.binding = granny::NewMeshBinding(*mesh, skeleton, skeleton);
        granny::CopyMeshIndices(*mesh, entry.indices);
        if (granny::MeshIsRigid(*mesh)) {
            if (textures)
                granny::CopyMeshVertices(*mesh, entry.rigidVertices);
        } else {
            // The largest single mesh counts, not the sum, since one buffer serves the meshes in
            // turn. At 32 bytes a vertex, meshes of 500 and 300 vertices give 16000.
            sizes.maxDeformBytes =
                std::max(sizes.maxDeformBytes, granny::GetMeshVertexCount(*mesh) * kVertexBytes);
            entry.deformer =
                granny::NewMeshDeformer(mesh->vertexType, 0, granny::kDeformModeDeformPosNormal);
            // The entry is kept without a deformer, so mesh numbers do not shift; GetMeshDrawData
            // returns null for it.
            if (!entry.deformer)
                ReportFileError(
                    "Granny didn't find a matching deformer for the vertex format used by mesh");
        }
        if (textures) {
            for (const granny::Material* material : mesh->materials) {
                GrannyTextureEntry* found = nullptr;
                if (material && material->diffuse)
                    for (GrannyTextureEntry& t : *textures)
                        if (t.fileName == material->diffuse->fileName) {
                            found = &t;
                            break;
                        }
                // Pushed even when nothing matched, so that positions here stay equal to the
                // mesh's own material numbers, which GetMeshDrawData uses as indices.
                entry.materials.push_back(found);
            }
            entry.materialCount = int(entry.materials.size());
        }
        record->meshes.push_back(std::move(entry));
    }
    record->meshCount = int(record->meshes.size());
    if (sizes.maxDeformBytes != 0)
        sizes.deformFlag = kDeformableFlag;
    return record;
}

C3dGrannyModelRes::~C3dGrannyModelRes() {
    if (m_record)
        Reset();
}

// The record goes first because its entries point into the textures and the file. The textures are
// then deleted through the seam, and the model and skeleton pointers are cleared along with the
// file they point into. The deform buffer, hair pivot, bank, kind and file name stay as they were.
void C3dGrannyModelRes::Reset() {
    m_record.reset();
    for (GrannyTextureEntry& t : m_textures)
        if (t.texture && g_link.deleteTexture)
            g_link.deleteTexture(t.texture);
    m_textures.clear();
    m_textureCount = 0;
    m_sizes = GrannyInstantiation{};
    m_file.reset();
    m_model = nullptr;
    m_skeleton = nullptr;
}

bool C3dGrannyModelRes::Load(const char* name) {
    if (!granny::VersionsMatch(kVersion[0], kVersion[1], kVersion[2], kVersion[3])) {
        ReportFileError("doesn't match the .h file used during compilation");
        return false;
    }
    m_bank = &g_grannyAnimBank;
    m_textureCount = 0;
    // A name without '_' is refused before any file is opened, since the kind is what
    // PlayAnimation asks the bank with.
    if (!GrannyKindFromName(name, m_kind))
        return false;
    CFile file;
    if (!file.Open(name)) {
        ReportFileError((std::string("Cannot find File : ") + name).c_str());
        return false;
    }
    m_file = granny::ReadEntireFileFromMemory(file.GetSize(), file.GetData());
    file.Close();
    if (!m_file) {
        ReportGrannyReadFailure("Unable to load file .gr2 (C3dGrannyModelRes :: Load)");
        return false;
    }
    const granny::FileInfo* info = granny::GetFileInfo(*m_file);
    if (!info) {
        ReportFileError("Unable to access file data .gr2");
        FreeSections(*m_file);
        return false;
    }
    m_fileName = name;
    m_textures.clear();
    // The mesh materials will hold addresses of these elements, so the vector must be complete
    // before InstantiateGrannyModel runs and must not grow afterwards.
    m_textures.reserve(info->textures.size());
    for (const granny::Texture& t : info->textures) {
        GrannyTextureEntry entry;
        entry.fileName = t.fileName;
        if (t.type == granny::kColourMapTexture && t.imageCount == 1)
            entry.texture = MakeTextureFromGranny(t);
        else
            ReportFileError(
                "This sample only works with single-image : ColorMapTextureType textures");
        // An unsupported texture still gets its entry, with a null texture: meshes that name it
        // then draw with no texture, and the load goes on.
        m_textures.push_back(std::move(entry));
    }
    m_textureCount = int(m_textures.size());
    m_artToolValue = info->artToolValue;
    // A file without a model has nothing to draw.
    if (info->models.empty()) {
        FreeSections(*m_file);
        return false;
    }
    m_model = &info->models.front();
    m_record = InstantiateGrannyModel(*m_model, m_sizes, &m_textures);
    m_skeleton = info->skeletons.empty() ? nullptr : &info->skeletons.front();
    m_sizes.localPose = granny::NewLocalPose(m_sizes.maxBones);
    // Comes after the instance, bindings and index copies have been made from the file.
    FreeSections(*m_file);
    m_frameRate = kFrameRate;
    // This is a report and not a refusal. The division drops a remainder, so 30002 indices count
    // as 10000 triangles and pass, while 30003 give 10001 and are reported.
    for (const GrannyMeshEntry& e : m_record->meshes)
        if (granny::GetMeshIndexCount(*e.mesh) / 3 > kMaxTriangles)
            ReportFileError("too many vertex granny model!");
    m_boundsOffset = Vector3d{};
    m_radiusA = m_radiusB = 10.0f;
    return true;
}

// A control the caller already holds is just switched on again; action and loopCount are then
// ignored, so a caller must keep a separate control for each action. Otherwise the bank may load
// the animation here, on its first use, and null means there is none to play.
granny::Control* C3dGrannyModelRes::PlayAnimation(int action, granny::ModelInstance* instance,
                                                  granny::Control* control, int loopCount) {
    if (control) {
        granny::SetControlActive(*control, true);
        return control;
    }
    if (!instance || !m_bank)
        return nullptr;
    const granny::Animation* animation = m_bank->GetAnimation(m_kind, action);
    if (!animation)
        return nullptr;
    granny::Control* made = granny::PlayControlledAnimation(0.0f, *animation, *instance);
    if (made)
        granny::SetControlLoopCount(*made, loopCount);
    return made;
}

// The caller's pointer is dead afterwards and must be dropped, not passed to PlayAnimation again.
void C3dGrannyModelRes::FreeAnimControl(granny::Control* control) {
    if (!control)
        return;
    granny::SetControlActive(*control, false);
    granny::FreeControl(control);
}

// Sets the instance's clock, blends its controls into the local pose, then combines that with the
// skeleton into the record's world pose. That pose belongs to the record and the next call
// overwrites it, whichever instance is given. The instance must not have more bones than the model
// loaded here, since both poses are sized for that.
const granny::WorldPose* C3dGrannyModelRes::UpdatePose(float clock,
                                                       granny::ModelInstance* instance) {
    if (!m_record || !instance)
        return nullptr;
    const granny::Skeleton* skeleton = granny::GetSourceSkeleton(*instance);
    const int bones = skeleton ? skeleton->boneCount : 0;
    granny::SetModelClock(*instance, clock);
    if (!m_sizes.localPose)
        m_sizes.localPose = granny::NewLocalPose(m_sizes.maxBones);
    granny::SampleModelAnimations(*instance, 0, bones, *m_sizes.localPose);
    if (skeleton)
        granny::BuildWorldPose(*skeleton, 0, bones, *m_sizes.localPose, *m_record->worldPose);
    // Done after sampling, so a control that ends at this clock can still shape the pose being
    // returned.
    granny::FreeCompletedModelControls(*instance);
    return m_record->worldPose.get();
}

// A rigid mesh returns its stored vertices and the matrix of the one bone it hangs on. A
// deformable mesh has its vertices posed on the CPU into m_deformBuffer, so the bones are already
// in them. That buffer is shared: draw or copy the result before asking for the next deformable
// mesh. When null is returned, indices, triangleCount and matrix are left unset.
const granny::Pnt332Vertex* C3dGrannyModelRes::GetMeshDrawData(int mesh, CTexture*& texture,
                                                               const uint16_t*& indices,
                                                               int& triangleCount, Matrix& matrix,
                                                               const granny::WorldPose* worldPose) {
    texture = nullptr;
    if (!m_record || mesh < 0 || mesh >= m_record->meshCount)
        return nullptr;
    // The caller's pose wins, which allows drawing with another model's skeleton after
    // RebindMeshes.
    const granny::WorldPose& pose = worldPose ? *worldPose : *m_record->worldPose;
    GrannyMeshEntry& e = m_record->meshes[size_t(mesh)];
    const granny::Matrix4* composite = granny::GetWorldPoseComposite4x4Array(pose);
    const int* bones = granny::GetMeshBindingToBoneIndices(*e.binding);
    const size_t vertexCount = granny::GetMeshVertexCount(*e.mesh);
    if (!e.mesh->groupMaterials.empty()) {
        // The first triangle group decides the texture for the whole mesh. The number comes from
        // the file, so it is checked: with two materials, 2 leaves the texture null.
        const int m = e.mesh->groupMaterials.front();
        if (m >= 0 && m < e.materialCount && e.materials[size_t(m)])
            texture = e.materials[size_t(m)]->texture;
    }
    if (granny::MeshIsRigid(*e.mesh)) {
        const granny::Matrix4& c = *granny::GetWorldPoseComposite4x4(pose, bones[0]);
        // The bone's matrix is four by four; its fourth column is dropped to fit the three-column
        // Matrix.
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k)
                matrix.m[r][k] = c.m[r][k];
        indices = e.indices.data();
        triangleCount = int(e.indices.size() / 3);
        // The pivot's matrix is refreshed as a side effect of fetching that mesh, so it is as old
        // as the last such call.
        if (m_hairPivot && e.mesh->name.find("hair_pivot") != std::string::npos)
            std::memcpy(m_hairPivot->matrix, matrix.m, sizeof matrix.m);
        return e.rigidVertices.data();
    }
    if (!e.deformer || !m_deformBuffer)
        return nullptr;
    granny::DeformVertices(*e.deformer, bones, composite, pose.composite.size(), vertexCount,
                           e.mesh->vertices.data(), m_deformBuffer);
    indices = e.indices.data();
    triangleCount = int(e.indices.size() / 3);
    matrix = Matrix{};
    return m_deformBuffer;
}

const granny::Pnt332Vertex* C3dGrannyModelRes::GetRigidMeshData(int mesh) const {
    if (!m_record || mesh < 0 || mesh >= m_record->meshCount)
        return nullptr;
    const GrannyMeshEntry& e = m_record->meshes[size_t(mesh)];
    return granny::MeshIsRigid(*e.mesh) ? e.rigidVertices.data() : nullptr;
}

int C3dGrannyModelRes::GetTriangleCount(int mesh) const {
    if (!m_record || mesh < 0 || mesh >= m_record->meshCount)
        return 0;
    return int(granny::GetMeshIndexCount(*m_record->meshes[size_t(mesh)].mesh) / 3);
}

// Bone numbers in the new bindings count in the other model's skeleton, so GetMeshDrawData must
// from then on be given a pose of that skeleton. This record's own pose no longer fits.
void C3dGrannyModelRes::RebindMeshes(const C3dGrannyModelRes& other) {
    if (!m_record)
        return;
    for (GrannyMeshEntry& e : m_record->meshes)
        e.binding = granny::NewMeshBinding(*e.mesh, m_skeleton, other.m_skeleton);
}

// The caller sets m_hairPivot beforehand; the first mesh whose name contains the text wins. With
// no match, meshIndex keeps its earlier value.
bool C3dGrannyModelRes::FindHairPivot() {
    if (!m_hairPivot || !m_record)
        return false;
    for (int i = 0; i < m_record->meshCount; ++i)
        if (m_record->meshes[size_t(i)].mesh->name.find("hair_pivot") != std::string::npos) {
            m_hairPivot->meshIndex = i;
            return true;
        }
    return false;
}

// Projects a box around the model's centre onto the screen. The centre is the bounds offset turned
// half a circle about Z, then taken through model and view. The rectangle is filled in even when
// the answer is false.
bool C3dGrannyModelRes::GetScreenBounds(GrannyScreenRect& rect, const Matrix& view,
                                        const Matrix& model, const Vector3d& eye) const {
    GrannyScreen screen;
    if (g_link.screen)
        g_link.screen(screen);
    Matrix turn;
    turn.MakeRotationZ(3.141592f);
    Vector3d c;
    c.Transform(m_boundsOffset, turn);
    Matrix mv;
    mv.Multiply(model, view);
    Vector3d v;
    v.Transform(c, mv);
    Vector3d d;
    d.Subtract(eye, c);
    d.Normalize();
    // Measures how far the line to the eye runs along Y, whichever way it points: 0 across it, 1
    // along it. The clamp keeps rounding from pushing it past 1.
    const float s = std::min(std::fabs(d.y), 1.0f);
    const float rA = std::sqrt(m_radiusA * m_radiusA / 2.0f);
    // Slides from m_radiusB at s = 0 to m_radiusA at s = 1. With radii A = 10 and B = 20, s = 0.5
    // gives 15, and the half height rB is then 15 / sqrt(2), about 10.6.
    const float b = m_radiusB - (m_radiusB - m_radiusA) * s;
    const float rB = std::sqrt(b * b / 2.0f);
    // The perspective divide: twice the depth halves the rectangle.
    const float w = 1.0f / v.z;
    rect.left = (v.x - rA) * screen.scaleX * w + screen.centreX;
    rect.top = (v.y - rB) * screen.scaleY * w + screen.centreY;
    rect.right = (v.x + rA) * screen.scaleX * w + screen.centreX;
    rect.bottom = (v.y + rB) * screen.scaleY * w + screen.centreY;
    rect.w = w;
    // Cut toward zero and compared unsigned, so an edge left of or above the screen counts as
    // beyond it. A model off the screen on either axis is culled.
    auto beyond = [](float edge, int limit) { return uint32_t(int32_t(edge)) > uint32_t(limit); };
    // Both edges must be beyond for an axis to count. On a screen 800 wide, edges at -50 and 300
    // keep the model; edges at -90 and -20 cull it.
    const bool offX = beyond(rect.left, screen.width) && beyond(rect.right, screen.width);
    const bool offY = beyond(rect.top, screen.height) && beyond(rect.bottom, screen.height);
    return !(offX || offY);
}

void RegisterGrannyResources() {
    GetResMgr().SetPrototype("gr2", std::make_unique<C3dGrannyModelRes>());
}
