// The character make window: the name checks and their boxes, the silent refusals, the record
// handed to the login mode, the hair bars, rotation and the preview read back.

#include "ui/windows/account/make_char_wnd.h"

#include <algorithm>

#include "char_window_fixture.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"

namespace {

// Opens the make window through the window manager against a mounted archive and works it by
// messages: 6 with a button code, 8, 11 and 12 from the hair bars. The window takes its starting
// values from the mode's m_makeCharValues and keeps a record, m_newChar, beside its preview.
// Confirming checks the name, copies the record to g_makeCharRecord and asks the mode to create
// the character. Mount has to come before Open, and starting values must be set before the window
// is made.
class MakeCharWnd : public CharWindowTest {
protected:
    UIMakeCharWnd* Open() {
        auto* w = dynamic_cast<UIMakeCharWnd*>(g_windowMgr.MakeWindow(4));
        // ASSERT cannot be used in a function that returns a value, so each test asserts on the
        // pointer itself.
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The character takes two bytes in code page 949, so 11 of them make 22 bytes and 12 make 24,
    // just over the longest accepted name of 23.
    static std::string Korean(int characters) {
        std::string text;
        for (int i = 0; i < characters; ++i)
            text += CodePageLiteral("가", 949);
        return text;
    }
};

TEST_F(MakeCharWnd, NameChecks) {
    Mount();
    struct Case {
        std::string name;
        int service;
        std::vector<std::string> boxes;
        bool made;
        bool remembered; // requests 10015 and 10017 ran
    };
    const std::string k949 = CodePageLiteral("던미어", 949);
    // The length comes first: at 24 bytes only M531 appears and nothing is remembered. The other
    // complaints add up in a fixed order, so a control byte, Korean text and a trailing space
    // under service 1 give M20, M190, M199. Reserved words are refused without a box or a request,
    // whatever their case. Some literals are split because a hex escape would otherwise swallow
    // the letters after it, as in \x01 followed by "cd".
    const Case cases[] = {
        {"abc", 0, {"M21"}, false, true},
        {"", 0, {"M21"}, false, true},
        {"abcd", 0, {}, true, true},
        {std::string(23, 'a'), 0, {}, true, true},
        {std::string(24, 'a'), 0, {"M531"}, false, false},
        {" abcd", 0, {"M199"}, false, true},
        {"abcd ", 0, {"M199"}, false, true},
        {"ab\x01"
         "cd",
         0,
         {"M20"},
         false,
         true},
        {"abc\x7f", 0, {"M20"}, false, true},
        {"ab\x1f"
         "c ",
         1,
         {"M20", "M199"},
         false,
         true},
        {Korean(3), 1, {"M190"}, false, true},
        {Korean(3) + " ", 1, {"M190", "M199"}, false, true},
        {"\x01" + Korean(2) + " ", 1, {"M20", "M190", "M199"}, false, true},
        {Korean(3), 0, {}, true, true},
        {Korean(11), 0, {}, true, true},
        {Korean(12), 0, {"M531"}, false, false},
        {"[GM]abc", 0, {}, false, false},
        {"a[gMbc", 0, {}, false, false},
        {"ab[gmc", 0, {}, false, false},
        {"abc[gm", 0, {}, true, true},
        {"xDunMerex", 0, {}, false, false},
        {k949 + "ab", 0, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "name [" << c.name << "] service " << c.service);
        g_serviceType = c.service;
        m_mode.m_boxes.clear();
        // Old requests would make a refused name look accepted.
        m_mode.m_requests.clear();
        UIMakeCharWnd* w = Open();
        ASSERT_NE(w, nullptr);
        w->m_nameEdit->SetText(c.name.c_str());
        w->SendMsg(w, 6, 138, 0, 0, 0);
        EXPECT_EQ(BoxTexts(), c.boxes);
        for (const NotedBox& box : m_mode.m_boxes)
            EXPECT_FALSE(box.yesNo);
        EXPECT_EQ(m_mode.Requested(10005, 0), c.made);
        const bool remembered =
            std::any_of(m_mode.m_requests.begin(), m_mode.m_requests.end(),
                        [](const NotedRequest& r) { return r.message == 10015; });
        EXPECT_EQ(remembered, c.remembered);
        // A name that is too long is wiped from the field, while the other refusals are not held
        // to that here.
        if (c.name.size() >= 24 && c.boxes == std::vector<std::string>{"M531"}) {
            EXPECT_STREQ(w->m_nameEdit->GetText(), "");
        }
        if (c.made) {
            // Room for 24 name bytes and a closing zero.
            char name[25];
            g_makeCharRecord.Name(name);
            EXPECT_EQ(std::string(name), c.name);
            EXPECT_STREQ(m_mode.m_text64, c.name.c_str());
        }
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(MakeCharWnd, TheRecordAndTheValuesHandedOver) {
    Mount();
    // The first value is larger than a byte on purpose: 0x105 must reach the record as 5. The last
    // two are hair colour and hair style.
    const int values[8] = {0x105, 6, 7, 8, 9, 4, 0, 3};
    std::copy(values, values + 8, m_mode.m_makeCharValues);
    g_selectedCharSlot = 4;
    UIMakeCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    const CHARACTER_INFO& r = w->m_newChar;
    EXPECT_EQ(r.U32(42), 100u);
    EXPECT_EQ(r.U32(46), 100u);
    EXPECT_EQ(r.U16(50), 100);
    EXPECT_EQ(r.U16(52), 100);
    EXPECT_EQ(r.U16(62), 1);
    EXPECT_EQ(r.U16(64), 1);
    EXPECT_EQ(r.U16(58), 3);
    EXPECT_EQ(r.bytes[102], 5); // the low byte
    EXPECT_EQ(r.bytes[107], 4);
    EXPECT_EQ(r.bytes[108], 4);
    EXPECT_EQ(r.U16(74), 0);
    // Hair colour 3 and style 7 through the bars.
    w->SendMsg(w->m_hairColorBar, 8, 2, 0, 0, 0);
    // Message 8 moves a bar by an amount and returns the distance really moved. Style 3 is index
    // 2, so 4 more gives index 6, style 7; colour index 0 plus 2 gives colour 3.
    EXPECT_EQ(w->SendMsg(w->m_hairStyleBar, 8, 4, 0, 0, 0), 4);
    w->m_nameEdit->SetText("Maker");
    w->SendMsg(w, 6, 138, 0, 0, 0);
    EXPECT_TRUE(m_mode.Requested(10005, 0));
    EXPECT_EQ(g_makeCharRecord.U16(74), 3);
    EXPECT_EQ(g_makeCharRecord.U16(58), 7);
    // The values go back as the record holds them, so 0x105 returns as 5, followed by the new
    // colour 3 and style 7.
    const int want[8] = {5, 6, 7, 8, 9, 4, 3, 7};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_mode.m_makeCharValues[i], want[i]) << i;
    // The slot is global and would otherwise carry over into the next test.
    g_selectedCharSlot = 0;
}

TEST_F(MakeCharWnd, HairBarsStayInRange) {
    Mount();
    UIMakeCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_hairStyleBar->m_w, 130);
    // Positions count from 0 and the stored numbers from 1, so 22 allows 23 styles and 7 allows 8
    // colours.
    EXPECT_EQ(w->m_hairStyleBar->m_maxPos, 22);
    EXPECT_EQ(w->m_hairColorBar->m_maxPos, 7);
    const int before = w->m_hairStyleIndex;
    // A jump of 100 is cut at the end of the bar, and the returned distance is what was left from
    // the starting index.
    EXPECT_EQ(w->SendMsg(w->m_hairStyleBar, 8, 100, 0, 0, 0), 22 - before);
    EXPECT_EQ(w->m_hairStyleIndex, 22);
    EXPECT_EQ(w->m_newChar.U16(58), 23);
    EXPECT_EQ(w->m_hairStyleBar->GetPos(), 22);
    // Message 12 steps one up and message 11 one down. At the end a step up moves nothing and
    // returns 0.
    EXPECT_EQ(w->SendMsg(w->m_hairStyleBar, 12, 0, 0, 0, 0), 0);
    EXPECT_EQ(w->SendMsg(w->m_hairStyleBar, 11, 0, 0, 0, 0), -1);
    EXPECT_EQ(w->m_newChar.U16(58), 22);
    EXPECT_EQ(w->SendMsg(w->m_hairColorBar, 8, -5, 0, 0, 0), 0);
    // The move by -5 stopped at index 0, so one step up gives index 1, which is colour 2.
    EXPECT_EQ(w->SendMsg(w->m_hairColorBar, 12, 0, 0, 0, 0), 1);
    EXPECT_EQ(w->m_preview.headPalette, 2);
    EXPECT_EQ(w->m_newChar.U16(74), 2);
    // Built from the style and colour just set, 22 and 2, to show that the preview follows both
    // bars.
    std::string pal;
    g_session.GetHeadPalName(pal, 22, 0, 1, 2);
    EXPECT_EQ(w->m_preview.headPalName, pal);
}

TEST_F(MakeCharWnd, HeadStyle13BecomesFourteen) {
    Mount();
    m_mode.m_makeCharValues[7] = 13;
    UIMakeCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_newChar.U16(58), 14);
    // The bar index follows the replaced style, 14 - 1 = 13, so the bar and the record agree.
    EXPECT_EQ(w->m_hairStyleIndex, 13);
}

TEST_F(MakeCharWnd, RotationWrapsInEightSteps) {
    Mount();
    UIMakeCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(w, 6, 180, 0, 0, 0);
    // 180 turns downwards, from 0 round to 7, and seven more turns reach 0 again. 181 goes the
    // other way, and its eighth turn wraps from 7 to 0.
    EXPECT_EQ(w->m_preview.action, 7);
    for (int i = 0; i < 7; ++i)
        w->SendMsg(w, 6, 180, 0, 0, 0);
    EXPECT_EQ(w->m_preview.action, 0);
    for (int i = 0; i < 7; ++i)
        w->SendMsg(w, 6, 181, 0, 0, 0);
    EXPECT_EQ(w->m_preview.action, 7);
    w->SendMsg(w, 6, 181, 0, 0, 0);
    EXPECT_EQ(w->m_preview.action, 0);
}

TEST_F(MakeCharWnd, CancelGoesBackAndEnterConfirms) {
    Mount();
    UIMakeCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->m_nameEdit->SetText("ab");
    // Sent to the edit and not the window, to show that Enter there reaches the same name check as
    // OK. The refused name leaves the window open for the cancel that follows.
    w->m_nameEdit->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter in the name field
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"M21"});
    w->SendMsg(w, 6, 139, 0, 0, 0);
    EXPECT_TRUE(m_mode.Requested(0, 10004));
}

