// The one shader program in its specialisations: the two texture stages, the alpha test and
// vertex fog evaluated from the program's states.

#include "platform/gpu/gl_device.h"

#include <cstring>

namespace gpu::gl {

namespace {

// Turns a draw's state into one of sixteen possible GL programs and the uniform values that make
// it work as the two texture stages. ProgramKey picks the specialisation, UseProgram makes it
// current and has BuildProgram compile it on first need, and SetStageUniforms sends the stage
// arithmetic through m_prog. The tables here and the shader text form one contract: ArgWeights and
// OpCoefficients fill the arrays that the shader's Arg and Op read, at indices both sides must
// work out alike. UseProgram has to come before SetStageUniforms, because glUniform writes to the
// program that is current.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_diffuse;
layout(location = 2) in vec4 a_specular;
layout(location = 3) in vec2 a_tex0;
layout(location = 4) in vec2 a_tex1;
layout(location = 5) in int a_slot;
uniform vec2 u_screen;
uniform int u_coordIndex[2];
flat out int v_slot;
out vec4 v_diffuse;
out vec4 v_specular;
out vec2 v_tex0;
out vec2 v_tex1;
void main() {
    // Pre-transformed vertices: pixel centres lie on whole coordinates and w = 1 / rhw gives
    // perspective-correct interpolation. Screen row 0 is stored as GL row 0, so that GL's
    // lower-left fill rule is the top-left rule of the screen; presenting flips the picture.
    float w = 1.0 / a_pos.w;
    vec2 ndc = (a_pos.xy + 0.5) / u_screen * 2.0 - 1.0;
    gl_Position = vec4(ndc * w, (a_pos.z * 2.0 - 1.0) * w, w);
    v_diffuse = a_diffuse;
    v_specular = a_specular;
    // Each stage's coordinate set is chosen here, so that a program drawing one stage does
    // not interpolate the other set.
    v_tex0 = u_coordIndex[0] == 0 ? a_tex0 : a_tex1;
    v_tex1 = u_coordIndex[1] == 0 ? a_tex0 : a_tex1;
    v_slot = a_slot;
}
)";

// One fragment program. It is built specialised for the kind of state it draws with (second
// stage, alpha test, fog, a plain first stage), since a software rasteriser runs every
// branch of a shader whichever way it goes.
const char* kFragmentShader = R"(
in vec4 v_diffuse;
in vec4 v_specular;
in vec2 v_tex0;
in vec2 v_tex1;
flat in int v_slot;
uniform sampler2DArray u_tex0;
uniform sampler2DArray u_tex1;
uniform float u_layer1;
uniform vec4 u_simple0;
// The texture stages as arithmetic (see StageUniforms): per argument a weight for diffuse,
// current, texture and specular, a constant, complement and alpha-replicate; per operation
// the coefficients of a1, a2, a1 a2, 1, a1.alpha a2, and a blend factor chosen by u_opF.
uniform vec4 u_argW[8];
uniform vec3 u_argM[8];
uniform vec4 u_opA[4];
uniform vec4 u_opB[4];
uniform vec4 u_opF[4];
uniform float u_stageOn[2];
uniform float u_alphaOn[2];
uniform int u_alphaFunc;
uniform int u_alphaRef;
uniform vec3 u_fogColor;
out vec4 o_colour;

vec4 Arg(int i, vec4 dif, vec4 cur, vec4 tex, vec4 specular) {
    vec4 w = u_argW[i];
    vec3 m = u_argM[i];
    vec4 v = w.x * dif + w.y * cur + w.z * tex + w.w * specular + vec4(m.x);
    v = v * (1.0 - 2.0 * m.y) + vec4(m.y);
    return mix(v, vec4(v.a), m.z);
}

vec4 Op(int i, vec4 a1, vec4 a2, vec4 dif, vec4 tex, vec4 cur) {
    vec4 A = u_opA[i];
    vec4 B = u_opB[i];
    float f = dot(u_opF[i], vec4(dif.a, tex.a, cur.a, 1.0));
    return clamp(A.x * a1 + A.y * a2 + A.z * a1 * a2 + vec4(A.w) + B.x * a1.a * a2 +
                 f * (B.y * a1 + B.z * a2), 0.0, 1.0);
}

bool Passes(int func, int a, int ref) {
    if (func == 1) return false;
    if (func == 2) return a < ref;
    if (func == 3) return a == ref;
    if (func == 4) return a <= ref;
    if (func == 5) return a > ref;
    if (func == 6) return a != ref;
    if (func == 7) return a >= ref;
    return true;
}

vec4 Stage(int s, vec4 tex, vec4 dif, vec4 cur) {
    vec4 c = Op(s * 2, Arg(s * 4, dif, cur, tex, v_specular),
                Arg(s * 4 + 1, dif, cur, tex, v_specular), dif, tex, cur);
    vec4 a = Op(s * 2 + 1, Arg(s * 4 + 2, dif, cur, tex, v_specular),
                Arg(s * 4 + 3, dif, cur, tex, v_specular), dif, tex, cur);
    vec4 next = vec4(c.rgb, mix(cur.a, a.a, u_alphaOn[s]));
    return mix(cur, next, u_stageOn[s]);
}

void main() {
    // Sampled outside any branch, so that the implicit derivatives hold; a vertex without a
    // texture (slot -1) takes white.
    vec4 tex0 = mix(vec4(1.0), texture(u_tex0, vec3(v_tex0, float(v_slot))),
                    float(v_slot >= 0));
    vec4 dif = v_diffuse;
#if SIMPLE_STAGE0
    // Stage 0 is a product of its texture and the diffuse colour, or one of them.
    vec4 cur = mix(vec4(1.0), tex0, u_simple0.xxxz) * mix(vec4(1.0), dif, u_simple0.yyyw);
#else
    vec4 cur = Stage(0, tex0, dif, dif);
#endif
#if TWO_STAGES
    vec4 tex1 = texture(u_tex1, vec3(v_tex1, u_layer1));
    cur = Stage(1, tex1, dif, cur);
#endif
#if ALPHA_TEST
    if (!Passes(u_alphaFunc, int(floor(cur.a * 255.0 + 0.5)), u_alphaRef))
        discard;
#endif
#if FOG
    cur.rgb = mix(u_fogColor, cur.rgb, clamp(v_specular.a, 0.0, 1.0));
#endif
    o_colour = cur;
}
)";

