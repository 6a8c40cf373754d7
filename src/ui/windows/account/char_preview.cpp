/*
 * Draws a character from its record as stacked sprite layers: body, head and three accessories,
 * with a garment and extra pieces on request. BuildCharPreview turns the record into resource
 * names and drops the resources held before. The first DrawCharPreview after it looks the names up
 * and holds them, so later frames search for nothing. While drawing, the body places the head and
 * the head places the accessories, so the layers must be handled in that order.
 */
#include "ui/windows/account/char_preview.h"

#include "files/action.h"
#include "files/layered_image.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "session/character_info.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "ui/framework/frame_wnd.h"

namespace {

struct Offset {
    int x = 0;
    int y = 0;
};

// Two frames align when both carry attach points and their first ones are of one kind.
bool Align(const ActMotion* a, const ActMotion* b) {
    return a && b && !a->attachPoints.empty() && !b->attachPoints.empty() &&
           a->attachPoints[0].value[2] == b->attachPoints[0].value[2];
}

// The offset that puts b's attach point onto a's.
Offset AttachOffset(const ActMotion* a, const ActMotion* b) {
    // Frames that do not align get a zero offset, and so does a null one.
    if (!Align(a, b))
        return {};
    // With a's point at (10, -40) and b's at (4, -5) the offset is (6, -35).
    return {a->attachPoints[0].value[0] - b->attachPoints[0].value[0],
            a->attachPoints[0].value[1] - b->attachPoints[0].value[1]};
}

// Looked up and held with one reference.
template <class T> T* Hold(const std::string& name) {
    // A resource of another type than T comes out of the cast as null and counts as not found.
    T* res = name.empty() ? nullptr : dynamic_cast<T*>(GetResMgr().GetRes(name.c_str()));
    if (res)
        res->AddRef();
    return res;
}

// The pointer is cleared as well, so a second Drop does not release twice.
template <class T> void Drop(T*& res) {
    if (res)
        res->Release();
    res = nullptr;
}

void Bind(const CharPreview& p) {
    CharPreviewRes& r = p.res;
    // Names are looked up once per build. Changing a name without ForgetResources would keep the
    // old picture on screen.
    if (r.bound)
        return;
    for (int i = 0; i < CharPreview::kLayers; ++i) {
        // A layer needs both its sprite and its action, so one without the other is not loaded.
        if (p.sprName[i].empty() || p.actName[i].empty())
            continue;
        r.spr[i] = Hold<CSprRes>(p.sprName[i]);
        r.act[i] = Hold<CActRes>(p.actName[i]);
    }
    r.imf = Hold<CImfRes>(p.imfName);
    if (p.bodyPalette != 0)
        r.bodyPal = Hold<CPaletteRes>(p.bodyPalName);
    if (p.headPalette != 0)
        r.headPal = Hold<CPaletteRes>(p.headPalName);
    // Set whatever was found, so missing resources are not searched for at each draw.
    r.bound = true;
}

const ActMotion* MotionAt(const CActRes* act, int action, int frame) {
    // An action or frame out of range gives null, which the callers take as nothing to draw. The
    // result points into act and is valid only while act is held.
    if (!act || action < 0 || action >= int(act->m_actions.size()) || frame < 0 ||
        frame >= act->GetMotionCount(action))
        return nullptr;
    return &act->GetMotion(action, frame);
}

// One layer's first piece drawn at the preview point plus its offset.
void DrawPiece(UIFrameWnd& window, const CharPreview& p, const CSprRes* spr,
               const ActMotion* motion, const SprPalette* palette, Offset at, float scale) {
    if (!spr || !motion || motion->layers.empty())
        return;
    const ActLayer& piece = motion->layers[0];
    // A negative index marks a piece without a picture.
    if (piece.spriteIndex < 0)
        return;
    const SprFrame* image = spr->GetFrame(piece.spriteType == 1 ? 1 : 0, piece.spriteIndex);
    // The offset grows with the sprite and is cut to whole pixels: 5 at scale 1.5 gives 7. Without
    // a palette of its own the piece uses the sprite's.
    window.DrawSpriteLayer(p.x + int(float(at.x) * scale), p.y + int(float(at.y) * scale), image,
                           piece, palette ? palette : &spr->m_palette, scale);
}

const SprPalette* PaletteOf(const CPaletteRes* pal) {
    return pal ? &pal->m_palette : nullptr;
}

// An accessory's frame kept in step with the head's, else its own at the preview's frame.
const ActMotion* AccessoryMotion(const CActRes* headAct, const CActRes* act, const CharPreview& p,
                                 const CharPreviewDraw& how) {
    const ActMotion* motion =
        SyncActionFrame(headAct, act, p.action, p.frame, how.startTime, nullptr);
    return motion ? motion : MotionAt(act, p.action, p.frame);
}

// An accessory piece: resynchronised with the head, placed against the head's attach point
// plus the head's own offset.
Offset DrawAccessory(UIFrameWnd& window, const CharPreview& p, const CSprRes* spr,
                     const CActRes* act, const CActRes* headAct, const ActMotion* headMotion,
                     Offset headOffset, int raise, const CharPreviewDraw& how, float scale) {
    // With nothing to draw the head's offset is returned, so that an extra piece placed by this
    // result still sits on the head.
    if (!spr || !act)
        return headOffset;
    const ActMotion* motion = AccessoryMotion(headAct, act, p, how);
    if (!motion)
        return headOffset;
    const Offset attach = AttachOffset(headMotion, motion);
    // Screen y grows downward, so raise lifts the piece: attach (2, -30), head (1, -4) and raise 7
    // give (3, -41).
    const Offset at{attach.x + headOffset.x, attach.y + headOffset.y - raise};
    DrawPiece(window, p, spr, motion, nullptr, at, scale);
    return at;
}

// The extra accessory pieces by their name suffixes.
constexpr const char* kExtraSuffixes[CharPreviewRes::kExtras] = {"_헬름", "_요정의귀", "_눈가리개"};

// An extra piece with the placement of the layer before it.
void DrawExtra(UIFrameWnd& window, const CharPreview& p, int extra, const CActRes* headAct,
               Offset at, const CharPreviewDraw& how, float scale) {
    CharPreviewRes& r = p.res;
    // Extras are loaded when first needed, each under its own flag, and not in Bind. The sex given
    // at that draw decides the picture kept until Release.
    if (!r.extraBound[extra]) {
        const char* suffix = CodePageLiteral(kExtraSuffixes[extra], 949);
        r.extraSpr[extra] = dynamic_cast<CSprRes*>(g_session.LoadAccessorySpr(how.sex, suffix));
        r.extraAct[extra] = dynamic_cast<CActRes*>(g_session.LoadAccessoryAct(how.sex, suffix));
        // One reference each, given back in Release.
        for (CRes* res :
             {static_cast<CRes*>(r.extraSpr[extra]), static_cast<CRes*>(r.extraAct[extra])})
            if (res)
                res->AddRef();
        r.extraBound[extra] = true;
    }
    if (!r.extraSpr[extra] || !r.extraAct[extra])
        return;
    DrawPiece(window, p, r.extraSpr[extra], AccessoryMotion(headAct, r.extraAct[extra], p, how),
              nullptr, at, scale);
}

} // namespace

