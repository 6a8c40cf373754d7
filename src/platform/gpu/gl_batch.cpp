// Draw calls with the same state gathered into one buffer and drawn by one GL call.

#include "platform/gpu/gl_device.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace gpu::gl {

namespace {
// The 32-byte input vertex: position, rhw, two colours, one texture pair.
constexpr size_t kTLVertexBytes = 32;
// A batch of this many corners is drawn before it grows on: its memory and the buffers' stay a
// few megabytes, used again and again, where a start-up that queued hundreds of thousands of
// vertices at once had every new page of a growing batch cleared by the system first.
constexpr size_t kFlushCorners = size_t{1} << 16;

// The alpha test as the fragment program makes it.
bool PassesAlphaTest(uint32_t func, uint32_t alpha, uint32_t ref) {
    switch (func) {
    case CMP_NEVER:
        return false;
    case CMP_LESS:
        return alpha < ref;
    case CMP_EQUAL:
        return alpha == ref;
    case CMP_LESSEQUAL:
        return alpha <= ref;
    case CMP_GREATER:
        return alpha > ref;
    case CMP_NOTEQUAL:
        return alpha != ref;
    case CMP_GREATEREQUAL:
        return alpha >= ref;
    default:
        return true;
    }
}
} // namespace

void GlDevice::Flush() {
    if (m_commands.empty()) {
        m_batch.clear();
        m_corners.clear();
        return;
    }
    if (!MakeCurrent()) {
        m_batch.clear();
        m_corners.clear();
        m_commands.clear();
        m_states.clear();
        m_stateChanged = true;
        ++m_submission;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    UseDrawArea();
    FreeDeadLayers();
    // Texels first: nothing changes a texture between the draws of one submission.
    for (const DrawState& st : m_states)
        for (const StageSnapshot& o : st.stage)
            if (o.texture && (o.texture->NeedsUpload() || !o.texture->Handle()))
                Upload(o.texture);
    for (Texture* t : m_used0)
        if (t->NeedsUpload())
            Upload(t);
    size_t bytes = m_batch.size() * sizeof(GlVertex);
    const int vbo = m_nextVbo;
    m_nextVbo = (m_nextVbo + 1) % kVertexBuffers;
    glBindVertexArray(m_vaos[vbo]);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbos[vbo]);
    if (bytes > m_vboCapacity[vbo]) {
        m_vboCapacity[vbo] = std::max(bytes, size_t(1) << 20);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vboCapacity[vbo]), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_batch.data());
    // The vertex array holds its corner buffer.
    const size_t cornerBytes = m_corners.size() * sizeof(uint32_t);
    if (cornerBytes > m_eboCapacity[vbo]) {
        m_eboCapacity[vbo] = std::max(cornerBytes, size_t(1) << 18);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_eboCapacity[vbo]), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(cornerBytes), m_corners.data());
    for (const Command& c : m_commands) {
        const DrawState& st = m_states[c.state];
        if (!UseProgram(ProgramKey(st)))
            continue;
        if (!m_appliedValid || !(st == m_applied))
            Apply(st);
        if (c.array >= 0 && size_t(c.array) < m_arrays.size()) {
            GLuint name = m_arrays[size_t(c.array)].name;
            if (m_bound[0] != name) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D_ARRAY, name);
                m_bound[0] = name;
            }
        }
        glDrawElements(c.mode, c.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(c.first) * sizeof(uint32_t)));
    }
    m_batch.clear();
    m_corners.clear();
    m_commands.clear();
    m_states.clear();
    m_used0.clear();
    m_stateChanged = true;
    ++m_submission;
}

