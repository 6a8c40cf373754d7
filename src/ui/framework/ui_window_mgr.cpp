/*
 * Owns the top-level windows in a z-order list that runs from the bottom to the top, steps them in
 * OnProcess and draws them in Render. The id map, the pointer array and the capture, focus and
 * hover pointers only refer to those windows, so each way of deleting a window has to clear them
 * too. RemoveWindow merely queues a window; FreeWindow stores its settings, unlinks it everywhere
 * and deletes it. The rest builds on the same windows: snapping against saved rectangles, the
 * order in which Escape finds windows, and tagged blocks that carry window state through a replay.
 */
#include "ui/framework/ui_window_mgr.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "app/replay_status.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/file_reader.h"
#include "render/device/dc_bitmap.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/surface.h"
#include "session/tagged_block.h"
#include "ui/framework/app_window_seams.h"
#include "ui/framework/cooltimer_mgr.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/window_catalogue.h"

namespace {

// Per-window-id options: the ids that differ from the option's default.
constexpr int kOption3Off[] = {15,  16,  17,  22,  23,  24,  25,  27,  28,  31,  32,
                               35,  39,  41,  44,  45,  56,  70,  73,  74,  79,  80,
                               88,  90,  94,  99,  100, 105, 107, 109, 110, 111, 113,
                               119, 125, 157, 174, 176, 177, 178, 179, 203};
constexpr int kOption5On[] = {8,  22, 23, 24,  31,  33,  36,  40,  41,
                              42, 43, 44, 159, 160, 161, 174, 175, 178};
constexpr int kOption6On[] = {1,   4,   15,  27,  28,  31,  41,  55,  56,  84,  88,  100, 101, 113,
                              116, 120, 121, 125, 128, 130, 145, 168, 169, 174, 181, 191, 203};
constexpr int kOption7On[] = {16,  17,  23,  24,  25,  28,  31,  32,  33,  35,  39,  41,
                              43,  44,  45,  70,  73,  74,  79,  80,  94,  105, 107, 109,
                              110, 111, 119, 157, 161, 174, 176, 177, 178, 179, 203};

// Ids that the Escape order never lists (145 is decided by its window).
constexpr int kEscapeExempt[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   9,   11,  14,  15,  16,  17,  18,  20,  21,
    23,  26,  28,  29,  31,  32,  33,  34,  35,  36,  39,  42,  45,  49,  50,  56,  60,
    61,  62,  63,  64,  65,  66,  70,  73,  74,  79,  80,  81,  82,  90,  91,  94,  95,
    99,  100, 101, 104, 105, 107, 109, 111, 115, 116, 123, 124, 127, 128, 130, 131, 133,
    136, 138, 142, 144, 154, 156, 158, 159, 164, 174, 175, 176, 177, 178, 179, 182, 183,
    186, 187, 190, 196, 198, 199, 200, 202, 204, 206, 208, 209, 232};

// Ids whose window GetWindow answers from its singleton pointer.
constexpr int kPointerIds[] = {1,   3,   13,  27,  28,  30,  33,  34,  37,  60,  61,  63, 88,
                               103, 113, 114, 120, 125, 126, 134, 135, 196, 203, 204, 205};

// The size comes from the array itself, so a table can grow without a count to keep in step.
template <size_t N> bool Listed(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// One tagged record at data[at]; false when its header or bytes run past the end.
bool ReadTag(const uint8_t* data, size_t size, size_t at, uint16_t& tag, uint32_t& length) {
    TaggedBlockHeader header;
    if (!ReadTaggedBlockHeader(data, size, at, header))
        return false;
    tag = header.tag;
    length = header.length;
    // Compared by subtracting from the size, not by adding the length to the offset, so a huge
    // length from the data cannot wrap the sum.
    return length <= size - at - kTaggedBlockHeaderSize;
}

// Walks a block from its first tag to its last (or the end), handing every record between them
// to fn; the bytes consumed, or -1 when the block does not start with its first tag.
template <class Fn>
int WalkTaggedBlock(const uint8_t* data, size_t size, uint16_t firstTag, uint16_t lastTag,
                    Fn&& fn) {
    uint16_t tag = 0;
    uint32_t length = 0;
    if (!ReadTag(data, size, 0, tag, length) || tag != firstTag)
        return -1;
    // The 6 steps over a record's header. A block of an empty first tag, one 4-byte record and an
    // empty last tag moves the offset from 6 to 16 to 22, and 22 is returned.
    size_t at = 6 + length;
    while (ReadTag(data, size, at, tag, length)) {
        const uint8_t* bytes = data + at + 6;
        // Moved on before the last tag is tested, so the closing record counts as consumed. When a
        // record is cut short the walk ends without an error, and the result covers the whole
        // records before it.
        at += 6 + length;
        if (tag == lastTag)
            break;
        fn(tag, bytes, length);
    }
    return int(std::min(at, size));
}

} // namespace

UIWindowMgr::UIWindowMgr() {
    ClearWindowPointers();
    InitWndOptions();
    InstallAppWindowSeams();
}

UIWindowMgr::~UIWindowMgr() {
    RemoveAppWindowSeams();
    // This still reaches into g_snapMgr, which is defined before g_windowMgr and so destroyed
    // after it. That order must stay.
    RemoveAllWindows();
    DeleteWallPaper();
    // The rectangles were allocated by SaveWindowRect and belong to this map.
    for (auto& [id, rect] : m_savedRects)
        delete rect;
    m_savedRects.clear();
}

void UIWindowMgr::SetSize(int width, int height) {
    m_width = width;
    m_height = height;
    m_chatWndX = 0;
    // Puts the lower edge of the chat window on the bottom of the screen: height 600 with a chat
    // height of 120 gives 480. The chat height has to be set before this call.
    m_chatWndY = height - m_chatWndHeight;
    m_isJapanese = g_languageType == 2 ? 1 : 0;
    m_isRightToLeft = g_languageType == 11 ? 1 : 0;
}

// Option 3 is on unless its table lists the id; options 5, 6 and 7 are off unless listed; the rest
// stay 0. Id 22 stands in the tables of 3 and 5 only, so its row has option 3 off and option 5 on.
void UIWindowMgr::InitWndOptions() {
    for (int id = 0; id <= kMaxWindowId; ++id) {
        int* row = m_wndOptions[id];
        std::fill(row, row + 8, 0);
        row[3] = Listed(kOption3Off, id) ? 0 : 1;
        row[5] = Listed(kOption5On, id) ? 1 : 0;
        row[6] = Listed(kOption6On, id) ? 1 : 0;
        row[7] = Listed(kOption7On, id) ? 1 : 0;
    }
}

// ---- lists and z-order ----

bool UIWindowMgr::HasWindow(const UIWindow* window) const {
    // Compares addresses only, so it may be asked about a window that has already been deleted;
    // OnProcess relies on that.
    return std::find(m_zOrder.begin(), m_zOrder.end(), window) != m_zOrder.end();
}

// The end of the list is the top. A window already listed keeps its place; raising it is the work
// of BringToTop.
void UIWindowMgr::AddWindow(UIWindow* window) {
    if (window && !HasWindow(window))
        m_zOrder.push_back(window);
}

void UIWindowMgr::AddWindowBottom(UIWindow* window) {
    if (window && !HasWindow(window))
        m_zOrder.push_front(window);
}

void UIWindowMgr::BringToTop(UIWindow* window) {
    // While a window is registered under id 140 the order is frozen, and a window not yet listed
    // is not added either.
    if (!window || m_windowById.count(140))
        return;
    // A whisper or a chat line raises its window over and over; on top, nothing moves.
    if (!m_zOrder.empty() && m_zOrder.back() == window)
        return;
    // Searched from the top: under it lie the balloons of every actor that spoke.
    const auto above = std::find(m_zOrder.rbegin(), m_zOrder.rend(), window);
    // The base of a reverse iterator lies one past its element, hence the prev. Splicing moves the
    // node itself, so iterators held on the list stay valid and the removal counter need not
    // change.
    if (above != m_zOrder.rend())
        m_zOrder.splice(m_zOrder.end(), m_zOrder, std::prev(above.base()));
    else
        m_zOrder.push_back(window);
}

// Deletes nothing, so a window can ask for its own removal from within its own code.
void UIWindowMgr::RemoveWindow(UIWindow* window) {
    if (!window)
        return;
    // The pointers of these three ids are cleared at once; the others go in FreeWindow.
    for (int id : {5, 127, 128})
        if (m_idWindows[size_t(id)] == window)
            m_idWindows[size_t(id)] = nullptr;
    if (std::find(m_deleteQueue.begin(), m_deleteQueue.end(), window) == m_deleteQueue.end())
        m_deleteQueue.push_back(window);
}

void UIWindowMgr::FreeWindow(UIWindow* window) {
    auto it = std::find(m_zOrder.begin(), m_zOrder.end(), window);
    // A window that is not listed is left alone and not deleted, so a second call for the same
    // window does nothing.
    if (it == m_zOrder.end())
        return;
    // The cast to the frame class rests on IsFrameWnd: only classes derived from UIFrameWnd may
    // answer true.
    if (window->IsFrameWnd()) {
        auto* frame = static_cast<UIFrameWnd*>(window);
        RemoveSnapRect(frame);
        g_snapMgr.RemoveWindow(frame);
    }
    // Has to come while the window is whole, since storing reads its place and settings.
    window->StoreInfo();
    m_zOrder.erase(it);
    // Tells a running OnProcess that its copy may now hold deleted windows.
    ++m_zOrderRemovals;
    // No pointer of ours may outlive the window, whoever queued it.
    for (auto i = m_windowById.begin(); i != m_windowById.end();)
        i = i->second == window ? m_windowById.erase(i) : std::next(i);
    for (UIWindow*& p : m_idWindows)
        if (p == window)
            p = nullptr;
    ForgetChatWindows(window);
    delete window;
}

// Searched from the top, so the window seen at the point gets the hit.
UIWindow* UIWindowMgr::HitTest(int x, int y) {
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it)
        if (UIWindow* hit = (*it)->HitTest(x, y); hit && hit->m_show)
            return hit;
    return nullptr;
}

