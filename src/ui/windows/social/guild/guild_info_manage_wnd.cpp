/*
 * Shows the guild's basic data, emblem, tendency chart and relations, and lets the master change
 * the emblem, end a relation or start disbanding. What it draws comes from g_guildInfo, which
 * OnCreate asks the server to fill; the guild id and emblem version are copied and renewed by
 * kWndMsgRefreshState. An emblem goes from the folder listing through a drop-down to ChooseEmblem,
 * which has the file checked and packed before it is sent. A right click on a relation stores the
 * selected row, opens the menu, and the menu's answer leads to BreakRelation.
 */
#include "ui/windows/social/guild/guild_info_manage_wnd.h"

#include <algorithm>
#include <cmath>
#include <zlib.h>

#include "app/app_globals.h"
#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/emblem_res.h"
#include "files/res_mgr.h"
#include "platform/files/file_io.h"
#include "platform/files/folders.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kEditEmblem = 232, kDisband = 402;
constexpr int kBreakRelation = 27;
constexpr int kMsgBreakRelation = 351;
constexpr int kFont = 12;
constexpr int kEmblemSide = 24;
// Three rows of 16 pixels make 48, the height of the two relation boxes in OnDraw. OnRBtnUp has
// the same area written out as numbers, so they must change together.
constexpr int kRelationRows = 3, kRelationRowH = 16;
constexpr int kAllyTop = 157, kHostileTop = 231;

void Text(UIWindow& w, int x, int y, const std::string& text) {
    w.TextOutA(x, y, text.c_str(), 0, 0, kFont, 0);
}

// A name the listing gave: no folder part and nothing that climbs.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string::npos;
}

} // namespace

// Checks the file step by step, and the first failure decides the result. out is emptied at the
// start and filled only on success, so a refusal cannot leave the bytes of an earlier picture in
// it. The name must be plain and also appear in listed.
EmblemRefusal PrepareEmblemUpload(const std::string& folder, const std::string& name,
                                  const std::vector<std::string>& listed,
                                  std::vector<uint8_t>& out) {
    out.clear();
    if (!IsPlainName(name) || std::find(listed.begin(), listed.end(), name) == listed.end())
        return EmblemRefusal::kBadName;
    const int fd = platform::OpenForReading(ToLocalPath((folder + name).c_str()));
    if (fd < 0)
        return EmblemRefusal::kUnreadable;
    uint64_t size = 0;
    if (!platform::RegularFileSize(fd, &size)) {
        platform::CloseFile(fd);
        return EmblemRefusal::kUnreadable;
    }
    // Tested before the buffer is sized, so that a huge file is refused without being loaded.
    if (size > kMaxEmblemFileBytes) {
        platform::CloseFile(fd);
        return EmblemRefusal::kTooBig;
    }
    std::vector<uint8_t> file(static_cast<size_t>(size));
    // An empty file skips ReadAll and counts as read; the check for an empty buffer below then
    // refuses it as kUnreadable.
    const bool read = size == 0 || platform::ReadAll(fd, file.data(), file.size(), 0);
    platform::CloseFile(fd);
    if (!read || file.empty())
        return EmblemRefusal::kUnreadable;
    CBitmapRes picture;
    if (!picture.LoadFromBuffer(name.c_str(), file.data(), file.size(), false) ||
        picture.m_width != kEmblemSide || picture.m_height != kEmblemSide)
        return EmblemRefusal::kNotEmblem;
    // compressBound gives the largest size the packed data can reach, so the buffer has room.
    // compress then sets packed to the real length, which is tested against the limit and used to
    // cut the buffer. The whole file is packed, not the decoded pixels.
    uLongf packed = compressBound(uLong(file.size()));
    std::vector<uint8_t> buffer(static_cast<size_t>(packed));
    if (compress(buffer.data(), &packed, file.data(), uLong(file.size())) != Z_OK ||
        packed > kMaxEmblemUploadBytes)
        return EmblemRefusal::kTooLong;
    buffer.resize(size_t(packed));
    out.swap(buffer);
    return EmblemRefusal::kNone;
}

