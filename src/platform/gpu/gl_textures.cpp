// Textures as layers of array textures, one array per size, uploaded on first use.

#include "platform/gpu/gl_device.h"

#include <algorithm>
#include <cstring>

namespace gpu::gl {

void GlDevice::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= kMaxStages || m_textures[stage] == texture)
        return;
    Device::SetTexture(stage, texture);
    ++m_workCount;
    // Ours from now on, layer or not: its destruction must take it off the stages.
    if (texture && !texture->Owner()) {
        texture->Attach(this, 0);
        std::lock_guard<std::mutex> hold(m_liveLock);
        m_live.insert(texture);
    }
    // Stage 0's texture travels with the vertices.
    if (stage > 0)
        m_stateChanged = true;
}

void GlDevice::OnTextureWrite(Texture* texture) {
    // Draws already recorded must see the texels they were given.
    if (texture->UseMark() == m_submission && !m_commands.empty())
        Flush();
}

void GlDevice::OnTextureDestroyed(Texture* texture) {
    uint32_t handle = 0;
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (m_live.erase(texture))
            handle = texture->Handle();
    }
    if (std::this_thread::get_id() != m_thread) {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (handle)
            m_deadLayers.push_back(handle);
        return;
    }
    if (texture->UseMark() == m_submission && !m_commands.empty())
        Flush();
    for (int s = 0; s < kMaxStages; ++s) {
        if (m_textures[s] == texture) {
            m_textures[s] = nullptr;
            m_stateChanged = true;
        }
    }
    // Another texture may later be made at the same address.
    for (int s = 0; s < kEvaluatedStages; ++s)
        if (m_applied.stage[s].texture == texture)
            m_appliedValid = false;
    if (handle && MakeCurrent())
        FreeLayer(handle);
}

void GlDevice::FreeDeadLayers() {
    std::vector<uint32_t> dead;
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (m_deadLayers.empty())
            return;
        dead.swap(m_deadLayers);
    }
    for (uint32_t handle : dead)
        FreeLayer(handle);
}

void GlDevice::FreeLayer(uint32_t handle) {
    int index = ArrayOf(handle);
    if (index < 0 || size_t(index) >= m_arrays.size())
        return;
    GlArray& a = m_arrays[size_t(index)];
    uint32_t layer = LayerOf(handle);
    if (layer < a.layers.size() && a.layers[layer]) {
        a.layers[layer] = nullptr;
        --a.used;
    }
    if (a.used == 0 && a.name) {
        // An array nobody uses any more goes, so that odd sizes do not pile up.
        for (GLuint& bound : m_bound)
            if (bound == a.name)
                bound = 0;
        glDeleteTextures(1, &a.name);
        a = GlArray{};
    }
}

void GlDevice::Bind(int unit, const Texture* t) {
    GLuint name = 0;
    if (t && t->Handle()) {
        int index = ArrayOf(t->Handle());
        if (index >= 0 && size_t(index) < m_arrays.size())
            name = m_arrays[size_t(index)].name;
    }
    if (m_bound[unit] == name)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, name);
    m_bound[unit] = name;
}

bool GlDevice::EnsureLayer(Texture* t) {
    if (t->Handle())
        return true;
    if (t->Empty() || !MakeCurrent())
        return false;
    const uint32_t w = t->Width(), h = t->Height(), levels = t->MipLevels();
    GlArray* target = nullptr;
    int index = -1;
    for (size_t i = 0; i < m_arrays.size() && !target; ++i) {
        GlArray& a = m_arrays[i];
        if (a.name && a.width == w && a.height == h && a.levels == levels &&
            (a.used < a.layers.size() || a.layers.size() < size_t(m_maxLayers))) {
            target = &a;
            index = int(i);
        }
    }
    if (!target) {
        for (size_t i = 0; i < m_arrays.size() && !target; ++i)
            if (!m_arrays[i].name) {
                target = &m_arrays[i];
                index = int(i);
            }
        if (!target) {
            if (m_arrays.size() + 1 >= (size_t(1) << (32 - kLayerBits)))
                return false;
            m_arrays.emplace_back();
            target = &m_arrays.back();
            index = int(m_arrays.size() - 1);
        }
        target->width = w;
        target->height = h;
        target->levels = levels;
    }
    GlArray& a = *target;
    uint32_t layer = 0;
    while (layer < a.layers.size() && a.layers[layer])
        ++layer;
    if (layer == a.layers.size()) {
        // Layers of textures gone on other threads must not be refilled below.
        FreeDeadLayers();
        // That may have emptied and dropped this very array.
        a.width = w;
        a.height = h;
        a.levels = levels;
        layer = std::min<uint32_t>(layer, uint32_t(a.layers.size()));
        while (layer > 0 && !a.layers[layer - 1])
            --layer;
        while (layer < a.layers.size() && a.layers[layer])
            ++layer;
    }
    if (layer == a.layers.size()) {
        // Full: a larger array, refilled from the texels every texture keeps in memory.
        size_t capacity =
            std::min<size_t>(std::max<size_t>(a.layers.size() * 2, 4), size_t(m_maxLayers));
        GLuint name = 0;
        glGenTextures(1, &name);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, name);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, GLint(levels - 1));
        for (uint32_t level = 0; level < levels; ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, GLint(level), GL_RGBA8,
                         GLsizei(std::max(1u, w >> level)), GLsizei(std::max(1u, h >> level)),
                         GLsizei(capacity), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        if (a.name) {
            for (GLuint& bound : m_bound)
                if (bound == a.name)
                    bound = 0;
            glDeleteTextures(1, &a.name);
        }
        m_bound[0] = name;
        a.name = name;
        a.layers.resize(capacity, nullptr);
        for (Texture* other : a.layers)
            if (other)
                other->MarkAllDirty();
    }
    a.layers[layer] = t;
    ++a.used;
    t->Attach(this, (uint32_t(index) + 1) << kLayerBits | layer);
    std::lock_guard<std::mutex> hold(m_liveLock);
    m_live.insert(t);
    return true;
}