UIWindow* UIWindowMgr::GetWindow(int id) {
    // During replay playback the unnamed id stands for the last message box. Otherwise the id
    // decides the source: 1 is answered from the pointer array, 8 from the map. A window created
    // under a listed id must therefore be entered in the array to be found here.
    if (g_isReplayPlayback && id == kUnnamedWindowId)
        return m_lastMessageBox;
    if (Listed(kPointerIds, id))
        return m_idWindows[size_t(id)];
    auto it = m_windowById.find(id);
    return it == m_windowById.end() ? nullptr : it->second;
}

// Pass null to get only the count, then an array of at least that size. The ids come from the
// bottom window to the top one.
int UIWindowMgr::GetWindowIds(int* out) const {
    int n = 0;
    for (const UIWindow* w : m_zOrder) {
        if (out)
            out[n] = w->m_id;
        ++n;
    }
    return n;
}

void UIWindowMgr::RemoveAllWindows() {
    CloseWebBrowser();
    std::list<UIWindow*> windows;
    // The list is emptied before any window is deleted, so code run from StoreInfo or a destructor
    // finds no half-deleted windows in it.
    windows.swap(m_zOrder);
    ++m_zOrderRemovals;
    ClearWindowPointers();
    for (UIWindow* w : windows) {
        w->StoreInfo();
        delete w;
    }
    // Listed windows that were also queued are gone by now, and their entries would point at freed
    // memory.
    m_deleteQueue.clear();
    m_snapRects.clear();
    g_snapMgr.Clear();
    // Cleared a second time in case a closing window set one of the pointers again.
    ClearWindowPointers();
}

