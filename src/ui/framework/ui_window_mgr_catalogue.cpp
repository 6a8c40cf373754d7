// The window manager's catalogue operations: making and closing windows by id, showing the few
// windows whose show state it keeps, and the windows the scripts place.

#include <algorithm>
#include <string>

#include "app/app_globals.h"
#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "common/random.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/status_timers.h"
#include "text/msg_string.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "world/game_services.h"

namespace {

// Opens, places, shows and closes windows by id, with a catalogue entry giving each its size,
// place and rule. MakeWindow checks the id and keeps the Escape order; MakeCatalogueWindow then
// asks PrepareToMake for leave, applies the rule, registers the window and hands it to FinishMake,
// which may open or close companions through the same calls. DeleteWindow undoes this. Windows are
// tracked in the m_idWindows slots, in the m_windowById map, or in both, depending on the rule,
// and the open flags in the saved records tell FinishMake what to reopen.
int ScreenW(const UIWindowMgr& mgr) {
    return g_renderer ? g_renderer->m_width : mgr.m_width;
}
int ScreenH(const UIWindowMgr& mgr) {
    return g_renderer ? g_renderer->m_height : mgr.m_height;
}

// Ids 53 and 212 share one window pointer.
int PointerSlot(int id) {
    // Making and deleting both pick the slot through this, so a window opened under one of the two
    // ids is found under the other.
    return id == kPartySettingWnd2 ? kPartySettingWnd : id;
}

bool IsIn(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The saved-info record of an id, by its value-name prefix; empty for ids without one.
std::string RecordPrefix(int id) {
    // The null test matters: a std::string must not be built from a null pointer.
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    return entry && entry->record ? entry->record : std::string();
}

// The windows whose open state survives map changes in their record's show value.
bool KeepsOpenFlag(int id) {
    return IsIn(id, {kItemWnd, kEquipWnd, kStatusWnd, kOptionWnd, kMessengerGroupWnd,
                     kNewSkillListWnd, kMerchantItemWnd, kQuestWnd, kNewQuestWnd});
}

void SetOpenFlag(int id, int open) {
    // Building and deleting call this for ids of many kinds; those outside the list leave their
    // records untouched.
    if (!KeepsOpenFlag(id))
        return;
    const std::string prefix = RecordPrefix(id);
    WndRectInfo* record = GetUIRectInfo(prefix);
    const int show = UIRectExtraIndex(prefix, ".SHOW");
    if (record && show >= 0)
        record->extra[show] = open;
}

// Windows the snapping group moves together.
bool Snaps(int id) {
    return IsIn(id, {kBasicInfoWnd, kItemWnd, kEquipWnd, kStatusWnd, kOptionWnd, kShortCutWnd,
                     kQuestWnd, kEquipViewWnd, kNewQuestWnd});
}

// A missing record or suffix reads as 0, which callers take as closed or as the first tab.
int RecordValue(const char* prefix, const char* suffix) {
    WndRectInfo* record = GetUIRectInfo(prefix);
    const int index = UIRectExtraIndex(prefix, suffix);
    return record && index >= 0 ? record->extra[index] : 0;
}

void SetRecordValue(const char* prefix, const char* suffix, int value) {
    WndRectInfo* record = GetUIRectInfo(prefix);
    const int index = UIRectExtraIndex(prefix, suffix);
    if (record && index >= 0)
        record->extra[index] = value;
}

bool OpenFlagSet(int id) {
    const std::string prefix = RecordPrefix(id);
    return RecordValue(prefix.c_str(), ".SHOW") != 0;
}

// The cast gives null when there is no current mode or it offers no game services, and the answer
// is then false.
bool GameModeDrawsMinimap() {
    auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
    return game && game->DrawsMinimap();
}

} // namespace

// An alias, not a copy: opening and closing kSeekPartyWnd writes straight into the session's party
// list manager.
int& g_isPartyBookingOn = g_session.m_partyListMgr.m_seekWndOpen;
int g_isStoreSearchOn = 0;
uint8_t g_autoMessageWndFlag = 0;
// Both at -1 means the window has no position yet; its first placement fills them in.
int g_navigationWndX = -1;
int g_navigationWndY = -1;

int MessengerTab() {
    return RecordValue("MESSENGERGROUPWNDINFO", ".RADIO");
}

void SetMessengerTab(int tab) {
    SetRecordValue("MESSENGERGROUPWNDINFO", ".RADIO", tab);
}

// Draws a spot in the lower right part of the range that is left of the screen. On false, x and y
// are not touched.
bool PlaceSecondPasswordWindow(int screenW, int screenH, int& x, int& y) {
    // Both tests are strict: below 543 x 368 no draw can pass, so the window stays where it is
    // instead of drawing forever.
    const int r = screenW - 540, s = screenH - 365;
    if (r < 3 || s < 3)
        return false;
    for (;;) {
        x = Rand() % r;
        y = Rand() % s;
        // On a 1024 x 768 screen r is 484 and s is 403, so x is accepted from 243 to 483 and y
        // from 202 to 402. At the smallest size let through, r is 3 and x can only be 2.
        if (r / 2 < x && x < r && s / 2 < y && y < s)
            return true;
        Rand();
        Rand();
    }
}

// Takes a coordinate of a 640 x 480 layout and shifts it so that the layout sits in the middle of
// the manager's area. At a width of 1024 the shift is 192, so 185 becomes 377.
int CentreScreenX(int x) {
    return x + (g_windowMgr.m_width - 640) / 2;
}

int CentreScreenY(int y) {
    return y + (g_windowMgr.m_height - 480) / 2;
}

// Builds, places and adds the window but does not store it in m_idWindows or m_windowById; the
// caller has to do that. Null means there is no entry or factory, or the factory gave nothing, and
// then no flag or record has been touched.
UIWindow* UIWindowMgr::BuildCatalogueWindow(int id) {
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    UIWindow* (*make)() = CatalogueFactory(id);
    if (!entry || !make)
        return nullptr;
    UIWindow* window = make();
    if (!window)
        return nullptr;
    // A size of -1 means the full screen, except that the chat window takes its kept height
    // instead.
    const int w = entry->width == -1 ? ScreenW(*this) : entry->width;
    int h = entry->height == -1 ? (id == kNewChatWnd ? m_chatWndHeight : ScreenH(*this))
                                : entry->height;
    int width = w;
    // The first match wins, and each case changes just the sizes it names: at level 101 the cart
    // window becomes 190 high and keeps its catalogue width.
    if (id == kCandidateWnd && m_isJapanese) {
        width = 120;
        h = 212;
    } else if (id == kSelectCartWnd && g_session.m_baseLevel >= 101) {
        h = 190;
    } else if (id == kSelCharForUServerWnd && g_unitedCharCount >= 13) {
        width = 783;
    } else if (id == kPartySettingWnd && g_session.GetPartyMemberCount() == 0) {
        h = 180; // the new-party layout has no experience choices
    }
    // The id is set before Create, so Create and the placement run with it known. Create must come
    // before the placement, because several places are worked out from the window's finished size.
    window->m_id = id;
    window->Create(width, h);
    PlaceCatalogueWindow(id, window);
    // This one window goes under the others; the rest are added the usual way.
    if (id == kIllustWnd)
        AddWindowBottom(window);
    else
        AddWindow(window);
    // The record goes out after the window has its size and place, so its handler acts on a window
    // that is already laid out.
    if (WndRectInfo* record = GetUIRectInfo(RecordPrefix(id)))
        window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(record), 0, 0, 0);
    // The chat room takes its rectangle by its own message: its 34 is the room's settings.
    if (id == kChatRoomWnd)
        window->SendMsg(nullptr, kWndMsgRoomBindRect,
                        reinterpret_cast<intptr_t>(GetUIRectInfo("CHATROOMWNDINFO")), 0, 0, 0);
    // Set after the record was sent, so the set-up handler still sees the flag as it was before
    // this opening.
    SetOpenFlag(id, 1);
    // The frame check has to come before the static_cast, which does no checking itself. The basic
    // info window is the anchor the others are grouped with.
    if (Snaps(id) && window->IsFrameWnd()) {
        auto* frame = static_cast<UIFrameWnd*>(window);
        if (id == kBasicInfoWnd)
            g_snapMgr.RegisterAnchor(frame);
        else
            g_snapMgr.AddWindow(frame);
    }
    return window;
}

