/*
 * Holds the behaviour that actors on the map share: per-step processing, sprite choice, path
 * finding, scripted motion, attached windows, fading and AI command slots. OnProcess drives a
 * step, ending in ProcessState, whose result it returns. The drawn sprite comes from m_job and the
 * bits of m_effectState, unless a disguise replaces it. Times are unsigned millisecond counts
 * compared through signed differences, which keeps them right when the clock wraps. The game mode,
 * windows and world are reached through services that may be absent, so most paths check for null
 * first.
 */
#include "actors/game_actor.h"

#include <algorithm>
#include <cstring>

#include "actors/actor_windows.h"
#include "actors/mercenary_ai.h"
#include "actors/player.h"
#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "common/format.h"
#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// A job an option bit turns into another sprite job.
struct JobByBit {
    int job;
    // A bit number counted from 0, not a mask: 5 tests 0x20 of m_effectState.
    int bit;
    int spriteJob;
};

// In the order the rules apply; for one job, its bits in the order they are tested.
constexpr JobByBit kSpriteJobRules[] = {
    {7, 5, 13},       {14, 5, 21},      {4008, 5, 4014},  {4030, 5, 4036},  {4015, 5, 4022},
    {4066, 5, 4082},  {4073, 5, 4083},  {4102, 5, 4110},  {4037, 5, 4044},  {4047, 15, 4048},
    {4054, 19, 4080}, {4060, 19, 4081}, {4096, 19, 4109}, {4054, 23, 4088}, {4060, 23, 4089},
    {4054, 24, 4090}, {4060, 24, 4091}, {4054, 25, 4092}, {4060, 25, 4093}, {4054, 26, 4094},
    {4060, 26, 4095}, {4056, 21, 4084}, {4062, 21, 4085}, {4098, 21, 4111}, {4058, 22, 4086},
    {4064, 22, 4087}, {4100, 22, 4112},
};

// Stored ids that are sprite jobs of another job, and that job.
struct StoredJob {
    int spriteJob;
    int job;
};
// Several sprite jobs fold into one job: 4080, 4088 and 4090 all lead back to 4054. A new rule in
// kSpriteJobRules needs its pair here, or SetJob would keep the sprite job as the actor's own.
constexpr StoredJob kStoredJobs[] = {
    {13, 7},      {21, 14},     {4014, 4008}, {4022, 4015}, {4036, 4030}, {4044, 4037},
    {4048, 4047}, {4080, 4054}, {4088, 4054}, {4090, 4054}, {4092, 4054}, {4094, 4054},
    {4081, 4060}, {4089, 4060}, {4091, 4060}, {4093, 4060}, {4095, 4060}, {4082, 4066},
    {4083, 4073}, {4084, 4056}, {4085, 4062}, {4086, 4058}, {4087, 4064}, {4109, 4096},
    {4110, 4102}, {4111, 4098}, {4112, 4100},
};

// Effects ended by RemoveStatusEffects: first with the actor as sender, then without.
constexpr int kStatusEffectsOwn[] = {200, 976, 977, 978, 979};
constexpr int kStatusEffectsListed[] = {757, 880, 881, 200, 397, 398, 362, 362, 201, 202, 202};

// Monster jobs whose ranged attack shows a projectile or a ground attack.
constexpr int kProjectileJobs[] = {1016, 1189, 1253, 1258, 1276, 1282, 1285, 1410, 1412,
                                   1420, 1453, 1455, 1473, 1495, 1498, 1500, 1531, 1550,
                                   1555, 1664, 1665, 1666, 1667, 1688, 1865, 2021, 2364};
constexpr int kGroundAttackJobs[] = {1020, 1068, 1704, 1709, 1781, 1884, 1886,
                                     1957, 1958, 1959, 1960, 1961, 1988};