void UIWindowMgr::RemoveAllWindowsButChat() {
    UIWindow* chat = m_idWindows[1];
    // Without a chat window there is nothing to build the kept set around, so all windows go.
    if (!chat) {
        RemoveAllWindows();
        return;
    }
    // Reads the pointer array and the sub chat windows, so it may be used only until
    // ClearWindowPointers runs below.
    auto kept = [&](const UIWindow* w) {
        return w == chat || w == m_idWindows[130] || w == m_idWindows[131] ||
               w == m_idWindows[133] || IsSubChatWnd(w);
    };
    std::list<UIWindow*> gone;
    for (auto it = m_zOrder.begin(); it != m_zOrder.end();) {
        if (kept(*it)) {
            ++it;
        } else {
            gone.push_back(*it);
            it = m_zOrder.erase(it);
            ++m_zOrderRemovals;
        }
    }
    // Kept windows that already wait for deletion stay queued.
    m_deleteQueue.remove_if([&](UIWindow* w) { return !kept(w); });
    // Of the snap rectangles only that of the chat window stays.
    for (auto it = m_snapRects.begin(); it != m_snapRects.end();)
        it = static_cast<UIWindow*>(it->first) == chat ? std::next(it) : m_snapRects.erase(it);
    // ClearWindowPointers wipes everything, so the pointers of the kept windows and the sub chat
    // map are set aside here and put back after it. Capture, focus and hover stay cleared.
    std::array<UIWindow*, kMaxWindowId + 1> keptPointers{};
    for (int id : {1, 130, 131, 133})
        keptPointers[size_t(id)] = m_idWindows[size_t(id)];
    std::map<int, UISubChatHisWnd*> subs = m_subChatWnds;
    ClearWindowPointers();
    m_idWindows = keptPointers;
    m_subChatWnds = subs;
    for (auto it = gone.begin(); it != gone.end(); ++it) {
        // The place has to be read before the window is deleted, and is kept only when this run
        // placed it.
        if ((*it)->m_id == 137 && g_memorialDunPosSet) {
            g_memorialDunWndX = (*it)->m_x;
            g_memorialDunWndY = (*it)->m_y;
        }
        if ((*it)->IsFrameWnd())
            g_snapMgr.RemoveWindow(static_cast<UIFrameWnd*>(*it));
        (*it)->StoreInfo();
        delete *it;
    }
}

