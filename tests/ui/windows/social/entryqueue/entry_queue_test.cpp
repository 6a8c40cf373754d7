// The battleground entry queue on the entered map: the table the script fills, the bytes of the
// four requests at the scripted zone peer, each answer of the server by its result code, and the
// list, stand-by and request windows (the request's 20-tick countdown on a held clock).
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/character/basic_buttons_wnd.h"
#include "ui/windows/social/entry_queue_mgr.h"
#include "ui/windows/social/entryqueue/entry_queue_wnds.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Expected texts are written as UTF-8 here but compared byte for byte with what the windows and
// the chat hold, so each Korean literal passes through code page 949 first. Plain ASCII texts can
// skip it.
std::string K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Builds a fixed-width name field: short names are padded with zeros and long ones cut at the
// width. A name of exactly 24 characters fills the field and leaves no terminating zero.
Bytes Name(const std::string& name, size_t width = 24) {
    Bytes field(width, 0);
    for (size_t i = 0; i < name.size() && i < width; ++i)
        field[i] = uint8_t(name[i]);
    return field;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The id goes out low byte first, so 0x08D7 becomes D7 08. The sizes used in the tests follow from
// these two bytes: 26 is id plus one name, 28 adds a two-byte type, 30 is id, name and a four-byte
// number, and 51 is id, one answer byte and two names.
Bytes Packet(uint16_t id, const Bytes& fields = {}) {
    return Cat({Bytes{uint8_t(id & 0xFF), uint8_t(id >> 8)}, fields});
}

// Answers every box with one answer and notes its text, while it stands as the current mode.
class AnsweringMode : public CMode {
public:
    void OnUpdate() override {
        // The cast yields null for a modal window of another type; such a window is still answered
        // below but leaves no text in the list.
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox))
            m_texts.push_back(box->m_shownText);
        g_windowMgr.m_modalResult = m_answer;
    }
    // The application test uses 141 as the No and 142 as the Yes of the confirmation box, so the
    // default declines every question.
    int m_answer = 141;
    std::vector<std::string> m_texts;
};

// Both names are copied with the size of their arrays as bound, so they are cut if too long and
// end in a zero. The remaining fields keep their defaults, which the list test reads back as a
// battleground without a level limit.
EntryQueueInfo Entry(int id, const char* name, const char* shown, int own, int other) {
    EntryQueueInfo e;
    e.m_id = id;
    std::snprintf(e.m_name, sizeof e.m_name, "%s", name);
    std::snprintf(e.m_displayName, sizeof e.m_displayName, "%s", shown);
    e.m_ownSideSize = own;
    e.m_otherSideSize = other;
    return e;
}

class EntryQueueTest : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        // The manager comes first because creating it may fill the table from the script. Swapping
        // afterwards moves those rows into m_savedTable, so the test starts with just the two rows
        // added here.
        m_made = CEntryQueueMgr::CreateInstance();
        m_queue = CEntryQueueMgr::GetInstance();
        m_savedTable.swap(g_entryQueueTable);
        Add(Entry(1, "bg_a", "Arena A", 5, 6));
        Add(Entry(2, "bg_b", "Arena B", 3, 3));
        m_queue->Clear();
    }
    // Undoes the setup in reverse. The current entry is a plain pointer to a row of the table, so
    // windows and manager let go of it before the swap hands the test rows to m_savedTable, which
    // frees them along with the fixture. Party and guild are reset because the application test
    // fills them in shared globals.
    void AfterZoneExit() override {
        g_windowMgr.RemoveAllWindows();
        m_queue->Clear();
        g_entryQueueTable.swap(m_savedTable);
        // The instance is destroyed only if this fixture created it; one that already existed
        // stays for its owner.
        if (m_made)
            CEntryQueueMgr::DestroyInstance();
        g_session.ClearParty();
        g_guildInfo.m_guildId = 0;
        g_guildInfo.m_isMaster = 0;
        g_guildInfo.m_onlineCount = 0;
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so the state must
        // be checked here before the fixture goes on.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Drops whatever entering the zone has sent, so that the first Sent call of a test reads
        // that test's own packet.
        AllSent();
        m_chat = AddChatWindow();
    }
    static void Add(const EntryQueueInfo& info) {
        // The table owns a copy of the row. With emplace, an id that is already present keeps its
        // old row.
        g_entryQueueTable.emplace(info.m_id, std::make_unique<EntryQueueInfo>(info));
    }
    // Runs the action with every box answered; the texts of the boxes shown.
    template <typename F> std::vector<std::string> Boxes(F action, int answer = 141) {
        AnsweringMode boxes;
        boxes.m_answer = answer;
        // The answering mode is a local object, so the old pointer must be back in place before
        // this function returns. Everything the action opens has to be finished by then.
        CMode* saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &boxes;
        action();
        g_modeMgr.m_curMode = saved;
        return boxes.m_texts;
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // An unknown id throws instead of returning null. The pointer stays good while other rows are
    // added, since each row has its own allocation, and ends when the row is erased or the table
    // cleared.
    const EntryQueueInfo* At(int id) const { return g_entryQueueTable.at(id).get(); }

    bool m_made = false;
    CEntryQueueMgr* m_queue = nullptr;
    std::map<int32_t, std::unique_ptr<EntryQueueInfo>> m_savedTable;
    ChatLineLog* m_chat = nullptr;
};

