/*
 * Runs a ground skill unit, whose job number selects everything it shows through the tables at the
 * top. Messages drive it: the entry record goes to Enter, which settles job, visibility and
 * position before placing a model, since PlaceTrapModel reads all three. Later messages change the
 * job, reveal a hidden unit or queue hits on a target. OnProcess then calls StepEffects, which
 * restarts or prolongs the job's effects by m_frameCounter, while Render draws no sprite and
 * merely projects the position and offers a pick box. The unit owns its trap model and tells its
 * kept effect when it lets go of it.
 */
#include "actors/skill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "actors/actor_windows.h"
#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "common/random.h"
#include "files/bitmap_res.h"
#include "files/model.h"
#include "files/res_mgr.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/world/actor_pick_node.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

uint32_t Now() {
    return platform::timeGetTime();
}

CGameServices* Mode() {
    return GameServices();
}

struct JobEntry {
    int first, last;
    int pickable; // -1 leaves it
    int trigger;  // -1 for none
    int model;    // 1 places the trap model
};

// Enter takes the first range that holds the job, both ends included: job 212 falls in 210 to 213,
// so it is not pickable, gets trigger 139 and asks for a model. The model flag alone is not
// enough, because a job without a row in kModels, such as 138, still places nothing.
constexpr JobEntry kEntries[] = {
    {138, 138, 1, -1, 1},  {144, 145, 1, -1, 1},  {147, 147, 1, -1, 1},  {153, 153, 1, -1, 1},
    {229, 229, 1, -1, 1},  {141, 141, 1, -1, 0},  {143, 143, 1, 106, 1}, {148, 148, 1, -1, 1},
    {149, 149, 1, 139, 1}, {150, 150, 1, 99, 1},  {151, 151, 1, 108, 1}, {152, 152, 1, 107, 1},
    {127, 127, 0, -1, 0},  {237, 237, 0, -1, 0},  {188, 188, 0, -1, 0},  {220, 221, 0, -1, 0},
    {235, 235, 0, -1, 0},  {189, 189, 0, -1, 0},  {190, 190, 0, 107, 0}, {191, 191, 0, 99, 0},
    {194, 194, 0, 99, 0},  {192, 192, 0, 139, 0}, {193, 193, 0, 108, 0}, {210, 213, 0, 139, 1},
    {214, 214, 0, 107, 1}, {217, 217, 0, 107, 1}, {215, 215, 0, 108, 1}, {216, 216, 0, 107, 1},
    {218, 218, 1, 464, 0}, {222, 222, 1, 464, 0}, {228, 228, 0, 106, 0}, {230, 233, 1, 106, 0},
    {240, 240, 1, 106, 0},
};

struct RepeatEntry {
    int job;
    int effect;
    // Frames before the end of the effect's lifetime at which the next one starts, so that two
    // runs overlap without a gap.
    int margin;
    const char* wave;
    int tint[3] = {}; // the colour the effect is drawn in; all 0: its own
};

