#include "actors/granny_corpse.h"

#include "actors/granny_actor.h"

CGrannyCorpse3d::CGrannyCorpse3d(const char* modelName)
    : m_modelName(modelName ? std::string(modelName).substr(0, 259) : std::string()) {
    m_body.Load(m_modelName.c_str());
    m_body.StartClock();
    m_body.m_animTime = 0.0f;
    m_animControl = m_body.Play(kDeathAnimation, true);
}

CGrannyCorpse3d::~CGrannyCorpse3d() {
    m_body.FreeControl(m_animControl);
    m_body.Free();
}

bool CGrannyCorpse3d::OnProcess() {
    const int age = m_corpseAge;
    if (age > 355)
        m_modelAlpha = age >= kLastStep ? 0 : uint8_t(kLastStep - age);
    ++m_corpseAge;
    return age <= kLastStep;
}

void CGrannyCorpse3d::Render(const Matrix& view) {
    m_body.m_submitted = 0;
    if (!m_body.HasModel())
        return;
    m_body.AdvanceClock(2.0f);
    m_body.Pose();
    GrannyLighting light;
    light.direction = GrannyLightIn(view);
    light.scale = 100.0f;
    light.base = 155.0f;
    light.add = 0;
    light.alpha = m_modelAlpha;
    m_body.DrawAll(C3dGrannyGameActor::ModelMatrix(m_modelName, m_modelRotation, m_pos), view,
                   light);
    if (m_body.m_submitted > 0)
        m_modelColor = m_body.m_lastColor;
}