// The entry's a, b, c and d mean something different for each place: offsets in one, divisors in
// another. An id without an entry is not moved.
void UIWindowMgr::PlaceCatalogueWindow(int id, UIWindow* window) {
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    if (!entry)
        return;
    const int W = ScreenW(*this), H = ScreenH(*this);
    switch (entry->place) {
    case WndPlace::NotMoved:
        return;
    case WndPlace::CentredScaled:
        window->Move(CentreScreenX(entry->a), ScaleScreenY(entry->b) + entry->c);
        return;
    case WndPlace::Centred:
        window->Move(CentreScreenX(entry->a), CentreScreenY(entry->b));
        return;
    case WndPlace::CentredX:
        window->Move(CentreScreenX(entry->a), entry->b);
        return;
    case WndPlace::Fixed:
        window->Move(entry->a, entry->b);
        return;
    case WndPlace::Screen:
        // Here a and c divide the screen, and 0 drops that part, so no division by zero happens.
        // With a = 2 and b = -100, a width of 1024 gives 512 - 100 = 412.
        window->Move((entry->a ? W / entry->a : 0) + entry->b,
                     (entry->c ? H / entry->c : 0) + entry->d);
        return;
    case WndPlace::BottomRight:
        // Uses the window's own width and height, so it must already have been created.
        window->Move(ScaleScreenX(640) - window->m_w, ScaleScreenY(480) - window->m_h);
        return;
    // The other cases return; this one alone goes on to the placement by id below.
    case WndPlace::Special:
        break;
    }
    switch (id) {
    case kCandidateWnd:
        window->Move(W - window->m_w, H - window->m_h);
        break;
    case kSelCharForUServerWnd:
        window->Move((W - window->m_w) / 2, (H - 400) / 2);
        break;
    case kMergeItemWnd:
        window->Move(int(double(W) / 2.0), int(double(H) / 2.0));
        break;
    case kMemorialDunWnd:
        // A negative coordinate means no remembered position; 0, 0 is a valid one.
        if (g_memorialDunWndX >= 0 && g_memorialDunWndY >= 0)
            window->Move(g_memorialDunWndX, g_memorialDunWndY);
        else
            window->Move(0, 310);
        g_memorialDunPosSet = 1;
        break;
    case kNavigationWnd:
        // Later openings reuse the stored position. At 1024 x 768 the first one gives 375 + 192 =
        // 567 and 179 + 144 = 323.
        if (g_navigationWndX == -1 && g_navigationWndY == -1) {
            g_navigationWndX = CentreScreenX(375);
            g_navigationWndY = CentreScreenY(179);
        }
        window->Move(g_navigationWndX, g_navigationWndY);
        break;
    case kQuestDisplay:
        window->Move(m_width - 320, 150);
        break;
    case kStopWatchWnd:
        // Placed for its full height, so that opening the lap list keeps it on the screen.
        window->Move(W - entry->width, H - entry->height);
        break;
    case kSecondPasswordInputWnd:
    case kSecondPasswordEditWnd: {
        int x = 0, y = 0;
        if (PlaceSecondPasswordWindow(W, H, x, y))
            window->Move(x, y);
        break;
    }
    default:
        break;
    }
}