template <class T, size_t N> bool Contains(const T (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// n must be 0 to 31, as a wider shift of a 32-bit value is undefined.
bool Bit(uint32_t bits, int n) {
    return (bits >> n) & 1u;
}

CGameServices* GameMode() {
    return GameServices();
}

uint32_t Now() {
    return platform::timeGetTime();
}

// Copies a name into a bounded buffer, the stand-in text for an empty one.
void NameOf(uint32_t id, char (&out)[64]) {
    CGameServices* mode = GameMode();
    std::string name = mode ? mode->GetActorName(id) : std::string();
    if (name.empty())
        name = GetMsgStr(1604);
    // Longer names are cut to 63 bytes plus the terminator.
    std::snprintf(out, sizeof out, "%s", name.c_str());
}

} // namespace

CGameActor::CGameActor() {
    const uint32_t now = Now();
    m_motionSpeed = 1.0f;
    m_lastProcessTime = now;
    m_motionStartTime = now;
    m_lastServerTime = g_session.GetServerTime();
    // Both cast times lie in the past, with the start before the end, so a new actor counts as
    // having finished casting.
    m_castEndTime = now - 5000;
    m_castStartTime = now - 10000;
    m_hasShadow = 1;
    m_isPickable = 1;
}

CGameActor::~CGameActor() {
    // The hosts close their script states as they go.
    m_homunAI.reset();
    m_mercenaryAI.reset();
    for (UIWindow** window : {&m_chatBalloon, &m_chatRoomTitle, &m_merchantShopTitle, &m_castGauge,
                              &m_buyingStoreTitle})
        if (*window) {
            ActorWindows().RemoveWindow(*window);
            *window = nullptr;
        }
    // The list is emptied into a local before anyone is told. An object that answers by changing
    // m_attachedList then cannot invalidate this loop.
    std::list<CRenderObject*> attached;
    attached.swap(m_attachedList);
    for (CRenderObject* object : attached)
        if (object)
            object->SendMsg(this, AM_OWNER_GONE, 0, 0, 0, 0);
    std::fill(std::begin(m_attached), std::end(m_attached), nullptr);
    if (m_emblemWnd && g_session.GetMapAttackFlag())
        ActorWindows().RemoveWindow(m_emblemWnd);
    m_emblemWnd = nullptr;
    if (m_wordWnd)
        ActorWindows().RemoveWindow(m_wordWnd);
    m_wordWnd = nullptr;
    m_hitQueue.clear();
    m_path.m_cells.clear();
}

// The body-state freeze comes first so that the later steps of the same pass already see
// m_isMotionFreezed. Hits and windows are handled before ProcessState, whose result is passed on
// to the caller.
bool CGameActor::OnProcess() {
    FreezeIfBodyState();
    ProcessStatusVisuals();
    ProcessHitQueue();
    UpdateAttachedWindows();
    return ProcessState();
}

bool CGameActor::IsLocalPlayer() const {
    return m_gid == g_session.m_accountId;
}

// The player is compared on its own before the world's lookup. The result is null without a world,
// so callers must check it.
CGameActor* CGameActor::FindTarget(uint32_t id) const {
    CWorld* world = CurrentWorld();
    if (!world)
        return nullptr;
    if (world->m_player && id == world->m_player->m_gid)
        return world->m_player;
    return world->GetActor(id);
}

// x and z must be stored before the height is asked for, because GetHeightAt reads them from
// m_pos. Without a world or its ground data, y keeps its old value.
void CGameActor::PlaceOnGround(float x, float z) {
    m_pos.x = x;
    m_pos.z = z;
    if (CWorld* world = CurrentWorld(); world && world->m_attr)
        m_pos.y = world->GetHeightAt(m_pos);
}

void CGameActor::SetMotion(int actionGroup, int ignored, int motionType) {
    CRenderObject::SetMotion(actionGroup, ignored, motionType);
    // These resets follow every motion change made through here, so a caller that wants an attack
    // motion or a kept direction must set it after this call.
    m_attackMotion = -1.0f;
    m_keepDirection = 0;
}

// A dead body has given its id up and tells the game mode nothing more under it.
void CGameActor::NotifyPosition() {
    if (m_isDeadBody)
        return;
    if (CGameServices* mode = GameMode()) {
        int32_t x = 0, y = 0;
        mode->WorldToCell(m_pos.x, m_pos.z, x, y);
        mode->SendMsg(MM_SET_ACTOR_CELL, intptr_t(m_gid), x, y, 0);
    }
}

void CGameActor::NotifyRemoved() {
    if (m_isDeadBody)
        return;
    if (CGameServices* mode = GameMode())
        mode->SendMsg(MM_REMOVE_ACTOR_CELL, intptr_t(m_gid), 0, 0, 0);
}

// ---- sprite job and disguise

int CGameActor::SpriteJobOfJob(int job, uint32_t bits) {
    // Asked for every actor drawn or changed, and most jobs (the monsters') have no rule.
    static const std::vector<bool> ruled = [] {
        // Built once, on the first call, and indexed by job. The highest ruled job is 4102, so the
        // table has 4103 entries, and a job past them returns unchanged without a walk through the
        // rules.
        std::vector<bool> jobs;
        for (const JobByBit& rule : kSpriteJobRules) {
            if (size_t(rule.job) >= jobs.size())
                jobs.resize(size_t(rule.job) + 1);
            jobs[size_t(rule.job)] = true;
        }
        return jobs;
    }();
    if (job < 0 || size_t(job) >= ruled.size() || !ruled[size_t(job)])
        return job;
    // The first matching rule wins: job 4054 with bits 19 and 23 both set gives 4080, not 4088.
    for (const JobByBit& rule : kSpriteJobRules)
        if (rule.job == job && Bit(bits, rule.bit))
            return rule.spriteJob;
    return job;
}

// Bit 12 overrides everything else. Bits 16 and 18 count only while bit 15 is clear, and 16 goes
// before 18. Otherwise the job's own rules decide, where bit 15 has a use of its own for job 4047.
int CGameActor::SpriteJobOf() const {
    const uint32_t bits = m_effectState;
    if (Bit(bits, 12))
        return 22;
    if (Bit(bits, 16) && !Bit(bits, 15))
        return 26;
    if (Bit(bits, 18) && !Bit(bits, 15))
        return 27;
    return SpriteJobOfJob(m_job, bits);
}

// Stores the plain job, so that the option bits alone decide the sprite. SetJob(4080) keeps 4054:
// with bit 19 set the actor is drawn as 4080 again, and with no bits set as 4054.
void CGameActor::SetJob(int job) {
    m_job = job;
    for (const StoredJob& s : kStoredJobs)
        if (s.spriteJob == job) {
            m_job = s.job;
            break;
        }
    SetBodySprite(SpriteJobOf());
}

bool CGameActor::IsPcJob(int job) {
    return ::IsPcJob(job);
}

// The direct disguise goes before the others. For other actors the kinds are searched from 2 down
// to 0, so the higher kind wins; -1 means no disguise.
int CGameActor::GetDisguiseId() const {
    if (m_disguiseDirect != -1)
        return m_disguiseDirect;
    // The own actor's disguises are the session's job overrides.
    if (IsLocalPlayer())
        return g_session.GetJobOverride();
    for (int kind = 2; kind >= 0; --kind)
        if (m_disguise[kind] != -1)
            return m_disguise[kind];
    return -1;
}

void CGameActor::SetDisguise(int job, int kind) {
    m_spriteHeightMark = 0;
    if (IsLocalPlayer())
        g_session.SetJobOverride(job, kind);
    else if (kind >= 0 && kind <= 2)
        m_disguise[kind] = job;
    // A job of 0 or less takes the disguise off and brings back the sprite of the actor's own job.
    // The state is then set again under the new sprite.
    SetBodySprite(job > 0 ? job : SpriteJobOf());
    SetState(m_state, 1);
}

void CGameActor::SetDisguiseDirect(int job) {
    m_spriteHeightMark = 0;
    m_disguiseDirect = job;
    SetBodySprite(job > 0 ? job : SpriteJobOf());
    SetState(m_state, 1);
}

// Statuses other than 651 and 665 share kind 0, the lowest in GetDisguiseId's order.
int CGameActor::GetDisguiseKindOfStatus(int status) {
    return status == 651 ? 1 : status == 665 ? 2 : 0;
}

// A positive mark can only rise: after 8, a 5 is ignored. Zero or a negative value is always
// taken, which is how the mark is lowered.
void CGameActor::SetSpriteHeightMark(int value) {
    if (value <= 0 || value > m_spriteHeightMark)
        m_spriteHeightMark = value;
}

// ---- motion helpers

void CGameActor::UpdateCurAction() {
    // Needs calling again after a change of m_baseAction or m_roty, since m_curAction is a stored
    // sum of the two.
    m_curAction = m_baseAction + GetDirection(m_roty);
}

void CGameActor::AddWalkDistance(const Vector3d& from) {
    m_walkDistance += GetDistance(from.x, from.z);
}

// m_moveStartServerTime must be set before the call, as the path's cell times are counted from it.
// The result replaces m_path, and a late walk also moves m_moveStartServerTime.
bool CGameActor::FindPath(int startX, int startY, int startSubX, int startSubY, int goalX,
                          int goalY, int moveSpeed) {
    if (g_isReplayPlayback)
        moveSpeed = int(float(moveSpeed) * ReplayStatus().GetDelayScale());
    PathRequest request;
    request.startTime = m_moveStartServerTime;
    request.startX = startX;
    request.startY = startY;
    request.offsetX = startSubX;
    request.offsetY = startSubY;
    request.goalX = goalX;
    request.goalY = goalY;
    request.speed = moveSpeed;
    request.path = &m_path;
    if (!g_pathFinder.FindPath(request))
        return false;
    const uint32_t now = g_session.GetServerTime();
    // The last cell's time is the arrival. If that is not after the server's present time, the
    // walk would be over before it was shown, so it is planned again.
    if (!m_path.m_cells.empty() && int32_t(m_path.m_cells.back().time - now) <= 0) {
        // Already late: from now, 30 per cent faster.
        m_moveStartServerTime = now;
        request.startTime = now;
        // Speed is milliseconds per cell, so a smaller number is faster: 150 becomes 115.
        request.speed = moveSpeed * 10 / 13;
        return g_pathFinder.FindPath(request);
    }
    return true;
}

// Restarts the step and phase and turns on just one of the two modes, so a single action and a
// sequence never run together. An untimed motion gets the end time 0. The callers fill in actions
// and frames before coming here.
void CGameActor::StartScriptedMotion(int timed, uint32_t durationMs, int loop, bool sequence) {
    m_scriptTimed = timed;
    m_scriptLoop = loop;
    m_scriptStep = 1;
    m_scriptPhase2 = 0;
    m_scriptEndTime = timed ? Now() + durationMs : 0;
    m_scriptSingleActive = sequence ? 0 : 1;
    m_scriptSeqActive = sequence ? 1 : 0;
}

// Groups and frames are kept in single bytes, so they must lie in 0 to 255.
void CGameActor::SetAction(int group, int startFrame, int endFrame, int group2, int frame2,
                           int timed, uint32_t durationMs, int loop) {
    m_scriptAction = uint8_t(group);
    m_scriptFrame = uint8_t(startFrame);
    m_scriptStartFrame = uint8_t(startFrame);
    m_scriptEndFrame = uint8_t(endFrame);
    m_scriptAction2 = uint8_t(group2);
    m_scriptFrame2 = uint8_t(frame2);
    StartScriptedMotion(timed, durationMs, loop, false);
}

void CGameActor::SetActionSequence(int g1, int f1, int g2, int f2, int g3, int f3, int g4, int f4,
                                   int g5, int f5, int timed, uint32_t durationMs, int loop) {
    const int groups[5] = {g1, g2, g3, g4, g5};
    const int frames[5] = {f1, f2, f3, f4, f5};
    for (int i = 0; i < 5; ++i) {
        m_seqActions[i] = uint8_t(groups[i]);
        m_seqFrames[i] = uint8_t(frames[i]);
    }
    // For a sequence, start and end are positions in the five-entry arrays, 0 to 4, rather than
    // sprite frames.
    m_scriptStartFrame = 0;
    m_scriptEndFrame = 4;
    m_scriptAction = m_seqActions[0];
    m_scriptFrame = m_seqFrames[0];
    StartScriptedMotion(timed, durationMs, loop, true);
}

void CGameActor::SetActionStepDivisor(int n) {
    // At least 1, so that it can serve as a divisor, and at most 255, so that it fits its byte.
    m_scriptStepDivisor = uint8_t(std::clamp(n, 1, 255));
}

// Replaces just the end time and leaves m_scriptTimed as it is. Call it after SetAction or
// SetActionSequence, which overwrite the end time.
void CGameActor::SetActionDuration(uint32_t ms) {
    m_scriptEndTime = Now() + ms;
}

void CGameActor::StepColor(int dAlpha, int dRed, int dGreen, int dBlue) {
    if (m_isColorLocked)
        return;
    auto step = [](uint8_t& channel, int delta) {
        // The sum is made in int and then clamped, so 250 plus 10 stops at 255 instead of wrapping
        // to 4.
        channel = uint8_t(std::clamp(int(channel) + delta, 0, 255));
    };
    step(m_color.a, dAlpha);
    step(m_color.r, dRed);
    step(m_color.g, dGreen);
    step(m_color.b, dBlue);
}

void CGameActor::UpdateScreenPos(const Matrix& view) {
    if (!g_renderer)
        return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, x, y, rhw);
    SetScreenPos(x, y);
}

