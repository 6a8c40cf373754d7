// The equipment window's drawn character: body, head and the three headgear layers placed by
// their attach points, with the extra pieces some headgear carries.

#include <algorithm>
#include <string>

#include "files/action.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "ui/windows/character/equip_wnd.h"

namespace {

// These index the spr and act arrays of EquipPreviewRes. Bind reaches the headgear as kLower + i,
// so the last three must stay together in this order.
enum Layer { kBody, kHeadLayer, kLower, kMiddle, kTop };

struct Offset {
    int x = 0;
    int y = 0;
};

// Two frames align when both carry attach points and their first ones are of one kind.
Offset AttachOffset(const ActMotion* a, const ActMotion* b) {
    // Without a matching pair of points the offset is zero, and the second frame is drawn at the
    // first one's origin.
    if (!a || !b || a->attachPoints.empty() || b->attachPoints.empty() ||
        a->attachPoints[0].value[2] != b->attachPoints[0].value[2])
        return {};
    // This is how far b must move for its point to land on a's: a at (2, -60) and b at (0, -10)
    // give (2, -50).
    return {a->attachPoints[0].value[0] - b->attachPoints[0].value[0],
            a->attachPoints[0].value[1] - b->attachPoints[0].value[1]};
}

// Takes a reference that Drop must give back. An empty name, or a resource of another type, gives
// null.
template <class T> T* Hold(const std::string& name) {
    T* res = name.empty() ? nullptr : dynamic_cast<T*>(GetResMgr().GetRes(name.c_str()));
    if (res)
        res->AddRef();
    return res;
}

template <class T> void Drop(T*& res) {
    if (res)
        res->Release();
    // Clearing the pointer makes a second Drop harmless.
    res = nullptr;
}

// Gives null for an act without frames, so callers need no check before GetMotion. The frame is
// not the caller's to free.
const ActMotion* FirstMotion(const CActRes* act) {
    if (!act || act->m_actions.empty() || act->GetMotionCount(0) < 1)
        return nullptr;
    return &act->GetMotion(0, 0);
}

// The extra pieces by their name suffixes, in EquipPreviewRes order.
constexpr const char* kExtraSuffixes[EquipPreviewRes::kExtras] = {"_헬름", "_요정의귀",
                                                                  "_눈가리개"};
// Indexes the suffix table as well as extraSpr, extraAct and extraBound.
enum Extra { kHelm, kFairyEars, kBlindfold };

} // namespace

void EquipPreviewRes::Release() {
    for (int i = 0; i < kLayers; ++i) {
        Drop(spr[i]);
        Drop(act[i]);
    }
    Drop(bodyPal);
    Drop(headPal);
    for (int i = 0; i < kExtras; ++i) {
        Drop(extraSpr[i]);
        Drop(extraAct[i]);
        // The extras are loaded for one sex, so they must be loaded afresh after a change of look.
        extraBound[i] = false;
    }
    bound = false;
}

namespace {

void Bind(EquipPreviewRes& r, const int (&look)[8]) {
    // DrawPreview calls this on each draw; an unchanged look keeps the resources already held.
    if (r.bound && std::equal(std::begin(look), std::end(look), std::begin(r.look)))
        return;
    r.Release();
    std::copy(std::begin(look), std::end(look), std::begin(r.look));
    const int job = look[UIEquipWnd::kJob], sex = look[UIEquipWnd::kSex];
    // A local copy, because the name calls below take its address. The accessory and palette names
    // are built from whatever value the earlier calls leave in it.
    int head = look[UIEquipWnd::kHead];
    std::string spr[EquipPreviewRes::kLayers], act[EquipPreviewRes::kLayers];
    g_session.GetBodySprName(spr[kBody], job, sex);
    g_session.GetBodyActName(act[kBody], job, sex);
    g_session.GetHeadSprName(spr[kHeadLayer], job, sex, &head);
    g_session.GetHeadActName(act[kHeadLayer], job, sex, &head);
    const int views[3] = {look[UIEquipWnd::kLowView], look[UIEquipWnd::kMidView],
                          look[UIEquipWnd::kTopView]};
    for (int i = 0; i < 3; ++i) {
        g_session.GetAccessorySprName(spr[kLower + i], job, sex, &head, views[i]);
        g_session.GetAccessoryActName(act[kLower + i], job, sex, &head, views[i]);
    }
    for (int i = 0; i < EquipPreviewRes::kLayers; ++i) {
        // A layer needs both names; if one is missing, both pointers stay null and the layer is
        // not drawn.
        if (spr[i].empty() || act[i].empty())
            continue;
        r.spr[i] = Hold<CSprRes>(spr[i]);
        r.act[i] = Hold<CActRes>(act[i]);
    }
    std::string pal;
    // Palette 0 loads nothing, and DrawClip then falls back to the sprite's own palette.
    if (look[UIEquipWnd::kBodyPal] != 0) {
        g_session.GetBodyPalName(pal, job, sex, look[UIEquipWnd::kBodyPal]);
        r.bodyPal = Hold<CPaletteRes>(pal);
    }
    if (look[UIEquipWnd::kHeadPal] != 0) {
        pal.clear();
        g_session.GetHeadPalName(pal, head, job, sex, look[UIEquipWnd::kHeadPal]);
        r.headPal = Hold<CPaletteRes>(pal);
    }
    // Set even when a resource could not be loaded, so a missing file is not asked for again on
    // each draw.
    r.bound = true;
}

// Loads an extra piece the first time it is needed. The flag does not record the sex: it relies on
// Bind having released the extras when the look changed.
void BindExtra(EquipPreviewRes& r, int extra, int sex) {
    if (r.extraBound[extra])
        return;
    const char* suffix = CodePageLiteral(kExtraSuffixes[extra], 949);
    r.extraSpr[extra] = dynamic_cast<CSprRes*>(g_session.LoadAccessorySpr(sex, suffix));
    r.extraAct[extra] = dynamic_cast<CActRes*>(g_session.LoadAccessoryAct(sex, suffix));
    if (r.extraSpr[extra])
        r.extraSpr[extra]->AddRef();
    if (r.extraAct[extra])
        r.extraAct[extra]->AddRef();
    r.extraBound[extra] = true;
}

// Holds what the steps of one draw share. DrawPreview must set headMotion and headOffset before
// the first DrawHeadgear call, which places its piece by them.
struct PreviewPass {
    UIEquipWnd& window;
    EquipPreviewRes& res;
    int originX, originY;
    uint32_t startTime;
    const ActMotion* headMotion = nullptr;
    Offset headOffset;

