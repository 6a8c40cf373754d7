// The monster window's record and picture, and the pet window's words, renaming and commands.

#include "ui/windows/character/creature_info_wnds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "files/action.h"
#include "files/palette.h"
#include "platform/code_page_convert.h"
#include "render/device/sprite_resource_seams.h"
#include "session/game_session.h"
#include "support/box_answer_mode.h"
#include "support/enter_key_mode.h"
#include "support/fake_clock.h"
#include "support/session_items.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"

namespace {

// A received message reduced to what the tests compare: its number, its first argument and, for a
// rename, the name.
struct Call {
    int message;
    intptr_t a;
    std::string text;
    bool operator==(const Call&) const = default;
};

class RecordingMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        Call call{message, a, {}};
        // The name arrives as a pointer that is only good during the call, so it is copied here
        // and the address dropped from the record. A null name would be recorded as 0 with an
        // empty text.
        if (message == MM_REQ_RENAME_PET && a) {
            call.text = reinterpret_cast<const char*>(a);
            call.a = 0;
        }
        m_calls.push_back(call);
        return 0;
    }
    std::vector<Call> m_calls;
};

// Compares the three colour bytes one by one and allows each to differ by 8; the top byte is
// ignored. For 0xC0 (192) anything from 184 to 200 passes. The conversion to int matters: an
// unsigned difference would wrap around when the first value is the smaller one.
bool Near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 8)
            return false;
    return true;
}

// Gives the session a pet of kind 1002 without a name of its own and a monster sprite to draw. The
// monster window gets its data from a record in a message, the pet window from g_session. Tests
// read requests from m_mode and must leave no window behind that points at their local data.
class CreatureWindows : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("btn_ok.bmp", 30, 18, 0x00FF00);
        Picture("btn_rewrite.bmp", 30, 18, 0x00FF00);
        PatternPicture("colorchip.bmp", 128, 128);
        AddMonsterSprite();
        Mount();
        g_windowMgr.SetSize(640, 480);
        m_saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        // The name table and pet kind are saved because they are replaced outright; the other
        // fields have fixed resting values.
        m_jobNames = g_session.m_jobNames;
        // 1100 blank entries make 1099 the last job with a slot. 1002 is the one with a name, and
        // that name leads to the sprite files below.
        g_session.m_jobNames.assign(1100, "");
        g_session.m_jobNames[1002] = "poring";
        m_petKind = g_session.m_petKind;
        g_session.m_petKind = 1002;
        g_session.m_petId = 4444;
        std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
        g_session.m_petNameChanged = 0;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_modeMgr.m_curMode = m_saved;
        g_session.m_jobNames = m_jobNames;
        g_session.m_petKind = m_petKind;
        g_session.m_petId = -1;
        g_session.m_petNameChanged = 0;
        std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
        g_session.m_inventoryItems.clear();
        g_session.m_outPetEggIndex = -1;
        UIPictureTest::TearDown();
    }
    // "몬스터\\poring": one 16 x 16 block of 0x00C0C0 centred on its point.
    void AddMonsterSprite() {
        RegisterSpriteResources();
        RegisterActionResources();
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 16;
        // 256 indexes are 16 * 16 pixels, all using palette entry 1.
        frame.indexes.assign(256, 1);
        sprite.paletteFrames = {frame};
        // A palette entry takes four bytes, so entry 1 starts at byte 4. Its first byte, red, is
        // left alone, and the next two, green and blue, become 0xC0, which gives 0x00C0C0.
        sprite.palette[4 + 1] = sprite.palette[4 + 2] = 0xC0;
        // The folder name is stored in code page 949, so the path is converted from the source's
        // encoding to match the bytes used for lookup.
        File(CodePageLiteral("data\\sprite\\몬스터\\poring.spr", 949), WriteSprite(sprite));
        ActionLayerFixture block;
        // Moving the layer by -8, half of its 16 pixels, puts its middle on the drawing point.
        block.x = block.y = -8;
        ActionFrameFixture motion;
        motion.layers = {block};
        ActionFixture action;
        action.actions = {{motion}};
        File(CodePageLiteral("data\\sprite\\몬스터\\poring.act", 949), WriteAction(action));
    }
    // Builds a record byte by byte, as the window reads it: job at 2, level at 4, size at 6, hit
    // points at 8, defence at 12, race at 14, magic defence at 16, element at 18, and nine single
    // damage bytes from 20. Everything not written stays 0.
    static std::vector<uint8_t> Record(int job, int size, int race, int element) {
        std::vector<uint8_t> r(UIMonsterInfoWnd::kRecordSize, 0);
        // Low byte first: job 1002 is 0x03EA and is stored as EA 03.
        auto put16 = [&](size_t at, int v) {
            r[at] = uint8_t(v);
            r[at + 1] = uint8_t(v >> 8);
        };
        put16(0, 0x018C);
        put16(2, job);
        put16(4, 33);
        put16(6, size);
        // Also low byte first: 0x40 + 0xE2 * 256 + 0x01 * 65536 = 64 + 57856 + 65536. The fourth
        // byte, at 11, stays 0 from the fill.
        r[8] = 0x40, r[9] = 0xE2, r[10] = 0x01; // 123456
        put16(12, 17);
        put16(14, race);
        put16(16, 9);
        put16(18, element);
        // The values 100 to 108 differ, so reading a neighbouring byte would show.
        for (int i = 0; i < 9; ++i)
            r[20 + size_t(i)] = uint8_t(100 + i);
        return r;
    }
    RecordingMode m_mode;
    CMode* m_saved = nullptr;
    std::vector<std::string> m_jobNames;
    int m_petKind = -1;
};