constexpr RepeatEntry kRepeats[] = {
    {126, 315, 7, nullptr},
    {127, 25, 7, nullptr},
    {237, 25, 7, nullptr},
    {128, 317, 8, nullptr},
    {129, 316, 8, nullptr},
    {130, 91, 8, nullptr},
    {136, 97, 8, nullptr},
    {142, 95, 20, nullptr},
    {178, 341, 8, nullptr},
    {189, 634, 1, nullptr},
    {190, 638, 1, nullptr},
    {191, 639, 1, nullptr},
    {192, 640, 1, nullptr},
    {193, 641, 1, nullptr},
    {194, 642, 1, nullptr},
    {202, 883, 7, nullptr},
    {205, 825, 8, nullptr},
    {206, 827, 8, nullptr},
    {207, 828, 8, nullptr},
    {208, 829, 8, nullptr},
    {218, 856, 8, "effect\\REVERBERATION.wav"},
    {219, 857, 8, "effect\\rainstorm.wav"},
    {220, 920, 7, nullptr},
    {221, 926, 7, nullptr},
    {222, 860, 8, "effect\\POEMOFNETHERWORLD.wav"},
    {228, 929, 1, "effect\\S워머.wav"},
    {230, 912, 1, nullptr},
    {231, 916, 1, "effect\\EF_FireWall.wav"},
    {240, 916, 1, "effect\\EF_FireWall.wav"},
    {241, 916, 1, "effect\\EF_FireWall.wav"},
    {232, 917, 1, "effect\\EF_FireWall.wav"},
    {233, 918, 1, "effect\\EF_FireWall.wav"},
    {234, 919, 1, "effect\\G가시나무덫.wav"},
    {235, 921, 1, "effect\\S스펠피스트.wav"},
    {239, 465, 1, nullptr},
    {242, 916, 1, "effect\\EF_FireWall.wav", {20, 180, 20}},
    {243, 916, 1, "effect\\EF_FireWall.wav", {20, 20, 180}},
    {244, 916, 1, "effect\\EF_FireWall.wav", {40, 40, 40}},
};

struct KeptEntry {
    int first, last;
    int effect; // of the first job; the rest follow in order
};

// Jobs whose one effect is held in m_keptEffect instead of being restarted. Job 160 lies in 158 to
// 165 and gets 278 + (160 - 158) = 280.
constexpr KeptEntry kKept[] = {
    {131, 131, 319}, {132, 132, 318}, {135, 135, 138}, {197, 197, 138}, {141, 141, 74},
    {195, 195, 74},  {196, 196, 74},  {146, 146, 171}, {224, 224, 171}, {154, 157, 239},
    {158, 165, 278}, {166, 166, 277}, {167, 175, 286}, {177, 177, 302}, {179, 179, 370},
    {180, 180, 374}, {182, 182, 405}, {183, 183, 404}, {184, 184, 522}, {185, 185, 517},
    {187, 187, 620}, {188, 188, 631}, {199, 199, 674}, {200, 200, 671}, {201, 201, 672},
    {204, 204, 822}, {225, 225, 772}, {226, 226, 783}, {227, 227, 784}, {238, 238, 939},
    {203, 203, 142},
};

// Indexed by job - 245, so its length must match the range 245 to 252 tested in StepEffects.
constexpr int kSprayEffects[8] = {959, 964, 975, 992, 993, 994, 995, 1007};

struct ModelEntry {
    int job;
    const char* name;
};

constexpr ModelEntry kModels[] = {
    {143, "외부소품\\트랩03_3.rsm"},    {218, "외부소품\\트랩03_3.rsm"},
    {222, "외부소품\\트랩03_3.rsm"},    {230, "외부소품\\트랩03_3.rsm"},
    {144, "외부소품\\트랩02.rsm"},      {145, "외부소품\\트랩01.rsm"},
    {203, "외부소품\\트랩01.rsm"},      {147, "외부소품\\트랩03.rsm"},
    {148, "외부소품\\트랩03_6.rsm"},    {149, "외부소품\\트랩03_4.rsm"},
    {150, "외부소품\\트랩03_5.rsm"},    {151, "외부소품\\트랩03_2.rsm"},
    {152, "외부소품\\트랩04.rsm"},      {153, "외부소품\\트랩05.rsm"},
    {210, "event\\3차트랩_변화01.rsm"}, {211, "event\\3차트랩_변수01.rsm"},
    {212, "event\\3차트랩_변지01.rsm"}, {213, "event\\3차트랩_변풍01.rsm"},
    {214, "event\\3차트랩_화01.rsm"},   {215, "event\\3차트랩_수01.rsm"},
    {216, "event\\3차트랩_풍01.rsm"},   {217, "event\\3차트랩_지01.rsm"},
    {229, "event\\3차트랩_가시01.rsm"},
};