// The type travels as two bytes ahead of the name, so a party application begins with 2, 0. The
// status and cancel requests take no argument and get the name from the current entry, which
// therefore has to be set first.
TEST_F(EntryQueueTest, TheRequestsSendTheCurrentEntrysName) {
    m_queue->SetCurrentEntry(At(2));
    m_queue->ReqApply(CEntryQueueMgr::kApplyParty, At(2)->m_name);
    EXPECT_EQ(Sent(28), Packet(0x08D7, Cat({Bytes{2, 0}, Name("bg_b")})));
    m_queue->ReqStatus();
    EXPECT_EQ(Sent(26), Packet(0x090A, Name("bg_b")));
    m_queue->ReqCancel();
    EXPECT_EQ(Sent(26), Packet(0x08DA, Name("bg_b")));
}

TEST_F(EntryQueueTest, AcceptingKeepsTheWaitAndDecliningEndsIt) {
    m_queue->SetCurrentEntry(At(1));
    // A queue status is what puts the manager into the waiting state; without it the check after
    // accepting would have nothing to keep.
    m_queue->OnQueueStatus(Packet(0x08D9, Cat({Name("bg_a"), Bytes{3, 0, 0, 0}})).data(), 30);
    // The second name has 24 letters and so no terminating zero, which makes a copy that reserves
    // the last byte for a terminator fail the comparison below.
    const Bytes offer = Packet(0x08DF, Cat({Name("bg_a"), Name("abcdefghijklmnopqrstuvwx")}));
    m_queue->OnEntryOffer(offer.data(), offer.size());
    m_queue->ReqAnswer(CEntryQueueMgr::kAccept);
    // The offer's name goes back whole.
    EXPECT_EQ(Sent(51),
              Packet(0x08E0, Cat({Bytes{1}, Name("bg_a"), Name("abcdefghijklmnopqrstuvwx")})));
    EXPECT_TRUE(m_queue->IsWaiting());
    m_queue->ReqAnswer(CEntryQueueMgr::kDecline);
    EXPECT_EQ(Sent(51),
              Packet(0x08E0, Cat({Bytes{2}, Name("bg_a"), Name("abcdefghijklmnopqrstuvwx")})));
    EXPECT_FALSE(m_queue->IsWaiting());
}

