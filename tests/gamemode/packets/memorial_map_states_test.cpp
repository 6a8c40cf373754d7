// The memorial dungeon's queue and state, the map's property record with its answer at the
// scripted zone peer, and the shortcut bar's two list forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "support/box_answer_mode.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Out {
    Bytes& b;
    void U8(size_t at, uint32_t v) {
        // A write past the end is dropped, so the buffer keeps the length it was made with.
        if (at < b.size())
            b[at] = uint8_t(v);
    }
    void U16(size_t at, uint32_t v) {
        // The low byte goes first: 0x1234 at offset 2 puts 0x34 in byte 2 and 0x12 in byte 3.
        U8(at, v);
        U8(at + 1, v >> 8);
    }
    void U32(size_t at, uint32_t v) {
        U16(at, v);
        U16(at + 2, v >> 16);
    }
    void Text(size_t at, const std::string& text) {
        // No terminator is written. A short text such as "Crypt" ends at the zeros that the buffer
        // began with.
        for (size_t i = 0; i < text.size(); ++i)
            U8(at + i, uint8_t(text[i]));
    }
};

Bytes Packet(uint16_t id, size_t length) {
    Bytes b(length);
    Out{b}.U16(0, id);
    return b;
}

// Stands in for the memorial window: it counts its state messages.
struct MemorialWnd : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        // The comparison adds 1 for message 60 and 0 for any other.
        told += message == 60;
        return 0;
    }
    // The count belongs to one window object, so a window that is closed and made again starts
    // from 0.
    int told = 0;
};

Bytes Notify(uint32_t type, uint32_t limit) {
    Bytes b = Packet(PACKET_ZC_MEMORIAL_NOTIFY, 10);
    Out{b}.U32(2, type);
    Out{b}.U32(6, limit);
    return b;
}

Bytes Property(int index, const std::vector<int>& values) {
    // The header takes 6 bytes and each value one more, so 27 values give 33 bytes, which is also
    // the length written at offset 2.
    Bytes b = Packet(PACKET_ZC_MAP_PROPERTY, 6 + values.size());
    Out out{b};
    out.U16(2, uint32_t(b.size()));
    // The casts keep the low bits of negative numbers: index -1 travels as 0xFFFF, and a value of
    // -3 as the byte 0xFD.
    out.U16(4, uint32_t(uint16_t(index)));
    for (size_t i = 0; i < values.size(); ++i)
        out.U8(6 + i, uint32_t(uint8_t(values[i])));
    return b;
}

class MemorialMapStates : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before the mode and the peer are used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Reading what was sent also empties it, so the packets of the zone entry do not show up
        // among the answers a test compares.
        AllSent();
        m_texts.Set({{1345, "cancelled"},
                     {1346, "kept too long"},
                     {1347, "entered too late"},
                     {1348, "deleted"},
                     {1349, "system error"},
                     {1772, "no costumes"}});
        m_chat = AddChatWindow();
        SetCatalogueFactory(kMemorialDunWnd,
                            []() -> UIWindow* { return new (std::nothrow) MemorialWnd(); });
        // The tests expect states 0, 1 and 2; starting from -1 makes the first packet's state a
        // change.
        g_session.m_memorialState = -1;
        // The window is made only for a named dungeon, which the queue's first packet gives.
        g_session.m_memorialDunName = "dungeon";
    }
    void AfterZoneExit() override {
        SetCatalogueFactory(kMemorialDunWnd, nullptr);
        g_session.m_memorialDunName.clear();
        g_memorialDunPosSet = 0;
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_session.ClearMapInfoTable();
        g_session.ClearShortcutSlots();
        g_session.ClearShortcutSlots2();
    }
    static MemorialWnd* Memorial() {
        // The result is null when the window is not open, so tests use it to check for closing
        // too.
        return dynamic_cast<MemorialWnd*>(g_windowMgr.GetWindow(kMemorialDunWnd));
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }

    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
};

