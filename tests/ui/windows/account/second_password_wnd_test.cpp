// The second-password keypad: the seeded order, the entry modes after each button, the
// refusals, and the requests at a scripted character server.

#include "ui/windows/account/second_password_wnd.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "account_picture_fixture.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/windows/account/second_pwd_random.h"

namespace {

// Ids that the buttons send with message 6. In the change flow kOkToo moves from mode 2 to mode 3
// just as kNext does.
constexpr int kOk = 138, kCancel = 139, kNext = 172, kChange = 246, kReset = 257, kOkToo = 258,
              kNotInUse = 372;
// Digit buttons have the ids 247 to 256, directly below kReset at 257. The id follows the digit,
// not the place where the button stands.
int Digit(int d) {
    return 247 + d;
}

// Keypad places by position: three columns and rows 60 pixels apart, with the tenth place alone at
// the left of a fourth row. The reset button stands beside it at 279, 258.
constexpr std::array<std::pair<int, int>, 10> kPlaces = {{{219, 78},
                                                          {279, 78},
                                                          {339, 78},
                                                          {219, 138},
                                                          {279, 138},
                                                          {339, 138},
                                                          {219, 198},
                                                          {279, 198},
                                                          {339, 198},
                                                          {219, 258}}};

// Gives the digit at each keypad position for a seed, using the same generator and shuffle that
// the window is compared with. The result is a permutation of 0 to 9.
std::array<uint8_t, 10> SeededOrder(uint32_t seed) {
    std::array<uint8_t, 10> order;
    for (uint8_t i = 0; i < 10; ++i)
        order[i] = i;
    CSecondPwdRandom random(seed);
    ShuffleDigits(order.data(), order.data() + 10, random);
    return order;
}

// Ten colours that stay apart on the screen.
uint32_t DigitColour(int d) {
    // Bits 16 to 23 run from 20 for digit 0 to 200 for digit 9 and the lower bytes stay fixed, so
    // two digits differ by at least 20 in that one byte.
    return uint32_t(20 + 20 * d) << 16 | 0x3040;
}

// Entries are 9-byte arrays, so strnlen stops at 9 even if no terminator is found.
std::string Text(const char* entry) {
    return std::string(entry, strnlen(entry, 9));
}

const std::string& FourDigits() {
    static const std::string text = Korean("비밀번호는 4자리이하여야만 합니다.");
    return text;
}
const std::string& Differs() {
    static const std::string text = Korean("비밀번호가 서로 다릅니다.");
    return text;
}

class SecondPassword : public AccountPictureTest {
public:
    void SetUp() override {
        AccountPictureTest::SetUp();
        // Digit and reset pictures, so that the keypad can be clicked with the mouse.
        for (int d = 0; d < 10; ++d)
            for (const char* state : {"-a", "-b", "-c"})
                Picture("basic_interface\\" + std::to_string(d) + state + ".bmp", 50, 50,
                        DigitColour(d));
        for (const char* state : {"-a", "-b", "-c"})
            Picture(std::string("basic_interface\\reset") + state + ".bmp", 50, 50, 0x405060);
        Picture("btn_big_ok.bmp", 100, 24, 0x00A000);
        Mount();
        // A fixed seed makes the key order repeatable. The four bytes of the value all differ, so
        // a wrong byte order in a request would show: in little-endian order they are D4 C3 B2 A1.
        g_secondPwdSeed = 0x1234ABCD;
        g_secondPwdValue = 0xA1B2C3D4;
    }
    // State and creating flag reach the window through globals, so they are set before MakeWindow.
    // The cast gives null if no window of this class comes back, hence the ASSERT_NE after the
    // calls. Window 200 passes too, because its class derives from the input window.
    UISecondPasswordInputWnd* Open(int id, int state, int creating) {
        g_secondPwdState = state;
        g_secondPwdCreating = creating;
        return dynamic_cast<UISecondPasswordInputWnd*>(g_windowMgr.MakeWindow(id));
    }
    // Sends what a click would send, straight to the window. The button's own disabled state is
    // not consulted on this road, so tests of disabled buttons use the mouse instead.
    static void Press(UIWindow* w, int id) { w->SendMsg(nullptr, 6, id, 0, 0, 0); }
    static void PressDigits(UIWindow* w, const std::string& digits) {
        for (char c : digits)
            Press(w, Digit(c - '0'));
    }
    // The characters the window records for clicked digits: their positions in the seeded order.
    static std::string Positions(const UISecondPasswordInputWnd& w, const std::string& digits) {
        // An entry holds '0' plus the position of the digit in the seeded order, never the digit
        // itself. If that order began 7, 3, the digit 3 would be recorded as '1'. Expected entries
        // therefore have to be built from the window under test and cannot be written as literals.
        std::string out;
        for (char c : digits)
            out += char('0' + w.FindDigitPosition(c - '0'));
        return out;
    }
    // False for a hidden button as well as for a disabled one; tests that need to tell the two
    // apart read m_show or m_disabled directly.
    static bool Shown(UIBitmapButton* b) { return b->m_show && !b->m_disabled; }
};

TEST(SecondPwdRandom, StepsByTheSettingsAndShufflesAsAFixedPermutationOfTheSeed) {
    // This is a reference to shared settings, so the values changed below are seen by later
    // generators until the saved copy is put back at the end.
    SecondPasswordRandomSettings& settings = GetSecondPasswordRandomSettings();
    const SecondPasswordRandomSettings saved = settings;
    CSecondPwdRandom random(7);
    EXPECT_EQ(random.Next(), 7u * settings.multiplier + settings.increment);
    EXPECT_EQ(random.Next(), (7u * settings.multiplier + settings.increment) * settings.multiplier +
                                 settings.increment);

    // Swap i with Next() % (i + 1), by hand.
    uint32_t state = 99;
    std::array<uint8_t, 10> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Nine draws order ten digits. The remainder by i + 1 picks an index from 0 to i, so a digit
    // may also be swapped with itself; at i = 1 the choice is between 0 and 1. The state wraps at
    // 32 bits like the generator's.
    for (uint32_t i = 1; i < 10; ++i) {
        state = state * settings.multiplier + settings.increment;
        std::swap(expected[i], expected[state % (i + 1)]);
    }
    EXPECT_EQ(SeededOrder(99), expected);
    EXPECT_EQ(SeededOrder(99), SeededOrder(99));
    // A set drops duplicates, so a size of 10 shows that no digit was lost or repeated.
    std::set<uint8_t> digits(expected.begin(), expected.end());
    EXPECT_EQ(digits.size(), 10u);

    settings.multiplier = 1103515245u;
    settings.increment = 12345u;
    EXPECT_NE(SeededOrder(99), expected);
    settings = saved;
}

TEST_F(SecondPassword, EveryRequestKeepsTheOneKeypadInTheSeededOrder) {
    auto* w = Open(199, 2, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, 540);
    EXPECT_EQ(w->m_h, 365);
    EXPECT_EQ(w->m_editMode, 0);
    const size_t children = w->m_children.size();
    EXPECT_EQ(children, 18u); // five big buttons, ten digits, reset and two lines of text
    const std::array<uint8_t, 10> order = SeededOrder(g_secondPwdSeed);
    for (int p = 0; p < 10; ++p) {
        // Three views of the same key have to agree: m_keyDigits gives the digit at position p,
        // the button there carries that digit's id, and it starts on place p. Buttons move to
        // other places later, while m_keyDigits stays.
        EXPECT_EQ(w->m_keyDigits[p], order[size_t(p)]);
        ASSERT_NE(w->m_digitButtons[p], nullptr);
        EXPECT_EQ(w->m_digitButtons[p]->m_id, Digit(order[size_t(p)]));
        EXPECT_EQ(w->m_digitButtons[p]->m_x, kPlaces[size_t(p)].first);
        EXPECT_EQ(w->m_digitButtons[p]->m_y, kPlaces[size_t(p)].second);
        EXPECT_EQ(w->m_digitButtons[p]->m_w, 50);
    }
    EXPECT_EQ(w->m_resetButton->m_x, 279);
    EXPECT_EQ(w->m_resetButton->m_y, 258);
    EXPECT_EQ(w->m_okButton->m_w, 100);
    EXPECT_EQ(w->m_rowY, 91);
    EXPECT_EQ(w->m_row2Y, 130);
    EXPECT_EQ(w->m_row3Y, 168);

    g_secondPwdSeed = 5; // a later request changes nothing of the keypad
    // While window 199 is open, a second request returns the same object, so the new seed is not
    // applied and no children are added twice.
    EXPECT_EQ(g_windowMgr.MakeWindow(199), w);
    EXPECT_EQ(w->m_children.size(), children);
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(w->m_keyDigits[p], order[size_t(p)]);

    auto* edit = Open(200, 5, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(dynamic_cast<UISecondPasswordEditWnd*>(edit), nullptr);
    EXPECT_EQ(edit->m_editMode, 1);
    EXPECT_EQ(edit->m_children.size(), children);
    // Placed at random, but always wholly on the screen.
    EXPECT_GE(edit->m_x, 0);
    // With a width of 540 on a 640 screen the left edge can be at most 100, and with a height of
    // 365 on 480 the top at most 115.
    EXPECT_LE(edit->m_x + 540, 640);
    EXPECT_LE(edit->m_y + 365, 480);
}

TEST_F(SecondPassword, TheSameSeedGivesTheSameEntryWhateverTheReshufflesShowed) {
    std::vector<std::string> entries;
    std::vector<std::vector<std::pair<int, int>>> layouts;
    // The seed stays the same and the clock differs, which separates what each one controls: the
    // seed fixes the recorded entry, the time affects where the buttons move.
    for (uint32_t now : {1000u, 777777u}) {
        m_clock.Set(now);
        auto* w = Open(199, 2, 0);
        ASSERT_NE(w, nullptr);
        PressDigits(w, "9051");
        entries.push_back(Text(w->m_currentEntry));
        std::vector<std::pair<int, int>> layout;
        std::set<std::pair<int, int>> places;
        for (UIBitmapButton* b : w->m_digitButtons) {
            layout.emplace_back(b->m_x, b->m_y);
            places.emplace(b->m_x, b->m_y);
        }
        // Every digit still sits on a keypad place of its own.
        const std::set<std::pair<int, int>> keypad(kPlaces.begin(), kPlaces.end());
        // Comparing sets catches both a button off the grid and two buttons on one place, since a
        // shared place would leave the set one short.
        EXPECT_EQ(places, keypad);
        layouts.push_back(layout);
        EXPECT_EQ(entries.back(), Positions(*w, "9051"));
        // Without this the next Open would return the window that is already there, with the first
        // entry still in it.
        g_windowMgr.RemoveAllWindows();
    }
    EXPECT_EQ(entries[0], entries[1]);
    EXPECT_NE(layouts[0], layouts[1]);
}

TEST_F(SecondPassword, DigitsClickedWithTheMouseWhereverTheyMoved) {
    auto* w = Open(199, 2, 0);
    ASSERT_NE(w, nullptr);
    // Away from the origin, so that a click computed without the window's offset would miss.
    w->Move(50, 60);
    ResetMouseSteps();
    for (int d : {3, 3, 8}) {
        // The button is looked up by id before each click, because the previous digit may have
        // moved it. Pressing 3 twice in a row covers just that case.
        UIWindow* button = nullptr;
        for (UIBitmapButton* b : w->m_digitButtons)
            if (b->m_id == Digit(d))
                button = b;
        ASSERT_NE(button, nullptr);
        const int x = w->m_x + button->m_x + 10, y = w->m_y + button->m_y + 10;
        MouseStep(x, y, kButtonIdle);
        MouseStep(x, y, kButtonPressed);
        MouseStep(x, y, kButtonReleased);
        m_clock.Advance(37);
    }
    ResetMouseSteps();
    EXPECT_EQ(Text(w->m_currentEntry), Positions(*w, "338"));
    EXPECT_EQ(w->m_digitCount, 3);
    EXPECT_EQ(w->m_starX, 15);
}

// Mode and entries after each button of a sequence.
struct Step {
    // Digits given through -1 are pressed one after another and checked once at the end; a single
    // digit button as its own step is checked on its own.
    int button; // -1: the four digits of `digits`; a digit button otherwise
    const char* digits;
    int mode;
    const char* current; // digits whose positions the entries hold
    const char* fresh;
    const char* repeated;
    // Null means that the step must not open a box.
    const char* box; // "4": the four-digit refusal, "=": the differing repetition
};

// The steps run in order on one window, so each starts from the mode and entries that the step
// before it left.
struct Flow {
    const char* name;
    int window, state, creating;
    std::vector<Step> steps;
};

TEST_F(SecondPassword, ModesAndEntriesAfterEachButton) {
    // Modes 0 and 1 fill m_currentEntry, mode 2 m_newEntry and mode 3 m_confirmEntry. A refusal
    // for a short code clears the active entry and keeps the mode; a fifth digit is refused
    // without clearing anything. A differing repetition, such as 5670 after 5678, clears both new
    // entries and returns to mode 2 but keeps the current code. Reset goes back to the start of
    // the flow: mode 0, mode 1 while changing, mode 2 while creating.
    const Flow flows[] = {
        {"enter, short code",
         199,
         2,
         0,
         {{-1, "123", 0, "123", "", "", nullptr}, {kOk, "", 0, "", "", "", "4"}}},
        {"fifth and sixth digit refused, then reset",
         199,
         2,
         0,
         {{-1, "1234", 0, "1234", "", "", nullptr},
          {Digit(5), "", 0, "1234", "", "", "4"},
          {Digit(6), "", 0, "1234", "", "", "4"},
          {kReset, "", 0, "", "", "", nullptr},
          {-1, "77", 0, "77", "", "", nullptr}}},
        {"change: short current code, then new codes that differ",
         199,
         3,
         0,
         {{kChange, "", 1, "", "", "", nullptr},
          {-1, "123", 1, "123", "", "", nullptr},
          {kNext, "", 1, "", "", "", "4"},
          {-1, "1234", 1, "1234", "", "", nullptr},
          {kNext, "", 2, "1234", "", "", nullptr},
          {-1, "56", 2, "1234", "56", "", nullptr},
          {kNext, "", 2, "1234", "", "", "4"},
          {-1, "5678", 2, "1234", "5678", "", nullptr},
          {kOkToo, "", 3, "1234", "5678", "", nullptr},
          {-1, "567", 3, "1234", "5678", "567", nullptr},
          {kOk, "", 3, "1234", "5678", "", "4"},
          {-1, "5670", 3, "1234", "5678", "5670", nullptr},
          {kOk, "", 2, "1234", "", "", "="}}},
        {"reset while changing goes back to the current code",
         199,
         3,
         0,
         {{kChange, "", 1, "", "", "", nullptr},
          {-1, "1234", 1, "1234", "", "", nullptr},
          {kNext, "", 2, "1234", "", "", nullptr},
          {-1, "12", 2, "1234", "12", "", nullptr},
          {kReset, "", 1, "", "", "", nullptr}}},
        {"edit window: mode 1 moves on without a length test",
         200,
         3,
         0,
         {{kChange, "", 1, "", "", "", nullptr},
          {-1, "1", 1, "1", "", "", nullptr},
          {kOk, "", 2, "1", "", "", nullptr}}},
        {"edit window creating: starts on the new code, reset stays there",
         200,
         5,
         1,
         {{-1, "4321", 2, "", "4321", "", nullptr},
          {kReset, "", 2, "", "", "", nullptr},
          {-1, "4321", 2, "", "4321", "", nullptr},
          {kNext, "", 3, "", "4321", "", nullptr},
          {-1, "4320", 3, "", "4321", "4320", nullptr},
          {kOk, "", 2, "", "", "", "="}}},
        {"not in use without a code",
         199,
         2,
         0,
         {{-1, "12", 0, "12", "", "", nullptr}, {kNotInUse, "", 0, "", "", "", "4"}}},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        m_mode.boxes.clear();
        auto* w = Open(flow.window, flow.state, flow.creating);
        ASSERT_NE(w, nullptr);
        for (size_t i = 0; i < flow.steps.size(); ++i) {
            const Step& s = flow.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            // Counted right before the press, so the checks below see just the boxes that this
            // step opened.
            const size_t before = m_mode.boxes.size();
            if (s.button == -1)
                PressDigits(w, s.digits);
            else
                Press(w, s.button);
            EXPECT_EQ(w->m_mode, s.mode);
            EXPECT_EQ(Text(w->m_currentEntry), Positions(*w, s.current));
            EXPECT_EQ(Text(w->m_newEntry), Positions(*w, s.fresh));
            EXPECT_EQ(Text(w->m_confirmEntry), Positions(*w, s.repeated));
            // The keypad starts on row 1's y whatever the mode; each button sets its mode's row.
            const int row = s.mode == 2 ? w->m_row2Y : s.mode == 3 ? w->m_row3Y : w->m_row1Y;
            if (s.button != -1) {
                EXPECT_EQ(w->m_rowY, row);
            }
            if (!s.box) {
                EXPECT_EQ(m_mode.boxes.size(), before);
                continue;
            }
            // Has to stop the test when it fails, because back() on an empty list is undefined.
            ASSERT_EQ(m_mode.boxes.size(), before + 1);
            const ShownBox& box = m_mode.boxes.back();
            EXPECT_EQ(box.text, std::string(s.box) == "4" ? FourDigits() : Differs());
            EXPECT_EQ(box.title, Korean("메시지"));
            EXPECT_EQ(box.buttons, std::vector<int>{138});
            EXPECT_EQ(box.enterCode, 138);
        }
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(SecondPassword, ButtonsShownByStateAndAfterEachStep) {
    auto* enter = Open(199, 2, 0);
    ASSERT_NE(enter, nullptr);
    EXPECT_TRUE(Shown(enter->m_okButton));
    EXPECT_FALSE(Shown(enter->m_nextButton));
    EXPECT_TRUE(Shown(enter->m_changeButton));
    EXPECT_FALSE(enter->m_notInUseButton->m_show);
    // Change swaps OK for Next. OK comes back once the new code has been accepted and the
    // repetition is due, and Next goes away then.
    Press(enter, kChange);
    EXPECT_TRUE(enter->m_changeFlow);
    EXPECT_FALSE(Shown(enter->m_okButton));
    EXPECT_TRUE(Shown(enter->m_nextButton));
    EXPECT_TRUE(enter->m_changeButton->m_disabled);
    PressDigits(enter, "1111");
    Press(enter, kNext);
    PressDigits(enter, "2222");
    Press(enter, kNext);
    EXPECT_TRUE(Shown(enter->m_okButton));
    EXPECT_FALSE(Shown(enter->m_nextButton));
    g_windowMgr.RemoveAllWindows();

    // The login road's state 4: window 200 gets Change and OK.
    auto* make = Open(200, 4, 1);
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->m_mode, 2);
    EXPECT_TRUE(make->m_changeButton->m_disabled);
    EXPECT_TRUE(make->m_notInUseButton->m_disabled);
    EXPECT_FALSE(make->m_notInUseButton->m_show);
    // Sent directly, these reach the window although its Change button is disabled. Change sets
    // m_changeFlow, and the OK that follows, with nothing typed yet, neither leaves mode 2 nor
    // opens the four-digit refusal.
    make->SendMsg(nullptr, 6, kChange, 0, 0, 0);
    make->SendMsg(nullptr, 6, kOk, 1, 0, 0);
    EXPECT_EQ(make->m_mode, 2);
    EXPECT_TRUE(make->m_changeFlow);
    EXPECT_TRUE(m_mode.boxes.empty());
    // A click on a disabled button does nothing.
    ResetMouseSteps();
    // At the origin the button's coordinates inside the window are also its screen coordinates, so
    // x and y below need no offset.
    make->Move(0, 0);
    g_windowMgr.BringToTop(make);
    const int x = make->m_changeButton->m_x + 1, y = make->m_changeButton->m_y + 1;
    MouseStep(x, y, kButtonPressed);
    MouseStep(x, y, kButtonReleased);
    ResetMouseSteps();
    EXPECT_EQ(make->m_mode, 2);
    g_windowMgr.RemoveAllWindows();

    auto* late = Open(199, 5, 0);
    ASSERT_NE(late, nullptr);
    // Enabling the keypad in state 5 must not bring back Change and the not-in-use button; OK does
    // become usable.
    late->EnableKeypad();
    EXPECT_TRUE(late->m_changeButton->m_disabled);
    EXPECT_TRUE(late->m_notInUseButton->m_disabled);
    EXPECT_FALSE(late->m_okButton->m_disabled);
}

TEST_F(SecondPassword, CancelAsksBeforeQuitting) {
    auto* w = Open(199, 2, 0);
    ASSERT_NE(w, nullptr);
    PressDigits(w, "12");
    // Scripts the answer 142 for the first question, after which nothing may have changed: no
    // request, the entry kept and the window still registered.
    m_mode.answers = {142};
    Press(w, kCancel);
    ASSERT_EQ(m_mode.boxes.size(), 1u);
    EXPECT_EQ(m_mode.boxes[0].text, Korean("종료 하시겠습니까?"));
    EXPECT_EQ(m_mode.boxes[0].title, Korean("메시지"));
    EXPECT_EQ(m_mode.boxes[0].buttons, (std::vector<int>{141, 142}));
    EXPECT_EQ(m_mode.boxes[0].enterCode, 141);
    EXPECT_TRUE(m_mode.requests.empty());
    EXPECT_EQ(Text(w->m_currentEntry), Positions(*w, "12"));
    EXPECT_EQ(g_windowMgr.GetWindow(199), w);

    Press(w, kCancel); // Enter: yes
    EXPECT_EQ(m_mode.RequestNumbers(), std::vector<int>{2});
    EXPECT_EQ(g_windowMgr.m_deleteQueue.back(), w);
}

struct PacketCase {
    const char* name;
    int window, state, creating;
    std::vector<std::pair<int, const char*>> steps; // button (-1: digits) and digits
    uint16_t id;
    // The change request carries the current code and then the new one. The repetition is compared
    // in the window and not sent, so 9024 appears once although it is typed twice.
    std::vector<const char*> codes; // digits whose positions follow the value
};

TEST_F(SecondPassword, RequestsByteForByteAndTheEntriesWipedOnceSent) {
    const PacketCase cases[] = {
        {"enter", 199, 2, 0, {{-1, "2580"}, {kOk, ""}}, 0x08B8, {"2580"}},
        {"change",
         199,
         3,
         0,
         {{kChange, ""},
          {-1, "1357"},
          {kNext, ""},
          {-1, "9024"},
          {kNext, ""},
          {-1, "9024"},
          {kOk, ""}},
         0x08BE,
         {"1357", "9024"}},
        {"edit window, one entry", 200, 2, 0, {{-1, "6666"}, {kOk, ""}}, 0x08BC, {"6666"}},
        {"create",
         200,
         4,
         1,
         {{kChange, ""}, {kOk, ""}, {-1, "4812"}, {kNext, ""}, {-1, "4812"}, {kOk, ""}},
         0x08BA,
         {"4812"}},
        {"not in use", 199, 2, 0, {{-1, "0009"}, {kNotInUse, ""}}, 0x08C3, {"0009"}},
    };
    for (const PacketCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = Open(c.window, c.state, c.creating);
        ASSERT_NE(w, nullptr);
        const int length = CVelConnection::PacketLengthOf(c.id);
        // A request is a 2-byte id, the 4-byte value, both little-endian, and 4 characters for
        // each code: 2 + 4 + 4 = 10 bytes with one code, 14 with two.
        Bytes expected = Cat({Le16(c.id), Le32(g_secondPwdValue)});
        for (const char* code : c.codes) {
            const std::string positions = Positions(*w, code);
            expected.insert(expected.end(), positions.begin(), positions.end());
        }
        // The length registered for the id has to match the bytes built here, and it is also the
        // number of bytes that Posted is asked for below.
        ASSERT_EQ(int(expected.size()), length);
        const Bytes sent = Posted(size_t(length), [&] {
            for (const auto& [button, digits] : c.steps) {
                if (button == -1)
                    PressDigits(w, digits);
                else
                    Press(w, button);
            }
        });
        EXPECT_EQ(sent, expected);
        EXPECT_TRUE(m_mode.boxes.empty());
        const char zeros[27] = {};
        // Compares all 9 bytes instead of using Text, which would stop at a zero in front and miss
        // digits left behind it.
        EXPECT_EQ(std::memcmp(w->m_currentEntry, zeros, 9), 0);
        EXPECT_EQ(std::memcmp(w->m_newEntry, zeros, 9), 0);
        EXPECT_EQ(std::memcmp(w->m_confirmEntry, zeros, 9), 0);
        // With the buttons disabled after sending, further clicks cannot start a second request.
        for (UIBitmapButton* b : w->m_digitButtons)
            EXPECT_TRUE(b->m_disabled);
        for (UIBitmapButton* b : {w->m_okButton, w->m_nextButton, w->m_cancelButton,
                                  w->m_changeButton, w->m_resetButton, w->m_notInUseButton})
            EXPECT_TRUE(b->m_disabled);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(SecondPassword, TheWindowDrawsStarsOnlyOnTheActiveRows) {
    auto* w = Open(199, 2, 0);
    ASSERT_NE(w, nullptr);
    // Counts the pixels that are not white in a rectangle whose right and bottom edges are
    // excluded, so neighbouring ranges such as 415 to 430 and 430 to 513 do not overlap.
    auto darkIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(*w, x, y) != 0xFFFFFF;
        return n;
    };
    w->OnDraw();
    EXPECT_EQ(At(*w, 420, 95), 0xFFFFFFu);  // row 1's white field
    EXPECT_EQ(At(*w, 414, 127), 0xE6E6E6u); // rows 2 and 3 inactive
    EXPECT_EQ(At(*w, 420, 131), 0xE6E6E6u); // and without a white field
    EXPECT_EQ(At(*w, 414, 89), 0xAAC8FAu);  // row 1 framed (0x00BBGGRR)
    EXPECT_EQ(darkIn(415, 90, 513, 104), 0);
    PressDigits(w, "12");
    w->OnDraw();
    // Two digits have to leave marks in the first 15 pixels of the field and none to the right of
    // them.
    EXPECT_GT(darkIn(415, 90, 430, 104), 0);
    EXPECT_EQ(darkIn(430, 90, 513, 104), 0);

    Press(w, kChange);
    PressDigits(w, "1234");
    Press(w, kNext);
    w->OnDraw();
    EXPECT_EQ(At(*w, 414, 127), 0xC8E6FAu); // active rows' frames
    EXPECT_EQ(At(*w, 420, 131), 0xFFFFFFu);
}

} // namespace

namespace {

TEST_F(SecondPassword, TheEntriesAreWipedWhenTheWindowGoes) {
    g_secondPwdState = 2;
    // The window is built in storage that the test owns, so its bytes can still be read after the
    // destructor has run. The alignment has to be that of the class for placement new.
    alignas(UISecondPasswordInputWnd) unsigned char storage[sizeof(UISecondPasswordInputWnd)];
    auto* w = new (storage) UISecondPasswordInputWnd();
    // Made without the window manager, so the size and the keypad have to be set up by hand before
    // digits can be pressed.
    w->Create(540, 365);
    w->BuildShuffledKeypad(g_secondPwdSeed);
    w->SendMsg(nullptr, 6, kChange, 0, 0, 0);
    for (int button : {Digit(1), Digit(2), Digit(3), Digit(4), kNext, Digit(5), Digit(6)})
        w->SendMsg(nullptr, 6, button, 0, 0, 0);
    // The offset is taken while the window is alive; afterwards the bytes are reached through
    // storage and not through w.
    const size_t at = size_t(reinterpret_cast<unsigned char*>(w->m_currentEntry) - storage);
    // Makes sure that both entries hold something first, or the comparison with zeros would pass
    // without any wiping.
    ASSERT_EQ(Text(w->m_currentEntry).size(), 4u);
    ASSERT_EQ(Text(w->m_newEntry).size(), 2u);
    // Called explicitly because the object sits in local storage, where delete would be wrong.
    w->~UISecondPasswordInputWnd();
    const unsigned char zeros[27] = {};
    // 27 bytes are three entries of 9. The check covers them all as long as they lie one after
    // another, starting with m_currentEntry.
    EXPECT_EQ(std::memcmp(storage + at, zeros, sizeof zeros), 0);
}

} // namespace

namespace {

TEST_F(SecondPassword, TheKeypadReachesTheScreen) {
    auto* w = Open(199, 2, 0);
    ASSERT_NE(w, nullptr);
    PressDigits(w, "42");
    ASSERT_TRUE(DrawScreen());
    // Every digit button shows its own picture where it now stands.
    for (int p = 0; p < 10; ++p) {
        UIBitmapButton* b = w->m_digitButtons[p];
        // The digit is taken back from the button's id, so the expected colour follows the button
        // wherever it has moved. Adding 25 hits the middle of its 50-pixel picture.
        const uint32_t rgb = DigitColour(b->m_id - 247);
        EXPECT_TRUE(Near(ReadTestPixel(w->m_x + b->m_x + 25, w->m_y + b->m_y + 25), rgb)) << p;
    }
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 279 + 25, w->m_y + 258 + 25), 0x405060u));
    // The middle of the 100 by 24 picture, with the button's corner at 414, 192.
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 414 + 50, w->m_y + 192 + 12), 0x00A000u)); // OK
    // Near the right end of the field, clear of the stars that the two digits draw at its left.
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 510, w->m_y + 95), 0xFFFFFFu));  // row 1's field
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 510, w->m_y + 131), 0xE6E6E6u)); // row 2 inactive
    int stars = 0;
    for (int y = 90; y < 104; ++y)
        for (int x = 415; x < 430; ++x)
            stars += !Near(ReadTestPixel(w->m_x + x, w->m_y + y), 0xFFFFFFu);
    EXPECT_GT(stars, 0);
}

} // namespace
