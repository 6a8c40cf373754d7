/*
 * Builds, poses, lights and draws the node tree of a placed model. Build points each node at the
 * loaded model's mesh, textures and key tracks without copying them, so the model must outlive the
 * tree. Animate sets each node's own matrix; the bounds, Light and Render then walk the tree,
 * multiplying it with the parent's. Light stores a colour, texture position and ground colour for
 * each face corner, and Render combines these with the current light fade and queues triangles by
 * texture. Light therefore has to follow Build and Animate, and its results last until it is
 * called again.
 */
#include "render/world/model_node.h"

#include <algorithm>
#include <atomic>

#include "files/model.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/float_math.h"
#include "render/world/light_fade.h"
#include "render/world/model_instance.h"
#include "render/world/node_render_flag.h"

int g_modelVoodooFlag = 0;

namespace {

constexpr int kAlphaTextureKind = 1; // A4R4G4B4: made from pictures that carry alpha

// Set by the main thread when a ground is built, read by the model loader thread as it lights.
std::atomic<GroundShadeFn> g_groundShade{nullptr};

// Scratch space of the lighting and the projection. The model loader thread lights models while
// the main thread draws, so each thread has its own.
std::vector<uint32_t>& LightScratch() {
    // Grows as needed and is not emptied between nodes, so a user must overwrite the entries it
    // reads or accept those of the node before.
    thread_local std::vector<uint32_t> colours;
    return colours;
}

std::vector<uint8_t>& ShadeScratch() {
    thread_local std::vector<uint8_t> shades;
    return shades;
}

std::vector<TLVertex>& ProjectScratch() {
    thread_local std::vector<TLVertex> vertices;
    return vertices;
}

// A normal through the 3 x 3 part of m, made unit length (a zero normal stays zero).
Vector3d TransformNormal(const Vector3d& n, const Matrix& m) {
    Vector3d r{n.x * m.m[0][0] + n.y * m.m[1][0] + n.z * m.m[2][0],
               n.x * m.m[0][1] + n.y * m.m[1][1] + n.z * m.m[2][1],
               n.x * m.m[0][2] + n.y * m.m[1][2] + n.z * m.m[2][2]};
    const float length = r.Length();
    if (length > 0.0f)
        r.Set(r.x / length, r.y / length, r.z / length);
    return r;
}

// A colour channel as a byte, cut toward zero. Light colours come from map files and may lie
// outside 0..1; such values end at 0 or 255 instead of spilling into the other channels.
uint32_t ChannelByte(float value) {
    // The negated test sends NaN to 0 as well, since converting it to an integer is undefined.
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255u : static_cast<uint32_t>(value);
}

uint32_t LitColour(const Vector3d& normal, const Vector3d& lightDirection, const Vector3d& diffuse,
                   const Vector3d& ambient, uint32_t texVertexColour, uint32_t alphaByte) {
    float d = normal.Dot(lightDirection);
    // A surface turned away from the light gets no diffuse part, so just the ambient colour is
    // left; a zero normal ends the same way.
    if (d <= 0.0f)
        d = 0.0f;
    // A texture vertex with a colour of its own gets about half the range. With ambient 0.3,
    // diffuse 0.8 and d = 0.5 the channel is 0.7, which becomes 178 at 255 and 89 at 128.
    const float scale = texVertexColour == 0 ? 255.0f : 128.0f;
    const float c[3] = {std::min(1.0f, ambient.x + d * diffuse.x),
                        std::min(1.0f, ambient.y + d * diffuse.y),
                        std::min(1.0f, ambient.z + d * diffuse.z)};
    return alphaByte << 24 | ChannelByte(c[0] * scale) << 16 | ChannelByte(c[1] * scale) << 8 |
           ChannelByte(c[2] * scale);
}

const TextureVertex& TexVertexOf(const MeshData& mesh, const ModelFace& face, int k) {
    // Returned for an index beyond the list, so that such a face reads default values and not
    // memory past the end. It is static because a reference to it leaves the function.
    static const TextureVertex kNone;
    const size_t i = face.texVertexIndex[k];
    return i < mesh.texVertices.size() ? mesh.texVertices[i] : kNone;
}

uint32_t Channel(uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

uint32_t Scaled(uint32_t value, float factor) {
    return ChannelByte(static_cast<float>(value) * factor);
}

} // namespace

void SetModelGroundShade(GroundShadeFn shade) {
    // Pairs with the acquire load in ApplyGroundLight, so the lighting thread sees what was
    // written before the function was set. Models already lit keep their stored ground colours
    // until lit again.
    g_groundShade.store(shade, std::memory_order_release);
}

C3dNode::~C3dNode() {
    Clear();
}

void* C3dNode::operator new(size_t bytes) {
    return ::operator new(bytes);
}

void* C3dNode::operator new(size_t bytes, const std::nothrow_t& tag) noexcept {
    return ::operator new(bytes, tag);
}

void* C3dNode::operator new(size_t, void* at) noexcept {
    return at;
}

// The flag is read before the destructor ends the node's life. A node in the owner's room is
// destroyed but not freed, as its bytes go with the instance's block.
void C3dNode::operator delete(C3dNode* node, std::destroying_delete_t) {
    const bool inRoom = node->m_inRoom;
    node->~C3dNode();
    if (!inRoom)
        ::operator delete(node);
}

std::unique_ptr<C3dNode> C3dNode::Make(C3dModelInstance* owner) {
    // Nodes from either source can be held in a unique_ptr, because its delete reaches the class's
    // operator delete, which tells the two kinds of memory apart.
    if (void* at = owner ? owner->TakeNodeRoom(sizeof(C3dNode)) : nullptr) {
        auto* node = new (at) C3dNode;
        node->m_inRoom = true;
        return std::unique_ptr<C3dNode>(node);
    }
    return std::make_unique<C3dNode>();
}

void NodeFaceList::UseRoom(NodeFace* room, size_t capacity) {
    m_own.reset();
    m_data = room;
    m_size = 0;
    m_capacity = capacity;
}

void NodeFaceList::Reserve(size_t count) {
    if (count <= m_capacity)
        return;
    std::unique_ptr<NodeFace[]> grown(new NodeFace[count]);
    // The faces are copied before m_own is replaced, since that frees the old array m_data may
    // still point into. Borrowed room is simply left behind.
    std::copy(m_data, m_data + m_size, grown.get());
    m_own = std::move(grown);
    m_data = m_own.get();
    m_capacity = count;
}

void NodeFaceList::assign(size_t count, const NodeFace& face) {
    Reserve(count);
    std::fill(m_data, m_data + count, face);
    m_size = count;
}

void NodeFaceList::resize(size_t count) {
    Reserve(count);
    // Faces already there are kept and just the added ones set to defaults; shrinking leaves the
    // capacity alone.
    if (count > m_size)
        std::fill(m_data + m_size, m_data + count, NodeFace{});
    m_size = count;
}

void C3dNode::Clear() {
    m_children.clear();
    m_textures = nullptr;
    m_textureCount = 0;
    m_faces.clear();
}

void C3dNode::Build(const ModelNode& modelNode) {
    m_alpha = static_cast<float>(modelNode.alpha) / 255.0f;
    m_name = modelNode.name;
    m_textures = modelNode.textures.data();
    m_textureCount = static_cast<int32_t>(modelNode.textures.size());
    m_mesh = modelNode.mesh.get();
    const size_t faceCount = m_mesh ? m_mesh->faces.size() : 0;
    // Room is asked for while the list is empty, since UseRoom drops the faces it holds. When room
    // is granted, the assign below fits in it and allocates nothing.
    if (void* room = faceCount && m_owner && m_faces.size() == 0
                         ? m_owner->TakeNodeRoom(faceCount * sizeof(NodeFace))
                         : nullptr)
        m_faces.UseRoom(static_cast<NodeFace*>(room), faceCount);
    m_faces.assign(faceCount, NodeFace{});

    // A track of one key holds that key at every time: the matrices its Evaluate would give.
    m_positionTrack = modelNode.positionTrack.m_keys.empty() ? nullptr : &modelNode.positionTrack;
    m_fixedPosition.MakeTranslation(modelNode.position.x, modelNode.position.y,
                                    modelNode.position.z);
    m_rotationTrack = modelNode.rotationTrack.m_keys.empty() ? nullptr : &modelNode.rotationTrack;
    const float half = modelNode.rotationAngle * 0.5f;
    // The quaternion of a turn is the axis times the sine of half the angle, with the cosine as
    // its last part: a quarter turn about y gives about (0, 0.707, 0, 0.707).
    const float s = FSin(half);
    m_fixedRotation.FromQuaternionKey(RotationKey{0, modelNode.rotationAxis.x * s,
                                                  modelNode.rotationAxis.y * s,
                                                  modelNode.rotationAxis.z * s, FCos(half)});
    m_fixedScale.MakeScale(modelNode.scale.x, modelNode.scale.y, modelNode.scale.z);

    for (const ModelNode* child : modelNode.children) {
        auto node = Make(m_owner);
        node->m_parent = this;
        // Set before Build, which takes memory for this child's faces and its own children through
        // the owner.
        node->m_owner = m_owner;
        node->Build(*child);
        m_children.push_back(std::move(node));
    }
}

void C3dNode::Animate(int32_t time) {
    Matrix p, r;
    if (m_positionTrack)
        m_positionTrack->Evaluate(time, p);
    else
        p = m_fixedPosition;
    if (m_rotationTrack)
        m_rotationTrack->Evaluate(time, r);
    else
        r = m_fixedRotation;
    const Matrix& s = m_fixedScale;
    Matrix sr;
    // Scale, then rotation, then position, all within the parent's space. The parent's matrix is
    // not mixed in here; the walks for bounds, light and drawing do that as they descend.
    sr.Multiply(s, r);
    m_animMatrix.Multiply(sr, p);
    for (auto& child : m_children)
        child->Animate(time);
}

// Widens the box it is given, so the caller starts with min above max. The tree must have been
// posed by Animate first.
void C3dNode::GetBoundingBox(Vector3d& min, Vector3d& max, const Matrix& parentMatrix) const {
    Matrix m;
    m.Multiply(m_animMatrix, parentMatrix);
    if (m_mesh)
        for (const Vector3d& v : m_mesh->vertices) {
            Vector3d p;
            p.Transform(v, m);
            min.Set(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
            max.Set(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        }
    for (const auto& child : m_children)
        child->GetBoundingBox(min, max, m);
}

void C3dNode::SetSeeThrough() {
    m_seeThrough = 1;
    for (auto& child : m_children)
        child->SetSeeThrough();
}

// matrix takes the parent's space to the world. The results stay in m_faces and serve each Render
// until the next call, so a new pose or placement does not alter the stored light by itself.
void C3dNode::Light(const Matrix& matrix, const Vector3d& lightDirection, const Vector3d& diffuse,
                    const Vector3d& ambient, int32_t shadeType) {
    Matrix m;
    m.Multiply(m_animMatrix, matrix);
    if (m_mesh) {
        const MeshData& mesh = *m_mesh;
        const size_t faceCount = mesh.faces.size();
        std::vector<uint32_t>& colours = LightScratch();
        if (colours.size() < faceCount * 3)
            colours.resize(faceCount * 3, 0);
        const uint32_t alphaByte = static_cast<uint32_t>(m_alpha * 255.0f) & 0xFF;
        if (shadeType == 0) {
            std::fill(colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(faceCount * 3),
                      alphaByte << 24 | 0xFFFFFFu);
        } else if (shadeType == 1 || shadeType == 2) {
            for (size_t i = 0; i < faceCount; ++i) {
                const ModelFace& face = mesh.faces[i];
                // Shade type 1 has one normal for each face; type 2 has one for each corner,
                // stored three in a row by face, so corner 2 of face 4 uses entry 14. A missing
                // normal is zero and leaves the ambient colour alone.
                const Vector3d flat = shadeType == 1 && i < mesh.faceNormals.size()
                                          ? TransformNormal(mesh.faceNormals[i], m)
                                          : Vector3d{};
                for (int k = 0; k < 3; ++k) {
                    const size_t vn = i * 3 + static_cast<size_t>(k);
                    const Vector3d normal = shadeType == 1 ? flat
                                            : vn < mesh.vertexNormals.size()
                                                ? TransformNormal(mesh.vertexNormals[vn], m)
                                                : Vector3d{};
                    colours[vn] = LitColour(normal, lightDirection, diffuse, ambient,
                                            TexVertexOf(mesh, face, k).colour, alphaByte);
                }
            }
        }
        // Other shade types keep whatever the previous node left in the scratch colours.

        m_faces.resize(faceCount);
        for (size_t i = 0; i < faceCount; ++i) {
            const ModelFace& face = mesh.faces[i];
            // Texture positions are relative to the picture, which may fill just part of its
            // texture. With 200 of 256 texels used, fu is 0.78125 and u = 1 lands on the picture's
            // edge. Without a usable texture the factors stay 1.
            float fu = 1.0f, fv = 1.0f;
            if (m_textureCount > 0) {
                const CTexture* texture =
                    m_textures[static_cast<size_t>(face.textureIndex % m_textureCount)];
                if (texture && texture->m_w > 0 && texture->m_h > 0) {
                    fu =
                        static_cast<float>(texture->m_usedWidth) / static_cast<float>(texture->m_w);
                    fv = static_cast<float>(texture->m_usedHeight) /
                         static_cast<float>(texture->m_h);
                }
            }
            NodeFace& out = m_faces[i];
            for (int k = 0; k < 3; ++k) {
                const TextureVertex& tv = TexVertexOf(mesh, face, k);
                out.colour[k] = colours[i * 3 + static_cast<size_t>(k)];
                out.u[k] = tv.u * fu;
                out.v[k] = tv.v * fv;
            }
        }
        // Comes after the corner colours are stored, as the ground's shade is added to them.
        ApplyGroundLight(m);
    }
    for (auto& child : m_children)
        child->Light(m, lightDirection, diffuse, ambient, shadeType);
}

void C3dNode::ApplyGroundLight(const Matrix& matrix) {
    if (!m_mesh)
        return;
    const MeshData& mesh = *m_mesh;
    const size_t faceCount = std::min(mesh.faces.size(), m_faces.size());
    // Loaded once so that the whole node uses one function, even if another thread sets a new one
    // meanwhile.
    const GroundShadeFn shade = g_groundShade.load(std::memory_order_acquire);
    // The shade under each vertex, looked up once however many corners share it.
    std::vector<uint8_t>& shades = ShadeScratch();
    const size_t vertexCount = mesh.vertices.size();
    shades.resize(vertexCount * 3);
    for (size_t v = 0; v < vertexCount; ++v) {
        // The matrix already ends in the instance's placement, so p is the vertex's world
        // position; adding the instance position once more would sample the wrong cell.
        Vector3d p;
        p.Transform(mesh.vertices[v], matrix);
        uint8_t* ground = &shades[v * 3];
        // Full brightness unless the function writes something else, so with no function set the
        // sums below all reach 255.
        ground[0] = ground[1] = ground[2] = 255;
        if (shade)
            shade(p.x, p.z, ground);
    }
    for (size_t i = 0; i < faceCount; ++i) {
        for (int k = 0; k < 3; ++k) {
            const size_t vi = mesh.faces[i].vertexIndex[k];
            // A corner naming no vertex is shaded at the origin.
            uint8_t origin[3] = {255, 255, 255};
            if (vi >= vertexCount && shade)
                shade(0.0f, 0.0f, origin);
            const uint8_t* ground = vi < vertexCount ? &shades[vi * 3] : origin;
            const uint32_t colour = m_faces[i].colour[k];
            const int shifts[3] = {16, 8, 0};
            for (int c = 0; c < 3; ++c) {
                // The corner's light and the ground's are added and held at 255: 100 + 60 gives
                // 160, 100 + 180 gives 255. The sum is made in int32_t because a byte would wrap.
                const int32_t sum = static_cast<int32_t>(Channel(colour, shifts[c])) + ground[c];
                m_faces[i].ground[k * 3 + c] = std::min(sum, 255);
            }
        }
    }
}

namespace {

// A face outside the screen, or (with the older-accelerator switch) not wholly inside the guard
// band, is not drawn.
bool FaceOnScreen(const TLVertex& a, const TLVertex& b, const TLVertex& c, float width,
                  float height, const GuardBand& band) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Tests the face's bounding rectangle, so a face that reaches over an edge of the screen is
    // kept.
    if (minX >= width || maxX < 0.0f || minY >= height || maxY < 0.0f)
        return false;
    return !g_modelVoodooFlag ||
           (minX > band.left && minY > band.top && maxX < band.right && maxY < band.bottom);
}

// A mirrored node shows its back faces; a two-sided face shows either way.
bool FaceShown(const TLVertex& a, const TLVertex& b, const TLVertex& c, bool mirrored,
               bool twoSided) {
    // The cross product of two screen edges gives the winding. For a = (0, 0), b = (0, 10), c =
    // (10, 0) it compares 100 > 0, a front face; swapping b and c makes a back face. A face
    // without area counts as back.
    const bool front = (b.y - a.y) * (c.x - a.x) > (c.y - a.y) * (b.x - a.x);
    return front != mirrored || twoSided;
}

// A corner's colour: the node's own colour under the light fade's base (with the node render
// flag) or result, half see-through at full brightness, or the ground's colours under the
// result on light-mapped maps. ground: the corner's r, g, b of m_groundColours.
uint32_t CornerDiffuse(uint32_t colour, const int32_t* ground, bool seeThrough,
                       uint32_t instanceAlpha) {
    const float* base = g_lightFade.m_base;
    const float* result = g_lightFade.m_result;
    uint32_t alpha = instanceAlpha;
    uint32_t red, green, blue;
    // The order sets the precedence: node render flag, then see-through, then light maps. ground
    // is null unless the light-map case will be taken, so this order and the condition in
    // QueueFaces must change together.
    if (g_nodeRenderFlag) {
        red = Scaled(Channel(colour, 16), base[0]);
        green = Scaled(Channel(colour, 8), base[1]);
        blue = Scaled(Channel(colour, 0), base[2]);
    } else if (seeThrough) {
        alpha = 0x80;
        red = Channel(colour, 16);
        green = Channel(colour, 8);
        blue = Channel(colour, 0);
    } else if (g_lightFade.m_lightmap) {
        red = Scaled(static_cast<uint32_t>(ground[0]), result[0]);
        green = Scaled(static_cast<uint32_t>(ground[1]), result[1]);
        blue = Scaled(static_cast<uint32_t>(ground[2]), result[2]);
    } else {
        red = Scaled(Channel(colour, 16), result[0]);
        green = Scaled(Channel(colour, 8), result[1]);
        blue = Scaled(Channel(colour, 0), result[2]);
    }
    // The channels are already within a byte and cannot spill into each other. The alpha that
    // Light stored in the colour is not used here.
    return (alpha & 0xFF) << 24 | red << 16 | green << 8 | blue;
}

// One polygon of the faces of a texture, blended when the instance fades or the texture has
// alpha.
void QueueFaceRun(CRenderer& renderer, TLVertex* vertices, size_t count, CTexture* texture,
                  uint32_t instanceAlpha) {
    RenderPoly* poly = renderer.AllocPoly();
    poly->vertices = vertices;
    poly->vertexCount = static_cast<int>(count);
    poly->texture = texture;
    poly->primitiveType = gpu::PT_TRIANGLELIST;
    poly->stageKind = 0;
    const bool alphaTexture = texture && texture->m_format == kAlphaTextureKind;
    renderer.AddPoly(poly, instanceAlpha < 255 || alphaTexture ? PF_BLENDED : 0);
}

} // namespace

void C3dNode::Render(const Matrix& parentMatrix, bool mirrored, bool cull) {
    Matrix r;
    r.Multiply(m_animMatrix, parentMatrix);
    if (g_renderer && m_mesh && !m_mesh->faces.empty())
        QueueFaces(*g_renderer, r, mirrored, cull);
    // Cleared after drawing, so the mark lasts for one Render. A node without a mesh clears it
    // too.
    m_seeThrough = 0;
    for (auto& child : m_children)
        child->Render(r, mirrored, cull);
}

// The mesh projected through the matrix, its shown faces lit into the renderer's vertices and
// queued as one polygon per run of faces with the same texture.
void C3dNode::QueueFaces(CRenderer& renderer, const Matrix& matrix, bool mirrored, bool cull) {
    const MeshData& mesh = *m_mesh;
    std::vector<TLVertex>& projected = ProjectScratch();
    if (projected.size() < mesh.vertices.size())
        projected.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        renderer.ProjectVertex(mesh.vertices[i], matrix, projected[i]);

    const size_t faceCount = std::min(mesh.faces.size(), m_faces.size());
    // Sized for the case that every face is shown. Shown corners are packed from the front, so
    // dropped faces just leave the tail unused.
    TLVertex* out = renderer.AllocVertices(static_cast<int>(faceCount * 3));
    if (!out)
        return;
    const float width = static_cast<float>(renderer.m_screenWidth);
    const float height = static_cast<float>(renderer.m_screenHeight);
    const uint32_t instanceAlpha = m_owner ? m_owner->m_alpha : 255u;

    size_t used = 0, runStart = 0;
    int runTexture = -1;
    // Queues the vertices from runStart up to used, if there are any. Textures 0, 0, 1 give two
    // polygons of 6 and 3 vertices, while 0, 1, 0 gives three, as runs are not joined across
    // others. It reads runTexture, so it has to be called before that changes.
    auto endRun = [&] {
        if (used > runStart) {
            CTexture* texture = m_textureCount > 0
                                    ? m_textures[static_cast<size_t>(runTexture % m_textureCount)]
                                    : nullptr;
            QueueFaceRun(renderer, out + runStart, used - runStart, texture, instanceAlpha);
        }
        runStart = used;
    };

    for (size_t i = 0; i < faceCount; ++i) {
        const ModelFace& face = mesh.faces[i];
        if (face.textureIndex != runTexture) {
            endRun();
            runTexture = face.textureIndex;
        }
        // Compared with the mesh's own count and not with the size of projected, which may still
        // hold vertices of a larger mesh.
        if (face.vertexIndex[0] >= mesh.vertices.size() ||
            face.vertexIndex[1] >= mesh.vertices.size() ||
            face.vertexIndex[2] >= mesh.vertices.size())
            continue;
        const TLVertex& a = projected[face.vertexIndex[0]];
        const TLVertex& b = projected[face.vertexIndex[1]];
        const TLVertex& c = projected[face.vertexIndex[2]];
        if (cull && !FaceOnScreen(a, b, c, width, height, renderer.m_guardBand))
            continue;
        if (!FaceShown(a, b, c, mirrored, face.twoSided))
            continue;

        const NodeFace& record = m_faces[i];
        const TLVertex* corners[3] = {&a, &b, &c};
        for (int k = 0; k < 3; ++k) {
            TLVertex& v = out[used++];
            // Faces share projected vertices but not texture positions or colours, so each corner
            // gets its own copy to fill in.
            v = *corners[k];
            v.u = record.u[k];
            v.v = record.v[k];
            const int32_t* ground = g_lightFade.m_lightmap && !g_nodeRenderFlag && !m_seeThrough
                                        ? &record.ground[k * 3]
                                        : nullptr;
            v.diffuse = CornerDiffuse(record.colour[k], ground, m_seeThrough != 0, instanceAlpha);
        }
    }
    // The last run has no change of texture after it to end it.
    endRun();
}

namespace {

// Model textures come from the texture manager; installed whenever model drawing is linked.
CTexture* GetModelTexture(const char* name) {
    return g_textureCache.GetTexture(name, false);
}
void AddRefModelTexture(CTexture* texture) {
    texture->AddRef();
}
void ReleaseModelTexture(CTexture* texture) {
    texture->Release();
    g_textureCache.UnloadTexture(texture);
}
// Initialised for its side effect while the program's static objects are set up, so the functions
// are installed without a call from elsewhere. The language does not fix the order of this against
// other source files.
const bool g_modelTexturesLinked = [] {
    InstallModelTextureSeams();
    return true;
}();

} // namespace

void InstallModelTextureSeams() {
    SetModelTextureSeams(
        ModelTextureSeams{&GetModelTexture, &AddRefModelTexture, &ReleaseModelTexture});
}