// An argument as weights: diffuse, current, texture, specular; constant, complement, replicate.
void ArgWeights(uint32_t arg, float w[4], float m[3]) {
    w[0] = w[1] = w[2] = w[3] = 0.0f;
    m[0] = m[1] = m[2] = 0.0f;
    // The low four bits name the source and the flags are handled below. Either one weight is 1
    // or, for an unlisted source, the constant m[0] is.
    switch (arg & 0xF) {
    case TA_DIFFUSE:
        w[0] = 1.0f;
        break;
    case TA_CURRENT:
        w[1] = 1.0f;
        break;
    case TA_TEXTURE:
        w[2] = 1.0f;
        break;
    case TA_SPECULAR:
        w[3] = 1.0f;
        break;
    default:
        m[0] = 1.0f;
        break; // the texture factor is white
    }
    // The shader complements first and replicates alpha after it. A complemented texture argument
    // gives w = (0, 0, 1, 0) and m = (0, 1, 0), so a texel value of 0.25 becomes 0.25 * (1 - 2) +
    // 1 = 0.75.
    m[1] = (arg & TA_COMPLEMENT) ? 1.0f : 0.0f;
    m[2] = (arg & TA_ALPHAREPLICATE) ? 1.0f : 0.0f;
}

// An operation as c1 a1 + c2 a2 + c3 a1 a2 + c4 + c5 a1.alpha a2 + f (d1 a1 + d2 a2), f being
// the diffuse, texture or current alpha or 1.
void OpCoefficients(uint32_t op, float a[4], float b[4], float f[4]) {
    // The cases set only the coefficients they need, so the rest must start at zero. a holds c1 to
    // c4, the first three places of b hold c5, d1 and d2, and f weights the diffuse, texture and
    // current alpha and the constant 1.
    for (int i = 0; i < 4; ++i)
        a[i] = b[i] = f[i] = 0.0f;
    switch (op) {
    case TOP_SELECTARG1:
        a[0] = 1;
        break;
    case TOP_SELECTARG2:
        a[1] = 1;
        break;
    case TOP_MODULATE2X:
        a[2] = 2;
        break;
    case TOP_MODULATE4X:
        a[2] = 4;
        break;
    case TOP_ADD:
        a[0] = a[1] = 1;
        break;
    case TOP_ADDSIGNED:
        // The shader clamps only the finished sum, so the bias acts on the unclamped one: 0.75 +
        // 0.5 - 0.5 gives 0.75, not 0.5.
        a[0] = a[1] = 1, a[3] = -0.5f;
        break;
    case TOP_ADDSIGNED2X:
        a[0] = a[1] = 2, a[3] = -1;
        break;
    case TOP_SUBTRACT:
        a[0] = 1, a[1] = -1;
        break;
    case TOP_ADDSMOOTH:
        // a1 + a2 - a1 a2 cannot pass 1 for inputs from 0 to 1: two halves give 0.5 + 0.5 - 0.25 =
        // 0.75.
        a[0] = a[1] = 1, a[2] = -1;
        break;
    case TOP_BLENDDIFFUSEALPHA:
        // a2 + f (a1 - a2), a blend from a2 to a1. With a1 = 1, a2 = 0 and a diffuse alpha of 0.25
        // the result is 0.25. The next three cases differ only in f or in how a1 is weighted.
        a[1] = 1, b[1] = 1, b[2] = -1, f[0] = 1;
        break;
    case TOP_BLENDTEXTUREALPHA:
        a[1] = 1, b[1] = 1, b[2] = -1, f[1] = 1;
        break;
    case TOP_BLENDCURRENTALPHA:
        a[1] = 1, b[1] = 1, b[2] = -1, f[2] = 1;
        break;
    case TOP_BLENDFACTORALPHA:
        // The factor's alpha is 1, as the texture factor is white in ArgWeights, so this comes out
        // as a1.
        a[1] = 1, b[1] = 1, b[2] = -1, f[3] = 1;
        break;
    case TOP_BLENDTEXTUREALPHAPM:
        // a1 is taken whole, being already multiplied by its alpha, and only a2 is scaled: a1 + (1
        // - f) a2.
        a[0] = a[1] = 1, b[2] = -1, f[1] = 1;
        break;
    case TOP_MODULATEALPHA_ADDCOLOR:
        a[0] = 1, b[0] = 1;
        break;
    case TOP_MODULATEINVALPHA_ADDCOLOR:
        a[0] = a[1] = 1, b[0] = -1;
        break;
    case TOP_MODULATEINVCOLOR_ADDALPHA:
        a[1] = 1, a[2] = -1;
        break;
    // TOP_DISABLE lands here too; its coefficients have no effect, since u_stageOn or u_alphaOn is
    // then 0 and the shader keeps the current value.
    default:
        a[2] = 1;
        break; // MODULATE and what this device does not know
    }
}

