// The character select window: its previews read back layer by layer, the button rows, paging,
// "CURSLOT", the refusal boxes, the character menu and the packets it sends.

#include "ui/windows/account/select_char_wnd.h"

#include <array>
#include <ctime>

#include "char_window_fixture.h"
#include "platform/registry/registry.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "support/test_device.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_text.h"
#include "ui/framework/window_catalogue.h"
#include "ui/windows/account/change_name_wnd.h"
#include "ui/windows/account/second_password_wnd.h"

namespace {

using platform::RegHive;

// Picture tests write sprite and action files, mount them, add characters, open window 5, call
// OnDraw() and read pixels back from the window. The other tests send button codes or click the
// slot boxes, then check members, the mode's recorded boxes and requests, the registry or the
// bytes sent. Session values and globals are set before Open() where the window takes them up on
// creation.
class SelectCharWnd : public CharWindowTest {
protected:
    void SetUp() override {
        CharWindowTest::SetUp();
        // The accessory ids used below need names, because the names are part of their sprite
        // paths.
        g_session.m_accessoryNames[5] = "_a5";
        g_session.m_accessoryNames[6] = "_a6";
        g_session.m_accessoryNames[7] = "_a7";
        g_session.m_accessoryNames[181] = "_a181";
    }
    // Writes the layer files of a character: body red (cyan in action 16), head green, the
    // accessories of offsets 72, 70 and 66 white, blue and yellow.
    void LayerFiles(const CharLook& look, const ActionShape& body, const ActionShape& head,
                    const ActionShape& accessory, bool accessories = true) {
        // One shape serves all three accessories here; EachLayerFiles() takes them separately, in
        // the order of offsets 72, 70, 66.
        EachLayerFiles(look, body, head, {accessory, accessory, accessory}, accessories);
    }
    void EachLayerFiles(const CharLook& look, const ActionShape& body, const ActionShape& head,
                        const std::array<ActionShape, 3>& accessory, bool accessories = true) {
        CHARACTER_INFO record = Record(look);
        CharPreview p;
        // Takes the paths from the code that builds the previews, so files and window agree on
        // names without repeating the path rules here.
        BuildCharPreview(p, record, 1);
        Sprite(p.sprName[0], {kRed, kCyan});
        Action(p.actName[0], body);
        Sprite(p.sprName[1], {kGreen});
        Action(p.actName[1], head);
        const uint32_t colours[3] = {kWhite, kBlue, kYellow};
        // Layers 2 to 4 are the accessories. With accessories false the loop ends at once and
        // those layers have no files, which leaves the head uncovered.
        for (int i = 2; i < 5 && accessories; ++i) {
            Sprite(p.sprName[i], {colours[i - 2]});
            Action(p.actName[i], accessory[size_t(i - 2)]);
        }
    }
    UISelectCharWnd* Open() {
        auto* w = dynamic_cast<UISelectCharWnd*>(g_windowMgr.MakeWindow(5));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The assertions leave only this helper, not the test that called it; a failed registry write
    // is reported but the caller runs on.
    static void SetCurSlot(uint32_t v) {
        ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, g_regKeyPath));
        ASSERT_TRUE(platform::RegSetDword(RegHive::LocalMachine, g_regKeyPath, "CURSLOT", v));
    }
    static uint32_t CurSlot() {
        // Starts at a number no test saves, so that a value left unread is not mistaken for slot
        // 0.
        uint32_t v = 999;
        platform::RegQueryDword(RegHive::LocalMachine, g_regKeyPath, "CURSLOT", v);
        return v;
    }
    // A button counts as active only when it is both shown and enabled; a null button is simply
    // not active. Tests that must tell hidden from disabled read the two members themselves.
    static bool Active(UIBitmapButton* b) { return b && b->m_show && !b->m_disabled; }
};

TEST_F(SelectCharWnd, PreviewLayersMeetAtTheirAttachPoints) {
    CharLook c{
        .id = 77, .name = "Alpha", .slot = 1, .accessory66 = 7, .accessory70 = 6, .accessory72 = 5};
    // Body point (1, -5); the head's (0, 0); accessories (2, 3), so each accessory sits at
    // head offset (1, -5) plus (-2, -3).
    LayerFiles(c, {.attach = {1, -5, 0}}, {.attach = {0, 0, 0}}, {.attach = {2, 3, 0}});
    Mount();
    AddCharacter(c);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    // Preview point (124 + 163, 157); 4 x 4 frames stored at offset 0 start 2 up and left.
    const int px = 124 + 163, py = 157;
    EXPECT_EQ(At(*w, px - 2, py + 1), kRed); // body from (px - 2, py - 2)
    EXPECT_EQ(At(*w, px + 1, py + 1), kRed);
    EXPECT_EQ(At(*w, px - 3, py + 1), kGrey);  // left of the body: the window's picture
    // The head's frame covers px - 1 to px + 2 and py - 7 to py - 4, so these two pixels lie on
    // its right edge and at its bottom corner.
    EXPECT_EQ(At(*w, px + 2, py - 5), kGreen); // head at (1, -5)
    EXPECT_EQ(At(*w, px + 2, py - 4), kGreen);
    // The accessory offset is (1 - 2, -5 - 3) = (-1, -8), which puts the frame's top-left at (px -
    // 3, py - 10). All three share that place, so only the last one drawn is seen.
    EXPECT_EQ(At(*w, px - 3, py - 10), kYellow); // accessories at (-1, -8), the last on top
    EXPECT_EQ(At(*w, px, py - 7), kYellow);
    EXPECT_EQ(At(*w, px - 4, py - 10), kGrey);
}

