// Render and texture-stage states as GL sees them: snapshots of what a draw depends on, applied
// when a batch is drawn.

#include "platform/gpu/gl_device.h"

namespace gpu::gl {

namespace {

// Carries render and stage states from the caller's setters to GL in three steps. The setters
// store a value and raise m_stateChanged, Snapshot reduces the stored values to a DrawState that
// can be compared, and Apply sends GL the differences from m_applied, the state it set last. Apply
// also writes uniforms through m_prog, so UseProgram must have selected a program first; switching
// programs clears m_appliedValid, which makes Apply send everything again.
GLenum GlBlend(uint32_t b) {
    switch (b) {
    case BLEND_ZERO:
        return GL_ZERO;
    case BLEND_ONE:
        return GL_ONE;
    case BLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    // An unlisted factor counts as one.
    default:
        return GL_ONE;
    }
}

// Serves the depth test only. The alpha test sends its function as the plain number, which the
// shader's Passes compares itself.
GLenum GlCompare(uint32_t c) {
    switch (c) {
    case CMP_NEVER:
        return GL_NEVER;
    case CMP_LESS:
        return GL_LESS;
    case CMP_EQUAL:
        return GL_EQUAL;
    case CMP_LESSEQUAL:
        return GL_LEQUAL;
    case CMP_GREATER:
        return GL_GREATER;
    case CMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case CMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

GLint GlAddress(uint32_t a) {
    switch (a) {
    case TADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case TADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case TADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    // Wrapping, and whatever is not listed, repeats.
    default:
        return GL_REPEAT;
    }
}

} // namespace

// The range check comes first because state indexes m_renderStates. Setting a value again returns
// early and leaves m_stateChanged alone, so the snapshot already taken stays valid.
void GlDevice::SetRenderState(uint32_t state, uint32_t value) {
    if (state >= RS_COUNT || m_renderStates[state] == value)
        return;
    Device::SetRenderState(state, value);
    m_stateChanged = true;
    ++m_workCount;
}

void GlDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    if (stage >= kMaxStages || state >= TSS_COUNT)
        return;
    // TSS_ADDRESS is passed on even when equal: Snapshot reads the separate U and V modes, which
    // may have been set one by one since, so an equal value here says nothing about them.
    if (m_stageStates[stage][state] == value && state != TSS_ADDRESS)
        return;
    Device::SetTextureStageState(stage, state, value);
    m_stateChanged = true;
    ++m_workCount;
}

// Values that cannot affect the draw are set to a fixed one, so that states drawing alike compare
// equal. With blending off, for instance, a change of RS_SRCBLEND gives the same snapshot.
DrawState GlDevice::Snapshot() const {
    const uint32_t* rs = m_renderStates;
    DrawState d{};
    // Without a depth buffer the test counts as off, whatever was asked for.
    d.zEnable = rs[RS_ZENABLE] && m_hasDepth ? 1 : 0;
    d.zFunc = d.zEnable ? rs[RS_ZFUNC] : 0;
    d.zWrite = d.zEnable ? (rs[RS_ZWRITEENABLE] ? 1 : 0) : 0;
    d.blend = rs[RS_ALPHABLENDENABLE] ? 1 : 0;
    d.srcBlend = d.blend ? rs[RS_SRCBLEND] : 0;
    d.destBlend = d.blend ? rs[RS_DESTBLEND] : 0;
    d.cull =
        rs[RS_CULLMODE] == CULL_CW || rs[RS_CULLMODE] == CULL_CCW ? rs[RS_CULLMODE] : CULL_NONE;
    d.alphaFunc = rs[RS_ALPHATESTENABLE] ? rs[RS_ALPHAFUNC] : uint32_t(CMP_ALWAYS);
    // The shader compares whole numbers from 0 to 255, so only the low byte is kept: 0x180 becomes
    // 0x80.
    d.alphaRef = d.alphaFunc != CMP_ALWAYS ? (rs[RS_ALPHAREF] & 0xFF) : 0;
    // Pre-transformed vertices carry their fog factor in the specular alpha.
    d.fog = rs[RS_FOGENABLE] && rs[RS_FOGTABLEMODE] == FOG_NONE &&
                    (m_caps.rasterCaps & RASTERCAPS_FOGVERTEX)
                ? 1
                : 0;
    d.fogColour = d.fog ? (rs[RS_FOGCOLOR] & 0xFFFFFF) : 0;
    for (int s = 0; s < kEvaluatedStages; ++s) {
        const uint32_t* st = m_stageStates[s];
        StageSnapshot& o = d.stage[s];
        Texture* t = m_textures[s];
        // Stage 0's texture is left out on purpose: each vertex names its layer, so draws with
        // different textures of one array keep equal states. A later stage's layer is a uniform,
        // so its texture has to be part of the state.
        o.texture = s > 0 && t && !t->Empty() ? t : nullptr;
        o.colorOp = st[TSS_COLOROP];
        o.colorArg1 = st[TSS_COLORARG1];
        o.colorArg2 = st[TSS_COLORARG2];
        o.alphaOp = st[TSS_ALPHAOP];
        o.alphaArg1 = st[TSS_ALPHAARG1];
        o.alphaArg2 = st[TSS_ALPHAARG2];
        // There are two coordinate sets, so only the lowest bit counts; an index of 2 reads set 0.
        o.coord = st[TSS_TEXCOORDINDEX] & 1;
        o.addressU = st[TSS_ADDRESSU];
        o.addressV = st[TSS_ADDRESSV];
        o.border = st[TSS_BORDERCOLOR];
        o.magFilter = st[TSS_MAGFILTER];
        o.minFilter = st[TSS_MINFILTER];
        o.mipFilter = st[TSS_MIPFILTER];
    }
    return d;
}

void GlDevice::Apply(const DrawState& d) {
    const bool all = !m_appliedValid;
    // A reference, not a copy, so m_applied may be overwritten only after the last comparison.
    const DrawState& a = m_applied;
    if (all || d.zEnable != a.zEnable || d.zFunc != a.zFunc || d.zWrite != a.zWrite) {
        if (d.zEnable) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GlCompare(d.zFunc));
            glDepthMask(d.zWrite ? GL_TRUE : GL_FALSE);
        } else {
            // GL writes no depth while the test is off, so function and mask can wait. Turning it
            // on again changes zEnable, and both are then set.
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (all || d.blend != a.blend || d.srcBlend != a.srcBlend || d.destBlend != a.destBlend) {
        if (d.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GlBlend(d.srcBlend), GlBlend(d.destBlend));
        } else {
            glDisable(GL_BLEND);
        }
    }
    if (all || d.cull != a.cull) {
        // The picture is stored upside down, so a triangle that is clockwise on the screen is
        // counter-clockwise (a front face) for GL.
        if (d.cull == CULL_CW) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
        } else if (d.cull == CULL_CCW) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    if (all || d.alphaFunc != a.alphaFunc || d.alphaRef != a.alphaRef) {
        glUniform1i(m_prog->u_alphaFunc, GLint(d.alphaFunc));
        glUniform1i(m_prog->u_alphaRef, GLint(d.alphaRef));
    }
    if (all || d.fog != a.fog || d.fogColour != a.fogColour) {
        // Packed as 0xRRGGBB: 0xFF8000 gives about (1.0, 0.5, 0.0).
        uint32_t fc = d.fogColour;
        glUniform3f(m_prog->u_fogColor, float((fc >> 16) & 0xFF) / 255.0f,
                    float((fc >> 8) & 0xFF) / 255.0f, float(fc & 0xFF) / 255.0f);
    }
    bool ops = all;
    for (int s = 0; s < kEvaluatedStages; ++s) {
        const StageSnapshot& o = d.stage[s];
        const StageSnapshot& p = a.stage[s];
        if (s > 0) {
            // Runs on every call, even when the states are equal, and has to stay ahead of the
            // continue below.
            Bind(kStage1Unit, o.texture);
            // The layer is the low 12 bits of the handle: 0x2005 stands for array 1, layer 5. The
            // texture must have been given its layer before this point.
            if (o.texture && (all || o.texture != p.texture))
                glUniform1f(m_prog->u_layer1, float(LayerOf(o.texture->Handle())));
        }
        // Whether a stage has a texture decides if it is on, so only a change between none and
        // some matters here, not which texture it is.
        if (all || (o.texture != nullptr) != (p.texture != nullptr) || o.colorOp != p.colorOp ||
            o.colorArg1 != p.colorArg1 || o.colorArg2 != p.colorArg2 || o.alphaOp != p.alphaOp ||
            o.alphaArg1 != p.alphaArg1 || o.alphaArg2 != p.alphaArg2 || o.coord != p.coord)
            ops = true;
        if (!all && o.addressU == p.addressU && o.addressV == p.addressV && o.border == p.border &&
            o.magFilter == p.magFilter && o.minFilter == p.minFilter && o.mipFilter == p.mipFilter)
            continue;
        GLuint sm = m_samplers[s];
        glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, GlAddress(o.addressU));
        glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, GlAddress(o.addressV));
        uint32_t bc = o.border;
        // The colour is packed as ARGB while GL wants red first: 0x80FF0000 becomes about (1.0,
        // 0.0, 0.0, 0.5).
        float border[4] = {float((bc >> 16) & 0xFF) / 255.0f, float((bc >> 8) & 0xFF) / 255.0f,
                           float(bc & 0xFF) / 255.0f, float(bc >> 24) / 255.0f};
        glSamplerParameterfv(sm, GL_TEXTURE_BORDER_COLOR, border);
        bool magLinear = o.magFilter != TFG_POINT;
        bool minLinear = o.minFilter != TFG_POINT;
        glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        // With any mip filter other than point or linear this plain filter stands, and only the
        // base level is sampled.
        GLint minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
        if (o.mipFilter == TFP_POINT)
            minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (o.mipFilter == TFP_LINEAR)
            minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(sm, GL_TEXTURE_MIN_FILTER, minFilter);
    }
    // Kept until after the loop, because SetStageUniforms sends the arrays of all stages together.
    if (ops)
        SetStageUniforms(d);
    m_applied = d;
    m_appliedValid = true;
}

} // namespace gpu::gl
