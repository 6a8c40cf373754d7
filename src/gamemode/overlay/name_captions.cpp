// The names over what the pointer touches and over the target, and the screen captions: the
// targeting caption and hint, the announcement and the player gauge.

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "actors/game_actor.h"
#include "actors/item.h"
#include "actors/player.h"
#include "app/client_info.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/pet_monster_talk.h"
#include "session/skill_info.h"
#include "text/msg_string.h"
#include "ui/controls/gage.h"
#include "ui/controls/name_balloon_text.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

namespace {

// Text colours keep red in the low byte, so 0xFFFF is yellow and 255 is red.
constexpr uint32_t kItemNameColour = 0x95EFFF;
constexpr uint32_t kCaptionColour = 0x32FF32;
constexpr uint32_t kNoticeColour = 0xFFFF;
constexpr uint32_t kAnnouncementMs = 20000;
constexpr int kWarpPortalJob = 45;
constexpr int kCaptionBytes = 35;
constexpr int kNoticeBytes = 72;
constexpr int kNoticeMsg = 2020;
constexpr int kHintMsg = 234;

// The balloon of a ground item sits under it like every non-player name.
void PlaceBelow(UIWindow* balloon, const CRenderObject* object) {
    int w = 0, h = 0;
    CGameMode::GetScreenSize(w, h);
    int x = 0, y = 0;
    // Mode 0 is the placement below. PlaceNameBalloon takes actors alone, so items come through
    // here, whatever side the player chose.
    CGameMode::NameBalloonCorner(0, w, h, balloon->m_w, balloon->m_h, object->m_screenScale,
                                 object->m_screenX, object->m_screenY, x, y);
    balloon->Move(x, y);
}

// The balloon must not be null here. Clearing the slot matters: CreateNameBalloon does nothing
// while the slot is filled, so a stale pointer would be used again.
void RemoveBalloon(UINameBalloonText*& balloon) {
    g_windowMgr.RemoveWindow(balloon);
    balloon = nullptr;
}

// Unlike RemoveBalloon this accepts null, so it can run on every update while no caption is up.
template <class T> void RemoveCaption(T*& window) {
    if (window)
        g_windowMgr.RemoveWindow(window);
    window = nullptr;
}

// A few ids have fixed captions, and the skills of one range show question marks; the rest go by
// their skill name.
std::string CaptionText(int skillId) {
    switch (skillId) {
    case 10000:
    case 40000:
        return "Capture Monster";
    case 20000:
        return "Please Marry Me";
    case 20001:
        return "Be my Baby";
    default:
        break;
    }
    if (IsSkill291To303(skillId))
        return "????";
    return GetSkillName(skillId);
}

// Centred on a 640-wide layout inside a wider screen.
int CentredX(int screenW, int width) {
    // A screen 1024 wide and a window 200 wide give 192 - 100 + 320 = 412, which puts the window's
    // middle at 512.
    return (screenW - 640) / 2 - width / 2 + 320;
}

} // namespace

uint32_t CGameMode::LevelNameColor(int playerLevel, int actorLevel, uint32_t colour) {
    // For a player of level 50, an actor of level 34 or less is grey, one of 61 or more is red,
    // and 35 to 60 keep the colour passed in.
    const int16_t d = int16_t(playerLevel - actorLevel);
    if (d >= 16)
        return 0x9B9B9B;
    if (d < -10)
        return 255;
    return colour;
}

uint32_t CGameMode::GetNameColor(int job, int id) const {
    // The order of the checks is the order of precedence: yellow accounts, then admin colours,
    // where 0 means none, then marked actors, and the job last.
    if (IsYellowAccount(id))
        return 0xFFFF;
    if (const int admin = GetAdminColor(id))
        return uint32_t(admin);
    if (IsMarkedActor(id))
        return 0x6A6DEE;
    // Jobs 1001 to 3999 get the tinted colour; those below 46, 1000 itself and those from 4000 up
    // are white. What remains, 46 to 999, takes the last colour.
    if (job < 46 || job >= 1000)
        return job >= 1001 && job <= 3999 ? 0xC3C3FF : 0xFFFFFF;
    return 0xF7B895;
}

