// The item description: showing and closing by message 24, the card strip and its slots, the
// text's wrap widths, the card opened beside the item, the book button, the pet lines, and the
// card illustration and monster display windows.

#include "ui/windows/items/item_collection_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "common/client_locale.h"
#include "common/date_time.h"
#include "files/action.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "support/item_table_files.h"
#include "support/item_window_fill.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/resizer.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/card_item_illust_wnd.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/items/monster_display_wnd.h"

namespace {

// Shows items in the real description window and reads back its state, text rows, child windows
// and, in the last tests, its pixels. The Description fixture writes small tables, pictures and a
// sprite of its own, and Show sends an item the way the game does, then tells by a null result
// that the window closed. Books adds a reader that takes notes and a chat log; DescriptionOnScreen
// starts a graphics device first. Texts, service type and factories are global, so the teardowns
// put them back.
constexpr int kSword = 1101;
constexpr int kCardA = 4001;
constexpr int kCardB = 4002;
constexpr int kPotion = 501;

// The description table's letters are stored mirrored (z for a).
const std::string kLongLine(60, 'z');

class Description : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // The three pictures have plain, different colours, so a pixel on the screen tells an
        // empty slot, a disabled slot and a card apart.
        Picture("empty_card_slot.bmp", 20, 20, 0x00C000);
        Picture("disable_card_slot.bmp", 20, 20, 0xC00000);
        Picture("item\\cardicon.bmp", 20, 20, 0x0000C0);
        File("data\\book\\501.txt", {'b', 'o', 'o', 'k'});
        // This file exists so that the refusal of the id text 501x cannot be put down to a missing
        // file.
        File("data\\book\\501x.txt", {'b', 'o', 'o', 'k'});
        AddMonsterSprite();
        Mount();
        // The run of E is longer than the widest wrap of this line, 32, so its first row holds
        // nothing but E at either width.
        m_texts.Set(kMsgExpiryLine, "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE%s");
        m_texts.Set(kMsgExpiryDate, "%m/%d %H:%M");
    }
    void TearDown() override {
        m_texts.Restore();
        // The wrap test changes the service type, which would otherwise carry over into later
        // tests.
        g_serviceType = 0;
        ItemWindowTest::TearDown();
    }
    UIItemCollectionWnd* Window(int id = kItemCollectionWnd) {
        return dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(id));
    }
    // Sends the item by pointer, which is good only during the call. The result is looked up again
    // by id and is not the pointer from MakeWindow, because showing the same item a second time
    // closes the window and leaves that pointer dead. A null result therefore means closed.
    UIItemCollectionWnd* Show(const ItemInfo& item, int preview = 0, int id = kItemCollectionWnd) {
        UIWindow* made = g_windowMgr.MakeWindow(id);
        if (made)
            made->SendMsg(nullptr, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), preview, 0,
                          0);
        return Window(id);
    }
    // "npc\\poring_2": one 16 x 16 block of 0x00C0C0 centred on its point.
    void AddMonsterSprite() {
        RegisterSpriteResources();
        RegisterActionResources();
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 16;
        // 256 is 16 x 16 pixels, each of them palette entry 1.
        frame.indexes.assign(256, 1);
        sprite.paletteFrames = {frame};
        // Palette entries take four bytes, so entry 1 starts at byte 4. Its second and third bytes
        // are green and blue, which gives 0x00C0C0.
        sprite.palette[4 + 1] = sprite.palette[4 + 2] = 0xC0;
        File("data\\sprite\\npc\\poring_2.spr", WriteSprite(sprite));
        ActionLayerFixture block;
        block.x = block.y = -8;
        ActionFrameFixture motion;
        motion.layers = {block};
        ActionFixture action;
        action.actions = {{motion}};
        File("data\\sprite\\npc\\poring_2.act", WriteAction(action));
    }
    // A closed window gives no rows, so a test fails on the row count and does not crash on a null
    // pointer.
    std::vector<std::string> Rows() {
        UIItemCollectionWnd* window = Window();
        return window && window->m_textViewer ? window->m_textViewer->m_rows
                                              : std::vector<std::string>();
    }
    static constexpr int kMsgExpiryLine = 1255;
    static constexpr int kMsgExpiryDate = 1260;
    KeptWindowRecords m_kept{"ITEMCOLLECTIONWNDINFO", "COMBINEDCARDITEMCOLLECTIONWNDINFO"};
    MsgTextOverrides m_texts;
    // The sword has two slots and both cards share one icon. 502 is listed as a book but has no
    // file. The sword's stored text, Z hdliw., reads as A sword. once mirrored.
    ItemTableFiles m_tables{{
        {"IdNum2ItemDisplayNameTable.txt", "1101#Sword#501#Red_Potion#4001#Card_A#4002#Card_B#"},
        {"IdNum2itemDescTable.txt", "501#\r\n" + kLongLine + "\r\n#\r\n1101#\r\nZ hdliw.\r\n#"},
        {"Num2ItemResNameTable.txt", "4001#cardicon#4002#cardicon#"},
        {"itemSlotCountTable.txt", "1101#2#"},
        {"CardItemNameTable.txt", "4001#4002#"},
        {"Num2CardIllustNameTable.txt", "4001#illust_a#"},
        {"BookItemNameTable.txt", "501#502#"},
    }};
};

