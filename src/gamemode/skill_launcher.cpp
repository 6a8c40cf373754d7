// What a skill shows when it reaches its target: the scripts' description first, otherwise the
// built-in launch sequence of the skill.

#include <iterator>
#include <string>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/lua_host.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/sound_play_wave.h"
#include "effects/byid/effect_lifetime.h"
#include "effects/byid/vel_effect.h"
#include "effects/particles/effect_mgr.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "gamemode/skill_launcher.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "world/world.h"

namespace {

// An optional listener told the name of each sound before it is played; null means nobody listens.
SkillSoundTrace g_soundTrace = nullptr;

// The messages sent to a started effect: 14 carries a pointer to three floats, 44 carries a plain
// count.
constexpr int kMsgTargetPos = 14;
constexpr int kMsgHitCount = 44;

// The built-in names are written here as UTF-8 and played in the data's code page.
void PlaySkillSound(const char* name, bool literal) {
    // The listener gets the name as the caller gave it, before any code-page conversion, so
    // built-in names reach it in UTF-8.
    if (g_soundTrace)
        g_soundTrace(name);
    // Only built-in names are converted, to code page 949. Names from the scripts are passed on
    // unchanged, and converting them as well would garble any that are not plain ASCII.
    PlayWave(literal ? CodePageLiteral(name, 949) : name, 0, 0, 0, 250, 40, 1.0f);
}

// The message carries the address of a local array, valid only until SendMsg returns, so a
// receiver has to copy the floats. The effect must not be null.
void TellPosition(CVelEffect* effect, const Vector3d& pos) {
    const float point[3] = {pos.x, pos.y, pos.z};
    effect->SendMsg(nullptr, kMsgTargetPos, reinterpret_cast<intptr_t>(point), 0, 0);
}

// A null actor gives a null effect, which lets steps for the local player do nothing while there
// is none.
CVelEffect* Start(CGameActor* on, int effectId) {
    return on ? on->StartEffectById(effectId, 0, 0, 0, 0) : nullptr;
}

// Looked up afresh on each call and null without a game mode, a world or a player.
CGameActor* LocalPlayer() {
    CGameMode* mode = g_modeMgr.GetGameMode();
    return mode && mode->m_world ? mode->m_world->m_player : nullptr;
}

// ---- the built-in sequences as data: one row per step, a skill's rows next to each other

enum class Op : uint8_t { Start, Shake, Sound, Ground, Fly, ArrowShower, TellKept, ByHits };
// Player is the local player, who need be neither the caster nor the target.
enum class Who : uint8_t { Caster, Target, Player };
// What a step tells the effect it started. ToTarget and ToCaster send a position, ToTargetId puts
// the target's id in a position's place, and Hits, Three and One send a count: the real one, or a
// fixed 3 or 1.
enum class Msg : uint8_t { None, ToTarget, ToCaster, ToTargetId, Hits, Three, One };
// Steps that run only when: the caster and the target differ; the actor lacks the effect (asked
// once per run, at the first such step); the last unguarded start made an effect.
enum class Guard : uint8_t { None, NotSelf, CasterLacks, TargetLacks, KeptMade };

// One row of the built-in table. The methods return changed copies, so a row can be built up in a
// chain at compile time. Some fields matter to one kind of step only: sound to Sound, lifetime to
// Ground, guardEffect to the two Lacks guards.
struct Step {
    int skill = 0;
    Op op = Op::Start;
    Who who = Who::Caster;
    int effect = 0;
    // Sent in this order; None marks a free slot.
    Msg msg[2] = {Msg::None, Msg::None};
    Guard guard = Guard::None;
    int guardEffect = 0;
    const char* sound = nullptr;
    int lifetime = 0;

