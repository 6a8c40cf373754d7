/*
 * Takes a snapshot of a player character's look and pose and lets it fade and draw as an object of
 * its own. The constructor reads the source once, so later changes to the source's fields do not
 * reach the copy. Messages can then tint it or change its fade, while OnProcess wears the colour
 * word down by m_fadeStep until the word is smaller than the step. Drawing tests Hidden first, and
 * a copy without a visible body still gets its screen position. SpawnPlayerImage makes such an
 * image from a plain record, by way of a temporary character.
 */
#include "actors/player_copies.h"

#include <algorithm>
#include <memory>
#include <new>

#include "app/client_info.h"
#include "common/client_locale.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "world/world.h"

namespace {

constexpr int kCopyAlpha = 180;

} // namespace

CPlayerCopy::CPlayerCopy(const CPc& source) {
    m_sex = source.m_sex;
    SetJob(source.SpriteJobOf());
    m_head = source.m_head;
    m_headPalette = source.m_headPalette;
    m_weapon = source.m_weapon;
    m_accessory = source.m_accessory;
    m_accessory2 = source.m_accessory2;
    m_accessory3 = source.m_accessory3;
    m_shield = source.m_shield;
    m_lookExtra = source.m_lookExtra;
    m_imfName = source.m_imfName;
    m_headPalName = source.m_headPalName;
    m_palName = source.m_palName;
    m_plainSprite = source.m_plainSprite;
    m_robe = source.m_robe;
    SetLayerSprNames(source.GetLayerSprNames());
    SetLayerActNames(source.GetLayerActNames());
    m_pos = source.m_pos;
    m_screenScale = source.m_screenScale;
    m_sprShift = source.m_sprShift;
    m_zoom = source.m_zoom;
    m_roty = source.m_roty;
    m_baseAction = source.m_baseAction;
    m_curAction = source.m_curAction;
    m_curMotion = source.m_curMotion;
    SetActRes(source.GetActRes());
    SetSpriteRes(source.GetSpriteRes());
    m_isScreenDepth = source.m_isScreenDepth;
    m_depthBias = source.m_depthBias;
    m_isLieOnGround = source.m_isLieOnGround;
    m_useOverrideColor = source.m_useOverrideColor;
    m_sprAngle = source.m_sprAngle;
    // Taken as it stands now: Hidden reads the copy's own state, so a source that is hidden later
    // does not hide its copy.
    m_effectState = source.m_effectState;
    m_guildId = const_cast<CPc&>(source).GetGuildId();
    // HiddenFromViewer and the operator test in RenderPlayer judge the copy by this id, so it must
    // stay the source's.
    m_gid = source.m_gid;
    m_usePalName = 0;
    m_isVisible = 1;
    m_hasShadow = 0;
    // A copy is nobody to pick.
    m_isPickable = 0;
    m_motionStartTime = platform::timeGetTime();
    m_changedValue = 0;
    m_fadeStep = kStartFade;
}

uint32_t CPlayerCopy::ColorWord() const {
    return uint32_t(m_color.a) << 24 | uint32_t(m_color.r) << 16 | uint32_t(m_color.g) << 8 |
           m_color.b;
}

void CPlayerCopy::SetColorWord(uint32_t word) {
    m_color = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}

// Alpha is the top byte, so a step with zero low bytes lowers alpha alone. From alpha 180 (0xB4)
// the starting step 0x10 comes off 11 times, leaving 4, and the twelfth call returns false.
bool CPlayerCopy::Fade() {
    const uint32_t word = ColorWord();
    if (word < m_fadeStep)
        return false;
    SetColorWord(word - m_fadeStep);
    return true;
}

void CPlayerCopy::Tint(int red, int green, int blue) {
    SetColor(kCopyAlpha, red & 0xFF, green & 0xFF, blue & 0xFF);
}

