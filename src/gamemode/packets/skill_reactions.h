#pragma once
// What marks particular skills when the server tells of their use: fixed rows of steps (effects
// on the user or the target, aims, sounds, shakes, actor messages and poses, ground launchers
// and arrows) read by one interpreter. A row begins with one or more id ranges and the actors
// it needs; its steps follow until the next row.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

class CGameActor;
class CGameMode;

// The actor a step works on; a step whose actor is absent is skipped.
enum class ReactWho : uint8_t {
    kNone,
    kUser,
    kTarget,
    kPlayer,      // the local player
    kSkillObject, // the ground skill object whose id the target id field holds
};

enum class ReactOp : uint8_t {
    kRow,       // a, b: the first and last skill id; needs
    kStart,     // a: effect id; b not 0: the level is added to it
    kRestart,   // ends one running a, then starts it
    kEndAll,    // ends every running a (b: the level added)
    kAim,       // the last started effect gets a point (at)
    kSound,     // sound; at kFromPlayer: placed at who relative to the local player
    kShake,     // the view shakes
    kMessage,   // actor message a with (value, b, c)
    kState,     // SetState(a, b)
    kAction,    // SetAction(v[0..7])
    kInterval,  // frame steps between pictures: a
    kLauncher,  // an effect a at a place for b ticks
    kArrow,     // an arrow from who to the place
    kLaunch,    // LaunchEffectToTarget(a, user, target, value)
    kChatLine,  // message text a with the target's name and the packet's level
    kEndLinked, // the linked visuals of a end on who
    kCompanion, // who's companion goes to the skill object
};

// A step runs only when its guard holds (a: the value the guard reads).
enum class ReactIf : uint8_t {
    kAlways,
    kPacketLevelAtLeast,
    kPacketLevelIs,
    kUserIsPlayer,
    kUserNotPlayer,
    kServiceType,
    kTargetIsPc,
    kHas,   // who has effect g running
    kLacks, // who has no effect g running
    kNotSelf,
    kUserExists,
    kTargetExists,
    kIdsNonZero,
    kLastStarted,
    kChainHeld, // the guard of the step before held
};

// Where an aim, a launcher, an arrow or a placed sound points.
enum class ReactAt : uint8_t {
    kNone,
    kPosOf,      // the position of the actor `whose`
    kIdOf,       // (0, id, 0) with the server id of `whose`, the id carried exactly
    kPoint,      // (v[0], v[1], v[2])
    kIds,        // (user id, target id, 0), the target id carried exactly
    kRing,       // around the user: v[1] units at v[0] + rand() % 36 degrees
    kGround,     // the packet cell's centre at ground height, moved by (v[2], v[3]) in x and z
    kCell,       // the centre of the cell (x + v[0], y + v[1]) at ground height
    kFromPlayer, // who's position minus the local player's, y 0 (sounds)
};

// The value of message steps and of the launch preset.
enum class ReactValue : uint8_t { kConst, kLevel, kPacketLevel, kPacketLevelTimes400 };

// The actors a row needs (bits).
constexpr uint8_t kNeedNothing = 0;
constexpr uint8_t kNeedUser = 1;
constexpr uint8_t kNeedTarget = 2;
constexpr uint8_t kNeedBoth = kNeedUser | kNeedTarget;

struct ReactStep {
    ReactOp op = ReactOp::kRow;
    ReactWho who = ReactWho::kNone;
    ReactIf guard = ReactIf::kAlways;
    // Runs only when no earlier step of its else-chain ran.
    uint8_t orElse = 0;
    uint8_t needs = kNeedNothing;
    ReactAt at = ReactAt::kNone;
    ReactWho whose = ReactWho::kNone;
    ReactValue value = ReactValue::kConst;
    int32_t guardValue = 0;
    int32_t a = 0, b = 0, c = 0;
    int32_t v[8] = {};
    const char* sound = nullptr; // UTF-8, played in the data's code page

    constexpr ReactStep When(ReactIf g, int32_t gv = 0) const {
        ReactStep s = *this;
        s.guard = g;
        s.guardValue = gv;
        return s;
    }
    constexpr ReactStep Else() const {
        ReactStep s = *this;
        s.orElse = 1;
        return s;
    }
};

// What a reaction runs on: the actors and values of the packet.
struct ReactionScene {
    CGameMode* mode = nullptr;
    CGameActor* user = nullptr;
    CGameActor* target = nullptr;
    uint32_t srcId = 0;
    uint32_t targetId = 0;
    int level = 0;       // clamped (skill use) or as received
    int packetLevel = 0; // as received
    int32_t cellX = 0, cellY = 0;
};

// Every row of the skill id in the table, in table order.
class ReactionTable {
public:
    explicit ReactionTable(std::initializer_list<std::span<const ReactStep>> parts);
    ~ReactionTable();
    ReactionTable(const ReactionTable&) = delete;
    ReactionTable& operator=(const ReactionTable&) = delete;
    void Run(int skillId, const ReactionScene& scene) const;
    // The number of rows (id groups) the table holds.
    size_t RowCount() const;

private:
    struct Index;
    std::unique_ptr<Index> m_index;
};

// The tables of the skill-use, ground-skill and damage-skill notices.
const ReactionTable& SkillUseReactions();
const ReactionTable& GroundSkillReactions();
const ReactionTable& DamageSkillReactions();

// The rows, in parts of their own files.
extern const std::span<const ReactStep> kUseReactionRowsA;
extern const std::span<const ReactStep> kUseReactionRowsB;
extern const std::span<const ReactStep> kUseReactionRowsC;
extern const std::span<const ReactStep> kGroundReactionRows;
extern const std::span<const ReactStep> kDamageReactionRows;

