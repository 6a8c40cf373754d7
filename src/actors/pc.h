#pragma once
// A player character: an actor drawn as a stack of up to eight sprite layers (body, head, three
// headgear, weapon, weapon trail, shield) plus an optional robe, the layer order following the
// job's layer-order file; its look operations, entry messages, motion states, HP gauge and the
// marker of a monster disguise.

#include <cstdint>
#include <string>
#include <vector>

#include "actors/game_actor.h"

class CActRes;
class CImfRes;
class CRes;
class CSprRes;
struct SprPalette;
struct ActMotion;

// Messages only a player character handles.
enum {
    AM_PC_GAUGE = 34,
    AM_PC_GAUGE_OFF = 35,
    AM_PC_IGNORED = 77,
    AM_PC_HEAD_TURN = 100,
    AM_PC_REFRESH_LOOK = 105,
    AM_PC_REFRESH_LOOK2 = 106,
    AM_PC_MARK_VALUES = 114,
    AM_ENTER_NEW2 = 121,
    AM_ENTER_STAND2 = 124,
    AM_PC_REFRESH_LOOK3 = 136,
};

// The layers of a player character, by index.
enum {
    PC_LAYER_BODY = 0,
    PC_LAYER_HEAD = 1,
    PC_LAYER_ACCESSORY = 2,
    PC_LAYER_ACCESSORY2 = 3,
    PC_LAYER_ACCESSORY3 = 4,
    PC_LAYER_WEAPON = 5,
    PC_LAYER_TRAIL = 6,
    PC_LAYER_SHIELD = 7,
    PC_LAYER_COUNT = 8,
};

// True when the account is in the client-information list of highlighted operators.
bool IsOperatorAid(uint32_t accountId);

class CPc : public CGameActor {
public:
    CPc();
    ~CPc() override;

    // ---- behaviour
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    bool ProcessState() override;
    void SetState(int state, int flag) override;
    // The action group of a motion state of an undisguised player.
    int StateActionBase(int state) const;
    void UpdateGaugePos();
    void UpdateDisguiseMark(bool disguised);

    // ---- look
    void SetLook(int job, int sex, int head, int weapon, int accessory, int accessory2,
                 int accessory3, int shield, int headPalette, int bodyPalette) override;
    void SetLook2(int job, int sex, int head, int weaponAndShield, int accessory, int accessory2,
                  int accessory3, int ignored, int headPalette, int bodyPalette,
                  uint32_t optionBits) override;
    void SetBodySprite(int job) override;
    void SetHead(int head) override;
    void SetWeapon(int weapon) override;
    void SetWeaponLayers(int weapon) override;
    void SetAccessory1(int id) override;
    void SetAccessory2(int id) override;
    void SetAccessory3(int id) override;
    void SetShield(int shield) override;
    void SetLookExtra(int value) override { m_lookExtra = value; }
    void UpdateImf() override;
    void RefreshHeadPalette() override;
    void RefreshBodyPalette() override;
    void SetBodyPalette(int n) override;
    void SetHeadPalette(int n) override;
    int GetWeapon() override { return m_weapon; }
    void SetAttackSpeed(int value) override;
    void SetRemoteParam(int value) override;
    void SetRemoteParam2(int value, int value2) override;
    void SetOptionValue(int robe, int keep) override;

    // The body job the option bits choose for a job (mounts and the alternate body).
    int BodyJobOf(int job, uint32_t optionBits) const;
    // The class two hand items draw as together; 0 when they do not pair.
    static int DualWeaponClass(int a, int b);
    // The class a weapon class is drawn as for the actor's sprite job.
    int WeaponClassForJob(int weaponClass) const;

    // ---- layers
    void SetLayerSpr(int index, const char* name);
    void SetLayerAct(int index, const char* name);
    CSprRes* GetLayerSpr(int index) const;
    CActRes* GetLayerAct(int index) const;
    const char* GetLayerSprName(int index) const;
    const char* GetLayerActName(int index) const;
    std::vector<std::string> GetLayerSprNames() const;
    std::vector<std::string> GetLayerActNames() const;
    void SetLayerSprNames(const std::vector<std::string>& names);
    void SetLayerActNames(const std::vector<std::string>& names);