// Only forgets; nothing is deleted here, since the windows belong to the z-order list.
void UIWindowMgr::ClearWindowPointers() {
    m_windowById.clear();
    m_subChatWnds.clear();
    m_idWindows.fill(nullptr);
    m_capture = nullptr;
    m_focusEdit = nullptr;
    m_modalBox = nullptr;
    m_hoverWnd = nullptr;
    m_lastMessageBox = nullptr;
    m_whisperWnds.clear();
}

void UIWindowMgr::DeleteWallPaper() {
    // Deleting null does nothing, so this may be called without a wallpaper. The pointer is reset
    // because RenderWallPaper tests it.
    delete m_wallPaper;
    m_wallPaper = nullptr;
}

// ---- drawing and per-frame work ----

void UIWindowMgr::OnProcess() {
    // A window may raise, queue or add windows from its step, or run a modal loop that comes
    // back here: each walk has its own copy, kept from frame to frame so that a steady frame
    // allocates nothing. While no window has left the list, every window of the copy is still
    // in it and need not be looked for.
    if (m_walkDepth == m_walkCopies.size())
        m_walkCopies.emplace_back();
    std::vector<UIWindow*>& windows = m_walkCopies[m_walkDepth++];
    windows.assign(m_zOrder.begin(), m_zOrder.end());
    const uint64_t removals = m_zOrderRemovals;
    // Once any window has left, each remaining pointer is looked up before it is used. Windows
    // added during the walk are not in the copy and get their first step from the next walk.
    for (UIWindow* w : windows)
        if (m_zOrderRemovals == removals || HasWindow(w))
            w->OnProcess();
    // Gives the copy back for reuse. An outer walk uses copy 0 while a modal loop started from one
    // of its windows uses copy 1, so the depth must be lowered on every way out.
    --m_walkDepth;
    CheckWebBrowser();
}

void UIWindowMgr::Render() {
    // Walks the list itself rather than a copy, so no window may leave it while drawing.
    for (UIWindow* w : m_zOrder) {
        if (!w->m_show)
            continue;
        // A redraw that makes the calls of the last one leaves the surfaces as they are.
        CSurfaceRecording recording;
        // This window is repainted on every pass in which it is shown.
        if (w->m_id == 189)
            w->Invalidate();
        w->DrawTree(false);
        TransBoxInfo box;
        // The translucent box is drawn first and so lies beneath the window's surface. The second
        // form is asked for only when the first has nothing to give.
        if (w->GetTransBoxInfo(&box))
            FillScreenRect(box.x, box.y, box.width, box.height, box.color);
        else if (w->GetTransBoxInfo2(nullptr))
            w->DrawTransBox();
        if (auto pass = CatalogueTexturePass(w->m_id))
            pass(w);
        if (w->m_dc)
            w->m_dc->Draw(w->m_x, w->m_y, w->m_w, w->m_h, w->GetTransparency());
        // Handed over after this window's surface and before the next window's.
        w->FlushSpriteQuads();
    }
    // The slot covers lie over every window surface.
    if (CCooltimerMgr* cooltimers = CCooltimerMgr::GetInstance())
        cooltimers->FlushSlotWipes();
}

