/*
 * Turns numbered messages to an actor into calls of its member functions, through a table built at
 * compile time, and hands the rest to the base class. The handlers defined here look after what
 * hangs on an actor: its balloon, titles and cast gauge, its effects and tint, and the mark
 * sprites. Messages that differ in detail share a handler, which finds its variant by the message
 * number. A mark goes into m_attachedList, and one that must be found again also takes a slot of
 * m_attached; OnAttachedGone clears both when the mark reports that it is gone.
 */
#include "actors/actor_messages.h"

#include <array>
#include <iterator>

#include "actors/actor_windows.h"
#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/game_actor.h"
#include "actors/msg_effect.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

using Handler = intptr_t (CGameActor::*)(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t);

// Ties one message number to its handler. The number must lie in 0 to kLastTableMessage, since
// MakeTable uses it as an index.
struct Route {
    int message;
    Handler handler;
};

// Numbers 0 to 144 without a route go on to CAbleToMakeEffect.
constexpr Route kRoutes[] = {
    {AM_MOVE, &CGameActor::OnMove},
    {AM_ENTER_STAND, &CGameActor::OnEnterStand},
    {AM_ENTER_NEW, &CGameActor::OnEnterNew},
    {AM_ENTER_MOVING, &CGameActor::OnEnterMoving},
    {AM_ENTER_NEW_MOVING, &CGameActor::OnEnterNewMoving},
    {AM_ATTACK, &CGameActor::OnAttack},
    {AM_DIE, &CGameActor::OnDie},
    {AM_SLIDE_TO_CELL, &CGameActor::OnSlideToCell},
    {AM_HIT, &CGameActor::OnHitLands},
    {AM_QUEUE_HIT, &CGameActor::OnQueueHit},
    {AM_DEAD, &CGameActor::OnDead},
    {AM_SKILL_ON_ACTOR, &CGameActor::OnSkillOnActor},
    {AM_SKILL_ON_CELL, &CGameActor::OnSkillOnCell},
    {AM_HIT_STILL, &CGameActor::OnHitLands},
    {AM_PLACE_AT_CELL, &CGameActor::OnPlaceAtCell},
    {AM_DAMAGE_NUMBER, &CGameActor::OnDamageNumber},
    {AM_NO_DAMAGE_MARK, &CGameActor::OnNoDamageMark},
    {AM_HIT_YELLOW, &CGameActor::OnHitLands},
    {AM_HIT_ZERO, &CGameActor::OnHitLands},
    {AM_SKILL_HIT, &CGameActor::OnHitLands},
    {AM_SKILL_HIT_6, &CGameActor::OnHitLands},
    {AM_STAND_UP, &CGameActor::OnStandUp},
    {AM_LEAVE, &CGameActor::OnLeave},
    {AM_ATTACK_POSE, &CGameActor::OnAttackPose},
    {AM_HIT_TOTAL, &CGameActor::OnHitLands},
    {AM_ENTER_NEW_MOVING2, &CGameActor::OnEnterNewMoving},
    {AM_ENTER_MOVING2, &CGameActor::OnEnterMoving},
    {AM_HIT_TOTAL_MARK, &CGameActor::OnHitLands},
    {AM_QUEUE_HIT_MARK, &CGameActor::OnQueueHit},
    {AM_HIT_TOTAL_PLAIN, &CGameActor::OnHitLands},
    {AM_QUEUE_HIT_PLAIN, &CGameActor::OnQueueHit},
    {AM_DASH, &CGameActor::OnDash},
    {AM_CHAT_BALLOON, &CGameActor::OnChatBalloon},
    {AM_EFFECT_7, &CGameActor::OnStartEffect},
    {AM_EMOTION, &CGameActor::OnEmotion},
    {AM_CHATROOM_TITLE, &CGameActor::OnTitle},
    {AM_CHATROOM_TITLE_OFF, &CGameActor::OnTitle},
    {AM_EFFECT_68, &CGameActor::OnStartEffect},
    {AM_STATUS_OPTIONS, &CGameActor::OnStatusOptions},
    {AM_ATTACHED_GONE, &CGameActor::OnAttachedGone},
    {AM_CART_ON, &CGameActor::OnCart},
    {AM_CART_OFF, &CGameActor::OnCart},
    {AM_SHOP_TITLE_OFF, &CGameActor::OnTitle},
    {AM_SHOP_TITLE, &CGameActor::OnTitle},
    {AM_EMOTION_MARK_ON, &CGameActor::OnKeptMark},
    {AM_EMOTION_MARK_OFF, &CGameActor::OnKeptMark},
    {AM_ICE_MARK_ON, &CGameActor::OnKeptMark},
    {AM_ICE_MARK_OFF, &CGameActor::OnKeptMark},
    {AM_ICE_BREAK, &CGameActor::OnOneShotMark},
    {AM_SMOKE, &CGameActor::OnOneShotMark},
    {AM_CURSE_MARK_ON, &CGameActor::OnKeptMark},
    {AM_CURSE_MARK_OFF, &CGameActor::OnKeptMark},
    {AM_SLEEP_MARK_ON, &CGameActor::OnKeptMark},
    {AM_SLEEP_MARK_OFF, &CGameActor::OnKeptMark},
    {AM_STUN_MARK_ON, &CGameActor::OnKeptMark},
    {AM_STUN_MARK_OFF, &CGameActor::OnKeptMark},
    {AM_SILENCE_MARK_ON, &CGameActor::OnKeptMark},
    {AM_SILENCE_MARK_OFF, &CGameActor::OnKeptMark},
    {AM_MSG_MARK_ON, &CGameActor::OnKeptMark},
    {AM_MSG_MARK_OFF, &CGameActor::OnKeptMark},
    {AM_MSG_MARK2_ON, &CGameActor::OnKeptMark},
    {AM_MSG_MARK2_OFF, &CGameActor::OnKeptMark},
    {AM_SET_TARGET, &CGameActor::OnSetTarget},
    {AM_CAST_BAR, &CGameActor::OnCastBar},
    {AM_CAST_BAR_OFF, &CGameActor::OnCastBarOff},
    {AM_MARK12, &CGameActor::OnOneShotMark},
    {AM_MARK13, &CGameActor::OnOneShotMark},
    {AM_COMPANION_ON, &CGameActor::OnCompanion},
    {AM_COMPANION_OFF, &CGameActor::OnCompanion},
    {AM_ICE_MARK_OFF2, &CGameActor::OnKeptMark},
    {AM_STATUS, &CGameActor::OnStatus},
    {AM_EMOTION_34_OFF, &CGameActor::OnEmotion34Off},
    {AM_AURA, &CGameActor::OnAura},
    {AM_EFFECT_336, &CGameActor::OnStartEffect},
    {AM_TINT, &CGameActor::OnTint},
    {AM_TINT_OFF, &CGameActor::OnTintOff},
    {AM_BLUE_MARK, &CGameActor::OnOneShotMark},
    {AM_CURSOR_MARK_ON, &CGameActor::OnKeptMark},
    {AM_CURSOR_MARK_OFF, &CGameActor::OnKeptMark},
    {AM_MOUNT_ON, &CGameActor::OnMount},
    {AM_CART_OFF2, &CGameActor::OnCart},
    {AM_EFFECT_790_ON, &CGameActor::OnStartEffect},
    {AM_EFFECT_790_OFF, &CGameActor::OnStartEffect},
    {AM_BUYSHOP_TITLE, &CGameActor::OnTitle},
    {AM_BUYSHOP_TITLE_OFF, &CGameActor::OnTitle},
};

