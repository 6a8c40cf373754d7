/*
 * Turns the bytes of an "rsx" file into a tree of nodes with vertices for each frame. Load opens
 * the file and passes its bytes to LoadFromBuffer, which drops the old nodes, reads the header,
 * the texture names and the nodes in file order, and calls LinkTree after the last node, since
 * parents are found by name. Counts from the file are checked before memory is sized from them,
 * and a refused file leaves no nodes behind. Textures come through the links of
 * GetSpriteResourceSeams, and a node gives its own back when it is destroyed.
 */
#include "files/anim_model_set.h"

#include <cstring>
#include <new>

#include "files/file.h"
#include "files/file_error.h"
#include "files/file_reader.h"
#include "files/res_mgr.h"
#include "files/sprite_seams.h"

namespace {

constexpr size_t kVertexBytes = 12;
constexpr size_t kFaceBytes = 24;

// count records of size bytes, repeated times times, follow in the reader.
bool Fits(const CFileReader& reader, int64_t count, size_t size, uint64_t times = 1) {
    if (reader.Failed() || count < 0)
        return false;
    // Remaining is divided by size, so no product with size can overflow. With 100 bytes left,
    // 12-byte records and times 4, a count of 2 passes (8 <= 8) and 3 is refused (12 > 8). With
    // times 0 nothing will be read, so any count that is not negative passes.
    const uint64_t total = uint64_t(count) * times;
    return times == 0 || count == 0 ||
           (total / times == uint64_t(count) && total <= reader.Remaining() / size);
}

// A 40-byte field that must hold its terminating zero; false (the reader failed) otherwise.
bool ReadName(CFileReader& reader, std::string* out) {
    if (reader.Remaining() < C3dAnimModelRes::kNameBytes) {
        reader.Skip(C3dAnimModelRes::kNameBytes);
        return false;
    }
    const char* field = reinterpret_cast<const char*>(reader.Here());
    const void* zero = std::memchr(field, 0, C3dAnimModelRes::kNameBytes);
    if (!zero)
        return false;
    out->assign(field, static_cast<const char*>(zero) - field);
    // The whole field is skipped, not just the text, so the next read starts at the following
    // field.
    reader.Skip(C3dAnimModelRes::kNameBytes);
    return true;
}

void ReadVectors(CFileReader& reader, std::vector<Vector3d>& out, int32_t count) {
    // The count is used as it is, so Fits must have accepted it first; a negative one would become
    // a huge size.
    out.resize(size_t(count));
    for (Vector3d& v : out) {
        v.x = reader.F32();
        v.y = reader.F32();
        v.z = reader.F32();
    }
}

} // namespace

AnimModelNode::~AnimModelNode() {
    const SpriteResourceSeams& links = GetSpriteResourceSeams();
    // An entry is null when no texture could be had for it; it keeps its place so that positions
    // match the file's list.
    for (CTexture* texture : textures)
        if (texture && links.release)
            links.release(texture);
}

C3dAnimModelRes::~C3dAnimModelRes() {
    Reset();
}

std::unique_ptr<CRes> C3dAnimModelRes::Clone() const {
    // When memory runs out the result is a null pointer, not an exception.
    return std::unique_ptr<CRes>(new (std::nothrow) C3dAnimModelRes);
}

bool C3dAnimModelRes::Load(const char* path) {
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true))
        return false;
    // The bytes belong to file, which outlives the parse; the nodes keep copies and no pointers
    // into them.
    return LoadFromBuffer(file.GetData(), file.GetSize());
}