// Hidden top-level windows are marked as well; InvalidateTree passes over hidden children only.
void UIWindowMgr::InvalidateAll() {
    for (UIWindow* w : m_zOrder)
        w->InvalidateTree();
}

void UIWindowMgr::InvalidatePlayerInfoWnds() {
    // Only the first call does the walk; further ones return at once until RenderWallPaper clears
    // the flag, so a burst of changes costs one pass.
    if (m_playerInfoDone)
        return;
    m_playerInfoDone = 1;
    for (UIWindow* w : m_zOrder)
        if (w->IsPlayerInfoWnd())
            w->InvalidateTree();
}

// Each window is listed once however often it asks. The window's destructor takes it out through
// RemoveDeferredInvalidate, so the entries stay valid until InvalidateDeferred.
void UIWindowMgr::AddDeferredInvalidate(UIWindow* window) {
    if (window && std::find(m_deferredInvalidate.begin(), m_deferredInvalidate.end(), window) ==
                      m_deferredInvalidate.end())
        m_deferredInvalidate.push_back(window);
}

void UIWindowMgr::InvalidateDeferred() {
    for (UIWindow* w : m_deferredInvalidate)
        w->Invalidate();
    m_deferredInvalidate.clear();
}

void UIWindowMgr::RemoveDeferredInvalidate(UIWindow* window) {
    m_deferredInvalidate.remove(window);
}

void UIWindowMgr::HideChatWnd() {
    // Sets the field directly, so an override of SetShow does not run.
    if (UIWindow* chat = m_idWindows[1])
        chat->m_show = 0;
}

void UIWindowMgr::DrawBitmapAt(int x, int y, CBitmapRes* bitmap) {
    if (!bitmap || bitmap->m_pixels.empty())
        return;
    // The surface serves this one drawing and is released on return, so each call pays for a new
    // one.
    std::unique_ptr<CDCBitmap> dc = CreateDCBitmap(bitmap->m_width, bitmap->m_height);
    if (!dc)
        return;
    dc->CopyBitmap(0, 0, *bitmap, false, false);
    dc->Draw(x, y, bitmap->m_width, bitmap->m_height, 0xFFFFFFFFu);
}

void UIWindowMgr::RenderWallPaper() {
    // Reset ahead of the early return, so InvalidatePlayerInfoWnds works again even when there is
    // no wallpaper.
    m_playerInfoDone = 0;
    if (!m_wallPaper || !g_renderer)
        return;
    // Centres the area of the manager on the screen: 800 on a screen 1024 wide starts at x 112.
    m_wallPaper->DrawSurface((g_renderer->m_width - m_width) / 2,
                             (g_renderer->m_height - m_height) / 2, m_width, m_height, 0xFFFFFFFFu);
}

// ---- snapping, saved rectangles and options ----

void UIWindowMgr::UpdateSnapRect(UIFrameWnd* frame) {
    if (!g_snapEnabled || !frame)
        return;
    // A copy of the place and size, which does not follow the window; it has to be renewed after
    // each move or resize.
    m_snapRects[frame] = WndRect{frame->m_x, frame->m_y, frame->m_w, frame->m_h};
}

void UIWindowMgr::RemoveSnapRect(UIFrameWnd* frame) {
    if (!g_snapEnabled || !frame)
        return;
    m_snapRects.erase(frame);
}