constexpr int kLastTableMessage = 144;

constexpr std::array<Handler, kLastTableMessage + 1> MakeTable() {
    // The empty braces make each handler null, which SendMsg reads as "no route".
    std::array<Handler, kLastTableMessage + 1> table{};
    // Should a message be listed twice, the later route replaces the earlier one without notice.
    for (const Route& route : kRoutes)
        table[size_t(route.message)] = route.handler;
    return table;
}
// Being constexpr, the table is filled while compiling, so a route whose number is outside it
// stops the build instead of writing past the end at run time.
constexpr std::array<Handler, kLastTableMessage + 1> kTable = MakeTable();

// The marks kept in m_attached: their on and off messages, sprite kind and slot.
struct KeptMark {
    int on;
    int off;
    // A second message that also takes the mark off. -1 means none: it can't match, as SendMsg
    // sends only numbers from 0 up to the handlers.
    int off2;
    int kind;
    // Index into m_attached. Slots 0, 1 and 10 belong to the companion, the cart or mount, and the
    // kept emotion, so a row here must not use them.
    int slot;
};
// A new row also needs routes to OnKeptMark in kRoutes for its messages, or they go to the base
// class and the row has no effect.
constexpr KeptMark kKeptMarks[] = {
    {AM_EMOTION_MARK_ON, AM_EMOTION_MARK_OFF, -1, 2, 2},
    {AM_ICE_MARK_ON, AM_ICE_MARK_OFF, AM_ICE_MARK_OFF2, 3, 3},
    {AM_CURSE_MARK_ON, AM_CURSE_MARK_OFF, -1, 6, 4},
    {AM_SLEEP_MARK_ON, AM_SLEEP_MARK_OFF, -1, 7, 5},
    {AM_STUN_MARK_ON, AM_STUN_MARK_OFF, -1, 8, 6},
    {AM_SILENCE_MARK_ON, AM_SILENCE_MARK_OFF, -1, 9, 7},
    {AM_MSG_MARK_ON, AM_MSG_MARK_OFF, -1, 10, 8},
    {AM_MSG_MARK2_ON, AM_MSG_MARK2_OFF, -1, 11, 9},
    {AM_CURSOR_MARK_ON, AM_CURSOR_MARK_OFF, -1, 31, 11},
};