TEST_F(EntryQueueTest, EachApplicationResultHasItsEffect) {
    const std::map<int, const char*> refusals = {
        {2, "인원이 가득 찼습니다."},        {3, "확인되지 않은 전장명입니다."},
        {4, "확인되지 않은 신청타입입니다."}, {5, "최대 인원을 초과하였습니다."},
        {6, "입장 레벨이 맞지 않습니다."},    {7, "중복 신청하셨습니다."},
        {8, "재접속후 다시 신청하여 주시기 바랍니다."},
        {9, "파티장이나 길드장만이 신청할 수 있습니다."},
        {10, "직업이 맞지 않습니다."},
        {15, "전장을 이용 중인 팀원이 있어 신청이 불가능 합니다."},
    };
    // Runs over codes without a text as well, such as 0, 11 and 16, which must show no box. Code 1
    // is left out because it means acceptance and is checked separately below.
    for (int result = 0; result <= 16; ++result) {
        if (result == 1)
            continue;
        SCOPED_TRACE(result);
        const Bytes p = Packet(0x08D8, Cat({Bytes{uint8_t(result)}, Name("bg_a")}));
        const auto boxes = Boxes([&] { m_queue->OnApplyResult(p.data(), p.size()); });
        const auto it = refusals.find(result);
        EXPECT_EQ(boxes, it == refusals.end() ? std::vector<std::string>{}
                                              : std::vector<std::string>{K(it->second)});
        EXPECT_FALSE(m_queue->IsWaiting());
    }
    // Refusals speak through boxes alone; none of the codes above may leave a chat line.
    EXPECT_TRUE(Lines().empty());
    // Accepted: the stand-by window opens (and closes on a second one), the line names the entry.
    m_queue->SetCurrentEntry(At(1));
    const Bytes ok = Packet(0x08D8, Cat({Bytes{1}, Name("bg_a")}));
    m_queue->OnApplyResult(ok.data(), ok.size());
    EXPECT_TRUE(m_queue->IsWaiting());
    EXPECT_NE(g_windowMgr.GetWindow(kEntryQueueStandByWnd), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"[Arena A]" + K(" 전장에 입장 대기를 신청하셨습니다.")});
    EXPECT_EQ(m_chat->m_lines.back().colour, 0x4763FFu);
    m_queue->OnApplyResult(ok.data(), ok.size());
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueStandByWnd), nullptr);
    EXPECT_TRUE(m_queue->IsWaiting());
}

TEST_F(EntryQueueTest, EachCancelResultHasItsEffect) {
    // Codes 1 and 14 end the wait, 3 and 11 show a box but keep it, and 99 stands for any code
    // without a rule of its own: no box and the wait goes on.
    struct Case {
        uint8_t result;
        const char* box;
        bool waitingAfter;
    } cases[] = {
        {1, "전장 입장 대기가 취소되었습니다.", false},
        {3, "잘못된 전장명 입니다.", true},
        {11, "전장 입장 대기 순위에 없습니다.", true},
        {14, "선택하신 전장은 현재 이용하실 수 없으므로 대기가 취소됩니다.", false},
        {99, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        m_chat->m_lines.clear();
        // Each round needs a fresh status, because a cancel result clears the current entry
        // whatever its code and may also end the wait. A status arriving while the stand-by window
        // is still open leaves it open, unlike a repeated acceptance, which closes it.
        const Bytes status = Packet(0x08D9, Cat({Name("bg_b"), Bytes{1, 0, 0, 0}}));
        m_queue->OnQueueStatus(status.data(), status.size());
        const Bytes p = Packet(0x08DB, Cat({Bytes{c.result}, Name("bg_b")}));
        const auto boxes = Boxes([&] { m_queue->OnCancelResult(p.data(), p.size()); });
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{K(c.box)} : std::vector<std::string>{});
        EXPECT_EQ(m_queue->IsWaiting(), c.waitingAfter);
        EXPECT_EQ(m_queue->CurrentEntry(), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueStandByWnd) != nullptr, c.waitingAfter);
        // The chat line appears for every code, even where the box says the cancel failed and the
        // wait continues.
        EXPECT_EQ(Lines(), std::vector<std::string>{"[Arena B]" + K(" 전장 입장을 취소하였습니다.")});
        EXPECT_EQ(m_chat->m_lines.back().colour, 0x0000FFu);
    }
}