void CGameActor::UpdateAttachedWindows() {
    if (!g_renderer)
        return;
    const int screenW = g_renderer->m_screenWidth, screenH = g_renderer->m_screenHeight;
    // Scales an 81-pixel height on a 480-line screen to the present one, in whole pixels: 768
    // lines give 129. With m_screenScale it becomes the lift that puts windows above the actor.
    const float k = float(screenH * 81 / 480);
    const float lift = m_screenScale * k;
    const uint32_t now = Now();
    CActorWindows& windows = ActorWindows();
    if (m_chatBalloon) {
        // A balloon stays for five seconds after m_balloonTime.
        if (int32_t(now - (m_balloonTime + 5000)) < 0) {
            auto clampTo = [](int v, int size, int screen) {
                // A window may stick out 3 pixels at either edge. The inner max keeps the upper
                // bound from falling below the lower, which std::clamp requires: a 900-pixel
                // window on an 800-pixel screen would give -97, and is held at -3.
                return std::clamp(v, -3, std::max(-3, screen - size + 3));
            };
            const int x = m_screenX - m_balloonWidth / 2;
            const int y = int(float(m_screenY) - lift - float(m_balloonHeight));
            int w = 0, h = 0;
            windows.GetWindowSize(m_chatBalloon, w, h);
            windows.MoveWindow(m_chatBalloon, clampTo(x, w, screenW), clampTo(y, h, screenH));
        } else {
            windows.RemoveWindow(m_chatBalloon);
            m_chatBalloon = nullptr;
        }
    }
    if (m_chatRoomTitle)
        windows.MoveWindow(m_chatRoomTitle, m_screenX - 70, int(float(m_screenY) - lift - 17.0f));
    // Shop titles sit 17 pixels above the chat room title's place, so the two do not share a row.
    for (UIWindow* title : {m_merchantShopTitle, m_buyingStoreTitle})
        if (title)
            windows.MoveWindow(title, m_screenX - 70, int(float(m_screenY) - lift - 34.0f));
    if (m_castGauge) {
        // The cast has run out: the bar is ended by message, and an actor still in state 8 goes
        // back to state 0.
        if (int32_t(now - m_castEndTime) > 0) {
            SendMsg(this, AM_CAST_BAR_OFF, 0, 0, 0, 0);
            if (m_state == 8)
                SetState(0, 1);
        } else if (m_castGauge) {
            windows.MoveWindow(m_castGauge, m_screenX - 30, int(float(m_screenY) - lift));
            int32_t total = int32_t(m_castEndTime - m_castStartTime);
            if (total < 0)
                total = 1;
            const int32_t elapsed = int32_t(now - m_castStartTime);
            // Elapsed time is capped at the total, so the gauge never shows more than full.
            windows.SendWindowMsg(m_castGauge, kWndMsgSetGauge, std::min(total, elapsed), total, 0,
                                  0);
        }
    }
}

