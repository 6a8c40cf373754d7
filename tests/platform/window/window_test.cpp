/*
 * Pushes made-up SDL events, posted messages and close requests into the platform window layer and
 * checks the Win32-style messages that reach a window procedure. A test queues its input first and
 * then calls Pump, which translates and dispatches until the queue is empty. TestProc notes what
 * it gets in globals, and the assertions read those. SetUp resets the globals and drops the
 * messages of the window's creation, so that a test does not count them as its own.
 */
#include "platform/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<platform::WindowMessage> g_seen;
// Copied while the message is handled: the wParam that g_seen keeps for it is a bare pointer, and
// nothing here keeps the text behind it alive.
std::vector<std::string> g_texts;
bool g_closed = false;
// Whether Alt was held, as the program asks the system, when each key message was handled.
std::vector<bool> g_altHeldAtKey;

// Records the message first, then hands it to the default procedure, WM_CLOSE excepted. Answering
// that one here keeps the window alive for the test to look at and for TearDown to destroy.
LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back({hwnd, message, wParam, lParam});
    if (message == platform::WM_UTF8_TEXT)
        g_texts.push_back(reinterpret_cast<const char*>(wParam));
    // Asked inside the handler because the answer is wanted for the moment of this message, not
    // for the end of the batch. Bit 0x8000 says that the key is down.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
        g_altHeldAtKey.push_back((platform::GetAsyncKeyState(VK_MENU) & 0x8000) != 0);
    if (message == WM_CLOSE) {
        g_closed = true;
        return 0;
    }
    return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        g_texts.clear();
        g_altHeldAtKey.clear();
        g_closed = false;
        window = platform::CreateWindow("test", 10, 10, 320, 240, TestProc);
        ASSERT_NE(window, nullptr);
        platform::ShowWindow(window, SW_SHOW);
        Pump();
        g_seen.clear();
    }
    void TearDown() override {
        // The converter is set without naming a window, so it is taken back here lest the next
        // test get its text converted.
        platform::SetTextInputConverter(nullptr);
        platform::DestroyWindow(window);
    }
    // Messages queued while another is being handled are delivered in the same call, since the
    // loop ends only when PeekMessage finds nothing.
    void Pump() {
        platform::WindowMessage msg;
        while (platform::PeekMessage(msg)) {
            platform::TranslateMessage(msg);
            platform::DispatchMessage(msg);
        }
    }
    // Gives the first match in order of handling. The pointer goes into g_seen, so the next
    // message recorded may leave it dangling.
    const platform::WindowMessage* Find(UINT message) {
        for (auto& m : g_seen)
            if (m.message == message)
                return &m;
        return nullptr;
    }
    void PushKey(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = sc;
        // SDL numbers its windows from 1, so 0 names none; the tests expect the key to reach the
        // window all the same.
        e.key.windowID = 0;
        SDL_PushEvent(&e);
    }
    HWND window = nullptr;
};

