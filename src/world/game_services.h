#pragma once
// What the scene asks of the running game mode: its world and view, the map's name and cells,
// and its messages. The game mode implements it; start-up installs the road to the running one,
// so that the scene never includes the game mode.

#include <cstdint>
#include <string>

#include "session/chat_room_info.h"
#include "session/drag_info.h"

class CGameActor;
class CGameObject;
class CMsgEffect;
class CView;
class CWorld;
class ItemInfo;
class PacketIn;
class UIWindow;
struct Vector3d;

// The number of fixed world steps due in this drawn frame; 0 tells the objects to hold still.
extern int g_frameSteps;

class CGameServices {
public:
    virtual ~CGameServices() = default;

    // The companions the player orders by index.
    static constexpr int kHomunculus = 0;
    static constexpr int kMercenary = 1;
    // The quest marks the zone server puts over NPCs: the cell the mini-map shows (-1 without an
    // icon), the icon, and the value the NPC takes for the mark's colour.
    struct QuestMark {
        int cellX = 0, cellY = 0;
        int icon = 0;
        int value = 0;
    };

    // A mode message (app/mode_messages.h).
    virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;
    virtual CWorld* World() const = 0;
    virtual CView* View() const = 0;
    // The current world file name ("prontera.rsw"), as a copy and as the mode holds it.
    virtual std::string GetWorldName() const = 0;
    virtual const char* RswName() const = 0;
    // The world x and z of the centre of an altitude cell of the current map.
    virtual void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const = 0;

    // ---- cells: without a map every position is cell (0, 0) and every cell is blocked
    virtual void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const = 0;
    // The cell and the place inside it in sixteenths, 0 to 15.
    virtual void WorldToSubCell(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX,
                                int32_t& subY) const = 0;
    virtual void SubCellToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& x,
                                float& z) const = 0;
    // The cell cells * 5 world units from the origin towards (x, z), or the first free one of
    // its neighbours when it is blocked.
    virtual void FindFreeCellToward(float x, float z, float originX, float originZ, int cells,
                                    int32_t& cellX, int32_t& cellY) const = 0;
    // A walkable cell that the player can walk to.
    virtual bool IsReachableCell(int32_t cellX, int32_t cellY) const = 0;
    // The first reachable cell on the way from the cell to the player, written back; false
    // when there is none.
    virtual bool FindReachableCell(int32_t* cellX, int32_t* cellY) const = 0;
    // Empty when the id has no name.
    virtual std::string GetActorName(uint32_t id) const = 0;

    // ---- the world's short-lived objects; null without a world or memory
    virtual CGameObject* MakeGrannyCorpse(const char* modelName, const Vector3d& pos,
                                          float rotation) = 0;
    virtual void MakeCorpse(const Vector3d& pos, const char* actName, const char* sprName,
                            int action, int frame, float angle) = 0;
    // An effect at a place for lifetime ticks (0 for 300).
    virtual void SpawnEffectLauncher(int effectId, const Vector3d& pos, int lifetime,
                                     int value = 0) = 0;
    virtual void ShootProjectileEffect(const Vector3d& from, uint32_t targetId, int delay,
                                       int job) = 0;
    virtual void MakeMandraAttackEffect(uint32_t targetId, int delay, int job) = 0;
    virtual CMsgEffect* MakeMsgEffect(int kind, const Vector3d& pos, uint32_t ownerId) = 0;
    virtual CMsgEffect* MakeMsgSprite(const Vector3d& pos, uint32_t argbColor,
                                      uint32_t ownerId) = 0;
    virtual CMsgEffect* MakeEmotionEffect(const Vector3d& pos, int emotion, uint32_t ownerId) = 0;
    // The guild emblem over an actor; the actor's window, null when none.
    virtual UIWindow* AttachEmblemWnd(CGameActor* actor, int guildId, int emblemVersion) = 0;

    // ---- what the windows ask
    virtual void ShowTooltip(const char* text, int x, int y, uint32_t rgb) = 0;
    virtual void SetCursorAction(int kind) = 0;
    virtual void GetPlayerCell(int32_t& cellX, int32_t& cellY) const = 0;
    // A running status of the player.
    virtual bool IsStatusActive(int statusId) const = 0;
    // Keeps the name of a character id.
    virtual void AddCharNameEntry(int id, const std::string& name) = 0;
    virtual void UseSkillOnActor(int id) = 0;
    // The chat room the player is in, as the room's window keeps and restores it.
    virtual ChatRoomInfo& ChatRoom() = 0;

    // ---- the drag record
    virtual GameDragInfo& DragInfo() = 0;
    // Ends any drag, then carries the item when it has an index.
    virtual void SetDragItem(int kind, const ItemInfo& item, int count, int extra) = 0;
    virtual void SetDragSkill(int kind, int skillId, const char* skillName, int level,
                              int extra) = 0;
    // The dragged item is the one an item operation holds until its answer: the drag ends and
    // the player is told.
    virtual bool IsDragItemLocked() = 0;
    // The dragged item's display name, empty when none.
    virtual std::string GetDragItemName() const = 0;

    // ---- the player's state that the actors and windows settle
    // An attack or pick-up of the local player ended.
    virtual void ClearPendingAction() = 0;
    // The player stopped following: the follow timers start again.
    virtual void ResetFollowTimes() = 0;
    // The shift key held at the pick, as the shift-reverse option turns it.
    virtual bool IsPickShifted() const = 0;
    virtual void ClearItemUsePending() = 0;
    virtual void SetPlayerDead() = 0;
    virtual bool IsPlayerDead() const = 0;
    // The ground items the player asked to pick up, until they are gone.
    virtual bool IsPickupRequested(int id) const = 0;
    virtual void AddPickupRequest(int id) = 0;
    virtual void SetNpcTalking() = 0;
    virtual bool DrawsMinimap() const = 0;
    virtual void SetExchangePartnerName(const std::string& name) = 0;
    virtual bool CanUseItem7621() const = 0;
    // The quest mark of an NPC's id; null when the server named none.
    virtual const QuestMark* FindQuestMark(int key) const = 0;
    // The companion of an index when it is on the map with its AI loaded; null otherwise.
    virtual CGameActor* CompanionWithAI(int index) const = 0;

    // ---- what the world tells the mode of its map and objects
    // The map's bounds from the world record, in the mode's order.
    virtual void SetMapBounds(const int32_t bounds[4]) = 0;
    // The world deletes an object: the mode lets go of it if it points at it.
    virtual void ForgetObject(const CGameObject* object) = 0;
    // Every object of the world is gone.
    virtual void ForgetAllObjects() = 0;

    // ---- what a replay's window restores: the list packet of the identify or card window
    virtual void RestoreItemListPacket(bool cardTargets, const PacketIn& packet) = 0;
};

// The running game mode's services; null while none runs or before start-up installs the road.
CGameServices* GameServices();
// Null takes the road away.
void SetGameServices(CGameServices* (*running)());
