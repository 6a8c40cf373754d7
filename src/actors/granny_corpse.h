#pragma once
// What a skinned-model actor leaves when it dies: its model playing the death animation once,
// opaque for 356 steps and then fading until it is removed after step 600. Not pickable.

#include <cstdint>
#include <string>

#include "actors/game_object.h"
#include "actors/granny_body.h"

class CGrannyCorpse3d : public CGameObject {
public:
    static constexpr int kDeathAnimation = 3;
    static constexpr int kLastStep = 600;

    explicit CGrannyCorpse3d(const char* modelName);
    ~CGrannyCorpse3d() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t = 0) override {
        return 0;
    }
    void Render(const Matrix& view) override;

    Vector3d m_pos;
    GrannyModelBody m_body;
    granny::Control* m_animControl = nullptr;
    int m_corpseAge = 0;
    float m_modelRotation = 0.0f;
    uint8_t m_modelAlpha = 255;
    uint32_t m_modelColor = 0;
    std::string m_modelName;
};
