#pragma once
// Every being on the map that the zone server knows by an id: its identity and sprite job, the
// disguise, the path it walks in step with the server clock, the hits still to land, the windows
// over it, the fade-out before removal, its motion states and its pick records.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/actor_messages.h"
#include "actors/actor_records.h"
#include "actors/attack_records.h"
#include "actors/entry_records.h"
#include "render/world/path_finder.h"
#include "world/actor_list.h"

class CMercenaryAI;
class UIWindow;

// Plays the actors' hit and skill waves (PlayWave); tests put in their own to hear them.
extern void (*g_actorWavePlayer)(const char* name, float x, float y, float z, int far, int near,
                                 float scale);

class CGameActor : public CAbleToMakeEffect {
public:
    static constexpr int kAttachedCount = 12;

    CGameActor();
    ~CGameActor() override;

    // The world step of an actor: the status visuals, the due hits, the windows over it and its
    // motion state; each kind of actor may add its own.
    bool OnProcess() override;
    // Messages 0 to 144 through one table of handlers (actor_messages.cpp); every other number
    // and every number without a handler goes on to CAbleToMakeEffect unchanged.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    int GetDirection(float angle) override;
    void AddPickRect(const SpriteBox& box, float x, float y) override;
    void SetMotion(int actionGroup, int ignored, int motionType) override;

    virtual bool ProcessState();
    virtual void SetState(int state, int flag);
    virtual void NotifyPosition();
    virtual void NotifyRemoved();
    virtual void SetBaseLook(int job, int sex, int name) {
        (void)job;
        (void)sex;
        (void)name;
    }
    // The look of a player character; other actors have none.
    virtual void SetLook(int job, int sex, int head, int weapon, int accessory, int accessory2,
                         int accessory3, int shield, int headPalette, int bodyPalette) {
        (void)job, (void)sex, (void)head, (void)weapon, (void)accessory, (void)accessory2;
        (void)accessory3, (void)shield, (void)headPalette, (void)bodyPalette;
    }
    virtual void SetLook2(int job, int sex, int head, int weaponAndShield, int accessory,
                          int accessory2, int accessory3, int ignored, int headPalette,
                          int bodyPalette, uint32_t optionBits) {
        (void)job, (void)sex, (void)head, (void)weaponAndShield, (void)accessory;
        (void)accessory2, (void)accessory3, (void)ignored, (void)headPalette, (void)bodyPalette;
        (void)optionBits;
    }
    virtual void SetBodySprite(int job) { (void)job; }
    virtual void SetHead(int head) { (void)head; }
    virtual void SetWeapon(int weapon) { (void)weapon; }
    virtual void SetWeaponLayers(int weapon) { (void)weapon; }
    virtual void SetAccessory1(int value) { (void)value; }
    virtual void SetAccessory2(int value) { (void)value; }
    virtual void SetAccessory3(int value) { (void)value; }
    virtual void SetShield(int shield) { (void)shield; }
    virtual void SetLookExtra(int value) { (void)value; }
    virtual void UpdateImf() {}
    virtual void RefreshHeadPalette() {}
    virtual void RefreshBodyPalette() {}
    virtual void SetBodyPalette(int n) { (void)n; }
    virtual void SetHeadPalette(int n) { (void)n; }
    virtual int GetWeapon() { return -1; }
    virtual void UpdateMoveFrame();
    virtual int GetAttackFrame();
    virtual void MakeCorpse();
    virtual void SetAttackSpeed(int value);
    virtual void SetRemoteParam(int value) { (void)value; }
    virtual void SetRemoteParam2(int a, int b) {
        (void)a;
        (void)b;
    }
    virtual void SetOptionValue(int a, int b) {
        (void)a;
        (void)b;
    }
    virtual int GetNpcLocationRadius();
    virtual void SetGuildInfo(int guildId, int emblemVersion);
    virtual int GetGuildId() { return m_guildId; }
    virtual int GetEmblemVersion() { return m_emblemVersion; }
    virtual AICommandMsg* GetAICommand(int kind);
    virtual void SetAICommand(const AICommandMsg& record, int kind);
    virtual AICommandMsg* GetAIReservedCommand(int kind);
    virtual void SetAIReservedCommand(const AICommandMsg& record, int kind);