// Picks the effect number put into each hit record. Skills without a case of their own give 0 up
// to id 492 and -1 above it.
int HitEffectOf(int skillId) {
    switch (skillId) {
    case 18:
        return 49;
    case 79:
        return 152;
    case 85:
        return 52;
    case 89:
        return 51;
    default:
        if (skillId >= 428 && skillId <= 430)
            return 583;
        return skillId > 492 ? -1 : 0;
    }
}

// Ground height under a point, or 0 while no world is running.
float GroundHeight(float x, float z) {
    CWorld* world = CurrentWorld();
    if (!world)
        return 0.0f;
    Vector3d p{x, 0.0f, z};
    return world->GetHeightAt(p);
}

} // namespace

// The names are converted to code page 949 before use as resource names. A null result makes
// PlaceTrapModel leave the scene as it is.
const char* CSkill::TrapModelName(int job) {
    for (const ModelEntry& m : kModels)
        if (m.job == job)
            return CodePageLiteral(m.name, 949);
    return nullptr;
}

// Job 126 stands in until the entry message brings the real one; until then the unit is hidden and
// cannot be picked.
CSkill::CSkill() {
    SetJob(126);
    m_isPickable = 0;
    m_isVisibleBody = 0;
}

CSkill::~CSkill() {
    if (m_chatBalloon) {
        ActorWindows().RemoveWindow(m_chatBalloon);
        m_chatBalloon = nullptr;
    }
    RemoveTrapModel();
}

// With atListener the wave plays at the origin with fixed settings, as the repeating effects use
// it; otherwise it goes through PlayWaveHere. Without an installed player nothing sounds.
void CSkill::PlayUnitWave(const char* name, bool atListener) const {
    if (!g_actorWavePlayer)
        return;
    const char* file = CodePageLiteral(name, 949);
    if (atListener) {
        g_actorWavePlayer(file, 0, 0, 0, 250, 40, 1.0f);
        return;
    }
    PlayWaveHere(file);
}

// Drops the kept effect along with the model, so replacing a model also makes StepEffects start a
// new kept effect on its next step.
void CSkill::RemoveTrapModel() {
    if (m_trapModel) {
        // The scene must let go of the model before the delete, or it would keep a dangling
        // pointer. Without a world the model is just deleted.
        if (CWorld* world = CurrentWorld())
            world->m_root.RemoveModel(m_trapModel, 0);
        delete m_trapModel;
        m_trapModel = nullptr;
    }
    if (m_keptEffect) {
        EffectServices().SendMsg(m_keptEffect, this, kEffectMsgOwnerGone, 0, 0, 0);
        m_keptEffect = nullptr;
    }
}

// Replaces the current model by that of the present job. A resource that is missing or of another
// type leaves the unit without a model.
void CSkill::PlaceTrapModel() {
    const char* name = TrapModelName(SpriteJobOf());
    // This test comes before the removal on purpose of order: a change to a job without a model,
    // such as 140, keeps the old trap standing so that PlayTrapModelOnce can still animate it.
    if (!m_isVisibleBody || !name)
        return;
    RemoveTrapModel();
    auto* res = dynamic_cast<C3dModelRes*>(GetResMgr().GetRes(name));
    if (!res)
        return;
    auto* model = new (std::nothrow) C3dModelInstance;
    if (!model)
        return;
    model->m_name = name;
    if (!model->SetModel(*res)) {
        delete model;
        return;
    }
    // Position comes before UpdateMatrix, and both before the insertion, so the scene receives a
    // model that is already in place.
    model->SetPosition(m_pos);
    model->SetAnimationSpeed(0.33333334f);
    model->m_animMode = 0; // stopped until the trap fires
    model->UpdateMatrix();
    m_trapModel = model;
    if (CWorld* world = CurrentWorld())
        world->InsertIntoSceneTree(model);
}

void CSkill::PlayTrapModelOnce() {
    if (m_trapModel)
        m_trapModel->m_animMode = 1;
}

// The check prevents a second copy when the effect is already running on this unit.
void CSkill::StartEffect145() {
    if (!HasEffect(145))
        StartEffectById(145, 0, 0, 0, 0);
}

