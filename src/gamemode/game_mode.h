#pragma once
// The game mode (mode type 1). Its frame pumps the messages, reads the mouse, runs the timed
// tasks, steps the world and its camera as the frame timer asks and draws the world and the
// shared overlays; actors and packets come with the game-mode subsystem.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "session/drag_info.h"
#include "session/skill_attack_range.h"
#include "world/game_services.h"

class CGameActor;
class CGameObject;
class CMousePointer;
class CMsgEffect;
class CSkill;
class CView;
class RayQuery;
class UIPlayerGage;
class UITransBalloonText;
class UINameBalloonText;
class UIWindow;
class CWorld;
class ItemInfo;
class PacketIn;
struct PickEntry;
struct Vector3d;

class CGameMode : public CMode, public CGameServices {
public:
    CGameMode();
    ~CGameMode() override;

    int Run() override;
    void OnInit(const char* worldName) override;
    void OnUpdate() override;
    void OnExit() override;
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    CGameMode* AsGameMode() override { return this; }

    // ---- the mode's messages (gamemode/messages/): SendMsg runs the handler of the id's row;
    // an id without one reaches the base mode here, its fourth value 0.
    virtual intptr_t PassMsgToBase(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d);
    // Notes a request of the player in m_requests; message 95's answer, else 0.
    intptr_t KeepRequest(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d);

    // A copy of the current world file name ("prontera.rsw").
    std::string GetWorldName() const override { return m_rswName; }
    const char* RswName() const override { return m_rswName; }
    // The world x and z of the centre of an altitude cell of the current map.
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const override;
    CWorld* World() const override { return m_world.get(); }
    CView* View() const override { return m_view.get(); }
    // The mode's own, offered to the windows through the services.
    void ShowTooltip(const char* text, int x, int y, uint32_t rgb) override {
        CMode::ShowTooltip(text, x, y, rgb);
    }
    void SetCursorAction(int kind) override { CMode::SetCursorAction(kind); }
    void ClearPendingAction() override { m_pendingAction = 0; }
    void ResetFollowTimes() override { m_lastFollowTime = m_followMissedTime = 0; }
    bool IsPickShifted() const override { return (m_isShiftAtPick != 0) != (m_reverseShift != 0); }
    void ClearItemUsePending() override { m_isItemUsePending = 0; }
    void SetPlayerDead() override { m_isPlayerDead = 1; }
    bool IsPlayerDead() const override { return m_isPlayerDead != 0; }
    void SetNpcTalking() override { m_isNpcTalking = 1; }
    bool DrawsMinimap() const override { return m_drawMinimap != 0; }
    void SetExchangePartnerName(const std::string& name) override { m_exchangePartnerName = name; }
    void SetMapBounds(const int32_t bounds[4]) override;
    void ForgetObject(const CGameObject* object) override;
    void ForgetAllObjects() override { m_mousePointer = nullptr; }
    void RestoreItemListPacket(bool cardTargets, const PacketIn& packet) override;
    // The name of a character by its id; empty while it is not known. The name map and its
    // request to the server come with the game mode's packets.
    std::string GetCharName(int charId);
    // One fixed world step: the particle effects, the world, the water and the camera. The step
    // of a frame that had none moves only the world and the camera.
    void StepWorld(bool withWater);
    // The world steps due in one drawn frame, and one without water when none is.
    void StepWorlds(int steps);

    std::unique_ptr<CWorld> m_world;
    std::unique_ptr<CView> m_view;
    char m_rswName[40] = {};
    // Set from the world record at load.
    int32_t m_mapBounds[4] = {0, 0, 0, 0};
    uint32_t m_backgroundColour = 0;
    // The minimap is drawn (the window manager opens its zoom window with the basic window).
    uint8_t m_drawMinimap = 1;

    // ==== The mode's state, by topic. "Reset" values are given by ResetForMap, entry values by
    // OnInit; the rest are set by the operations that use them. Times are timeGetTime ms.

    // ---- world and camera
    char m_minimapBmpName[60] = {};
    int m_isOutdoor = 0;
    int m_hasViewLimits = 0;
    int16_t m_viewLimits[9] = {};
    float m_baseViewAngle = 0.0f;