TEST_F(EntryQueueTest, QueueErrorsOffersAndTheClear) {
    for (int result : {3, 11, 4}) {
        // Codes 3 and 11 each show one box, 4 shows none. The name field is all zeros here, so the
        // box cannot depend on finding a battleground.
        const Bytes p = Packet(0x08DE, Cat({Bytes{uint8_t(result)}, Name("")}));
        const auto boxes = Boxes([&] { m_queue->OnQueueError(p.data(), p.size()); });
        EXPECT_EQ(boxes.size(), result == 4 ? 0u : 1u) << result;
    }
    const Bytes first = Packet(0x08DF, Cat({Name("bg_a"), Name("first")}));
    const Bytes second = Packet(0x08DF, Cat({Name("bg_a"), Name("second")}));
    m_queue->OnEntryOffer(first.data(), first.size());
    EXPECT_NE(g_windowMgr.GetWindow(kEntryQueueRequestWnd), nullptr);
    // A second offer closes the window the first one opened, yet its name still replaces the
    // stored one, so a later answer would carry "second".
    m_queue->OnEntryOffer(second.data(), second.size());
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueRequestWnd), nullptr);
    EXPECT_EQ(std::string(m_queue->m_offerName), "second");
    EXPECT_EQ(Lines().size(), 1u) << "the second offer prints nothing";
    m_queue->OnQueueStatus(Packet(0x08D9, Cat({Name("bg_a"), Bytes{1, 0, 0, 0}})).data(), 30);
    // Called with a null pointer and length 0, so the handler must clear the state without reading
    // any packet data.
    m_queue->OnQueueClear(nullptr, 0);
    EXPECT_FALSE(m_queue->IsWaiting());
    EXPECT_EQ(m_queue->CurrentEntry(), nullptr);
}

// With no current entry the packet's name is looked up in the table: bg_b turns into its shown
// name Arena B, while bg_zz has no row and is printed as it came. The cancel runs outside Boxes,
// which relies on result 0 opening no box.
TEST_F(EntryQueueTest, WithoutACurrentEntryTheLinesNameThePacketsBattleground) {
    const Bytes offer = Packet(0x08DF, Cat({Name("bg_b"), Name("x")}));
    m_queue->OnEntryOffer(offer.data(), offer.size());
    const Bytes unknown = Packet(0x08DB, Cat({Bytes{0}, Name("bg_zz")}));
    m_queue->OnCancelResult(unknown.data(), unknown.size());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[Arena B]" + K(" 전장에 입장하시겠습니까?"),
                                                 "[bg_zz]" + K(" 전장 입장을 취소하였습니다.")}));
}

TEST_F(EntryQueueTest, TheStatusOfAnUnknownNameOpensAnEmptyStandByWindow) {
    g_windowMgr.MakeWindow(kEntryQueueWnd);
    // Opening the list makes the lowest id current, so the clear must come after it; otherwise the
    // unknown name would meet a current entry.
    m_queue->Clear();
    const Bytes p = Packet(0x08D9, Cat({Name("bg_zz"), Bytes{4, 0, 0, 0}}));
    m_queue->OnQueueStatus(p.data(), p.size());
    auto* standBy =
        dynamic_cast<UIEntryQueueStandByWnd*>(g_windowMgr.GetWindow(kEntryQueueStandByWnd));
    ASSERT_NE(standBy, nullptr);
    EXPECT_EQ(standBy->m_lines[0], "");
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueWnd), nullptr);
    EXPECT_TRUE(m_queue->IsWaiting());
    // The queue's place is shown once the battleground is known.
    const Bytes known = Packet(0x08D9, Cat({Name("bg_a"), Bytes{4, 0, 0, 0}}));
    m_queue->OnQueueStatus(known.data(), known.size());
    // The needed head count is the sum of both sides, 5 + 6 = 11 for bg_a, and the place is the
    // packet's number, 4. The same window pointer is read again because a second status updates
    // the open window in place.
    EXPECT_EQ(standBy->m_lines[1], K("전장 필요 인원: ") + "11");
    EXPECT_EQ(standBy->m_lines[2], K("내 대기순번: ") + "4");
}