void CSkill::Enter(const SkillUnitEntry& e) {
    m_cellRange = e.range;
    m_objectId = e.unitId;
    m_gid = e.unitId;
    m_ownerId = e.ownerId;
    SetJob(e.job);
    // A unit sent as hidden is still shown to the local player who owns it and to members of the
    // owner's party.
    bool visible = e.visible != 0;
    if (!visible) {
        CWorld* world = CurrentWorld();
        const bool own = world && world->m_player && world->m_player->m_gid == e.ownerId;
        visible = own || g_session.IsPartyMemberId(e.ownerId, 0);
    }
    m_isVisibleBody = visible ? 1 : 0;
    if (CGameServices* mode = Mode())
        mode->CellToWorld(e.cellX, e.cellY, m_pos.x, m_pos.z);
    // Needs the x and z just converted from the cell, so it must follow CellToWorld.
    m_pos.y = GroundHeight(m_pos.x, m_pos.z);
    // Clears the trigger of an earlier entry, since jobs outside kEntries never reach the
    // assignment in the loop.
    m_triggerEffect = -1;
    const int job = e.job;
    for (const JobEntry& j : kEntries)
        if (job >= j.first && job <= j.last) {
            if (j.pickable >= 0)
                m_isPickable = uint8_t(j.pickable);
            m_triggerEffect = j.trigger;
            if (j.model)
                PlaceTrapModel();
            break;
        }
    if (job == 127 || job == 237)
        PlayUnitWave("effect\\EF_FireWall.wav", false);
    // Sounds for about one unit in eight, which keeps a field of many such units from playing the
    // wave all at once.
    if (job == 189 && Rand() % 8 == 0)
        PlayUnitWave("effect\\화염진.wav", false);
    // Job 148 waits until it is visible, and kMsgShow starts the effect later if it was hidden;
    // job 216 starts it either way.
    if ((job == 148 && m_isVisibleBody) || job == 216)
        StartEffect145();
    // Leaves an image of the owner at the unit's position, with alpha 180. The local player is
    // compared first, then the world's actors; if the owner is not found, no image appears.
    if (job == 209) {
        CWorld* world = CurrentWorld();
        CGameActor* owner = nullptr;
        if (world && world->m_player && world->m_player->m_gid == e.ownerId)
            owner = world->m_player;
        else if (world)
            owner = world->GetActor(e.ownerId);
        if (owner) {
            PlayerImageRecord image;
            image.job = owner->SpriteJobOf();
            image.sex = owner->m_sex;
            image.head = owner->m_bodyStyle;
            image.x = m_pos.x;
            image.y = m_pos.y;
            image.z = m_pos.z;
            image.alpha = 180;
            owner->SpawnPlayerImage(image);
        }
    }
}

// Splits the damage into hits that the target queues at their own times. Damage 100 with count 3
// gives 33 per hit, running sums 33, 66 and 99, and times 0, 200 and 400 ms from now; each record
// also carries the unsplit h.total.
void CSkill::ShowHits(const SkillUnitHit& h) {
    // A count of 0 is taken as one hit, which also avoids a division by zero.
    const int count = h.count == 0 ? 1 : h.count;
    const int perHit = h.damage / count;
    CWorld* world = CurrentWorld();
    if (!world)
        return;
    CGameActor* target = nullptr;
    if (world->m_player && world->m_player->m_gid == h.targetId)
        target = world->m_player;
    else
        target = world->GetActor(h.targetId);
    if (!target)
        return;
    const int effect = HitEffectOf(h.skillId);
    uint32_t when = Now();
    int sum = 0;
    for (int i = 0; i < std::max(1, count); ++i) {
        sum += perHit;
        ActorHitInfo hit = MakeHitRecord(AM_HIT, perHit, when, m_targetGid, m_objectId, h.cellX,
                                         h.cellY, effect, -1, h.total, float(h.speed) / 288.0f);
        target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit), sum, 0, 0);
        when += kHitInterval;
    }
}

