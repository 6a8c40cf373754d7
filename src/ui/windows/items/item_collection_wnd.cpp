/*
 * Fills and lays out the item description window and its second form for a card. A show message
 * carries an item record to ShowItem, which copies it into m_item, settles the strip and the
 * height, places the buttons and sends the text viewer its lines one by one. The view, book and
 * pet requests work from that copy, so an item has to be shown first. Pet values come separately
 * through SetPetInfo and appear with a following set-text message. The window's place travels
 * through a record pointer that TakeRecord keeps and StoreInfo writes to.
 */
#include "ui/windows/items/item_collection_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "common/date_time.h"
#include "files/file.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "session/pet_monster_talk.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/resizer.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kView = 204;
constexpr int kBookFirst = 241;
constexpr int kBookSecond = 242;
constexpr int kResizeBottomRight = 7;
constexpr int kWidth = 280;
constexpr int kPlainHeight = 120;
constexpr int kStripHeight = 149;
constexpr int kMaxHeight = 500;
constexpr int kStrip = 29;
constexpr int kMsgExpiryDate = 1260;
constexpr int kMsgExpiryLine = 1255;
constexpr int kMsgBookTip1 = 1294;
constexpr int kMsgBookTip2 = 1295;
constexpr int kWndMsgCardShow = 62;
constexpr int kWndMsgBookOpen = 94;
constexpr int kWndMsgParamShow = 64;
constexpr int kPetNameBytes = 24;
constexpr uint32_t kBookFrameMs = 100;

constexpr WndRectInfo kDescriptionDefaults{280, 126, 280, 120, {}};
constexpr WndRectInfo kCardDefaults{280, 278, 280, 120, {}};

bool MixedCharset() {
    return LangTextMark() && LangCurrent() != nullptr;
}

const char* CharsetPrefix() {
    CLanguage* language = LangCurrent();
    const char* prefix = language ? language->GetCharsetPrefix(true) : nullptr;
    return prefix ? prefix : "";
}

// The description and expiry widths of the service outside the mixed-charset mode.
int PlainWrap(int wide) {
    return g_serviceType == kServiceIndonesia ? 24 : wide;
}

// The record's place is checked, and its width: the height follows the item shown, so a
// record saved beside a card strip is still a good one.
bool ValidRecord(const WndRectInfo& r) {
    // The lowest place allowed is measured with the plain height: on a 640 by 480 screen x and y
    // may each run from 0 to 360.
    const int W = g_windowMgr.m_width, H = g_windowMgr.m_height;
    return r.width == kWidth && r.x >= 0 && r.x <= W - kWidth && r.y >= 0 &&
           r.y <= H - kPlainHeight;
}

bool Carries(const ItemInfo& item) {
    const ItemInfo held = g_session.FindInventoryItemById(item.GetItemId(), false);
    return held.m_itemIndex != 0 && held.m_count > 0;
}

std::string Utf8Text(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

void AppendTwoDigits(std::string& out, int value) {
    out += char('0' + value / 10 % 10);
    out += char('0' + value % 10);
}

} // namespace

// Copies plain characters and replaces each conversion with two digits of the date: %m/%d on 3
// July gives 07/03. A null format gives an empty string.
std::string FormatExpiryDate(const char* format, int32_t expireTime) {
    const std::string given = format ? format : "";
    const DateRecord date = DateTime(expireTime).ToDateRecord();
    std::string out;
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i] != '%') {
            out += given[i];
            continue;
        }
        const char kind = i + 1 < given.size() ? given[i + 1] : '\0';
        ++i;
        switch (kind) {
        case 'm':
            AppendTwoDigits(out, date.month);
            break;
        case 'd':
            AppendTwoDigits(out, date.day);
            break;
        case 'H':
            AppendTwoDigits(out, date.hour);
            break;
        case 'M':
            AppendTwoDigits(out, date.minute);
            break;
        case '%':
            out += '%';
            break;
        default:
            // Drops what was built so far and gives the format as it came, also for a lone % at
            // the end. The break leaves just the switch, so moving i to the end is what stops the
            // loop.
            out = given;
            i = given.size();
            break;
        }
    }
    if (out.size() > 127)
        out.resize(127);
    return out;
}

UIItemCollectionWnd::UIItemCollectionWnd() = default;

UIItemCollectionWnd::~UIItemCollectionWnd() = default;