// These marks have no slot, so there is no off message for them and a repeated message attaches
// another one.
struct OneShotMark {
    int message;
    int kind;
};
constexpr OneShotMark kOneShotMarks[] = {
    {AM_ICE_BREAK, 4}, {AM_SMOKE, 5}, {AM_MARK12, 12}, {AM_MARK13, 13}, {AM_BLUE_MARK, 22},
};

struct EffectMessage {
    int message;
    int effectId;
    // True ends the effect through AM_END_EFFECT instead of starting it.
    bool remove;
};
constexpr EffectMessage kEffectMessages[] = {
    {AM_EFFECT_7, 7, false},        {AM_EFFECT_68, 68, false},      {AM_EFFECT_336, 336, false},
    {AM_EFFECT_790_ON, 790, false}, {AM_EFFECT_790_OFF, 790, true},
};

// Cart sprite kinds by cart kind 0 to 9, the plain and the baby variant.
constexpr int kCartMarks[2][10] = {
    {21, 1, 16, 17, 18, 19, 45, 47, 49, 51},
    {30, 25, 26, 27, 28, 29, 46, 48, 50, 52},
};

// Pairs a sprite job, as SpriteJobOf returns it, with the sprite kind of its mark.
struct JobMark {
    int job;
    int kind;
};
// A job that isn't listed gets no mount mark at all, unlike companions, which have a default kind.
constexpr JobMark kMountMarks[] = {{4056, 35}, {4062, 35}, {4084, 35},
                                   {4085, 35}, {4098, 42}, {4111, 42}};
constexpr JobMark kCompanionMarks[] = {{4012, 23}, {4034, 24}, {4050, 32}, {4051, 33}, {4052, 34}};
constexpr int kDefaultCompanionMark = 14;
constexpr float kCompanionMotionSpeed = 6.0f;

// The one emotion that takes a slot, so it can be up only once and AM_EMOTION_34_OFF can find it.
constexpr int kKeptEmotion = 34;
constexpr int kFirstUnshownEmotion = 88;
constexpr int kBalloonWrap = 35;
constexpr int kCastBarOffPacket = PACKET_CZ_PROGRESS_DONE;

