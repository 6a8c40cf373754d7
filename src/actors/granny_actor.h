#pragma once
// A non-player actor drawn as an animated skinned model instead of sprites (its job's sprite
// name is a ".gr2" model file). It behaves like any actor; its body is posed by animation
// controls and skinned into textured triangles every frame. A model that cannot be loaded
// leaves it without a body: nothing of it is drawn or picked.

#include <cstdint>
#include <string>

#include "actors/game_actor.h"
#include "actors/granny_body.h"

class CTexture;

class C3dGrannyGameActor : public CGameActor {
public:
    static constexpr int kEffectJob1181Mesh28 = 373;

    explicit C3dGrannyGameActor(const char* modelName);
    ~C3dGrannyGameActor() override;

    bool OnProcess() override;
    void Render(const Matrix& view) override;
    void SetMotion(int actionGroup, int ignored, int playOnce) override;
    void ProcessMotion() override;
    void SetBaseLook(int job, int sex, int name) override;
    void UpdateMoveFrame() override {}
    int GetAttackFrame() override { return 0; }
    void MakeCorpse() override;

    // A job whose sprite name is a model file is this kind of actor.
    static bool IsModelName(const char* spriteName);
    // The animation number of an action group.
    static int AnimationOfGroup(int actionGroup);
    // The model matrix: upright by a quarter turn for a "90" model, else a half turn; the yaw;
    // the position less 2 in x and z.
    static Matrix ModelMatrix(const std::string& name, float rotation, const Vector3d& pos);
    // One step of the yaw following 180 - facing.
    static float TurnStep(float modelRotation, float roty);

    std::string m_modelName;
    GrannyModelBody m_body;
    int m_animIndex = 0;
    granny::Control* m_animControls[GrannyModelBody::kControls] = {};
    float m_modelRotation = 0.0f;
    uint8_t m_isFirstFrame = 1;
    uint8_t m_modelAlpha = 255;
    uint32_t m_modelColor = 0;
    CTexture* m_emblemTexture = nullptr;

private:
    void FreeControls();
    // Animation 0 again once the attack animation has run out.
    void ResumeStandAfterAttack();
    void MakeEmblemTexture();
};