// Decides whether an id may be made now, and false stops MakeCatalogueWindow before it looks at
// the slot. It is more than a test: it can close windows, print a line or run a message box, so it
// should not be called just to ask.
bool UIWindowMgr::PrepareToMake(int id) {
    auto refuseWithLine = [this](int msg) {
        SendMsg(3, 0, 0, 0, 0);
        SendMsg(1, reinterpret_cast<intptr_t>(GetMsgStr(msg)), 255, 0, 0);
        return false;
    };
    auto dropExisting = [this](int pointerId) {
        // The slot is taken by reference and cleared, because MakeCatalogueWindow reads the same
        // slot next and would otherwise find a pointer to a removed window.
        if (UIWindow*& old = m_idWindows[size_t(pointerId)]) {
            RemoveWindow(old);
            old = nullptr;
        }
    };
    switch (id) {
    case kMessengerGroupWnd:
        if (g_isReplayPlayback && !ReplayStatus().m_playMessenger)
            return false;
        // Deleting the tab id closes the messenger itself, so a messenger already open is taken
        // down here and built anew, unless a modal box is up and DeleteWindow refuses.
        DeleteWindow(kMessengerTabWnd);
        return true;
    case kMerchantItemWnd:
        // The merchant item window and the two mail windows shut each other out: whichever is open
        // first makes the other side refuse with a line.
        return GetWindow(kMailListWnd) || GetWindow(kMailViewWnd) ? refuseWithLine(1174) : true;
    case kMailListWnd:
    case kMailViewWnd:
        return GetWindow(kMerchantItemWnd) ? refuseWithLine(1173) : true;
    case kItemParamChangeDisplayWnd:
        return g_serviceType != kServiceVietnam;
    case kPetInfoWnd:
        // An id of -1 means there is no such creature, and its window is not made; the two cases
        // below work the same way.
        return g_session.m_petId != -1;
    case kHomunInfoWnd:
        return g_session.m_homunId != -1;
    case kMerInfoWnd:
        return g_session.m_merId != -1;
    case kMemorialDunWnd:
        return !g_session.m_memorialDunName.empty();
    case kSpellListWnd:
        dropExisting(kSpellListWnd);
        return true;
    case kSeekPartyMBWnd:
        dropExisting(kSeekPartyMBWnd);
        if (GetWindow(kSeekPartyWnd)) {
            ErrorMsg(GetMsgStr(2062), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
            return false;
        }
        return true;
    case kChatRoomMakeWnd:
    case kChatRoomChangeWnd:
        // A player under status 29 makes no chat room.
        return g_session.HasStatus29() ? refuseWithLine(661) : true;
    case kNavigationWnd:
        // Noted for the replay when the slot is empty, so asking again for an open window adds no
        // second entry.
        if (!m_idWindows[kNavigationWnd])
            RecordReplayOpen(kNavigationWnd);
        return true;
    default:
        return true;
    }
}

// For ids that stand for another window. The caller returns this result directly, skipping its own
// registration and FinishMake, so the inner MakeWindow calls do that work under the real id. Null
// does not mean failure here: the messenger and the quest display give null even when they open.
UIWindow* UIWindowMgr::MakeReachedWindow(int id) {
    switch (id) {
    case kGuildWnd:
        // The tab is an offset from the first guild window, so a value outside 0 to 6 would open
        // some unrelated id; it falls back to 0. Tab 3 gives kGuildInfoManageWnd + 3.
        if (g_session.m_guildTab < 0 || g_session.m_guildTab > 6)
            g_session.m_guildTab = 0;
        return MakeWindow(kGuildInfoManageWnd + g_session.m_guildTab);
    case kMessengerTabWnd:
        if (UIWindow* messenger = MakeWindow(kMessengerGroupWnd))
            messenger->SendMsg(nullptr, kWndMsgCommand, 169, MessengerTab() ? 2 : 1, 0, 0);
        return nullptr;
    case kQuestDisplay:
        if (g_session.m_questDisplay == 1 && !m_idWindows[kQuestDisplay])
            if (UIWindow* display = BuildCatalogueWindow(kQuestDisplay)) {
                // Registered by hand, because this path never comes back to the registration in
                // MakeCatalogueWindow.
                m_idWindows[kQuestDisplay] = display;
                m_windowById[kQuestDisplay] = display;
                WndRectInfo* quest = GetUIRectInfo("QUESTWNDINFO");
                // The display has its values inside the quest window's record, so it is given the
                // address of that part and not the start of a record.
                const int part = UIRectExtraIndex("QUESTWNDINFO", ".QUESTDISPLAY");
                if (quest && part >= 0)
                    display->SendMsg(nullptr, kWndMsgSetUp,
                                     reinterpret_cast<intptr_t>(&quest->extra[part]), 0, 0, 0);
                display->SetShow(1);
            }
        return nullptr;
    default:
        return nullptr;
    }
}

// Follow-up work once the window is registered. It also runs when an existing window was merely
// found again; built is true only for a window made in this call. The MakeWindow calls in here
// come back through this method for the other ids.
void UIWindowMgr::FinishMake(int id, UIWindow* window, bool built) {
    switch (id) {
    case kBasicInfoWnd: {
        if (g_isReplayPlayback) {
            const int shown = ReplayStatus().m_showBasicInfo;
            window->SetShow(shown);
            if (UIWindow* buttons = GetWindow(kButtonsOfBasicWnd))
                buttons->SetShow(shown);
        } else {
            window->SetShow(1);
        }
        // Reopens what the saved flags say was open. Building sets the same flags again, so they
        // hold for the next time.
        for (int reopened : {kItemWnd, kEquipWnd, kOptionWnd, kNewSkillListWnd, kNewQuestWnd})
            if (OpenFlagSet(reopened))
                MakeWindow(reopened);
        if (GameModeDrawsMinimap())
            MakeWindow(kMinimapZoomWnd);
        if (OpenFlagSet(kMessengerGroupWnd))
            MakeWindow(kMessengerTabWnd);
        // Both calls pass on the state already kept. They make a missing window even when that
        // state is hidden, so it exists to be shown later.
        SetWindowShow(kNewChatWnd, m_chatWndShow);
        SetWindowShow(kShortCutWnd, RecordValue("SHORTCUTWNDINFO", ".SHOW"));
        if (UIWindow* dropCount = MakeWindow(kItemDropCntWnd))
            dropCount->SetShow(0);
        break;
    }
    case kNewChatWnd:
        window->SendMsg(nullptr, kWndMsgSetUp, 0, 0, 0, 0);
        break;
    case kStatusWnd:
        DeleteWindow(kNotifyLevelUpWnd);
        break;
    case kItemPurchaseWnd:
        MakeWindow(kItemParamChangeDisplayWnd);
        break;
    case kMerchantShopMakeWnd:
        MakeWindow(kMerchantMirrorItemWnd);
        break;
    case kBuyingStoreMakeWnd:
        MakeWindow(kBuyingStoreMirrorItemWnd);
        break;
    case kNewSkillListWnd:
        DeleteWindow(kNotifyJobLevelUpWnd);
        break;
    case kQuestWnd:
    case kNewQuestWnd:
        DeleteWindow(kNotifyQuestWnd);
        break;
    case kSubChatHisWnd:
    case kSubChatHisWnd2:
        // A newly built one starts hidden, while one found again keeps the state its rule gave it.
        if (built)
            window->SetShow(0);
        break;
    case kSeekPartyWnd:
        g_isPartyBookingOn = 1;
        break;
    case kMemorialDunWnd:
        g_memorialDunPosSet = 1; // shown again, it comes back after a map change
        break;
    default:
        break;
    }
    // Runs after the steps above, so the hook sees their companions in place. Many ids may have
    // none, hence the test.
    if (auto made = CatalogueMadeHook(id))
        made(id, window);
}

// The way in for making a window by id. The range check also guards m_idWindows, which is indexed
// by id further down. The id is pushed before anything is built, so windows that FinishMake opens
// along the way are pushed after it.
UIWindow* UIWindowMgr::MakeWindow(int id) {
    // Ids come from packets and replays too.
    if (id < kBasicInfoWnd || id > kMaxWindowId)
        return nullptr;
    PushRecentWindow(id);
    UIWindow* window = MakeCatalogueWindow(id);
    // An id that was refused or builds nothing does not hold Escape: the window below it is
    // the one Escape closes.
    if (!window && !GetWindow(id))
        RemoveRecentWindow(id);
    return window;
}

UIWindow* UIWindowMgr::MakeCatalogueWindow(int id) {
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    if (!entry || !PrepareToMake(id))
        return nullptr;
    // A reference, so storing through it below fills the slot itself.
    UIWindow*& pointer = m_idWindows[size_t(PointerSlot(id))];
    UIWindow* window = nullptr;
    bool built = false;
    switch (entry->rule) {
    case WndRule::Reached:
        return MakeReachedWindow(id);
    case WndRule::LuaPlaced:
        window = MakeLuaPlacedWindow(id);
        if (window)
            window->SetShow(1);
        break;
    case WndRule::Singleton:
        if (pointer) {
            window = pointer;
            // A window already there is reused: most are just shown again, but this one gets a
            // set-up message instead. The shortcut bar is left alone, since its visibility belongs
            // to SetWindowShow and its record.
            if (id == kIllustWnd)
                window->SendMsg(nullptr, kWndMsgSetUp, -1, 0, 0, 0);
            else if (id != kShortCutWnd)
                window->SetShow(1);
            break;
        }
        window = BuildCatalogueWindow(id);
        if (window) {
            built = true;
            pointer = window;
            if (id == kVoMapWnd)
                BringToTop(window);
            window->SetShow(1);
        }
        break;
    case WndRule::Fresh:
    case WndRule::SingleUntilClosed:
    case WndRule::Toggle:
        // While such a window is open a second request gets null, and MakeWindow then leaves its
        // place in the Escape order because the id can still be found.
        if (pointer && entry->rule == WndRule::SingleUntilClosed)
            return nullptr;
        if (pointer && entry->rule == WndRule::Toggle) {
            // The second request closes the window. The null that follows means closed, so a
            // caller cannot read it as a failure to build.
            DeleteWindow(id);
            return nullptr;
        }
        window = BuildCatalogueWindow(id);
        if (window) {
            built = true;
            // For the fresh rule the slot may already hold a window; it simply takes the newest.
            pointer = window;
        }
        break;
    case WndRule::Found:
        // These are found by id alone and never put in the slot, so DeleteWindow has a matching
        // branch that does not look there.
        if (UIWindow* existing = GetWindow(id)) {
            window = existing;
            if (id != kMergeItemWnd)
                window->SetShow(1);
            break;
        }
        window = BuildCatalogueWindow(id);
        built = window != nullptr;
        break;
    }
    if (!window)
        return nullptr;
    window->m_id = id;
    // Registered before FinishMake, so that nested calls and the hook can already find the window
    // by its id.
    m_windowById[id] = window;
    FinishMake(id, window, built);
    // Whatever size the window took while it was made, it stands whole on the screen.
    if (window->IsFrameWnd() && !window->m_parent)
        static_cast<UIFrameWnd*>(window)->KeepOnScreen();
    return window;
}

// Closes the window of an id and returns true when something was closed, with a few ids that
// report false by design. While a modal box is up nothing is closed, though the rectangle has been
// saved by then. Companions are closed by calling this again.
bool UIWindowMgr::DeleteWindow(int id) {
    if (id < kBasicInfoWnd || id > kMaxWindowId)
        return false;
    SaveWindowRect(id);
    if (m_modalBox)
        return false;
    // The memorial status goes with its window, and so does its coming back after a map change.
    if (id == kMemorialDunWnd) {
        g_session.ClearMemorialStatus();
        if (!GetWindow(id))
            g_memorialDunPosSet = 0;
    }
    // These close their companions whether or not their own window is open.
    if (id == kNewChatWnd)
        DeleteWindow(kComboBoxWnd);
    else if (id == kNewSkillListWnd)
        DeleteWindow(kSkillDescribeWnd);
    else if (id == kMerchantShopMakeWnd)
        DeleteWindow(kMerchantMirrorItemWnd);
    else if (id == kBuyingStoreMakeWnd)
        DeleteWindow(kBuyingStoreMirrorItemWnd);
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    bool closed = false;
    if (id == kGuildWnd) {
        // The call stands left of the ||, so it runs for every guild window; the other way round,
        // the loop would stop closing after the first success.
        for (int guild = kGuildInfoManageWnd; guild <= kGuildTotalInfoWnd; ++guild)
            closed = DeleteWindow(guild) || closed;
    } else if (id == kMessengerTabWnd) {
        if (UIWindow* messenger = GetWindow(kMessengerGroupWnd))
            messenger->StoreInfo();
        closed = DeleteWindow(kMessengerGroupWnd);
    } else if (entry && entry->rule == WndRule::LuaPlaced) {
        if (GetWindow(id)) {
            closed = DeleteLuaPlacedWindow(id);
            // DeleteLuaPlacedWindow clears the map but not the slot that MakeLuaPlacedWindow
            // filled for this id, so that is done here.
            if (id == kHotKeyWnd)
                m_idWindows[kHotKeyWnd] = nullptr;
            else if (id == kSerachStoreInfoWnd)
                g_session.ClearStoreSearch();
        }
    } else if (entry && entry->rule == WndRule::Found) {
        if (UIWindow* window = GetWindow(id)) {
            RemoveWindow(window);
            closed = true;
        }
    } else if (entry && entry->rule != WndRule::Fresh && !IsIn(id, {kLoadingWnd, kShortCutWnd})) {
        // The fresh ids, the loading bar and the shortcut bar close themselves.
        UIWindow*& pointer = m_idWindows[size_t(PointerSlot(id))];
        UIWindow* window = pointer;
        // An empty slot does not prove the window is gone, so the map is asked as well.
        if (!window) {
            auto it = m_windowById.find(id);
            window = it == m_windowById.end() ? nullptr : it->second;
        }
        if (window) {
            if (id == kEquipWnd)
                DeleteWindow(kStatusWnd);
            else if (id == kMessengerGroupWnd) {
                DeleteWindow(kPartySettingWnd);
                DeleteWindow(kFriendOptionWnd);
            } else if (id == kNewChatWnd) {
                m_chatWndShow = 0;
            } else if (id == kSkillDescribeWnd) {
                m_isSkillDescribeShown = 0;
            }
            // Storing has to come before RemoveWindow, while the window is still there to give its
            // state.
            if ((id >= kGuildInfoManageWnd && id <= kGuildTotalInfoWnd) || id == kSubChatHisWnd ||
                id == kSubChatHisWnd2)
                window->StoreInfo();
            if (id == kMemorialDunWnd) {
                window->StoreInfo();
                g_memorialDunPosSet = 0;
            } else if (id == kSeekPartyWnd) {
                g_isPartyBookingOn = 0;
            }
            SetOpenFlag(id, 0);
            RemoveWindow(window);
            // A slot left filled would make the next MakeWindow reuse a removed window instead of
            // building one.
            pointer = nullptr;
            // Closing these reports false, yet their id leaves the Escape order so that Escape
            // does not stay on a closed window.
            if (IsIn(id, {kMakeTargetListWnd, kMakeTargetProcessWnd, kMakeTargetResultWnd,
                          kKeyStrokeWnd, kItemRepairWnd, kWeaponRefineWnd})) {
                m_windowById.erase(id);
                RemoveRecentWindow(id);
                return false;
            }
            closed = true;
        }
    }
    m_windowById.erase(id);
    if (closed)
        RemoveRecentWindow(id);
    // A closed storage category window unchecks its box in the storage.
    if (id >= kItemStoreSubWnd && id <= kItemStoreSubWnd + 6)
        if (UIWindow* store = GetWindow(kItemStoreWnd))
            store->SendMsg(nullptr, kWndMsgStoreSubClosed, id - kItemStoreSubWnd, 0, 0, 0);
    return closed;
}

// Keeps the show state of a few windows and applies it, making the window where needed. Other ids
// give false and change nothing. The result is no plain success flag: the drop count window takes
// its state and still gives false.
bool UIWindowMgr::SetWindowShow(int id, int show) {
    // Hiding stores the window's info, and showing brings it to the front; no window means nothing
    // to do.
    auto raiseOrStore = [this, show](UIWindow* window) {
        if (!window)
            return;
        window->SetShow(show);
        if (show)
            BringToTop(window);
        else
            window->StoreInfo();
    };
    switch (id) {
    case kNewChatWnd: {
        if (g_isReplayPlayback && !ReplayStatus().m_playChat)
            return false;
        // Kept before the window is looked for, so the choice holds even if none can be made. The
        // state is applied after making, since making may itself show the window.
        m_chatWndShow = show;
        UIWindow* chat = GetWindow(kNewChatWnd);
        if (!chat)
            chat = MakeWindow(kNewChatWnd);
        raiseOrStore(chat);
        // The playback panel sits at the bottom right, where the chat window reaches: a played
        // announcement that shows the chat window leaves the panel's buttons and seek bar over it.
        if (show && g_isReplayPlayback)
            if (UIWindow* panel = GetWindow(kReplayControlWnd))
                BringToTop(panel);
        return true;
    }
    case kItemDropCntWnd: {
        UIWindow* window = GetWindow(kItemDropCntWnd);
        if (!window)
            window = MakeWindow(kItemDropCntWnd);
        if (window) {
            // SetShow is skipped when the state is already right, but a shown window is still
            // raised.
            if (window->m_show != show)
                window->SetShow(show);
            if (show)
                BringToTop(window);
        }
        return false;
    }
    case kShortCutWnd: {
        if (g_isReplayPlayback && !ReplayStatus().m_playShortcut)
            return false;
        SetRecordValue("SHORTCUTWNDINFO", ".SHOW", show);
        // The quick slot window follows the shortcut bar. MakeWindow can show what it returns, so
        // SetShow has to come after it, also when hiding.
        for (int shown : {kShortCutWnd, kQuikSlotWnd}) {
            UIWindow* window = MakeWindow(shown);
            if (window) {
                window->SetShow(show);
                if (show)
                    BringToTop(window);
            }
        }
        return true;
    }
    case kSkillDescribeWnd: {
        m_isSkillDescribeShown = show;
        UIWindow* window = GetWindow(kSkillDescribeWnd);
        // Hiding does not build a window just to hide it, yet the flag above is kept either way.
        if (!window && show)
            window = MakeWindow(kSkillDescribeWnd);
        raiseOrStore(window);
        return true;
    }
    default:
        return false;
    }
}

// Changes the stored state and opens or closes nothing itself. An id added to this list must also
// be in KeepsOpenFlag, or SetOpenFlag passes over it.
void UIWindowMgr::ResetOpenFlags(int chatShown, int shortcutShown) {
    for (int id : {kItemWnd, kEquipWnd, kStatusWnd, kOptionWnd, kMessengerGroupWnd,
                   kNewSkillListWnd, kMerchantItemWnd, kQuestWnd})
        SetOpenFlag(id, 0);
    m_chatWndShow = chatShown;
    const int show = UIRectExtraIndex("SHORTCUTWNDINFO", ".SHOW");
    if (WndRectInfo* record = GetUIRectInfo("SHORTCUTWNDINFO"))
        record->extra[show] = shortcutShown;
}

// The script supplies the size and position, taking the id and filling four numbers. Without a
// script host, or when the call fails, there is no window. An existing window is returned as it
// is, neither moved nor resized.
UIWindow* UIWindowMgr::MakeLuaPlacedWindow(int id) {
    int width = 0, height = 0, x = 0, y = 0;
    if (!g_session.m_luaHost || !LuaCall(g_session.m_luaHost, DataScript::GetWindowInfo, "d>dddd",
                                         id, &width, &height, &x, &y))
        return nullptr;
    const int W = ScreenW(*this), H = ScreenH(*this);
    // The script's positions are for a 1024 x 768 screen: 512 on a 1280 wide one becomes 640. The
    // multiplication must come first, because 512 / 1024 in whole numbers is 0.
    x = W * x / 1024;
    y = H * y / 768;
    if (UIWindow* existing = GetWindow(id))
        return existing;
    UIWindow* (*make)() = CatalogueFactory(id);
    UIWindow* window = make ? make() : nullptr;
    if (!window)
        return nullptr;
    if (id == kHotKeyWnd)
        m_idWindows[kHotKeyWnd] = window;
    else if (id == kSerachStoreInfoWnd)
        g_isStoreSearchOn = 1;
    int candidateX, candidateY;
    auto saved = m_savedRects.find(id);
    if (saved != m_savedRects.end() && saved->second) {
        candidateX = saved->second->x;
        candidateY = saved->second->y;
    } else {
        candidateX = g_session.GetOptionValue("", x);
        candidateY = g_session.GetOptionValue("", y);
    }
    window->m_id = id;
    window->Create(width, height);
    // A position is used when the whole window fits on the screen there. With a width of 200 on
    // 1024, x may be 0 to 824; a 900 kept from a larger screen falls back to the script's
    // position.
    if (candidateX >= 0 && candidateX <= W - width && candidateY >= 0 && candidateY <= H - height)
        window->Move(candidateX, candidateY);
    else
        window->Move(x, y);
    AddWindow(window);
    if (id == kQuikSlotWnd)
        if (WndRectInfo* record = GetUIRectInfo("QUICKSLOTWNDINFO"))
            window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(record), 0, 0, 0);
    return window;
}

// Takes the window out of the manager and the map; slots and session state are left to
// DeleteWindow, which calls this.
bool UIWindowMgr::DeleteLuaPlacedWindow(int id) {
    UIWindow* window = GetWindow(id);
    if (!window)
        return false;
    RemoveWindow(window);
    m_windowById.erase(id);
    return true;
}

// Tells the open windows that show items to refresh; closed ones are skipped and not made.
void UIWindowMgr::RefreshItemWindows() {
    for (int id : {kItemWnd, kShortCutWnd, kQuikSlotWnd})
        if (UIWindow* window = GetWindow(id))
            window->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
}

void UIWindowMgr::RefreshGuildWindows() {
    // Relies on the guild window ids running without a gap from the first to the last, as the
    // guild branch of DeleteWindow does.
    for (int id = kGuildInfoManageWnd; id <= kGuildTotalInfoWnd; ++id)
        if (UIWindow* window = GetWindow(id))
            window->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
}

void UIWindowMgr::RefreshStopWatch() {
    if (UIWindow* window = GetWindow(kStopWatchWnd))
        window->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
}