// Plays a reaction's sound (a UTF-8 name) at a place relative to the listener; tests put in
// their own to hear them. Returns the previous player; null restores the real one.
using ReactionWavePlayer = void (*)(const char* name, float x, float y, float z);
ReactionWavePlayer SetReactionWavePlayer(ReactionWavePlayer player);

// The builders the row files write their rows with.
namespace react {

constexpr ReactWho S = ReactWho::kUser;
constexpr ReactWho T = ReactWho::kTarget;
constexpr ReactWho P = ReactWho::kPlayer;
constexpr ReactWho O = ReactWho::kSkillObject;

constexpr ReactStep Step(ReactOp op, ReactWho who, int32_t a = 0, int32_t b = 0) {
    ReactStep s;
    s.op = op;
    s.who = who;
    s.a = a;
    s.b = b;
    return s;
}
constexpr ReactStep For(uint8_t needs, int32_t first, int32_t last = 0) {
    ReactStep s = Step(ReactOp::kRow, ReactWho::kNone, first, last == 0 ? first : last);
    s.needs = needs;
    return s;
}
constexpr ReactStep On(ReactWho who, int32_t effect) {
    return Step(ReactOp::kStart, who, effect);
}
constexpr ReactStep OnPlusLevel(ReactWho who, int32_t effect) {
    return Step(ReactOp::kStart, who, effect, 1);
}
constexpr ReactStep Restart(ReactWho who, int32_t effect) {
    return Step(ReactOp::kRestart, who, effect);
}
constexpr ReactStep EndAll(ReactWho who, int32_t effect, int32_t plusLevel = 0) {
    return Step(ReactOp::kEndAll, who, effect, plusLevel);
}
constexpr ReactStep Aim(ReactAt at, ReactWho whose = ReactWho::kNone) {
    ReactStep s = Step(ReactOp::kAim, ReactWho::kNone);
    s.at = at;
    s.whose = whose;
    return s;
}
constexpr ReactStep AimAt(ReactWho whose) {
    return Aim(ReactAt::kPosOf, whose);
}
constexpr ReactStep AimId(ReactWho whose) {
    return Aim(ReactAt::kIdOf, whose);
}
constexpr ReactStep AimPoint3(int32_t x, int32_t y, int32_t z) {
    ReactStep s = Aim(ReactAt::kPoint);
    s.v[0] = x, s.v[1] = y, s.v[2] = z;
    return s;
}
constexpr ReactStep AimRing(int32_t degrees, int32_t radius) {
    ReactStep s = Aim(ReactAt::kRing);
    s.v[0] = degrees, s.v[1] = radius;
    return s;
}
constexpr ReactStep Snd(const char* name) {
    ReactStep s = Step(ReactOp::kSound, ReactWho::kNone);
    s.sound = name;
    return s;
}
constexpr ReactStep SndFrom(ReactWho who, const char* name) {
    ReactStep s = Snd(name);
    s.who = who;
    s.at = ReactAt::kFromPlayer;
    return s;
}
constexpr ReactStep Shake() {
    return Step(ReactOp::kShake, ReactWho::kNone);
}
constexpr ReactStep Msg(ReactWho who, int32_t message, ReactValue value = ReactValue::kConst,
                        int32_t first = 0, int32_t b = 0, int32_t c = 0) {
    ReactStep s = Step(ReactOp::kMessage, who, message);
    s.value = value;
    s.v[0] = first;
    s.b = b;
    s.c = c;
    return s;
}
constexpr ReactStep State(ReactWho who, int32_t motion, int32_t flag) {
    return Step(ReactOp::kState, who, motion, flag);
}
constexpr ReactStep Action(ReactWho who, int32_t g, int32_t f0, int32_t f1, int32_t g2, int32_t f2,
                           int32_t timed, int32_t ms, int32_t loop) {
    ReactStep s = Step(ReactOp::kAction, who);
    const int32_t v[8] = {g, f0, f1, g2, f2, timed, ms, loop};
    for (int i = 0; i < 8; ++i)
        s.v[i] = v[i];
    return s;
}
constexpr ReactStep Interval(ReactWho who, int32_t n) {
    return Step(ReactOp::kInterval, who, n);
}
constexpr ReactStep Launcher(int32_t effect, int32_t ticks, int32_t dx = 0, int32_t dz = 0) {
    ReactStep s = Step(ReactOp::kLauncher, ReactWho::kNone, effect, ticks);
    s.at = ReactAt::kGround;
    s.v[2] = dx, s.v[3] = dz;
    return s;
}
constexpr ReactStep ArrowToSelf(ReactWho from) {
    ReactStep s = Step(ReactOp::kArrow, from);
    s.at = ReactAt::kPosOf;
    s.whose = from;
    return s;
}
constexpr ReactStep ArrowToCell(ReactWho from, int32_t dx, int32_t dy) {
    ReactStep s = Step(ReactOp::kArrow, from);
    s.at = ReactAt::kCell;
    s.v[0] = dx, s.v[1] = dy;
    return s;
}
constexpr ReactStep AimGround() {
    return Aim(ReactAt::kGround);
}
constexpr ReactStep Launch(int32_t effect, ReactValue preset, int32_t presetValue = 0) {
    ReactStep s = Step(ReactOp::kLaunch, ReactWho::kNone, effect);
    s.value = preset;
    s.v[0] = presetValue;
    return s;
}
constexpr ReactStep ChatLine(int32_t message) {
    return Step(ReactOp::kChatLine, ReactWho::kTarget, message);
}
constexpr ReactStep EndLinked(ReactWho who, int32_t id) {
    return Step(ReactOp::kEndLinked, who, id);
}
constexpr ReactStep Companion(ReactWho who) {
    return Step(ReactOp::kCompanion, who);
}

} // namespace react