// The screens redraw the select window at every frame; a redrawn surface sends again only what
// changed, and the screen shows, pixel for pixel, what the first frame showed.
TEST_F(SelectCharWnd, RedrawnWindowShowsThePictureOfItsFirstFrame) {
    // One character has accessories and the other a scaled sprite, so both ways of drawing are
    // repeated in the redraws.
    CharLook a{.id = 77, .name = "Alpha", .slot = 0, .accessory70 = 6, .accessory72 = 5};
    CharLook b{.id = 78, .name = "Beta", .slot = 2, .job = 4023};
    LayerFiles(a, {.attach = {1, -5, 0}}, {.attach = {0, 0, 0}}, {.attach = {2, 3, 0}});
    LayerFiles(b, {.attach = {0, -10, 0}}, {.attach = {0, 0, 0}}, {.attach = {0, 0, 0}});
    Mount();
    AddCharacter(a);
    AddCharacter(b);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->m_dc);
    // Clears to a fixed colour first, so pixels no window covers are the same in each frame and
    // whole pictures can be compared.
    auto frame = [] {
        EXPECT_EQ(g_device.Clear(0xFF102030), S_OK);
        g_windowMgr.Render();
        EXPECT_TRUE(g_renderer->DrawScene());
        return ReadTestPicture();
    };
    const std::vector<uint32_t> first = frame();
    const size_t size = size_t(w->m_dc->Width()) * size_t(w->m_dc->Height());
    // A copy is needed, since the redraws below write into the same surface.
    const std::vector<uint32_t> surface(w->m_dc->Pixels(), w->m_dc->Pixels() + size);
    for (int n = 0; n < 3; ++n) {
        // Marks the windows for drawing again; otherwise the loop could compare a picture that was
        // never redrawn.
        g_windowMgr.InvalidateAll();
        ASSERT_EQ(frame(), first) << "redraw " << n;
        // The screen and the window's own surface are compared separately, so a failure tells
        // whether drawing or sending went astray.
        ASSERT_EQ(std::vector<uint32_t>(w->m_dc->Pixels(), w->m_dc->Pixels() + size), surface);
    }
}

TEST_F(SelectCharWnd, EachAccessoryAgainstTheHeadAnd181Raised) {
    // Head point (0, 0) on the body's (0, -10); the accessories' points (-6, 0), (0, 0) and
    // (6, 0) put them 6 right, on and 6 left of the head; 181 at offset 70 lifts layer 3 by 7.
    CharLook c{
        .id = 9, .name = "Hats", .slot = 0, .accessory66 = 7, .accessory70 = 181, .accessory72 = 5};
    // An accessory is placed at the head's offset plus the head's point minus its own: with -6 it
    // moves 6 to the right, with 6 it moves 6 to the left.
    EachLayerFiles(c, {.attach = {0, -10, 0}}, {.attach = {0, 0, 0}},
                   std::array<ActionShape, 3>{ActionShape{.attach = {-6, 0, 0}},
                                              ActionShape{.attach = {0, 0, 0}},
                                              ActionShape{.attach = {6, 0, 0}}});
    Mount();
    AddCharacter(c);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    const int hx = 124 - 2, hy = 157 - 10 - 2;  // the head's top-left
    EXPECT_EQ(At(*w, hx + 6, hy), kWhite);      // layer 2, offset 72
    // Raised by 7, the 4-pixel frame covers hy - 7 to hy - 4 and leaves the whole head free.
    // Unraised it would hide the head and the next check would see blue.
    EXPECT_EQ(At(*w, hx, hy - 7), kBlue);       // layer 3, offset 70, raised
    EXPECT_EQ(At(*w, hx, hy), kGreen);          // so the head shows below it
    EXPECT_EQ(At(*w, hx - 6, hy + 3), kYellow); // layer 4, offset 66
    EXPECT_EQ(At(*w, hx, hy + 10), kRed);
}