    // ---- pointer and target state
    int m_oldMouseX = 0, m_oldMouseY = 0;
    int m_rBtnDownX = 0, m_rBtnDownY = 0;
    uint32_t m_lastMoveRequestTime = 0;
    int m_canRepeatMove = 1;
    int m_pcUnderCursorId = 0;
    int m_monsterUnderCursorId = 0;
    int m_lastAttackTargetId = 0;
    int m_isAttackLocked = 0;
    // Set by mode message 26 while an attack started by a click is engaged.
    int m_isAttackHeld = 0;
    int m_hoverActorId = 0;
    UINameBalloonText* m_hoverNameBalloon = nullptr;
    UINameBalloonText* m_targetNameBalloon = nullptr;
    int m_isHoverBalloonStale = 1, m_isTargetBalloonStale = 1;
    std::vector<int> m_menuCommands;
    int m_menuTargetId = 0;
    std::string m_menuTargetName;

    // ---- targeted use
    int m_skillUseId = 0;
    int m_skillUseLevel = 0;
    UITransBalloonText* m_skillUseCaption = nullptr;
    UITransBalloonText* m_skillUseHint = nullptr;
    int m_skillUseCaptionId = -1;

    // ---- screen balloons and gauges
    UITransBalloonText* m_announceBalloon = nullptr;
    uint32_t m_announceTime = 0;
    UIPlayerGage* m_playerGage = nullptr;
    UITransBalloonText* m_stateInfoBalloon = nullptr;
    int m_statusTooltipId = -1;
    int m_nameBalloonPos = 0;
    uint32_t m_timerShowStart = 0;

    // ---- name caches
    struct NameInfo {
        std::string name, partyName, guildName, guildTitle;
    };
    std::map<int, std::string> m_actorNames;
    std::map<int, std::string> m_charNames;
    std::map<int, NameInfo> m_actorNameInfo;
    std::map<int, uint32_t> m_actorNameRequestTimes;
    std::map<int, uint32_t> m_charNameRequestTimes;
    std::map<int, int> m_pendingNameNotices;
    std::vector<int> m_markedActorIds;

    // ---- map marks
    struct MapMark {
        int x = 0, y = 0;
        uint32_t colour = 0;
        // Compass marks: the packet's type (0 expires after 15 s) and when the mark was set.
        int type = 0;
        uint32_t setTime = 0;
    };
    std::map<int, MapMark> m_partyMemberMarks;
    std::map<int, MapMark> m_guildMemberMarks;
    std::map<int, QuestMark> m_questMarks;
    std::map<int, MapMark> m_compassMarks;
    int m_bossMarkX = -1, m_bossMarkY = -1;
    uint8_t m_isBossTracking = 0;

    // ---- world bookkeeping (m_actorCells and m_pickupItemIds are declared with the actors'
    // requests below)
    std::map<int, int> m_chatRoomOwners;
    std::vector<int> m_skillUnitIds;
    std::deque<int> m_pendingEmblemGuildIds;
    struct LoopSound {
        std::string wave;
        int actorId = 0;
        int period = 0;
        uint32_t nextTime = 0;
    };
    // Held to a bound: a server cannot grow it without end.
    static constexpr size_t kMostLoopSounds = 64;
    std::vector<LoopSound> m_loopSounds;
    std::string m_illustBmpName;
    int m_illustPos = -1;

    // ---- locks and request guards (m_isItemUsePending is declared below)
    int m_isNpcTalking = 0;
    int m_isPlayerDead = 0;
    int m_isLeaving = 0;
    uint32_t m_leaveRequestTime = 0;
    std::string m_ignoreTargetName;
    int m_isChatRoomRequestPending = 0;
    uint32_t m_lastChatRoomRequestTime = 0;
    int m_isExchangeItemPending = 0;
    int m_exchangeItemAmount = 0;
    int m_exchangeState = 0;
    std::string m_exchangePartnerName;
    uint32_t m_lastItemRequestTime = 0;
    uint32_t m_lastUnequipRequestTime = 0;
    int m_isItemDropPending = 0;
    int m_isStatUpPending = 0;
    int m_isEmotionPending = 0;
    uint32_t m_lastEmotionTime = 0;
    uint32_t m_lastPlayerRequestTime = 0;
    uint32_t m_lastSkillUseTime = 0;
    uint32_t m_lastEmblemRequestTime = 0;
    uint32_t m_lastWindowRefreshTime = 0;
    uint32_t m_lastPingTime = 0;
    int m_timeReplyCount = 0;
    int m_cardIndex = 0;
    int m_proposalId = 0;
    int m_proposalCharId = 0;
    char m_partnerName[24] = {};

    // ---- chat
    std::string m_lastChatText;
    int m_chatRepeatCount = 0;
    int m_recentChatCount = 0;
    std::string m_recentChats[11];
    uint32_t m_recentChatTimes[11] = {};
    int m_chatFloodStage = 0;
    int m_chatFloodValues[3] = {};
    int m_doridoriTimes[6] = {};
    std::string m_lastWhisperName;
    std::string m_lastWhisperText;
    ChatRoomInfo m_chatRoom;