TEST_F(MemorialMapStates, TheQueueAndTheDungeonsTimeReachTheWindow) {
    Bytes queue = Packet(PACKET_ZC_MEMORIAL_QUEUE_INFO, 65);
    // The 61 characters fill bytes 2 to 62, right up to the queue position at 63; reading on past
    // the field would spoil the name compared below.
    Out{queue}.Text(2, std::string(61, 'D')); // no terminator
    Out{queue}.U16(63, 4);
    Deliver(*m_mode, queue);
    ASSERT_NE(Memorial(), nullptr);
    EXPECT_EQ(Memorial()->told, 1);
    EXPECT_EQ(g_session.m_memorialDunName, std::string(61, 'D'));
    EXPECT_EQ(g_session.m_memorialQueuePosition, 4);
    EXPECT_EQ(g_session.m_memorialState, 0);

    Bytes info = Packet(PACKET_ZC_MEMORIAL_INFO, 71);
    Out{info}.Text(2, "Crypt");
    Out{info}.U32(63, 5000);
    Out{info}.U32(67, 300);
    Deliver(*m_mode, info);
    EXPECT_EQ(g_session.m_memorialState, 1);
    EXPECT_EQ(g_session.m_memorialDestroyTime, 5000u);
    EXPECT_EQ(Memorial()->told, 2);
    // No time left, with the window closed, still tells the changed state. Deleting the window
    // forgot the dungeon, which a new packet names again.
    g_windowMgr.DeleteWindow(kMemorialDunWnd);
    EXPECT_TRUE(g_session.m_memorialDunName.empty());
    g_session.m_memorialDunName = "Crypt";
    Deliver(*m_mode, Notify(0, 0));
    EXPECT_EQ(g_session.m_memorialState, 2);
    ASSERT_NE(Memorial(), nullptr);
    // The window was made again by this packet, so its count is 1 and not 3.
    EXPECT_EQ(Memorial()->told, 1);
    // The same state again, for a window that is not to come back, tells nothing.
    g_memorialDunPosSet = 0;
    Deliver(*m_mode, Notify(0, 0));
    EXPECT_EQ(Memorial()->told, 1);
}

TEST_F(MemorialMapStates, DestroyedDungeonsAndACancelledQueueCloseTheWindow) {
    const struct {
        Bytes packet;
        std::vector<std::string> lines;
    } cases[] = {
        {Notify(1, 0), {"kept too long"}},
        {Notify(2, 0), {"entered too late"}},
        {Notify(3, 0), {"deleted"}},
        {Notify(5, 0), {}},
    };
    for (const auto& c : cases) {
        m_chat->m_lines.clear();
        // Deleting the window clears the name, and without a name no window is made, so each pass
        // sets it again.
        g_session.m_memorialDunName = "dungeon";
        ASSERT_NE(g_windowMgr.MakeWindow(kMemorialDunWnd), nullptr);
        Deliver(*m_mode, c.packet);
        EXPECT_EQ(Memorial(), nullptr);
        // Type 5 closes the window like the others but adds no chat line.
        EXPECT_EQ(Lines(), c.lines);
    }
    m_chat->m_lines.clear();
    Bytes position = Packet(PACKET_ZC_MEMORIAL_QUEUE_POSITION, 4);
    // 0xFFFF stands for a cancelled queue and gives the chat line; the same packet with 2 below is
    // an ordinary position, which is stored and opens the window.
    Out{position}.U16(2, 0xFFFF);
    Deliver(*m_mode, position);
    EXPECT_EQ(Memorial(), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"cancelled"});
    EXPECT_EQ(m_chat->m_lines.back().colour, 0x64FFFFu);
    Out{position}.U16(2, 2);
    g_session.m_memorialDunName = "dungeon";
    Deliver(*m_mode, position);
    ASSERT_NE(Memorial(), nullptr);
    EXPECT_EQ(Memorial()->told, 1);
    EXPECT_EQ(g_session.m_memorialQueuePosition, 2);
}