void CGameActor::StartFadeOut() {
    // The id is given up at once, so lookups by the old id no longer match this actor while it
    // fades.
    m_gid = 0xFFFFFFFFu;
    m_auraMark = 0;
    m_hasShadow = 0;
    m_fadeOutEnd = Now() + 510;
    // 0 means that no fade is running, so an end time that wraps to exactly 0 is moved on by one
    // millisecond.
    if (m_fadeOutEnd == 0)
        m_fadeOutEnd = 1;
}

// Returns false once the fade is over, and true while it runs or when none was started.
bool CGameActor::UpdateFadeOut() {
    if (m_fadeOutEnd == 0)
        return true;
    const int32_t left = int32_t(m_fadeOutEnd - Now());
    if (left < 0)
        return false;
    // Half the time left serves as the alpha: 510 ms gives 255, 100 ms gives 50.
    m_color.a = uint8_t(std::min(255, left / 2));
    return true;
}

// Called on the actor that was hit. A player character's line tells of damage taken by the own
// player or a party member, and any other actor's line of damage dealt by them. Hits between
// others leave the line empty, and nothing is printed.
void CGameActor::PrintHitLine(const ActorHitInfo& hit) {
    if (hit.value <= 0)
        return;
    char a[64], b[64];
    NameOf(hit.targetId, a);
    NameOf(hit.attackerId, b);
    std::string line;
    uint32_t colour = 0;
    int channel = 0;
    // Message texts come from outside: formats only when they fit the arguments.
    auto format2 = [&](int id, const char* s1, int v) {
        const char* f = GetMsgStr(id);
        line = FormatMatches(f, "sd") ? FormatString(f, s1, v) : FormatString("%s %s %d", f, s1, v);
    };
    auto format3 = [&](int id, const char* s1, const char* s2, int v) {
        const char* f = GetMsgStr(id);
        line = FormatMatches(f, "ssd") ? FormatString(f, s1, s2, v)
                                       : FormatString("%s %s %s %d", f, s1, s2, v);
    };
    const uint32_t self = g_session.m_accountId;
    if (IsPcJob(SpriteJobOf())) {
        if (hit.targetId == self) {
            format2(1605, b, hit.value);
            colour = 0xFFFF;
            channel = 15;
        } else if (g_session.IsPartyMemberId(hit.targetId, 1)) {
            format3(1606, a, b, hit.value);
            colour = 0xC8C8FF;
            channel = 16;
        }
    } else if (hit.attackerId == self) {
        format2(1607, a, hit.value);
        colour = 0xFFFF;
        channel = 15;
    } else if (g_session.IsPartyMemberId(hit.attackerId, 1)) {
        // The attacker is named first here, whereas message 1606 takes the target first; the order
        // must fit the message text.
        format3(1608, b, a, hit.value);
        colour = 0xC8C8FF;
        channel = 16;
    }
    if (!line.empty())
        ActorWindows().SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()), colour,
                               channel, 0);
}