constexpr int kSlotCompanion = 0;
// Shared by carts and mounts, so an actor shows one or the other, and the cart-off messages remove
// either.
constexpr int kSlotCart = 1;
constexpr int kSlotKeptEmotion = 10;
// Must equal the slot in the sleep row of kKeptMarks, since OnKeptMark knows the sleep mark by it.
constexpr int kSlotSleep = 5;

uint32_t Now() {
    return platform::timeGetTime();
}

CGameServices* GameMode() {
    return GameServices();
}

// n must be 0 to 31. For bits 6, n = 1 gives true and n = 3 gives false.
bool Bit(uint32_t bits, int n) {
    return (bits >> n) & 1u;
}

// Takes the pointer by reference so that the actor's own member is emptied; the handlers read null
// as "no window yet" and make a new one.
void RemoveWindow(UIWindow*& window) {
    if (!window)
        return;
    ActorWindows().RemoveWindow(window);
    window = nullptr;
}

// A height laid out for a 480-line screen, on the renderer's.
int LiftOf(int v) {
    // Multiplying before dividing keeps the fraction until the end: 110 becomes 220 at height 960
    // and 137 at 600. Without a renderer the value is used as it is.
    return g_renderer ? v * g_renderer->m_height / 480 : v;
}

} // namespace

intptr_t CGameActor::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    // The range is tested before the cast to size_t, so a negative number goes to the base class
    // instead of becoming a huge index. Numbers within range but without a route, such as
    // AM_END_EFFECT, fall through to it as well.
    if (message >= 0 && message <= kLastTableMessage)
        if (const Handler handler = kTable[size_t(message)])
            return (this->*handler)(sender, message, a, b, c, d);
    return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
}

// ---- helpers of the handlers

