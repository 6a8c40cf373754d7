// Repair, refine and crafting: the repair entry handed back whole, the refine list that grows,
// the forging rules of the material slots, taking a material back, Cancel, the outcome mark,
// and the replay states with their malformed blocks; the two slot machines on a held clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/window_messages.h"
#include "support/fake_clock.h"
#include "support/session_items.h"
#include "ui/controls/list_box.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/items/make_target_wnds.h"
#include "ui/windows/items/repair_refine_wnds.h"
#include "ui/windows/items/slot_machine_wnds.h"

namespace {

// OK and Cancel, sent as command ids to the windows under test.
constexpr int kOk = 138, kCancel = 139;

// Keeps the bytes of a repair answer while the window that sent it goes.
class RepairNotingMode : public RecordingGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        // In this message the first value is either a pointer to a repair entry or -1 for Cancel,
        // and -1 must not be read through. The bytes are copied before the call is passed on.
        if (message == MM_REQ_REPAIR_ITEM && a != -1)
            repaired.assign(reinterpret_cast<const uint8_t*>(a),
                            reinterpret_cast<const uint8_t*>(a) + RepairEntry::kSize);
        // Here the second value points to an array of three ItemInfo. Their ids are copied now, an
        // empty slot giving 0, so the list has three numbers after each such request.
        if (message == MM_REQ_MAKE_ITEM && b) {
            materials.clear();
            for (int i = 0; i < 3; ++i)
                materials.push_back(reinterpret_cast<const ItemInfo*>(b)[i].GetItemId());
        }
        // The call still goes to the recording base, so m_calls and Cancels() count it as well.
        return RecordingGameMode::SendMsg(message, a, b, c, d);
    }
    std::vector<uint8_t> repaired;
    std::vector<int> materials;
};

class WorkWindows : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Done after the base set-up, so that this mode is the current one when the windows send
        // their requests.
        g_modeMgr.m_curMode = &m_noting;
    }
    void TearDown() override {
        // Held indexes from one test would otherwise stay in the global session for the next.
        g_session.m_heldMaterialIndexes.clear();
        ItemWindowTest::TearDown();
    }
    // Gives null when the window cannot be made, which the callers assert on. Message 40 names the
    // item to forge.
    UIMakeTargetProcessWnd* Process(int target) {
        auto* process =
            dynamic_cast<UIMakeTargetProcessWnd*>(g_windowMgr.MakeWindow(kMakeTargetProcessWnd));
        if (process)
            process->SendMsg(nullptr, 40, target, 0, 0, 0);
        return process;
    }
    // Sets up the drag that a press in the inventory would have left, then drops it on the window
    // at a fixed point.
    void DropFromInventory(UIWindow* window, int index) {
        m_noting.m_dragInfo = ItemDrag(1, index, 1);
        window->DragAndDrop(20, 20, nullptr);
    }
    RepairNotingMode m_noting;
};

TEST_F(WorkWindows, TheRepairAnswerCarriesTheServersEntryWhole) {
    // The entries hold indexes 3 and 4 and items 1001 and 1002. Their tails run in opposite
    // directions, so an answer mixing the two would be seen.
    const uint8_t entries[2][13] = {{3, 0, 0xE9, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                    {4, 0, 0xEA, 0x03, 9, 8, 7, 6, 5, 4, 3, 2, 1}};
    auto* repair = dynamic_cast<UIItemRepairWnd*>(g_windowMgr.MakeWindow(kItemRepairWnd));
    ASSERT_NE(repair, nullptr);
    for (const auto& entry : entries)
        repair->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(entry), 0, 0, 0);
    ASSERT_EQ(repair->m_listBox->m_rows.size(), 2u);
    // No row chosen: the window stays and says nothing.
    repair->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_TRUE(m_noting.m_calls.empty());
    // The arrow keys move the selection; a double click on the row answers as OK.
    repair->SendMsg(nullptr, 19, 0, 0, 0, 0);
    repair->SendMsg(nullptr, 19, 0, 0, 0, 0);
    EXPECT_EQ(repair->Selected(), 1);
    // Taken now because the answer below closes the window.
    const std::vector<uint8_t> state = repair->GetStateData();
    repair->m_listBox->OnLBtnDblClk(5, 20);
    // Compared with the copy made in SendMsg, as the window that answered has gone by this point.
    EXPECT_EQ(m_noting.repaired, std::vector<uint8_t>(entries[1], entries[1] + 13));
    EXPECT_EQ(g_windowMgr.GetWindow(kItemRepairWnd), nullptr);

    // The state brings both entries back; a block of another size is refused.
    repair = dynamic_cast<UIItemRepairWnd*>(g_windowMgr.MakeWindow(kItemRepairWnd));
    ASSERT_NE(repair, nullptr);
    std::vector<uint8_t> odd = state;
    // One wrong block size refuses the whole state: the second entry is intact, yet nothing of it
    // may be kept.
    odd[6 + 2] = 12; // the first entry block says 12 bytes
    repair->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(odd.data()), intptr_t(odd.size()), 0,
                    0);
    EXPECT_TRUE(repair->m_repairEntries.empty());
    // The same window takes the proper state after refusing the bad one, and writes it out again
    // byte for byte.
    repair->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()),
                    0, 0);
    ASSERT_EQ(repair->m_repairEntries.size(), 2u);
    EXPECT_EQ(repair->GetStateData(), state);
    m_noting.m_calls.clear();
    repair->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    EXPECT_EQ(m_noting.m_calls, (std::vector<ModeCall>{{MM_REQ_REPAIR_ITEM, -1, 0}}));
}

