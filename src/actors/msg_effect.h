#pragma once
// A small sprite that belongs to an actor or stands on its own: status marks, emotions, carts,
// the followers (falcons, wolves), thrown creatures, guard and shield marks and the digits of
// damage numbers. Its behaviour kind chooses how it is placed each step, how it animates and
// when it goes; the world owns it and the owner keeps it in its attached list.

#include <cstdint>

#include "actors/able_to_make_effect.h"

class CGameActor;

class CMsgEffect : public CAbleToMakeEffect {
public:
    // Messages of the attached sprites.
    static constexpr int kMsgShow = 14;      // a: const Vector3d*, b: sprite, c: action, d: action
    static constexpr int kMsgSetOwner = 22;  // a: owner id, b: kind
    static constexpr int kMsgMoveTo = 29;    // a: const Vector3d*, the target point
    static constexpr int kMsgOwnerGone = 49; // the owner lets go
    static constexpr int kMsgFollow = 50;    // the sender becomes the owner
    static constexpr int kMsgFinish = 53;
    static constexpr int kMsgDigit = 64; // a: const Vector3d*, b: digit, c: horizontal offset
    // The action of message 14 that shows the red "freeze" frame.
    static constexpr int kFrozenAction = 1000;
    static constexpr int kFrozenState = 10000;

    CMsgEffect();
    // An owner still set hears that this object has gone.
    ~CMsgEffect() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    // One digit of a damage number over an actor, started as the actor's damage-number message
    // starts it: kind, the digit, its horizontal offset and colour; attached to the owner and
    // added to the world. Null without a world or memory.
    static CMsgEffect* MakeDigit(CGameActor* owner, int kind, int digit, int offset,
                                 uint32_t argbColor);

    CRenderObject* m_owner = nullptr;
    float m_dirX = 0.0f;
    float m_heightCorrection = 0.0f;
    float m_dirZ = 0.0f;
    float m_velX = 0.0f;
    float m_velY = 0.0f;
    float m_velZ = 0.0f;
    float m_travelled = 0.0f;
    uint32_t m_ownerId = 0;
    int m_ended = 0;
    float m_baseX = 0.0f;
    float m_baseHeight = 1.0f;
    float m_startZoom = 1.0f;
    // The third anchor value; the z the digit kinds follow.
    float m_baseZ = 1.0f;
    int m_stepCounter = 0;
    int m_shownAction = 0;
    int m_kind = 0;
    int m_digitOffset = 0;
    int m_moving = 0;
    int m_advance = 1;

private:
    void SetOwnerKind(uint32_t ownerId, int kind);
    void Show(const Vector3d* pos, const char* sprName, const char* actName, int action);
    void StartDigit(const Vector3d* pos, int digit, int offset);
    void Follow(CGameObject* owner);
    void MoveTo(const Vector3d* target);
    void PlaceOnShow(const Vector3d& pos);
    void PlaceOnFollow();
    void PlaceEachStep();
    // False: the object is to be removed.
    bool Animate(float t);
    void StepSidewaysDigit(float t, float step);
    void StepFollower();
    void StepTrailingFollower();
    void ShowFlightAway();
    void StepThrown();
    void StepThrownApproach();
};