TEST_F(SelectCharWnd, TheJobsSpriteScale) {
    CharLook c{.id = 9, .name = "Baby", .slot = 0, .job = 4023};
    // The head's point of 40 carries it far above the body, so it cannot cover the pixels measured
    // below.
    LayerFiles(c, {.attach = {0, 0, 0}}, {.attach = {0, 40, 0}}, {}, false);
    Mount();
    AddCharacter(c);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    // A 4 x 4 frame at 0.75 is 3 x 3, from 1.5 pixels (rounded away) up and left.
    EXPECT_EQ(At(*w, 122, 155), kRed);
    EXPECT_EQ(At(*w, 124, 157), kRed);
    // Unscaled, the body would reach x = 125 and y = 158; both must show the window's picture.
    EXPECT_EQ(At(*w, 125, 157), kGrey);
    EXPECT_EQ(At(*w, 124, 158), kGrey);
}

TEST_F(SelectCharWnd, HeadWithoutMatchingAttachPointSitsAtTheBodysOrigin) {
    CharLook c{.id = 77, .name = "Alpha", .slot = 0};
    // The third attach value differs, 0 for the body and 3 for the head, so the points do not pair
    // up. Had they been paired, the head would sit at (1, -5) and the body would show red at both
    // pixels checked.
    LayerFiles(c, {.attach = {1, -5, 0}}, {.attach = {0, 0, 3}}, {});
    Mount();
    AddCharacter(c);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    EXPECT_EQ(At(*w, 124 - 2, 157 - 2), kGreen); // the head covers the body
    EXPECT_EQ(At(*w, 124 + 1, 157 + 1), kGreen);
}

TEST_F(SelectCharWnd, BodyPaletteSwapAndTheDeletionAction) {
    CharLook swapped{.id = 1, .name = "Pal", .slot = 0, .bodyPalette = 2};
    // An hour ahead keeps the deletion pending for the whole test, which gives this preview action
    // 16 in place of 0.
    CharLook leaving{
        .id = 2, .name = "Gone", .slot = 2, .deleteTime = uint32_t(std::time(nullptr)) + 3600};
    // Action 16 uses the second frame, the cyan one, so the colour alone tells which action was
    // drawn.
    ActionShape body{.attach = {0, 0, 0}, .deletedFrame = 1};
    LayerFiles(swapped, body, {.attach = {0, 10, 0}}, {}); // the head 10 pixels up
    std::string palName;
    g_session.GetBodyPalName(palName, 0, 1, 2);
    // The sprite file still holds red; purple can only come from this palette file being applied
    // to the body.
    Palette(palName, {kPurple});
    Mount();
    AddCharacter(swapped);
    AddCharacter(leaving);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_previews[2].action, 16);
    EXPECT_EQ(w->m_previews[2].baseAction, 16);
    EXPECT_EQ(w->m_previews[0].action, 0);
    w->OnDraw();
    EXPECT_EQ(At(*w, 124 - 2, 157 + 1), kPurple);     // the body in its own palette
    // Previews are 163 pixels apart, so slot 2 lies 2 * 163 = 326 to the right of slot 0.
    EXPECT_EQ(At(*w, 124 + 326 - 2, 157 + 1), kCyan); // action 16's frame
}

TEST_F(SelectCharWnd, ExtraAccessoryPiecesByTheirIds) {
    // 290 at offset 70 adds "_헬름"; 288 at offset 72 adds "_요정의귀" (placed as layer 4,
    // which is empty here, so at the head's offset).
    CharLook c{.id = 5, .name = "Extra", .slot = 0, .accessory70 = 290, .accessory72 = 288};
    // No files for the three accessories: the extras take the head's place.
    LayerFiles(c, {.attach = {0, 0, 0}}, {.attach = {0, 0, 0}}, {}, false);
    // The names are turned into code page 949 bytes, because the resource paths are built from
    // bytes in that encoding and not from the source file's.
    const char* helm = CodePageLiteral("_헬름", 949);
    const char* ears = CodePageLiteral("_요정의귀", 949);
    const CUIResourceMgr& b = *CUIResourceMgr::GetInstance();
    Sprite(b.GetAccessoryResPathByName(CUIResourceMgr::kExtSpr, 1, helm), {kYellow});
    // The helm has no attach point and the ears have (0, 4), so using their own points would show.
    // The ears would move up to rows 151 to 154 and uncover the helm at 155.
    Action(b.GetAccessoryResPathByName(CUIResourceMgr::kExtAct, 1, helm), {.attachPoint = false});
    Sprite(b.GetAccessoryResPathByName(CUIResourceMgr::kExtSpr, 1, ears), {kPurple});
    Action(b.GetAccessoryResPathByName(CUIResourceMgr::kExtAct, 1, ears), {.attach = {0, 4, 0}});
    Mount();
    AddCharacter(c);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    // Both extras take their layer's placement, not their own attach points: the ears (drawn
    // last) cover the helm exactly.
    EXPECT_EQ(At(*w, 124 - 2, 157 - 2), kPurple);
    EXPECT_EQ(At(*w, 124 + 1, 157 + 1), kPurple);
    EXPECT_EQ(At(*w, 124 - 2, 157 + 1), kPurple);
}