    // One clip of a motion at the origin plus its offset; a negative y is clipped by the surface.
    void DrawClip(const CSprRes* spr, const ActMotion* motion, size_t clip, const CPaletteRes* pal,
                  Offset at) {
        // A clip number past the frame's last layer draws nothing.
        if (!spr || !motion || clip >= motion->layers.size())
            return;
        const ActLayer& piece = motion->layers[clip];
        if (piece.spriteIndex < 0)
            return;
        const SprFrame* image = spr->GetFrame(piece.spriteType == 1 ? 1 : 0, piece.spriteIndex);
        window.DrawSpriteLayer(originX + at.x, originY + at.y, image, piece,
                               pal ? &pal->m_palette : &spr->m_palette, 1.0f);
    }
    // A headgear piece: the animated frame of its act when the head's act gives one, placed
    // against the head's attach point plus the head's own offset.
    void DrawHeadgear(const CSprRes* spr, const CActRes* act, int raise) {
        if (!spr || !act)
            return;
        const ActMotion* motion =
            SyncActionFrame(res.act[kHeadLayer], act, 0, 0, startTime, nullptr);
        // No synchronised frame was found, so the piece stands still on its first one.
        if (!motion)
            motion = FirstMotion(act);
        // Both offsets add up, as the head itself has been moved onto the body. Attach (1, -40),
        // head offset (0, -50) and raise 7 give (1, -97).
        const Offset attach = AttachOffset(headMotion, motion);
        DrawClip(spr, motion, 0, nullptr,
                 {attach.x + headOffset.x, attach.y + headOffset.y - raise});
    }
    void DrawExtra(int extra, int sex) {
        BindExtra(res, extra, sex);
        DrawHeadgear(res.extraSpr[extra], res.extraAct[extra], 0);
    }
};

} // namespace

void UIEquipWnd::DrawPreview() {
    EquipPreviewRes& r = m_previewRes;
    // Must come first: everything below reads the resources it binds.
    Bind(r, m_look);
    // The origin is the one OnDraw passes to DrawCharSprite, so the two drawings line up. A window
    // 280 wide and 220 high with a bar of 20 gives (141, 182).
    PreviewPass pass{*this,        r,       m_w / 2 + 1, m_h - m_bottomBarHeight - 18,
                     m_createTime, nullptr, {}};
    const ActMotion* body = r.spr[kBody] ? FirstMotion(r.act[kBody]) : nullptr;
    pass.DrawClip(r.spr[kBody], body, 0, r.bodyPal, {});
    pass.headMotion = r.spr[kHeadLayer] ? FirstMotion(r.act[kHeadLayer]) : nullptr;
    pass.headOffset = AttachOffset(body, pass.headMotion);
    // The head is taken from clip 1 of its frame, while body and headgear use clip 0.
    pass.DrawClip(r.spr[kHeadLayer], pass.headMotion, 1, r.headPal, pass.headOffset);
    const int middle = m_look[kMidView], lower = m_look[kLowView], sex = m_look[kSex];
    pass.DrawHeadgear(r.spr[kLower], r.act[kLower], 0);
    // These two middle views sit 7 pixels higher than the attach points put them.
    pass.DrawHeadgear(r.spr[kMiddle], r.act[kMiddle], middle == 181 || middle == 197 ? 7 : 0);
    // The helm piece is drawn between the middle and top headgear, so the top one can cover it.
    // The extras for the lower view come last and lie over everything.
    if (middle == 290 || middle == 291)
        pass.DrawExtra(kHelm, sex);
    pass.DrawHeadgear(r.spr[kTop], r.act[kTop], 0);
    if (lower == 288 || lower == 289)
        pass.DrawExtra(kFairyEars, sex);
    else if (lower == 292 || lower == 293)
        pass.DrawExtra(kBlindfold, sex);
}