// The inventory index is 7 for every sword, so two of them differ only in refine and cards.
ItemInfo Sword(int refine = 0, int card0 = 0, int card1 = 0) {
    ItemInfo item = MakeHeldItem(7, kSword, 4, 1);
    item.m_refine = refine;
    item.m_slots[0] = card0;
    item.m_slots[1] = card1;
    return item;
}

// An ordinary show works as a toggle, and the compared identity includes refine and cards, not
// just the index and id. A preview leaves the toggle out: the same sword shown three times in a
// row keeps its window.
TEST_F(Description, TheSameItemTwiceClosesAnotherRefineReplacesAPreviewStays) {
    ASSERT_NE(Show(Sword()), nullptr);
    EXPECT_EQ(Show(Sword()), nullptr) << "the second right click closes";
    ASSERT_NE(Show(Sword()), nullptr);
    UIItemCollectionWnd* window = Show(Sword(3));
    ASSERT_NE(window, nullptr) << "another refine replaces";
    EXPECT_EQ(window->m_item.m_refine, 3);
    ASSERT_NE(Show(Sword(3, kCardA)), nullptr) << "other cards replace";
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Show(Sword(3, kCardA), 1), nullptr) << "a preview never closes";
}

TEST_F(Description, APreviewHidesTheViewButtonEvenForACard) {
    const ItemInfo card = MakeHeldItem(9, kCardA, 6, 1);
    UIItemCollectionWnd* window = Show(card);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_viewButton, nullptr);
    EXPECT_EQ(window->m_viewButton->m_y, 6);
    Show(card, 1);
    // The button is hidden by moving it above the window's top edge, so a negative y means hidden
    // and 6 means in view.
    EXPECT_EQ(window->m_viewButton->m_y, -100);
    Show(Sword(), 1);
    // An item that is not a card has a hidden place of its own, -94, which is 100 above the
    // visible one.
    EXPECT_EQ(window->m_viewButton->m_y, -94);
}

TEST_F(Description, OnlyIdentifiedPlainEquipmentGetsTheStrip) {
    ItemInfo unidentified = Sword();
    unidentified.m_identified = 0;
    ItemInfo crafted = Sword();
    // 255 in the first slot marks a crafted item, whose slots do not hold cards.
    crafted.m_slots[0] = 255;
    ItemInfo special = MakeHeldItem(7, 9500, 4, 1);
    const struct Case {
        const char* what;
        ItemInfo item;
        bool strip;
    } cases[] = {
        {"plain equipment", Sword(), true},
        {"unidentified", unidentified, false},
        {"creator", crafted, false},
        {"9000-10999", special, false},
        {"a potion", MakeHeldItem(7, kPotion, 0, 1), false},
    };
    for (const Case& c : cases) {
        // The cases are shown as previews, so none of them can close the window for being the same
        // item again.
        UIItemCollectionWnd* window = Show(c.item, 1);
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_EQ(window->m_hasCardStrip != 0, c.strip) << c.what;
        // The strip adds 29 to the plain height of 120.
        EXPECT_EQ(window->m_h, c.strip ? 149 : 120) << c.what;
        // The sword with a strip also answers -1, because the slot under this point is empty.
        EXPECT_EQ(window->HitCardSlot(30, window->m_h - 5), -1) << c.what;
    }
}

