// The routines the game windows share: an item's icon with its amount, a check box set without
// a word to its parent, and the deal partner's name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/item_info.h"
#include "support/item_table_files.h"
#include "support/ui_pictures.h"
#include "ui/controls/check_box.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Tests three shared routines, mostly by comparing pixels or recorded messages. The icon tests
// give the identified and unidentified picture of one item different colours, draw on a grey
// canvas and read the pixels back. Amounts are checked against a second window where icon and text
// are drawn by hand. The check box reports to a parent that records what it is sent, and the deal
// partner's name arrives through the real packet handler.
class ItemIcons : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("item\\known.bmp", 4, 4, 0x00FF00);
        Picture("item\\unknown.bmp", 4, 4, 0xFF0000);
        Mount();
    }
    static ItemInfo Item(int count, bool identified) {
        ItemInfo item;
        // The item's name field holds its number as text, the key under which both tables in
        // m_tables list it.
        item.m_itemName = "501";
        item.m_count = count;
        item.m_identified = identified ? 1 : 0;
        return item;
    }
    // The two tables give item 501 the picture "known" when identified and "unknown" when not,
    // matching the files made in SetUp.
    ItemTableFiles m_tables{TableFiles{{"IdNum2ItemResNameTable.txt", "501#known#\n"},
                                       {"Num2ItemResNameTable.txt", "501#unknown#\n"}}};
};

// Differs from both icon colours and from the black and white of the text, so a grey pixel is one
// that nothing was drawn on.
constexpr uint32_t kGrey = 0x808080;

TEST_F(ItemIcons, TheIconIsIdentifiedWhenTheRecordIsOrWhenForced) {
    struct Case {
        bool identified, forced;
        uint32_t colour;
    };
    const Case cases[] = {{true, false, 0x00FF00},
                          {false, false, 0xFF0000},
                          {false, true, 0x00FF00},
                          {true, true, 0x00FF00}};
    for (const Case& c : cases) {
        UIFrameWnd w;
        w.Create(40, 40);
        w.ClearDC(kGrey);
        // The record says whether the item is identified, and the forced flag can only raise that:
        // an identified item stays so without it.
        w.DrawItemIconWithCount(3, 5, Item(0, c.identified), c.forced, false);
        // Drawn at (3, 5), the 4 by 4 icon covers this point.
        EXPECT_EQ(At(w, 4, 6), c.colour) << c.identified << c.forced;
        // Amount 0: no text anywhere.
        int other = 0;
        for (int y = 0; y < 40; ++y)
            other += CountRow(w, y, kGrey) + CountRow(w, y, c.colour) != 40;
        EXPECT_EQ(other, 0);
    }
}

// The text of an amount drawn by hand where it belongs, to compare the routine's pixels with.
struct Stroke {
    // Offset of one text pass from the amount's column and from the icon's y.
    int dx, dy;
    uint32_t colour;
};