CRenderObject* CGameActor::AttachMark(int kind) {
    CGameServices* mode = GameMode();
    // Null comes back when there are no game services or no effect was made. Callers may store
    // that null in a slot: the slot then counts as empty, and the next on message tries again.
    CMsgEffect* mark = mode ? mode->MakeMsgEffect(kind, m_pos, m_gid) : nullptr;
    if (!mark)
        return nullptr;
    // Listed whether or not the caller keeps it in a slot; OnAttachedGone takes it out again.
    m_attachedList.push_back(mark);
    mark->SendMsg(this, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    return mark;
}

void CGameActor::DropKeptMark(int slot) {
    if (CRenderObject* mark = m_attached[slot]) {
        // The slot is emptied before the mark is told to finish, so it is free at once for a new
        // mark. The entry in m_attachedList stays until the mark reports AM_ATTACHED_GONE.
        m_attached[slot] = nullptr;
        mark->SendMsg(nullptr, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
    }
}

void CGameActor::RemoveAllEffects(int effectId) {
    // Each removal takes one instance; the count bounds the loop should an effect refuse to go.
    for (size_t n = m_effectList.size() + 1; n > 0 && HasEffect(effectId); --n)
        SendMsg(nullptr, AM_END_EFFECT, effectId, 0, 0, 0);
}

void CGameActor::StartEffect(int effectId) {
    StartEffectById(effectId, 0, 0, 0, 0);
}

// ---- the handlers

intptr_t CGameActor::OnChatBalloon(CGameObject*, int, intptr_t a, intptr_t b, intptr_t, intptr_t) {
    const char* text = reinterpret_cast<const char*>(a);
    // Empty text is ignored and leaves a balloon that is already up, and its time, as they were.
    if (!text || !*text)
        return 0;
    m_balloonTime = Now();
    CActorWindows& windows = ActorWindows();
    // One balloon window serves message after message; new text replaces the old.
    if (!m_chatBalloon) {
        m_chatBalloon = windows.MakeActorWindow(ActorWindowKind::kChatBalloon);
        if (!m_chatBalloon)
            return 0;
    }
    // The local player's balloon uses the font chosen in the session, other actors' the font
    // stored with them.
    const int face = IsLocalPlayer() ? g_session.m_chatFont : m_font;
    windows.SetBalloonText(m_chatBalloon, text, kBalloonWrap, face, uint32_t(b));
    // The size is read after the text is set, as it depends on it. Half the width then centres the
    // balloon: at screen x 400 a width of 120 puts its left edge at 340.
    windows.GetWindowSize(m_chatBalloon, m_balloonWidth, m_balloonHeight);
    windows.MoveWindow(m_chatBalloon, m_screenX - m_balloonWidth / 2, m_screenY - LiftOf(110));
    return 0;
}

intptr_t CGameActor::OnStartEffect(CGameObject*, int message, intptr_t, intptr_t, intptr_t,
                                   intptr_t) {
    for (const EffectMessage& e : kEffectMessages) {
        if (e.message != message)
            continue;
        if (e.remove) {
            SendMsg(nullptr, AM_END_EFFECT, e.effectId, 0, 0, 0);
            break;
        }
        CVelEffect* effect = StartEffectById(e.effectId, 0, 0, 0, 0);
        // Of these effects only 68 is told to follow the actor, and only if it could be started.
        if (effect && message == AM_EFFECT_68)
            EffectServices().SendMsg(effect, this, kEffectMsgFollow, 0, 0, 0);
        break;
    }
    return 0;
}

intptr_t CGameActor::OnEmotion(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    const int emotion = int(a);
    CGameServices* mode = GameMode();
    if (!mode)
        return 0;
    // 88 itself already counts as unshown: no sprite is made, but the mode still hears that the
    // emotion is done.
    if (emotion >= kFirstUnshownEmotion) {
        mode->SendMsg(MM_EMOTION_DONE, 0, 0, 0, 0);
        return 0;
    }
    // Numbers below the emotion table come from packets and have no sprite.
    if (emotion < 0)
        return 0;
    // A second 34 is dropped while the first is up. Other emotions aren't checked, so they can
    // overlap.
    if (emotion == kKeptEmotion && m_attached[kSlotKeptEmotion])
        return 0;
    CMsgEffect* mark = mode->MakeEmotionEffect(m_pos, emotion, m_gid);
    if (!mark)
        return 0;
    if (emotion == kKeptEmotion)
        m_attached[kSlotKeptEmotion] = mark;
    m_attachedList.push_back(mark);
    mark->SendMsg(this, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    return 0;
}

intptr_t CGameActor::OnTitle(CGameObject*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    // Points at the member that holds the window, so the code after the switch can make, fill or
    // clear any of the three titles in the same way.
    UIWindow** member = nullptr;
    ActorWindowKind kind = ActorWindowKind::kBuyingStoreTitle;
    bool on = true;
    switch (message) {
    case AM_CHATROOM_TITLE_OFF:
        on = false;
        // The off cases run on into the on case to pick the same member; on stays false and leads
        // to the removal below.
        [[fallthrough]];
    case AM_CHATROOM_TITLE:
        member = &m_chatRoomTitle;
        kind = ActorWindowKind::kChatRoomTitle;
        break;
    case AM_SHOP_TITLE_OFF:
        on = false;
        [[fallthrough]];
    case AM_SHOP_TITLE:
        member = &m_merchantShopTitle;
        kind = ActorWindowKind::kMerchantShopTitle;
        break;
    case AM_BUYSHOP_TITLE_OFF:
        on = false;
        [[fallthrough]];
    // Takes AM_BUYSHOP_TITLE and whatever else is routed here, so a new title message needs its
    // own case or it changes the buying store title.
    default:
        member = &m_buyingStoreTitle;
        break;
    }
    if (!on) {
        RemoveWindow(*member);
        return 0;
    }
    CActorWindows& windows = ActorWindows();
    if (!*member) {
        *member = windows.MakeActorWindow(kind);
        if (!*member)
            return 0;
    }
    UIWindow* title = *member;
    windows.SendWindowMsg(title, kWndMsgSetUp, a, m_font, 0, 0);
    // The two shop titles are given the id of the actor they belong to; the chat room title isn't.
    if (kind != ActorWindowKind::kChatRoomTitle)
        windows.SendWindowMsg(title, kWndMsgSetOwner, intptr_t(m_gid), 0, 0, 0);
    windows.MoveWindow(title, m_screenX - 70, m_screenY - LiftOf(110));
    return 0;
}

intptr_t CGameActor::OnAttachedGone(CGameObject* sender, int, intptr_t, intptr_t, intptr_t,
                                    intptr_t) {
    for (auto it = m_attachedList.begin(); it != m_attachedList.end(); ++it) {
        if (*it != sender)
            continue;
        // Slots are cleared before the erase, because the comparison still reads through the
        // iterator that erase makes invalid. The break after it is needed for the same reason.
        for (CRenderObject*& slot : m_attached)
            if (slot == *it)
                slot = nullptr;
        m_attachedList.erase(it);
        break;
    }
    return 0;
}

intptr_t CGameActor::OnCart(CGameObject*, int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    // Both cart-off messages come this way, and they also drop a mount, which sits in the same
    // slot.
    if (message != AM_CART_ON) {
        DropKeptMark(kSlotCart);
        return 0;
    }
    // Either of the effect state bits 1 and 2, values 2 and 4, keeps the cart from showing, as
    // does a cart or mount already in the slot.
    if (Bit(m_effectState, 1) || Bit(m_effectState, 2) || m_attached[kSlotCart])
        return 0;
    const int job = SpriteJobOf();
    const int kind = IsAnySuperNoviceJob(job) ? 0 : m_cartKind;
    // The status handler stores whatever kind the server sends; only 0 to 9 have a cart.
    if (kind < 0 || kind > 9)
        return 0;
    // Small bodies use the second row: cart kind 3 gives sprite kind 27 for them and 17 for
    // others.
    const int variant = IsSmallBodyJob(job) ? 1 : 0;
    m_attached[kSlotCart] = AttachMark(kCartMarks[variant][kind]);
    return 0;
}

intptr_t CGameActor::OnKeptMark(CGameObject*, int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    for (const KeptMark& mark : kKeptMarks) {
        if (message == mark.on) {
            // A repeated on message changes nothing, so neither a second mark nor a second change
            // to the sleep state follows.
            if (m_attached[mark.slot])
                return 0;
            m_attached[mark.slot] = AttachMark(mark.kind);
            if (mark.slot == kSlotSleep)
                SetState(10, 1);
            return 0;
        }
        if (message == mark.off || message == mark.off2) {
            // Must be read before DropKeptMark empties the slot. Without it, a sleep-off message
            // for an actor that has no sleep mark would throw it out of its present state, such as
            // a walk.
            const bool had = m_attached[mark.slot] != nullptr;
            DropKeptMark(mark.slot);
            if (mark.slot == kSlotSleep && had)
                SetState(m_prevStandState, 1);
            return 0;
        }
    }
    return 0;
}

intptr_t CGameActor::OnOneShotMark(CGameObject*, int message, intptr_t, intptr_t, intptr_t,
                                   intptr_t) {
    for (const OneShotMark& mark : kOneShotMarks)
        if (mark.message == message) {
            // The returned pointer isn't kept: the mark stays in m_attachedList until it reports
            // that it is gone.
            AttachMark(mark.kind);
            break;
        }
    return 0;
}

intptr_t CGameActor::OnSetTarget(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    m_targetGid = uint32_t(a);
    return 0;
}

intptr_t CGameActor::OnCastBar(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    // A gauge that is already up is kept where it is, and the new cast only resets its times.
    if (!m_castGauge) {
        m_castGauge = ActorWindows().MakeActorWindow(ActorWindowKind::kCastGauge);
        if (m_castGauge) {
            const int screenHeight = g_renderer ? g_renderer->m_screenHeight : 480;
            // The scaled height is a whole number before the screen scale is applied: a screen 960
            // high gives 162, and a scale of 0.5 makes that 81.
            const float lift = m_screenScale * float(screenHeight * 81 / 480);
            ActorWindows().MoveWindow(m_castGauge, m_screenX - 30, int(float(m_screenY) - lift));
        }
    }
    const uint32_t now = Now();
    // Both times come from one clock reading, so they lie exactly a apart: at 10000 with a = 1500
    // the cast runs from 10000 to 11500.
    m_castEndTime = now + uint32_t(a);
    m_castStartTime = now;
    return 0;
}

intptr_t CGameActor::OnCastBarOff(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    // With no gauge up nothing more happens, so the packet below isn't sent either.
    if (!m_castGauge)
        return 0;
    RemoveWindow(m_castGauge);
    if (!IsLocalPlayer() || g_session.m_progressBarFlag != 1)
        return 0;
    // The packet is just its two-byte id, low byte first: an id of 0x0102 would go out as 02 01.
    uint8_t packet[2] = {uint8_t(kCastBarOffPacket & 0xFF), uint8_t(kCastBarOffPacket >> 8)};
    if (CVelConnection* connection = ConnectionInstance())
        connection->PostPacket(int(sizeof packet), packet);
    // Cleared even when there was no connection to send on, so a later cast bar doesn't send the
    // packet for this one.
    g_session.m_progressBarFlag = 0;
    return 0;
}

intptr_t CGameActor::OnCompanion(CGameObject*, int message, intptr_t, intptr_t, intptr_t,
                                 intptr_t) {
    if (message == AM_COMPANION_OFF) {
        DropKeptMark(kSlotCompanion);
        return 0;
    }
    if (m_attached[kSlotCompanion])
        return 0;
    const int job = SpriteJobOf();
    int kind = kDefaultCompanionMark;
    // Job 4034 finds kind 24; a job that isn't listed keeps the default, 14.
    for (const JobMark& m : kCompanionMarks)
        if (m.job == job)
            kind = m.kind;
    CRenderObject* mark = AttachMark(kind);
    if (mark)
        mark->SetMotionSpeed(kCompanionMotionSpeed);
    m_attached[kSlotCompanion] = mark;
    return 0;
}

intptr_t CGameActor::OnMount(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    // A cart that is already showing blocks the mount, and a second mount message does nothing.
    if (m_attached[kSlotCart])
        return 0;
    const int job = SpriteJobOf();
    for (const JobMark& m : kMountMarks)
        if (m.job == job) {
            m_attached[kSlotCart] = AttachMark(m.kind);
            break;
        }
    return 0;
}

intptr_t CGameActor::OnEmotion34Off(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    // Deleting it reports AM_ATTACHED_GONE, which empties the slot.
    if (CRenderObject* mark = m_attached[kSlotKeptEmotion]) {
        // Without a world the mark can't be deleted, so it and its slot stay as they are.
        if (CWorld* world = CurrentWorld())
            world->DeleteObject(mark);
    }
    return 0;
}

intptr_t CGameActor::OnTint(CGameObject*, int, intptr_t a, intptr_t b, intptr_t c, intptr_t) {
    m_isColorLocked = 1;
    // The colour is saved only while nothing is saved, all zeros meaning nothing. If a white actor
    // is tinted red and then blue, white stays the saved colour; without the test the red would
    // replace it.
    if (m_savedColor.a == 0 && m_savedColor.r == 0 && m_savedColor.g == 0 && m_savedColor.b == 0)
        m_savedColor = {m_color.a, m_color.r, m_color.g, m_color.b};
    const uint8_t red = uint8_t(a), green = uint8_t(b), blue = uint8_t(c);
    m_tintColor = {0xFF, red, green, blue};
    m_color.a = 0xFF;
    m_color.r = red;
    m_color.g = green;
    m_color.b = blue;
    return 0;
}

intptr_t CGameActor::OnTintOff(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    // Emptying the saved colour lets the next OnTint save the actor's colour afresh.
    m_savedColor = {};
    m_isColorLocked = 0;
    return 0;
}
