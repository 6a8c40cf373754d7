// The prints a walking character leaves: a counter of drawings in frames with a world step, a
// left print and a right print per turn of the counter, each turned along the walk since the
// last one and started where the character stands through a launcher of the game mode.

#include "actors/effect_carriers.h"
#include "actors/pc.h"
#include "render/math/vector_angle.h"
#include "world/game_services.h"

namespace {

constexpr int kTrailSteps[2] = {12, 7};
constexpr int kLeftPrint[2] = {326, 447};
constexpr int kRightPrint[2] = {327, 448};
// Trail 2 leaves prints only once its flag's companion has counted past this.
constexpr int kSecondTrailAfter = 7;
// The print's texture points along the walk when turned by this much.
constexpr int kPrintTurn = 135;

} // namespace

void CPc::MakeFootprints(int trail) {
    if (trail != 1 && trail != 2)
        return;
    if (g_frameSteps <= 0)
        return;
    const int t = trail - 1;
    const int n = kTrailSteps[t];
    ++m_footStep;
    if (m_footStep > 2 * n)
        m_footStep = 1;
    if (m_footStep < 0)
        m_footStep = 0;
    if (m_footStep == 0)
        m_footPos = m_pos;
    if (m_footStep != n && m_footStep != 2 * n)
        return;
    const float dx = m_pos.x - m_footPos.x;
    const float dz = m_pos.z - m_footPos.z;
    m_footPos = m_pos;
    if (dx == 0.0f && dz == 0.0f)
        return;
    int angle = VectorAngle(dx, dz) + kPrintTurn;
    if (angle >= 360)
        angle -= 360;
    if (trail == 2 && m_stateParamE <= kSecondTrailAfter)
        return;
    const int id = m_footStep == n ? kLeftPrint[t] : kRightPrint[t];
    if (CGameServices* mode = GameServices())
        mode->SpawnEffectLauncher(id, m_footPos, CDummyEffectLauncher::kValueLife, angle);
}