TEST_F(MemorialMapStates, TheMemorialErrorBoxesOnlyWithItsWindowOpen) {
    BoxAnswerMode box(m_mode.get(), 138);
    // The box mode takes the place of the current mode to note the boxes shown. The first error
    // comes with no memorial window open and must leave its list empty.
    g_modeMgr.m_curMode = &box;
    Deliver(*m_mode, Packet(PACKET_ZC_MEMORIAL_ERROR, 2));
    EXPECT_TRUE(box.m_texts.empty());
    g_windowMgr.MakeWindow(kMemorialDunWnd);
    const int savedNext = g_modeMgr.m_nextModeType;
    // With -1 set beforehand, the 0 checked below can only have been written while the second
    // error was handled.
    g_modeMgr.m_nextModeType = -1;
    Deliver(*m_mode, Packet(PACKET_ZC_MEMORIAL_ERROR, 2));
    // The box mode is a local object, so the manager gets the game mode back before the test ends.
    g_modeMgr.m_curMode = m_mode.get();
    // Back to the login screen.
    EXPECT_EQ(g_modeMgr.m_nextModeType, 0);
    g_modeMgr.m_nextModeType = savedNext;
    EXPECT_EQ(box.m_texts, std::vector<std::string>{"system error"});
    EXPECT_EQ(box.m_titles[0], CodePageLiteral("메시지", 949));
    EXPECT_EQ(Memorial(), nullptr);
}

TEST_F(MemorialMapStates, APropertyRecordSetsItsValuesAndIsAnswered) {
    std::vector<int> values(27, 0);
    // A negative value shows that the byte is read as signed: 0xFD has to come back as -3, not
    // 253.
    values[0] = -3;
    values[16] = 1;
    values[20] = 1;
    Deliver(*m_mode, Property(2, values));
    // The answer is a bare two-byte id, low byte first: 0x0447.
    EXPECT_EQ(AllSent(), (Bytes{0x47, 0x04}));
    EXPECT_EQ(g_session.m_mapInfoIndex, 2);
    EXPECT_EQ(g_session.GetMapInfoColumn(0), -3);
    EXPECT_EQ(g_session.m_mapPartyFoeFlag, 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"no costumes"});
    EXPECT_EQ(m_chat->m_lines.back().colour, 0xFFFF64u);

    // Too many values, or an index outside the table, are ignored and not answered.
    m_chat->m_lines.clear();
    for (const Bytes& refused :
         {Property(3, std::vector<int>(28, 1)), Property(-1, values), Property(30, values)}) {
        Deliver(*m_mode, refused);
        EXPECT_TRUE(AllSent().empty());
    }
    // The index of the accepted record is still there, so a refused record does not leave its own
    // index behind.
    EXPECT_EQ(g_session.m_mapInfoIndex, 2);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(MemorialMapStates, BothShortcutFormsFillWhatTheyCarryAndClearTheRest) {
    // Every slot starts with id 999, so one that a list fails to fill or clear shows up.
    for (int slot = 0; slot < 38; ++slot)
        g_session.m_shortcutSlots[slot] = {1, 999, 9};
    Bytes shortForm = Packet(PACKET_ZC_SHORTCUT_LIST, 191);
    for (size_t slot = 0; slot < 27; ++slot) {
        // A slot takes 7 bytes: kind, four bytes of id, two of count. Slot 26 starts at 2 + 7 * 26
        // = 184 and ends at byte 190, the last of the 191.
        Out{shortForm}.U8(2 + 7 * slot, slot % 2);
        Out{shortForm}.U32(3 + 7 * slot, uint32_t(500 + slot));
        Out{shortForm}.U16(7 + 7 * slot, uint32_t(slot + 1));
    }
    Deliver(*m_mode, shortForm);
    EXPECT_EQ(g_session.m_shortcutSlots[0].id, 500);
    EXPECT_EQ(g_session.m_shortcutSlots[26].id, 526);
    EXPECT_EQ(g_session.m_shortcutSlots[26].count, 27);
    EXPECT_EQ(g_session.m_shortcutSlots[1].kind, 1);
    for (int slot = 27; slot < 38; ++slot)
        EXPECT_EQ(g_session.m_shortcutSlots[slot].id, 0) << slot;

    // The long form carries all 38 slots: 2 + 7 * 38 = 268 bytes. Only the last two get an id, so
    // the zeros in slot 0 must clear the 500 left by the short form.
    Bytes longForm = Packet(PACKET_ZC_SHORTCUT_LIST2, 268);
    Out{longForm}.U32(3 + 7 * 36, 1601);
    Out{longForm}.U32(3 + 7 * 37, 1602);
    Deliver(*m_mode, longForm);
    EXPECT_EQ(g_session.m_shortcutSlots[0].id, 0);
    EXPECT_EQ(g_session.m_shortcutSlots[36].id, 1601);
    EXPECT_EQ(g_session.m_shortcutSlots[37].id, 1602);
}

} // namespace