    constexpr Step Tell(Msg m) const {
        // Fills the first free slot: Hits().ToC() gives {Hits, ToCaster}. There are two slots, so
        // a third call would overwrite the second message.
        Step s = *this;
        (s.msg[0] == Msg::None ? s.msg[0] : s.msg[1]) = m;
        return s;
    }
    constexpr Step ToT() const { return Tell(Msg::ToTarget); }
    constexpr Step ToC() const { return Tell(Msg::ToCaster); }
    constexpr Step ToId() const { return Tell(Msg::ToTargetId); }
    constexpr Step Hits() const { return Tell(Msg::Hits); }
    // A step has one guard, so a second call replaces the first. The effect id is needed only for
    // CasterLacks and TargetLacks.
    constexpr Step If(Guard g, int effectId = 0) const {
        Step s = *this;
        s.guard = g;
        s.guardEffect = effectId;
        return s;
    }
};

constexpr Step Make(int skill, Op op, Who who, int effect) {
    Step s;
    s.skill = skill;
    s.op = op;
    s.who = who;
    s.effect = effect;
    return s;
}
// C, T and P each make a step that starts an effect, on the caster, the target and the local
// player in turn.
constexpr Step C(int skill, int effect) {
    return Make(skill, Op::Start, Who::Caster, effect);
}
constexpr Step T(int skill, int effect) {
    return Make(skill, Op::Start, Who::Target, effect);
}
constexpr Step P(int skill, int effect) {
    return Make(skill, Op::Start, Who::Player, effect);
}
constexpr Step Shake(int skill) {
    return Make(skill, Op::Shake, Who::Caster, 0);
}
// Always flies from caster to target; the Who stored in the row is not consulted.
constexpr Step Fly(int skill, int effect) {
    return Make(skill, Op::Fly, Who::Caster, effect);
}
constexpr Step Sound(int skill, const char* name) {
    Step s = Make(skill, Op::Sound, Who::Caster, 0);
    s.sound = name;
    return s;
}
// Leaves an effect at the place where the given actor stands, for the given lifetime, instead of
// attaching it to the actor.
constexpr Step Ground(int skill, int effect, Who at, int lifetime) {
    Step s = Make(skill, Op::Ground, at, effect);
    s.lifetime = lifetime;
    return s;
}

constexpr const char* kNinjaThrow = "effect\\닌자_던지기.wav";
constexpr const char* kMoonSlasher = "effect\\LG_MOONSLASHER.wav";
constexpr const char* kEarthDrive = "effect\\LG_EARTHDRIVE.wav";
constexpr const char* kTigerFist = "effect\\맹호경파산.wav";
constexpr const char* kChiBlast = "effect\\기공포.wav";
constexpr const char* kMetallic = "effect\\metalic.wav";
constexpr const char* kFireWall = "effect\\EF_FireWall.wav";
constexpr const char* kStoneCurse = "_stonecurse.wav";

// Rows run from top to bottom, and their order carries meaning, since guards look back at earlier
// steps. For 2413, effect 854 starts on the caster and is told the target's position, and the
// metallic sound follows only if that effect was made. A new row for a listed skill belongs within
// that skill's block.
constexpr Step kSequences[] = {
    // special skills
    Make(47, Op::ArrowShower, Who::Target, 0),
    T(2233, 746).If(Guard::NotSelf),
    Make(8009, Op::ByHits, Who::Target, 565),
    // one effect on the target
    T(21, 30),
    T(28, 320),
    T(149, 310),
    T(250, 246),
    T(253, 245),
    T(338, 245),
    T(344, 271),
    T(345, 272),
    T(346, 270),
    T(365, 380),
    T(367, 365),
    T(381, 387),
    T(397, 339),
    T(400, 401),
    T(480, 520),
    T(485, 518),
    T(501, 548),
    T(502, 648),
    T(503, 649),
    T(507, 644),
    T(512, 647),
    T(515, 643),
    T(518, 628),
    T(528, 632),
    T(530, 630),
    T(534, 618),
    T(544, 633),
    T(672, 676),
    T(673, 677),
    T(2211, 727),
    T(2214, 734),
    T(2215, 734),
    T(2225, 49),
    T(2226, 52),
    T(2227, 51),
    T(2228, 147),
    T(2236, 745),
    T(2271, 786),
    T(2279, 795),
    T(2322, 91),
    T(8024, 960),
    T(8028, 965),
    T(8030, 967),
    T(8036, 966),
    T(8037, 966),
    T(8038, 966),
    T(8407, 389),
    T(8431, 941),
    T(8442, 944),
    // one effect on the caster
    C(153, 170),
    C(254, 226),
    C(339, 450),
    C(368, 366),
    C(398, 399),
    C(399, 400),
    C(653, 666),
    C(659, 668),
    C(661, 409),
    C(665, 669),
    C(669, 22),
    C(675, 214),
    C(676, 675),
    C(2005, 724),
    C(2237, 750),
    C(2258, 776),
    C(2272, 781),
    C(2310, 906),
    C(2321, 58),
    // one effect on the caster, told the target's position
    C(15, 27).ToT(),
    C(17, 24).ToT(),
    C(58, 150).ToT(),
    C(77, 82).ToT(),
    C(84, 93).ToT(),
    C(86, 117).ToT(),
    C(137, 123).ToT(),
    C(160, 80).ToT(),
    C(212, 275).ToT(),
    C(251, 249).ToT(),
    C(263, 329).ToT(),
    C(337, 494).ToT(),
    C(341, 93).ToT(),
    C(379, 361).ToT(),
    C(382, 388).ToT(),
    C(394, 393).ToT(),
    C(514, 623).ToT(),
    C(519, 584).ToT(),
    C(520, 645).ToT(),
    C(542, 624).ToT(),
    C(2218, 804).ToT(),
    C(2278, 774).ToT(),
    C(2312, 907).ToT(),
    // one effect on the target told its own position; one on the caster told the caster's
    T(57, 70).ToT(),
    T(90, 79).ToT(),
    T(537, 619).ToT(),
    T(2030, 770).ToT(),
    C(62, 149).ToC(),
    // one effect on the target, told the hit count
    T(14, 26).Hits(),
    T(19, 31).Hits(),
    T(20, 29).Hits(),
    // flown from the caster to the target
    Fly(152, 308),
    Fly(230, 298),
    Fly(1004, 600),
    // a sound only
    Sound(654, kFireWall),
    Sound(666, kStoneCurse),
    Sound(668, "effect\\widesleep.wav"),
    Sound(2008, "dragon_breath.wav"),
    Sound(2243, "wug_strike.wav"),
    Sound(2244, "wug_bite.wav"),
    Sound(2246, "were_wolf_attack.wav"),
    // sequences
    C(56, 148).Hits().ToC(),
    C(59, 80).ToT(),
    C(59, 151).ToC(),
    C(136, 121).ToT(),
    C(136, 143).ToC(),
    P(219, 227).ToC(),
    C(266, 264).ToT(),
    C(266, 267).ToT(),
    C(267, 265).ToT().Hits(),
    Shake(271),
    Sound(271, "effect\\mon_아수라 패황권.wav"),
    T(271, 266),
    T(415, 413),
    T(415, 431),
    T(417, 466),
    T(417, 429),
    T(419, 415),
    T(419, 430).ToC(),
    C(421, 457),
    C(421, 439).ToT(),
    T(421, 458),
    C(467, 547).ToT(),
    T(467, 550),
    C(468, 555).ToT(),
    T(468, 429),
    T(469, 425),
    C(469, 553).ToId(),
    T(469, 431),
    T(469, 554),
    Ground(490, 537, Who::Target, 100),
    Fly(523, 613),
    Sound(523, kNinjaThrow),
    Fly(524, 614),
    Sound(524, kNinjaThrow),
    Fly(525, 615),
    Sound(525, kNinjaThrow),
    Fly(526, 616),
    Sound(526, kNinjaThrow),
    C(540, 621).ToId().Hits(),
    Sound(667, "amon_ra_die01.wav"),
    C(667, 670),
    P(674, 227).ToT(),
    Sound(2002, kChiBlast),
    C(2002, 832).ToT(),
    C(2004, 723).ToT(),
    C(2004, 835).ToT(),
    Sound(2006, "effect\\wl_jackfrost.wav"),
    C(2006, 722),
    Shake(2012),
    T(2012, 589),
    Sound(2012, "_enemy_hit_wind2.wav"),
    C(2022, 768),
    C(2022, 834),
    C(2022, 836).ToT(),
    C(2022, 121).ToT(),
    C(2022, 143).ToC(),
    C(2023, 457),
    C(2023, 439).ToT(),
    T(2023, 458),
    C(2031, 768),
    T(2031, 589),
    Sound(2031, "effect\\EF_PoisonAttack.wav"),
    C(2034, 768),
    Sound(2034, "effect\\mon_맹룡과강.wav"),
    C(2034, 773),
    C(2037, 769).ToId(),
    T(2037, 431),
    T(2037, 550),
    Sound(2038, "effect\\AB_judex.wav"),
    T(2038, 718),
    Sound(2040, "effect\\AB_adoramus.wav"),
    T(2040, 38),
    T(2040, 719),
    T(2040, 721),
    T(2040, 425),
    C(2055, 265).ToT().Tell(Msg::Three),
    C(2056, 265).ToT().Tell(Msg::Three),
    T(2202, 730),
    P(2202, 798).ToT(),
    T(2212, 728),
    T(2212, 800),
    Sound(2256, kTigerFist),
    C(2256, 806).ToT(),
    Shake(2257),
    Sound(2257, kTigerFist),
    C(2270, 780),
    C(2270, 794),
    C(2280, 460).If(Guard::CasterLacks, 460),
    P(2284, 807).ToC(),
    P(2288, 810).ToC(),
    P(2288, 810).ToT(),
    C(2307, 886),
    C(2307, 439).ToT(),
    C(2307, 892).ToT(),
    Sound(2307, "effect\\LG_CANNONSPEAR.wav"),
    C(2308, 885),
    Sound(2308, "effect\\LG_BANISHINGPOINT.wav"),
    Shake(2309),
    C(2309, 905),
    Sound(2309, "effect\\LG_TRAMPLE.wav"),
    C(2314, 58),
    C(2314, 377),
    Sound(2314, "effect\\LG_RAGEBURST.wav"),
    C(2320, 886).If(Guard::CasterLacks, 890),
    C(2320, 890).If(Guard::CasterLacks, 890),
    Sound(2320, kMoonSlasher).If(Guard::CasterLacks, 890),
    C(2320, 58),
    C(2320, 885),
    C(2323, 886),
    Ground(2323, 142, Who::Caster, 260),
    Sound(2323, kEarthDrive),
    C(2324, 886),
    T(2324, 886),
    T(2324, 899),
    T(2324, 894),
    T(2324, 906),
    Sound(2324, "effect\\LG_HESPERUSLIT.wav"),
    C(2326, 885),
    C(2326, 886),
    Sound(2326, "effect\\SR_DRAGONCOMBO.wav"),
    C(2327, 886).If(Guard::CasterLacks, 890),
    C(2327, 890).If(Guard::CasterLacks, 890),
    Sound(2327, "effect\\SR_SKYNETBLOW.wav").If(Guard::CasterLacks, 890),
    T(2327, 548),
    T(2327, 550),
    C(2330, 886),
    T(2330, 889),
    Sound(2330, "effect\\SR_TIGERCANNON.wav"),
    C(2332, 886),
    Sound(2332, "effect\\SR_RAMPAGEBLASTER.wav"),
    C(2336, 457),
    C(2336, 886),
    C(2336, 893).ToT(),
    T(2336, 458),
    Sound(2336, "effect\\SR_KNUCKLEARROW.wav"),
    C(2340, 886),
    Sound(2340, "effect\\흡기.wav"),
    C(2343, 886),
    C(2343, 885),
    Sound(2343, "effect\\SR_GATEOFHELL.wav"),
    C(2344, 885),
    C(2344, 886),
    Sound(2344, "effect\\mon_탄지신통.wav"),
    C(2413, 854).ToT(),
    Sound(2413, kMetallic).If(Guard::KeptMade),
    C(2426, 863).ToT(),
    Shake(2426).If(Guard::KeptMade),
    T(2426, 466),
    Sound(2426, kEarthDrive),
    T(2429, 869).ToT(),
    T(2429, 425),
    Sound(2429, kMetallic),
    Sound(2448, "effect\\S포이즌버스터.wav"),
    T(2448, 923),
    T(8012, 567),
    T(8012, 425),
    T(8401, 252),
    T(8401, 336),
    C(8404, 441),
    T(8404, 441),
    C(8410, 214),
    T(8410, 214),
    Sound(8413, kFireWall),
    C(8413, 936),
    T(8413, 956),
    Sound(8414, "effect\\ef_firehit.wav"),
    C(8414, 936),
    T(8414, 958),
    Sound(8415, "effect\\EF_FireArrow1.wav"),
    C(8415, 936),
    Shake(8415),
    T(8415, 955),
    Sound(8416, "effect\\EF_FrostDiver2.wav"),
    C(8416, 886),
    T(8416, 949),
    Sound(8417, "effect\\EF_FrostDiver.wav"),
    C(8417, 886),
    T(8417, 954),
    Sound(8418, "effect\\EF_IceArrow1.wav"),
    C(8418, 886),
    C(8418, 894),
    T(8418, 952),
    Sound(8419, "effect\\EF_ThunderStorm.wav"),
    C(8419, 937),
    T(8419, 947),
    Sound(8420, "effect\\EF_LightBolt1.wav"),
    C(8420, 937),
    T(8420, 948),
    Sound(8421, "effect\\EF_LightBolt3.wav"),
    C(8421, 937),
    Shake(8421),
    T(8421, 951),
    Sound(8422, kStoneCurse),
    C(8422, 938),
    T(8422, 957),
    Sound(8423, "evil_cloud_hermit_attack.wav"),
    C(8423, 938),
    T(8423, 953),
    Sound(8424, "effect\\wizard_earthspike.wav"),
    C(8424, 938),
    Shake(8424),
    T(8424, 950),
    T(8425, 31).Tell(Msg::One),
    Sound(8426, "effect\\화염진.wav"),
    C(8426, 24),
    T(8426, 17).If(Guard::KeptMade),
    Make(8426, Op::TellKept, Who::Caster, 0).ToT().If(Guard::KeptMade),
    T(8428, 901),
    T(8428, 17),
    Sound(8428, "effect\\폭염룡.wav"),
    T(8430, 26).Tell(Msg::One),
    T(8433, 942),
    C(8433, 439).ToT(),
    Sound(8434, kChiBlast),
    C(8434, 943).ToT(),
    T(8435, 466),
    T(8435, 460).If(Guard::TargetLacks, 460),
    Sound(8437, kTigerFist),
    C(8437, 935).ToT(),
};

// The launcher runs the first block of a skill's rows only.
constexpr bool EachSkillInOneBlock() {
    constexpr size_t n = std::size(kSequences);
    // At each change of skill, looks for the new id among the rows before the previous one. Skills
    // 56, 59, 56 fail at the third row, because the first already has its id; the previous row
    // needs no test, as it is known to differ.
    for (size_t i = 1; i < n; ++i)
        if (kSequences[i].skill != kSequences[i - 1].skill)
            for (size_t j = 0; j + 1 < i; ++j)
                if (kSequences[j].skill == kSequences[i].skill)
                    return false;
    return true;
}
// Breaks the build when a skill's rows are split, since the later rows would otherwise be silently
// left out at run time.
static_assert(EachSkillInOneBlock());

// Runs the steps of one launch and remembers two things between them: the effect last kept and the
// answer to the Lacks question. Each launch needs a fresh object. Caster and target must not be
// null, which StartSkillEffect checks beforehand.
class SequenceRun {
public:
    SequenceRun(int hitCount, CGameActor* caster, CGameActor* target)
        : m_hitCount(hitCount), m_caster(caster), m_target(target) {}