// While nobody waits the button toggles the list window. Once waiting it sends a status request
// instead and leaves the list closed.
TEST_F(EntryQueueTest, TheBattlegroundButtonAsksForTheStatusWhileWaiting) {
    UIButtonsOfBasicWnd::OpenBattleground();
    EXPECT_NE(g_windowMgr.GetWindow(kEntryQueueWnd), nullptr);
    UIButtonsOfBasicWnd::OpenBattleground();
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueWnd), nullptr);
    m_queue->SetCurrentEntry(At(1));
    m_queue->OnQueueStatus(Packet(0x08D9, Cat({Name("bg_a"), Bytes{1, 0, 0, 0}})).data(), 30);
    // Closing the stand-by window by hand does not end the wait, which lives in the manager, so
    // the next press still asks the server.
    g_windowMgr.DeleteWindow(kEntryQueueStandByWnd);
    UIButtonsOfBasicWnd::OpenBattleground();
    EXPECT_EQ(Sent(26), Packet(0x090A, Name("bg_a")));
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueWnd), nullptr);
}

// ---- the windows ----

UIEntryQueueWnd* OpenList() {
    return dynamic_cast<UIEntryQueueWnd*>(g_windowMgr.MakeWindow(kEntryQueueWnd));
}

TEST_F(EntryQueueTest, TheListShowsTheTableAndMakesTheLowestIdCurrent) {
    Add(Entry(3, "bg_c", "Arena A", 10, 10)); // the same shown name: one row
    UIEntryQueueWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_w, 350);
    EXPECT_EQ(list->m_list->m_rows, (std::vector<std::string>{"Arena A", "Arena B"}));
    EXPECT_EQ(m_queue->CurrentEntry(), At(1));
    EXPECT_EQ(list->m_values[2]->GetText(), "5 VS 6");
    EXPECT_EQ(list->m_values[3]->GetText(), K("제한 없음"));
    // Message 135 reports a selection in the list, with the row index as its second value: 1 is
    // Arena B, 0 is Arena A.
    list->SendMsg(list->m_list, 135, 0, 1, 0, 0);
    EXPECT_EQ(m_queue->CurrentEntry(), At(2));
    EXPECT_EQ(list->m_values[0]->GetText(), "Arena B");
    // Row 0 stands for both id 1 and id 3, which share a shown name.
    list->SendMsg(list->m_list, 135, 0, 0, 0, 0);
    EXPECT_EQ(m_queue->CurrentEntry(), At(1)) << "the row's first value, the lower id";
    // Moves the selection off the first row, so that reopening the window proves the choice is
    // reset to the lowest id and not remembered.
    list->SendMsg(list->m_list, 135, 0, 1, 0, 0);
    g_windowMgr.DeleteWindow(kEntryQueueWnd);
    OpenList();
    EXPECT_EQ(m_queue->CurrentEntry(), At(1));
}

// Rule 1 reads as "40 or below", 2 as "40 or above" and 3 as the range 40 to 80; any other number,
// here 7, means no limit. The entry is passed directly and never enters the table.
TEST_F(EntryQueueTest, TheLevelRuleReadsAsItsText) {
    EntryQueueInfo e = Entry(9, "bg", "B", 1, 1);
    e.m_level1 = 40;
    e.m_level2 = 80;
    const std::vector<std::pair<int, std::string>> rules = {{1, K("Base LV 40 이하")},
                                                            {2, K("Base LV 40 이상")},
                                                            {3, "Base LV 40 ~ 80"},
                                                            {7, K("제한 없음")}};
    for (const auto& [rule, text] : rules) {
        e.m_levelRule = uint8_t(rule);
        EXPECT_EQ(UIEntryQueueWnd::RowValue(e, 3), text) << rule;
    }
}