// Each row of the table presses one show or hide and lists every button whose place it checks.
// Showing a button can also put away its rivals: 157 takes the place of 138 and parks 165.
TEST_F(SelectCharWnd, ShowAndHideButtonRows) {
    Mount();
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    struct Expect {
        int code, x, y;
        bool active;
    };
    struct Row {
        int code;
        bool show;
        std::vector<Expect> expect;
        int label; // -1 unchanged
    };
    // Hidden buttons are moved off the window as well as made inactive, and -100 is where they are
    // parked.
    const int off = -100, y = UISelectCharWnd::kButtonRowY;
    const Row rows[] = {
        {138, true, {{138, 485, y, true}, {157, off, off, false}}, -1},
        {157, true, {{157, 485, y, true}, {138, off, off, false}, {165, off, off, false}}, -1},
        {139, true, {{139, 530, y, true}}, -1},
        {165, true, {{157, off, off, false}, {165, 5, y, true}}, -1},
        {238, true, {{238, 317, y, true}}, -1},
        {240, true, {{240, 317, y, true}}, -1},
        {369, true, {{369, 200, y, true}}, -1},
        {370, true, {{370, 200, y, true}}, -1},
        {371, true, {{371, 200, y, true}}, 1},
        {138, false, {{138, off, off, false}}, -1},
        {157, false, {{157, off, off, false}}, -1},
        {139, false, {{139, 1, 1, true}}, -1},
        {165, false, {{165, off, off, false}}, -1},
        {238, false, {{238, 1, 1, true}}, -1},
        {240, false, {{240, 1, 1, true}}, -1},
        {369, false, {{369, off, off, false}}, -1},
        {370, false, {{370, off, off, false}}, -1},
        {371, false, {{371, off, off, false}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.show ? "show " : "hide ") << row.code);
        // Every button starts at (1, 1), active.
        for (UIWindow* child : w->m_children)
            if (auto* b = dynamic_cast<UIBitmapButton*>(child)) {
                // (1, 1) is no button's real place, so a button left alone can be told from one
                // that was moved. Hiding 139, 238 or 240 must leave it there, still active.
                b->Move(1, 1);
                b->SetShowEnable(1);
            }
        // The label starts in the opposite state of the one expected, so the row passes only if
        // the call really changes it.
        w->m_pwdLabel->SetShow(row.label == 1 ? 0 : 1);
        if (row.show)
            w->ShowButton(row.code);
        else
            w->HideButton(row.code);
        for (const Expect& e : row.expect) {
            UIBitmapButton* b = nullptr;
            // Ids are matched together with the class, so a child of another kind with the same id
            // is not taken for the button.
            for (UIWindow* child : w->m_children)
                if (child->m_id == e.code && dynamic_cast<UIBitmapButton*>(child))
                    b = static_cast<UIBitmapButton*>(child);
            ASSERT_NE(b, nullptr) << e.code;
            EXPECT_EQ(b->m_x, e.x) << e.code;
            EXPECT_EQ(b->m_y, e.y) << e.code;
            EXPECT_EQ(Active(b), e.active) << e.code;
        }
        if (row.label != -1) {
            EXPECT_EQ(w->m_pwdLabel->m_show, row.label);
        }
    }
}

TEST_F(SelectCharWnd, TheManagerShowsOrHidesTheSecondPasswordButtons) {
    Mount();
    // The state is read when the window is made, so it is set before Open(), and the window is
    // closed and opened again for the other value.
    g_secondPwdState = 1;
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Active(w->m_pwdUseButton));
    EXPECT_EQ(w->m_pwdUseButton->m_x, 200);
    g_windowMgr.RemoveAllWindows();
    g_secondPwdState = 0;
    w = Open();
    ASSERT_NE(w, nullptr);
    for (UIBitmapButton* b : {w->m_pwdUseButton, w->m_pwdMakeButton, w->m_pwdDeleteButton}) {
        EXPECT_FALSE(Active(b));
        EXPECT_EQ(b->m_x, -100);
    }
    EXPECT_EQ(w->m_pwdLabel->m_show, 0);
}