TEST_F(WindowTest, CloseButtonReachesTheWindowProcedureAsClose) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    // The close event names our window by its id.
    bool found = false;
    // Tries the ids in turn and takes the first live one, which is right as long as the fixture's
    // window is the only SDL window open.
    for (Uint32 id = 1; id < 64 && !found; ++id) {
        if (SDL_GetWindowFromID(id)) {
            e.window.windowID = id;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    SDL_PushEvent(&e);
    Pump();
    ASSERT_NE(Find(WM_SYSCOMMAND), nullptr);
    EXPECT_TRUE(g_closed);
    EXPECT_TRUE(platform::IsWindow(window)); // our procedure did not destroy it
}

TEST_F(WindowTest, RequestCloseBecomesClose) {
    platform::RequestClose();
    Pump();
    EXPECT_TRUE(g_closed);
}

TEST_F(WindowTest, KeysCarryVirtualKeyAndKeyData) {
    PushKey(SDL_SCANCODE_Q, true);
    PushKey(SDL_SCANCODE_Q, true, true);
    PushKey(SDL_SCANCODE_Q, false);
    Pump();
    std::vector<platform::WindowMessage> keys;
    for (auto& m : g_seen)
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP)
            keys.push_back(m);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>('Q'));
    EXPECT_EQ(keys[0].lParam, MakeKeyData(1, 0x10, false, false, false, false));
    EXPECT_TRUE(KeyIsFirstPress(keys[0].lParam));
    EXPECT_EQ(keys[1].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_TRUE(KeyWasDown(keys[1].lParam));
    EXPECT_EQ(keys[2].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(KeyScanCode(keys[2].lParam), 0x10u);
    // Repeat count 1, scan code in bits 16-23, previous state in bit 30, release in bit 31.
    EXPECT_EQ(keys[1].lParam, MakeKeyData(1, 0x10, false, false, true, false));
    // The count 1, the scan code 0x10 << 16 = 0x00100000 and bit 30 = 0x40000000 add up to
    // 0x40100001; the release adds bit 31 and gives 0xC0100001.
    EXPECT_EQ(keys[1].lParam, static_cast<LPARAM>(0x40100001u));
    EXPECT_EQ(keys[2].lParam, static_cast<LPARAM>(0xC0100001u));
}

TEST_F(WindowTest, AltKeysAreSystemKeys) {
    PushKey(SDL_SCANCODE_LALT, true);
    PushKey(SDL_SCANCODE_SPACE, true);
    Pump();
    ASSERT_NE(Find(WM_SYSKEYDOWN), nullptr);
    int sys = 0;
    for (auto& m : g_seen)
        if (m.message == WM_SYSKEYDOWN)
            ++sys;
    EXPECT_EQ(sys, 2);
    EXPECT_TRUE(platform::IsKeyDown(VK_MENU));
    EXPECT_NE(platform::GetAsyncKeyState(VK_MENU) & 0x8000, 0);
    PushKey(SDL_SCANCODE_SPACE, false);
    PushKey(SDL_SCANCODE_LALT, false);
    Pump();
    EXPECT_FALSE(platform::IsKeyDown(VK_MENU));
}

TEST_F(WindowTest, TextArrivesAsUtf8AndAsCharacters) {
    // The syllable becomes two bytes, and each must come as a WM_CHAR of its own. The expected
    // 0xB0 and 0xA1 also catch a byte widened as a signed char, which would arrive as a huge
    // value.
    platform::SetTextInputConverter([](const char* utf8) {
        return std::string(utf8) == "가" ? std::string("\xB0\xA1") : std::string(utf8);
    });
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "가");
    SDL_PushEvent(&e);
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    Pump();
    ASSERT_EQ(g_texts.size(), 1u);
    EXPECT_EQ(g_texts[0], "가");
    std::vector<WPARAM> chars;
    for (auto& m : g_seen)
        if (m.message == WM_CHAR)
            chars.push_back(m.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{0xB0, 0xA1, VK_BACK}));
}

TEST_F(WindowTest, CharacterFollowsItsKeyBeforeTheNextKey) {
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    PushKey(SDL_SCANCODE_LEFT, true);
    Pump();
    std::vector<UINT> order;
    for (auto& m : g_seen)
        if (m.message == WM_KEYDOWN || m.message == WM_CHAR)
            order.push_back(m.message);
    // Both keys are queued before the pump, so a character put at the end of the queue would give
    // WM_KEYDOWN, WM_KEYDOWN, WM_CHAR.
    EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN}));
}

TEST_F(WindowTest, DestroyedWindowGetsNoMessages) {
    platform::PostMessage(window, WM_USER, 1, 2);
    platform::DestroyWindow(window);
    EXPECT_FALSE(platform::IsWindow(window));
    // Forgets whatever the destruction itself sent, so that the search covers what the pump
    // delivers.
    g_seen.clear();
    Pump();
    EXPECT_EQ(Find(WM_USER), nullptr);
    // Gives TearDown a live window to destroy, and shows that one can still be made.
    window = platform::CreateWindow("again", 0, 0, 100, 100, TestProc);
    ASSERT_NE(window, nullptr);
}

TEST_F(WindowTest, ShiftStaysDownWhileEitherShiftKeyIsHeld) {
    PushKey(SDL_SCANCODE_LSHIFT, true);
    PushKey(SDL_SCANCODE_RSHIFT, true);
    PushKey(SDL_SCANCODE_RSHIFT, false);
    Pump();
    EXPECT_TRUE(platform::IsKeyDown(VK_SHIFT));
    EXPECT_TRUE(platform::IsKeyDown(VK_LSHIFT));
    EXPECT_FALSE(platform::IsKeyDown(VK_RSHIFT));
    PushKey(SDL_SCANCODE_LSHIFT, false);
    Pump();
    EXPECT_FALSE(platform::IsKeyDown(VK_SHIFT));
    EXPECT_FALSE(platform::IsKeyDown(VK_LSHIFT));
}

