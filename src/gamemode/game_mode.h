#pragma once
// The game mode (mode type 1). Its frame pumps the messages, reads the mouse, runs the timed
// tasks, steps the world and its camera as the frame timer asks and draws the world and the
// shared overlays; actors and packets come with the game-mode subsystem.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/mode.h"
#include "gamemode/mode_messages.h"

class CGameActor;
class CGameObject;
class CMousePointer;
class CMsgEffect;
class CNpc;
class CSkill;
class CView;
class UIWindow;
class CWorld;
struct Vector3d;

// The number of fixed world steps due in this drawn frame; 0 tells the objects to hold still.
extern int g_frameSteps;

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    int Run() override;
    void OnInit(const char* worldName) override;
    void OnUpdate() override;
    void OnExit() override;
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    CGameMode* AsGameMode() override { return this; }

    // A copy of the current world file name ("prontera.rsw").
    std::string GetWorldName() const { return m_rswName; }
    // The world x and z of the centre of an altitude cell of the current map.
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const;
    // The name of a character by its id; empty while it is not known. The name map and its
    // request to the server come with the game mode's packets.
    std::string GetCharName(int charId);
    // One fixed world step: the particle effects, the world, the water and the camera. The step
    // of a frame that had none moves only the world and the camera.
    void StepWorld(bool withWater);
    // The world steps due in one drawn frame, and one without water when none is.
    void StepWorlds(int steps);

    int m_worldSteps = 0;
    uint32_t m_lastSpritePurge = 0;
    std::unique_ptr<CWorld> m_world;
    // Stat raises asked for by chat command: STR, AGI, LUK, INT, VIT, DEX.
    uint8_t m_pendingStatRaises[6] = {};
    // The text of the next whisper the mode sends.
    std::string m_whisperText;
    // The player a deal is being arranged with; the deal window is given it when the deal opens.
    void SetDealPartnerName(std::string name);
    std::string m_dealPartnerName;
    std::unique_ptr<CView> m_view;
    char m_rswName[40] = {};
    // Set from the world record at load.
    int32_t m_mapBounds[4] = {0, 0, 0, 0};
    uint32_t m_backgroundColour = 0;
    // The minimap is drawn (the window manager opens its zoom window with the basic window).
    uint8_t m_drawMinimap = 1;

    // ---- what the actors ask of the game mode (gamemode/game_mode_actors.cpp).
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const;
    // A walkable cell that the player can walk to; every cell of a map without an altitude
    // grid.
    bool IsReachableCell(int32_t cellX, int32_t cellY) const;
    // The first reachable cell on the way from the cell to the player, written back; false
    // when there is none.
    bool FindReachableCell(int32_t* cellX, int32_t* cellY) const;
    // The cell and the place inside it in sixteenths, 0 to 15.
    void WorldToSubCell(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX,
                        int32_t& subY) const;
    // An attack or pick-up of the local player is under way; standing up clears it.
    uint8_t m_pendingAction = 0;
    // Empty when the id has no name.
    std::string GetActorName(uint32_t id) const;
    // The marks above an actor: its guild emblem (none for guild 0) and the battlefield
    // mark, one of each per actor; an open one is returned again.
    UIWindow* AttachEmblemWnd(CGameActor* actor, int guildId, int emblemVersion);
    UIWindow* AttachWordDisplayWnd(CGameActor* actor);
    std::map<uint32_t, UIWindow*> m_emblemWnds;
    std::map<uint32_t, UIWindow*> m_wordDisplayWnds;
    // ---- the world's short-lived objects (gamemode/game_mode_objects.cpp); each is appended to
    // the world's object list, which owns it; nothing is made without a world or memory.
    void SubCellToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& x,
                        float& z) const;
    // The corpse of a skinned-model actor, added to the world; null without a world.
    CGameObject* MakeGrannyCorpse(const char* modelName, const Vector3d& pos, float rotation);
    // The corpse keeps the frame and lies facing the angle.
    void MakeCorpse(const Vector3d& pos, const char* actName, const char* sprName, int action,
                    int frame, float angle);
    void MakeBlowEffect(const Vector3d& pos, bool red = false);
    // One digit object per decimal digit of the value held to 0..9999.
    void MakeNumberEffect(int value, uint32_t argbColor, const Vector3d& pos);
    void AddWorldObject(CGameObject* object);
    // The flown effects come with the effect subsystem.
    virtual void LaunchEffectToTarget(int effectId, CGameActor* caster, CGameActor* target,
                                      int option);
    // An arrow at a point, flying after the delay in ticks.
    virtual void ShootArrowEffect(const Vector3d& from, const Vector3d& to, int startDelay);
    // An effect at a place for lifetime ticks (0 for 300).
    virtual void SpawnEffectLauncher(int effectId, const Vector3d& pos, int lifetime);
    // A monster's projectile at an actor after the delay in ticks; none when the target is not
    // in the world.
    void ShootProjectileEffect(const Vector3d& from, uint32_t targetId, int delay, int job);
    void MakeMandraAttackEffect(uint32_t targetId, int delay, int job);
    // The attached sprites over actors (gamemode/game_mode_msg_effects.cpp): a sprite of a
    // request kind 0 to 52 (any other kind is the plain message sprite), a message sprite in a
    // colour, an emotion. Each is added to the world; null without a world or memory.
    virtual CMsgEffect* MakeMsgEffect(int kind, const Vector3d& pos, uint32_t ownerId);
    virtual CMsgEffect* MakeMsgSprite(const Vector3d& pos, uint32_t argbColor, uint32_t ownerId);
    virtual CMsgEffect* MakeEmotionEffect(const Vector3d& pos, int emotion, uint32_t ownerId);
    // Least bodies of requests whose owners are still to come: the state asked for, the
    // mouse-hold state with its two actor ids, the own emotion mark's flag and the last pet
    // talk asked for.
    int m_requestedState = -1;
    int m_mouseHoldState = 0;
    uint32_t m_mouseHoldIds[2] = {0, 0};
    int m_ownEmotionMark = 0;
    int m_lastPetTalk = -1;
    // The ground marker of the current map, made once at map entry; the world owns it.
    void CreateMousePointer();
    CMousePointer* m_mousePointer = nullptr;
    // The Shift key at the last pick, and the aimed skill's reversal of it.
    int m_isShiftAtPick = 0;
    int m_reverseShift = 0;
    // Reset whenever an actor arrives at the end of its path.
    uint32_t m_followTimers[2] = {0, 0};
    // Cells of the standing actors (messages 12 and 13).
    std::map<uint32_t, std::pair<int32_t, int32_t>> m_actorCells;
    // The NPC actors and ground skill units the zone packets bring, added to the world and its
    // lists; null without a world or memory. The caller enters them with their messages.
    CNpc* MakeNpc(uint32_t id);
    CSkill* MakeSkillUnit(uint32_t unitId, bool graffiti);
    // The marks over NPCs that the zone server names, by NPC id.
    struct NpcMark {
        int16_t icon = 0;
        int16_t color = 0;
    };
    std::map<uint32_t, NpcMark> m_npcMarks;
    const NpcMark* FindNpcMark(uint32_t id) const {
        auto it = m_npcMarks.find(id);
        return it == m_npcMarks.end() ? nullptr : &it->second;
    }
    // Guilds whose emblem is to be asked for (message 126).
    std::set<int> m_emblemRequests;

    // ---- what the local player asks of the game mode (gamemode/game_mode_player.cpp). The
    // requests' packets come with the game mode's messages; until then each is kept as it comes
    // (the state and the mouse-hold requests, 5 and 26, too).
    struct ModeRequest {
        int message = 0;
        intptr_t a = 0, b = 0, c = 0, d = 0;
        // Request 70's record {skill, x, y, level}, copied.
        int32_t record[4] = {};
    };
    static constexpr size_t kKeptRequests = 64;
    std::deque<ModeRequest> m_requests; // the latest kKeptRequests, oldest first
    // The cell of the point range * 5 world units from the goal towards (fromX, fromZ), or the
    // first open one of its neighbours when it is blocked.
    void GetNextCellToward(float fromX, float fromZ, float goalX, float goalZ, int32_t& cellX,
                           int32_t& cellY, int range) const;
    bool IsCellBlocked(int32_t cellX, int32_t cellY) const;
    // Ground items whose pick-up was asked for.
    std::set<uint32_t> m_pickupItemIds;
    // An item use was asked for and its answer has not come; standing clears it.
    int m_isItemUsePending = 0;
    // 1 while the own character lives; cleared when it dies.
    uint8_t m_isPlayerAlive = 1;
    int m_skillUseState = 0;

private:
    intptr_t KeepRequest(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d);
};

// The attack range in cells of a skill at a level, corrected by the data scripts.
int QuerySkillAttackRange(int skillId, int level);

// The background colour of a map by its world file name; 0 for a map not listed.
uint32_t MapBackgroundColour(const char* worldName);