TEST_F(ItemIcons, AmountsSitBesideTheIconOutlinedOrCompact) {
    // Four white passes, one pixel to each side, and the black one last so that it lies on top and
    // leaves a white rim.
    const std::vector<Stroke> outlined = {
        {1, 15, 0xFFFFFF}, {-1, 15, 0xFFFFFF}, {0, 16, 0xFFFFFF}, {0, 14, 0xFFFFFF}, {0, 15, 0}};
    struct Case {
        int count;
        bool compact;
        const char* text;
        int column; // from x
        std::vector<Stroke> strokes;
    };
    // The full form starts at column 14 but moves to 0 at 1000. The test is on the value and not
    // on the length of the text: -5000 is longer yet stays at 14. The compact form keeps column 16
    // even for 5000 and is a single black pass 20 pixels down.
    const Case cases[] = {
        {1, false, "1", 14, outlined},         {999, false, "999", 14, outlined},
        {1000, false, "1000", 0, outlined},    {-1, false, "-1", 14, outlined},
        {-5000, false, "-5000", 14, outlined}, {5000, true, "5000", 16, {{0, 20, 0}}},
        {7, true, "7", 16, {{0, 20, 0}}},
    };
    const int x = 6, y = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        UIFrameWnd drawn, wanted;
        for (UIFrameWnd* w : {&drawn, &wanted}) {
            w->Create(64, 40);
            w->ClearDC(kGrey);
        }
        drawn.DrawItemIconWithCount(x, y, Item(c.count, true), false, c.compact);
        wanted.DrawBitmap(x, y, LoadUIBitmap("유저인터페이스\\item\\known.bmp"), true);
        for (const Stroke& s : c.strokes)
            wanted.TextOutA(x + c.column + s.dx, y + s.dy, c.text, 0, 0, 11, s.colour);
        int ink = 0, white = 0, differ = 0;
        for (int py = 0; py < 40; ++py)
            for (int px = 0; px < 64; ++px) {
                differ += At(drawn, px, py) != At(wanted, px, py);
                ink += At(drawn, px, py) == 0;
                white += At(drawn, px, py) == 0xFFFFFF;
            }
        EXPECT_EQ(differ, 0);
        // Two pictures without any text would also be equal, so some black pixels must be there.
        EXPECT_GT(ink, 3);
        EXPECT_EQ(white > 0, !c.compact); // only the full form is outlined
    }
}

class Notifying : public UIWindow {
public:
    // Records the message and does not pass it on to UIWindow, so the list holds exactly what
    // reached the parent.
    intptr_t SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        m_messages.push_back(message);
        return 0;
    }
    std::vector<int> m_messages;
};

TEST(CheckBoxSilently, TakesTheStateEvenDisabledAndTellsNobody) {
    Notifying parent;
    parent.Create(50, 50);
    auto* box = new UICheckBox();
    box->Create(10, 10);
    parent.AddChild(box);
    for (int disabled : {0, 1}) {
        box->m_disabled = disabled;
        // Cleared first, so that the 1 seen below comes from SetCheckNoNotify.
        box->m_isDirty = 0;
        box->SetCheckNoNotify(1);
        EXPECT_EQ(box->m_state, 1);
        EXPECT_EQ(box->m_isDirty, 1);
        box->SetCheckNoNotify(0);
        EXPECT_EQ(box->m_state, 0);
    }
    EXPECT_TRUE(parent.m_messages.empty());
    // The last round left the box disabled and unchecked; it is enabled again so that SetCheck
    // makes a real change.
    box->m_disabled = 0;
    box->SetCheck(1); // the loud one does tell
    EXPECT_EQ(parent.m_messages, std::vector<int>{6});
}

TEST(DealPartner, TheNameIsACopy) {
    CGameMode mode;
    // A deal request names the partner; the mode keeps its own copy of the packet's bytes.
    std::vector<uint8_t> request(26, 0);
    // The packet number 0x00E5 is stored low byte first, and its high byte is already 0. The name
    // fills the 24 bytes from offset 2, with zeros ending it.
    request[0] = 0xE5;
    const std::string name = "Partner";
    std::copy(name.begin(), name.end(), request.begin() + 2);
    const ZoneDispatchRow* row = FindZoneDispatchRow(0x00E5);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->handler, nullptr);
    row->handler(mode, PacketIn(request.data(), request.size()));
    // If the mode only pointed into the packet, the name would now read "Xartner".
    request[2] = 'X';
    EXPECT_EQ(mode.m_exchangePartnerName, "Partner");
    // Only the name is zeroed and the packet number stays. An empty name must replace the old one,
    // not leave it standing.
    std::fill(request.begin() + 2, request.end(), 0);
    row->handler(mode, PacketIn(request.data(), request.size()));
    EXPECT_EQ(mode.m_exchangePartnerName, "");
    g_windowMgr.RemoveAllWindows();
}

} // namespace
