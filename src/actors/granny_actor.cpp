/*
 * Runs and draws an actor whose body is a Granny 3D model instead of a sprite. SetBaseLook loads
 * the model, SetMotion turns an action group into an animation, the world step handles hits, state
 * and turning, and Render advances the animation, poses, skins and submits the meshes. The steps
 * share m_body, the animation controls and m_animIndex, so a control has to be freed before
 * another animation starts. Render also reports the model's screen rectangle for picking.
 */
#include "actors/granny_actor.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "files/emblem_res.h"
#include "files/granny_model.h"
#include "files/res_mgr.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/view.h"

namespace {

constexpr float kQuarterTurn = 1.570796f;
constexpr float kHalfTurn = 3.141592f;

// Drops the fraction and keeps the sign: 725.8 becomes 5.
int WholeRemainder(float degrees) {
    return int(degrees) % 360;
}

Vector3d EyePosition() {
    if (CGameServices* mode = GameServices(); mode && mode->View())
        return mode->View()->m_eye;
    return {};
}

} // namespace

C3dGrannyGameActor::C3dGrannyGameActor(const char* modelName)
    : m_modelName(modelName ? std::string(modelName).substr(0, 259) : std::string()) {}

C3dGrannyGameActor::~C3dGrannyGameActor() {
    // The controls are released through m_body, so they have to go before the body itself is
    // freed.
    FreeControls();
    m_body.Free();
    if (m_emblemTexture && GetGrannySeams().deleteTexture)
        GetGrannySeams().deleteTexture(m_emblemTexture);
}

void C3dGrannyGameActor::FreeControls() {
    for (granny::Control*& c : m_animControls)
        m_body.FreeControl(c);
}

// True when the name ends in .gr2 in upper or lower case; null and names under four characters are
// refused before the pointer arithmetic.
bool C3dGrannyGameActor::IsModelName(const char* spriteName) {
    const size_t n = spriteName ? std::strlen(spriteName) : 0;
    if (n < 4)
        return false;
    const char* ext = spriteName + n - 4;
    // The cast matters because tolower is undefined for negative char values.
    for (int i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(ext[i])) != ".gr2"[i])
            return false;
    return true;
}

// Groups come in steps of 8 and unlisted ones fall back to animation 0, the stand. The result
// indexes m_animControls, which must therefore reach at least index 12.
int C3dGrannyGameActor::AnimationOfGroup(int actionGroup) {
    switch (actionGroup) {
    case 8:
        return 1;
    case 24:
        return 5;
    case 32:
        return 11;
    case 40:
        return 12;
    case 48:
        return 4;
    case 64:
        return 3;
    case 80:
    case 88:
        return 2;
    default:
        return 0;
    }
}

void C3dGrannyGameActor::SetBaseLook(int job, int sex, int) {
    SetJob(job);
    SetSex(sex);
    // Controls of the previous model are freed before Load puts another one into the body.
    FreeControls();
    m_body.Load(m_modelName.c_str());
    if (job == 1181 || job == 1284) {
        m_modelKind = 1;
        if (m_body.m_modelRes)
            m_body.m_modelRes->m_radiusA = m_body.m_modelRes->m_radiusB = 30.0f;
    } else if (job == 722) {
        m_modelKind = 2;
        const std::string file = g_session.GetEmblemFileName(GetGuildId(), GetEmblemVersion());
        // Asks the server side of the mode for the emblem when its file is not on hand yet; Render
        // builds the texture from that file.
        if (file.empty() || !GetResMgr().Exists(file.c_str()))
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(MM_REQ_GUILD_EMBLEM, GetGuildId(), 0, 0, 0);
    } else {
        m_modelKind = 0;
    }
}

// Restarts the clock and leaves the control of the new animation as the one playing. m_state holds
// the animation number here, which is why ProcessMotion tests it against 2, the attack.
void C3dGrannyGameActor::SetMotion(int actionGroup, int, int playOnce) {
    const int number = AnimationOfGroup(actionGroup);
    m_state = number;
    m_animIndex = number;
    FreeControls();
    m_body.m_animTime = 0.0f;
    m_animControls[number] = m_body.Play(number, playOnce == 1);
}

// Once the attack animation has ended, returns to a looping stand; for other animations it does
// nothing, so it can be called on each frame.
void C3dGrannyGameActor::ResumeStandAfterAttack() {
    if (m_animIndex != 2 || !m_body.HasEnded(m_animControls[2]))
        return;
    FreeControls();
    m_animIndex = 0;
    m_body.m_animTime = 0.0f;
    m_animControls[0] = m_body.Play(0, false);
}

void C3dGrannyGameActor::ProcessMotion() {
    if (m_state != 2) {
        m_isMotionFinished = 1;
        return;
    }
    if (m_attackFactor >= 1.0f || !m_body.HasModel())
        return;
    // Speeds up fast attacks by adding clock time to the 2.0 that Render adds: a factor of 0.5
    // adds 4.0 per world step. Factors of 1 and above add nothing.
    m_body.AdvanceClock(2.0f / m_attackFactor);
    m_body.Pose();
    if (m_animIndex == 2 && m_body.HasEnded(m_animControls[2])) {
        ResumeStandAfterAttack();
        m_attackFactor = 1.0f;
    }
}