TEST_F(WorkWindows, ARepairRowWhoseEntryHasGoneClosesWithoutAnAnswer) {
    const uint8_t entry[13] = {3, 0, 0xE9, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto* repair = dynamic_cast<UIItemRepairWnd*>(g_windowMgr.MakeWindow(kItemRepairWnd));
    ASSERT_NE(repair, nullptr);
    repair->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(entry), 0, 0, 0);
    repair->SendMsg(nullptr, 19, 0, 0, 0, 0);
    ASSERT_EQ(repair->Selected(), 0);
    // The row stays selected while the entry behind it is gone, so OK has to check its index
    // before reading. Here the window closes silently; with no row selected, as in the test above,
    // it stays open.
    repair->m_repairEntries.clear();
    repair->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_TRUE(m_noting.m_calls.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kItemRepairWnd), nullptr);
}

TEST_F(WorkWindows, ARefineListReceivedTwiceShowsEveryRowTwice) {
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass gets the window that is already open, so its row is added below the
        // first. Equal rows are not merged.
        UIWindow* refine = g_windowMgr.MakeWindow(kWeaponRefineWnd);
        ASSERT_NE(refine, nullptr);
        refine->SendMsg(nullptr, 31, 1201, 6, 0, 0);
    }
    auto* refine = dynamic_cast<UIWeaponRefineWnd*>(g_windowMgr.GetWindow(kWeaponRefineWnd));
    ASSERT_NE(refine, nullptr);
    EXPECT_EQ(refine->m_listBox->m_rows.size(), 2u);
    const std::vector<uint8_t> state = refine->GetStateData();
    // The second row is chosen directly. The answer is 6, the inventory index, and not the row
    // number 1.
    refine->m_listBox->m_selected = 1;
    refine->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_EQ(m_noting.m_calls, (std::vector<ModeCall>{{MM_REQ_REFINE_WEAPON, 6, 0}}));
    refine = dynamic_cast<UIWeaponRefineWnd*>(g_windowMgr.MakeWindow(kWeaponRefineWnd));
    ASSERT_NE(refine, nullptr);
    refine->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()),
                    0, 0);
    // The two lists run side by side: the item id and the inventory index of a row share one
    // position, so both must come back with the same length and order.
    EXPECT_EQ(refine->m_indices, (std::vector<int>{6, 6}));
    EXPECT_EQ(refine->m_itemIds, (std::vector<int>{1201, 1201}));
    // An empty list still answers that nothing was chosen.
    refine->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    refine = dynamic_cast<UIWeaponRefineWnd*>(g_windowMgr.MakeWindow(kWeaponRefineWnd));
    ASSERT_NE(refine, nullptr);
    m_noting.m_calls.clear();
    // An empty refine list answers OK with -1, where the repair window says nothing when no row is
    // selected.
    refine->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_EQ(m_noting.m_calls, (std::vector<ModeCall>{{MM_REQ_REFINE_WEAPON, -1, 0}}));
}