    void Run(const Step& step) {
        if (!Allowed(step))
            return;
        switch (step.op) {
        case Op::Start: {
            CVelEffect* effect = Start(Actor(step.who), step.effect);
            // A start that depends on the kept effect does not replace it. In 8426, effect 24 is
            // kept and 17 starts under KeptMade, so the later TellKept still reaches 24 and not
            // 17. A start that fails stores null, which turns off the KeptMade steps after it.
            if (step.guard != Guard::KeptMade)
                m_kept = effect;
            Tell(effect, step);
            break;
        }
        case Op::TellKept:
            Tell(m_kept, step);
            break;
        case Op::ByHits:
            // One hit starts the row's effect, two hits the next id, and any other count, zero
            // included, the one after: 565, 566 or 567 for skill 8009.
            Start(m_target, step.effect + (m_hitCount == 1 ? 0 : m_hitCount == 2 ? 1 : 2));
            break;
        case Op::Shake:
            if (CGameMode* mode = g_modeMgr.GetGameMode())
                mode->SendMsg(MM_SHAKE_VIEW, 0, 0, 0, 0);
            break;
        case Op::Sound:
            PlaySkillSound(step.sound, true);
            break;
        case Op::Ground:
            // The actor is dereferenced without a test, so a Ground row must name Caster or
            // Target; the local player may be null.
            if (CGameMode* mode = g_modeMgr.GetGameMode())
                mode->SpawnEffectLauncher(step.effect, Actor(step.who)->m_pos, step.lifetime);
            break;
        case Op::Fly:
            if (CGameMode* mode = g_modeMgr.GetGameMode())
                mode->LaunchEffectToTarget(step.effect, m_caster, m_target, -1);
            break;
        case Op::ArrowShower:
            ArrowShower();
            break;
        }
    }

private:
    CGameActor* Actor(Who who) const {
        return who == Who::Caster ? m_caster : who == Who::Target ? m_target : LocalPlayer();
    }