// Children are placed for a window without the strip; SetHeight moves them later. A nothrow
// allocation that fails leaves its pointer null, which is why later methods test a child before
// using it.
void UIItemCollectionWnd::OnCreate(int w, int h) {
    m_windowId = kItemCollectionWnd;
    m_textViewer = MakeTextViewer(this, 91, 31, w - 98, h - 40);
    m_closeButton = MakeCloseButton("ESC", w);
    m_viewButton = MakeStateButton(this, "유저인터페이스\\btn_view", 6, 6, kView);
    const std::string book = Utf8Text("book\\책읽기.spr");
    const int tips[2] = {kMsgBookTip1, kMsgBookTip2};
    for (int i = 0; i < 2; ++i) {
        auto* button = new (std::nothrow) UISpriteButton();
        if (!button)
            continue;
        button->SetSprName(book.c_str());
        // Keeps the size at 1 or more for a sprite without one; PlaceBookButtons uses this width
        // as the step between the two buttons.
        button->Create(std::max(1, button->GetSprWidth(0, 0)),
                       std::max(1, button->GetSprHeight(0, 0)));
        button->Move(-100, -100);
        button->m_id = kBookFirst + i;
        button->SetToolTip(GetMsgStr(tips[i]));
        AddChild(button);
        m_bookButtons[i] = button;
    }
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 17, h - 17);
        m_resizer->SetDirection(kResizeBottomRight);
        m_resizer->SetBitmapName(Utf8Text("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFF00FF, 0xFF00FF);
        AddChild(m_resizer);
    }
}

// Keeps the caller's record itself, not a copy, so it must still exist when StoreInfo writes to
// it. kept is a reference so that each form can pass its own m_info.
void UIItemCollectionWnd::TakeRecord(WndRectInfo*& kept, WndRectInfo* record,
                                     const WndRectInfo& defaults) {
    kept = record;
    if (!record)
        return;
    if (ValidRecord(*record)) {
        Move(record->x, record->y);
        return;
    }
    *record = defaults;
    const int W = g_windowMgr.m_width;
    // The defaults are laid out for a screen 640 wide. At 1280, x = 280 becomes 320 + 280 = 600
    // and y = 126 becomes 252, while the record keeps the unscaled numbers until StoreInfo.
    Move((W - 640) / 2 + record->x, record->y * W / 640);
}

void UIItemCollectionWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

// The strip flag must be settled before this runs, since it picks the lower bound and the room
// left for the viewer. With a strip, a request of 600 becomes 500, the viewer gets 500 - 40 - 29 =
// 431 and the grip moves to y = 454.
void UIItemCollectionWnd::SetHeight(int requested) {
    const int h = std::clamp(requested, m_hasCardStrip ? kStripHeight : kPlainHeight, kMaxHeight);
    if (h == m_h)
        return;
    Resize(m_w, h);
    const int strip = m_hasCardStrip ? kStrip : 0;
    if (m_textViewer)
        m_textViewer->Resize(m_w - 98, h - 40 - strip);
    if (m_resizer)
        m_resizer->Move(m_w - 17, h - 17 - strip);
    Invalidate();
}

// Stores the values without drawing them. ShowItem sets the level back to -1, so this call belongs
// after the egg is shown and before the set-text message that runs ShowPetInfo.
void UIItemCollectionWnd::SetPetInfo(int level, int fullness, int intimacy, int accessory,
                                     int nameChanged, const char* name, size_t nameBytes) {
    m_petLevel = int16_t(level);
    m_petFullness = int16_t(fullness);
    m_petIntimacy = int16_t(intimacy);
    m_petAccessory = int16_t(accessory);
    m_petNameChanged = nameChanged;
    const size_t limit = std::min<size_t>(nameBytes, kPetNameBytes);
    // The name need not end in a null byte: the search stays inside the limit, and without a
    // terminator all the allowed bytes are taken.
    const char* end = name ? static_cast<const char*>(std::memchr(name, 0, limit)) : nullptr;
    m_petName.assign(name ? name : "", name ? size_t((end ? end : name + limit) - name) : 0);
}

void UIItemCollectionWnd::AddLine(const std::string& text, int wrap) {
    if (m_textViewer)
        m_textViewer->SendMsg(this, kWndMsgSetText, reinterpret_cast<intptr_t>(text.c_str()), wrap,
                              0, 0);
}