TEST_F(CreatureWindows, TheMonsterRecordIsReadFromItsCopy) {
    // Asking twice for the same id gives two separate windows, so several monsters can be shown at
    // once.
    auto* first = dynamic_cast<UIMonsterInfoWnd*>(g_windowMgr.MakeWindow(kMonsterInfoWnd));
    auto* second = dynamic_cast<UIMonsterInfoWnd*>(g_windowMgr.MakeWindow(kMonsterInfoWnd));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    std::vector<uint8_t> record = Record(1002, 3, 10, 23);
    first->SendMsg(nullptr, 79, reinterpret_cast<intptr_t>(record.data()), 0, 0, 0);
    // The caller's buffer is overwritten before anything is read. A window that had kept the
    // pointer would now return 0xEE bytes for every field.
    record.assign(record.size(), 0xEE); // the window keeps its own copy
    EXPECT_EQ(first->Job(), 1002);
    EXPECT_EQ(first->Level(), 33);
    EXPECT_EQ(first->HitPoints(), 123456);
    EXPECT_EQ(first->Defence(), 17);
    EXPECT_EQ(first->MagicDefence(), 9);
    // Damage counts from 1: 1 reads byte 20 (100) and 9 reads byte 28 (108). 10 is past the end
    // and gives 0 instead of the byte behind the table.
    EXPECT_EQ(first->Damage(1), 100);
    EXPECT_EQ(first->Damage(9), 108);
    EXPECT_EQ(first->Damage(10), 0);
    // Element 23 is fire; race 10 and size 3 name nothing.
    EXPECT_EQ(UIMonsterInfoWnd::ElementWord(first->Element()), GetMsgStr(417));
    EXPECT_EQ(UIMonsterInfoWnd::RaceWord(first->Race()), std::string());
    EXPECT_EQ(UIMonsterInfoWnd::SizeWord(first->Size()), std::string());
    EXPECT_EQ(UIMonsterInfoWnd::RaceWord(9), std::string("Dragon"));
    EXPECT_EQ(UIMonsterInfoWnd::SizeWord(2), GetMsgStr(445));
    // The record went to the first window alone; the second still reads as zero.
    EXPECT_EQ(second->Job(), 0);
    // OK (and Enter) queue the window for deletion.
    first->SendMsg(nullptr, 0, 0, 0, 0, 0);
    // From here on the first window counts as gone, and the test no longer touches it.
    g_windowMgr.ProcessMouse();
    second->OnDraw(); // the other is untouched
    EXPECT_EQ(second->m_w, 400);
}

TEST_F(CreatureWindows, PetWordsFollowTheirTables) {
    struct Fullness {
        int value, text;
    };
    // The edges of the ranges again: 10 ends text 667, 11 and 25 share 668, 26 begins 669. 100 is
    // still valid, while 101 and -1 get 676.
    for (const Fullness& f : {Fullness{10, 667}, {11, 668}, {25, 668}, {26, 669}, {90, 670},
                              {100, 671}, {101, 676}, {-1, 676}})
        EXPECT_EQ(UIPetInfoWnd::FullnessTextId(f.value), f.text) << f.value;
    struct Intimacy {
        int value, job, text;
    };
    // The same value can read differently by job: 20 gives 672 for job 0 but 1022 for 4050. For
    // 4050 to 4052 the low end is split more finely, with 40 still at 1021 and 41 at 672.
    for (const Intimacy& i : {Intimacy{100, 0, 672}, {20, 0, 672}, {1000, 0, 675}, {-1, 0, 676},
                              {1001, 0, 676}, {20, 4050, 1022}, {40, 4052, 1021}, {41, 4051, 672},
                              {101, 4050, 673}, {750, 0, 669}, {900, 0, 674}})
        EXPECT_EQ(UIPetInfoWnd::IntimacyTextId(i.value, i.job), i.text) << i.value << " " << i.job;
    // A picture name must be a plain file name. Either slash, a drive colon, the parent folder or
    // an empty name is refused, so the name can't lead out of the picture folder.
    for (const char* bad : {"..", "a\\b.bmp", "a/b.bmp", "c:x.bmp", ""})
        EXPECT_FALSE(UIPetInfoWnd::IsIllustFileName(bad)) << bad;
    EXPECT_TRUE(UIPetInfoWnd::IsIllustFileName("pet_poring.bmp"));
}