    // Decides whether a step runs. A refused step is passed over and the run goes on with the next
    // one.
    bool Allowed(const Step& step) {
        switch (step.guard) {
        case Guard::None:
            return true;
        case Guard::NotSelf:
            return m_caster != m_target;
        case Guard::CasterLacks:
        case Guard::TargetLacks:
            // Asked once because a sequence may start the very effect it asks about. In 2320 the
            // second step starts 890 on the caster; asking again would then skip the third step's
            // sound. One answer serves the whole run, so all such rows of a skill must ask about
            // the same actor and effect.
            if (m_lacks < 0) {
                const CGameActor* actor = step.guard == Guard::CasterLacks ? m_caster : m_target;
                m_lacks = actor->HasEffect(step.guardEffect) ? 0 : 1;
            }
            return m_lacks == 1;
        case Guard::KeptMade:
            // Also false when no step has started an effect yet, so a KeptMade row has to come
            // after the start it depends on.
            return m_kept != nullptr;
        }
        return false;
    }

    void Tell(CVelEffect* effect, const Step& step) const {
        // A failed start is normal here: its messages are simply dropped.
        if (!effect)
            return;
        for (Msg m : step.msg) {
            switch (m) {
            case Msg::None:
                break;
            case Msg::ToTarget:
                TellPosition(effect, m_target->m_pos);
                break;
            case Msg::ToCaster:
                TellPosition(effect, m_caster->m_pos);
                break;
            case Msg::ToTargetId:
                // The id travels as the y coordinate of an ordinary position message, so only
                // effects that read it that way may be given ToTargetId.
                TellPosition(effect, Vector3d{0, float(m_target->m_gid), 0});
                break;
            case Msg::Hits:
            case Msg::Three:
            case Msg::One: {
                const int count = m == Msg::Hits ? m_hitCount : m == Msg::Three ? 3 : 1;
                effect->SendMsg(nullptr, kMsgHitCount, count, 0, 0);
                break;
            }
            }
        }
    }

