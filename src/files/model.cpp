#include "files/model.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "files/file.h"
#include "files/file_error.h"
#include "files/map_read.h"
#include "files/res_mgr.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kMagic[4] = {'D', 'N', 'S', 'M'};
constexpr size_t kNameBytes = 40;
constexpr size_t kMaxFileName = 79;
constexpr size_t kVertexBytes = 12;
constexpr size_t kShortTexVertexBytes = 8;
constexpr size_t kTexVertexBytes = 12;
constexpr size_t kShortFaceBytes = 20;
constexpr size_t kFaceBytes = 24;
constexpr size_t kTextureIndexAt = 12; // in a face record
constexpr size_t kShortBoxBytes = 36;
constexpr size_t kBoxBytes = 40;

ModelTextureSeams g_modelTextureSeams;

// The face record of versions 1.2 and later has the fields of ModelFace in its order and sizes.
constexpr bool kFaceRecordIsModelFace =
    std::endian::native == std::endian::little && sizeof(ModelFace) == kFaceBytes &&
    offsetof(ModelFace, texVertexIndex) == 6 && offsetof(ModelFace, textureIndex) == 12 &&
    offsetof(ModelFace, padding) == 14 && offsetof(ModelFace, twoSided) == 16 &&
    offsetof(ModelFace, smoothGroup) == 20 && std::is_trivially_copyable_v<ModelFace>;

// A face record as the face it holds. kWhole: the record is the 24-byte face as it lies in
// memory.
template <bool kWhole> void ReadFace(ModelFace* to, const uint8_t* r, uint8_t minor) {
    if constexpr (kWhole) {
        std::memcpy(static_cast<void*>(to), r, sizeof(ModelFace));
    } else {
        for (int k = 0; k < 3; ++k) {
            to->vertexIndex[k] = ReadU16LE(r + 2 * k);
            to->texVertexIndex[k] = ReadU16LE(r + 6 + 2 * k);
        }
        to->textureIndex = ReadU16LE(r + 12);
        to->padding = ReadU16LE(r + 14);
        to->twoSided = ReadI32LE(r + 16);
        to->smoothGroup = minor == 1 ? 0 : ReadI32LE(r + 20);
    }
}

// Each record read straight into its place in the face list: the place of its texture index
// (which then moves on), or its own when place is null. place holds placeCount first places;
// the list is sized, not cleared, first; count is at least one when place is given.
template <bool kWhole>
void PlaceFaces(FaceList& out, const uint8_t* records, size_t recordBytes, uint8_t minor,
                const uint32_t* place, size_t placeCount, size_t count) {
    out.resize(count);
    ModelFace* to = out.data();
    if (kWhole && !place) {
        if (count != 0)
            std::memcpy(static_cast<void*>(to), records, count * sizeof(ModelFace));
        return;
    }
    if (!place) {
        for (size_t i = 0; i < count; ++i)
            ReadFace<kWhole>(to + i, records + i * recordBytes, minor);
        return;
    }
    const size_t stride = kWhole ? sizeof(ModelFace) : recordBytes;
    // Up to four places, kept as 16-bit numbers in one register: each face's place is picked by
    // a shift and moved on by an add, without a branch on its texture index. Places put back in
    // memory and read again had each run of faces wait for the run before, of any index.
    static_assert(C3dModelRes::kMaxNodeFaces <= 0xFFFF);
    if (placeCount <= 4) {
        uint64_t places = 0;
        for (size_t t = 0; t < placeCount; ++t)
            places |= uint64_t{place[t]} << (16 * t);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* r = records + i * stride;
            const unsigned shift = 16u * ReadU16LE(r + kTextureIndexAt);
            ReadFace<kWhole>(to + ((places >> shift) & 0xFFFF), r, minor);
            places += uint64_t{1} << shift;
        }
        return;
    }
    // More places as pointers into the list, so that a run's end is put back and the next
    // run's place taken without arithmetic; a run of faces of one texture index is copied in
    // a loop of its own. Reused from node to node: the loader thread and the main thread each
    // have their own.
    thread_local std::vector<ModelFace*> nextStore;
    nextStore.resize(placeCount);
    ModelFace** nextOf = nextStore.data();
    for (size_t t = 0; t < placeCount; ++t)
        nextOf[t] = to + place[t];
    const uint8_t* r = records;
    const uint8_t* const end = records + count * stride;
    while (r != end) {
        const uint32_t runIndex = ReadU16LE(r + kTextureIndexAt);
        ModelFace* next = nextOf[runIndex];
        do {
            ReadFace<kWhole>(next++, r, minor);
            r += stride;
        } while (r != end && ReadU16LE(r + kTextureIndexAt) == runIndex);
        nextOf[runIndex] = next;
    }
}

