// The main window's text input routed to the current language object.

#include <gtest/gtest.h>

#include "app/language_input.h"
#include "platform/window/window.h"
#include "support/fake_language_host.h"
#include "text/language.h"
#include "text/language_env.h"

namespace {

TEST(LanguageInput, WithoutALanguageObjectNothingIsHandled) {
    SetLanguageEnv({});
    // Starts as true so that the check below proves the filter itself writes false when no
    // language object is set.
    bool handled = true;
    EXPECT_EQ(LanguageImeFilter(nullptr, WM_IME_STARTCOMPOSITION, 0, 0, handled), 0);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(LanguageComposing());
    EXPECT_EQ(LanguageCandidateCount(), 0);
    EXPECT_EQ(LanguageCandidate(0), "");
    // These calls return nothing to compare; the test passes when they come back without an object
    // behind them.
    LanguageOnChar('a', 1);
    LanguageOnKeyDown(VK_LEFT, 1);
    LanguageProcessKey(VK_PROCESSKEY);
}

class LanguageInputWithObject : public ::testing::Test {
protected:
    // The environment holds a pointer to this fixture's member, so TearDown clears it before the
    // member is destroyed.
    void SetUp() override { SetLanguageEnv({949, false, &language}); }
    void TearDown() override { SetLanguageEnv({}); }

    FakeLanguageHost host;
    CLanguage language;
};

TEST_F(LanguageInputWithObject, TypedCharactersAndKeysEditItsText) {
    LanguageOnChar('a', 1);
    LanguageOnChar('c', 1);
    // The caret stands after "ac"; one step left puts it between the letters, so 'b' lands there
    // and gives "abc".
    LanguageOnKeyDown(VK_LEFT, 1);
    LanguageOnChar('b', 1);
    EXPECT_EQ(language.GetText(), "abc");
}

TEST_F(LanguageInputWithObject, CompositionOfTheWindowLayerIsHandledAndReported) {
    const char* editing = "한";
    bool handled = false;
    LanguageImeFilter(nullptr, platform::WM_UTF8_EDITING, reinterpret_cast<WPARAM>(editing), 1,
                      handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(LanguageComposing());

    handled = true;
    LanguageImeFilter(nullptr, WM_MOUSEMOVE, 0, 0, handled);
    EXPECT_FALSE(handled);

    // An empty editing text ends the composition begun above.
    LanguageImeFilter(nullptr, platform::WM_UTF8_EDITING, reinterpret_cast<WPARAM>(""), 0, handled);
    EXPECT_FALSE(LanguageComposing());
}

} // namespace
