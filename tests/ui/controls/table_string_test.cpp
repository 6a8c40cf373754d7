// Table grids, rich-text elements and their tags, and the minute and second entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/device/dc_bitmap.h"
#include "session/item_info.h"
#include "support/ui_pictures.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/string_element.h"
#include "ui/controls/table_box.h"
#include "ui/controls/time_edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"

namespace {

TEST(TableBox, CellsTileTheTableAndLeaveTheRestBlack) {
    UIWindow root;
    root.Create(200, 100);
    auto* table = new UITableBox();
    table->Create(100, 41);
    root.AddChild(table);
    // Three columns by two rows, stored row by row. The sizes are rounded down, 100 / 3 = 33 and
    // 41 / 2 = 20, which leaves column 99 and row 40 uncovered. Cell 4, for example, sits at x =
    // (4 % 3) * 33 = 33 and y = (4 / 3) * 20 = 20.
    table->MakeCells(3, 2);
    ASSERT_EQ(table->m_cells.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const TableBox* cell = table->m_cells[size_t(i)];
        EXPECT_EQ(cell->m_w, 33);
        EXPECT_EQ(cell->m_h, 20);
        EXPECT_EQ(cell->m_x, (i % 3) * 33);
        EXPECT_EQ(cell->m_y, (i / 3) * 20);
    }
    table->OnDraw();
    // These two points lie in the leftover column and row, which belong to no cell and so show
    // what the table itself painted.
    EXPECT_EQ(At(*table, 99, 10), 0u);
    EXPECT_EQ(At(*table, 10, 40), 0u);
    TableBox* cell = table->m_cells[0];
    cell->OnDraw();
    // A cell is 33 by 20, so its white inside runs from (1, 1) to (31, 18) and the outermost
    // pixels form the rim.
    EXPECT_EQ(At(*cell, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(At(*cell, 31, 18), 0xFFFFFFu);
    EXPECT_EQ(Raw(*cell, 0, 0), 0xFFFF00FFu); // the rim stays transparent
    EXPECT_EQ(Raw(*cell, 32, 19), 0xFFFF00FFu);

    auto* empty = new UITableBox();
    empty->Create(50, 50);
    root.AddChild(empty);
    // Either count being zero must give no cells, and neither call may divide by the zero.
    empty->MakeCells(0, 2);
    empty->MakeCells(2, 0);
    EXPECT_TRUE(empty->m_cells.empty());
}

// One run of tagged text and the state it should leave behind. Empty strings, a zero size and a
// black colour stand for attributes the run does not set.
struct TagCase {
    const char* run;
    const char* text;
    int red, green, blue;
    const char* picture;
    const char* link;
    const char* font;
    int size;
};

TEST(StringElement, TagsSetTextColourPictureLinkFontAndSize) {
    // The text starts after the closing bracket and ends before the next opening one, so "<next"
    // is cut off. Spaces before the tag and around a value are dropped: " 501 " yields "501".
    // Colours are six hex digits read in pairs, so FF8000 becomes 255, 128, 0.
    const TagCase cases[] = {
        {"plain words", "plain words", 0, 0, 0, "", "", "", 0},
        {"  <color= FF8000 >red", "red", 255, 128, 0, "", "", "", 0},
        {"<image=\" 501 \" color= 00FF00 >potion", "potion", 0, 255, 0, "501", "", "", 0},
        {"<link=\"Poring\">a poring<next", "a poring", 0, 0, 0, "", "Poring", "", 0},
        {"<font=\"big\" size= 14 >t", "t", 0, 0, 0, "", "", "big", 14},
        // "bold" reads no value: "color" is swallowed into the next name
        {"<bold=1 color= FF0000 >x", "x", 0, 0, 0, "", "", "", 0},
        // fewer than six digits leave the colour
        {"<color= FF0 >y", "y", 0, 0, 0, "", "", "", 0},
        {"<color= GG0000 >y", "y", 0, 0, 0, "", "", "", 0},
        // values without an end are the last read, and never read past the text
        {"<link=\"open", "", 0, 0, 0, "", "open", "", 0},
        {"<color= 0000FF", "", 0, 0, 255, "", "", "", 0},
        {"<image=", "", 0, 0, 0, "", "", "", 0},
        {"<<<", "", 0, 0, 0, "", "", "", 0},
        {"<", "", 0, 0, 0, "", "", "", 0},
        {"", "", 0, 0, 0, "", "", "", 0},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.run);
        // A new element for each row, so that a value left by one run cannot make the next row
        // pass.
        UIString s;
        s.ParseTag(c.run);
        EXPECT_EQ(s.GetText(), c.text);
        EXPECT_EQ(s.m_red, c.red);
        EXPECT_EQ(s.m_green, c.green);
        EXPECT_EQ(s.m_blue, c.blue);
        EXPECT_EQ(s.GetPicture(), c.picture);
        EXPECT_EQ(s.m_link, c.link);
        EXPECT_EQ(s.m_font, c.font);
        EXPECT_EQ(s.m_size, c.size);
    }
}

TEST(StringElement, ContentSizesTheElement) {
    UIString lineBreak;
    // A line break gets a fixed 5 by 5 box instead of measured text, so it still takes up room in
    // a layout.
    lineBreak.SetContent(100, 100, "\n");
    EXPECT_EQ(lineBreak.m_w, 5);
    EXPECT_EQ(lineBreak.m_h, 5);
    EXPECT_TRUE(lineBreak.IsLineBreak());

    UIString word;
    word.SetContent(100, 100, "hello");
    EXPECT_EQ(word.m_w, UIWindow::GetTextWidth("hello", 5, 0, 12, false));
    EXPECT_EQ(word.m_h, UIWindow::GetTextHeight("hello", 5, 0, 12, false));

    UIString picture;
    // The picture adds 24 to the text's width and sets the height to 24, which is more than this
    // one line of text needs.
    picture.SetContent(100, 100, "<image=\"501\" >hello");
    EXPECT_EQ(picture.m_w, word.m_w + 24);
    EXPECT_EQ(picture.m_h, 24);
}

TEST(StringElement, PlainElementDrawsInItsOwnColour) {
    UIString s;
    s.SetContent(100, 100, "<color= FF0000 >WWW");
    // The white ground has to be laid first, so that red found afterwards can come from the text
    // alone.
    s.ClearDC(0xFFFFFF);
    s.OnDraw();
    // Counting instead of checking fixed points keeps the test independent of the exact glyph
    // shapes.
    int red = 0;
    for (int y = 0; y < s.m_h; ++y)
        for (int x = 0; x < s.m_w; ++x)
            red += At(s, x, y) == 0xFF0000u; // pixels read as 0xRRGGBB
    EXPECT_GT(red, 0);
}

struct Delivered {
    int message;
    std::string text;
    intptr_t b;
};
// Global because the receiving windows are created through the factories and the test holds no
// pointer to them. A test has to clear it before use.
std::vector<Delivered> g_delivered;

// Receives what a clicked element sends. The first argument is a pointer whose type depends on the
// message: a C string for 62, an ItemInfo for 24. Other messages are dropped, and the base class
// is not called.
class DisplayWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        if (message == 62)
            g_delivered.push_back({62, reinterpret_cast<const char*>(a), b});
        if (message == 24)
            g_delivered.push_back({24, reinterpret_cast<const ItemInfo*>(a)->m_itemName, b});
        return 0;
    }
};