void UIWindowMgr::GetSnapOffset(UIFrameWnd* frame, int& dx, int& dy, int mode) {
    dx = dy = 0;
    if (!frame)
        return;
    SnapRect moving;
    moving.Set(frame->m_x, frame->m_y, frame->m_w, frame->m_h);
    SnapRect screen;
    screen.Set(0, 0, m_width, m_height);
    // Only the screen has its sides swapped, because the window lies inside it but beside the
    // other windows.
    screen.SwapSides();
    screen.GetSnapOffset(moving, dx, dy);
    const bool anchor = g_snapMgr.IsAnchorWindow(frame);
    for (auto& [other, rect] : m_snapRects) {
        // An offset of 0 means that the axis has not snapped yet. The screen comes first, and each
        // axis keeps the first offset found: if the screen gave dx 5 and dy 0, the other windows
        // can still set dy but not dx.
        if (dx != 0 && dy != 0)
            break;
        if (other == frame)
            continue;
        // In mode 0 an anchor window ignores the windows linked to it.
        if (mode == 0 && anchor && g_snapMgr.IsLinkedToAnchor(other))
            continue;
        // In mode 1 a window ignores the anchor, everything linked to the anchor and whatever it
        // is linked to itself.
        if (mode == 1 && (g_snapMgr.IsAnchorWindow(other) || g_snapMgr.IsLinkedToAnchor(other) ||
                          g_snapMgr.AreLinked(frame, other)))
            continue;
        SnapRect fixed;
        fixed.Set(rect.x, rect.y, rect.width, rect.height);
        int ox = 0, oy = 0;
        fixed.GetSnapOffset(moving, ox, oy);
        if (dx == 0)
            dx = ox;
        if (dy == 0)
            dy = oy;
    }
}

void UIWindowMgr::SaveWindowRect(int id) {
    UIWindow* window = GetWindow(id);
    if (!window)
        return;
    // The lookup makes a null entry for a new id, which is then filled; later calls overwrite the
    // same rectangle, so its address stays the same.
    WndRect*& rect = m_savedRects[id];
    if (!rect)
        rect = new WndRect;
    *rect = WndRect{window->m_x, window->m_y, window->m_w, window->m_h};
}

int UIWindowMgr::GetWndOption(int option, int id) const {
    // Outside replay playback option 3 is on for every id, even one out of range, as this comes
    // before the range check. Id 15 gives 1 in normal play and 0 in playback.
    if (option == 3 && !g_isReplayPlayback)
        return 1;
    if (option < 0 || option > 7 || id < 0 || id > kMaxWindowId)
        return 0;
    return m_wndOptions[id][option];
}

// ---- Escape order ----

bool UIWindowMgr::IsEscapeExempt(int id) {
    // Window 145 takes part in the Escape order only while it exists and is shown, so its answer
    // can change between calls.
    if (id == 145) {
        UIWindow* w = GetWindow(145);
        return !(w && w->m_show);
    }
    return Listed(kEscapeExempt, id);
}

void UIWindowMgr::PushRecentWindow(int id) {
    if (IsEscapeExempt(id))
        return;
    // The entry held moves to the front; a window opened again and again makes no new one.
    std::list<int>& ids = m_recentWindowIds;
    const auto held = std::find(ids.begin(), ids.end(), id);
    if (held == ids.end()) {
        ids.push_front(id);
        return;
    }
    // With 8, 10, 12 held, pushing 12 gives 12, 8, 10. The erase then drops any further entry of
    // the same id behind the front.
    ids.splice(ids.begin(), ids, held);
    ids.erase(std::remove(std::next(ids.begin()), ids.end(), id), ids.end());
}

void UIWindowMgr::RemoveRecentWindow(int id) {
    m_recentWindowIds.remove(id);
}

// The most recently pushed id, or -1 when none is held.
int UIWindowMgr::GetTopRecentWindow() const {
    return m_recentWindowIds.empty() ? -1 : m_recentWindowIds.front();
}

// ---- replay state blocks ----

void UIWindowMgr::WriteReplayWindowBlock(std::vector<uint8_t>& out) {
    AppendTaggedBlock(out, 20000, nullptr, 0);
    for (UIWindow* w : m_zOrder) {
        // The range test comes first: it keeps the tag within the range the reader accepts. Only
        // ids with option 7 are written, so id 44 gives tag 20144.
        if (w->m_id < 0 || w->m_id > kMaxWindowId || !GetWndOption(7, w->m_id))
            continue;
        const std::vector<uint8_t> state = w->GetStateData();
        // An empty state is still written, as a record of length 0, so that the reader makes the
        // window.
        AppendTaggedBlock(out, uint16_t(20100 + w->m_id), state.data(), uint32_t(state.size()));
    }
    AppendTaggedBlock(out, 20001, nullptr, 0);
}