bool C3dAnimModelRes::LoadFromBuffer(const uint8_t* data, size_t size) {
    Reset();
    CFileReader reader(data, size);
    // Neither the magic nor the version is checked: every version reads the same fields, and
    // only version 1 adds the header values of its later minors.
    reader.Skip(4);
    const uint8_t major = reader.U8();
    const uint8_t minor = reader.U8();
    if (reader.Failed())
        return false;
    auto refuse = [this] {
        Reset();
        return false;
    };
    // Version 1.3 has the scale, the three values and the extra one below, 1.2 lacks the extra
    // one, and 1.1 or 2.0 has none of them.
    if (major == 1 && minor >= 2) {
        m_scale = reader.F32();
        for (int32_t& v : m_values)
            v = reader.I32();
    }
    if (major == 1 && minor == 3)
        m_value255 = reader.I32();
    m_value2 = reader.I32();
    m_frameCount = reader.I32();
    m_value0 = reader.I32();
    reader.Skip(16);
    const int32_t textureCount = reader.I32();
    if (!Fits(reader, textureCount, kNameBytes) || m_frameCount < 0)
        return refuse();
    std::vector<std::string> textureNames(static_cast<size_t>(textureCount));
    for (std::string& name : textureNames)
        if (!ReadName(reader, &name))
            return refuse();
    const SpriteResourceSeams& links = GetSpriteResourceSeams();
    // Each listed texture is asked for here, even one that no node uses. The results are dropped;
    // nodes ask again by name.
    if (links.getTexture)
        for (const std::string& name : textureNames)
            links.getTexture(name.c_str(), false);
    std::string mainName;
    const bool mainRead = ReadName(reader, &mainName);
    const int32_t nodeCount = reader.I32();
    if (!mainRead || reader.Failed() || nodeCount < 0)
        return refuse();
    const uint64_t frames = uint64_t(m_frameCount);
    // Frame tables of nodes without vertices cost no file bytes; all of them together may not
    // have more entries than the file has bytes.
    uint64_t frameEntries = 0;
    for (int32_t i = 0; i < nodeCount; ++i) {
        // With 1000 frames and a file of 10000 bytes, the eleventh node is refused before its
        // frame table is made.
        frameEntries += frames;
        if (frameEntries > size)
            return refuse();
        // Until it is pushed to m_nodes the node belongs to this pointer, so a refusal on the way
        // destroys it and releases the textures it already holds.
        auto node = std::make_unique<AnimModelNode>();
        node->model = this;
        if (reader.U32() != kNodeMarker || reader.Failed()) {
            ReportFileError("data corrupt");
            return refuse();
        }
        if (!ReadName(reader, &node->name) || !ReadName(reader, &node->parentName))
            return refuse();
        node->textureCount = reader.I32();
        if (!Fits(reader, node->textureCount, 4))
            return refuse();
        for (int32_t t = 0; t < node->textureCount; ++t) {
            const int32_t index = reader.I32();
            if (index < 0 || index >= textureCount)
                return refuse();
            CTexture* texture = links.getTexture
                                    ? links.getTexture(textureNames[size_t(index)].c_str(), false)
                                    : nullptr;
            // Pairs with the release in the node's destructor.
            if (texture && links.addRef)
                links.addRef(texture);
            node->textures.push_back(texture);
        }
        node->vertexCount = reader.I32();
        if (!Fits(reader, node->vertexCount, kVertexBytes, frames))
            return refuse();
        node->frames.resize(size_t(frames));
        for (AnimModelFrame& frame : node->frames)
            ReadVectors(reader, frame.vertices, node->vertexCount);
        node->textureVertexCount = reader.I32();
        node->shared = reader.I32();
        // A shared set is stored once and goes to frame 0: 10 frames read 1 set when shared and 10
        // when not. Without frames there is no frame 0 to hold it, so none is read.
        const uint64_t sets = node->shared ? (frames ? 1 : 0) : frames;
        if (!Fits(reader, node->textureVertexCount, kVertexBytes, sets))
            return refuse();
        for (uint64_t f = 0; f < sets; ++f)
            ReadVectors(reader, node->frames[size_t(f)].textureVertices, node->textureVertexCount);
        node->faceCount = reader.I32();
        if (!Fits(reader, node->faceCount, kFaceBytes))
            return refuse();
        node->faces.resize(size_t(node->faceCount));
        for (auto& face : node->faces)
            reader.Bytes(face.data(), face.size());
        node->colors.assign(size_t(node->faceCount) * 12, 0);
        m_nodes.push_back(std::move(node));
        // The marker also closes a node, so a wrong count that still fitted the file is likely to
        // show here.
        if (reader.U32() != kNodeMarker || reader.Failed()) {
            ReportFileError("data corrupt");
            return refuse();
        }
    }
    if (!LinkTree())
        return refuse();
    m_rootNames.push_back(mainName);
    return true;
}

bool C3dAnimModelRes::LinkTree() {
    // Runs once all nodes are in, so a parent may stand later in the file than its child. The
    // pointers stay good because each node has its own allocation. If names repeat, the first node
    // of that name becomes the parent.
    for (auto& node : m_nodes) {
        if (node->parentName.empty())
            continue;
        for (auto& other : m_nodes)
            if (other->name == node->parentName) {
                node->parent = other.get();
                other->children.push_back(node.get());
                break;
            }
        // A parent that matches no node leaves the node at the top.
    }
    // A node that is its own ancestor would make every walk of the tree endless.
    for (auto& node : m_nodes) {
        // Among n nodes a chain without a loop has at most n - 1 ancestors. With 3 nodes, a fourth
        // step proves a loop; a node that names itself as parent is caught the same way.
        size_t steps = 0;
        for (AnimModelNode* p = node->parent; p; p = p->parent)
            if (++steps > m_nodes.size())
                return false;
    }
    return true;
}

void C3dAnimModelRes::Reset() {
    // Destroying the nodes also releases their textures; the parent and child pointers own
    // nothing.
    m_nodes.clear();
}

void RegisterAnimModelSetResources() {
    GetResMgr().SetPrototype("rsx", std::make_unique<C3dAnimModelRes>());
}