void UIItemCollectionWnd::AddExpiryLine() {
    const std::string date = FormatExpiryDate(GetMsgStr(kMsgExpiryDate), m_item.m_expireTime);
    const std::string line = FormatChecked(GetMsgStr(kMsgExpiryLine), {date});
    if (MixedCharset())
        AddLine(CharsetPrefix() + line, 32);
    else
        AddLine(line, PlainWrap(32));
}

void UIItemCollectionWnd::PlaceBookButtons(bool animate) {
    if (!Carries(m_item))
        return;
    const bool book = IsBookItem(m_item.GetItemId());
    // The buttons are hidden by their place: a book puts them side by side at y = 6, another item
    // at -94, above the window's top edge. With a width of 20 they stand at x = 6 and x = 26.
    for (int i = 0; i < 2; ++i)
        if (UISpriteButton* button = m_bookButtons[i])
            button->Move(6 + i * button->m_w, book ? 6 : -94);
    if (!animate)
        return;
    if (m_bookButtons[1])
        m_bookButtons[1]->m_animate = book ? 1 : 0;
    // 0 doubles as the off switch that OnProcess tests.
    m_bookAnimTime = book ? platform::timeGetTime() : 0;
}

void UIItemCollectionWnd::ShowItem(const ItemInfo& item, bool preview) {
    // Asking again for the item on show closes the window. Equal id text, refine and four slots
    // count as the same item; a preview skips this and is shown again.
    const bool same = item.m_itemName == m_item.m_itemName && item.m_refine == m_item.m_refine &&
                      std::equal(item.m_slots, item.m_slots + 4, m_item.m_slots);
    if (same && !preview) {
        g_windowMgr.DeleteWindow(m_windowId);
        return;
    }
    // Forgets an earlier egg's pet, so ShowPetInfo gives the description alone until SetPetInfo is
    // called.
    m_petLevel = -1;
    m_item = item;
    m_item.m_expireTime = item.m_expireTime;
    // Set ahead of SetHeight, which reads the flag for its limits and layout.
    m_hasCardStrip =
        item.m_identified && !item.IsIdIn9000To10999() && item.IsEquipType() && !item.HasCreator();
    const int height = m_hasCardStrip ? kStripHeight : kPlainHeight;
    if (m_h != height) {
        SetHeight(height);
        SnapToEdges();
    }
    const char* res = item.GetResName();
    m_collectionBitmap = Utf8Text("유저인터페이스\\collection\\") + (res ? res : "") + ".bmp";
    const bool card = IsCardItem(item.GetItemId());
    if (m_viewButton)
        m_viewButton->Move(6, !card ? -94 : preview ? -100 : 6);
    PlaceBookButtons(true);
    if (m_textViewer)
        m_textViewer->ClearItems();
    if (m_item.m_expireTime != 0)
        AddExpiryLine();
    for (const char* line : m_item.GetDescLines()) {
        const std::string text = line ? line : "";
        if (MixedCharset())
            AddLine(CharsetPrefix() + text, 26);
        else
            AddLine(text, PlainWrap(26));
    }
    Invalidate();
    g_windowMgr.BringToTop(this);
    if (preview)
        if (UIWindow* compare = g_windowMgr.GetWindow(kItemParamChangeDisplayWnd))
            compare->SendMsg(this, kWndMsgParamShow,
                             reinterpret_cast<intptr_t>(m_item.m_itemName.c_str()),
                             m_item.m_identified, 0, 0);
}

// Gathers the pet's lines, if a level was set, then the item's description, and replaces the
// viewer's content with them. The strip and height stay as ShowItem left them, and the expiry line
// is not added again.
void UIItemCollectionWnd::ShowPetInfo() {
    std::vector<std::string> lines;
    if (m_petLevel != -1) {
        lines.push_back(m_petName);
        lines.push_back(Utf8Text(m_petNameChanged ? "이름 변경됨" : "이름 변경되지않음"));
        lines.push_back(Utf8Text("레벨 : ") + std::to_string(m_petLevel));
        lines.push_back(Utf8Text("만복도 : ") + GetPetHungerText(m_petFullness));
        lines.push_back(Utf8Text("친밀도 : ") + GetPetIntimacyText(m_petIntimacy));
        lines.push_back(Utf8Text(m_petAccessory ? "악세사리 : 장착됨" : "악세사리 : 장착안됨"));
    }
    for (const char* line : m_item.GetDescLines())
        lines.push_back(line ? line : "");
    if (m_viewButton)
        m_viewButton->Move(6, IsCardItem(m_item.GetItemId()) ? 6 : -94);
    PlaceBookButtons(false);
    if (m_textViewer)
        m_textViewer->ClearItems();
    for (const std::string& line : lines)
        AddLine(line, 26);
    Invalidate();
    g_windowMgr.BringToTop(this);
}