// With three slots a page, 4 is page 1, row 1. 7 would be page 2, which six slots do not have: the
// page falls back to 0 while row 1 is kept.
TEST_F(SelectCharWnd, CurSlotIsClampedToThePages) {
    Mount();
    g_session.m_charSlotCount = 6; // two pages
    struct Case {
        uint32_t saved;
        int page, row;
    } cases[] = {{7, 0, 1}, {4, 1, 1}, {5, 1, 2}, {0xFFFFFFFF, 0, 0}, {2, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        SetCurSlot(c.saved);
        UISelectCharWnd* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_page, c.page);
        EXPECT_EQ(w->m_row, c.row);
        EXPECT_EQ(g_selectedCharSlot, c.page * 3 + c.row);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(SelectCharWnd, PagesWrapAndTheSelectionIsSaved) {
    Mount();
    // Pages are rounded up: 7 slots need 3 pages, which hold 9 places. Saved slot 8 is therefore
    // valid, as row 2 of page 2.
    g_session.m_charSlotCount = 7; // three pages
    SetCurSlot(8);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_pageCount, 3);
    EXPECT_EQ(w->m_slotTotal, 9);
    EXPECT_EQ(w->m_page, 2);
    EXPECT_EQ(w->m_row, 2);
    w->SendMsg(nullptr, 21, 0, 0, 0, 0); // next slot from the last row of the last page
    EXPECT_EQ(w->m_page, 0);
    EXPECT_EQ(w->m_row, 0);
    EXPECT_EQ(g_selectedCharSlot, 0);
    // The registry follows each step at once, so the next window opens on the slot last selected.
    EXPECT_EQ(CurSlot(), 0u);
    w->SendMsg(nullptr, 20, 0, 0, 0, 0); // and back
    EXPECT_EQ(w->m_page, 2);
    EXPECT_EQ(w->m_row, 2);
    EXPECT_EQ(CurSlot(), 8u);
    w->SendMsg(w, 6, 171, 0, 0, 0); // the left page button is the previous slot
    EXPECT_EQ(w->m_row, 1);
    // While the window is busy the page buttons are ignored, so the row stays where the step
    // before left it.
    w->m_busy = 1;
    w->SendMsg(w, 6, 170, 0, 0, 0);
    EXPECT_EQ(w->m_row, 1);
    // Here 0 marks the box of the selected row and 1 a box that is not selected.
    EXPECT_EQ(w->m_slotBoxes[1]->m_state, 0);
    EXPECT_EQ(w->m_slotBoxes[0]->m_state, 1);
}

TEST_F(SelectCharWnd, SelectingSlotsSetsButtonsAndLabels) {
    Mount();
    // Slots 0 to 4 can be used; slot 5 still exists on its page and can be selected, but must
    // offer no action.
    g_session.m_lastUsableSlot = 4;
    AddCharacter({.id = 10, .name = "Used", .slot = 1, .level = 42});
    // A deletion time of 1000 seconds after the epoch has long passed, so no clock setting in
    // practice makes this date pending.
    AddCharacter({.id = 11, .name = "Dated", .slot = 2, .deleteTime = 1000});
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // Slot 0 is empty: Make.
    EXPECT_TRUE(Active(w->m_makeButton));
    EXPECT_FALSE(Active(w->m_okButton));
    EXPECT_FALSE(Active(w->m_reserveDeleteButton));
    EXPECT_EQ(w->m_labels[0]->GetText(), "");
    w->m_slotBoxes[1]->OnLBtnDown(1, 1);
    EXPECT_EQ(g_selectedCharSlot, 1);
    EXPECT_TRUE(Active(w->m_okButton));
    EXPECT_FALSE(Active(w->m_makeButton));
    EXPECT_TRUE(Active(w->m_reserveDeleteButton));
    EXPECT_FALSE(Active(w->m_cancelReserveButton));
    EXPECT_FALSE(w->m_deleteButton->m_show);
    EXPECT_EQ(w->m_labels[0]->GetText(), "Used");
    EXPECT_EQ(w->m_labels[2]->GetText(), "42");
    EXPECT_EQ(w->m_labels[11]->GetText(), "6");
    // A deletion date long past: cancel the reservation, or delete for good.
    w->m_slotBoxes[2]->OnLBtnDown(1, 1);
    EXPECT_FALSE(Active(w->m_reserveDeleteButton));
    EXPECT_TRUE(Active(w->m_cancelReserveButton));
    EXPECT_TRUE(Active(w->m_deleteButton));
    // Slot 5 lies beyond the last usable one: neither OK nor Make.
    w->SendMsg(nullptr, 21, 0, 0, 0, 0);
    w->SendMsg(nullptr, 21, 0, 0, 0, 0);
    w->SendMsg(nullptr, 21, 0, 0, 0, 0);
    EXPECT_EQ(g_selectedCharSlot, 5);
    EXPECT_FALSE(Active(w->m_okButton));
    EXPECT_FALSE(Active(w->m_makeButton));
}

TEST_F(SelectCharWnd, DeleteWaitsForTheDate) {
    Mount();
    AddCharacter(
        {.id = 11, .name = "Dated", .slot = 0, .deleteTime = uint32_t(std::time(nullptr)) + 86400});
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->m_deleteButton->m_show);
    EXPECT_TRUE(w->m_deleteButton->m_disabled);
    // The code is sent past the disabled button, so the window itself has to refuse it: not even
    // the question may appear.
    w->SendMsg(w, 6, 165, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_boxes.empty());
    w->SendMsg(w, 6, 138, 0, 0, 0); // a character being deleted is not played
    EXPECT_FALSE(m_mode.Requested(0, 10002));
}