const uint32_t* GlDevice::TexelTable(const Surface& s) {
    const bool keyed = s.HasColorKey();
    const uint32_t key = keyed ? s.ColorKey() : 0;
    for (const TexelTable16& t : m_texelTables)
        if (t.format == s.Format() && t.keyed == keyed && t.key == key)
            return t.argb.data();
    TexelTable16& t = m_texelTables.emplace_back();
    t.format = s.Format();
    t.keyed = keyed;
    t.key = key;
    t.argb.resize(size_t(1) << 16);
    const PixelToArgbConverter toArgb(s.Format());
    for (uint32_t v = 0; v < t.argb.size(); ++v)
        // A colour-keyed texel is transparent, as the keying of the old devices did.
        t.argb[v] = keyed && v == key ? 0 : toArgb(v);
    return t.argb.data();
}

void GlDevice::ConvertTexels(const Surface& s, const Rect& r, uint32_t* out) {
    const uint32_t w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
    // 16-bit texels inside the surface: a table read each, straight from their rows.
    if (s.Format().BytesPerPixel() == 2 && r.left >= 0 && r.top >= 0 &&
        uint32_t(r.right) <= s.Width() && uint32_t(r.bottom) <= s.Height()) {
        const uint32_t* table = TexelTable(s);
        for (uint32_t y = 0; y < h; ++y) {
            const uint8_t* row = s.Pixels() + size_t(r.top + y) * s.Pitch() + size_t(r.left) * 2;
            uint32_t* to = out + size_t(y) * w;
            for (uint32_t x = 0; x < w; ++x) {
                uint16_t texel;
                std::memcpy(&texel, row + size_t(x) * 2, 2);
                to[x] = table[texel];
            }
        }
        return;
    }
    const PixelToArgbConverter toArgb(s.Format());
    const bool key = s.HasColorKey();
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t v = s.GetPixel(r.left + x, r.top + y);
            out[size_t(y) * w + x] = key && v == s.ColorKey() ? 0 : toArgb(v);
        }
}

// Copies the changed texels of a texture into its layer; leaves its array bound on unit 0.
void GlDevice::Upload(Texture* t) {
    if (!EnsureLayer(t))
        return;
    Bind(0, t);
    if (!t->NeedsUpload())
        return;
    // Bind leaves the active unit alone when unit 0 already holds the array; a second stage's
    // binding may have left another unit active, whose array the upload would then change.
    glActiveTexture(GL_TEXTURE0);
    const Rect& r = t->DirtyRect();
    const Surface& s = t->Read();
    uint32_t w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
    if (t->IsDirty() && w > 0 && h > 0) {
        m_scratch.resize(size_t(w) * h);
        ConvertTexels(s, r, m_scratch.data());
        uint32_t alphas = 0xFF000000u;
        for (uint32_t texel : m_scratch)
            alphas &= texel;
        // Whether the card copy is opaque: a part uploaded can only keep or end it.
        const bool opaque = alphas >> 24 == 0xFF;
        const bool whole = r.left == 0 && r.top == 0 && uint32_t(r.right) == t->Width() &&
                           uint32_t(r.bottom) == t->Height();
        t->SetOpaque(opaque && (whole || t->Opaque()));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, r.left, r.top, GLint(LayerOf(t->Handle())),
                        GLsizei(w), GLsizei(h), 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        m_scratch.data());
    }
    if (t->MipLevels() > 1 && t->MipmapsDirty())
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    t->ClearDirty();
}

void GlDevice::EvictManagedTextures() {
    if (std::this_thread::get_id() != m_thread || !MakeCurrent())
        return;
    // Recorded draws carry their layers: they go out before the layers do.
    Flush();
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        // Still ours, so that their destruction still clears the stages; without a layer.
        for (Texture* t : m_live) {
            t->Attach(this, 0);
            t->MarkAllDirty();
        }
        // Their arrays are deleted below; a handle left here would free a layer of a later one.
        m_deadLayers.clear();
    }
    for (GlArray& a : m_arrays)
        if (a.name)
            glDeleteTextures(1, &a.name);
    m_arrays.clear();
    for (GLuint& bound : m_bound)
        bound = 0;
    m_appliedValid = false;
    m_stateChanged = true;
}

} // namespace gpu::gl