void AssignFaces(FaceList& out, const uint8_t* records, size_t recordBytes, uint8_t minor,
                 const uint32_t* place, size_t placeCount, size_t count) {
    if (kFaceRecordIsModelFace && recordBytes == sizeof(ModelFace))
        PlaceFaces<true>(out, records, recordBytes, minor, place, placeCount, count);
    else
        PlaceFaces<false>(out, records, recordBytes, minor, place, placeCount, count);
}

// Nodes use a few textures: their faces are counted by texture index as they are checked, in
// one pass; an index past the small table is counted again in a table of its size.
constexpr size_t kFewTextures = 256;

// What the check of a node's face records found.
struct FaceRecordCheck {
    bool bad = false;       // an index past its count, or a group of 32 or more
    unsigned unsorted = 0;  // faces whose texture index is below the one before
    bool fewIndices = true; // every texture index below kFewTextures
    uint16_t highest = 0;   // the highest texture index; found only when unsorted and few
};

// Every face record checked and counted into few by texture index (modulo its size), without a
// branch per field; the caller refuses the node when one is bad. kRecordBytes: the record form,
// whose short form holds no group.
template <size_t kRecordBytes>
FaceRecordCheck CheckFaceRecords(const uint8_t* faces, size_t count, size_t vertexLimit,
                                 size_t texVertexLimit, uint32_t* few) {
    constexpr bool kGroups = kRecordBytes == kFaceBytes;
    FaceRecordCheck out;
    // Every group number or'ed together is 32 or more when one of them is. The or of the
    // fields as they lie, byte for byte, is read as a number once at the end.
    uint32_t groupBytes = 0;
#if defined(__SSE2__)
    // The record's first eight 16-bit fields: three vertex indices, three texture vertex
    // indices, the texture index and padding; an index over its last allowed value leaves a
    // non-zero difference in its lane.
    const auto last = [](size_t limit) {
        return static_cast<short>(std::min<size_t>(limit, 0x10000) - 1);
    };
    const short v = last(vertexLimit), t = last(texVertexLimit), any = static_cast<short>(-1);
    const __m128i lastAllowed = _mm_setr_epi16(v, v, v, t, t, t, any, any);
    __m128i over = _mm_setzero_si128();
#else
    unsigned over = 0;
#endif
    // Faces of one texture come in runs, and a run counted into one counter has each increment
    // wait for the one before: the odd records are counted in a table of their own.
    uint32_t odd[kFewTextures] = {};
    // Sorted is each index at least the one before, and the highest is found from the counts:
    // a running highest had each record wait for the one before.
    uint16_t previous = 0;
    uint32_t indexBits = 0;
    const auto checkOne = [&](const uint8_t* r, uint32_t* counts) {
#if defined(__SSE2__)
        const __m128i fields = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
        over = _mm_or_si128(over, _mm_subs_epu16(fields, lastAllowed));
#else
        const size_t vertex = std::max({ReadU16LE(r), ReadU16LE(r + 2), ReadU16LE(r + 4)});
        const size_t texVertex = std::max({ReadU16LE(r + 6), ReadU16LE(r + 8), ReadU16LE(r + 10)});
        over |= unsigned(vertex >= vertexLimit) | unsigned(texVertex >= texVertexLimit);
#endif
        const uint16_t textureIndex = ReadU16LE(r + kTextureIndexAt);
        out.unsorted += unsigned(textureIndex < previous);
        previous = textureIndex;
        indexBits |= textureIndex;
        ++counts[textureIndex % kFewTextures];
        if constexpr (kGroups) {
            uint32_t group;
            std::memcpy(&group, r + 20, sizeof group);
            groupBytes |= group;
        }
    };
    const uint8_t* r = faces;
    for (size_t pairs = count / 2; pairs > 0; --pairs, r += 2 * kRecordBytes) {
        checkOne(r, few);
        checkOne(r + kRecordBytes, odd);
    }
    if (count % 2 != 0)
        checkOne(r, few);
    for (size_t k = 0; k < kFewTextures; ++k)
        few[k] += odd[k];
    out.fewIndices = indexBits < kFewTextures;
    // Only faces out of order are placed through the counts, which end at the highest index.
    if (out.unsorted != 0 && out.fewIndices)
        for (size_t k = kFewTextures; k-- > 0;)
            if (few[k] != 0) {
                out.highest = static_cast<uint16_t>(k);
                break;
            }
#if defined(__SSE2__)
    out.bad = _mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) != 0xFFFF;