TEST_F(CreatureWindows, APetNameOfTwentyThreeBytesIsTakenOnceAndTwentyFourRefused) {
    auto* pet = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(kPetInfoWnd));
    ASSERT_NE(pet, nullptr);
    // An empty name starts as the job's name.
    EXPECT_EQ(std::string(pet->m_nameEdit->GetText()), "poring");
    {
        BoxAnswerMode box(&m_mode, 141);
        g_modeMgr.m_curMode = &box;
        pet->m_nameEdit->SetText(std::string(24, 'n').c_str());
        // As with the homunculus, a name of 24 bytes brings up message 682 and no request, even
        // though Yes would have been answered.
        pet->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_EQ(box.m_texts, (std::vector<std::string>{GetMsgStr(682)}));
        EXPECT_TRUE(m_mode.m_calls.empty());
    }
    {
        BoxAnswerMode box(&m_mode, 142);
        g_modeMgr.m_curMode = &box;
        pet->m_nameEdit->SetText("Fluffy");
        pet->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_TRUE(m_mode.m_calls.empty());
        // After a No the typed text is thrown away and the field shows the previous name again.
        EXPECT_EQ(std::string(pet->m_nameEdit->GetText()), "poring");
    }
    const std::string name(23, 'n');
    BoxAnswerMode box(&m_mode, 141);
    g_modeMgr.m_curMode = &box;
    pet->m_nameEdit->SetText(name.c_str());
    pet->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    g_modeMgr.m_curMode = &m_mode;
    EXPECT_EQ(m_mode.m_calls, (std::vector<Call>{{MM_REQ_RENAME_PET, 0, name}}));
    EXPECT_EQ(std::string(g_session.m_petName), name);
    // The flag lives in the session, not in the window. That is what keeps the rename field hidden
    // in the new window made below.
    EXPECT_EQ(g_session.m_petNameChanged, 1);
    EXPECT_EQ(pet->m_nameEdit->m_x, -100);
    EXPECT_EQ(pet->m_renameButton->m_x, -100);
    // Enter does nothing in the pet window; a new window keeps the rename hidden.
    pet->SendMsg(nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kPetInfoWnd), pet);
    g_windowMgr.DeleteWindow(kPetInfoWnd);
    // The old pointer is no longer valid after DeleteWindow, so it is replaced before the next
    // use.
    pet = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(kPetInfoWnd));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->m_nameEdit->m_x, -100);
}

// Enter on the rename and feed questions answers No: a pet is renamed only once.
TEST_F(CreatureWindows, EnterOnThePetsQuestionsAnswersNo) {
    ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
    PumpMessages();
    auto* pet = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(kPetInfoWnd));
    ASSERT_NE(pet, nullptr);
    auto press = [&](int message, intptr_t a) {
        EXPECT_TRUE(EnterKeyMode::AnswerWithEnter(&m_mode, *pet, message, a))
            << a << ": no box, or the key did not answer it";
    };
    pet->m_nameEdit->SetText("Fluffy");
    press(kWndMsgCommand, 138);    // rename
    // Feeding is entry 0 of the command list and asks first, which is why it belongs in this test;
    // the other entries are sent without a question.
    press(kWndMsgListSelected, 0); // feed
    EXPECT_TRUE(m_mode.m_calls.empty());
    EXPECT_EQ(g_session.m_petNameChanged, 0);
    // The No has put the pet's name back in place of "Fluffy", so the field doesn't suggest a
    // rename that never happened.
    EXPECT_EQ(std::string(pet->m_nameEdit->GetText()), "poring");
    g_windowMgr.RemoveAllWindows();
    DestroyMainWindow();
}