    // Sprite job and disguise.
    void SetJob(int job);
    int SpriteJobOf() const;
    static int SpriteJobOfJob(int job, uint32_t optionBits);
    static bool IsPcJob(int job);
    void SetSex(int value) { m_sex = value & 1; }
    int GetDisguiseId() const;
    void SetDisguise(int job, int kind);
    // A disguise that wins over the three kinds; no packet or step gives one.
    void SetDisguiseDirect(int job);
    static int GetDisguiseKindOfStatus(int status);
    void SetSpriteHeightMark(int value);

    void UpdateCurAction();
    void AddWalkDistance(const Vector3d& from);
    bool FindPath(int startX, int startY, int startSubX, int startSubY, int goalX, int goalY,
                  int moveSpeed);
    void SetAction(int group, int startFrame, int endFrame, int group2, int frame2, int timed,
                   uint32_t durationMs, int loop);
    void SetActionSequence(int g1, int f1, int g2, int f2, int g3, int f3, int g4, int f4, int g5,
                           int f5, int timed, uint32_t durationMs, int loop);
    void SetActionStepDivisor(int n);
    void SetActionDuration(uint32_t ms);
    void StepColor(int dAlpha, int dRed, int dGreen, int dBlue);
    void UpdateScreenPos(const Matrix& view);
    void UpdateAttachedWindows();
    void StartFadeOut();
    bool UpdateFadeOut();
    void ProcessHitQueue();
    void ShootProjectile(uint32_t targetGid, int speed);
    void DetachRenderObject(const CRenderObject* object);
    void RemoveStatusEffects();
    void ClearStatusSlotsByKind(int kind);
    void FreezeIfBodyState();
    void AttachEmblem();
    void SetGroupMemberFlag(int value) { m_group = value; }
    void SetPickTag(int value) { m_pickTag = value; }
    bool HasHomunAI() const;
    bool HasMercenaryAI() const;
    // A player copy at the record's place; nothing while player characters cannot be made.
    struct PlayerImageRecord {
        int job = 0, sex = 0, head = 0;
        float x = 0, y = 0, z = 0;
        int alpha = -1;
    };
    void SpawnPlayerImage(const PlayerImageRecord& record);
    static ActorHitInfo MakeHitRecord(int message, int value, uint32_t dueTime, uint32_t targetId,
                                      uint32_t attackerId, int cellX, int cellY, int hitEffect,
                                      int secondEffect, int total, float hurtFactor);

    // The ms from now until the attack frame of the motion.
    int AttackFrameDelay() const;

    // ---- message handlers of the entry and movement (actor_entry.cpp), attack and hit
    // (actor_attacks.cpp) and skill (actor_skills.cpp) families, each with the arguments of
    // SendMsg; records come by pointer in a and are checked for null.
    intptr_t OnMove(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                    intptr_t d);
    intptr_t OnEnterStand(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                          intptr_t d);
    intptr_t OnEnterNew(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                        intptr_t d);
    intptr_t OnEnterMoving(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d);
    intptr_t OnEnterNewMoving(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d);
    intptr_t OnSlideToCell(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d);
    intptr_t OnDash(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                    intptr_t d);
    intptr_t OnPlaceAtCell(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d);
    intptr_t OnDie(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                   intptr_t d);
    intptr_t OnDead(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                    intptr_t d);
    intptr_t OnStandUp(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                       intptr_t d);
    intptr_t OnLeave(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d);
    intptr_t OnAttack(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                      intptr_t d);
    // AM_QUEUE_HIT, AM_QUEUE_HIT_MARK and AM_QUEUE_HIT_PLAIN.
    intptr_t OnQueueHit(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                        intptr_t d);
    // The landing messages 26, 39, 93, 94, 96, 97, 111, 129 and 132.
    intptr_t OnHitLands(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                        intptr_t d);
    intptr_t OnAttackPose(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                          intptr_t d);
    intptr_t OnDamageNumber(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d);
    intptr_t OnNoDamageMark(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d);
    intptr_t OnSkillOnActor(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d);
    intptr_t OnSkillOnCell(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d);