TEST_F(WorkWindows, TheMakingListOpensTheProcessWindowAndAnswersAnEmptyList) {
    auto* list = dynamic_cast<UIMakeTargetListWnd*>(g_windowMgr.MakeWindow(kMakeTargetListWnd));
    ASSERT_NE(list, nullptr);
    // With no targets listed, OK still answers: id 0 and three empty materials.
    list->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    ASSERT_EQ(m_noting.m_calls.size(), 1u);
    EXPECT_EQ(m_noting.m_calls[0].message, MM_REQ_MAKE_ITEM);
    EXPECT_EQ(m_noting.m_calls[0].a, 0);
    EXPECT_EQ(m_noting.materials, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(g_windowMgr.GetWindow(kMakeTargetListWnd), nullptr);

    list = dynamic_cast<UIMakeTargetListWnd*>(g_windowMgr.MakeWindow(kMakeTargetListWnd));
    ASSERT_NE(list, nullptr);
    for (int id : {1101, 1201})
        list->SendMsg(nullptr, 31, id, 0, 0, 0);
    const std::vector<uint8_t> state = list->GetStateData();
    // Moved away from where it opened, so that the checks below can tell that the process window
    // takes over the list's position.
    list->Move(50, 60);
    list->m_listBox->m_selected = 1;
    m_noting.m_calls.clear();
    list->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    // Choosing a target sends nothing yet; the request is left to the process window, which first
    // gathers the materials.
    EXPECT_TRUE(m_noting.m_calls.empty());
    auto* process =
        dynamic_cast<UIMakeTargetProcessWnd*>(g_windowMgr.GetWindow(kMakeTargetProcessWnd));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->m_targetId, 1201);
    EXPECT_EQ(process->m_x, 50);
    EXPECT_EQ(process->m_y, 60);
    EXPECT_EQ(g_windowMgr.GetWindow(kMakeTargetListWnd), nullptr);

    list = dynamic_cast<UIMakeTargetListWnd*>(g_windowMgr.MakeWindow(kMakeTargetListWnd));
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()), 0,
                  0);
    EXPECT_EQ(list->m_itemIds, (std::vector<int>{1101, 1201}));
    const std::vector<uint8_t> processState = process->GetStateData();
    g_windowMgr.DeleteWindow(kMakeTargetProcessWnd);
    // Opened with target 0, so that the 1201 checked below can only come from the restored state.
    process = Process(0);
    ASSERT_NE(process, nullptr);
    process->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(processState.data()),
                     intptr_t(processState.size()), 0, 0);
    EXPECT_EQ(process->m_targetId, 1201);
}

TEST_F(WorkWindows, MaterialsFollowTheForgingRulesAndStayInTheInventory) {
    g_session.m_inventoryItems = {MakeHeldItem(2, 994, 3, 1), MakeHeldItem(3, 995, 3, 1),
                                  MakeHeldItem(4, 1000, 3, 5), MakeHeldItem(5, 501, 0, 9)};
    UIMakeTargetProcessWnd* process = Process(1201);
    ASSERT_NE(process, nullptr);
    // Traced by index: 2 puts stone 994 in slot 0, 3 is a second stone and refused, 5 is the
    // potion and refused, the first two 4s put crumbs in slots 1 and 2, and the third finds no
    // free slot. All six drops end the drag, whether taken or not.
    for (int index : {2, 3, 5, 4, 4, 4})
        DropFromInventory(process, index);
    // One stone only, no potion; the star crumbs fill the other two slots.
    EXPECT_EQ(process->m_materials[0].GetItemId(), 994);
    EXPECT_EQ(process->m_materials[1].GetItemId(), 1000);
    EXPECT_EQ(process->m_materials[2].GetItemId(), 1000);
    EXPECT_EQ(m_noting.Cancels(), 6);
    // Nothing left the inventory; the lone stone is held, the crumbs' stack is not.
    EXPECT_EQ(g_session.GetInventoryItem(4).m_count, 5);
    // The stone's stack of one is used up by its slot and gets locked. Two crumbs out of five
    // leave some over, so that stack can still be dragged from.
    EXPECT_EQ(g_session.GetInventoryItem(2).m_isLocked, 1);
    EXPECT_EQ(g_session.GetInventoryItem(4).m_isLocked, 0);
    // Taking a crumb back empties the later slot only.
    process->SendMsg(nullptr, 75, reinterpret_cast<intptr_t>("1000"), 0, 0, 0);
    EXPECT_EQ(process->m_materials[1].GetItemId(), 1000);
    EXPECT_EQ(process->m_materials[2].m_itemIndex, 0);
    // A press on a filled slot drags its material.
    m_noting.m_calls.clear();
    // The press is measured from the bottom edge of the window, so it follows the window's height.
    process->OnLBtnDown(40, process->m_h - 40);
    ASSERT_EQ(m_noting.m_calls.size(), 1u);
    EXPECT_EQ(m_noting.m_calls[0].message, MM_DRAG_MAKE_MATERIAL);
    // Cancel answers with id 0 and the materials, and frees them.
    m_noting.m_calls.clear();
    process->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    ASSERT_EQ(m_noting.m_calls.size(), 1u);
    EXPECT_EQ(m_noting.m_calls[0].message, MM_REQ_MAKE_ITEM);
    EXPECT_EQ(m_noting.m_calls[0].a, 0);
    // The third id is 0 because the second crumb was taken back above.
    EXPECT_EQ(m_noting.materials, (std::vector<int>{994, 1000, 0}));
    EXPECT_EQ(g_session.GetInventoryItem(2).m_isLocked, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kMakeTargetProcessWnd), nullptr);
}

