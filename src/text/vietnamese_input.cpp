/*
 * Turns key presses into Vietnamese letters by sending a letter at once, then erasing and
 * resending it when a modifier key follows. CViInputEngine handles the Ctrl+Alt switch and passes
 * characters to CViComposer, or straight to the sink when off. The composer holds one letter and
 * lets a TELEX or VNI mode compute its new index. A vowel's index is family * 6 + tone, so a key
 * can change one part and keep the other. Output reaches the sink as single bytes, backspaces
 * included.
 */
#include "text/vietnamese_input.h"

#include "common/text_case.h"

namespace vietnamese {
namespace {

// Keys are character codes of any size; only ASCII letters change case.
int LowerKey(int key) {
    // A larger code must not be narrowed to char: 0x161 would turn into 0x61 and pass for 'a'.
    return key >= 0 && key < 0x80 ? LowerAsciiChar(static_cast<char>(key)) : key;
}

// The twelve vowel families, then d and đ: the letter in code page 1258, lower and upper.
struct Family {
    uint8_t lower;
    uint8_t upper;
};

constexpr Family kFamilies[] = {
    {0x61, 0x41}, // a
    {0xE2, 0xC2}, // â
    {0xE3, 0xC3}, // ă
    {0x65, 0x45}, // e
    {0xEA, 0xCA}, // ê
    {0x69, 0x49}, // i
    {0x6F, 0x4F}, // o
    {0xF4, 0xD4}, // ô
    {0xF5, 0xD5}, // ơ
    {0x75, 0x55}, // u
    {0xFD, 0xDD}, // ư
    {0x79, 0x59}, // y
};

// Acute, grave, hook above, tilde, dot below.
constexpr uint8_t kToneMarks[5] = {0xEC, 0xCC, 0xD2, 0xDE, 0xF2};

// Same order as the rows of kFamilies. Circumflex, Breve and Horn use these numbers as plain
// literals, so a reordering has to reach them too.
enum FamilyIndex {
    kA = 0,
    kACircumflex,
    kABreve,
    kE,
    kECircumflex,
    kI,
    kO,
    kOCircumflex,
    kOHorn,
    kU,
    kUHorn,
    kY
};

} // namespace

uint16_t Letter(int index, bool upper) {
    if (index == kPlainD)
        return upper ? 0x44 : 0x64;
    if (index == kStrokedD)
        return upper ? 0xD0 : 0xF0;
    if (index < 0 || index >= 72)
        return 0;
    const Family& family = kFamilies[index / 6];
    const int tone = index % 6;
    const uint8_t letter = upper ? family.upper : family.lower;
    // The low byte is the letter, the high byte the tone mark sent after it, 0 for none: index 6
    // is family 1, tone 0, so lower case gives 0xECE2.
    return static_cast<uint16_t>(letter | (tone < kNoTone ? kToneMarks[tone] << 8 : 0));
}

int PlainIndex(int key) {
    switch (LowerKey(key)) {
    case 'a':
        return kA * 6 + kNoTone;
    case 'd':
        return kPlainD;
    case 'e':
        return kE * 6 + kNoTone;
    case 'i':
        return kI * 6 + kNoTone;
    case 'o':
        return kO * 6 + kNoTone;
    case 'u':
        return kU * 6 + kNoTone;
    case 'y':
        return kY * 6 + kNoTone;
    default:
        return -1;
    }
}

} // namespace vietnamese

using namespace vietnamese;

namespace {

bool IsD(int index) {
    return index == kPlainD || index == kStrokedD;
}
int FamilyOf(int index) {
    return index / 6;
}

// The family a shape key gives the current family, or -1 when it does not apply.
int Circumflex(int family) {
    switch (family) {
    case 0:
    case 1:
    case 2:
        return 1; // a â ă -> â
    case 3:
    case 4:
        return 4; // e ê -> ê
    case 6:
    case 7:
    case 8:
        return 7; // o ô ơ -> ô
    default:
        return -1;
    }
}
int Breve(int family) {
    return family <= 2 ? 2 : -1;
}
int Horn(int family) {
    if (family >= 6 && family <= 8)
        return 8;
    if (family == 9 || family == 10)
        return 10;
    return -1;
}

} // namespace