// Builds one-colour sprites under the names the session gives for the same character, so a single
// pixel tells which layer was drawn, where, and with which palette.
TEST_F(MakeCharWnd, PreviewUsesTheLayerOrderOffsetsAndTheHairColour) {
    std::string body, bodyAct, head, headAct, imf, pal;
    int style = 2;
    g_session.GetBodySprName(body, 0, 1);
    g_session.GetBodyActName(bodyAct, 0, 1);
    // The style is passed by address and may be changed by the call, so the imf and palette names
    // are built from it afterwards.
    g_session.GetHeadSprName(head, 0, 1, &style);
    g_session.GetHeadActName(headAct, 0, 1, &style);
    g_session.GetImfName(imf, 0, 1, style);
    g_session.GetHeadPalName(pal, style, 0, 1, 1);
    Sprite(body, {kRed});
    Action(bodyAct, {.attach = {0, 0, 0}});
    Sprite(head, {kGreen});
    Action(headAct, {.attach = {0, 6, 0}}); // head 6 up
    Palette(pal, {kCyan});
    LayeredImageFixture layers;
    layers.layers.resize(2);
    layers.layers[1].assign(8, {{0, 10, 0}}); // the head 10 right in every direction
    File(ArchiveName(imf, "imf\\"), WriteLayeredImage(layers));
    Mount();
    m_mode.m_makeCharValues[7] = 2;
    UIMakeCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_preview.actName[0], bodyAct);
    w->OnDraw();
    EXPECT_EQ(At(*w, 68, 121), kRed);
    // The body pixel is at 68, 121. The head is 10 to the right by the layer offset and 6 up by
    // its attach point, which gives 78, 115.
    EXPECT_EQ(At(*w, 78, 115), kGreen);
    // A move by 0 leaves the bar where it is but still applies the colour, so the head turns from
    // its own green to the palette's cyan while the body stays red.
    w->SendMsg(w->m_hairColorBar, 8, 0, 0, 0, 0); // colour 1
    w->OnDraw();
    EXPECT_EQ(At(*w, 78, 115), kCyan);
    EXPECT_EQ(At(*w, 68, 121), kRed);
}

} // namespace