TEST_F(CreatureWindows, PetCommandsGoToTheModeAndTheEggComesBack) {
    ItemInfo egg = MakeListItem(12, 1, 9001);
    // While the pet is out its egg is locked in the inventory, and m_outPetEggIndex tells which
    // item that is. Both have to be undone when the pet returns.
    egg.m_isLocked = 1;
    g_session.m_inventoryItems = {egg};
    g_session.m_outPetEggIndex = 12;
    auto* pet = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(kPetInfoWnd));
    ASSERT_NE(pet, nullptr);
    pet->SendMsg(nullptr, kWndMsgCommand, 222, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kComboBoxWnd), nullptr);
    // The entry's position is not the command's number: entry 1 sends 2 and entry 2 sends 4. Entry
    // 7 doesn't exist and sends nothing, so exactly two calls are expected.
    pet->SendMsg(nullptr, kWndMsgListSelected, 1, 0, 0, 0);
    pet->SendMsg(nullptr, kWndMsgListSelected, 2, 0, 0, 0);
    pet->SendMsg(nullptr, kWndMsgListSelected, 7, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls,
              (std::vector<Call>{{MM_REQ_PET_COMMAND, 2, {}}, {MM_REQ_PET_COMMAND, 4, {}}}));
    // Entry 3 calls the pet back. Besides sending command 3 it unlocks item 12, clears the egg
    // index, the pet's kind and its id, and closes the window, so pet must not be used afterwards.
    pet->SendMsg(nullptr, kWndMsgListSelected, 3, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls.back(), (Call{MM_REQ_PET_COMMAND, 3, {}}));
    EXPECT_EQ(g_session.GetInventoryItem(12).m_isLocked, 0);
    EXPECT_EQ(g_session.m_outPetEggIndex, -1);
    EXPECT_EQ(g_session.m_petKind, -1);
    EXPECT_EQ(g_session.m_petId, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(kPetInfoWnd), nullptr);
}

TEST_F(CreatureWindows, AnInvalidPetRectangleIsReset) {
    auto* pet = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(kPetInfoWnd));
    ASSERT_NE(pet, nullptr);
    // 600 + 280 = 880 is beyond the width of 640. The reset covers the size too: the height goes
    // from 160 to 200.
    WndRectInfo rect{600, 10, 280, 160, {}};
    pet->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&rect), 0, 0, 0);
    EXPECT_EQ(rect.x, 150);
    EXPECT_EQ(rect.height, 200);
    EXPECT_EQ(pet->m_x, 150);
    EXPECT_EQ(pet->m_y, 100);
    // Storing writes the place back into the bound record.
    pet->Move(160, 110);
    pet->StoreInfo();
    g_windowMgr.RemoveAllWindows(); // before the record goes
    // Checked after the windows are gone, so their removal must leave the stored place as it was.
    EXPECT_EQ(rect.x, 160);
    EXPECT_EQ(rect.y, 110);
}

// Adds a test device for drawing sprites. The device and the sprite seams have to be ready before
// the base SetUp, which registers the sprite resources.
class CreatureWindowsOnScreen : public CreatureWindows {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        ASSERT_TRUE(StartTestDevice(setup));
        InstallSpriteResourceSeams();
        CreatureWindows::SetUp();
    }
};

TEST_F(CreatureWindowsOnScreen, TheMonsterStandsInTheMiddleOfItsBox) {
    auto* shown = dynamic_cast<UIMonsterInfoWnd*>(g_windowMgr.MakeWindow(kMonsterInfoWnd));
    ASSERT_NE(shown, nullptr);
    // Size, race and element don't matter for the picture; the job alone selects the sprite.
    std::vector<uint8_t> record = Record(1002, 0, 0, 0);
    shown->SendMsg(nullptr, 79, reinterpret_cast<intptr_t>(record.data()), 0, 0, 0);
    shown->OnDraw();
    // The block's corner is at (2 + (116 - 16) / 2, 19 + (152 - 16) / 2) = (52, 87).
    EXPECT_TRUE(Near(At(*shown, 52, 87), 0x00C0C0)) << std::hex << At(*shown, 52, 87);
    // The block covers 16 pixels each way, so x runs from 52 to 67 and y from 87 to 102. The
    // checks take both end corners and the pixels one column outside them.
    EXPECT_TRUE(Near(At(*shown, 67, 102), 0x00C0C0));
    EXPECT_FALSE(Near(At(*shown, 51, 87), 0x00C0C0));
    EXPECT_FALSE(Near(At(*shown, 68, 102), 0x00C0C0));
    // A job beyond the name table has no picture.
    record = Record(5000, 0, 0, 0);
    // The same window gets the new record, so this also shows that the earlier picture doesn't
    // stay.
    shown->SendMsg(nullptr, 79, reinterpret_cast<intptr_t>(record.data()), 0, 0, 0);
    shown->OnDraw();
    // (60, 95) is the middle of the old block, 8 pixels in from its corner at (52, 87).
    EXPECT_FALSE(Near(At(*shown, 60, 95), 0x00C0C0));
}

} // namespace