TEST_F(WorkWindows, OkHoldsTheMaterialsUntilTheAnswer) {
    g_session.m_inventoryItems = {MakeHeldItem(2, 996, 3, 1)};
    UIMakeTargetProcessWnd* process = Process(1201);
    ASSERT_NE(process, nullptr);
    DropFromInventory(process, 2);
    process->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_EQ(m_noting.materials, (std::vector<int>{996, 0, 0}));
    // Unlike Cancel, OK leaves the stone locked, so it cannot be used elsewhere while the request
    // is under way. The count stays 1, as the window takes nothing out of the inventory itself.
    EXPECT_EQ(g_session.GetInventoryItem(2).m_isLocked, 1);
    EXPECT_EQ(g_session.GetInventoryItem(2).m_count, 1);
    // This call lifts the lock; closing or sending does not do it after an OK.
    ReleaseHeldMaterials();
    EXPECT_EQ(g_session.GetInventoryItem(2).m_isLocked, 0);
}

TEST_F(WorkWindows, AStoneTargetTakesNoMaterialsButEndsTheDrag) {
    g_session.m_inventoryItems = {MakeHeldItem(4, 1000, 3, 5)};
    for (int target : {994, 997, 1000}) {
        UIMakeTargetProcessWnd* process = Process(target);
        ASSERT_NE(process, nullptr);
        // The calls are cleared on each pass, so exactly one cancelled drag is counted per target.
        m_noting.m_calls.clear();
        DropFromInventory(process, 4);
        EXPECT_EQ(process->m_materials[0].m_itemIndex, 0) << target;
        EXPECT_EQ(m_noting.Cancels(), 1) << target;
        // The window is deleted so that the next target starts with a new one and not with this
        // one's slots.
        g_windowMgr.DeleteWindow(kMakeTargetProcessWnd);
    }
}

TEST_F(WorkWindows, TheOutcomeKeepsASuccessWhileOpen) {
    UIWindow* result = g_windowMgr.MakeWindow(kMakeTargetResultWnd);
    ASSERT_NE(result, nullptr);
    auto* outcome = dynamic_cast<UIMakeTargetResultWnd*>(result);
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(result->m_h, 120);
    struct Step {
        int item, success;
        uint8_t shown;
    };
    // The third step is the point: a failure for 1202 changes the target but the mark stays at 1,
    // because a success once shown is kept for as long as the window is open.
    const Step steps[] = {{1201, 0, 0}, {1201, 1, 1}, {1202, 0, 1}};
    for (const Step& s : steps) {
        result->SendMsg(nullptr, 40, s.item, s.success, 0, 0);
        EXPECT_EQ(outcome->m_targetId, s.item);
        EXPECT_EQ(outcome->m_isSuccess, s.shown) << s.item << " " << s.success;
    }
    result->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kMakeTargetResultWnd), nullptr);
}

class SlotMachines : public WorkWindows {
protected:
    // The clock stands at 5000 until a test sets it, so the two-second limits can be checked to
    // the millisecond.
    FakeClock m_clock{5000};
};

TEST_F(SlotMachines, TheTamingMachineSlowsStopsAndClosesTwoSecondsAfterRest) {
    auto* machine =
        dynamic_cast<UIPetTamingDeceiveWnd*>(g_windowMgr.MakeWindow(kPetTamingDeceiveWnd));
    ASSERT_NE(machine, nullptr);
    // Message 80 has two uses: with 0 its second value is the target, with 1 it is the frame on
    // which the result wants the machine to stop.
    machine->SendMsg(nullptr, 80, 0, 1234, 0, 0);
    machine->OnLBtnDown(50, 50);
    machine->OnLBtnDown(50, 50); // a second click changes nothing
    EXPECT_EQ(m_noting.m_calls, (std::vector<ModeCall>{{MM_REQ_CAPTURE_MONSTER, 1234, 0}}));
    EXPECT_EQ(machine->m_stopFrame, 7);
    // With a ten-frame action the machine comes to rest on frame 7 before any result.
    for (int i = 0; i < 7; ++i)
        machine->Advance(10);
    EXPECT_EQ(machine->Frame(), 7);
    EXPECT_TRUE(machine->AtRest());
    // The first OnProcess at rest notes the time, and the closing delay counts from this moment.
    machine->OnProcess();
    EXPECT_EQ(machine->m_stopTime, 5000u);
    // The failure result names frame 3 at seven redraws a frame; the rest time is kept.
    machine->SendMsg(nullptr, 80, 1, 3, 0, 0);
    EXPECT_FALSE(machine->AtRest());
    // The upper limit makes a machine that never comes to rest fail the test instead of hanging
    // it.
    for (int i = 0; i < 100 && !machine->AtRest(); ++i)
        machine->Advance(10);
    EXPECT_EQ(machine->Frame(), 3);
    EXPECT_EQ(machine->m_frameDiv, 7);
    // 1999 ms after the noted time the window must stay, and at exactly 2000 it closes. The second
    // run to frame 3 did not move the starting point.
    m_clock.Set(5000 + 1999);
    machine->OnProcess();
    ASSERT_EQ(g_windowMgr.GetWindow(kPetTamingDeceiveWnd), machine);
    m_clock.Set(5000 + 2000);
    machine->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(kPetTamingDeceiveWnd), nullptr);
}