TEST_F(SelectCharWnd, RefusalBoxes) {
    Mount();
    AddCharacter({.id = 21, .name = "Blocked", .slot = 0});
    // The block is found by the character's id, 21, and its text fills the %s of message 823.
    g_blockedCharList.push_back(BlockedChar{21, "2030-01-01"});
    m_msgs.Set(823, "blocked until %s");
    m_msgs.Set(1429, "over %d");
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(w, 6, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.m_boxes.size(), 1u);
    EXPECT_EQ(m_mode.m_boxes[0].text, "blocked until 2030-01-01");
    EXPECT_FALSE(m_mode.m_boxes[0].yesNo);
    EXPECT_FALSE(m_mode.Requested(0, 10002));
    // A refused start must leave the window free, or the player could not choose another
    // character.
    EXPECT_EQ(w->m_busy, 0);
    // The list is global; left filled, it would reach into the rest of this test and into later
    // ones.
    g_blockedCharList.clear();
    // Deleting asks first (No by default), then the e-mail check.
    w->ShowButton(165);
    w->SendMsg(w, 6, 165, 0, 0, 0);
    ASSERT_EQ(m_mode.m_boxes.size(), 2u);
    EXPECT_EQ(m_mode.m_boxes[1].text, "M19");
    EXPECT_TRUE(m_mode.m_boxes[1].yesNo);
    EXPECT_FALSE(m_mode.Requested(0, 10010));
    m_mode.m_answers = {141};
    // Yes to the question is not enough: 139 from the e-mail check stops the deletion, and only
    // 138 lets request 10010 through.
    m_mode.m_emailAnswer = 139;
    w->SendMsg(w, 6, 165, 0, 0, 0);
    EXPECT_FALSE(m_mode.Requested(0, 10010));
    m_mode.m_answers = {141};
    m_mode.m_emailAnswer = 138;
    w->SendMsg(w, 6, 165, 0, 0, 0);
    EXPECT_TRUE(m_mode.Requested(0, 10010));
    // The limit is looked at when the window is made, so the old one is closed before the slot
    // count changes.
    g_windowMgr.RemoveAllWindows();

    // More characters than slots: neither play nor make.
    g_session.m_charSlotCount = 0;
    m_mode.m_boxes.clear();
    w = Open();
    ASSERT_NE(w, nullptr);
    // One character against zero slots is over the limit; the same zero fills the %d of message
    // 1429.
    EXPECT_EQ(w->m_overLimit, 1);
    w->SendMsg(w, 6, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.m_boxes.size(), 1u);
    EXPECT_EQ(m_mode.m_boxes[0].text, "over 0");
    // Quitting asks Yes or No.
    m_mode.m_answers = {142};
    w->SendMsg(w, 6, 139, 0, 0, 0);
    EXPECT_EQ(m_mode.m_boxes.back().text, "M17");
    EXPECT_TRUE(m_mode.m_boxes.back().yesNo);
    EXPECT_FALSE(m_mode.Requested(2, 0));
    m_mode.m_answers = {141};
    w->SendMsg(w, 6, 139, 0, 0, 0);
    EXPECT_TRUE(m_mode.Requested(2, 0));
}

TEST_F(SelectCharWnd, BillingButtonsShowTheModesText) {
    Mount();
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // 100 and 120 both come out as 2: 120 / 60 is exact, while 100 / 60 = 1.67 is rounded up.
    // Plain integer division would show 1.
    m_mode.m_billing[1] = 100; // minutes left
    m_mode.m_billing[5] = 120;
    m_msgs.Set(533, "%d minutes");
    w->SendMsg(w->m_chargeButton, 6, 238, 0, 0, 0);
    w->SendMsg(w->m_chargeButton2, 6, 240, 0, 0, 0);
    ASSERT_EQ(m_mode.m_boxes.size(), 2u);
    EXPECT_EQ(m_mode.m_boxes[0].text, "2 minutes");
    EXPECT_FALSE(m_mode.m_boxes[0].yesNo);
    EXPECT_EQ(m_mode.m_boxes[1].text, "2 minutes");
}