void TendencyDot(int horizontal, int vertical, int& x, int& y) {
    // The chart was laid out with single-precision products; in double some dots land a pixel
    // off.
    const float factor = 0.42f;
    // volatile makes the product be stored as a real float. For 100 the float result rounds to 42,
    // which puts the dot at x 109 or y 190; kept in double, 100 times the same factor stays just
    // under 42 and truncates to 41. Positive values move the dot right and up.
    const volatile float h = float(horizontal) * -factor;
    const volatile float v = float(vertical) * factor;
    x = 67 - int(std::trunc(h));
    y = 232 - int(std::trunc(v));
}

UIGuildInfoManageWnd::UIGuildInfoManageWnd()
    : m_guildId(g_guildInfo.m_guildId), m_emblemVersion(g_guildInfo.m_emblemVersion) {}

std::string UIGuildInfoManageWnd::EmblemFolder() {
    return std::string(g_baseDir[0] ? g_baseDir : ".") + "\\emblem\\";
}

void UIGuildInfoManageWnd::OnCreate(int w, int h) {
    MakeTabBar();
    m_allySelected = m_hostileSelected = -1;
    RequestGuildBasics();
    g_guildInfo.m_relationsLoaded = 1;
    GuildModeMsg(MM_REQ_GUILD_MENU, 0);
    g_guildInfo.m_membersLoaded = 1;
    GuildModeMsg(MM_REQ_GUILD_MENU, 1);
    MakeEmblemName();
    // The emblem is requested only when no resource for this id and version is there yet.
    if (!GetResMgr().Exists(m_emblemName.c_str()))
        GuildModeMsg(MM_REQ_GUILD_EMBLEM, m_guildId);
    // Both buttons start outside the window. PlaceMasterButtons below brings them in for a guild
    // master and leaves them out for other members.
    m_editEmblem = MakeStateButton(this, "유저인터페이스\\btn_edit", -200, -200, kEditEmblem);
    m_disband = MakeStateButton(this, "유저인터페이스\\btn_disBand", -200, -200, kDisband);
    (void)w;
    (void)h;
    PlaceMasterButtons();
}

void UIGuildInfoManageWnd::MakeEmblemName() {
    m_emblemName = g_session.GetEmblemFileName(m_guildId, m_emblemVersion);
}

void UIGuildInfoManageWnd::PlaceMasterButtons() {
    const bool master = g_guildInfo.m_isMaster != 0;
    if (m_editEmblem) {
        if (master)
            m_editEmblem->Move(m_w - m_editEmblem->m_w - 8, 69);
        else
            m_editEmblem->Move(-200, -200);
    }
    if (m_disband) {
        if (master)
            m_disband->Move(m_w - m_disband->m_w - 15, m_h - m_disband->m_h - 5);
        else
            m_disband->Move(-200, -200);
    }
}

void UIGuildInfoManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const CGuildInfo& g = g_guildInfo;
    Text(*this, 8, 49, FormatChecked("%s : %s", {GetMsgStr(328), g.m_name}));
    Text(*this, 8, 65, FormatChecked("%s : %d", {GetMsgStr(329), g.m_level}));
    Text(*this, 8, 81, FormatChecked("%s : %s", {GetMsgStr(330), g.m_masterName}));
    const std::string members =
        FormatChecked("%s : %d / %d", {GetMsgStr(331), g.m_memberCount, g.m_maxMembers});
    Text(*this, 8, 97, members);
    Text(*this, 8, 113, FormatChecked("%s : %d", {GetMsgStr(332), g.m_averageLevel}));
    Text(*this, 8, 129, FormatChecked("%s : %s", {GetMsgStr(333), g.m_siteName}));
    Text(*this, 8, 161, GetMsgStr(334));

    CBitmapRes* online = LoadUIBitmap("유저인터페이스\\basic_interface\\grp_online.bmp");
    if (g_serviceType == 0) {
        DrawBitmap(128, 95, online, true);
        Text(*this, 138, 97, FormatChecked("   %d", {g.m_onlineCount}));
    } else {
        const int lineW = GetTextWidth(members.c_str(), 0, 0, kFont, false);
        DrawBitmap(lineW + 16, 95, online, true);
        const int pictureW = online ? online->m_width : 0;
        Text(*this, lineW + pictureW + 16, 97, FormatChecked(" %d", {g.m_onlineCount}));
    }

    Text(*this, 200, 49, FormatChecked("%s : %d", {GetMsgStr(335), g.m_exp}));
    Text(*this, 200, 73, GetMsgStr(336));
    Text(*this, 200, 97, FormatChecked("%s : %d", {GetMsgStr(337), g.m_points}));
    Text(*this, 200, 139, GetMsgStr(338));
    Text(*this, 200, 213, GetMsgStr(339));

    DrawBox(299, 64, 26, 26, ColorChipColorRef(6, 2));
    if (!m_emblemName.empty() && GetResMgr().Exists(m_emblemName.c_str()))
        if (auto* emblem = dynamic_cast<CEmblemRes*>(GetResMgr().GetRes(m_emblemName.c_str())))
            DrawBitmap(300, 65, &emblem->m_bitmap, true);

    DrawBox(23, 188, 90, 90, ColorChipColorRef(14, 6));
    DrawBox(24, 189, 88, 88, ColorChipColorRef(6, 2));
    DrawBox(67, 189, 2, 88, ColorChipColorRef(22, 2));
    DrawBox(24, 232, 88, 2, ColorChipColorRef(22, 2));
    int dotX = 0, dotY = 0;
    TendencyDot(g.m_tendencyX, g.m_tendencyY, dotX, dotY);
    DrawBox(dotX, dotY, 2, 2, ColorChipColorRef(2, 2));
    Text(*this, 63, 176, "R");
    Text(*this, 11, 227, "V");
    Text(*this, 64, 281, "W");
    Text(*this, 116, 227, "F");

    DrawBox(200, 155, 168, 48, ColorChipColorRef(14, 6));
    DrawRelations(0, kAllyTop, m_allySelected);
    DrawBox(200, 229, 168, 48, ColorChipColorRef(14, 6));
    DrawRelations(1, kHostileTop, m_hostileSelected);
}

// Relations of both kinds share one vector, so row counts only the matching entries. Drawing stops
// after three rows. BreakRelation counts in the same way, and the two must agree or a click would
// end another relation than the one marked.
void UIGuildInfoManageWnd::DrawRelations(int relation, int top, int selected) {
    int row = 0;
    for (const GuildRelation& r : g_guildInfo.m_relations) {
        if (r.m_relation != relation)
            continue;
        const int y = top + kRelationRowH * row;
        if (y >= top + kRelationRowH * kRelationRows)
            break;
        if (row == selected)
            DrawBox(204, y, 80, 16, ColorChipColorRef(6, 2));
        Text(*this, 204, y, r.m_otherGuildName);
        ++row;
    }
}

// Selects the relation under the point and opens its menu. The y ranges keep row within 0 to 2:
// 158 gives 1 / 16 = 0 and 204 gives 47 / 16 = 2. Both selections are cleared first, so at most
// one is set. A click below the last entry still stores its row but opens no menu.
void UIGuildInfoManageWnd::OnRBtnUp(int x, int y) {
    if (x <= 200 || x >= 288)
        return;
    int relation = -1, row = 0;
    if (y >= 158 && y <= 204) {
        relation = 0;
        row = (y - kAllyTop) / kRelationRowH;
    } else if (y >= 232 && y <= 278) {
        relation = 1;
        row = (y - kHostileTop) / kRelationRowH;
    } else {
        return;
    }
    const int count = g_guildInfo.CountRelations(relation);
    m_allySelected = m_hostileSelected = -1;
    if (count > 0) {
        (relation == 0 ? m_allySelected : m_hostileSelected) = row;
        if (row < count)
            SendMsg(this, kWndMsgMemberMenu, 0, 0, 0, 0);
    }
    Invalidate();
}

void UIGuildInfoManageWnd::ListEmblemFiles() {
    m_emblemFiles.clear();
    ListFiles(m_emblemFiles, EmblemFolder().c_str(), "*.bmp");
}