// Opens the reader when a text file named after the id exists: the id 11000 leads to
// book\11000.txt, with the language folder in front for the German service. Without a usable id or
// file, the chat gets a line instead.
void UIItemCollectionWnd::OpenBook(int control) {
    const std::string& id = m_item.m_itemName;
    // The id names a file: only digits reach the path.
    const bool digits =
        !id.empty() && id.size() <= 10 &&
        std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::string path;
    if (digits) {
        CLanguage* language = LangCurrent();
        if (g_serviceType == kServiceGermany && language)
            path = language->GetLanguageFolder() + "book\\" + id + ".txt";
        else
            path = "book\\" + id + ".txt";
    }
    CFile file;
    // Opening the file just tests that it is there. The reader receives the id text and the
    // pressed button's control id, not the path or the open file.
    if (digits && file.Open(path.c_str())) {
        if (UIWindow* book = g_windowMgr.MakeWindow(kBookWnd))
            book->SendMsg(this, kWndMsgBookOpen, reinterpret_cast<intptr_t>(id.c_str()), control, 0,
                          0);
        file.Close();
        return;
    }
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine,
                        reinterpret_cast<intptr_t>(Utf8Text("책이 없습니다").c_str()), 255, 0, 0);
}

void UIItemCollectionWnd::OnProcess() {
    if (m_bookAnimTime == 0)
        return;
    const uint32_t now = platform::timeGetTime();
    // Unsigned subtraction keeps the interval right when the clock wraps: from 0xFFFFFFF0 to 0x60
    // is 112 ms.
    if (now - m_bookAnimTime > kBookFrameMs) {
        if (m_bookButtons[1])
            m_bookButtons[1]->Invalidate();
        m_bookAnimTime = now;
    }
}

intptr_t UIItemCollectionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose) {
            g_windowMgr.DeleteWindow(m_windowId);
        } else if (a == kView) {
            if (UIWindow* illust = g_windowMgr.MakeWindow(kCardItemIllustWnd))
                illust->SendMsg(this, kWndMsgCardShow,
                                reinterpret_cast<intptr_t>(m_item.m_itemName.c_str()),
                                m_item.m_identified, 0, 0);
        } else if (a == kBookFirst || a == kBookSecond) {
            OpenBook(int(a));
        }
        return 0;
    case kWndMsgResizeGrip:
        if (a == kResizeBottomRight)
            SetHeight(int(c));
        return 0;
    // a points to the sender's ItemInfo, and null is ignored; any b other than 0 means a preview.
    case kWndMsgShowItem:
        if (a)
            ShowItem(*reinterpret_cast<const ItemInfo*>(a), b != 0);
        return 0;
    case kWndMsgSetText:
        ShowPetInfo();
        return 0;
    case kWndMsgSetUp:
        TakeRecord(m_info, reinterpret_cast<WndRectInfo*>(a), kDescriptionDefaults);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UICombinedCardItemCollectionWnd::OnCreate(int w, int h) {
    UIItemCollectionWnd::OnCreate(w, h);
    // Has to follow the base call, which writes the other id; the close command deletes by
    // m_windowId and would otherwise name the item's window.
    m_windowId = kCombinedCardItemCollectionWnd;
}

// m_info here hides the base's field of the same name, which the base StoreInfo would use, so the
// class needs its own version.
void UICombinedCardItemCollectionWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

intptr_t UICombinedCardItemCollectionWnd::SendMsg(UIWindow* sender, int message, intptr_t a,
                                                  intptr_t b, intptr_t c, intptr_t d) {
    if (message == kWndMsgSetUp) {
        // Taken ahead of the base so that the record lands in this class's m_info and the card's
        // defaults apply, with y = 278 instead of 126.
        TakeRecord(m_info, reinterpret_cast<WndRectInfo*>(a), kCardDefaults);
        return 0;
    }
    return UIItemCollectionWnd::SendMsg(sender, message, a, b, c, d);
}