    // ---- replay, music and the drag record
    uint32_t m_replayPauseTime = 0;
    uint8_t m_isOneShotBgmPlaying = 0;
    std::string m_bgmFileName;
    uint8_t m_isCopyNameOn = 0;
    // Pending status raises by queue index: STR, AGI, LUK, INT, VIT, DEX.
    uint8_t m_statRaiseQueue[6] = {};
    uint8_t m_replayDropAccepted = 0;
    GameDragInfo m_dragInfo;
    GameDragInfo& DragInfo() override { return m_dragInfo; }
    ChatRoomInfo& ChatRoom() override { return m_chatRoom; }

    // ==== What the mode does, by family. Each family lives in the files named in its heading.

    // ---- name caches and small queries (game_mode.cpp)
    // The cached record, or an empty one after asking the server for it.
    NameInfo GetActorNameInfo(int id);
    // At most one request per id per 2500 ms; none for id 0.
    void RequestActorName(int id);
    void RequestCharName(int id);
    void ClearNameRequest(int id);
    void ClearCharNameRequest(int id);
    void AddCharNameEntry(int id, const std::string& name) override;
    const QuestMark* FindQuestMark(int key) const override;
    void AddPickupRequest(int id) override;
    bool CanAct() const;
    void NotifySkillOnSelf(int id);
    static bool IsItemId990To993(int id) { return id >= 990 && id < 994; }
    static bool IsItemId994To997(int id) { return id >= 994 && id < 998; }
    // The play time of a recording that was running, else 0.
    int StopReplayRecording();
    // Sends a packet built in a local record of `size` bytes whose first two are its id, at the
    // length the length table gives the id, never past the record.
    static bool SendZonePacket(uint8_t* record, size_t size);

    // ---- map entry and exit (map_entry.cpp), the per-map reset (map_reset.cpp), the frame
    // (frame.cpp)
    void ResetForMap();
    void ReloadWorldObjects();
    void RequestServerTime(int force);
    void PurgeSpriteCacheIfDue();
    // The camera of the new map: its limits, indoor or outdoor, start angle and distance.
    void SetupView();
    // The state a replay recorded, read back block by block when its playback starts.
    void RestoreReplayState();
    // The shortcut items, skill levels, balloon place and install path kept on leaving a map.
    void SaveLeavingSettings();
    // Steps of the frame and of the map's life whose families come later. Each keeps what the
    // mode did before it: the mouse input polls the mouse, gives the windows their turn, removes
    // a due tooltip and runs the paced emblem requests and window refresh.
    void ProcessMouseInput();
    void ProcessFollow();
    void StartMapBgm();
    void DrawMiniMap();
    void DrawRankNumbers();
    void DrawTimeAttackOverlay();
    void DrawTimeNumbers();
    void DrawDragIcon();
    void DrawSkillLevelDigits();
    void ProcessChatCommand(int command, const char* text);
    void StopChatLog();
    // The drawing half of a frame: the world through the camera, the overlays and the windows.
    void DrawFrame();
    // The world and the camera could not be made: the mode ends and the player goes back to
    // the login screen, told why.
    void FailMapEntry(const char* why);

    // ---- the zone packet pump (packets/packet_pump.cpp, packets/play_time_notices.cpp)
    // Every complete zone packet of the frame, once, to the handler of its id; a box that a
    // handler opens does not run the pump again inside it.
    void ProcessReceivedPackets();
    // The hours played since the login, on the service types that show them.
    void ShowPlayTimeNotice();
    // The text (at most 99 bytes of it) in the announcement balloon at the top of the screen;
    // the balloon is made on first use.
    void ShowAnnouncement(const char* text);
    bool m_isPumping = false;

    // ---- the appearance packets' visual effects (packets/actor_appearance_effects.cpp): the
    // level aura, the effects of the visual flags and the darkening; nothing for an id that is
    // not in the world.
    void ApplyAppearanceEffects(int id, uint32_t effectState, int level, uint32_t flags);