    // ---- drawing
    void Render(const Matrix& view) override;
    // The drawing Render chose; nonzero when something was submitted.
    int RenderPc(const Matrix& view);
    int RenderLayers(const Matrix& view, int copyFlag);
    int RenderOperator(const Matrix& view);
    bool IsRobeOnTop();
    // The layer drawn at a drawing slot; -1 when the layer-order file has none there.
    static int LayerAtSlot(const CImfRes* imf, int slot, int baseAction, int action, int frame);
    const ActMotion* SelectLayerMotion(int layer, const CActRes* act, int& altAction,
                                       int& useAlt) const;
    // The quad's two 1/w values from the given ones, with the layer's offset.
    void LayerDepthOffset(int layer, SpriteQuad& quad, float topOow, float bottomOow);
    void ApplyLayerEffects(SpriteQuad& quad, const SpriteBox& box, int layer,
                           const SprPalette* palette, uint32_t& mode, float shift);

    // ---- members, in the data model's order
    CRenderObject* m_disguiseMark = nullptr;
    std::string m_imfName;
    int m_paramValue = 0;
    intptr_t m_paramValue2 = 0;
    int m_headDir = 0;
    int m_head = 0;
    int m_headPalette = 0;
    int m_weapon = 0;
    int m_accessory = 0;
    int m_accessory2 = 0;
    int m_accessory3 = 0;
    int m_shield = 0;
    int m_lookExtra = 0;
    int m_plainSprite = 0;
    std::string m_headPalName;
    UIWindow* m_hpGauge = nullptr;
    int m_markCount = 0;
    intptr_t m_markValue = 0;
    int m_robe = -1;
    int m_bodyBlend = -1;
    int m_bodyLayerX = -1;
    int m_bodyLayerY = -1;
    std::vector<CSprRes*> m_sprResList;
    std::vector<CActRes*> m_actResList;

protected:
    // Steps of the world step that the local player shares.
    void StepTint();
    void PlayPendingSound();
    // The shared steps of the standing and moving entries.
    void EnterStanding(int message, ActorEntryInfo& e, int spawnKind);
    void EnterMoving(int message, ActorMoveEntryInfo& e);
    void StartAttackState(int state, bool secondMotion);
    void RefreshLook();
    void ShowGauge(int hp, int maxHp);
    void HideGauge();

    // One layer replaced: release, look up, add a reference; action first.
    void ReplaceLayer(int index, const std::string& actName, const std::string& sprName);
    void EmptyLayer(int index);
    bool IsLayerEmpty(int index) const;
    // The operator account's name for a layer (empty for the trail); false for other accounts
    // and layers.
    bool OperatorName(int index, const char* ext, std::string& name) const;
    void SetAccessoryLayer(int layer, int id);
    void SetWeaponLayer(int job, int weaponClass, int item);
    void SetTrailLayer(int job, int weaponClass, int item, int glow);
    // Per-draw state of the layered drawing, shared by the layer, robe and disguise steps.
    struct DrawState {
        float x = 0, y = 0, oow = 0;
        float scale = 1.0f, shift = 0.0f, hover = 0.0f;
        Vector3d viewPoint;
        SpriteBox box;
        int counter = 0;
        bool any = false;
    };
    // Projects the actor; false (the screen position stored) when it is behind the camera.
    bool BeginDraw(const Matrix& view, DrawState& s);
    void DrawLayer(int slot, int layer, int copyFlag, DrawState& s);
    void WidenPickBox(DrawState& s, const SpriteBox& box) const;
    template <class Each>
    void ForEachPiece(const CActRes& act, const CSprRes& spr, int action, int frame, DrawState& s,
                      Each each, int depthIndex = -1);
    void RenderRobe(int pass, DrawState& s);
    int RenderDisguise(DrawState& s);
    void FinishDraw(DrawState& s);
    static const std::string& OrcFaceName(bool act);

    // A resource looked up by name once, and again when the name changes or the manager
    // unloaded something, so that drawing builds no names.
    struct CachedRes {
        CRes* Get(const std::string& name);
        std::string key;
        CRes* res = nullptr;
        uint32_t unloadCount = 0;
        bool valid = false;
    };
    CachedRes m_imfRes, m_bodyPalRes, m_headPalRes, m_orcFaceAct, m_orcFaceSpr;
    float m_drawHover = 0.0f;

    // The head offset of this drawing, added to the headgear drawn after the head.
    float m_headOffsetX = 0.0f;
    float m_headOffsetY = 0.0f;
    int m_layerEffectToggle = 0;
    // The names each layer was given, "" for an empty one.
    std::vector<std::string> m_layerSprNames;
    std::vector<std::string> m_layerActNames;

    // Footprints behind walking characters
public:
    // Trail 1 (status word bit 0x4000) or 2 (display flag 0x8000): every n-th counted drawing
    // in a frame with a world step leaves a left, then a right print along the walking
    // direction through an effect launcher of the game mode.
    void MakeFootprints(int trail);
    // -1: the first counted drawing takes the position, so a character that never moved
    // leaves nothing.
    int m_footStep = -1;
    Vector3d m_footPos;
};