// Stage 0 as a product texture^t x diffuse^d for colour and alpha: (t, d, t, d) when the
// stage is such a product (or one factor), else false. Current is the diffuse colour here.
bool SimpleStage0(const StageSnapshot& o, float out[4]) {
    auto factor = [](uint32_t op, uint32_t a1, uint32_t a2, float& t, float& d) {
        // Compares the whole argument, flags included, so a complemented or alpha-replicated
        // texture yields -1 and the stage goes through the general arithmetic.
        auto which = [](uint32_t a) {
            return a == TA_TEXTURE ? 0 : (a == TA_DIFFUSE || a == TA_CURRENT) ? 1 : -1;
        };
        // Both arguments are sorted first, but a select looks only at the one it uses. A modulate
        // needs two different sources: texture times texture would be a square, which factors that
        // are only on or off cannot express.
        int w1 = which(a1), w2 = which(a2);
        t = d = 0.0f;
        if (op == TOP_SELECTARG1 && w1 >= 0)
            (w1 == 0 ? t : d) = 1.0f;
        else if (op == TOP_SELECTARG2 && w2 >= 0)
            (w2 == 0 ? t : d) = 1.0f;
        else if (op == TOP_MODULATE && w1 >= 0 && w2 >= 0 && w1 != w2)
            t = d = 1.0f;
        else
            return false;
        return true;
    };
    // With the stage off, the general path passes the diffuse colour through, as u_stageOn[0] is
    // 0.
    if (o.colorOp == TOP_DISABLE)
        return false;
    // A failure here or in the alpha half may leave part of out written, so callers use it only
    // after true.
    if (!factor(o.colorOp, o.colorArg1, o.colorArg2, out[0], out[1]))
        return false;
    if (o.alphaOp == TOP_DISABLE) {
        out[2] = 0.0f; // the alpha stays the diffuse alpha
        out[3] = 1.0f;
        return true;
    }
    // Modulating texture and diffuse for colour while selecting the texture for alpha gives (1, 1,
    // 1, 0). The shader reads that as .xxxz for the texture and .yyyw for the diffuse colour.
    return factor(o.alphaOp, o.alphaArg1, o.alphaArg2, out[2], out[3]);
}

} // namespace