void CharPreviewRes::Release() {
    for (int i = 0; i < 5; ++i) {
        Drop(spr[i]);
        Drop(act[i]);
    }
    Drop(imf);
    Drop(bodyPal);
    Drop(headPal);
    for (int i = 0; i < kExtras; ++i) {
        Drop(extraSpr[i]);
        Drop(extraAct[i]);
        // Clearing this flag, and bound below, makes the next draw look the resources up again.
        extraBound[i] = false;
    }
    bound = false;
}

void BuildCharPreview(CharPreview& p, CHARACTER_INFO& info, int sex) {
    // Comes first so that the next draw binds the names made below and not the resources of the
    // former character.
    p.ForgetResources();
    p.job = info.Job();
    p.garment = int(info.U32(132));
    const int job = p.job;
    g_session.GetBodySprName(p.sprName[0], job, sex);
    g_session.GetBodyActName(p.actName[0], job, sex);
    int head = info.U16(58);
    // The session gets the head's address and may change it. The value it leaves is used for the
    // names that follow and is written back into info, so the caller's record can change.
    g_session.GetHeadSprName(p.sprName[1], job, sex, &head);
    g_session.GetHeadActName(p.actName[1], job, sex, &head);
    // Low byte first: 0x0123 is stored as 0x23 and 0x01.
    info.bytes[58] = uint8_t(head);
    info.bytes[59] = uint8_t(head >> 8);
    // Record offsets for layers 2, 3 and 4, in drawing order.
    const size_t accessoryAt[3] = {72, 70, 66};
    for (int i = 0; i < 3; ++i) {
        const int accessory = info.U16(accessoryAt[i]);
        g_session.GetAccessorySprName(p.sprName[2 + i], job, sex, &head, accessory);
        g_session.GetAccessoryActName(p.actName[2 + i], job, sex, &head, accessory);
    }
    // Read as signed, so 0xFFFF becomes -1.
    p.bodyPalette = int16_t(info.U16(76));
    // These jobs get at least body palette 1: job 4003 with palette 0 ends up with 1 and therefore
    // has a palette name. For other jobs 0 means the sprite's own colours.
    if (job >= 4001 && job <= 4007 && p.bodyPalette < 1)
        p.bodyPalette = 1;
    p.bodyPalName.clear();
    if (p.bodyPalette != 0)
        g_session.GetBodyPalName(p.bodyPalName, job, sex, p.bodyPalette);
    p.headPalette = int16_t(info.U16(74));
    p.headPalName.clear();
    if (p.headPalette != 0)
        g_session.GetHeadPalName(p.headPalName, head, job, sex, p.headPalette);
    g_session.GetImfName(p.imfName, job, sex, head);
}