// Turns the model up to 6 degrees toward 180 - roty, the shorter way round. With roty 90 the goal
// is 90: from 180 the difference is 90, so it steps to 174; from 30 it is -60, wrapped to 300, so
// it steps to 36. A difference of 0 to 12 counts as arrived, which stops it from swinging around
// the goal.
float C3dGrannyGameActor::TurnStep(float rotation, float roty) {
    if (rotation > 360.0f)
        rotation = float(WholeRemainder(rotation));
    else if (rotation < 0.0f)
        rotation += 360.0f;
    int d = int(rotation - std::trunc(180.0f - std::trunc(roty)));
    if (d < -360 || d > 360)
        d %= 360;
    if (d < 0)
        d += 360;
    if (d > 12)
        rotation += d > 179 ? 6.0f : -6.0f;
    return rotation;
}

bool C3dGrannyGameActor::OnProcess() {
    ProcessMotion();
    ProcessStatusVisuals();
    ProcessHitQueue();
    const bool result = ProcessState();
    if (m_roty > 360.0f)
        m_roty = float(WholeRemainder(m_roty));
    if (m_isFirstFrame) {
        m_isFirstFrame = 0;
        // A new actor appears already facing its way instead of turning into it.
        m_modelRotation = 180.0f - m_roty;
    }
    m_modelRotation = TurnStep(m_modelRotation, m_roty);
    return result;
}

Matrix C3dGrannyGameActor::ModelMatrix(const std::string& name, float rotation,
                                       const Vector3d& pos) {
    Matrix upright, yaw, place, turned, model;
    // The file name picks the tilt that stands the model up: a quarter turn when it contains "90",
    // otherwise a half turn.
    upright.MakeRotationX(name.find("90") != std::string::npos ? kQuarterTurn : kHalfTurn);
    yaw.MakeRotationY((rotation + 180.0f) / 180.0f * kHalfTurn);
    place.MakeTranslation(pos.x - 2.0f, pos.y, pos.z - 2.0f);
    // Order matters: tilt, then yaw, then the move, so that the model turns about its own origin
    // and not the map's.
    turned.Multiply(upright, yaw);
    model.Multiply(turned, place);
    return model;
}

void C3dGrannyGameActor::MakeEmblemTexture() {
    if (m_emblemTexture || !GetGrannySeams().createTexture)
        return;
    // Starts as zeros, so a missing or smaller emblem leaves the rest empty; a larger one is
    // cropped to 24 by 24.
    std::vector<uint32_t> pixels(24 * 24, 0u);
    const std::string file = g_session.GetEmblemFileName(GetGuildId(), GetEmblemVersion());
    if (!file.empty() && GetResMgr().Exists(file.c_str()))
        if (auto* emblem = dynamic_cast<CEmblemRes*>(GetResMgr().GetRes(file.c_str()))) {
            const CBitmapRes& b = emblem->m_bitmap;
            for (int y = 0; y < 24 && y < b.m_height; ++y)
                for (int x = 0; x < 24 && x < b.m_width; ++x)
                    pixels[size_t(y * 24 + x)] = b.m_pixels[size_t(y * b.m_width + x)];
        }
    m_emblemTexture = GetGrannySeams().createTexture(24, 24, pixels.data(), false);
}

void C3dGrannyGameActor::Render(const Matrix& view) {
    m_body.m_submitted = 0;
    if (!m_body.HasModel())
        return;
    m_body.AdvanceClock(2.0f);
    m_body.Pose();
    ResumeStandAfterAttack();
    // An actor with this id is not drawn and gets no pick rectangle, but its animation has already
    // moved on above.
    if (m_gid == 0xFFFFFFFFu)
        return;
    const Matrix model = ModelMatrix(m_modelName, m_modelRotation, m_pos);
    GrannyLighting light;
    light.direction = GrannyLightIn(view);
    light.alpha = m_modelAlpha;
    if (m_modelKind == 2) {
        MakeEmblemTexture();
        m_modelColor = uint32_t(m_modelAlpha) << 24 | 0xFFFFFFu;
        light.scale = 100.0f;
        light.base = 155.0f;
        light.add = 0;
        light.mesh1Texture = m_emblemTexture;
    }
    for (int i = 0; i < m_body.MeshCount(); ++i) {
        if (!m_body.Skin(i))
            continue;
        Matrix meshModel, vertexMatrix;
        meshModel.Multiply(m_body.m_meshMatrices[i], model);
        vertexMatrix.Multiply(meshModel, view);
        m_body.Submit(i, vertexMatrix, light);
        if (m_modelKind != 2 && m_body.m_submitted > 0)
            m_modelColor = m_body.m_lastColor;
        if (m_job == 1181 && i == 28 && m_body.m_meshVertices[i].size() > 64) {
            const float* p = m_body.m_meshVertices[i][64].position;
            Vector3d at;
            // The vertex is brought into world space and passed on as an offset from the actor's
            // position; the size test guards index 64.
            at.Transform(Vector3d{p[0], p[1], p[2]}, meshModel);
            StartEffectById(kEffectJob1181Mesh28, at.x - m_pos.x, at.y - m_pos.y, at.z - m_pos.z,
                            -m_modelRotation);
        }
    }
    GrannyScreenRect rect;
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    if (g_renderer)
        g_renderer->ProjectPoint(m_pos, view, sx, sy, rhw);
    if (m_body.m_modelRes->GetScreenBounds(rect, view, model, EyePosition())) {
        SpriteBox box{int(rect.left), int(rect.top), int(rect.right), int(rect.bottom), rect.w};
        AddPickRect(box, sx, sy);
    } else {
        // Without screen bounds the actor still gets its screen position, but no pick rectangle
        // from this call.
        SetScreenPos(sx, sy);
    }
}

// Hands the model name, place and current turn to the mode, so the corpse lies as the actor stood;
// without a mode nothing is made.
void C3dGrannyGameActor::MakeCorpse() {
    if (CGameServices* mode = GameServices())
        mode->MakeGrannyCorpse(m_modelName.c_str(), m_pos, m_modelRotation);
}