    // Shoots nine arrows from the caster: one at the target's exact position and one at each of
    // the eight cells around it. For a target on cell 100, 50 the first of those is 101, 50 and
    // the last 100, 49.
    void ArrowShower() const {
        CGameMode* mode = g_modeMgr.GetGameMode();
        if (!mode)
            return;
        // Shared by all nine arrows, so that none is set apart from the others by its delay.
        constexpr int kDelay = 18;
        mode->ShootArrowEffect(m_caster->m_pos, m_target->m_pos, kDelay);
        int32_t cx = 0, cy = 0;
        mode->WorldToCell(m_target->m_pos.x, m_target->m_pos.z, cx, cy);
        static constexpr int kNeighbours[8][2] = {{1, 0},  {1, 1},   {1, -1}, {-1, 0},
                                                  {-1, 1}, {-1, -1}, {0, 1},  {0, -1}};
        const C3dAttr* attr = mode->m_world ? mode->m_world->m_attr : nullptr;
        for (const auto& n : kNeighbours) {
            Vector3d end{};
            mode->CellToWorld(cx + n[0], cy + n[1], end.x, end.z);
            // The height depends on x and z, so it is read after CellToWorld has filled them in.
            // Without ground data the arrow ends at height 0.
            end.y = attr ? attr->GetHeight(end.x, end.z) : 0.0f;
            mode->ShootArrowEffect(m_caster->m_pos, end, kDelay);
        }
    }