const DrawState& GlDevice::StateForDraw(const uint8_t* vertices, uint32_t count, bool wide,
                                        const Texture* tex0) {
    if (m_stateChanged || m_states.empty()) {
        m_snapshot = Snapshot();
        m_stateChanged = false;
        m_lastState = nullptr;
        for (const StageSnapshot& o : m_snapshot.stage)
            if (o.texture)
                o.texture->SetUseMark(m_submission);
        m_unblended = m_snapshot;
        m_unblended.blend = m_unblended.srcBlend = m_unblended.destBlend = 0;
        m_unblended.alphaFunc = CMP_ALWAYS;
        m_unblended.alphaRef = 0;
        const DrawState& d = m_snapshot;
        // With a source alpha of one these blends give the source, and these tests pass it.
        m_mayUnblend =
            !(m_unblended == d) &&
            (!d.blend || ((d.srcBlend == BLEND_ONE || d.srcBlend == BLEND_SRCALPHA) &&
                          (d.destBlend == BLEND_ZERO || d.destBlend == BLEND_INVSRCALPHA))) &&
            PassesAlphaTest(d.alphaFunc, 0xFF, d.alphaRef) && AlphaSourcesOf(d, m_alphaSources);
    }
    const DrawState& d = m_snapshot;
    if (!m_opaqueUnblended || !m_mayUnblend)
        return d;
    if (m_alphaSources.texture) {
        // Samples outside the texture take the border colour; no texture samples white.
        const bool textureOpaque =
            !m_alphaSources.translucentBorder && (!tex0 || (!tex0->IsDirty() && tex0->Opaque()));
        if (!textureOpaque)
            return d;
    }
    if (!m_alphaSources.diffuse)
        return m_unblended;
    // A constant alpha is interpolated exactly only where every vertex has the same rhw.
    const size_t stride = wide ? sizeof(TL2Vertex) : kTLVertexBytes;
    bool diffuseOpaque = true;
    float rhw0 = 0.0f;
    std::memcpy(&rhw0, vertices + offsetof(TL2Vertex, rhw), sizeof rhw0);
    for (uint32_t i = 0; i < count && diffuseOpaque; ++i) {
        const uint8_t* v = vertices + size_t(i) * stride;
        uint32_t diffuse = 0;
        float rhw = 0.0f;
        std::memcpy(&diffuse, v + offsetof(TL2Vertex, diffuse), sizeof diffuse);
        std::memcpy(&rhw, v + offsetof(TL2Vertex, rhw), sizeof rhw);
        diffuseOpaque = diffuse >> 24 == 0xFF && rhw == rhw0;
    }
    return diffuseOpaque ? m_unblended : d;
}