void CInputMode::Reset() {
    // 127 is no modifier key in either mode, so the first modifier after a reset is not taken for
    // a repeat.
    m_lastModifier = 127;
    m_tone = -1;
    m_shape = -1;
}

// Tone and shape replace separate parts of the index, so their order is free: in TELEX "asa" goes
// from index 0 to WithFamily(0, 1) = 6, the same letter that "aas" gives.
int CInputMode::WithTone(int index, int tone) {
    return FamilyOf(index) * 6 + tone;
}

int CInputMode::WithFamily(int index, int family) {
    return family * 6 + index % 6;
}

bool TELEXInputMode::IsModifier(int key, int base, int) {
    const int k = LowerKey(key);
    return k == 's' || k == 'f' || k == 'r' || k == 'x' || k == 'j' || k == 'w' ||
           k == LowerKey(base);
}

int TELEXInputMode::Apply(int key, int base, int index) {
    const int k = LowerKey(key);
    // Only the last modifier that took effect counts as a repeat: after s, f the key s sets its
    // tone again.
    if (k == m_lastModifier)
        return kSameModifierTwice;
    int result = kDoesNotApply;
    static constexpr char kToneKeys[] = {'s', 'f', 'r', 'x', 'j'};
    for (int tone = 0; tone < 5; ++tone) {
        if (k != kToneKeys[tone])
            continue;
        if (IsD(index))
            return kDoesNotApply;
        m_tone = tone + 1;
        result = WithTone(index, tone);
    }
    if (result == kDoesNotApply && k == LowerKey(base)) {
        if (IsD(index)) {
            result = index == kPlainD ? kStrokedD : kDoesNotApply;
        } else {
            const int family = Circumflex(FamilyOf(index));
            if (family >= 0)
                result = WithFamily(index, family);
        }
        if (result >= 0)
            m_shape = 0;
    } else if (result == kDoesNotApply && k == 'w' && !IsD(index)) {
        // The breve covers only the a families, so it is tried first; o and u fall through to the
        // horn. For e, i and y neither applies, and the composer types the w itself.
        int family = Breve(FamilyOf(index));
        if (family < 0)
            family = Horn(FamilyOf(index));
        if (family >= 0) {
            result = WithFamily(index, family);
            m_shape = 1;
        }
    }
    if (result >= 0)
        m_lastModifier = k;
    return result;
}

bool VNIInputMode::IsModifier(int key, int, int) {
    return key >= '1' && key <= '9';
}

int VNIInputMode::Apply(int key, int, int index) {
    if (key == m_lastModifier)
        return kSameModifierTwice;
    int result = kDoesNotApply;
    if (key >= '1' && key <= '5') {
        if (!IsD(index)) {
            m_tone = key - '0';
            result = WithTone(index, key - '1');
        }
    } else if (!IsD(index) && (key == '6' || key == '7' || key == '8')) {
        const int family = key == '6'   ? Circumflex(FamilyOf(index))
                           : key == '7' ? Horn(FamilyOf(index))
                                        : Breve(FamilyOf(index));
        // Horn does not apply to a; it is the breve's.
        if (family >= 0 && !(key == '7' && FamilyOf(index) <= 2)) {
            result = WithFamily(index, family);
            m_shape = key - '6';
        }
    } else if (key == '9' && index == kPlainD) {
        result = kStrokedD;
    }
    if (result >= 0)
        m_lastModifier = key;
    return result;
}

CViComposer::CViComposer(int mode, VietnameseSink sink) : m_sink(std::move(sink)) {
    SetMode(mode);
}

void CViComposer::SetMode(int mode) {
    if (mode == 1) {
        m_mode = std::make_unique<TELEXInputMode>();
    } else {
        m_mode = std::make_unique<VNIInputMode>();
    }
    // Reset calls into m_mode, so the new mode must be in place first. The letter already sent
    // stays in the text but can no longer be changed.
    Reset();
}