    int m_hitCount;
    CGameActor* m_caster;
    CGameActor* m_target;
    // Not owned: the run only sends messages to it and does not delete it. It starts as null, so
    // nothing counts as kept before the first start.
    CVelEffect* m_kept = nullptr;
    int m_lacks = -1; // -1: not asked yet
};

// The script's sound of a skill, played when not empty.
void PlayScriptSound(CLuaHost* host, DataScript function, int id) {
    const char* name = nullptr;
    // A failed call, a null name and an empty name all mean silence. The text is copied into a
    // string, so playing it does not depend on the pointer the call returned.
    if (LuaCall(host, function, "d>s", id, &name) && name && *name)
        PlaySkillSound(std::string(name).c_str(), false);
}

// Tells the two kinds of effect apart: ids the effect manager has a type for are created by it,
// others are started by number. A true answer also means that g_effectMgr is not null, which the
// callers rely on.
bool IsParticle(int effectId) {
    return g_effectMgr && g_effectMgr->HasEffectType(effectId);
}

} // namespace

// Keeps a single listener: a new one replaces the last, and null switches tracing off.
void SetSkillLaunchSoundTrace(SkillSoundTrace trace) {
    g_soundTrace = trace;
}

// Plays a skill as the scripts describe it: sound and effects on the caster first, then those on
// the target. True means the scripts dealt with the skill; false makes StartSkillEffect fall back
// on the built-in rows.
bool StartScriptSkillEffect(CGameSession& session, int id, CGameActor* caster, CGameActor* target) {
    if (!caster || !target)
        return false;
    CLuaHost* const host = session.m_luaHost;
    unsigned char described = 0;
    if (!LuaCall(host, DataScript::HaveSkillEffectInfo, "d>b", id, &described) || !described)
        return false;
    PlayScriptSound(host, DataScript::GetEffectWaveFileName, id);
    int count = 0;
    // Without a count no scripted effect has started yet, so the built-in sequence is still
    // allowed to run. Further down, a missing target count returns true, because the caster's
    // effects are already under way.
    if (!LuaCall(host, DataScript::GetEffectNum, "d>d", id, &count))
        return false;
    // The scripts number their effects from 1, so the loop includes count itself.
    for (int i = 1; i <= count; ++i) {
        int effectId = -1;
        // An id of -1 stands for no effect; it skips that entry and not the rest.
        if (!LuaCall(host, DataScript::GetEffectID, "dd>d", id, i, &effectId) || effectId == -1)
            continue;
        if (IsParticle(effectId)) {
            const Vector3d& p = caster->m_pos;
            // The caster's particle effect is created with the target's id as well, while the one
            // on the target further down gets 0 there.
            g_effectMgr->CreateEffect(int(caster->m_gid), effectId, p.x, p.y, p.z,
                                      int(target->m_gid));
            continue;
        }
        CVelEffect* effect = Start(caster, effectId);
        unsigned char onTarget = 0;
        // The question is put by skill id, not by effect id, so it concerns the skill as a whole.
        // It is asked only when there is an effect to tell.
        if (effect && LuaCall(host, DataScript::IsOnTarget, "d>b", id, &onTarget) && onTarget)
            TellPosition(effect, target->m_pos);
    }
    PlayScriptSound(host, DataScript::GetTargetEffectWaveFileName, id);
    int targetCount = 0;
    if (!LuaCall(host, DataScript::GetTargetEffectNum, "d>d", id, &targetCount))
        return true;
    for (int j = 1; j <= targetCount; ++j) {
        int effectId = -1;
        // The call's own result is not tested: effectId starts at -1, so a call that sets nothing
        // is skipped like an explicit -1.
        LuaCall(host, DataScript::GetTargetEffectID, "dd>d", id, j, &effectId);
        if (effectId == -1)
            continue;
        if (IsParticle(effectId)) {
            const Vector3d& p = target->m_pos;
            g_effectMgr->CreateEffect(int(target->m_gid), effectId, p.x, p.y, p.z, 0);
        } else {
            Start(target, effectId);
        }
    }
    return true;
}