void CGameActor::ShootProjectile(uint32_t targetGid, int speed) {
    CGameServices* mode = GameMode();
    if (!mode)
        return;
    // The sprite job decides, so option bits can change the outcome. A job in neither list and
    // outside 6017 to 6026 shows nothing.
    const int job = SpriteJobOf();
    if (Contains(kProjectileJobs, job) || (job >= 6017 && job <= 6026))
        mode->ShootProjectileEffect(m_pos, targetGid, speed, job);
    else if (Contains(kGroundAttackJobs, job))
        mode->MakeMandraAttackEffect(targetGid, 0, job);
}

// Clears the first slot that holds the object and stops. The object is not deleted, and
// m_attachedList is not touched.
void CGameActor::DetachRenderObject(const CRenderObject* object) {
    for (CRenderObject*& slot : m_attached)
        if (slot == object) {
            slot = nullptr;
            return;
        }
}

void CGameActor::RemoveStatusEffects() {
    m_auraMark = 0;
    for (int id : kStatusEffectsOwn)
        SendMsg(this, AM_END_EFFECT, id, 0, 0, 0);
    for (int id : kStatusEffectsListed)
        SendMsg(nullptr, AM_END_EFFECT, id, 0, 0, 0);
}

void CGameActor::ClearStatusSlotsByKind(int kind) {
    static constexpr int kEffectOfKind[4] = {735, 737, 736, 738};
    // The kind less 970 is the index, so 972 ends effect 736. Other kinds end no effect, but the
    // slots are cleared for them as well.
    if (kind >= 970 && kind <= 973)
        SendMsg(this, AM_END_EFFECT, kEffectOfKind[kind - 970], 0, 0, 0);
    std::fill(std::begin(m_statusSlots), std::end(m_statusSlots), 0);
}