TEST_F(EntryQueueTest, AnEmptyTableShowsNothingAndCannotBeAppliedFor) {
    g_entryQueueTable.clear();
    UIEntryQueueWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(m_queue->CurrentEntry(), nullptr);
    for (UIStaticText* value : list->m_values)
        EXPECT_EQ(value->GetText(), "");
    for (UIBitmapButton* button : list->m_applyButtons) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_disabled, 1);
    }
    // Sends the button's message straight to the window, past the disabled button, so the handler
    // itself must cope with having no current entry.
    EXPECT_TRUE(Boxes([&] { list->SendMsg(nullptr, 6, 0, 0, 0, 0); }).empty());
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(EntryQueueTest, TheApplicationChecksRunInOrder) {
    UIEntryQueueWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Button codes 0, 1 and 2 apply as an individual, a party and a guild. Boxes are answered with
    // the default No, so nothing is sent through this helper.
    auto apply = [&](int button) { return Boxes([&] { list->SendMsg(nullptr, 6, button, 0, 0, 0); }); };
    using V = std::vector<std::string>;
    // The party and the guild need one, a leader and no more online members than the side holds.
    EXPECT_EQ(apply(1), V{K("[파티에 먼저 가입하셔야 합니다.]")});
    EXPECT_EQ(apply(2), V{K("[길드에 먼저 가입하셔야 합니다.]")});
    // Six members against the own side of 5 in Arena A is one too many. The leader flag is still
    // unset, so the next refusals also show that leadership is checked before the head count.
    for (int i = 0; i < 6; ++i) {
        MemberInfo m;
        m.m_value = 1;
        m.m_name = "m" + std::to_string(i);
        g_session.UpdatePartyMember(m);
    }
    g_guildInfo.m_guildId = 7;
    g_guildInfo.m_onlineCount = 6;
    EXPECT_EQ(apply(1), V{K("[파티장만 신청 가능합니다.]")});
    EXPECT_EQ(apply(2), V{K("[길드장만 신청 가능합니다.]")});
    g_session.m_isPartyLeader = 1;
    g_guildInfo.m_isMaster = 1;
    EXPECT_EQ(apply(1), V{K("[접속되어있는 파티인원수가 많습니다.]")});
    EXPECT_EQ(apply(2), V{K("[접속되어있는 길드인원수가 많습니다.]")});
    EXPECT_TRUE(AllSent().empty());
    // A blocked map refuses before anything else.
    const int savedIndex = g_session.m_mapInfoIndex;
    g_session.m_mapInfoIndex = 0;
    const int savedFlag = g_session.m_mapInfo[19];
    // The party is still too large at this point, so getting the map's refusal instead proves that
    // the map check comes first. The old flag and index are put back because the session is
    // shared.
    g_session.m_mapInfo[19] = 1;
    EXPECT_EQ(apply(1), V{K("[해당 맵에서는 신청하실 수 없습니다.]")});
    g_session.m_mapInfo[19] = savedFlag;
    g_session.m_mapInfoIndex = savedIndex;
    // The individual passes the checks; a No sends nothing, a Yes the application.
    EXPECT_EQ(apply(0).size(), 1u);
    const auto asked = Boxes([&] { list->SendMsg(nullptr, 6, 0, 0, 0, 0); }, 142);
    EXPECT_EQ(asked, V{"Arena A " + K("전장을 개인으로 신청 하셨습니다. 맞습니까?")});
    EXPECT_EQ(Sent(28), Packet(0x08D7, Cat({Bytes{1, 0}, Name("bg_a")})));
    // An empty queue after the one application shows that the earlier No sent nothing either.
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(EntryQueueTest, TheHelpButtonTogglesTheHelp) {
    UIEntryQueueWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, 6, 3, 0, 0, 0);
    UIWindow* help = g_windowMgr.GetWindow(kEntryQueueHelpWnd);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->m_w, 280);
    list->SendMsg(nullptr, 6, 3, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueHelpWnd), nullptr);
    // Code 155 closes the list window itself, whereas code 3 only toggles the help.
    list->SendMsg(nullptr, 6, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueWnd), nullptr);
}