#else
    out.bad = over != 0;
#endif
    uint8_t groups[sizeof groupBytes];
    std::memcpy(groups, &groupBytes, sizeof groups);
    out.bad = out.bad || ReadU32LE(groups) >= uint32_t(kSmoothGroupCount);
    return out;
}

Vector3d ReadVector(CFileReader& reader) {
    Vector3d v;
    v.x = reader.F32();
    v.y = reader.F32();
    v.z = reader.F32();
    return v;
}

} // namespace

void SetModelTextureSeams(const ModelTextureSeams& link) {
    g_modelTextureSeams = link;
}

C3dModelRes::~C3dModelRes() {
    Reset();
}

void C3dModelRes::Reset() {
    for (auto& node : m_nodes)
        for (CTexture* texture : node->textures)
            if (texture && g_modelTextureSeams.release)
                g_modelTextureSeams.release(texture);
    m_nodes.clear();
    m_rootNames.clear();
    m_meshes.clear();
    m_volumeBoxes.clear();
}

ModelNode* C3dModelRes::FindNode(const std::string& name) const {
    for (const auto& node : m_nodes)
        if (node->name == name)
            return node.get();
    return nullptr;
}

bool C3dModelRes::Load(const char* name) {
    CFile file;
    if (!file.Open(name))
        return false;
    return LoadFromBuffer(name, file.GetData(), file.GetSize());
}

bool C3dModelRes::LoadFromBuffer(const char* name, const uint8_t* data, size_t size) {
    Reset();
    CFileReader reader(data, size);
    if (!ReadMagic(reader, kMagic)) {
        ReportFileError("잘못된 포맷의 모델파일임.");
        return false;
    }
    const uint8_t major = reader.U8();
    const uint8_t minor = reader.U8();
    if (reader.Failed() || major != 1 || minor > 5) {
        ReportFileError("지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다");
        return false;
    }
    auto refuse = [this] {
        Reset();
        return false;
    };

    m_animLength = reader.I32();
    m_shadeType = reader.I32();
    m_alpha = minor >= 4 ? reader.U8() : 255;
    reader.Skip(16);
    const int32_t textureCount = reader.I32();
    if (reader.Failed() || !HasRecords(reader, textureCount, kNameBytes))
        return refuse();
    std::vector<std::string> textureNames;
    textureNames.reserve(static_cast<size_t>(textureCount));
    for (int32_t i = 0; i < textureCount; ++i)
        textureNames.push_back(FixedText(reader, kNameBytes));
    const std::string mainNode = FixedText(reader, kNameBytes);

    const int32_t nodeCount = reader.I32();
    if (reader.Failed() || nodeCount < 0)
        return refuse();
    for (int32_t i = 0; i < nodeCount; ++i) {
        auto node = std::make_unique<ModelNode>();
        node->model = this;
        node->alpha = m_alpha;
        ModelNode& n = *node;
        m_nodes.push_back(std::move(node));
        if (!ReadNode(reader, minor, textureNames, n))
            return refuse();
        if (minor == 5 && !n.positionTrack.Read(reader))
            return refuse();
        m_meshes[n.name] = n.mesh.get();
    }

    if (minor <= 4) {
        // The main node's position track; a file whose main node is missing keeps none.
        KeyTrack track;
        if (!track.Read(reader))
            return refuse();
        if (ModelNode* main = FindNode(mainNode))
            main->positionTrack = std::move(track);
    }
    if (!LinkTree())
        return refuse();
    m_rootNames.push_back(mainNode);

    const int32_t boxCount = reader.I32();
    if (reader.Failed())
        return refuse();
    if (minor >= 2 && boxCount > 0) {
        const size_t boxBytes = minor == 2 ? kShortBoxBytes : kBoxBytes;
        if (!HasRecords(reader, boxCount, boxBytes))
            return refuse();
        for (int32_t i = 0; i < boxCount; ++i) {
            VolumeBox box;
            box.size = ReadVector(reader);
            box.position = ReadVector(reader);
            box.rotation = ReadVector(reader);
            if (minor >= 3) {
                box.flag = reader.I32();
                if (box.flag == 0) {
                    box.size.x += 3.0f;
                    box.size.z += 3.0f;
                }
            }
            m_volumeBoxes.push_back(box);
        }
    }
    if (reader.Failed())
        return refuse();
    m_fileName = std::string(name ? name : "").substr(0, kMaxFileName);
    return true;
}