TEST_F(Description, TheGripKeepsTheHeightBetweenItsBounds) {
    UIItemCollectionWnd* window = Show(Sword());
    ASSERT_NE(window, nullptr);
    // With a strip the height stays within 149 and 500: 100 is raised, 300 is taken as asked and
    // 900 is cut.
    for (const auto& [asked, got] : {std::pair{100, 149}, {300, 300}, {900, 500}}) {
        window->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, asked, 0);
        EXPECT_EQ(window->m_h, got) << asked;
        EXPECT_EQ(window->m_resizer->m_y, got - 46);
        EXPECT_EQ(window->m_textViewer->m_h, got - 69);
    }
    Show(MakeHeldItem(7, kPotion, 0, 1));
    EXPECT_EQ(window->m_h, 120) << "a new item gives the chosen height up";
    window->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, 10, 0);
    EXPECT_EQ(window->m_h, 120);
    // Without the strip the grip sits 17 above the bottom edge, 120 - 17 = 103; with it the 29 of
    // the strip are added, which makes the 46 used above.
    EXPECT_EQ(window->m_resizer->m_y, 103);
}

TEST_F(Description, LinesWrapAtTheirWidths) {
    ItemInfo expiring = MakeHeldItem(7, kPotion, 0, 1);
    // 400 days in seconds is 34560000, which fits an int; any time other than zero would do to
    // bring up the expiry line.
    expiring.m_expireTime = 86400 * 400;
    const struct Case {
        int service;
        size_t expiry, description;
    } cases[] = {{0, 32, 26}, {kServiceIndonesia, 24, 24}};
    for (const Case& c : cases) {
        g_serviceType = c.service;
        Show(expiring, 1);
        const std::vector<std::string> rows = Rows();
        ASSERT_GE(rows.size(), 4u) << c.service;
        EXPECT_EQ(rows[0].size(), c.expiry) << c.service;
        EXPECT_EQ(rows[0], std::string(c.expiry, 'E'));
        // The expiry text runs over into further rows, so the description does not start at a
        // fixed one. The first row with an a in it is the description, since the expiry rows hold
        // only E, digits and date marks.
        size_t first = 1;
        while (first < rows.size() && rows[first].find('a') == std::string::npos)
            ++first;
        ASSERT_LT(first, rows.size());
        EXPECT_EQ(rows[first], std::string(c.description, 'a')) << c.service;
    }
}

TEST_F(Description, TheExpiryDateTakesOnlyItsFourFields) {
    const int32_t t = 86400 * 400 + 3600 * 5 + 60 * 7;
    const DateRecord date = DateTime(t).ToDateRecord();
    char want[32];
    // The expected text is made from the same date conversion, so no hour or day is fixed here.
    // The doubled percent sign at the end comes out as a single one in both.
    std::snprintf(want, sizeof want, "%02d/%02d %02d:%02d %%", date.month, date.day, date.hour,
                  date.minute);
    EXPECT_EQ(FormatExpiryDate("%m/%d %H:%M %%", t), want);
    // One unknown or unfinished field switches off all replacing: even %m%, which starts with a
    // known field, comes back letter for letter.
    for (const char* hostile : {"%s%s%n", "%Y-%m", "%", "%m%"})
        EXPECT_EQ(FormatExpiryDate(hostile, t), hostile);
    // A long format is cut, here from 300 characters to 127.
    EXPECT_EQ(FormatExpiryDate(std::string(300, 'x').c_str(), t).size(), 127u);
}

