/*
 * Supplies the constants and small value types that devices, surfaces and textures exchange. State
 * numbers double as array positions: a RenderState indexes Device::m_renderStates, and a
 * StageState indexes a stage's row of Device::m_stageStates. The values stored there are plain
 * uint32_t drawn from the enums further down. PixelFormat drives pixel size and channel conversion
 * in Surface, and Rect describes areas for copies, fills and uploads.
 */
#pragma once
// Values of the drawing layer. The state, operation and format numbers are the documented
// Direct3D 7 / DirectDraw 7 values, because the renderer and the device pass them around as
// data; nothing here needs a platform header.

#include <cstdint>
#include <vector>

namespace gpu {

// ---- pixel formats --------------------------------------------------------------------------

inline constexpr uint32_t PF_ALPHAPIXELS = 0x1;
inline constexpr uint32_t PF_RGB = 0x40;
// Device::CreateDepthBuffer accepts a format only if this bit is set.
inline constexpr uint32_t PF_ZBUFFER = 0x400;
inline constexpr uint32_t PF_STENCILBUFFER = 0x4000;
inline constexpr uint32_t PF_BUMPDUDV = 0x80000;

// A pixel layout as masks. For z formats bitCount is the z depth and rMask the z mask; for the
// bump format rMask is du and gMask dv.
struct PixelFormat {
    // With all fields left at zero BytesPerPixel gives 0, and a Surface of such a format allocates
    // no pixels.
    uint32_t flags = 0;
    uint32_t bitCount = 0;
    uint32_t rMask = 0;
    uint32_t gMask = 0;
    uint32_t bMask = 0;
    uint32_t aMask = 0;

    // Compares all six fields, so two 16-bit layouts with different masks are different formats.
    // Surface::Blt relies on this before it copies raw pixel values.
    bool operator==(const PixelFormat&) const = default;
    // Rounds up to whole bytes: 15 and 16 bits both give 2, and 24 bits give 3, a size for which
    // Surface allocates nothing.
    uint32_t BytesPerPixel() const { return (bitCount + 7) / 8; }
};

// Without an alpha mask ArgbToPixel drops the alpha and leaves the top eight bits zero.
inline constexpr PixelFormat kFormatX8R8G8B8{PF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, 0};
inline constexpr PixelFormat kFormatR5G6B5{PF_RGB, 16, 0xF800, 0x7E0, 0x1F, 0};
inline constexpr PixelFormat kFormatX1R5G5B5{PF_RGB, 16, 0x7C00, 0x3E0, 0x1F, 0};
// The single alpha bit is the top bit of an 8-bit alpha: ArgbToPixel sets 0x8000 for 128 and above
// and clears it for 127 and below.
inline constexpr PixelFormat kFormatA1R5G5B5{
    PF_RGB | PF_ALPHAPIXELS, 16, 0x7C00, 0x3E0, 0x1F, 0x8000};
inline constexpr PixelFormat kFormatA4R4G4B4{PF_RGB | PF_ALPHAPIXELS, 16, 0xF00, 0xF0, 0xF, 0xF000};
inline constexpr PixelFormat kFormatA8R8G8B8{
    PF_RGB | PF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
// The raw texel 0x1234 has 0x34 under the du mask and 0x12 under the dv mask.
inline constexpr PixelFormat kFormatV8U8{PF_BUMPDUDV, 16, 0xFF, 0xFF00, 0, 0};

// ---- capabilities ---------------------------------------------------------------------------

inline constexpr uint32_t TEXOPCAPS_MODULATEALPHA_ADDCOLOR = 0x20000;
inline constexpr uint32_t TEXOPCAPS_BUMPENVMAP = 0x200000;
inline constexpr uint32_t TEXOPCAPS_BUMPENVMAPLUMINANCE = 0x400000;
inline constexpr uint32_t RASTERCAPS_FOGVERTEX = 0x80;
inline constexpr uint32_t RASTERCAPS_ZBUFFERLESSHSR = 0x8000;
inline constexpr uint32_t FILTERCAPS_LINEARMIPLINEAR = 0x20;

// The base Device never fills its copy, so it reports a maximum texture size of 0 and no formats;
// a backend has to supply real values.
struct Caps {
    uint32_t minTextureWidth = 1;
    uint32_t minTextureHeight = 1;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxTextureAspectRatio = 0;
    uint32_t maxTextureBlendStages = 0;
    uint32_t textureOpCaps = 0;
    uint32_t rasterCaps = 0;
    uint32_t textureFilterCaps = 0;
    bool stretchBlt = false;
    std::vector<PixelFormat> textureFormats;
    std::vector<PixelFormat> zBufferFormats;
};

// ---- render states --------------------------------------------------------------------------

enum RenderState : uint32_t {
    RS_TEXTUREPERSPECTIVE = 4,
    RS_ZENABLE = 7,
    RS_ZWRITEENABLE = 14,
    RS_ALPHATESTENABLE = 15,
    RS_SRCBLEND = 19,
    RS_DESTBLEND = 20,
    RS_CULLMODE = 22,
    RS_ZFUNC = 23,
    RS_ALPHAREF = 24,
    RS_ALPHAFUNC = 25,
    RS_ALPHABLENDENABLE = 27,
    RS_FOGENABLE = 28,
    RS_SPECULARENABLE = 29,
    RS_FOGCOLOR = 34,
    RS_FOGTABLEMODE = 35,
    RS_FOGSTART = 36,
    RS_FOGEND = 37,
    RS_FOGDENSITY = 38,
    RS_COLORKEYENABLE = 41,
    RS_RANGEFOGENABLE = 48,
    RS_LIGHTING = 137,
    RS_AMBIENT = 139,
    RS_FOGVERTEXMODE = 140,
    // Array size and exclusive bound: numbers up to 255 are stored, including those without a name
    // here, and larger ones are ignored by SetRenderState.
    RS_COUNT = 256,
};

// No factor is numbered 0, so the zero fill in Device::ResetStates is not a usable value and the
// reset writes both factors explicitly.
enum Blend : uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
};

// The incoming value is the left operand: CMP_LESSEQUAL passes a fragment whose z is less than or
// equal to the stored one.
enum Cmp : uint32_t {
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8,
};

// The name tells which winding is dropped, not which one is drawn.
enum Cull : uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };

// Here 0 is a real value, so a zeroed fog mode already means no fog.
enum FogMode : uint32_t { FOG_NONE = 0, FOG_EXP = 1, FOG_EXP2 = 2, FOG_LINEAR = 3 };

// ---- texture-stage states -------------------------------------------------------------------

inline constexpr int kMaxStages = 8;
// Stages whose operations the drawing really evaluates; later ones are accepted and kept.
inline constexpr int kEvaluatedStages = 2;

enum StageState : uint32_t {
    TSS_COLOROP = 1,
    TSS_COLORARG1 = 2,
    TSS_COLORARG2 = 3,
    TSS_ALPHAOP = 4,
    TSS_ALPHAARG1 = 5,
    TSS_ALPHAARG2 = 6,
    TSS_TEXCOORDINDEX = 11,
    TSS_ADDRESS = 12,
    TSS_ADDRESSU = 13,
    TSS_ADDRESSV = 14,
    TSS_BORDERCOLOR = 15,
    TSS_MAGFILTER = 16,
    TSS_MINFILTER = 17,
    TSS_MIPFILTER = 18,
    TSS_COUNT = 32,
};

// With both arguments at 0.5, TOP_MODULATE gives 0.25, TOP_MODULATE2X 0.5 and TOP_MODULATE4X 1.
enum TextureOp : uint32_t {
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_MODULATE2X = 5,
    TOP_MODULATE4X = 6,
    TOP_ADD = 7,
    TOP_ADDSIGNED = 8,
    TOP_ADDSIGNED2X = 9,
    TOP_SUBTRACT = 10,
    TOP_ADDSMOOTH = 11,
    TOP_BLENDDIFFUSEALPHA = 12,
    TOP_BLENDTEXTUREALPHA = 13,
    TOP_BLENDFACTORALPHA = 14,
    TOP_BLENDTEXTUREALPHAPM = 15,
    TOP_BLENDCURRENTALPHA = 16,
    TOP_PREMODULATE = 17,
    TOP_MODULATEALPHA_ADDCOLOR = 18,
    TOP_MODULATECOLOR_ADDALPHA = 19,
    TOP_MODULATEINVALPHA_ADDCOLOR = 20,
    TOP_MODULATEINVCOLOR_ADDALPHA = 21,
};

// The small values choose a source, while 0x10 and 0x20 are modifier bits combined with it:
// TA_TEXTURE | TA_COMPLEMENT is 0x12 and reads one minus the texture value.
enum TextureArg : uint32_t {
    TA_DIFFUSE = 0,
    TA_CURRENT = 1,
    TA_TEXTURE = 2,
    TA_TFACTOR = 3,
    TA_SPECULAR = 4,
    TA_COMPLEMENT = 0x10,
    TA_ALPHAREPLICATE = 0x20,
};

enum TextureAddress : uint32_t {
    TADDRESS_WRAP = 1,
    TADDRESS_MIRROR = 2,
    TADDRESS_CLAMP = 3,
    TADDRESS_BORDER = 4
};
enum TextureFilter : uint32_t { TFG_POINT = 1, TFG_LINEAR = 2 };
enum MipFilter : uint32_t { TFP_NONE = 1, TFP_POINT = 2, TFP_LINEAR = 3 };

// ---- drawing --------------------------------------------------------------------------------

enum PrimitiveType : uint32_t {
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};

// Vertex formats: screen position with 1/w, diffuse, specular and one or two texture pairs.
inline constexpr uint32_t FVF_TLVERTEX = 0x1C4;
// Differs from FVF_TLVERTEX only in the texture count held from bit 8 up, 2 instead of 1. The
// extra pair of floats makes the vertex 40 bytes instead of 32.
inline constexpr uint32_t FVF_TL2VERTEX = 0x2C4;

// The clear flags are separate bits, so 3 asks for colour and depth together.
inline constexpr uint32_t CLEAR_TARGET = 1;
inline constexpr uint32_t CLEAR_ZBUFFER = 2;

// Right and bottom are exclusive: {0, 0, 4, 2} covers 8 pixels. The sides are signed, so a
// rectangle may start outside a surface and be clipped later.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
};

} // namespace gpu