bool C3dModelRes::ReadNode(CFileReader& reader, uint8_t minor,
                           const std::vector<std::string>& textureNames, ModelNode& node) {
    node.name = FixedText(reader, kNameBytes);
    node.parentName = FixedText(reader, kNameBytes);
    const int32_t nodeTextureCount = reader.I32();
    if (reader.Failed() || !HasRecords(reader, nodeTextureCount, 4))
        return false;
    for (int32_t i = 0; i < nodeTextureCount; ++i) {
        const int32_t index = reader.I32();
        if (index < 0 || index >= static_cast<int32_t>(textureNames.size()))
            return false;
        const char* textureName = textureNames[static_cast<size_t>(index)].c_str();
        CTexture* texture =
            g_modelTextureSeams.getTexture ? g_modelTextureSeams.getTexture(textureName) : nullptr;
        if (texture && g_modelTextureSeams.addRef)
            g_modelTextureSeams.addRef(texture);
        node.textures.push_back(texture);
    }

    float offset[4][3];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            offset[r][c] = reader.F32();
    node.position = ReadVector(reader);
    node.rotationAngle = reader.F32();
    node.rotationAxis = ReadVector(reader);
    node.scale = ReadVector(reader);
    if (reader.Failed())
        return false;

    node.mesh = std::make_unique<MeshData>();
    MeshData& mesh = *node.mesh;
    const int32_t vertexCount = reader.I32();
    if (reader.Failed() || vertexCount > kMaxNodeVertices ||
        !HasRecords(reader, vertexCount, kVertexBytes))
        return false;
    const uint8_t* at = reader.Take(static_cast<size_t>(vertexCount) * kVertexBytes);
    // The vertices are worked out in the list itself, which sizing leaves unwritten: all but the
    // last by the mesh's vector passes, the rest one by one. The list keeps room for one more
    // vertex, which lets the normals read each vertex as four floats in place.
    const size_t vertexTotal = static_cast<size_t>(vertexCount);
    mesh.vertices.reserve(vertexTotal + 1);
    mesh.vertices.resize(vertexTotal);
    size_t vi = TransformPointRecords(at, vertexTotal, offset,
                                      reinterpret_cast<float*>(mesh.vertices.data()));
    at += vi * kVertexBytes;
    for (; vi < vertexTotal; ++vi, at += kVertexBytes) {
        const float px = ReadF32LE(at), py = ReadF32LE(at + 4), pz = ReadF32LE(at + 8);
        Vector3d& p = mesh.vertices[vi];
        p.x = px * offset[0][0] + py * offset[1][0] + pz * offset[2][0] + offset[3][0];
        p.y = px * offset[0][1] + py * offset[1][1] + pz * offset[2][1] + offset[3][1];
        p.z = px * offset[0][2] + py * offset[1][2] + pz * offset[2][2] + offset[3][2];
    }

    const int32_t texVertexCount = reader.I32();
    const size_t texVertexBytes = minor == 1 ? kShortTexVertexBytes : kTexVertexBytes;
    if (reader.Failed() || !HasRecords(reader, texVertexCount, texVertexBytes))
        return false;
    at = reader.Take(static_cast<size_t>(texVertexCount) * texVertexBytes);
    const size_t uvAt = minor == 1 ? 0 : 4;
    mesh.texVertices.resize(static_cast<size_t>(texVertexCount));
    for (TextureVertex& tv : mesh.texVertices) {
        tv.colour = minor == 1 ? 0xFFFFFFFFu : ReadU32LE(at);
        tv.u = ReadF32LE(at + uvAt);
        tv.v = ReadF32LE(at + uvAt + 4);
        at += texVertexBytes;
    }

    const int32_t faceCount = reader.I32();
    const size_t faceBytes = minor == 1 ? kShortFaceBytes : kFaceBytes;
    if (reader.Failed() || faceCount > kMaxNodeFaces || !HasRecords(reader, faceCount, faceBytes))
        return false;
    const uint8_t* faces = reader.Take(static_cast<size_t>(faceCount) * faceBytes);
    if (faceCount > 0 && node.textures.empty())
        return false;
    // Drawing wants the faces ordered by texture index, file order within one index: a counting
    // sort gives each texture index its first place, and each record is then read straight
    // into the next place of its index (nothing cleared first, no growth check per face).
    const size_t vertexLimit = mesh.vertices.size();
    const size_t texVertexLimit = mesh.texVertices.size();
    if (faceCount > 0 && (vertexLimit == 0 || texVertexLimit == 0))
        return false;
    // A bad face refuses the file once every face is checked (nothing of the node is kept
    // then). Drawing takes the texture index modulo the node's texture count, so any index
    // works as long as the node has a texture.
    uint32_t few[kFewTextures] = {};
    const FaceRecordCheck check =
        faceBytes == kShortFaceBytes
            ? CheckFaceRecords<kShortFaceBytes>(faces, size_t(faceCount), vertexLimit,
                                                texVertexLimit, few)
            : CheckFaceRecords<kFaceBytes>(faces, size_t(faceCount), vertexLimit, texVertexLimit,
                                           few);
    if (check.bad)
        return false;
    // Faces already in texture order (most files keep them so) are taken as they lie.
    if (check.unsorted == 0) {
        AssignFaces(mesh.faces, faces, faceBytes, minor, nullptr, 0, size_t(faceCount));
        mesh.BuildNormalsOfCheckedFaces();
        return node.rotationTrack.Read(reader) && !reader.Failed();
    }
    // Reused from node to node: the loader thread and the main thread each have their own.
    thread_local std::vector<uint32_t> placeStore;
    if (check.fewIndices) {
        placeStore.assign(few, few + size_t{check.highest} + 1);
    } else {
        // Counted again at full size, the table growing to the highest index as it is met.
        placeStore.clear();
        for (int32_t i = 0; i < faceCount; ++i) {
            const uint16_t index = ReadU16LE(faces + size_t(i) * faceBytes + kTextureIndexAt);
            if (index >= placeStore.size())
                placeStore.resize(size_t{index} + 1, 0);
            ++placeStore[index];
        }
    }
    uint32_t first = 0;
    for (uint32_t& p : placeStore)
        first += std::exchange(p, first);
    AssignFaces(mesh.faces, faces, faceBytes, minor, placeStore.data(), placeStore.size(),
                size_t(faceCount));
    mesh.BuildNormalsOfCheckedFaces();
    return node.rotationTrack.Read(reader) && !reader.Failed();
}