    // ---- message handlers of the simple messages (actor_messages.cpp), the status change
    // (actor_status.cpp) and the status options (actor_status_options.cpp), with the same
    // arguments.
    intptr_t OnChatBalloon(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d);
    // AM_EFFECT_7, AM_EFFECT_68, AM_EFFECT_336 and the effect 790 pair.
    intptr_t OnStartEffect(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d);
    intptr_t OnEmotion(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                       intptr_t d);
    // The chat-room, shop and buying-store titles, on and off.
    intptr_t OnTitle(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d);
    intptr_t OnAttachedGone(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d);
    // AM_CART_ON and both numbers of AM_CART_OFF.
    intptr_t OnCart(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                    intptr_t d);
    // The on and off messages of the marks kept in m_attached.
    intptr_t OnKeptMark(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                        intptr_t d);
    intptr_t OnOneShotMark(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d);
    intptr_t OnSetTarget(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                         intptr_t d);
    intptr_t OnCastBar(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                       intptr_t d);
    intptr_t OnCastBarOff(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                          intptr_t d);
    intptr_t OnCompanion(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                         intptr_t d);
    intptr_t OnMount(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d);
    intptr_t OnEmotion34Off(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d);
    intptr_t OnTint(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                    intptr_t d);
    intptr_t OnTintOff(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                       intptr_t d);
    intptr_t OnStatusOptions(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d);
    intptr_t OnStatus(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                      intptr_t d);
    intptr_t OnAura(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                    intptr_t d);

    // Status options and the periodic status visuals.
    void SetStatusOptions(int bodyState, uint32_t effectState, uint32_t healthState, int announce);
    void ProcessStatusVisuals();
    void ShowPartyMark(uint32_t id);
    void SetSpiritSpheres(int kind, int count);

    // Motion states.
    int StateActionGroup(int state) const;
    static int StateActionGroupSimple(int state);

