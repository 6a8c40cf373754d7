// The reactions of the ground-skill and the damage-skill notices.

#include "gamemode/packets/skill_reaction_rows.h"

namespace {

using namespace react;
using namespace reaction_rows;

// A launcher of the cloud's grid: six across in x for one row in z.
#define CLOUD_ROW(dz)                                                                              \
    Launcher(924, 400, -10, dz), Launcher(924, 400, -6, dz), Launcher(924, 400, -2, dz),           \
        Launcher(924, 400, 2, dz), Launcher(924, 400, 6, dz), Launcher(924, 400, 10, dz)

// clang-format off
constexpr ReactStep kGroundRows[] = {
    For(kS, 47), ArrowToSelf(S), ArrowToCell(S, 1, 0), ArrowToCell(S, 1, 1), ArrowToCell(S, 1, -1),
        ArrowToCell(S, -1, 0), ArrowToCell(S, -1, 1), ArrowToCell(S, -1, -1), ArrowToCell(S, 0, 1),
        ArrowToCell(S, 0, -1),
    For(kAny, 362), Snd("effect\\바실리카.wav"),
    For(kAny, 369), Snd("effect\\가스펠.wav"),
    For(kAny, 541), Launcher(622, 200),
    For(kAny, 2301), Snd("effect\\chaospanic.wav"),
    For(kAny, 2302), Snd("effect\\maelstrom.wav"),
    For(kAny, 2303), Snd("effect\\bloodylust.wav"),
    For(kAny, 2317), On(S, 886), Launcher(366, 210), Launcher(366, 210), Launcher(366, 210),
        Snd("effect\\LG_OVERBRAND.wav"),
    For(kAny, 2417), On(S, 863), AimGround().When(ReactIf::kLastStarted),
        Shake().When(ReactIf::kLastStarted), Snd("effect\\invisibility.wav").When(ReactIf::kLastStarted),
    For(kAny, 2422), Snd("effect\\안식의자장가.wav"), On(S, 858), AimGround(),
    For(kAny, 2446), Snd("effect\\G가시나무덫.wav"), On(S, 886), Launcher(927, 150),
    For(kAny, 2449), Snd("effect\\S사이킥웨이브.wav"), On(S, 886), Launcher(922, 150),
    For(kAny, 2450), On(S, 886), Snd("effect\\S클라우드킬.wav"), CLOUD_ROW(-10), CLOUD_ROW(-6),
        CLOUD_ROW(-2), CLOUD_ROW(2), CLOUD_ROW(6), CLOUD_ROW(10),
    For(kAny, 2483), Snd("effect\\G가시나무덫.wav"), Launcher(915, 150),
    For(kAny, 2518), On(S, 886), Launcher(886, 300), Launcher(885, 200), Launcher(899, 999),
        Snd("effect\\SR_RIDEINLIGHTNING.wav"),
};

// In three passes, in this order: rows that need both actors, rows that need the user, and the
// one that needs nobody.
constexpr ReactStep kDamageRows[] = {
    For(kST, 141), On(T, 129).When(ReactIf::kPacketLevelIs, -1),
    For(kST, 662), On(T, 372).When(ReactIf::kNotSelf),
    For(kST, 2003), State(S, 2, 1), On(T, 183),
    For(kST, 2259), On(T, 583), On(T, 49), Snd("effect\\폭염룡.wav"),
    For(kST, 2261), On(T, 585), Snd("effect\\폭염룡.wav"),
    For(kST, 2304), On(T, 183),
    For(kST, 2454), On(S, 886), On(T, 886), On(T, 894), On(T, 930),
    For(kST, 2481), Snd("effect\\폭염룡.wav"), On(T, 901),
    For(kS, 2008), On(T, 587), Snd("effect\\폭염룡.wav"),
    For(kS, 2203), On(S, 726).When(ReactIf::kLacks, 726), State(S, 7, 1).When(ReactIf::kChainHeld),
    For(kS, 2213), On(T, 92), State(S, 7, 1),
    For(kS, 2239), On(T, 585), Snd("effect\\hunter_landmine.wav"),
    For(kS, 2253), On(T, 583), Snd("effect\\폭염룡.wav"),
    For(kS, 2254), On(T, 135), Snd("effect\\ef_frostdiver.wav"),
    For(kAny, 2238), Snd("effect\\hunter_shockwavetrap.wav"), On(T, 146),
};
// clang-format on

#undef CLOUD_ROW

} // namespace

// The span only points into kGroundRows, which has static storage, so it stays valid for the whole
// run. The extern keyword is needed because a const at namespace scope is otherwise local to its
// file. A row that needs nobody still runs without a user: for 2422 the sound plays, the step on S
// is skipped, and AimGround then finds no started effect and does nothing. Row 2450 places 36
// launchers, six by six, 4 units apart from -10 to 10 around the cell.
extern const std::span<const ReactStep> kGroundReactionRows = kGroundRows;
// Rows are found by id and the ids here are all distinct, so the order of the rows does not change
// what runs. The order of steps within a row does. In 2203 the state change asks whether the step
// before held; testing for effect 726 again would fail there, since that step has just started it.
// Row 2008 needs only the user: without a target its effect is skipped but its sound still plays.
extern const std::span<const ReactStep> kDamageReactionRows = kDamageRows;
