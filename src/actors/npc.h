#pragma once
// Everything on the map that is not a player character: NPCs, monsters, homunculi and
// mercenaries, with the invisible utility NPCs, the HP gauges under them, the mark over NPCs and
// the start of the own companions' AI.

#include <cstdint>

#include "actors/game_actor.h"

class CMsgEffect;

class CNpc : public CGameActor {
public:
    static constexpr int kJobPortal = 45;
    static constexpr int kJobPeriodicEffect = 104;
    static constexpr int kJobHitArea = 111;
    static constexpr int kJobHidden = 139;
    static constexpr int kMsgGauge = 34;

    CNpc();
    ~CNpc() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    void Render(const Matrix& view) override;
    void SetState(int state, int flag) override;
    void NotifyPosition() override;
    void NotifyRemoved() override;
    void SetBaseLook(int job, int sex, int name) override;
    void SetBodySprite(int job) override;
    void SetHead(int) override {}
    void SetWeapon(int) override {}
    void SetAccessory1(int) override {}
    void UpdateImf() override {}

    // Draws the mercenary of the job as layered player-like pieces; the last frame used.
    int DrawMercenary(const Matrix& view, int job);

    static bool IsMercenaryJob(int job) { return job >= 6017 && job <= 6046; }
    static bool IsHomunculusBodyJob(int job) {
        return job >= 6001 && job <= 6052 && !IsMercenaryJob(job);
    }
    static bool IsSpecialJob(int job) {
        return job == kJobPortal || job == kJobPeriodicEffect || job == kJobHitArea ||
               job == kJobHidden;
    }

    UIWindow* m_companionGauge = nullptr;
    UIWindow* m_monsterGauge = nullptr;
    float m_portalArea[4] = {}; // left x, near z, right x, far z
    uint32_t m_lastPeriodicEffect = 0;
    uint32_t m_portalEffectStarted = 0;
    CMsgEffect* m_npcMark = nullptr;
    int16_t m_npcMarkIcon = 0;
    int16_t m_npcMarkColor = 0;

private:
    void SetSpecialState(int job);
    void ShowGauge(int hp, int maxHp);
    void PlaceGauges();
    void UpdateNpcMark();
    void EndState(int state);
};

// The kind of attached sprite of an NPC mark of an icon and colour; 0 for a colour outside 0-2.
int NpcMarkKind(int icon, int color);