intptr_t CSkill::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                         intptr_t d) {
    switch (message) {
    case AM_CHAT_BALLOON:
        // The caller's b is replaced by the fixed value 0xFF8080 for skill units.
        return CGameActor::SendMsg(sender, message, a, 0xFF8080, c, d);
    case AM_SKILL_ON_ACTOR:
        if (const auto* hit = reinterpret_cast<const SkillUnitHit*>(a))
            ShowHits(*hit);
        // The trap animates even when the message carries no hit record.
        PlayTrapModelOnce();
        return 0;
    case kMsgEntry:
        if (const auto* entry = reinterpret_cast<const SkillUnitEntry*>(a))
            Enter(*entry);
        return 0;
    case kMsgChangeJob: {
        const int job = int(a);
        SetJob(job);
        if (job == 128)
            PlayUnitWave("effect\\EF_Portal.wav", false);
        // The trigger comes from the job the unit entered with: a trap entered as 149 stored 139,
        // and that effect starts when the job turns to 140. Its target is passed as the address of
        // m_pos.
        if (job == 140 && m_triggerEffect != -1)
            if (CVelEffect* effect = StartEffectById(m_triggerEffect, 0, 0, 0, 0))
                EffectServices().SendMsg(effect, this, kEffectMsgSetTarget,
                                         reinterpret_cast<intptr_t>(&m_pos), 0, 0);
        // The high start value makes the new job's repeating effect due on the next step instead
        // of after the rest of the old count.
        m_frameCounter = kStartCounter;
        PlaceTrapModel();
        PlayTrapModelOnce();
        return 0;
    }
    case kMsgShow:
        // A unit already visible is left alone, so a repeated message does not rebuild its model.
        if (!m_isVisibleBody) {
            m_isVisibleBody = 1;
            PlaceTrapModel();
            if (SpriteJobOf() == 148)
                StartEffect145();
        }
        return 0;
    default:
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }
}

// Looks for the job in kRepeats, then kKept, then the range 245 to 252, and stops at the first
// that applies. Other jobs only count frames.
void CSkill::StepEffects() {
    const int job = SpriteJobOf();
    for (const RepeatEntry& r : kRepeats) {
        if (r.job != job)
            continue;
        int effect = r.effect, margin = r.margin;
        // With effects switched off, job 128 shows effect 36 in place of 317 and restarts it only
        // after its full lifetime.
        if (job == 128 && !g_session.isEffectOn) {
            effect = 36;
            margin = 0;
        }
        // With a lifetime of 60 and a margin of 8 the effect restarts every 52 steps: the counter
        // is reset to 0, raised to 1 in the same step, and reaches 52 again 52 steps later.
        if (m_frameCounter >= EffectServices().Lifetime(effect) - margin) {
            m_frameCounter = 0;
            CVelEffect* started = StartEffectById(effect, 0, 0, 0, 0);
            if (started && (r.tint[0] || r.tint[1] || r.tint[2]))
                EffectServices().SetColorOverride(started, r.tint[0], r.tint[1], r.tint[2]);
            if (r.wave)
                PlayUnitWave(r.wave, true);
        }
        ++m_frameCounter;
        return;
    }
    for (const KeptEntry& k : kKept) {
        if (job < k.first || job > k.last)
            continue;
        // Tried again on each step while no effect is held, so a failed start is not final.
        if (!m_keptEffect)
            m_keptEffect = StartEffectById(k.effect + (job - k.first), 0, 0, 0, 0);
        // Asks on every step for an end 21 frames beyond what is left, so the effect outlasts the
        // unit's steps and runs out only once they stop.
        if (m_keptEffect)
            EffectServices().EndIn(m_keptEffect, EffectServices().FramesLeft(m_keptEffect) + 21);
        if (job == 203)
            if (CGameServices* mode = Mode())
                mode->SendMsg(MM_SHAKE_VIEW, 0, 0, 0, 0);
        ++m_frameCounter;
        return;
    }
    if (job >= 245 && job <= 252) {
        const int effect = kSprayEffects[job - 245];
        CEffectServices& effects = EffectServices();
        // The central effect is looked up under the unit id, so it is created again only when it
        // is gone.
        if (effects.HasEffectType(effect) && !effects.HasEffect(int(m_objectId), effect))
            effects.CreateEffect(int(m_objectId), effect, m_pos.x, m_pos.y, m_pos.z, 0);
        if (m_frameCounter >= effects.Lifetime(effect) - 20) {
            m_frameCounter = 0;
            // The range counts cells to each side: 1 gives a 3 x 3 block of nine launchers, 0 or
            // less gives one.
            const int b = std::max(0, m_cellRange);
            CGameServices* mode = Mode();
            for (int i = -b; i <= b && mode; ++i)
                for (int j = -b; j <= b; ++j) {
                    Vector3d p;
                    // Cells lie 6 units apart, and the random part runs from -1 to +1, so the
                    // launchers do not form a strict grid.
                    p.x = m_pos.x + 6.0f * float(i) + 0.2f * float(Rand() % 11) - 1.0f;
                    p.z = m_pos.z + 6.0f * float(j) + 0.2f * float(Rand() % 11) - 1.0f;
                    // Height is taken at the shifted point, not at the unit's centre, so launchers
                    // follow uneven ground. Effects 959 and 975 add 20, and all vary by up to 4.
                    p.y = GroundHeight(p.x, p.z) + (effect == 959 || effect == 975 ? 20.0f : 0.0f) -
                          0.4f * float(Rand() % 11);
                    mode->SpawnEffectLauncher(effect, p, effects.Lifetime(effect));
                }
        }
    }
    ++m_frameCounter;
}