// The counterpart for skills aimed at the ground, with no actors involved. The position must point
// to three floats, x, y and z, which are read only once the scripts have described the skill and
// given a count.
bool StartScriptGroundEffect(CGameSession& session, int id, const float* position) {
    CLuaHost* const host = session.m_luaHost;
    unsigned char described = 0;
    if (!LuaCall(host, DataScript::HaveSkillEffectInfo, "d>b", id, &described) || !described)
        return false;
    PlayScriptSound(host, DataScript::GetEffectWaveFileName, id);
    int count = 0;
    // Returns true even without a count: the skill is described, and its sound may already have
    // been played.
    if (!LuaCall(host, DataScript::GetGroundEffectNum, "d>d", id, &count))
        return true;
    const Vector3d pos{position[0], position[1], position[2]};
    for (int i = 1; i <= count; ++i) {
        int effectId = -1;
        LuaCall(host, DataScript::GetGroundEffectID, "dd>d", id, i, &effectId);
        if (effectId == -1)
            continue;
        if (IsParticle(effectId)) {
            // No actor owns a ground effect, so both actor ids are 0.
            g_effectMgr->CreateEffect(0, effectId, pos.x, pos.y, pos.z, 0);
        } else if (CGameMode* mode = g_modeMgr.GetGameMode()) {
            // An id past the lifetime table lives only the added ten steps.
            const bool known = effectId >= 0 && effectId < kEffectLifetimeCount;
            // The launcher lives ten steps longer than the table says: an entry of 50 gives 60.
            // Testing the range first keeps an unknown id from indexing past the table.
            mode->SpawnEffectLauncher(effectId, pos,
                                      (known ? g_effectLifetime[size_t(effectId)] : 0) + 10);
        }
    }
    return true;
}

// The entry point for a skill reaching its target. The scripts are tried first, and the table is
// searched only when they return false, so a built-in sequence has no effect for a skill the
// scripts handle.
void StartSkillEffect(CGameSession& session, int id, int hitCount, CGameActor* caster,
                      CGameActor* target) {
    if (!caster || !target)
        return;
    if (StartScriptSkillEffect(session, id, caster, target))
        return;
    const Step* step = std::begin(kSequences);
    // Stops at the first row of the skill, or at the end for a skill without rows, in which case
    // the loop below does nothing and nothing is shown.
    while (step != std::end(kSequences) && step->skill != id)
        ++step;
    SequenceRun run(hitCount, caster, target);
    // Ends at the first row of another skill, which is enough because the static_assert above
    // keeps each skill's rows together.
    for (; step != std::end(kSequences) && step->skill == id; ++step)
        run.Run(*step);
}