    // ---- cells and effect launching (map_cells.cpp). Without a map every position is cell
    // (0, 0) and every cell is blocked.
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const override;
    // The cell and the place inside it in sixteenths, 0 to 15.
    void WorldToSubCell(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX,
                        int32_t& subY) const override;
    void SubCellToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& x,
                        float& z) const override;
    // Outside the map, and types 1 and 5.
    bool IsCellBlocked(int32_t cellX, int32_t cellY) const;
    void GetPlayerCell(int32_t& cellX, int32_t& cellY) const override;
    // 1 outside the map.
    int GetCellType(int32_t cellX, int32_t cellY) const;
    static bool IsWithinCells(int x1, int y1, int x2, int y2, int range);
    // The cell cells * 5 world units from the origin towards (x, z), or the first free one of
    // its neighbours when it is blocked.
    void FindFreeCellToward(float x, float z, float originX, float originZ, int cells,
                            int32_t& cellX, int32_t& cellY) const override;
    // An upward triangle of circumradius 2 * size on the screen, queued for this frame.
    void DrawTriangle(float x, float y, float size, uint32_t colour);
    void ShowMousePointerAt(float x, float z, int highlight);
    // A particle effect when the manager knows the id, else the source's effect instance aimed
    // at the target; false when nothing was started.
    virtual bool LaunchEffectToTarget(int effectId, CGameActor* source, CGameActor* target,
                                      int preset);

    // ---- name balloons and fog (name_balloons.cpp, map_fog.cpp)
    void LoadNameBalloonPos();
    void SaveNameBalloonPos();
    void SaveInstallPath();
    void CreateNameBalloon(UINameBalloonText*& slot);
    void PlaceNameBalloon(UIWindow* balloon, CGameActor* actor);
    // The top-left corner of a bw x bh balloon in placement mode `mode` next to the screen point
    // (ax, ay) of an actor drawn at scale s, on a w x h screen; a mode outside 0..3 counts as 0.
    // The screen the balloons and the illustration are placed on: the renderer's.
    static void GetScreenSize(int& w, int& h);
    static void NameBalloonCorner(int mode, int w, int h, int bw, int bh, float s, int ax, int ay,
                                  int& x, int& y);
    void ApplyFog(int on);

    // ---- actor attachments and periodic services (actor_attachments.cpp, item_use_effects.cpp,
    // periodic_services.cpp, player_services.cpp)
    // A 3D model actor for a job whose name is a ".gr2" model, else an NPC; not yet in the world.
    CGameActor* CreateNpcActor(int job);
    // The marks above an actor, kept in its own slots: its guild emblem (none for guild 0) and
    // the word display. None over an administrator's actor or a hidden one; the actor's window
    // (made now or before) is returned, null when none.
    UIWindow* AttachEmblemWnd(CGameActor* actor, int guildId, int emblemVersion) override;
    UIWindow* AttachWordDisplayWnd(CGameActor* actor);
    // One emblem request per 5 s while guilds wait for theirs.
    void ProcessEmblemQueue();
    void UpdateIllustration();
    void PlayItemUseEffect(int itemId, int actorId);
    void ProcessLoopSounds();
    void ProcessStatRaiseQueue();
    bool IsOverweight();
    void ActOnTarget(int targetId, int flag);
    void UseSkillOnActor(int id) override;
    void RefreshPlayerInfo();
    bool HasItemInInventory(int itemId) const;
    bool CanUseItem7621() const override;
    std::string GetLocationText() const;
    // The actor followed by the repeated attack or follow step, the time of its last step and the
    // time the actor was first missed (0 while it is not); the times are reset whenever an actor
    // arrives at the end of its path.
    int m_followTargetId = 0;
    uint32_t m_lastFollowTime = 0;
    uint32_t m_followMissedTime = 0;
    // The illustration last sent to its window, so that an unchanged one is not sent again.
    int m_illustShownPos = -1;
    char m_illustShownName[256] = {};

    // ---- what the actors ask of the game mode (gamemode/game_mode_actors.cpp).
    // A walkable cell that the player can walk to; every cell of a map without an altitude
    // grid.
    bool IsReachableCell(int32_t cellX, int32_t cellY) const override;
    // The first reachable cell on the way from the cell to the player, written back; false
    // when there is none.
    bool FindReachableCell(int32_t* cellX, int32_t* cellY) const override;
    // An attack or pick-up of the local player is under way; standing up clears it.
    uint8_t m_pendingAction = 0;
    // Empty when the id has no name.
    std::string GetActorName(uint32_t id) const override;
    // ---- the world's short-lived objects (gamemode/game_mode_objects.cpp); each is appended to
    // the world's object list, which owns it; nothing is made without a world or memory.
    // The corpse of a skinned-model actor, added to the world; null without a world.
    CGameObject* MakeGrannyCorpse(const char* modelName, const Vector3d& pos,
                                  float rotation) override;
    // The corpse keeps the frame and lies facing the angle.
    void MakeCorpse(const Vector3d& pos, const char* actName, const char* sprName, int action,
                    int frame, float angle) override;
    void AddWorldObject(CGameObject* object);
    // An arrow at a point, flying after the delay in ticks.
    virtual void ShootArrowEffect(const Vector3d& from, const Vector3d& to, int startDelay);
    // An effect at a place for lifetime ticks (0 for 300); a lifetime of 333 hands the effect
    // the value as the x of its target point.
    void SpawnEffectLauncher(int effectId, const Vector3d& pos, int lifetime,
                             int value = 0) override;
    // A monster's projectile at an actor after the delay in ticks; none when the target is not
    // in the world.
    void ShootProjectileEffect(const Vector3d& from, uint32_t targetId, int delay,
                               int job) override;
    void MakeMandraAttackEffect(uint32_t targetId, int delay, int job) override;
    // The attached sprites over actors (gamemode/game_mode_msg_effects.cpp): a sprite of a
    // request kind 0 to 52 (any other kind is the plain message sprite), a message sprite in a
    // colour, an emotion. Each is added to the world; null without a world or memory.
    CMsgEffect* MakeMsgEffect(int kind, const Vector3d& pos, uint32_t ownerId) override;
    CMsgEffect* MakeMsgSprite(const Vector3d& pos, uint32_t argbColor, uint32_t ownerId) override;
    CMsgEffect* MakeEmotionEffect(const Vector3d& pos, int emotion, uint32_t ownerId) override;
    // The ground marker of the current map, made once at map entry; the world owns it.
    void CreateMousePointer();
    CMousePointer* m_mousePointer = nullptr;
    // The Shift key at the last pick, and the aimed skill's reversal of it.
    int m_isShiftAtPick = 0;
    int m_reverseShift = 0;
    // Cells of the standing actors (messages 12 and 13).
    std::map<uint32_t, std::pair<int32_t, int32_t>> m_actorCells;
    // The ground skill units the zone packets bring, added to the world and its lists; null
    // without a world or memory. The caller enters them with their messages.
    CSkill* MakeSkillUnit(uint32_t unitId, bool graffiti);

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
    // The latest kKeptRequests, oldest first; a vector, so that a full list takes a request in
    // without allocating.
    std::vector<ModeRequest> m_requests;
    // Ground items whose pick-up was asked for.
    std::set<uint32_t> m_pickupItemIds;
    // An item use was asked for and its answer has not come; standing clears it.
    int m_isItemUsePending = 0;
    int m_skillUseState = 0;

    // ==== Player control: the mouse in the world and walking (gamemode/input/)
    // The kinds of the companions' AI commands (the companions' indexes are the services').
    static constexpr int kAiMove = 1;
    static constexpr int kAiAttack = 3;
    static constexpr int kAiSkillOnTarget = 7;
    static constexpr int kAiSkillOnCell = 8;
    // A companion's pending choice: a target or a ground cell, and whether this click's press
    // was already spent on it.
    struct CompanionSelection {
        int targetId = 0;
        int32_t cellX = 0, cellY = 0;
        int targetChosen = 0;
        int consumed = 0;
    };
    CompanionSelection m_companionSelections[2];
    // Set when the wheel paged the shortcut bar; the next mouse step clears it.
    int m_isWheelUsed = 0;
    // The companion is on the map and in the world; with its AI loaded.
    bool IsCompanionOnMap(int index) const;
    CGameActor* CompanionWithAI(int index) const override;
    // The orders of a click on an actor (attack it, use the pending companion skill on it);
    // true when the click was spent on them.
    bool OrderCompanionsOnTarget(int target, bool mercenaryMayAttack);
    // The ground click's move orders; true when the click was spent on them.
    bool OrderCompanionToCell(int index, int32_t x, int32_t y);
    bool OrderMercenaryGroundSkill(int32_t x, int32_t y);
    // The click that no window and no target took: walk, aim a ground skill or turn.
    int ProcessGroundClick(int result);
    void StopFollowing();
    bool IsCellOccupied(int32_t cellX, int32_t cellY) const;
    // A path of at most 150 searched cells from the cell and its sixteenths to the goal.
    bool FindPath(int32_t fromX, int32_t fromY, int32_t subX, int32_t subY, int32_t toX,
                  int32_t toY) const;
    // The ground cell nearest along the pick ray under the mouse.
    bool FindGroundCellUnderMouse(int32_t& cellX, int32_t& cellY) const;
    // The pointer's target rules: 0 leaves the click to the ground, 1 a target took it, 2 the
    // pointer is over a target while a button is held.
    int ProcessPointerTarget(int ui, PickEntry* entry);
    int ProcessPickedObject(PickEntry* entry, int ui);
    void ProcessPlayerUnderCursor(int& result, PickEntry* entry, CGameActor* actor);
    void ProcessMonsterUnderCursor(int& result, PickEntry* entry, CGameActor* actor);
    int HoverPickedActor(PickEntry& entry, CGameActor* actor);
    int ClickPickedActor(PickEntry& entry, CGameActor* actor, int result);
    bool MayStrikeCompanion(const PickEntry& entry) const;
    int HoverCompanion(PickEntry& entry, CGameActor* actor);
    void ClickCompanion(PickEntry& entry, CGameActor* actor);
    void StartAttack(int id);
    // The secondary button released over an actor: the companion or player menu.
    void OpenActorMenu(PickEntry* entry, int ui);
    // The cursor snap over what the picker found; ui non-zero over a window.
    void SnapCursorToPick(const PickEntry* entry, int ui);

    // ==== player control: balloons, camera, screen numbers, mini-map (overlay/, map_camera.cpp)
    // ---- hover and target balloons, captions (overlay/name_captions.cpp)
    void ShowHoverBalloon(int id);
    void FillHoverBalloon(CGameActor* actor);
    void FillTargetBalloon(CGameActor* actor);
    // The followed actor's balloon, else the last attacked one's while an attack is held.
    void UpdateTargetBalloon();
    // Once a frame from the mouse step: stale balloons go, the announcement times out, the
    // targeting caption and the player gauge follow.
    void UpdateScreenBalloons();
    uint32_t GetNameColor(int job, int id) const;
    // A monster's name colour by the level gap to the player: grey far below, red far above.
    static uint32_t LevelNameColor(int playerLevel, int actorLevel, uint32_t colour);
    void ShowShutdownNotice();

    // ---- camera: entry, right button, wheel, see-through models, cursor snap (map_camera.cpp)
    // ui: the window manager's mouse result of the frame, non-zero over a window.
    void ZoomCameraByWheel(int ui);
    void MakeModelsSeeThrough();
    void ProcessCameraInput();
    // What the picker found under the cursor, for the cursor snap.
    struct SnapPick {
        float left = 0, top = 0, right = 0, bottom = 0;
        int job = 0;
        int pickKind = 0;
    };
    void SnapCursorToTarget(const SnapPick* pick, int noSnap);
    // A key held now, read through the window manager's key seam (tests put theirs in).
    static bool IsKeyHeld(int virtualKey);
    // The camera rights 5 (free zoom) and 6 (free rotation) of the own account. The rights
    // change only what this client offers.
    int m_mayZoomFreely = 0;
    int m_mayRotateFreely = 0;

    // ---- screen numbers and the drag icon (overlay/screen_numbers.cpp)
    void DrawTimeNumbers(uint32_t value, int kind);
    void DrawTimeAttack();
    void ClearDragInfo();
    // The dragged item's display name, empty when none.
    std::string GetDragItemName() const override;
    // When the frame countdown (timer kind 3) was last stepped.
    uint32_t m_timerFrameTime = 0;
    // The g_rankOneSince the time-attack animation was started for.
    uint32_t m_timeAttackSince = 0;

    // ---- the mini-map (overlay/mini_map.cpp, overlay/map_marks.cpp)
    // The drawing view: the shown part of the picture (0..1) and the map it shows.
    struct MiniMapView {
        float left = 0, top = 0, right = 1, bottom = 1;
        float zoom = 1;
        int mapW = 0, mapH = 0;
        int screenW = 0;
    };
    // The view window of a zoom around cell (cx, cy) on a mapW x mapH map; false for a zero map
    // size or zoom.
    static bool MiniMapWindow(int cx, int cy, int mapW, int mapH, float zoom, MiniMapView& view);
    void DrawMiniMapMark(const MiniMapView& view, int x, int y, int size, const char* picture,
                         int kind, uint32_t colour, bool pinToEdge);
    void DrawCompassMarks(const MiniMapView& view);
    void DrawMemberMarks(const MiniMapView& view);
    void EraseCompassMark(int id);
    void ResolvePendingNameNotice(int charId, const char* name);
    bool IsPickupRequested(int id) const override;
    void ForgetPickupRequest(int id);
    bool IsMarkedActor(int id) const;

    // ---- chat out, the flood guard and the chant (messages/chat_messages.cpp,
    // messages/chat_flood_guard.cpp)
    static constexpr int kChatRepeatMsg = 49;
    static constexpr int kFloodMuteKind = 2;
    static constexpr int kFloodMuteMinutes = 10;
    // The third identical line in a row is refused (told, and the input emptied) unless the
    // server or service type lets it through.
    bool IsChatRepeatRefused(int count);
    // The own account's 10-minute mute request; none on server type 3.
    void SendChatFloodPenalty();
    // Notes a public line in the history and applies the 10 s, 30 s and 90 s rules.
    void GuardChatFlood(const std::string& line);
    void RecordChatRepeatEvent(uint32_t now);
    // The chant's three lines: true when the walk of the guard ends here.
    bool CheckChant();

    // ---- slash commands (chatcmd/chat_commands.cpp, chatcmd/chat_command_table.cpp)
    // The command with the parser's argument list (argument 1, 2, 3).
    void RunChatCommandLine(int command, const std::vector<std::string>& args);
    void RunSpecialChatCommand(int command, const std::vector<std::string>& args);
    void RunPlayerChatCommand(int command, const std::vector<std::string>& args);
    void Doridori(class CPlayer& player);
    void RunChatCommandSet(int command);
    // http and https addresses only, in the embedded browser.
    void OpenChatCommandWeb(const std::string& address);

    // ---- chat, broadcast, whisper-result and chat-room packets (packets/chat.cpp,
    // packets/broadcasts.cpp, packets/whisper_results.cpp, packets/chat_rooms.cpp)
    // A chat line for the auto-save log; the log itself belongs to the chat commands.
    void AppendChatLog(const char* line);
    // The announcement balloon with the text cut into lines of 72 bytes, each in the colour.
    void ShowColouredAnnouncement(const std::string& text, uint32_t colour);
    // The announcement balloon word-wrapped at 72 bytes in one text colour.
    void ShowTextAnnouncement(const std::string& text, uint32_t colour);
    // The announcement balloon made when missing, stamped now and placed at the top centre.
    UITransBalloonText* TouchAnnounceBalloon();
    void PlaceAnnounceBalloon();

    // ---- World population: the connect of a move to another zone server
    // (packets/zone_changes.cpp). The connect runs without blocking; the pump looks at its
    // outcome before it touches the connection, and a refused one takes the move's failure path.
    bool m_isServerMoveConnecting = false;
    // False while the connect is under way or once it failed (the pump then stops for the call).
    bool AwaitServerMoveConnect();

    // ---- Items: the drag record, its replayed drops and the replay's status timers
    // (drag_record.cpp, drag_replay_hooks.cpp)
    // Ends any drag, then carries the item when it has an index.
    void SetDragItem(int kind, const ItemInfo& item, int count, int extra) override;
    void SetDragSkill(int kind, int skillId, const char* skillName, int level, int extra) override;
    // The dragged item is the one an item operation holds until its answer: the drag ends and
    // the player is told.
    bool IsDragItemLocked() override;
    // A user-interface record of a replay being played back; one whose lengths do not fit the
    // packet or its kind is refused.
    void PlayInterfaceRecord(const PacketIn& record);
    void PlayDropRecord(const PacketIn& record);
    // A recorded drop of a source kind on a window is played back.
    bool IsReplayDropAllowed(int windowId, int kind) const;
    // The replay's block of running statuses: the offset reached, -1 when it holds none.
    int RestoreStatusTimers(const std::vector<uint8_t>& block);
    // The user-interface records the mode plays back: chat-room settings, a special skill use
    // and a whisper, each read only inside its own length.
    void PlayChatRoomRecord(const PacketIn& record);
    void PlayModeMessageRecord(const PacketIn& record);
    void PlayWhisperRecord(const PacketIn& record);
    // ---- Replay hooks (drag_replay_hooks.cpp)
    // 1 on resume, 0 on pause: the replay clock does not count the time paused.
    void NoteReplayPause(int resuming);
    // The player and every actor take the replay's speed factor.
    void ApplyReplaySpeed();
    // While recording: the kept chat-room settings, the password left out.
    void RecordChatRoomSettings();
    // While recording, message 69 with use id 10000 is written and true; anything else false.
    bool RecordSpecialSkillUse(int message, int useId, intptr_t value2, intptr_t value3);
    // Whispers stay out of replay files: this writes nothing.
    void RecordWhisper(const char* name, const char* text);
    // While a replay plays back with this set, the drag is not ended by the cancel message.
    uint8_t m_replayDropHold = 0;

    // ---- Replay: the mode's own state blocks (replay_state_blocks.cpp)
    // Written when a recording starts: the world's actors (14), ground items (15), skill units
    // (16), running statuses (17), the empty block (21) and the NPC talk flag (22).
    std::vector<uint8_t> WriteActorStateBlock();
    std::vector<uint8_t> WriteGroundItemStateBlock();
    std::vector<uint8_t> WriteSkillUnitStateBlock();
    std::vector<uint8_t> WriteStatusStateBlock();
    std::vector<uint8_t> WriteEmptyStateBlock();
    std::vector<uint8_t> WriteNpcTalkStateBlock();
    // Read back when a playback starts, through the packet handlers: the offset past the end
    // tag, or -1 for an empty block.
    int ReadActorStateBlock(const std::vector<uint8_t>& block);
    int ReadGroundItemStateBlock(const std::vector<uint8_t>& block);
    int ReadSkillUnitStateBlock(const std::vector<uint8_t>& block);
    int SkipStateBlock(const std::vector<uint8_t>& block);
    int RestoreModeState(const std::vector<uint8_t>& block);
    // The actor as the zone server would show it: the moving form (0x0856) with its walk from
    // where it is now to its target cell, or the standing form (0x0857), then its known name.
    std::vector<uint8_t> BuildActorAppearance(CGameActor& actor, bool moving) const;
    // The mode's blocks in the order a recording writes them (21, 17, 14, 15, 16, 22).
    struct StateBlockWriter {
        int kind;
        std::vector<uint8_t> (CGameMode::*write)();
    };
    static std::span<const StateBlockWriter> StateBlockWriters();

    // ---- Status changes (packets/status_changes.cpp)
    // A status of an actor starts (isOn non-zero) or ends, with the ms it has left (9999 for no
    // end) and the values it comes with; the third value is not used.
    void ApplyStatusChange(uint32_t actorId, int isOn, int statusId, uint32_t remainingTime,
                           int32_t value1, int32_t value2, int32_t value3);

    // ---- Chat: the auto-save log, the further slash commands and the status-icon texts
    // (chatcmd/chat_log.cpp, chatcmd/chat_command_extras.cpp, status_icon_texts.cpp)
    // Picks the log's file name in the base folder's "Chat" folder, made private to the user;
    // false, and no log, without the permission or when the folder cannot be made.
    bool StartChatLog();
    // The "/autosavechat" switch: on only when the log could start.
    void ToggleChatAutoSave();
    void RunMoreChatCommand(int command, const std::vector<std::string>& args);
    void RunDisplayChatCommand(int command, const std::vector<std::string>& args);
    void RunRequestChatCommand(int command, const std::vector<std::string>& args);
    // The first actor whose cached name is the name exactly; 0 for none.
    int FindActorIdByName(const std::string& name) const;
    void PrintWhere();
    void PrintChatHelp();
    void GreetFriends(const std::vector<std::string>& args);
    void StartChatNavigation(int command, const std::vector<std::string>& args);
    void OpenChatRoomOrShop();
    // The description of the status icon under the mouse, in m_stateInfoBalloon.
    void UpdateStatusTooltip(int x, int y);
    void BuildStatusTooltip(int id, int position, int rows, int timeLine,
                            const std::string& timeText);
    // A running status of the player; never the ids 40 and 42.
    bool IsStatusActive(int statusId) const override;
    // The time left of a running status ("1 h 2 m 5 s" in the message texts), empty when it has
    // no end or is not running; foundId gets the id of the entry found (42 stands for 12).
    std::string GetStatusTimeText(int statusId, int& foundId) const;
    // The rays cast into the map's tree each frame (the mouse's cell, the models before the
    // player) keep their leaf list, so that a steady frame allocates nothing for them.
    RayQuery& KeptRayQuery() const;
    mutable std::unique_ptr<RayQuery> m_rayQuery;
};

// The camera values in use (map_camera.cpp); the indoor and outdoor pairs are the session's.
extern float g_viewLatitude;
extern float g_viewDistance;
// The screen timer the timer packets set (overlay/screen_numbers.cpp): its switch, its kind
// 0..3 and its value, and when the player reached PvP rank 1 (0 when not rank 1).
extern int g_isTimerShown;
extern int g_timerKind;
extern int g_timerValue;
extern uint32_t g_rankOneSince;
// The step of the time-attack animation.
extern int g_timeAttackFrame;

// ---- life cycle: what the mini-map drawing keeps of its bounds (left, top, right, bottom); a
// new map starts them at 0.
extern int g_miniMapBounds[4];
