#pragma once
// Walks the login screens the way a player does, one screen at a time as the frames go by: text
// and keys go to the main window's procedure as the window system delivers them, buttons are
// pressed with the message their click sends (6 with the button's code), and every screen is
// captured from the back buffer before the player acts on it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class UIWindow;

class LoginRoadDriver {
public:
    using Check = std::function<bool()>;
    using Act = std::function<void()>;

    // A screen is there when its window (catalogue id) exists and ready() holds; after it has
    // been drawn its window's rectangle is captured and act runs. Screens come in order.
    void Screen(const std::string& name, int windowId, Act act, Check ready = {});
    // Call after every drawn frame. False once a screen did not come within the time-out or
    // every screen is done.
    bool AfterFrame();
    bool Finished() const { return m_next == m_screens.size(); }
    // The screen waited for, or empty when done.
    std::string Waiting() const;

    struct Shot {
        std::string screen;
        int colours = 0; // distinct pixel values where the window lies
    };
    const std::vector<Shot>& Shots() const { return m_shots; }

    // ---- the screens of the road, added in the order a player meets them
    // OK on the list window once the login mode is in that state.
    void ChooseFromList(const std::string& name, int loginState);
    // Account, Tab, password, Enter in the login window.
    void LogIn(const std::string& account, const std::string& password);
    // Make on the character select screen with no character and no second password asked,
    // then the name and Enter in the make window.
    void MakeCharacter(const std::string& name);
    // OK on the character select screen once it lists that many characters.
    void PlayCharacter(int characters);

    // Window ids and button codes of the login screens.
    static constexpr int kListWnd = 2, kLoginWnd = 3, kMakeWnd = 4, kSelectWnd = 5;
    static constexpr int kSecondPasswordWnd = 199;
    static constexpr int kOk = 138, kMake = 157;

    // ---- what the player does
    static void Type(const std::string& text);
    static void Key(int virtualKey);
    // Message 6 with the code to the window; false when the window is not there.
    static bool Press(int windowId, int code);
    static UIWindow* Find(int windowId);
    // Distinct pixel values of the back buffer in the window's rectangle; -1 without a
    // readable back buffer.
    static int ColoursUnder(const UIWindow* window);

    int m_secondsPerScreen = 60;

private:
    struct Entry {
        std::string name;
        int windowId = 0;
        Act act;
        Check ready;
    };
    std::vector<Entry> m_screens;
    size_t m_next = 0;
    int m_framesDrawn = 0; // of the screen waited for, once it is there
    std::chrono::steady_clock::time_point m_waitingSince{};
    std::vector<Shot> m_shots;
};