TEST_F(Description, ACardBeyondTheSlotCountOpensBesideInPreview) {
    UIItemCollectionWnd* window = Show(Sword(0, kCardA, kCardB));
    ASSERT_NE(window, nullptr);
    // Ten pixels above the bottom edge is inside the strip. Slots start at x 3 and are 25 apart,
    // so 3 + 25 * i + 10 falls inside slot i.
    const int y = window->m_h - 10;
    window->OnRBtnDown(3 + 25 * 2 + 10, y);
    EXPECT_EQ(Window(kCombinedCardItemCollectionWnd), nullptr) << "an empty slot opens nothing";
    window->OnRBtnDown(3 + 10, y);
    UIItemCollectionWnd* card = Window(kCombinedCardItemCollectionWnd);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_item.GetItemId(), kCardA);
    EXPECT_EQ(card->m_viewButton->m_y, 6) << "a regular slot shows an ordinary description";
    // Slot 1 is past the sword's two slots only in a table with one.
    m_tables.files.Add("itemSlotCountTable.txt", "1101#1#");
    // The slot count is now 1, so the same second slot counts as beyond the item's own slots and
    // its card opens as a preview.
    m_tables.Reload();
    window->OnRBtnDown(3 + 25 + 10, y);
    ASSERT_EQ(Window(kCombinedCardItemCollectionWnd), card);
    EXPECT_EQ(card->m_item.GetItemId(), kCardB);
    EXPECT_EQ(card->m_viewButton->m_y, -100) << "preview";
    // For an ordinary description this second click on the same card would have closed it.
    window->OnRBtnDown(3 + 25 + 10, y);
    EXPECT_EQ(Window(kCombinedCardItemCollectionWnd), card) << "a preview does not close";
    EXPECT_NE(Window(), nullptr) << "the item's own description stays";
}

TEST_F(Description, ACreatorMarkGivesNoCardSlots) {
    // The second slot holds a real card id, yet it must not open either: the 255 in the first slot
    // rules out the whole strip. The x values 10 and 35 would fall on slots 0 and 1.
    ItemInfo crafted = Sword(0, 255, kCardA);
    UIItemCollectionWnd* window = Show(crafted);
    ASSERT_NE(window, nullptr);
    for (int x : {10, 35})
        window->OnRBtnDown(x, window->m_h - 5);
    EXPECT_EQ(Window(kCombinedCardItemCollectionWnd), nullptr);
}

TEST_F(Description, TheSavedPlaceIsKeptWhateverTheSavedHeight) {
    // This is the live record, so what is written through the pointer is what the next window
    // reads.
    WndRectInfo* record = GetUIRectInfo("ITEMCOLLECTIONWNDINFO");
    ASSERT_NE(record, nullptr);
    *record = WndRectInfo{50, 60, 280, 149, {}};
    UIItemCollectionWnd* window = Show(Sword());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 50);
    EXPECT_EQ(window->m_y, 60);
    // The window has to go first, as showing the same sword again would close it and make no new
    // one.
    g_windowMgr.DeleteWindow(kItemCollectionWnd);
    EXPECT_EQ(record->height, 149);
    *record = WndRectInfo{50, 60, 300, 120, {}};
    window = Show(Sword());
    ASSERT_NE(window, nullptr);
    // The record is judged by its width: 280 was kept with a height of 149, while 300 is thrown
    // away, place and all.
    EXPECT_EQ(record->x, 280) << "a record of another width is reset";
    EXPECT_EQ(window->m_x, 280);
}

// A book reader standing in for window 106, noting what it is asked to open.
struct Book : UIFrameWnd {
    // Notes message 94 as text/button, for example 501/242. The text is copied, so the note stays
    // good after the call. Other messages are swallowed with 0 and do not reach the base window.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        if (message == 94)
            opened.push_back(std::string(reinterpret_cast<const char*>(a)) + "/" +
                             std::to_string(b));
        return 0;
    }
    std::vector<std::string> opened;
};