// Only a packed picture over the upload limit, or one that fails to pack, brings a message; the
// other refusals just return false.
bool UIGuildInfoManageWnd::LoadEmblemFile(const std::string& name) {
    m_emblemBytes.clear();
    const EmblemRefusal refusal =
        PrepareEmblemUpload(EmblemFolder(), name, m_emblemFiles, m_emblemBytes);
    if (refusal == EmblemRefusal::kTooLong)
        g_windowMgr.ErrorMsg("The emblem picture is too large to upload.", 0, 1, 0, 0, nullptr);
    return refusal == EmblemRefusal::kNone;
}

// The index comes from the drop-down and refers to m_emblemFiles as it was listed when that
// opened. The packed bytes stay in a member, and the emblem is requested again after the
// registration has been sent.
void UIGuildInfoManageWnd::ChooseEmblem(int index) {
    if (index < 0 || size_t(index) >= m_emblemFiles.size())
        return;
    const std::string name = m_emblemFiles[size_t(index)];
    if (name.empty() || !LoadEmblemFile(name))
        return;
    GuildModeMsg(MM_REQ_REGISTER_EMBLEM, reinterpret_cast<intptr_t>(m_emblemBytes.data()),
                 intptr_t(m_emblemBytes.size()), g_guildInfo.m_guildId);
    GuildModeMsg(MM_REQ_GUILD_EMBLEM, g_guildInfo.m_guildId);
}

// Finds the entry behind the selected row in the current data, so if the list has become shorter
// since the click, the loop ends without a request. An entry whose other guild id is 0 is not sent
// either.
void UIGuildInfoManageWnd::BreakRelation() {
    const int relation = m_allySelected >= 0 ? 0 : m_hostileSelected >= 0 ? 1 : -1;
    if (relation < 0)
        return;
    const int selected = relation == 0 ? m_allySelected : m_hostileSelected;
    int row = 0;
    for (const GuildRelation& r : g_guildInfo.m_relations) {
        if (r.m_relation != relation)
            continue;
        if (row >= kRelationRows)
            break;
        if (row == selected) {
            if (r.m_otherGuildId != 0)
                GuildModeMsg(MM_REQ_DELETE_RELATED_GUILD, r.m_otherGuildId, relation);
            return;
        }
        ++row;
    }
}

intptr_t UIGuildInfoManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                       intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose) {
            g_windowMgr.DeleteWindow(kGuildWnd);
            return 0;
        }
        if (a == kEditEmblem) {
            // An open drop-down is closed before the folder is listed again, since its rows would
            // no longer match m_emblemFiles. The new one is 16 pixels high per file up to 160: 4
            // files give 64, 12 give 160.
            if (g_windowMgr.GetWindow(kComboBoxWnd))
                g_windowMgr.DeleteWindow(kComboBoxWnd);
            ListEmblemFiles();
            const int n = int(m_emblemFiles.size());
            if (n > 0)
                OpenDropDown(m_emblemFiles, 160, std::min(16 * n, 160), m_w - 163, 86);
            return 0;
        }
        if (a == kDisband) {
            g_windowMgr.MakeWindow(kCreateGuildWnd2);
            return 0;
        }
        break;
    case kWndMsgListSelected:
        ChooseEmblem(int(a));
        return 0;
    case kWndMsgMenuChosen:
        // The chosen index is checked against the menu's items before it is used, and anything but
        // the break command is ignored.
        if (a >= 0 && size_t(a) < m_menuItems.size() &&
            m_menuItems[size_t(a)].command == kBreakRelation)
            BreakRelation();
        return 0;
    case kWndMsgMemberMenu: {
        std::vector<GuildMenuItem> items;
        // Members who are not the master pass an empty list to OpenMenu, so they are offered no
        // way to end a relation.
        if (g_guildInfo.m_isMaster)
            items.push_back({GetMsgStr(kMsgBreakRelation), kBreakRelation});
        OpenMenu(items);
        return 0;
    }
    case kWndMsgRefreshState:
        // Id and version must be renewed before MakeEmblemName, which builds the file name from
        // both. The buttons are placed again because the master flag may have changed.
        m_guildId = g_guildInfo.m_guildId;
        m_emblemVersion = g_guildInfo.m_emblemVersion;
        MakeEmblemName();
        PlaceMasterButtons();
        InvalidateTree();
        return 0;
    default:
        break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}