void CGameMode::ShowHoverBalloon(int id) {
    if (id == 0)
        return;
    // Kept before the lookup, because UpdateScreenBalloons finds the balloon's owner again by this
    // id.
    m_hoverActorId = id;
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (CGameActor* actor = m_world ? m_world->GetActor(uint32_t(id)) : nullptr) {
        // A warp portal gets no hover balloon. The stale flag is left as it is, so a balloon still
        // up from before is removed by UpdateScreenBalloons.
        if (actor->SpriteJobOf() == kWarpPortalJob)
            return;
        // Clearing the flag keeps the balloon for the next update. UpdateScreenBalloons sets it
        // again each time, so this method has to be called between updates for as long as the
        // pointer rests on the target.
        m_isHoverBalloonStale = 0;
        FillHoverBalloon(actor);
        if (m_isCopyNameOn && IsPcJob(actor->m_job) && IsAdminAccount(int(g_session.m_accountId)))
            g_windowMgr.AddWhisperName(GetActorName(uint32_t(id)));
    } else if (player && uint32_t(id) == g_session.m_accountId) {
        m_isHoverBalloonStale = 0;
        FillHoverBalloon(player);
    } else if (CItem* item = m_world ? m_world->GetItem(uint32_t(id)) : nullptr) {
        m_isHoverBalloonStale = 0;
        CreateNameBalloon(m_hoverNameBalloon);
        if (!m_hoverNameBalloon)
            return;
        m_hoverNameBalloon->SetSingleName(item->m_label.c_str());
        // The balloon may have shown an actor before, so the emblem and both colours are set anew.
        m_hoverNameBalloon->SetEmblemName("");
        m_hoverNameBalloon->m_textColor = kItemNameColour;
        m_hoverNameBalloon->m_secondColor = 0;
        PlaceBelow(m_hoverNameBalloon, item);
    }
}

// Fills a balloon with the actor's names and emblem; false while the names are not known.
static bool FillNames(CGameMode& mode, UINameBalloonText* balloon, CGameActor* actor) {
    CGameMode::NameInfo info = mode.GetActorNameInfo(int(actor->m_gid));
    // On false the balloon keeps whatever it held, and the callers stop before colouring or moving
    // it.
    if (info.name.empty())
        return false;
    const std::string names[4] = {mode.GetActorName(actor->m_gid), info.partyName, info.guildName,
                                  info.guildTitle};
    // The second argument is true for actors whose sprite job is not a player's.
    balloon->SetNameInfo(names, !IsPcJob(actor->SpriteJobOf()));
    const int guild = actor->GetGuildId();
    // An actor without a guild, or emblems switched off, clears the emblem that a reused balloon
    // may still carry.
    balloon->SetEmblemName(
        guild && g_session.m_isGuildEmblemOn
            ? g_session.GetEmblemFileName(guild, actor->GetEmblemVersion()).c_str()
            : "");
    return true;
}

void CGameMode::FillHoverBalloon(CGameActor* actor) {
    if (!actor)
        return;
    CreateNameBalloon(m_hoverNameBalloon);
    if (!m_hoverNameBalloon || !FillNames(*this, m_hoverNameBalloon, actor))
        return;
    const uint32_t id = actor->m_gid;
    // These ids skip the usual colour rules: 1610001 to 1610010 without 1610005 and 1610008, eight
    // in all, and under this service type alone.
    if (g_serviceType == kServiceBrazil && id >= 1610001 && id <= 1610010 && id != 1610005 &&
        id != 1610008) {
        m_hoverNameBalloon->m_textColor = 255;
        m_hoverNameBalloon->m_secondColor = 0x646464;
    } else {
        // The usual colour comes first, since LevelNameColor returns it unchanged for a monster
        // near the player's level.
        m_hoverNameBalloon->m_textColor = GetNameColor(actor->SpriteJobOf(), int(id));
        m_hoverNameBalloon->m_secondColor = 0;
        // The level the appearance packets gave; 0 when they gave none.
        if (!IsPcJob(actor->SpriteJobOf()) && actor->m_level > 0 && IsMonsterActor(actor))
            m_hoverNameBalloon->m_textColor = LevelNameColor(g_session.m_baseLevel, actor->m_level,
                                                             m_hoverNameBalloon->m_textColor);
    }
    PlaceNameBalloon(m_hoverNameBalloon, actor);
}

// Works like FillHoverBalloon but on a slot of its own, so both balloons can be up together, and
// without the shading by level.
void CGameMode::FillTargetBalloon(CGameActor* actor) {
    if (!actor)
        return;
    CreateNameBalloon(m_targetNameBalloon);
    if (!m_targetNameBalloon || !FillNames(*this, m_targetNameBalloon, actor))
        return;
    m_targetNameBalloon->m_textColor = GetNameColor(actor->SpriteJobOf(), int(actor->m_gid));
    m_targetNameBalloon->m_secondColor = 0;
    PlaceNameBalloon(m_targetNameBalloon, actor);
}

// Takes the followed target or, while the attack is held, the last one attacked. With neither, the
// pointer mark is hidden and the stale flag stays set, so UpdateScreenBalloons takes the balloon
// away.
void CGameMode::UpdateTargetBalloon() {
    int id = m_followTargetId;
    if (id == 0) {
        if (!m_isAttackHeld) {
            SendMsg(MM_HIDE_POINTER_MARK, 0, 0, 0, 0);
            return;
        }
        id = m_lastAttackTargetId;
    }
    CGameActor* actor = m_world ? m_world->GetActor(uint32_t(id)) : nullptr;
    if (!actor)
        return;
    m_isTargetBalloonStale = 0;
    FillTargetBalloon(actor);
    // A warp portal keeps its name balloon here but gets no pointer mark.
    if (actor->SpriteJobOf() == kWarpPortalJob)
        SendMsg(MM_HIDE_POINTER_MARK, 0, 0, 0, 0);
    else
        SendMsg(MM_SHOW_POINTER_MARK, int(actor->m_pos.x), int(actor->m_pos.z), 0, 0);
}