void DrawCharPreview(UIFrameWnd& window, const CharPreview& p, const CharPreviewDraw& how) {
    // Drawn before the body, so the layers that follow cover it.
    if (how.garment && p.garment >= 1)
        window.DrawCharSprite(p.job, how.sex, p.garment, p.x, p.y, false, p.action, p.frame);
    Bind(p);
    const CharPreviewRes& r = p.res;
    const float scale = how.jobScale ? g_session.GetJobSpriteScale(p.job) : 1.0f;
    // An extra shift per layer for this action and frame, zero when it is not asked for or there
    // is no such resource.
    auto layerOrder = [&](int layer) {
        if (!how.layerOrderOffset || !r.imf)
            return Offset{};
        const ImfOffset o = r.imf->GetOffset(layer, p.action, p.frame);
        return Offset{o.x, o.y};
    };
    const int layers = how.layers < CharPreview::kLayers ? how.layers : CharPreview::kLayers;
    const ActMotion* body = MotionAt(r.act[0], p.action, p.frame);
    if (r.spr[0] && body)
        DrawPiece(window, p, r.spr[0], body, PaletteOf(r.bodyPal), layerOrder(0), scale);
    // With a single layer the head has no frame, so its attach offset is zero and it is not drawn.
    const ActMotion* headMotion = layers > 1 ? MotionAt(r.act[1], p.action, p.frame) : nullptr;
    const Offset attach = AttachOffset(body, headMotion);
    const Offset headOrder = layerOrder(1);
    const Offset headOffset{attach.x + headOrder.x, attach.y + headOrder.y};
    if (r.spr[1] && headMotion)
        DrawPiece(window, p, r.spr[1], headMotion, PaletteOf(r.headPal), headOffset, scale);
    // Any count above 2 draws all three accessories.
    if (layers <= 2)
        return;
    const CActRes* headAct = r.act[1];
    DrawAccessory(window, p, r.spr[2], r.act[2], headAct, headMotion, headOffset, 0, how, scale);
    // Two values of accessory70 lift layer 3 by seven pixels before scaling.
    const bool raised = how.accessory70 == 181 || how.accessory70 == 197;
    const Offset third = DrawAccessory(window, p, r.spr[3], r.act[3], headAct, headMotion,
                                       headOffset, raised ? 7 : 0, how, scale);
    // Drawn between layers 3 and 4, at the place layer 3 got, lift included.
    if (how.extraLayers && (how.accessory70 == 290 || how.accessory70 == 291))
        DrawExtra(window, p, 0, headAct, third, how, scale);
    const Offset fourth = DrawAccessory(window, p, r.spr[4], r.act[4], headAct, headMotion,
                                        headOffset, 0, how, scale);
    // Chosen by accessory72 but drawn last, on top of layer 4 and at its place; at most one of the
    // two appears.
    if (how.extraLayers) {
        if (how.accessory72 == 288 || how.accessory72 == 289)
            DrawExtra(window, p, 1, headAct, fourth, how, scale);
        else if (how.accessory72 == 292 || how.accessory72 == 293)
            DrawExtra(window, p, 2, headAct, fourth, how, scale);
    }
}