intptr_t CPlayerCopy::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    switch (message) {
    case AM_COPY_TINT:
        Tint(int(a), int(b), int(c));
        // A tint also replaces the fade step, so a step set by AM_COPY_FADE must be sent after it
        // to last.
        m_fadeStep = kTintFade;
        return 0;
    case AM_COPY_FADE:
        // The value is a mask, so it can clear alpha bits but never raise alpha. The step is given
        // in alpha units; 0 stops the fading.
        m_color.a &= uint8_t(a);
        m_fadeStep = uint32_t(b) << 24;
        return 0;
    case AM_COPY_VALUE:
        m_changedValue = int32_t(a);
        return 0;
    case AM_COPY_FREEZE:
        m_isMotionFreezed = 1;
        return 0;
    default:
        return CPc::SendMsg(sender, message, a, b, c, d);
    }
}

// This service hides the copies of the listed accounts from everyone but themselves.
bool CPlayerCopy::HiddenFromViewer() const {
    // The binary search needs g_adminAccounts in ascending order; otherwise listed accounts could
    // be missed.
    return g_serviceType == kServiceTaiwan && m_gid != g_session.m_accountId &&
           std::binary_search(g_adminAccounts.begin(), g_adminAccounts.end(), int(m_gid));
}

bool CPlayerCopy::Hidden() const {
    return (m_effectState & ((1u << 1) | (1u << 2) | (1u << 6))) != 0;
}

void CPlayerCopy::RenderCopy(const Matrix& view, int copyFlag) {
    if (m_isVisible && m_isVisibleBody) {
        RenderLayers(view, copyFlag);
        return;
    }
    if (!g_renderer)
        return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, x, y, rhw);
    SetScreenPos(x, y);
}

// The player-character drawing, without the footprints and status looks of the live one.
void CPlayerCopy::RenderPlayer(const Matrix& view) {
    if (Hidden())
        return;
    if (m_isVisible && HiddenFromViewer())
        return;
    if (m_isVisible && m_state != 6 && m_state != 3)
        DrawShadow(view, m_zoom);
    if (m_isVisible && m_isVisibleBody) {
        if (IsGm2Aid(m_gid))
            RenderOperator(view);
        else if (m_plainSprite)
            DrawBody(view, 0);
        else
            RenderLayers(view, 0);
        return;
    }
    // Reached when the copy or its body is not visible, so RenderCopy draws nothing and just
    // updates the screen position.
    RenderCopy(view, 0);
}

bool CHalluPC::OnProcess() {
    ++m_frameCounter;
    if (ColorWord() < m_fadeStep)
        return false;
    if (m_frameCounter == kEffectFrame)
        StartEffectById(kEffectId, 0.0f, 0.0f, 0.0f, 0.0f);
    // Up to frame 105 the step comes off every frame, then on every fourth: 108, 112 and so on.
    // The effect at frame 110 needs a small step, since 0x10000000 from alpha 255 runs out at
    // frame 16.
    if (m_frameCounter <= kSlowFadeAfter || m_frameCounter % 4 == 0)
        SetColorWord(ColorWord() - m_fadeStep);
    return true;
}

void CHalluPC2::Render(const Matrix& view) {
    if (!Hidden())
        RenderCopy(view, 1);
}

void CGameActor::SpawnPlayerImage(const PlayerImageRecord& record) {
    CWorld* world = CurrentWorld();
    if (!world)
        return;
    std::unique_ptr<CPc> model(new (std::nothrow) CPc);
    if (!model)
        return;
    model->SetSex(record.sex);
    model->SetJob(record.job);
    model->SetHead(record.head);
    // This has to come before the image is built, because the image takes what the model holds at
    // that moment.
    model->UpdateImf();
    auto* image = new (std::nothrow) CHalluPC(*model);
    if (!image)
        return;
    image->m_pos = {record.x, record.y, record.z};
    // An alpha of -1 is passed on unchanged; other values keep their low byte, so 256 becomes 0.
    image->SetColor(record.alpha == -1 ? -1 : record.alpha & 0xFF, 255, 255, 255);
    // The world's list holds the image from here on, while the model is freed on return.
    world->m_objects.push_back(image);
}
