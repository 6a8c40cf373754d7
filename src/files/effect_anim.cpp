/*
 * Reads key-framed effect animations from memory and fetches their textures on demand. Loading
 * empties the resource, checks the version, then walks the layers, each a run of fixed-size
 * texture names followed by a run of fixed-size keys. Both counts are checked against the bytes
 * left before they are used. Loading fetches no textures: GetTexture asks for one through the
 * sprite seams on first use, and Clear gives it back through them.
 */
#include "files/effect_anim.h"

#include <cstring>
#include <new>

#include "files/file.h"
#include "files/file_error.h"
#include "files/file_reader.h"
#include "files/res_mgr.h"
#include "files/sprite_seams.h"

namespace {

constexpr const char* kDefaultTexture = "1.bmp";

// Reads 124 bytes in file order, which must stay equal to kKeyBytes: 8 for frame and kind, 72 of
// state, 16 for the next four fields, 16 of colour and 12 of extra.
void ReadKey(CFileReader& reader, StrKey& key) {
    key.frame = reader.I32();
    key.kind = reader.I32();
    for (float& v : key.state)
        v = reader.F32();
    key.textureFrame = HeldFileFloat(reader.F32(), CEZeffectRes::kMaxFrameValue, 0.0f);
    key.textureMode = reader.I32();
    key.animSpeed = HeldFileFloat(reader.F32(), CEZeffectRes::kMaxFrameValue, 0.0f);
    key.angle = reader.F32();
    for (float& v : key.color)
        v = reader.F32();
    for (uint32_t& v : key.extra)
        v = reader.U32();
}

} // namespace

StrLayer::~StrLayer() {
    Clear();
}

void StrLayer::Clear() {
    const SpriteResourceSeams& links = GetSpriteResourceSeams();
    for (CTexture*& texture : textures) {
        if (texture && links.release)
            links.release(texture);
        // With the pointer nulled, a later Clear, such as the destructor's after a Reset, does not
        // release the texture twice.
        texture = nullptr;
    }
    for (std::string& name : names)
        name.clear();
    textureCount = 0;
    keyCount = 0;
    keys.clear();
}

CTexture* StrLayer::GetTexture(int index) {
    const SpriteResourceSeams& links = GetSpriteResourceSeams();
    if (index < 0 || index >= textureCount || index >= kMaxTextures)
        return links.blankTexture;
    if (textures[index])
        return textures[index];
    if (!links.getTexture)
        return links.blankTexture;
    std::string file = "effect\\" + names[index];
    // The name "fire" becomes effect\fire.bmp; a name with a dot keeps its own extension.
    if (names[index].find('.') == std::string::npos)
        file += ".bmp";
    CTexture* texture = links.getTexture(file.c_str(), true);
    // The reference taken here is the one Clear releases. A null result leaves the slot empty, so
    // the next call tries again.
    if (texture && links.addRef)
        links.addRef(texture);
    textures[index] = texture;
    return texture;
}

CEZeffectRes::~CEZeffectRes() = default;

std::unique_ptr<CRes> CEZeffectRes::Clone() const {
    return std::unique_ptr<CRes>(new (std::nothrow) CEZeffectRes);
}

bool CEZeffectRes::Load(const char* path) {
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true)) {
        ReportFileError((std::string("Str::Cannot find File : ") + path).c_str());
        Reset();
        return false;
    }
    return LoadFromBuffer(file.GetData(), file.GetSize());
}

bool CEZeffectRes::LoadFromBuffer(const uint8_t* data, size_t size) {
    Reset();
    CFileReader reader(data, size);
    reader.Skip(4);
    const int32_t version = reader.I32();
    const int32_t first = reader.I32();
    const int32_t second = reader.I32();
    const int32_t layerCount = reader.I32();
    reader.Skip(16);
    // A file too short to hold its version has none that is right.
    if (version != kVersion) {
        ReportFileError("LoadAniClip: Version is incorrect");
        return false;
    }
    if (reader.Failed())
        return false;
    // From here on members are being filled, so a refusal has to empty them again; the returns
    // above happen while the resource is still in its Reset state.
    auto refuse = [this] {
        Reset();
        return false;
    };
    if (layerCount < 0 || layerCount > kMaxLayers)
        return refuse();
    m_header[0] = second;
    m_header[1] = first;
    m_header[2] = layerCount;
    for (int32_t l = 0; l < layerCount; ++l) {
        StrLayer& layer = m_layers[l];
        const int32_t n = reader.I32();
        // Dividing the remaining bytes avoids a product that could overflow, and ensures that the
        // name fields below can be read in place. A negative count is taken as none.
        if (reader.Failed() || n > StrLayer::kMaxTextures ||
            (n > 0 && size_t(n) > reader.Remaining() / kNameBytes))
            return refuse();
        layer.textureCount = n > 0 ? n : 0;
        for (int j = 0; j < StrLayer::kMaxTextures; ++j) {
            if (j >= layer.textureCount) {
                layer.names[j] = kDefaultTexture;
                continue;
            }
            const char* field = reinterpret_cast<const char*>(reader.Here());
            // The zero must lie inside the field, so a name has at most 127 characters.
            const void* zero = std::memchr(field, 0, kNameBytes);
            if (!zero)
                return refuse();
            layer.names[j].assign(field, static_cast<const char*>(zero) - field);
            reader.Skip(kNameBytes);
        }
        const int32_t k = reader.I32();
        // Checked before the resize, so a wrong count cannot ask for huge memory: 1240 bytes left
        // allow at most 10 keys.
        if (reader.Failed() || (k > 0 && size_t(k) > reader.Remaining() / kKeyBytes))
            return refuse();
        layer.keyCount = k > 0 ? k : 0;
        layer.keys.resize(size_t(layer.keyCount));
        for (StrKey& key : layer.keys)
            ReadKey(reader, key);
        if (reader.Failed())
            return refuse();
    }
    return true;
}

void CEZeffectRes::Reset() {
    for (int32_t& slot : m_header)
        slot = 0;
    for (StrLayer& layer : m_layers)
        layer.Clear();
}

void RegisterEffectAnimResources() {
    GetResMgr().SetPrototype("str", std::make_unique<CEZeffectRes>());
}