UIWindow* MakeDisplayWnd() {
    return new DisplayWnd();
}

TEST(StringElement, LinksGoToTheMonsterWindowAndPicturesToTheItemWindow) {
    SetCatalogueFactory(201, MakeDisplayWnd);
    SetCatalogueFactory(12, MakeDisplayWnd);
    g_delivered.clear();
    UIString monster;
    monster.SetContent(100, 100, "<link=\"Poring\" >a poring");
    monster.OnLBtnUp(1, 1);
    UIString item;
    item.SetContent(100, 100, "<image=\"501\" >potion");
    item.OnLBtnUp(1, 1);
    UIString plain;
    plain.SetContent(100, 100, "words");
    // A plain element has neither link nor picture, so this click must add nothing to the two
    // deliveries.
    plain.OnLBtnUp(1, 1);
    ASSERT_EQ(g_delivered.size(), 2u);
    EXPECT_EQ(g_delivered[0].message, 62);
    EXPECT_EQ(g_delivered[0].text, "Poring");
    EXPECT_EQ(g_delivered[0].b, 1);
    EXPECT_EQ(g_delivered[1].message, 24);
    EXPECT_EQ(g_delivered[1].text, "501");
    SetCatalogueFactory(201, nullptr);
    SetCatalogueFactory(12, nullptr);
    g_windowMgr.RemoveAllWindows();
}

TEST(TimeEdit, EnterCapsTheValueAtSixty) {
    UIWindow root;
    root.Create(200, 100);
    auto* time = new UIShowAndEditTimeCtrl();
    root.AddChild(time);
    time->Setup();
    EXPECT_EQ(time->m_w, 70);
    EXPECT_EQ(time->m_h, 18);
    ASSERT_NE(time->m_minuteEdit, nullptr);
    EXPECT_EQ(time->m_secondEdit->m_x, 38);
    EXPECT_STREQ(time->m_minuteEdit->GetText(), "0");
    // The limit includes 60 itself: 75 is cut to 60, while 7 and 60 stay as typed.
    for (auto [typed, left] : {std::pair{"75", "60"}, {"7", "7"}, {"60", "60"}}) {
        time->m_secondEdit->SetText(typed);
        // Message 0 is what Enter sends. It goes to the edit itself, which reads its own text and
        // writes the capped value back.
        time->m_secondEdit->SendMsg(nullptr, 0, 0, 0, 0, 0);
        EXPECT_STREQ(time->m_secondEdit->GetText(), left);
    }
    // Setting the minutes from code must change both the number and the shown text, or the two
    // would disagree.
    time->SetMinutes(12);
    EXPECT_STREQ(time->m_minuteEdit->GetText(), "12");
    EXPECT_EQ(time->m_minutes, 12);
}

} // namespace