TEST_F(WindowTest, CtrlLetterTypesAControlCharacterButAltGrDoesNot) {
    PushKey(SDL_SCANCODE_LCTRL, true);
    PushKey(SDL_SCANCODE_C, true);
    PushKey(SDL_SCANCODE_C, false);
    PushKey(SDL_SCANCODE_RALT, true);
    PushKey(SDL_SCANCODE_Q, true);
    PushKey(SDL_SCANCODE_Q, false);
    PushKey(SDL_SCANCODE_RALT, false);
    PushKey(SDL_SCANCODE_LCTRL, false);
    Pump();
    std::vector<WPARAM> chars;
    for (auto& m : g_seen)
        if (m.message == WM_CHAR)
            chars.push_back(m.wParam);
    // Ctrl+C gives 'C' - 'A' + 1 = 67 - 65 + 1 = 3. With the right Alt down as well, which is how
    // Windows reports AltGr, Q must not add its 17.
    EXPECT_EQ(chars, (std::vector<WPARAM>{3}));
}

TEST_F(WindowTest, TextTypedWithTheLeftAltHeldIsNoCharacterButAltGrTextIs) {
    auto text = [](const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strcpy(e.text.text, t);
        SDL_PushEvent(&e);
    };
    PushKey(SDL_SCANCODE_LALT, true);
    PushKey(SDL_SCANCODE_M, true);
    // The text event does not say which keys are held. The layer has to know it for this place in
    // the queue, as the left Alt is up again before the pump starts.
    text("m");
    PushKey(SDL_SCANCODE_M, false);
    PushKey(SDL_SCANCODE_LALT, false);
    // AltGr of a European layout, as X reports it: the right Alt alone.
    PushKey(SDL_SCANCODE_RALT, true);
    PushKey(SDL_SCANCODE_Q, true);
    text("@");
    PushKey(SDL_SCANCODE_Q, false);
    PushKey(SDL_SCANCODE_RALT, false);
    Pump();
    std::vector<WPARAM> chars;
    for (auto& m : g_seen)
        if (m.message == WM_CHAR)
            chars.push_back(m.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'@'}));
}

TEST_F(WindowTest, KeysHeldAreThoseOfTheMessageBeingHandled) {
    // A quick Alt+M: all four events come in before the program reads the first.
    PushKey(SDL_SCANCODE_LALT, true);
    PushKey(SDL_SCANCODE_M, true);
    PushKey(SDL_SCANCODE_M, false);
    PushKey(SDL_SCANCODE_LALT, false);
    PushKey(SDL_SCANCODE_N, true);
    PushKey(SDL_SCANCODE_N, false);
    Pump();
    // Alt down, M down while Alt is held; then N after Alt is up.
    EXPECT_EQ(g_altHeldAtKey, (std::vector<bool>{true, true, false}));
}

TEST_F(WindowTest, MouseMessagesCarryTheButtonsOfTheirMoment) {
    Uint32 id = 0;
    for (Uint32 i = 1; i < 64 && !id; ++i)
        if (SDL_GetWindowFromID(i))
            id = i;
    ASSERT_NE(id, 0u);
    // Takes the button's state from the event alone. Were it read after the batch, the press and
    // the move would lack MK_LBUTTON, since the release is already queued.
    auto button = [&](bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 5;
        e.button.y = 6;
        SDL_PushEvent(&e);
    };
    button(true);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = 7;
    move.motion.y = 8;
    SDL_PushEvent(&move);
    button(false);
    Pump();
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (auto& m : g_seen)
        if (m.message == WM_LBUTTONDOWN || m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)
            seen.push_back({m.message, m.wParam & MK_LBUTTON});
    // All three arrive in one batch; each still tells whether the button was down at its time.
    EXPECT_EQ(seen,
              (std::vector<std::pair<UINT, WPARAM>>{
                  {WM_LBUTTONDOWN, MK_LBUTTON}, {WM_MOUSEMOVE, MK_LBUTTON}, {WM_LBUTTONUP, 0}}));
}

} // namespace