void CGameActor::FreezeIfBodyState() {
    // Only sets the flag; leaving these body states does not clear it here.
    if (m_bodyState == 1 || m_bodyState == 2)
        m_isMotionFreezed = 1;
}

void CGameActor::AttachEmblem() {
    // Emblems are attached only on maps with the attack flag, and not at all for these three
    // service types.
    if (!g_session.GetMapAttackFlag() || g_serviceType == kServiceChina ||
        g_serviceType == kServiceMalaysia || g_serviceType == kServiceSingapore)
        return;
    if (CGameServices* mode = GameMode())
        mode->AttachEmblemWnd(this, GetGuildId(), GetEmblemVersion());
}

bool CGameActor::HasHomunAI() const {
    // An AI counts as present only when its host exists and its script is open.
    return m_homunAI && m_homunAI->IsOpen();
}

bool CGameActor::HasMercenaryAI() const {
    return m_mercenaryAI && m_mercenaryAI->IsOpen();
}

ActorHitInfo CGameActor::MakeHitRecord(int message, int value, uint32_t dueTime, uint32_t targetId,
                                       uint32_t attackerId, int cellX, int cellY, int hitEffect,
                                       int secondEffect, int total, float hurtFactor) {
    ActorHitInfo hit;
    hit.targetId = targetId;
    hit.message = message;
    hit.value = value;
    hit.dueTime = dueTime;
    hit.attackerId = attackerId;
    hit.cellX = cellX;
    hit.cellY = cellY;
    hit.hitEffect = hitEffect;
    hit.secondEffect = secondEffect;
    hit.total = total;
    hit.hurtFactor = hurtFactor;
    hit.flag = 0;
    return hit;
}

