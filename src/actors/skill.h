#pragma once
// A skill unit on the ground (traps, fire walls, portals, songs, ground spells): no sprite of its
// own, only the effects its kind starts and keeps alive, a trap model in the scene, a balloon,
// sounds and a small pick box. CGraffiSkill writes a text on the ground.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_actor.h"

class C3dModelInstance;
class CTexture;
class CVelEffect;

// The record of a unit's entry (message 45).
struct SkillUnitEntry {
    uint32_t unitId = 0;
    uint32_t ownerId = 0;
    int job = 0;
    int cellX = 0;
    int cellY = 0;
    uint8_t visible = 0;
    int range = 0;
};

// The hits of a ground skill on its target (message 37).
struct SkillUnitHit {
    int skillId = 0;
    int damage = 0;
    uint32_t targetId = 0;
    int total = 0;
    int count = 0;
    int cellX = 0;
    int cellY = 0;
    int speed = 0;
};

class CSkill : public CGameActor {
public:
    static constexpr int kMsgEntry = 45;
    static constexpr int kMsgChangeJob = 47;
    static constexpr int kMsgShow = 119;
    static constexpr int kStartCounter = 36000;
    // The time between the hits of one multi-hit skill.
    static constexpr uint32_t kHitInterval = 200;

    CSkill();
    ~CSkill() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    void Render(const Matrix& view) override;
    void AddPickRect(const SpriteBox& box, float x, float y) override;

    // The trap or portal model file of a kind; null for none.
    static const char* TrapModelName(int job);

    uint32_t m_ownerId = 0;
    uint32_t m_objectId = 0; // the unit id
    C3dModelInstance* m_trapModel = nullptr;
    CVelEffect* m_keptEffect = nullptr;
    int m_triggerEffect = -1;
    int m_cellRange = 0; // half size in cells of the unit's area
    int m_frameCounter = kStartCounter;

protected:
    void Enter(const SkillUnitEntry& entry);
    void PlaceTrapModel();
    void RemoveTrapModel();
    void PlayTrapModelOnce();
    void ShowHits(const SkillUnitHit& hit);
    void StepEffects();
    void StartEffect145();
    void PlayUnitWave(const char* name, bool atListener) const;
};

class CGraffiSkill : public CSkill {
public:
    static constexpr int kTextureSize = 384;
    static constexpr int kMsgText = 117;

    CGraffiSkill();
    ~CGraffiSkill() override;

    bool OnProcess() override { return true; }
    void Render(const Matrix& view) override;
    virtual void BuildTexture();
    virtual void DeleteTexture();
    // Messages 22 (the unit id) and 117 (text, cell x, cell y); others go to the actor.
    virtual intptr_t SetGraffiti(CGameObject* sender, int message, intptr_t a, intptr_t b,
                                 intptr_t c, intptr_t d);

    // The text's pixels as the texture gets them: 384 x 384 ARGB, transparent where no glyph is.
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

    char m_text[256] = {};
    int m_cellX = 0;
    int m_cellY = 0;
    CTexture* m_texture = nullptr;
    int m_penX = 0;
    int m_penY = 0;
    float m_angle = 0.0f;

private:
    std::vector<uint32_t> m_pixels;
};

// The glyph and advance of a graffiti character; glyph -1 draws nothing.
void GraffitiGlyph(char ch, int& glyph, int& advance);
// Lays the text out on the 384 x 384 sheet from a 32 x 32 glyph sheet of 8 glyphs a row.
void LayOutGraffiti(const char* text, const uint32_t* sheet, int sheetW, int sheetH,
                    std::vector<uint32_t>& out, int& penX, int& penY);