// Adds to the item fixture a factory for the book window and a chat window, the two places where
// pressing a book button can show a result.
class Books : public Description {
protected:
    void SetUp() override {
        Description::SetUp();
        SetCatalogueFactory(kBookWnd, []() -> UIWindow* { return new Book(); });
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        // The factory is global and would go on making Book windows in later tests.
        SetCatalogueFactory(kBookWnd, nullptr);
        Description::TearDown();
    }
    // Shows the held item of the id text and presses a book button.
    void Read(const char* idText, int id, int button) {
        ItemInfo book = MakeHeldItem(7, id, 0, 1);
        // The inventory gets its copy before the name is set, so the id text is carried only by
        // the item that is shown.
        g_session.m_inventoryItems = {book};
        book.m_itemName = idText;
        UIItemCollectionWnd* window = Show(book, 1);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on to its own
        // checks.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_bookButtons[0]->m_y, 6);
        EXPECT_NE(window->m_bookAnimTime, 0u);
        window->SendMsg(nullptr, kWndMsgCommand, button, 0, 0, 0);
    }
    ChatLineLog* m_chat = nullptr;
};

TEST_F(Books, ABookOnFileOpensTheReader) {
    Read("501", kPotion, 242);
    auto* reader = dynamic_cast<Book*>(g_windowMgr.GetWindow(kBookWnd));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->opened, std::vector<std::string>{"501/242"});
}

TEST_F(Books, AMissingBookIsToldInTheChat) {
    for (const char* idText : {"502", "501x"}) {
        // 502 fails for want of a file. 501x keeps the id of a real book, and its file is there,
        // so only the text itself can be the cause.
        Read(idText, idText[2] == '2' ? 502 : kPotion, 241);
        EXPECT_EQ(g_windowMgr.GetWindow(kBookWnd), nullptr) << idText;
        ASSERT_FALSE(ChatTexts(m_chat).empty());
        EXPECT_EQ(ChatTexts(m_chat).back(), CodePageLiteral("책이 없습니다", 949)) << idText;
    }
}

TEST_F(Description, APetEggShowsItsSixLinesUntilTheNextItem) {
    UIItemCollectionWnd* window = Show(MakeHeldItem(7, kSword, 4, 1));
    ASSERT_NE(window, nullptr);
    // Exactly 24 letters with no closing zero, so the length has to come from the size that is
    // passed along.
    const char name[24] = {'P', 'o', 'r', 'i', 'n', 'g', 'P', 'o', 'r', 'i', 'n', 'g',
                           'P', 'o', 'r', 'i', 'n', 'g', 'P', 'o', 'r', 'i', 'n', 'g'};
    window->SetPetInfo(5, 50, 500, 0, 1, name, sizeof name);
    EXPECT_EQ(window->m_petName.size(), 24u) << "an unterminated name stops at its 24 bytes";
    // The rows are read only after this message, which fills the text anew with the pet lines in
    // front.
    window->SendMsg(nullptr, kWndMsgSetText, 0, 0, 0, 0);
    std::vector<std::string> rows = Rows();
    // Six pet lines and the one line of the sword's own description.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], std::string(name, 24));
    EXPECT_EQ(rows[1], CodePageLiteral("이름 변경됨", 949));
    EXPECT_EQ(rows[2], CodePageLiteral("레벨 : 5", 949));
    EXPECT_EQ(rows[6], "A sword.");
    Show(Sword(2));
    // A level of -1 means no pet, so the next item does not inherit the lines of the last one.
    EXPECT_EQ(window->m_petLevel, -1);
    window->SendMsg(nullptr, kWndMsgSetText, 0, 0, 0, 0);
    EXPECT_EQ(Rows(), std::vector<std::string>{"A sword."});
}

TEST_F(Description, TheViewButtonOpensTheIllustrationAndASecondPressClosesIt) {
    UIItemCollectionWnd* window = Show(MakeHeldItem(9, kCardA, 6, 1));
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, kWndMsgCommand, 204, 0, 0, 0);
    auto* illust = dynamic_cast<UICardItemIllustWnd*>(g_windowMgr.GetWindow(kCardItemIllustWnd));
    ASSERT_NE(illust, nullptr);
    // The table gives only the bare name illust_a; the folder, in code page 949, and the ending
    // are put around it.
    EXPECT_EQ(illust->m_bitmapName,
              std::string(CodePageLiteral("유저인터페이스\\cardBmp\\", 949)) + "illust_a.bmp");
    window->SendMsg(nullptr, kWndMsgCommand, 204, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kCardItemIllustWnd), nullptr);
}

