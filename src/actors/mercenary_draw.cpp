#include "actors/mercenary_draw.h"

#include <algorithm>
#include <cstdio>

#include "actors/npc.h"
#include "files/action.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"

namespace {

constexpr int kFirstJob = 6017;
constexpr int kJobsPerGroup = 10;

struct SexGroup {
    const char* head;
    const char* weapon;
    const char* glow;
};

const SexGroup kGroups[3] = {
    {"인간족\\머리통\\여\\%d_여", "인간족\\용병\\활용병_활", nullptr},
    {"인간족\\머리통\\남\\%d_남", "인간족\\용병\\창용병_창", "인간족\\용병\\창용병_창_검광"},
    {"인간족\\머리통\\남\\%d_남", "인간족\\용병\\검용병_검", "인간족\\용병\\검용병_검_검광"},
};

const char* const kHeadgear[30] = {
    "여\\여_털모자",        "여\\여_골든헤드기어", "여\\여_대형금방울",   "여\\여_엘리스모자",
    "여\\여_가부키가면",    "여\\여_여왕의투구",   "여\\여_지르타스가면", "여\\여_실버티아라",
    "여\\여_고양이모자",    "여\\여_예쁜리본",     "남\\남_간호모",       "남\\남_검은눈가리개",
    "남\\남_고블린가면4호", "남\\남_양모자",       "남\\남_귀찮은너구리", "남\\남_돈잃은자의마음",
    "남\\남_마리오넷모자",  "남\\남_라이온마스크", "남\\남_클로스헬멧",   "남\\남_로드카호의뿔",
    "남\\남_반창고",        "남\\남_분노입",       "남\\남_코끼리모자",   "남\\남_야구모자",
    "남\\남_장례건",        "남\\남_부용",         "남\\남_타이거마스크", "남\\남_초승달투구",
    "남\\남_엔젤링모자",    "남\\남_태양신의모자",
};

// Groups 5 to 7 of the last job of each ten; the sword group's group 5 names nothing.
const char* const kExtraPieces[3][3] = {
    {"여\\여_꽃잎", "여\\여_요정의귀", "여\\여_미스틱로즈"},
    {"남\\남_토스트", "남\\남_요정의귀", "남\\남_타키우스눈가리개"},
    {nullptr, "남\\남_요정의귀", "남\\남_사이클롭스아이"},
};

struct LoadedGroup {
    CActRes* act = nullptr;
    CSprRes* spr = nullptr;
};

// The base name is in the file names' code page already.
LoadedGroup Load(const char* base) {
    LoadedGroup g;
    char name[160];
    std::snprintf(name, sizeof name, "%s.act", base);
    g.act = dynamic_cast<CActRes*>(GetResMgr().GetRes(name));
    std::snprintf(name, sizeof name, "%s.spr", base);
    g.spr = dynamic_cast<CSprRes*>(GetResMgr().GetRes(name));
    return g;
}

bool Aligned(const ActMotion& a, const ActMotion& b) {
    return !a.attachPoints.empty() && !b.attachPoints.empty() &&
           a.attachPoints[0].value[2] == b.attachPoints[0].value[2];
}

float AttachX(const ActMotion& m) {
    return float(m.attachPoints[0].value[0]);
}
float AttachY(const ActMotion& m) {
    return float(m.attachPoints[0].value[1]);
}

const ActMotion* MotionOf(const LoadedGroup& g, int action, int motion, bool standFrame0) {
    if (!g.act || !g.spr)
        return nullptr;
    return &g.act->GetMotion(action, standFrame0 && action < 8 ? 0 : motion);
}

} // namespace

int MercenaryHeadNumber(int job) {
    return job % 23 + 1;
}

bool GetMercenaryPieces(int job, MercenaryPieces& out) {
    if (job < kFirstJob || job >= kFirstJob + 3 * kJobsPerGroup)
        return false;
    const int group = (job - kFirstJob) / kJobsPerGroup;
    out.head = kGroups[group].head;
    out.weapon = kGroups[group].weapon;
    out.glow = kGroups[group].glow;
    out.headgear[0] = kHeadgear[job - kFirstJob];
    const bool last = (job - kFirstJob) % kJobsPerGroup == kJobsPerGroup - 1;
    for (int i = 0; i < 3; ++i)
        out.headgear[i + 1] = last ? kExtraPieces[group][i] : nullptr;
    return true;
}

