#pragma once
// A player character drawn as skinned models of one fixed family instead of sprite layers: the
// head model and four parts (hair, body, trousers, legs) bound to its skeleton. It keeps the
// player character's messages and states; its look values are only stored.

#include <cstdint>
#include <string>

#include "actors/granny_body.h"
#include "actors/pc.h"

class CGrannyPc : public CPc {
public:
    static constexpr const char* kBaseModel = "SWM@hd\xea\xb8\xb0\xeb\xb3\xb8_3.gr2";
    static constexpr int kParts = 4;

    CGrannyPc() = default;
    ~CGrannyPc() override;

    bool OnProcess() override;
    void Render(const Matrix& view) override;
    void SetMotion(int actionGroup, int ignored, int once) override;
    void ProcessMotion() override;
    void SetState(int state, int flag) override;
    // The action group of the sitting state for a sprite job and sex (1: male).
    static int SitGroup(int spriteJob, int sex);
    void SetLook(int job, int sex, int head, int weapon, int accessory, int accessory2,
                 int accessory3, int shield, int headPalette, int bodyPalette) override;
    void SetLook2(int job, int sex, int head, int weaponAndShield, int accessory, int accessory2,
                  int accessory3, int ignored, int headPalette, int bodyPalette,
                  uint32_t optionBits) override;
    void SetBodySprite(int job) override;
    void SetHead(int head) override { m_head = head; }
    void SetWeapon(int weapon) override { m_weapon = weapon; }
    void SetWeaponLayers(int) override {}
    void SetAccessory1(int id) override { m_accessory = id; }
    void SetAccessory2(int id) override { m_accessory2 = id; }
    void SetAccessory3(int id) override { m_accessory3 = id; }
    void SetShield(int) override {}
    void SetAttackSpeed(int value) override;

    // The animation number of an action group.
    static int AnimationOfGroup(int actionGroup);
    // The hair, body, trousers and legs models of a head model's name.
    static std::string PartName(const std::string& base, int part);
    // One step of the yaw following 180 - facing, 16 degrees at a time.
    static float TurnStep(float modelRotation, float facing);
    static Matrix ModelMatrix(float rotation, const Vector3d& pos);

    GrannyModelBody m_base;
    GrannyModelBody m_parts[kParts];
    int m_animState = 0;
    granny::Control* m_animControls[GrannyModelBody::kControls] = {};
    float m_modelRotation = 0.0f;
    uint8_t m_isFirstFrame = 1;
    int m_frameCounter = 0;
    uint8_t m_modelAlpha = 255;
    uint32_t m_modelColor = 0;

private:
    void FreeControls();
    void FreeModels();
    void BuildModels();
};