void CGameActor::MakeCorpse() {
    if (CGameServices* mode = GameMode()) {
        // Either resource may be missing, in which case its name is passed as empty text. The
        // action, motion and direction go along so that the corpse keeps the actor's last pose.
        const CSprRes* spr = GetSpriteRes();
        const CActRes* act = GetActRes();
        mode->MakeCorpse(m_pos, act ? act->GetName() : "", spr ? spr->GetName() : "", m_baseAction,
                         m_curMotion, m_roty);
    }
}

int CGameActor::GetNpcLocationRadius() {
    // Stays 0 if the script writes no result.
    int radius = 0;
    LuaCall(g_session.m_luaHost, DataScript::GetNpcLocationRadius, "d>d", SpriteJobOf(), &radius);
    return radius;
}

void CGameActor::SetGuildInfo(int guildId, int emblemVersion) {
    if (guildId < 1)
        return;
    // The guild id is kept even when the checks below turn the emblem down. Job 722 is accepted
    // with any emblem version, whereas other shown jobs need at least 1.
    m_guildId = guildId;
    const int job = SpriteJobOf();
    const bool shownJob = IsPcJob(job) || (job >= 1285 && job <= 1287) || job == 722;
    if ((emblemVersion < 1 && job != 722) || !shownJob)
        return;
    m_emblemVersion = emblemVersion;
    const std::string file = g_session.GetEmblemFileName(guildId, emblemVersion);
    // The emblem file is requested only when it has no name or is not among the resources.
    if (file.empty() || !GetResMgr().Exists(file.c_str()))
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_QUEUE_EMBLEM_REQUEST, guildId, 0, 0, 0);
}

// Each kind owns two neighbouring entries, the current command and then the reserved one: kind 0
// has 0 and 1, kind 1 has 2 and 3. Other kinds give null.
AICommandMsg* CGameActor::GetAICommand(int kind) {
    return kind == 0 || kind == 1 ? &m_aiCommands[kind * 2] : nullptr;
}

void CGameActor::SetAICommand(const AICommandMsg& record, int kind) {
    // A command of any other kind is dropped without notice.
    if (kind == 0 || kind == 1)
        m_aiCommands[kind * 2] = record;
}

AICommandMsg* CGameActor::GetAIReservedCommand(int kind) {
    return kind == 0 || kind == 1 ? &m_aiCommands[kind * 2 + 1] : nullptr;
}

void CGameActor::SetAIReservedCommand(const AICommandMsg& record, int kind) {
    if (kind == 0 || kind == 1)
        m_aiCommands[kind * 2 + 1] = record;
}