bool C3dModelRes::LinkTree() {
    // FindNode's answer for every name, without a search per node.
    std::unordered_map<std::string, ModelNode*> firstByName;
    for (auto& node : m_nodes)
        firstByName.emplace(node->name, node.get());
    for (auto& node : m_nodes) {
        if (node->parentName.empty())
            continue;
        auto it = firstByName.find(node->parentName);
        if (it == firstByName.end())
            continue; // names no node: the node stays outside the tree
        node->parent = it->second;
        it->second->children.push_back(node.get());
    }
    // The tree is walked recursively when it is built, animated, lit and drawn: a parent chain
    // that runs in a circle or deeper than any model needs refuses the file.
    std::unordered_map<const ModelNode*, int> depth;
    std::vector<const ModelNode*> path;
    for (auto& node : m_nodes) {
        path.clear();
        const ModelNode* p = node.get();
        int base = 0;
        while (p) {
            auto known = depth.find(p);
            if (known != depth.end()) {
                base = known->second;
                break;
            }
            path.push_back(p);
            if (path.size() > static_cast<size_t>(kMaxTreeDepth))
                return false;
            p = p->parent;
        }
        for (size_t i = path.size(); i-- > 0;) {
            ++base;
            if (base > kMaxTreeDepth)
                return false;
            depth[path[i]] = base;
        }
    }
    return true;
}

void RegisterModelResources() {
    GetResMgr().SetPrototype("rsm", std::make_unique<C3dModelRes>());
}