// Ages, moves and removes what the other methods put up. A name balloon whose flag was cleared is
// moved and marked stale; if nothing has cleared the flag by the next call, it is removed. The
// Show and Update methods must therefore run between two calls to keep a balloon alive.
void CGameMode::UpdateScreenBalloons() {
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (m_hoverNameBalloon) {
        if (m_isHoverBalloonStale) {
            RemoveBalloon(m_hoverNameBalloon);
        } else {
            m_isHoverBalloonStale = 1;
            const uint32_t id = uint32_t(m_hoverActorId);
            if (player && id == g_session.m_accountId)
                PlaceNameBalloon(m_hoverNameBalloon, player);
            else if (CGameActor* actor = m_world ? m_world->GetActor(id) : nullptr)
                PlaceNameBalloon(m_hoverNameBalloon, actor);
            else if (CItem* item = m_world ? m_world->GetItem(id) : nullptr)
                PlaceBelow(m_hoverNameBalloon, item);
        }
    }
    if (m_targetNameBalloon) {
        if (m_isTargetBalloonStale) {
            RemoveBalloon(m_targetNameBalloon);
        } else {
            m_isTargetBalloonStale = 1;
            // Picks the id as UpdateTargetBalloon does, so the balloon follows the actor it was
            // filled for.
            const int id = m_followTargetId ? m_followTargetId : m_lastAttackTargetId;
            if (CGameActor* actor = m_world ? m_world->GetActor(uint32_t(id)) : nullptr)
                PlaceNameBalloon(m_targetNameBalloon, actor);
        }
    }
    const uint32_t now = platform::timeGetTime();
    if (m_announceBalloon && now - m_announceTime > kAnnouncementMs)
        RemoveCaption(m_announceBalloon);
    int w = 0, h = 0;
    GetScreenSize(w, h);
    if (m_skillUseState != 0) {
        bool fresh = false;
        if (!m_skillUseCaption) {
            m_skillUseCaption = new (std::nothrow) UITransBalloonText();
            if (m_skillUseCaption) {
                m_skillUseCaption->Create(8, 8);
                g_windowMgr.AddWindow(m_skillUseCaption);
                fresh = true;
            }
        }
        // The remembered id outlives the caption, so a new window for the same skill would stay
        // without text if the ids alone were compared; fresh forces the fill.
        if (m_skillUseCaption && (fresh || m_skillUseId != m_skillUseCaptionId)) {
            m_skillUseCaptionId = m_skillUseId;
            m_skillUseCaption->SetText(CaptionText(m_skillUseId).c_str(), kCaptionBytes);
            // Moved after SetText, because the centring reads the window's width. The height
            // scales from a 480-high layout: 960 gives y = 92.
            m_skillUseCaption->Move(CentredX(w, m_skillUseCaption->m_w), h * 46 / 480);
            m_skillUseCaption->m_textColor = kCaptionColour;
            m_skillUseCaption->m_secondColor = 0;
        }
        if (!m_skillUseHint) {
            m_skillUseHint = new (std::nothrow) UITransBalloonText();
            if (m_skillUseHint) {
                m_skillUseHint->Create(8, 8);
                g_windowMgr.AddWindow(m_skillUseHint);
                // The hint's text does not depend on the skill, so it is set once, when the window
                // is made.
                m_skillUseHint->SetText(GetMsgStr(kHintMsg), kCaptionBytes);
                m_skillUseHint->Move(CentredX(w, m_skillUseHint->m_w), h * 400 / 480);
                m_skillUseHint->m_textColor = kCaptionColour;
                m_skillUseHint->m_secondColor = 0;
            }
        }
    } else {
        RemoveCaption(m_skillUseCaption);
        RemoveCaption(m_skillUseHint);
    }
    if (m_playerGage && player)
        m_playerGage->Move(player->m_screenX - 30,
                           player->m_screenY + int(float(h * 12 / 480) * player->m_screenScale));
}

void CGameMode::ShowShutdownNotice() {
    // A repeated call restarts the 20 seconds and reuses the balloon. If the balloon cannot be
    // allocated, the time alone has no effect, as UpdateScreenBalloons tests the balloon first.
    m_announceTime = platform::timeGetTime();
    if (!m_announceBalloon) {
        m_announceBalloon = new (std::nothrow) UITransBalloonText();
        if (!m_announceBalloon)
            return;
        m_announceBalloon->Create(8, 8);
        g_windowMgr.AddWindowBottom(m_announceBalloon);
    }
    m_announceBalloon->SetText(GetMsgStr(kNoticeMsg), kNoticeBytes);
    int w = 0, h = 0;
    GetScreenSize(w, h);
    m_announceBalloon->Move(CentredX(w, m_announceBalloon->m_w), 51);
    m_announceBalloon->m_textColor = kNoticeColour;
    m_announceBalloon->m_secondColor = 0;
}