TEST_F(SlotMachines, AShortActionSlowsTheTamingMachineUntilTheResultHoldsIt) {
    auto* machine =
        dynamic_cast<UIPetTamingDeceiveWnd*>(g_windowMgr.MakeWindow(kPetTamingDeceiveWnd));
    ASSERT_NE(machine, nullptr);
    machine->OnLBtnDown(50, 50);
    // A five-frame action never shows frame 7: each run slows the machine.
    for (int i = 0; i < 5 + 12; ++i)
        machine->Advance(5);
    EXPECT_EQ(machine->m_frameDiv, 3);
    machine->SendMsg(nullptr, 80, 1, 3, 0, 0);
    // The result comes while frame 4 shows: the run ends before frame 3, yet the divisor stays
    // at its limit, so the machine comes to rest.
    machine->m_counter = 4 * 7;
    for (int i = 0; i < 200 && !machine->AtRest(); ++i)
        machine->Advance(5);
    EXPECT_TRUE(machine->AtRest());
    EXPECT_EQ(machine->m_frameDiv, 7);
}

TEST_F(SlotMachines, TheCollectionMachineStopsOnItsFrameAndClosesAfterTwoSeconds) {
    auto* machine =
        dynamic_cast<CUICollectionSystemWnd*>(g_windowMgr.MakeWindow(kCollectionSystemWnd));
    ASSERT_NE(machine, nullptr);
    machine->SendMsg(nullptr, 80, 0, 77, 0, 0);
    machine->OnLBtnDown(5, 5);
    machine->OnLBtnDown(5, 5);
    // Both clicks together make one request, which carries the 77 given above.
    EXPECT_EQ(m_noting.m_calls, (std::vector<ModeCall>{{MM_REQ_08B5, 77, 0}}));
    // One frame per more than 15 ms.
    machine->Advance(10, 15);
    EXPECT_EQ(machine->m_frame, 0);
    machine->Advance(10, 16);
    EXPECT_EQ(machine->m_frame, 1);
    machine->SendMsg(nullptr, 80, 1, 7, 0, 0);
    // The result sends the machine back to frame 0, and from there it runs slowly to the frame
    // named in the message.
    EXPECT_EQ(machine->m_frame, 0);
    uint32_t now = 16;
    for (int i = 0; i < 20 && machine->m_frame != 7; ++i) {
        // Each step is 150 ms: the first stays under the limit and the second makes 300, so a
        // frame takes two steps. Seven frames are 14 steps, ending at 16 + 2100 = 2116.
        now += 150;
        machine->Advance(10, now);
    }
    EXPECT_EQ(machine->m_frame, 7);
    EXPECT_EQ(now, 16u + 150u * 14u); // one frame per more than 200 ms
    m_clock.Set(9000);
    // Reaching the frame is not yet the stop: OnProcess sets m_stopped and starts the delay from
    // the held clock's 9000.
    machine->OnProcess();
    EXPECT_EQ(machine->m_stopped, 1);
    // The time given to Advance is separate from the held clock. However late it is, a stopped
    // machine keeps its frame.
    machine->Advance(10, 20000);
    EXPECT_EQ(machine->m_frame, 7);
    // Exactly 2000 ms after the stop the window is still there and one more closes it, whereas the
    // taming machine already closes at 2000.
    m_clock.Set(11000);
    machine->OnProcess();
    ASSERT_EQ(g_windowMgr.GetWindow(kCollectionSystemWnd), machine);
    m_clock.Set(11001);
    machine->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(kCollectionSystemWnd), nullptr);
}

} // namespace
