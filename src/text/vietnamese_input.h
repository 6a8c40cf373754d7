#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/win32_defs.h"

// Vietnamese typing: toned letters composed from plain keys by the TELEX or the VNI convention,
// sent in code page 1258 (base letter, then the combining tone mark) to a target window.
namespace vietnamese {

constexpr int kLetterCount = 74;
constexpr int kPlainD = 72;
constexpr int kStrokedD = 73;
constexpr int kNoTone = 5;
// The letter of index in code page 1258: low byte the letter, high byte the tone mark or 0.
uint16_t Letter(int index, bool upper);

// The plain index of a base letter (a d e i o u y, either case), or -1.
int PlainIndex(int key);

} // namespace vietnamese

class CInputMode {
public:
    virtual ~CInputMode() = default;
    virtual bool IsModifier(int key, int base, int previousKey) = 0;
    // The new letter index, 1000 for the same modifier typed twice, -1 for a modifier that does
    // not apply to the base.
    virtual int Apply(int key, int base, int index) = 0;
    virtual void Reset();

    static constexpr int kSameModifierTwice = 1000;
    static constexpr int kDoesNotApply = -1;

protected:
    // Index with the tone of a family changed, or the family changed keeping the tone.
    static int WithTone(int index, int tone);
    static int WithFamily(int index, int family);

    int m_lastModifier = 127;
    int m_tone = -1;
    int m_shape = -1;
};

class TELEXInputMode : public CInputMode {
public:
    bool IsModifier(int key, int base, int previousKey) override;
    int Apply(int key, int base, int index) override;
};

class VNIInputMode : public CInputMode {
public:
    bool IsModifier(int key, int base, int previousKey) override;
    int Apply(int key, int base, int index) override;
};

// The message every character reaches the target window with; wParam the character, lParam 1.
constexpr UINT kVietnameseCharMessage = WM_USER + 100;

// Sends each character to the target window.
using VietnameseSink = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

class CViComposer {
public:
    enum Status { kIdle = 1001, kBaseSeen = 1002, kComposing = 1003 };

    // Mode 0 is VNI, mode 1 TELEX.
    CViComposer(int mode, VietnameseSink sink);
    void SetMode(int mode);
    void Reset();
    // One typed character.
    void OnCharacter(int key);

    Status GetStatus() const { return m_status; }

private:
    struct Step {
        int key;
        int index; // the letter index before the key
    };

    void SendChar(int c);
    void SendLetter(int index);
    void EraseLetter(int index);

    std::unique_ptr<CInputMode> m_mode;
    VietnameseSink m_sink;
    Status m_status = kIdle;
    int m_base = 0;
    int m_index = -1;
    bool m_upper = false;
    int m_previousKey = 0;
    std::vector<Step> m_history; // at most 10
};

// The engine: the composer, the target, and the Control+Alt switch. The Vietnamese service
// types through the desktop's input method, so nothing of the program starts it; tests do.
class CViInputEngine {
public:
    void Start(VietnameseSink sink, int mode);
    void SetMode(int mode);
    // Key transitions of the Control and Alt keys switch the engine on or off; characters go
    // through the composer while it is on and unchanged while it is off.
    void OnKeyDown(int virtualKey);
    void OnKeyUp(int virtualKey);
    void OnCharacter(int key);

    bool IsOn() const { return m_on; }

private:
    std::unique_ptr<CViComposer> m_composer;
    VietnameseSink m_sink;
    bool m_on = true;
    bool m_control = false;
    bool m_alt = false;
    bool m_bothDown = false;
};