TEST_F(SelectCharWnd, TheCountTurnsRedOverTheLimit) {
    Mount();
    // Opens a new window for each count, so the colour is chosen from the slot count valid at that
    // moment. Only pixels of exactly the given colour are counted, in rows 195 to 214.
    auto countPixels = [&](uint32_t rgb) {
        UISelectCharWnd* w = Open();
        w->OnDraw();
        int n = 0; // right of the centred page indicator
        for (int y = 195; y < 215; ++y)
            for (int x = 350; x < w->m_w; ++x)
                n += At(*w, x, y) == rgb;
        g_windowMgr.RemoveAllWindows();
        return n;
    };
    // Text colours are written with blue highest and pixels with red highest, so the outer two
    // bytes change places.
    const uint32_t normal = 0x5A6F99, over = 0xFF3C7F; // 0x996F5A and 0x7F3CFF as pixels
    for (int i = 0; i < 3; ++i)
        AddCharacter({.id = uint32_t(i + 1), .name = "C", .slot = uint8_t(i)});
    EXPECT_GT(countPixels(normal), 0);
    EXPECT_EQ(countPixels(over), 0);
    // Three characters against two slots: the same text must now be drawn wholly in the other
    // colour.
    g_session.m_charSlotCount = 2;
    EXPECT_EQ(countPixels(normal), 0);
    EXPECT_GT(countPixels(over), 0);
}

TEST_F(SelectCharWnd, PlayStoresTheNameFromItsField) {
    Mount();
    // Exactly 24 characters fill the field and leave no room for a terminating zero. Code that
    // read on to a zero would take the Z below into the name.
    CharLook c{.id = 31, .name = "PlayerNameOf24BytesXXXXX", .slot = 0};
    AddCharacter(c);
    // The byte after the 24-byte field is not part of the name.
    m_mode.m_chars[0].bytes[102] = 'Z';
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(w, 6, 138, 0, 0, 0);
    EXPECT_TRUE(m_mode.Requested(0, 10002));
    EXPECT_STREQ(g_session.GetCharName(), "PlayerNameOf24BytesXXXXX");
    // Busy stays set after the request, which keeps further presses out while the answer is
    // awaited.
    EXPECT_EQ(w->m_busy, 1);
}

TEST_F(SelectCharWnd, MakeOnlyInAnEmptyUsableSlot) {
    Mount();
    // Slot 0 is the only usable one and it is empty, which is what code 157 needs to open the make
    // window.
    g_session.m_lastUsableSlot = 0;
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(w, 6, 157, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(4), nullptr);
    // While the make window is open the select window takes no messages.
    EXPECT_EQ(w->SendMsg(nullptr, 21, 0, 0, 0, 0), 0);
    EXPECT_EQ(w->m_row, 0);
}

TEST_F(SelectCharWnd, RecordsWhoseSlotIsBeyondThePreviewsAreSkipped) {
    Mount();
    g_session.m_charSlotCount = 3;
    // Slot 250 is far outside the three previews. Using it as an index would write past them, so
    // the record is passed over and its neighbour is still shown.
    AddCharacter({.id = 1, .name = "Far", .slot = 250});
    AddCharacter({.id = 2, .name = "Near", .slot = 1});
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_slotTotal, 3);
    EXPECT_EQ(w->m_slotEmpty[1], 0);
    EXPECT_EQ(w->m_slotEmpty[0], 1);
    EXPECT_EQ(w->m_slotEmpty[2], 1);
}

TEST_F(SelectCharWnd, CharacterMenuEntries) {
    Mount();
    AddCharacter({.id = 1, .name = "Plain", .slot = 0});
    AddCharacter({.id = 2, .name = "Both", .slot = 1, .moveCount = 1, .renameCount = 2});
    // The menu window is a plain frame here; the menu's lines are the mode's.
    SetCatalogueFactory(18, [] { return static_cast<UIWindow*>(new UIFrameWnd()); });
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // The codes are returned as a copy, so a later menu does not change a result already taken.
    auto rightClick = [&](int row) {
        w->m_slotBoxes[row]->OnRBtnDown(1, 1);
        return m_mode.m_menuCodes;
    };
    // Emptied first, because a click that opens no menu adds nothing and would otherwise show
    // older codes.
    m_mode.m_menuCodes.clear();
    EXPECT_TRUE(rightClick(0).empty());
    EXPECT_EQ(g_windowMgr.GetWindow(18), nullptr);
    EXPECT_EQ(rightClick(1), (std::vector<int>{'-', '/'}));
    // Choosing the move reservation, then moving onto slot 0.
    m_mode.SendMsg(24, 0, 0, 0, 0);
    EXPECT_EQ(w->m_moveFromSlot, 1);
    EXPECT_EQ(rightClick(1), (std::vector<int>{'/'})); // the source itself offers no move
    EXPECT_EQ(rightClick(0), (std::vector<int>{'.'}));
    m_mode.m_answers = {142};
    m_mode.SendMsg(24, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_boxes.back().text, "M2016");
    // Answering No drops the reservation too; the source does not linger for the next menu.
    EXPECT_EQ(w->m_moveFromSlot, -1);
    // The factory table outlives the test, so the replaced entry is put back.
    SetCatalogueFactory(18, nullptr);
}