    int m_statusSlots[5] = {};
    int m_cellX = 0;
    int m_cellY = 0;
    int m_moveSpeed = 0;
    int m_isCastStarted = 0;
    int m_stateLock = 0;
    int m_pendingSound = 0;
    int m_afterMoveMotion = 0;
    UIWindow* m_emblemWnd = nullptr;
    UIWindow* m_wordWnd = nullptr;
    char m_pendingSoundName[128] = {};
    PathInfo m_path;
    uint32_t m_moveStartServerTime = 0;
    uint8_t m_keepDirection = 0;
    int m_pathIndex = -1;
    float m_walkDistance = 0.0f;
    uint32_t m_lastProcessTime = 0;
    uint32_t m_lastServerTime = 0;
    uint32_t m_balloonTime = 0;
    uint32_t m_targetGid = 0;
    float m_attackMotion = -1.0f;
    ActorGid m_gid{this};
    int m_job = 0;
    int m_sex = 0;
    UIWindow* m_chatBalloon = nullptr;
    UIWindow* m_chatRoomTitle = nullptr;
    UIWindow* m_merchantShopTitle = nullptr;
    UIWindow* m_castGauge = nullptr;
    UIWindow* m_buyingStoreTitle = nullptr;
    uint32_t m_freezeUntil = 0;
    uint32_t m_petTalkTime = 0;
    uint32_t m_castEndTime = 0;
    uint32_t m_castStartTime = 0;
    int m_balloonWidth = 0;
    int m_balloonHeight = 0;
    int m_xSize = 0;
    int m_ySize = 0;
    int m_monsterKind = 0;
    // In arrival order; a vector so that a warm queue takes and delivers hits without
    // allocating.
    std::vector<ActorHitInfo> m_hitQueue;
    int m_dieWhenQueueEmpty = 0;
    int m_auraShown = 0;
    uint8_t m_auraMark = 0;
    int m_bodyState = 0;
    uint32_t m_effectState = 0;
    uint32_t m_healthState = 0;
    int m_pickTag = 0;
    int m_bodyStyle = 0;
    float m_knockbackX = 0.0f;
    float m_knockbackZ = 0.0f;
    int m_statusTick = 3600;
    uint32_t m_fadeOutEnd = 0;
    int m_modelKind = 0;
    int m_group = 0;
    int m_guildId = 0;
    int m_emblemVersion = 0;
    int m_noDamageCount = 0;
    int m_lastPlayerDamage = 0;
    int m_cartKind = 0;
    // Owned by the actor, which closes and deletes them.
    std::unique_ptr<CMercenaryAI> m_homunAI;
    std::unique_ptr<CMercenaryAI> m_mercenaryAI;
    uint8_t m_objectType = 4;
    // The level the appearance packets give; the level aura and replays read it.
    int m_level = 0;
    // Darkened by the appearance flags: the first by a plain darkening, the second always.
    uint8_t m_isDarkened = 0;
    uint8_t m_isDarkenedLook = 0;
    AICommandMsg m_aiCommands[4];
    CRenderObject* m_attached[kAttachedCount] = {};
    std::list<CRenderObject*> m_attachedList;
    int m_disguise[3] = {-1, -1, -1};
    int m_disguiseDirect = -1;
    int m_spriteHeightMark = 0;
    int m_spiritKind = 0; // 1 water, 2 stone, 3 fire, 4 lightning, 5 spirit
    int m_spiritCount = 0;
    // The battleground team and mark the server gives, and the lock of two actors by a skill:
    // the held one is flagged, both are darkened.
    uint8_t m_teamNumber = 0;
    uint16_t m_markValue2 = 0;
    uint8_t m_isHeld = 0;
    // A dead body: no id finds it and it sends nothing under its id, so that a new actor can
    // take the id while the body still lies there.
    uint8_t m_isDeadBody = 0;

protected:
    bool IsLocalPlayer() const;
    // A mark of a sprite kind made by the game mode, following this actor; null when none
    // could be made.
    CRenderObject* AttachMark(int kind);
    // The kept mark of a slot finishes and the slot is emptied.
    void DropKeptMark(int slot);
    // The own status looks start their effects the way the status change does.
    friend void ApplyOwnStatusVisuals(CGameActor* actor);
    // Every instance of the effect removed.
    void RemoveAllEffects(int effectId);
    void StartEffect(int effectId);
    // Started and given message 44 with the two values.
    void StartCountedEffect(int effectId, int first, int second);
    // Started and given message 14 with the offset.
    void StartEffectAt(int effectId, float x, float y, float z);
    // Every instance removed; one started when on.
    void ToggleEffect(int effectId, bool on);
    void ShowParticleStatus(int type, bool on);
    void ShowOrbSlot(int slot, bool one, int value);
    void ShowSpecialStatus(int status, bool on, bool one, int value);
    void SetAlternateBody(bool on);
    // The cart, companion and marks an actor hides with and shows again with.
    void HideAttached();
    void ShowAttached();
    void LoseShadow();
    void LeaveBodyState(int body);
    void EnterBodyState(int body, int announce);
    void ShowHealthState(uint32_t health, int announce);
    // The actor a target id names: the local player or a world actor.
    CGameActor* FindTarget(uint32_t id) const;
    void PlaceOnGround(float x, float z);
    void ProcessWalk(uint32_t serverTime);
    // The own pet, standing a while, may say something and show a face.
    void PetRemarksOnStanding();
    void EnterState(int state, int group);
    void StartScriptedMotion(int timed, uint32_t durationMs, int loop, bool sequence);
    // The scripted pose of a state, from the table of poses.
    void StartPose(int state, int group);
    // The target of an attack or skill: the local player, a world actor or a ground skill
    // object; null when the id names none of them.
    CGameActor* FindAttackTarget(uint32_t id) const;
    // Puts the actor on the cell's centre at the ground's height there.
    void PlaceAtCell(int cellX, int cellY);
    // The place, facing, sizes, cell, pet mark and status words of an entry.
    void StandAtEntry(const ActorEntryInfo& e);
    // The speed, start, looks and status words of a walking entry; its job becomes the sprite
    // job.
    void TakeMoveEntry(ActorMoveEntryInfo& e, int nameFlag);
    // Walks the path to the goal when there is one; false, and nothing changed, when not.
    bool WalkTo(int x0, int y0, int subX0, int subY0, int x1, int y1, int speed);
    // The hit count of a record: 1 outside 1 to 36.
    static int ClampHitCount(int count);
    // The target's position, or without one the point mirrored through this actor.
    Vector3d TargetPointOf(const CGameActor* target) const;
    // Marks the actor a dead body (AM_DEAD).
    void MarkDeadBody();
    // Plays a wave at the actor, placed relative to the local player.
    void PlayWaveHere(const char* name) const;
    // The chat line of a landing hit that the local player or the party dealt or took.
    void PrintHitLine(const ActorHitInfo& hit);
    // A body the server reported dead while hits were queued dies with the last of them.
    void DieIfLastHit();
    // Removes the attached damage digits of a kind from the actor and the world.
    void RemoveNumbersOfKind(int kind);
    // The caster's extra motion, shake, wave and effects of some skills used on an actor.
    void StartCasterExtras(int skill, CGameActor* target, const Vector3d& targetPos);
    // Sends the record to the target as a queue message with the running total.
    static void QueueHitOn(CGameActor* target, CGameObject* sender, int message, ActorHitInfo& hit,
                           int total);
};
