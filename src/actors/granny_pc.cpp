#include "actors/granny_pc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "actors/granny_actor.h"
#include "files/granny_model.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "world/view.h"

namespace {

constexpr float kQuarterTurn = 1.570796f;
constexpr float kDegree = 3.141592f / 180.0f;
constexpr float kAttackLeftEnough = 0.1f;
const char* const kPartLetters[CGrannyPc::kParts] = {"hr", "bd", "pt", "le"};

bool InList(int value, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Sprite jobs whose sitting pose is their own short motion, the male ones scripted.
constexpr std::initializer_list<int> kSitJobs = {19,   20,   14,   4020, 4021, 4015, 4042, 4043,
                                                 4037, 4068, 4075, 4069, 4076, 4073, 4066};
constexpr std::initializer_list<int> kSitBySexJobs = {15, 4016, 4038, 4070, 4077};

} // namespace

CGrannyPc::~CGrannyPc() {
    FreeModels();
}

void CGrannyPc::FreeControls() {
    for (granny::Control*& c : m_animControls)
        m_base.FreeControl(c);
}

void CGrannyPc::FreeModels() {
    FreeControls();
    for (GrannyModelBody& part : m_parts)
        part.Free();
    m_base.Free();
}

int CGrannyPc::AnimationOfGroup(int actionGroup) {
    return actionGroup == 16 ? 6 : C3dGrannyGameActor::AnimationOfGroup(actionGroup);
}

std::string CGrannyPc::PartName(const std::string& base, int part) {
    const size_t marker = base.find("@hd");
    if (marker == std::string::npos || part < 0 || part >= kParts)
        return {};
    std::string name = base;
    name.replace(marker + 1, 2, kPartLetters[part]);
    if (part == 0) {
        const size_t underscore = name.find('_');
        if (underscore != std::string::npos)
            name.erase(underscore + 1);
        name += "99.gr2";
    }
    return name;
}

void CGrannyPc::BuildModels() {
    FreeModels();
    if (!m_base.Load(kBaseModel))
        return;
    for (int i = 0; i < kParts; ++i)
        if (m_parts[i].Load(PartName(kBaseModel, i).c_str()))
            m_parts[i].m_modelRes->RebindMeshes(*m_base.m_modelRes);
}

void CGrannyPc::SetLook(int job, int sex, int head, int weapon, int accessory, int accessory2,
                        int accessory3, int shield, int headPalette, int bodyPalette) {
    SetSex(sex);
    m_head = head;
    m_weapon = weapon;
    m_accessory = accessory;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    m_shield = shield;
    m_headPalette = headPalette;
    m_usePalName = bodyPalette;
    SetJob(job);
    SetHead(head);
    SetWeapon(weapon);
    SetAccessory1(accessory);
    SetAccessory2(accessory2);
    SetAccessory3(accessory3);
    SetShield(shield);
    UpdateImf();
    RefreshHeadPalette();
    BuildModels();
}

void CGrannyPc::SetLook2(int job, int sex, int head, int weaponAndShield, int accessory,
                         int accessory2, int accessory3, int ignored, int headPalette,
                         int bodyPalette, uint32_t) {
    (void)ignored;
    SetLook(job, sex, head, weaponAndShield, accessory, accessory2, accessory3, ignored,
            headPalette, bodyPalette);
}

void CGrannyPc::SetBodySprite(int job) {
    m_shadowZoom = g_session.GetNpcLocationRadius(job);
}

void CGrannyPc::SetAttackSpeed(int value) {
    if (m_weapon != 11 && value > 432)
        value = 432;
    m_attackFactor = float(value) / 432.0f;
}

void CGrannyPc::SetMotion(int actionGroup, int, int once) {
    m_animState = AnimationOfGroup(actionGroup);
    FreeControls();
    m_base.m_animTime = 0.0f;
    m_animControls[m_animState] = m_base.Play(m_animState, once == 1 && m_state != 6);
}

void CGrannyPc::ProcessMotion() {
    const granny::Control* attack = m_animControls[2];
    const bool attackRunning = m_state == 2 && m_base.IsAlive(attack) &&
                               granny::GetControlDurationLeft(*attack) >= kAttackLeftEnough;
    m_isMotionFinished = attackRunning ? 0 : 1;
}

float CGrannyPc::TurnStep(float rotation, float facing) {
    const float target = 180.0f - facing;
    float d = rotation - target;
    while (d < 0.0f)
        d += 360.0f;
    while (d >= 360.0f)
        d -= 360.0f;
    if (d > 16.0f)
        rotation += d > 179.0f ? 16.0f : -16.0f;
    while (rotation < 0.0f)
        rotation += 360.0f;
    while (rotation >= 360.0f)
        rotation -= 360.0f;
    return rotation;
}

bool CGrannyPc::OnProcess() {
    const bool result = CPc::OnProcess();
    m_roty = std::fmod(m_roty, 360.0f);
    if (m_roty < 0.0f)
        m_roty += 360.0f;
    if (m_isFirstFrame) {
        m_isFirstFrame = 0;
        m_modelRotation = 180.0f - m_roty;
        if (m_modelRotation < 0.0f)
            m_modelRotation += 360.0f;
    } else {
        m_modelRotation = TurnStep(m_modelRotation, m_roty);
    }
    return result;
}

Matrix CGrannyPc::ModelMatrix(float rotation, const Vector3d& pos) {
    Matrix upright, yaw, scale, place, a, b, model;
    upright.MakeRotationX(kQuarterTurn);
    yaw.MakeRotationY((rotation + 180.0f) * kDegree);
    scale.MakeScale(0.3f, 0.3f, 0.3f);
    place.MakeTranslation(pos.x - 2.0f, pos.y, pos.z - 2.0f);
    a.Multiply(upright, yaw);
    b.Multiply(a, scale);
    model.Multiply(b, place);
    return model;
}

void CGrannyPc::Render(const Matrix& view) {
    m_base.m_submitted = 0;
    if (!m_base.HasModel())
        return;
    m_base.AdvanceClock(2.0f);
    if (m_animState == 2 && m_base.HasEnded(m_animControls[2]))
        m_state = 0;
    const bool poseFrame = m_frameCounter == 0;
    m_frameCounter = (m_frameCounter + 1) % 3;
    if (poseFrame)
        m_base.Pose();
    const Matrix model = ModelMatrix(m_modelRotation, m_pos);
    Matrix modelView;
    modelView.Multiply(model, view);
    GrannyLighting light;
    light.direction = GrannyLightIn(model);
    light.alpha = m_modelAlpha;
    auto draw = [&](GrannyModelBody& body) {
        body.m_submitted = 0;
        body.m_pose = m_base.m_pose;
        for (int i = 0; i < body.MeshCount(); ++i) {
            if (poseFrame && !body.Skin(i))
                continue;
            Matrix vertexMatrix;
            vertexMatrix.Multiply(body.m_meshMatrices[i], modelView);
            body.Submit(i, vertexMatrix, light);
        }
        if (body.m_submitted > 0)
            m_modelColor = body.m_lastColor;
    };
    draw(m_base);
    for (GrannyModelBody& part : m_parts)
        if (part.HasModel())
            draw(part);
}

int CGrannyPc::SitGroup(int spriteJob, int sex) {
    if (InList(spriteJob, kSitJobs))
        return 32;
    if (InList(spriteJob, kSitBySexJobs))
        return sex ? 96 : 32;
    return 96;
}

void CGrannyPc::SetState(int state, int flag) {
    if (m_state == 3 || m_stateLock || state == -1)
        return;
    const int previous = m_state;
    const int job = SpriteJobOf();
    switch (state) {
    case 0:
        CPc::SetState(0, flag);
        if (previous == 2 || previous == 9)
            SetMotion(32, 4, 0);
        return;
    case 2:
        StartAttackState(2, UsesSecondAttackMotion(job, m_sex, m_weapon));
        break;
    case 3:
        CPc::SetState(3, flag);
        if (m_state == 3) {
            FreeControls();
            m_animControls[m_animState] = m_base.Play(m_animState, false);
        }
        return;
    case 7: {
        if (previous == 6)
            return;
        const int group = SitGroup(job, m_sex);
        SetMotion(group, 0, 1);
        if (m_sex && InList(job, kSitBySexJobs)) {
            SetActionStepDivisor(4);
            SetAction(96, 0, 0, 96, 0, 1, 400, 0);
        }
        m_attackMotion = 6.0f;
        break;
    }
    default:
        CPc::SetState(state, flag);
        return;
    }
    m_curAction = m_baseAction + GetDirection(m_roty);
    m_state = state;
    m_motionStartTime = platform::timeGetTime();
}
