#pragma once
// Copies of a player character that effects leave behind: the motion blur (CBlurPC) and the two
// hallucination images (CHalluPC, CHalluPC2). Each fades by a step off its colour word.

#include <cstdint>

#include "actors/pc.h"

enum {
    AM_COPY_TINT = 0,
    AM_COPY_FADE = 1,
    AM_COPY_VALUE = 2,
    AM_COPY_FREEZE = 3,
};

class CPlayerCopy : public CPc {
public:
    static constexpr uint32_t kStartFade = 0x10000000u;
    static constexpr uint32_t kTintFade = 0x08000000u;

    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    // A listed account's copy seen by someone else on the service that hides them.
    bool HiddenFromViewer() const;

    uint32_t m_fadeStep = kStartFade;
    int32_t m_changedValue = 0;
    int m_frameCounter = 0;

protected:
    explicit CPlayerCopy(const CPc& source);
    // The colour word as one unsigned number: alpha in the top byte.
    uint32_t ColorWord() const;
    void SetColorWord(uint32_t word);
    // False when the word is below the step; otherwise the step comes off it.
    bool Fade();
    // Nothing under effect-state bits 1, 2 and 6.
    bool Hidden() const;
    // The layered drawing with the copy flag, or only the screen position.
    void RenderCopy(const Matrix& view, int copyFlag);
    // The drawing of the blur and the first image: the player-character drawing, without the
    // footprints and status looks of the live one.
    void RenderPlayer(const Matrix& view);
    virtual void Tint(int red, int green, int blue);
};

class CBlurPC : public CPlayerCopy {
public:
    explicit CBlurPC(const CPc& source) : CPlayerCopy(source) {}
    bool OnProcess() override { return Fade(); }
    void Render(const Matrix& view) override { RenderPlayer(view); }
};

class CHalluPC : public CPlayerCopy {
public:
    static constexpr int kEffectFrame = 110;
    static constexpr int kEffectId = 793;
    static constexpr int kSlowFadeAfter = 105;

    explicit CHalluPC(const CPc& source) : CPlayerCopy(source) { m_frameCounter = 0; }
    bool OnProcess() override;
    void Render(const Matrix& view) override { RenderPlayer(view); }
};

class CHalluPC2 : public CPlayerCopy {
public:
    explicit CHalluPC2(const CPc& source) : CPlayerCopy(source) { m_frameCounter = 0; }
    bool OnProcess() override {
        ++m_frameCounter;
        return Fade();
    }
    void Render(const Matrix& view) override;

protected:
    // Always the red of the second image.
    void Tint(int, int, int) override { SetColor(180, 255, 55, 55); }
};