TEST_F(SelectCharWnd, RenameAndSecondPasswordWindowsByTheirButtons) {
    Mount();
    AddCharacter({.id = 40, .name = "Old", .slot = 0, .renameCount = 1});
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, 6, 305, 0, 0, 0);
    auto* rename = dynamic_cast<UIChangeNameWnd*>(g_windowMgr.GetWindow(128));
    ASSERT_NE(rename, nullptr);
    // The rename window points at the mode's own record rather than at a copy, so the record must
    // stay in place while that window is open.
    EXPECT_EQ(rename->m_character, &m_mode.m_chars[0]);
    // A second press replaces the open rename window.
    w->SendMsg(nullptr, 6, 305, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(128), nullptr);
    g_windowMgr.DeleteWindow(128);
    // Code 370 opens the edit form of window 200, so the class is checked as well as the id.
    w->SendMsg(w, 6, 370, 0, 0, 0);
    EXPECT_NE(dynamic_cast<UISecondPasswordEditWnd*>(g_windowMgr.GetWindow(200)), nullptr);
    // While it is open the select window takes no messages.
    EXPECT_EQ(w->SendMsg(nullptr, 21, 0, 0, 0, 0), 0);
    EXPECT_EQ(w->m_row, 0);
}

TEST_F(SelectCharWnd, RenameDoneShowsTheNewName) {
    Mount();
    AddCharacter({.id = 40, .name = "Old", .slot = 0});
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // The rename result reaches the window through these two globals: the id finds the record, and
    // the new name goes both into it and into the label.
    g_renameCharId = 40;
    g_renameNewName = "New";
    w->SendMsg(nullptr, 6, 306, 0, 0, 0);
    EXPECT_EQ(w->m_labels[0]->GetText(), "New");
    // Room for the 24 bytes of the field and a terminating zero.
    char name[25];
    m_mode.m_chars[0].Name(name);
    EXPECT_STREQ(name, "New");
    // Cleared again so that no later test finds a rename waiting.
    g_renameCharId = 0;
    g_renameNewName.clear();
}

TEST_F(SelectCharWnd, PacketsByteForByte) {
    Mount();
    g_session.m_accountId = 0x11223344;
    // A move count above 16 bits shows the cut: the packet has a 16-bit field, and 0x10005 leaves
    // 5.
    AddCharacter({.id = 0xA1B2C3D4, .name = "Mover", .slot = 0, .moveCount = 0x10005});
    // Slot 1 stays empty between the two characters and serves as the target of the move.
    AddCharacter({.id = 0x01020304, .name = "Other", .slot = 2});
    ScriptedLoginPeer peer;
    peer.Accept();
    // The peer expects the packets in this order, so the presses below have to follow it. The last
    // one holds the source slot 0, the target slot 1 and the count.
    peer.Expect(Cat({Le16(0x0827), Le32(0xA1B2C3D4)}));
    peer.Expect(Cat({Le16(0x082B), Le32(0xA1B2C3D4)}));
    peer.Expect(Cat({Le16(0x08C5), Le32(0x11223344)}));
    peer.Expect(Cat({Le16(0x08D4), Le16(0), Le16(1), Le16(5)}));
    peer.Close();
    Connect(peer);
    UISelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(w, 6, 360, 0, 0, 0);
    w->SendMsg(w, 6, 361, 0, 0, 0);
    w->SendMsg(w, 6, 371, 0, 0, 0);
    w->SendMsg(w, 6, 385, 0, 0, 0); // slot 0 is the source
    // The target is whichever slot is selected when 386 arrives, so the selection changes between
    // the two codes.
    w->m_slotBoxes[1]->OnLBtnDown(1, 1);
    m_mode.m_answers = {141};
    w->SendMsg(w, 6, 386, 0, 0, 0);
    // The source is forgotten once the move is sent, so a second press cannot repeat it.
    EXPECT_EQ(w->m_moveFromSlot, -1);
    EXPECT_TRUE(Deliver(peer));
    for (const std::string& p : peer.Problems())
        ADD_FAILURE() << p;
}

} // namespace