// Returns true on every step, so the unit does not end itself by running out of time.
bool CSkill::OnProcess() {
    UpdateAttachedWindows();
    ProcessHitQueue();
    StepEffects();
    return true;
}

void CSkill::AddPickRect(const SpriteBox& box, float x, float y) {
    // Done before the pickable test, so units that cannot be picked still have a current screen
    // position.
    SetScreenPos(x, y);
    if (!m_isPickable)
        return;
    // Computed once, at the first pickable unit, and kept even if the screen width changes later:
    // 34 pixels at width 640, 68 at 1280.
    static const int minimum =
        int(float(g_renderer ? g_renderer->m_screenWidth : 640) / 640.0f * 34.0f);
    PickEntry* entry = CActorPickNode::NewEntry();
    if (!entry)
        return;
    SetPickRect(*entry, box.left, box.top, box.right, box.bottom, minimum);
    entry->priorityA = box.depth + 350.0f;
    entry->priorityB = box.depth + 350.0f;
    entry->id = int(m_objectId);
    entry->job = SpriteJobOf();
    entry->type = PickType::kSkillObject;
    g_actorPicker.AddActor(entry);
}

void CSkill::Render(const Matrix& view) {
    float x = 0, y = 0, rhw = 0;
    if (!g_renderer)
        return;
    g_renderer->ProjectPoint(m_pos, view, x, y, rhw);
    // Points without a positive 1/w get no pick box, nor do hidden units, but the screen position
    // is still updated.
    if (!m_isVisibleBody || !(rhw > 0.0f)) {
        SetScreenPos(x, y);
        return;
    }
    m_screenScale =
        g_renderer->GetScreenScale(rhw) / (g_spriteScale != 0.0f ? g_spriteScale : 1.0f);
    const float w = 2.0f * g_renderer->GetXRatio() * m_screenScale;
    const float h = 2.0f * g_renderer->GetYRatio() * m_screenScale;
    // The box stands on the projected point: with w and h both 10 and the point at (100, 200) it
    // spans 90 to 110 across and 190 to 200 down.
    AddPickRect({int(x - w), int(y - h), int(x + w), int(y), rhw}, x, y);
}