int CNpc::DrawMercenary(const Matrix& view, int job) {
    MercenaryPieces pieces;
    if (!g_renderer || !GetMercenaryPieces(job, pieces))
        return 0;
    CRenderer& r = *g_renderer;
    Vector3d viewPoint;
    viewPoint.Transform(m_pos, view);
    float x = 0, y = 0, rhw = 0;
    r.ProjectPoint(m_pos, view, x, y, rhw);
    m_isDrawn = 1;
    if (!(rhw > 0.0f)) {
        SetScreenPos(x, y);
        return 0;
    }
    m_screenScale = r.GetScreenScale(rhw) / (g_spriteScale != 0.0f ? g_spriteScale : 1.0f);
    const float shift =
        float(r.m_screenWidth) / 640.0f * float(m_sprShift) * m_zoom * m_screenScale;

    LoadedGroup groups[8];
    groups[0].act = ShownActRes();
    groups[0].spr = GetSpriteRes();
    char base[160];
    std::snprintf(base, sizeof base, CodePageLiteral(pieces.head, 949), MercenaryHeadNumber(job));
    groups[1] = Load(base);
    groups[2] = Load(CodePageLiteral(pieces.weapon, 949));
    if (pieces.glow)
        groups[3] = Load(CodePageLiteral(pieces.glow, 949));
    for (int i = 0; i < 4; ++i)
        if (pieces.headgear[i]) {
            std::snprintf(base, sizeof base, "%s%s", CodePageLiteral("악세사리\\", 949),
                          CodePageLiteral(pieces.headgear[i], 949));
            groups[4 + i] = Load(base);
        }

    const ActMotion* motions[8] = {};
    for (int g = 0; g < 8; ++g)
        motions[g] = MotionOf(groups[g], m_curAction, m_curMotion, g <= 1 || g >= 4);
    float offX[8] = {}, offY[8] = {};
    if (motions[0] && motions[1] && Aligned(*motions[0], *motions[1])) {
        offX[1] = AttachX(*motions[0]) - AttachX(*motions[1]);
        offY[1] = AttachY(*motions[0]) - AttachY(*motions[1]);
    }
    for (int g = 4; g < 8; ++g) {
        offX[g] = offX[1];
        offY[g] = offY[1];
        if (motions[g] && motions[1] && Aligned(*motions[g], *motions[1])) {
            offX[g] += AttachX(*motions[1]) - AttachX(*motions[g]);
            offY[g] += AttachY(*motions[1]) - AttachY(*motions[g]);
        }
    }

    int lastFrame = 0;
    for (int g = 0; g < 8; ++g) {
        const ActMotion* motion = motions[g];
        if (!motion)
            continue;
        lastFrame = g <= 1 && m_curAction < 8 ? 0 : m_curMotion;
        const CSprRes* spr = groups[g].spr;
        const SprPalette* palette = &spr->m_palette;
        if (m_usePalName)
            if (auto* pal = dynamic_cast<CPaletteRes*>(GetResMgr().GetRes(m_palName.c_str())))
                palette = &pal->m_palette;
        SpriteBox box{r.m_screenWidth, r.m_screenHeight, 0, 0, rhw};
        bool drawn = false;
        const int layers = int(motion->layers.size());
        for (int i = 0; i < layers; ++i) {
            const ActLayer& layer = motion->layers[size_t(i)];
            if (layer.spriteIndex == -1)
                continue;
            const SprFrame* image = spr->GetFrame(layer.spriteType, layer.spriteIndex);
            if (!image)
                continue;
            SpriteQuad quad;
            SpriteBox lbox;
            if (!ComputeSpriteRect(i, i, m_screenScale, layer, x, y, viewPoint, shift, image, quad,
                                   lbox, offX[g], offY[g], false))
                continue;
            drawn = true;
            uint32_t kind = (quad.color >> 24) == 255 ? kRenderSprite : kRenderAlpha;
            if (g >= 4) {
                kind = kRenderAlpha;
                const float raise = 0.0001f + 0.00004f * float(g - 4);
                quad.bottomRhw += raise;
                quad.topRhw += raise;
            }
            if (m_isPickable) {
                box.left = std::min(box.left, lbox.left);
                box.top = std::min(box.top, lbox.top);
                box.right = std::max(box.right, lbox.right);
                box.bottom = std::max(box.bottom, lbox.bottom);
            }
            if (g <= 1 && (m_displayFlags & 0x8)) {
                // Only the glow copy: the other display effects are not a mercenary's.
                const uint32_t flags = m_displayFlags;
                m_displayFlags = 0x8;
                DrawFlagCopies(quad, lbox, palette);
                m_displayFlags = flags;
            }
            RenderSpriteQuad(quad, palette, kind);
        }
        if (drawn)
            AddPickRect(box, x, y);
        else
            SetScreenPos(x, y);
    }
    m_isDrawn = 1;
    return lastFrame;
}