void CViComposer::Reset() {
    m_status = kIdle;
    m_index = -1;
    m_history.clear();
    m_mode->Reset();
}

void CViComposer::SendChar(int c) {
    if (m_sink)
        m_sink(kVietnameseCharMessage, static_cast<WPARAM>(c & 0xFF), 1);
}

void CViComposer::SendLetter(int index) {
    const uint16_t letter = Letter(index, m_upper);
    SendChar(letter & 0xFF);
    if (letter >> 8)
        SendChar(letter >> 8);
}

void CViComposer::EraseLetter(int index) {
    const uint16_t letter = Letter(index, m_upper);
    SendChar(VK_BACK);
    // A letter with a tone mark was sent as two bytes, so it takes two backspaces; index and case
    // must be those it was sent with.
    if (letter >> 8)
        SendChar(VK_BACK);
}

void CViComposer::OnCharacter(int key) {
    if (m_status == kComposing) {
        if (m_mode->IsModifier(key, m_base, m_previousKey)) {
            const int result = m_mode->Apply(key, m_base, m_index);
            m_previousKey = key;
            if (result >= 0 && result < kLetterCount) {
                if (m_history.size() == 10)
                    m_history.erase(m_history.begin());
                m_history.push_back({key, m_index});
                EraseLetter(m_index);
                SendLetter(result);
                m_index = result;
                return;
            }
            if (result == CInputMode::kSameModifierTwice && !m_history.empty()) {
                // The second press takes the first one back and types the key itself.
                const int before = m_history.back().index;
                // In VNI "a11" the first 1 gives a with acute; the second sends two backspaces,
                // the plain a and then 1. This has to come before Reset, which clears m_index.
                EraseLetter(m_index);
                SendLetter(before);
            }
            Reset();
            SendChar(key);
            return;
        }
        // A key that is no modifier ends the letter and may start a new one below, so modifiers
        // reach only the letter typed last.
        Reset();
    }
    m_previousKey = key;
    const int plain = PlainIndex(key);
    if (plain < 0) {
        SendChar(key);
        return;
    }
    m_status = kBaseSeen;
    m_base = key;
    // The base key's case holds while the letter is composed: 'a' then 'S' stays lower case.
    m_upper = key >= 'A' && key <= 'Z';
    m_index = plain;
    m_status = kComposing;
    SendLetter(plain);
}

void CViInputEngine::Start(VietnameseSink sink, int mode) {
    // Copied before the parameter is moved away; the engine needs its own sink while switched off.
    m_sink = sink;
    m_composer = std::make_unique<CViComposer>(mode, std::move(sink));
}

void CViInputEngine::SetMode(int mode) {
    if (m_composer)
        m_composer->SetMode(mode);
}

void CViInputEngine::OnKeyDown(int virtualKey) {
    if (virtualKey == VK_CONTROL)
        m_control = true;
    if (virtualKey == VK_MENU)
        m_alt = true;
    if (m_control && m_alt)
        m_bothDown = true;
}

void CViInputEngine::OnKeyUp(int virtualKey) {
    if (virtualKey != VK_CONTROL && virtualKey != VK_MENU)
        return;
    // The first release after both keys were down flips the switch, and clearing m_bothDown keeps
    // the second release from flipping it back. Other keys pressed meanwhile do not cancel it. The
    // composer is reset so that a letter from before the switch is not altered after it.
    if (m_bothDown) {
        m_on = !m_on;
        m_bothDown = false;
        if (m_composer)
            m_composer->Reset();
    }
    if (virtualKey == VK_CONTROL)
        m_control = false;
    if (virtualKey == VK_MENU)
        m_alt = false;
}

void CViInputEngine::OnCharacter(int key) {
    if (!m_on || !m_composer) {
        if (m_sink)
            m_sink(kVietnameseCharMessage, static_cast<WPARAM>(key & 0xFF), 1);
        return;
    }
    m_composer->OnCharacter(key);
}