int UIWindowMgr::ReadReplayWindowBlock(const uint8_t* data, size_t size) {
    return WalkTaggedBlock(
        data, size, 20000, 20001, [this](uint16_t tag, const uint8_t* bytes, uint32_t length) {
            // Window tags name ids 0 to 232 only.
            if (tag < 20100 || tag > 20100 + kMaxWindowId)
                return;
            // The tag gives the id back: 20144 makes window 44. The window is made before the
            // length is tested, so an empty record opens it without sending it any state.
            UIWindow* window = MakeWindow(tag - 20100);
            if (!window || !length)
                return;
            // The window gets a copy that it may change. It lives only until SendMsg returns, so
            // the window must not keep the pointer.
            std::vector<uint8_t> copy(bytes, bytes + length);
            window->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(copy.data()),
                            intptr_t(copy.size()), 0, 0);
        });
}

void UIWindowMgr::WriteReplayValueBlock(std::vector<uint8_t>& out) const {
    AppendTaggedBlock(out, 25000, nullptr, 0);
    uint8_t value[4];
    // Lowest byte first, as ReadU32LE expects: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        value[i] = uint8_t(uint32_t(m_shopCheckState) >> (8 * i));
    AppendTaggedBlock(out, 25010, value, 4);
    AppendTaggedBlock(out, 25001, nullptr, 0);
}

int UIWindowMgr::ReadReplayValueBlock(const uint8_t* data, size_t size) {
    return WalkTaggedBlock(data, size, 25000, 25001,
                           [this](uint16_t tag, const uint8_t* bytes, uint32_t length) {
                               // A record shorter than 4 bytes is passed over and the present
                               // value stays.
                               if (tag == 25010 && length >= 4)
                                   m_shopCheckState = int(ReadU32LE(bytes));
                           });
}

void UIWindowMgr::WriteReplayEmptyBlock(std::vector<uint8_t>& out) const {
    AppendTaggedBlock(out, 26000, nullptr, 0);
    AppendTaggedBlock(out, 26001, nullptr, 0);
}

int UIWindowMgr::SkipReplayEmptyBlock(const uint8_t* data, size_t size) {
    // Records between the two tags are stepped over unread; the result tells the caller how far to
    // move on, or -1 when the block does not start here.
    return WalkTaggedBlock(data, size, 26000, 26001, [](uint16_t, const uint8_t*, uint32_t) {});
}

void UIWindowMgr::RecordReplayOpen(int id) {
    WriteUIRecord(909, id, nullptr, 0, 42);
}

namespace {

struct ReplayOptionRow {
    int option;
    // A pointer to a member, so that each table row can name the field it sets.
    uint8_t CReplayStatus::*shown;
};
// Option 2 sets two fields, and option 4 has no row and is ignored. Option 6 is handled apart from
// the table.
constexpr ReplayOptionRow kReplayOptionRows[] = {
    {0, &CReplayStatus::m_showBasicInfo}, {1, &CReplayStatus::m_playEquip},
    {2, &CReplayStatus::m_playItem},      {2, &CReplayStatus::m_playStorage},
    {3, &CReplayStatus::m_playSkill},     {5, &CReplayStatus::m_playParty},
    {7, &CReplayStatus::m_playShortcut},
};
constexpr int kReplayChatOption = 6;

} // namespace

void UIWindowMgr::SetReplayOptions(const uint8_t* options, int count) {
    if (!options)
        return;
    CReplayStatus& replay = ReplayStatus();
    // Options beyond the count leave their fields as they were: a count of 3 sets the four fields
    // of options 0, 1 and 2. Any non-zero byte is stored as 1.
    for (const ReplayOptionRow& row : kReplayOptionRows)
        if (row.option < count)
            replay.*row.shown = options[row.option] != 0 ? 1 : 0;
    if (kReplayChatOption < count)
        replay.m_playChat = options[kReplayChatOption] != 0 ? 1 : 0;
}