TEST_F(EntryQueueTest, TheRequestCountsDownAndDeclinesAtTwentyTicks) {
    const int savedW = g_windowMgr.m_width, savedH = g_windowMgr.m_height;
    // The window takes its position when it is created, so the size is set before the offer and
    // may be restored right after. At 800 x 600 the offset from a 640 x 480 layout is 80 and 60,
    // giving x = 265 and y = 240.
    g_windowMgr.SetSize(800, 600);
    m_queue->SetCurrentEntry(At(1));
    const Bytes offer = Packet(0x08DF, Cat({Name("bg_a"), Name("go")}));
    m_queue->OnEntryOffer(offer.data(), offer.size());
    auto* request =
        dynamic_cast<UIEntryQueueRequestWnd*>(g_windowMgr.GetWindow(kEntryQueueRequestWnd));
    ASSERT_NE(request, nullptr);
    g_windowMgr.SetSize(savedW, savedH);
    EXPECT_EQ(request->m_w, 300);
    EXPECT_EQ(request->m_x, 80 + 185);
    EXPECT_EQ(request->m_y, 60 + 180);
    // The first pass already counts as a tick, leaving 20 - 1 = 19 seconds; the text is only
    // brought up to date by the draw that follows.
    g_windowMgr.OnProcess();
    request->OnDraw();
    EXPECT_EQ(request->m_countText->GetText(), K("수락대기시간:19초"));
    // Ticks 2 to 19 are 18 more passes, each 1001 ms apart to get past the limit, which leaves one
    // second.
    for (int tick = 2; tick < 20; ++tick) {
        m_clock.Advance(1001);
        g_windowMgr.OnProcess();
    }
    ASSERT_EQ(g_windowMgr.GetWindow(kEntryQueueRequestWnd), request);
    EXPECT_EQ(request->SecondsLeft(), 1);
    m_clock.Advance(1000); // a tick needs more than 1000 ms
    g_windowMgr.OnProcess();
    ASSERT_EQ(g_windowMgr.GetWindow(kEntryQueueRequestWnd), request);
    // Now 1001 ms have passed since the last tick, so the twentieth falls due: the window closes
    // and sends a decline by itself.
    m_clock.Advance(1);
    g_windowMgr.OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueRequestWnd), nullptr);
    EXPECT_EQ(Sent(51), Packet(0x08E0, Cat({Bytes{2}, Name("bg_a"), Name("go")})));
    EXPECT_FALSE(m_queue->IsWaiting());
}

TEST_F(EntryQueueTest, TheRequestsButtonsAnswer) {
    m_queue->SetCurrentEntry(At(2));
    // Code 0 accepts; 1 and 155 both decline. Byte 2 of the packet, right after the id, holds the
    // answer. Every choice closes the stand-by window too, so both windows are made anew each
    // round.
    for (int code : {0, 1, 155}) {
        SCOPED_TRACE(code);
        g_windowMgr.MakeWindow(kEntryQueueStandByWnd);
        UIWindow* request = g_windowMgr.MakeWindow(kEntryQueueRequestWnd);
        ASSERT_NE(request, nullptr);
        request->SendMsg(nullptr, 6, code, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueRequestWnd), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueStandByWnd), nullptr);
        EXPECT_EQ(Sent(51)[2], code == 0 ? 1 : 2);
    }
    // Three rounds leave a single line, so just one of the answers may print it.
    EXPECT_EQ(Lines(), std::vector<std::string>{K("다른 이의 요청 결과를 기다리고 있습니다.")});
}

TEST_F(EntryQueueTest, TheStandByButtonsCancelOrJustClose) {
    m_queue->SetCurrentEntry(At(1));
    UIWindow* standBy = g_windowMgr.MakeWindow(kEntryQueueStandByWnd);
    ASSERT_NE(standBy, nullptr);
    EXPECT_EQ(standBy->m_w, 280);
    // Cancelling only sends the request; the window stays open until the server replies, which is
    // why the same pointer can be used for the close button below.
    standBy->SendMsg(nullptr, 6, 0, 0, 0, 0);
    EXPECT_EQ(Sent(26), Packet(0x08DA, Name("bg_a")));
    standBy->SendMsg(nullptr, 6, 1, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEntryQueueStandByWnd), nullptr);
    EXPECT_TRUE(AllSent().empty());
}

// ---- the table from the script ----

class EntryQueueScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Message boxes are collected and answered with OK, so a script error shows up in m_boxes
        // and does not halt the run on a dialog.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return IDOK;
        });
        m_savedTable.swap(g_entryQueueTable);
        // The global pointer is emptied so that CreateInstance really builds a new manager and
        // reads the script; it refuses when one already exists.
        m_savedMgr = g_entryQueueMgr;
        g_entryQueueMgr = nullptr;
        g_luaHost.Open();
    }
    void TearDown() override {
        // Must run before the saved pointer returns, or it would destroy the manager that was
        // there before the test. The handler is removed at the end because it captures this
        // fixture.
        CEntryQueueMgr::DestroyInstance();
        g_entryQueueMgr = m_savedMgr;
        g_entryQueueTable.swap(m_savedTable);
        g_luaHost.Close();
        platform::SetMessageBoxHandler(nullptr);
    }
    bool Run(const std::string& code) {
        lua_State* L = g_luaHost.GetState();
        const bool ok = luaL_dostring(L, code.c_str()) == 0;
        // A failed chunk leaves its error message on the stack and a good one may leave results;
        // both are cleared. Global functions the chunk defined remain for CreateInstance to call.
        lua_settop(L, 0);
        return ok;
    }
    std::vector<std::string> m_boxes;
    std::map<int32_t, std::unique_ptr<EntryQueueInfo>> m_savedTable;
    CEntryQueueMgr* m_savedMgr = nullptr;
};

TEST_F(EntryQueueScript, TheScriptsRowsFillTheTable) {
    ASSERT_TRUE(Run(R"(
function ReadEntryQueueList()
  AddEntryQueue(20, "bg_two", "Two", 10, 10, 1, 2, 3, 257, 3, 40.9, 80, "win", "draw",
                "loss", "goal", "two.bmp")
  AddEntryQueue(10, "bg_one", "One", "5", 5, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(10, "bg_again", "Again", 1, 1, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(30, string.rep("n", 24), "Long", 1, 1, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(31, string.rep("n", 23), string.rep("a", 258) .. "\176\161" .. "tail", 1, 1,
                0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(40, "bg_short")
end
)"));
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    std::vector<int> ids;
    // The map walks its keys in rising order, so 10 comes before 20 although the script added 20
    // first. Of the long names, 24 characters are refused while 23 fit, leaving room for the
    // terminator.
    for (const auto& [id, entry] : g_entryQueueTable)
        ids.push_back(id);
    // The duplicate id keeps its first row; the long name and the short call add nothing.
    EXPECT_EQ(ids, (std::vector<int>{10, 20, 31}));
    const EntryQueueInfo& two = *g_entryQueueTable.at(20);
    EXPECT_STREQ(two.m_name, "bg_two");
    EXPECT_EQ(two.m_values[3], 1) << "the low 8 bits of 257";
    EXPECT_EQ(two.m_levelRule, 3);
    // The script passes 40.9 and the fraction is dropped. Row 10 likewise passes its side size as
    // the string "5", which is read as the number 5.
    EXPECT_EQ(two.m_level1, 40);
    EXPECT_STREQ(two.m_picture, "two.bmp");
    EXPECT_STREQ(g_entryQueueTable.at(10)->m_displayName, "One");
    EXPECT_EQ(g_entryQueueTable.at(10)->m_ownSideSize, 5);
    // 259 bytes would cut the two-byte character: the text stops before it.
    EXPECT_EQ(std::string(g_entryQueueTable.at(31)->m_displayName), std::string(258, 'a'));
    EXPECT_EQ(m_boxes.size(), 1u) << "the short call's argument error";
}

TEST_F(EntryQueueScript, TheRowsAreCapped) {
    ASSERT_TRUE(Run(R"(
function ReadEntryQueueList()
  for i = 1, 300 do
    AddEntryQueue(i, "bg" .. i, "B", 1, 1, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  end
end
)"));
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    // The script offers 300 rows and the surplus is dropped without making the creation fail.
    EXPECT_EQ(g_entryQueueTable.size(), CEntryQueueMgr::kMaxEntries);
    EXPECT_FALSE(CEntryQueueMgr::CreateInstance()) << "one instance only";
}

// A script that defines no ReadEntryQueueList is not an error: creation succeeds without a box.
// This depends on each test opening its own Lua state, so that no function from an earlier test is
// left.
TEST_F(EntryQueueScript, NoScriptLeavesTheTableEmpty) {
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    EXPECT_TRUE(g_entryQueueTable.empty());
    EXPECT_TRUE(m_boxes.empty());
}

} // namespace