TEST_F(Description, HostileMonsterNamesDrawNothing) {
    // Path separators, dots, spaces, bytes above ASCII and the empty name are turned down;
    // letters, digits and the underscore pass.
    for (const char* name : {"../x", "a\\b", "", "a b", "x.spr", "\xB0\xA1"})
        EXPECT_FALSE(UIMonsterDisplayWnd::IsSpriteName(name)) << name;
    EXPECT_TRUE(UIMonsterDisplayWnd::IsSpriteName("poring_2"));
    auto* shown = dynamic_cast<UIMonsterDisplayWnd*>(g_windowMgr.MakeWindow(kMonsterDisplayWnd));
    ASSERT_NE(shown, nullptr);
    shown->OnDraw();
    // A copy of the pixels from a draw without a monster, to compare the later draws with.
    const std::vector<uint32_t> blank(shown->m_dc->Pixels(),
                                      shown->m_dc->Pixels() + shown->m_w * shown->m_h);
    for (const char* name : {"../x", "a\\b"}) {
        shown->SendMsg(nullptr, kWndMsgOpenLink, reinterpret_cast<intptr_t>(name), 0, 0, 0);
        // The name is stored as it came, so it is the drawing that leaves it out, and the pixels
        // must equal the blank copy.
        EXPECT_EQ(shown->m_spriteName, name);
        shown->OnDraw();
        EXPECT_TRUE(std::equal(blank.begin(), blank.end(), shown->m_dc->Pixels())) << name;
    }
}

// Colours on the screen come through 16-bit window textures: a channel may be off by a few.
bool Near(uint32_t got, uint32_t want) {
    // Compares the three colour channels one by one and ignores the top byte. A difference of 8
    // still passes: 0xC0 matches 0xC6 but not 0xCC.
    for (int shift : {0, 8, 16})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 8)
            return false;
    return true;
}

class DescriptionOnScreen : public Description {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        // The device is started before the base fixture sets up its pictures and sprites. If it
        // fails, the test body is not run.
        ASSERT_TRUE(StartTestDevice(setup));
        InstallSpriteResourceSeams();
        Description::SetUp();
    }
};

TEST_F(DescriptionOnScreen, TheCardStripReachesTheScreen) {
    UIItemCollectionWnd* window = FillDescription(Sword(0, kCardA), 100, 120);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(g_device.Clear(0xFF000000), S_OK);
    // Drawing goes in two steps: the windows are rendered first, then DrawScene brings the scene
    // to the back buffer, which has to be locked while its pixels are read.
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    const int y = 120 + window->m_h - 26 + 10;
    // The card in slot 0, the empty second slot, then two disabled ones, since the sword has only
    // two slots of the four.
    const uint32_t want[4] = {0x0000C0, 0x00C000, 0xC00000, 0xC00000};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(LockedBackBufferPixel(100 + 4 + 25 * i + 10, y), want[i]))
            << i << ": " << std::hex << LockedBackBufferPixel(100 + 4 + 25 * i + 10, y);
    g_renderer->UnlockBackBuffer(false);
}

TEST_F(DescriptionOnScreen, ALinkedMonsterStandsInTheMiddleOfItsBox) {
    auto* shown = dynamic_cast<UIMonsterDisplayWnd*>(g_windowMgr.MakeWindow(kMonsterDisplayWnd));
    ASSERT_NE(shown, nullptr);
    shown->SendMsg(nullptr, kWndMsgOpenLink, reinterpret_cast<intptr_t>("poring_2"), 0, 0, 0);
    shown->OnDraw();
    // The block's left and top edges meet at ((75 - 16) / 2, (125 - 16) / 2).
    EXPECT_TRUE(Near(At(*shown, 29 + 8, 54 + 8), 0x00C0C0)) << std::hex << At(*shown, 37, 62);
    // The block ends at x 45, so a point at 49 must miss it; a stretched or shifted sprite would
    // show here.
    EXPECT_FALSE(Near(At(*shown, 29 + 20, 54 + 8), 0x00C0C0));
}

} // namespace