// Compiles and links the program of a key once and keeps the outcome in m_programs: later calls
// return at once, whether it was built or failed. The key is used as an index, so it must lie in 0
// to kProgramCount - 1. Success leaves the new program current in GL but m_prog null, so
// UseProgram has to select it afterwards.
bool GlDevice::BuildProgram(int key) {
    GlProgram& p = m_programs[key];
    if (p.id || p.failed)
        return p.id != 0;
    // Set before the work, so that each early return below leaves the key marked as failed and a
    // broken shader is not compiled again for every draw. Only a successful link clears it.
    p.failed = true;
    auto compile = [](GLenum kind, const char* prefix, const char* text) -> GLuint {
        GLuint s = glCreateShader(kind);
        // The prefix must come first, because GLSL wants #version ahead of all other code. The
        // fragment text has no #version of its own; the vertex text does, and is given an empty
        // prefix.
        const char* parts[2] = {prefix, text};
        glShaderSource(s, 2, parts, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            SDL_Log("shader: %s", log);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    char prefix[160];
    // Key 10, for example, is kKeyAlphaTest + kKeySimple0 and defines ALPHA_TEST and SIMPLE_STAGE0
    // as 1, the other two as 0.
    SDL_snprintf(prefix, sizeof prefix,
                 "#version 330 core\n#define TWO_STAGES %d\n#define ALPHA_TEST %d\n"
                 "#define FOG %d\n#define SIMPLE_STAGE0 %d\n",
                 (key & kKeyTwoStages) ? 1 : 0, (key & kKeyAlphaTest) ? 1 : 0,
                 (key & kKeyFog) ? 1 : 0, (key & kKeySimple0) ? 1 : 0);
    GLuint vs = compile(GL_VERTEX_SHADER, "", kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, prefix, kFragmentShader);
    // Either shader may have compiled without the other, so the one that exists is released here.
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(id);
        return false;
    }
    p.id = id;
    p.failed = false;
    // The sampler uniforms below go to the current program, so it must be in use first.
    glUseProgram(id);
    // A uniform that a specialisation does not use may have location -1. GL silently ignores
    // writes to -1, which lets Apply and SetStageUniforms send their values without asking for the
    // key.
    p.u_screen = glGetUniformLocation(id, "u_screen");
    p.u_coordIndex = glGetUniformLocation(id, "u_coordIndex");
    p.u_argW = glGetUniformLocation(id, "u_argW");
    p.u_argM = glGetUniformLocation(id, "u_argM");
    p.u_opA = glGetUniformLocation(id, "u_opA");
    p.u_opB = glGetUniformLocation(id, "u_opB");
    p.u_opF = glGetUniformLocation(id, "u_opF");
    p.u_stageOn = glGetUniformLocation(id, "u_stageOn");
    p.u_alphaOn = glGetUniformLocation(id, "u_alphaOn");
    p.u_alphaFunc = glGetUniformLocation(id, "u_alphaFunc");
    p.u_alphaRef = glGetUniformLocation(id, "u_alphaRef");
    p.u_fogColor = glGetUniformLocation(id, "u_fogColor");
    p.u_layer1 = glGetUniformLocation(id, "u_layer1");
    p.u_simple0 = glGetUniformLocation(id, "u_simple0");
    // Texture units are part of the program's own state, so setting them once here is enough.
    glUniform1i(glGetUniformLocation(id, "u_tex0"), 0);
    glUniform1i(glGetUniformLocation(id, "u_tex1"), kStage1Unit);
    // Back to the program in use.
    m_programKey = -1;
    m_prog = nullptr;
    return true;
}

// Makes the key's program current, building it if need be. On false no draw should follow, and a
// failed build leaves the previous program recorded and in use.
bool GlDevice::UseProgram(int key) {
    if (key == m_programKey && m_prog)
        return true;
    if (!BuildProgram(key))
        return false;
    m_prog = &m_programs[key];
    m_programKey = key;
    glUseProgram(m_prog->id);
    glUniform2f(m_prog->u_screen, float(m_targetWidth), float(m_targetHeight));
    // Uniforms belong to each program: everything is set again.
    m_appliedValid = false;
    return true;
}

// Adds up the key bits of a state. Alpha test, fog and a simple first stage without a second one
// make 2 + 4 + 8 = 14; all four bits make 15, the last place in m_programs.
int GlDevice::ProgramKey(const DrawState& d) {
    int key = 0;
    // The same cascade as in SetStageUniforms: a second stage counts only if both colour
    // operations are on and it has a texture. The two must stay in step, or a stage would be
    // compiled in but switched off, or the reverse.
    if (d.stage[0].colorOp != TOP_DISABLE && d.stage[1].colorOp != TOP_DISABLE &&
        d.stage[1].texture)
        key |= kKeyTwoStages;
    if (d.alphaFunc != CMP_ALWAYS)
        key |= kKeyAlphaTest;
    if (d.fog)
        key |= kKeyFog;
    float simple[4];
    if (SimpleStage0(d.stage[0], simple))
        key |= kKeySimple0;
    return key;
}

// Answers from the same SimpleStage0 test that picks the program. Fog and alpha test need no
// check, since fog changes only rgb and the test discards fragments without altering their alpha.
// On false, out is left unwritten.
bool GlDevice::AlphaSourcesOf(const DrawState& d, AlphaSources& out) {
    if (ProgramKey(d) & kKeyTwoStages)
        return false;
    const StageSnapshot& o = d.stage[0];
    // Alpha is texture^t x diffuse^d, each factor 1 or the value itself.
    float simple[4];
    if (!SimpleStage0(o, simple))
        return false;
    // Places 2 and 3 are the alpha half of the product; both at zero would mean an alpha of one.
    out.texture = simple[2] != 0.0f;
    out.diffuse = simple[3] != 0.0f;
    // The top byte of the border colour is its alpha: 0x80FFFFFF counts as translucent, 0xFF000000
    // does not.
    out.translucentBorder =
        (o.addressU == TADDRESS_BORDER || o.addressV == TADDRESS_BORDER) && o.border >> 24 != 0xFF;
    return true;
}

void GlDevice::SetStageUniforms(const DrawState& d) {
    // Sized for two stages, with four arguments and two operations each, like the uniform arrays
    // in the shader. Another evaluated stage would need both enlarged.
    float argW[8][4], argM[8][3], opA[4][4], opB[4][4], opF[4][4];
    float stageOn[kEvaluatedStages], alphaOn[kEvaluatedStages];
    GLint coord[kEvaluatedStages];
    bool on = true;
    for (int s = 0; s < kEvaluatedStages; ++s) {
        const StageSnapshot& o = d.stage[s];
        // The cascade ends at a disabled stage, and at a later stage without a texture, as
        // the old drivers did.
        on = on && o.colorOp != TOP_DISABLE && (s == 0 || o.texture);
        // Once off, on stays off for the later stages, whatever their own operations say.
        stageOn[s] = on ? 1.0f : 0.0f;
        alphaOn[s] = o.alphaOp != TOP_DISABLE ? 1.0f : 0.0f;
        coord[s] = GLint(o.coord);
        // Stage s keeps its arguments at s * 4 to s * 4 + 3, colour before alpha, and its
        // operations at s * 2 and s * 2 + 1. The second argument of stage 1's alpha is thus entry
        // 7, where the shader's Stage looks for it.
        ArgWeights(o.colorArg1, argW[s * 4], argM[s * 4]);
        ArgWeights(o.colorArg2, argW[s * 4 + 1], argM[s * 4 + 1]);
        ArgWeights(o.alphaArg1, argW[s * 4 + 2], argM[s * 4 + 2]);
        ArgWeights(o.alphaArg2, argW[s * 4 + 3], argM[s * 4 + 3]);
        OpCoefficients(o.colorOp, opA[s * 2], opB[s * 2], opF[s * 2]);
        OpCoefficients(o.alphaOp, opA[s * 2 + 1], opB[s * 2 + 1], opF[s * 2 + 1]);
    }
    glUniform4fv(m_prog->u_argW, 8, &argW[0][0]);
    glUniform3fv(m_prog->u_argM, 8, &argM[0][0]);
    glUniform4fv(m_prog->u_opA, 4, &opA[0][0]);
    glUniform4fv(m_prog->u_opB, 4, &opB[0][0]);
    glUniform4fv(m_prog->u_opF, 4, &opF[0][0]);
    glUniform1fv(m_prog->u_stageOn, kEvaluatedStages, stageOn);
    glUniform1fv(m_prog->u_alphaOn, kEvaluatedStages, alphaOn);
    glUniform1iv(m_prog->u_coordIndex, kEvaluatedStages, coord);
    float simple[4] = {0, 0, 0, 0};
    // The shader reads u_simple0 only when SIMPLE_STAGE0 is on, and ProgramKey sets that bit by
    // this same test, so nothing needs sending otherwise.
    if (SimpleStage0(d.stage[0], simple))
        glUniform4fv(m_prog->u_simple0, 1, simple);
}

} // namespace gpu::gl