bool GlDevice::AppendVertices(uint32_t type, uint32_t fvf, const uint8_t* vertices, uint32_t count,
                              const uint16_t* indices, uint32_t indexCount) {
    if (!vertices || count == 0 || (fvf != FVF_TLVERTEX && fvf != FVF_TL2VERTEX))
        return false;
    ApplyPendingClear();
    ++m_workCount;
    uint32_t n = indices ? indexCount : count;
    GLenum mode = GL_TRIANGLES;
    if (type == PT_LINELIST || type == PT_LINESTRIP)
        mode = GL_LINES;
    else if (type == PT_POINTLIST)
        mode = GL_POINTS;
    else if (type < PT_TRIANGLELIST || type > PT_TRIANGLEFAN)
        return false;
    if (m_corners.size() > kFlushCorners)
        Flush();
    Texture* tex0 = m_textures[0] && !m_textures[0]->Empty() ? m_textures[0] : nullptr;
    if (tex0 && !EnsureLayer(tex0))
        tex0 = nullptr;
    const DrawState& st = StateForDraw(vertices, count, fvf == FVF_TL2VERTEX, tex0);
    // The snapshot and its unblended form stay as they are until the states change: one found
    // equal to the last state used is not compared again.
    if (&st != m_lastState) {
        if (m_states.empty() || !(st == m_states.back()))
            m_states.push_back(st);
        m_lastState = &st;
    }
    const uint32_t state = uint32_t(m_states.size() - 1);
    const int array = tex0 ? ArrayOf(tex0->Handle()) : -1;
    const int slot = tex0 ? int(LayerOf(tex0->Handle())) : -1;
    Command* run = nullptr;
    if (!m_commands.empty()) {
        Command& last = m_commands.back();
        if (last.state == state && last.mode == mode &&
            (array < 0 || last.array < 0 || last.array == array))
            run = &last;
    }
    if (!run) {
        m_commands.push_back(Command{state, mode, GLint(m_corners.size()), 0, -1});
        run = &m_commands.back();
    }
    if (array >= 0)
        run->array = array;
    if (tex0 && tex0->UseMark() != m_submission) {
        tex0->SetUseMark(m_submission);
        m_used0.push_back(tex0);
    }
    // Every vertex of the draw once, in a fixed-size copy of either input form with the layer
    // written with it.
    const size_t base = m_batch.size();
    const bool wide = fvf == FVF_TL2VERTEX;
    m_batch.resize(base + count);
    GlVertex* to = m_batch.data() + base;
    for (uint32_t k = 0; k < count; ++k, ++to) {
        if (wide) {
            std::memcpy(to, vertices + size_t(k) * sizeof(TL2Vertex), sizeof(TL2Vertex));
        } else {
            std::memcpy(to, vertices + size_t(k) * kTLVertexBytes, kTLVertexBytes);
            to->u1 = to->v1 = 0.0f;
        }
        to->slot = slot;
    }
    // A primitive with a corner past the vertices is left out.
    const size_t before = m_corners.size();
    auto corner = [&](uint32_t i, uint32_t& c) -> bool {
        const uint32_t k = indices ? indices[i] : i;
        c = uint32_t(base) + k;
        return k < count;
    };
    // At most three corners per input corner come out (lists of points and lines fewer); they
    // are written straight into their places and the list cut back to what was written.
    const size_t most = before + size_t(n) * 3;
    if (most > m_corners.capacity())
        m_corners.reserve(std::max(most, m_corners.capacity() * 2));
    m_corners.resize(most);
    uint32_t* out = m_corners.data() + before;
    switch (type) {
    case PT_POINTLIST:
        for (uint32_t i = 0; i < n; ++i)
            if (corner(i, out[0]))
                out += 1;
        break;
    case PT_LINELIST:
        for (uint32_t i = 0; i + 1 < n; i += 2)
            if (corner(i, out[0]) && corner(i + 1, out[1]))
                out += 2;
        break;
    case PT_LINESTRIP:
        for (uint32_t i = 0; i + 1 < n; ++i)
            if (corner(i, out[0]) && corner(i + 1, out[1]))
                out += 2;
        break;
    case PT_TRIANGLELIST:
        for (uint32_t i = 0; i + 2 < n; i += 3)
            if (corner(i, out[0]) && corner(i + 1, out[1]) && corner(i + 2, out[2]))
                out += 3;
        break;
    case PT_TRIANGLESTRIP:
        for (uint32_t i = 0; i + 2 < n; ++i) {
            // Every second triangle of a strip is wound the other way round.
            const uint32_t first = i & 1 ? i + 1 : i, second = i & 1 ? i : i + 1;
            if (corner(first, out[0]) && corner(second, out[1]) && corner(i + 2, out[2]))
                out += 3;
        }
        break;
    case PT_TRIANGLEFAN:
        for (uint32_t i = 1; i + 1 < n; ++i)
            if (corner(0, out[0]) && corner(i, out[1]) && corner(i + 1, out[2]))
                out += 3;
        break;
    }
    m_corners.resize(size_t(out - m_corners.data()));
    run->count += GLsizei(m_corners.size() - before);
    return true;
}

bool GlDevice::DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count) {
    return AppendVertices(type, fvf, static_cast<const uint8_t*>(vertices), count, nullptr, 0);
}

bool GlDevice::DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices,
                                    uint32_t vertexCount, const uint16_t* indices,
                                    uint32_t indexCount) {
    if (!indices)
        return false;
    return AppendVertices(type, fvf, static_cast<const uint8_t*>(vertices), vertexCount, indices,
                          indexCount);
}

} // namespace gpu::gl
