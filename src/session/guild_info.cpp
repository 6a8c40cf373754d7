/*
 * Keeps the client's one record of the player's guild and writes guild emblems to a cache folder.
 * The record is mostly plain lists, searched from the front by id or name. Single edits such as
 * removing a member or a relation raise a GuildChanged event when they find their entry;
 * AddMember, ClearMembers, UpdatePosition, UpdateMemberShares and Clear raise none, so a caller
 * that fills the lists has to announce the change itself. Position titles sit in a map of their
 * own, which must be filled before members' titles are looked up in it.
 */
#include "session/guild_info.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/app_globals.h"
#include "common/valid_file_name.h"
#include "platform/files/temporary_file.h"
#include "session/game_session.h"
#include "session/session_events.h"

CGuildInfo g_guildInfo;
int g_isNewGuildInfo = 0;

namespace {

void Refresh() {
    session_events::GuildChanged();
}

} // namespace

CGuildInfo::CGuildInfo() {
    // The default member initialisers have run by now, so Clear reads an online count of 0 here,
    // not an unset value.
    Clear();
}

CGuildInfo::~CGuildInfo() = default;

void CGuildInfo::Clear() {
    const int online = m_onlineCount;
    m_name.clear();
    m_masterName.clear();
    m_noticeSubject.clear();
    m_noticeBody.clear();
    m_siteName.clear();
    m_level = m_memberCount = m_maxMembers = m_averageLevel = 0;
    m_exp = m_points = m_tendencyX = m_tendencyY = m_money = 0;
    m_guildId = m_emblemVersion = m_canInvite = m_canExpel = m_isMaster = 0;
    m_relationsLoaded = m_membersLoaded = m_positionsLoaded = 0;
    // All bits set leaves each tab of the guild window enabled in the meantime.
    m_guildMenuMask = 0xFFFFFFFFu; // not known until the server says
    m_positions.clear();
    m_members.clear();
    m_relations.clear();
    m_banished.clear();
    m_positionTitles.clear();
    m_pendingMemberPositions.clear();
    m_pendingPositionEdits.clear();
    m_onlineCount = online;
}

void CGuildInfo::AddMember(const GuildMember& member) {
    m_members.push_back(member);
}

void CGuildInfo::ClearMembers() {
    m_members.clear();
}

// Removes the first member of that name and returns 1, or returns 0 with no event if there is
// none. Erasing invalidates the iterator, so the loop must be left at once. The separate
// m_memberCount is not adjusted.
int CGuildInfo::RemoveMember(const std::string& name) {
    for (auto it = m_members.begin(); it != m_members.end(); ++it)
        if (it->m_memberName == name) {
            m_members.erase(it);
            Refresh();
            return 1;
        }
    return 0;
}

void CGuildInfo::SetMemberOnline(int accountId, int online) {
    for (GuildMember& m : m_members)
        if (m.m_accountId == accountId) {
            m.m_online = online;
            Refresh();
            return;
        }
}

void CGuildInfo::UpdateMemberStatus(int online, int charId, int sex, int headStyle,
                                    int headPalette) {
    for (GuildMember& m : m_members)
        if (m.m_charId == charId) {
            // The values are cut to 16 bits and sign-extended back into int fields, so 65535 is
            // stored as -1.
            m.m_online = int16_t(online);
            m.m_sex = int16_t(sex);
            m.m_headStyle = int16_t(headStyle);
            m.m_headPalette = int16_t(headPalette);
            Refresh();
            return;
        }
}

void CGuildInfo::SetMemberPosition(int accountId, int charId, int positionId) {
    // Account and character must both match, since one account can own several characters.
    for (GuildMember& m : m_members)
        if (m.m_accountId == accountId && m.m_charId == charId) {
            m.m_positionId = positionId;
            // Indexing the map adds an empty title for an unknown position id, so the member then
            // shows no title and the map grows by one entry.
            m.m_positionTitle = m_positionTitles[positionId];
            Refresh();
            return;
        }
}

// Replaces the whole entry with the same id; an unknown id is ignored, not added. Titles in
// m_positionTitles and in the members stay as they were.
void CGuildInfo::UpdatePosition(const GuildPosition& position) {
    for (GuildPosition& p : m_positions)
        if (p.m_positionId == position.m_positionId) {
            p = position;
            return;
        }
}

void CGuildInfo::AddBanished(const GuildBanished& record) {
    m_banished.push_back(record);
    Refresh();
}

void CGuildInfo::RemoveRelation(int otherGuildId, int relation) {
    // The relation kind is part of the key, so removing an alliance leaves a hostile entry for the
    // same guild in place.
    for (auto it = m_relations.begin(); it != m_relations.end(); ++it)
        if (it->m_otherGuildId == otherGuildId && it->m_relation == relation) {
            m_relations.erase(it);
            Refresh();
            return;
        }
}

int CGuildInfo::CountRelations(int relation) const {
    int n = 0;
    for (const GuildRelation& r : m_relations)
        n += r.m_relation == relation;
    return n;
}

// Gives each member its percentage of the guild's summed contribution and looks its position title
// up again. Contributions of 30 and 10 give a total of 40 and shares of 75 and 25. Run it once
// both the members and the titles are loaded.
void CGuildInfo::UpdateMemberShares() {
    // Summing in double keeps large contributions from overflowing an int and loses less to
    // rounding than a float sum.
    double sum = 0;
    for (const GuildMember& m : m_members)
        sum += m.m_contribution;
    const float total = float(sum);
    for (GuildMember& m : m_members) {
        // A guild without contributions has a total of 0, and the test avoids dividing by it.
        m.m_share = total == 0.0f ? 0.0f : float(m.m_contribution) * 100.0f / total;
        m.m_positionTitle = m_positionTitles[m.m_positionId];
    }
}

// The file name comes from the server's name, so it is made a plain name, every path is checked
// to stay in the cache folder, old versions are found by listing and exact prefix, and the new
// file replaces any old one only once it is whole.
bool CGameSession::SaveEmblemFile(const uint8_t* data, size_t length, int guildId, int version) {
    namespace fs = std::filesystem;
    // The version is noted before the data is checked, so it changes even when nothing gets saved.
    if (guildId == g_guildInfo.m_guildId)
        g_guildInfo.m_emblemVersion = version;
    if (!data || length == 0 || length > kMaxEmblemBytes)
        return false;
    std::error_code ec;
    const fs::path folder =
        (fs::path(g_baseDir[0] ? g_baseDir : ".") / "_tmpEmblem").lexically_normal();
    fs::create_directories(folder, ec);
    // An existing folder is no error for create_directories, so the outcome is judged by whether a
    // folder is there now.
    if (!fs::is_directory(folder, ec))
        return false;
    std::string server = m_serverName;
    MakeValidFileName(server);
    const std::string prefix = server + "_" + std::to_string(guildId) + "_";
    const std::string name = prefix + std::to_string(version) + ".ebm";
    const fs::path target = (folder / name).lexically_normal();
    if (target.parent_path() != folder)
        return false;

    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        // For server Alpha and guild 12 the prefix is Alpha_12_, nine characters, so a match needs
        // at least 14: the prefix, one version character and the extension. The closing underscore
        // keeps guild 1 from matching the files of guild 12.
        if (file.size() <= prefix.size() + 4 || file.compare(0, prefix.size(), prefix) != 0 ||
            file.compare(file.size() - 4, 4, ".ebm") != 0)
            continue;
        const std::string middle = file.substr(prefix.size(), file.size() - prefix.size() - 4);
        // The minus sign is allowed because the version is a signed int.
        if (middle.find_first_not_of("-0123456789") != std::string::npos)
            continue;
        // A read-only file can refuse deletion on Windows, so write permission is added first.
        // Errors land in ec and are not looked at, so a file that stays behind does not stop the
        // save.
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(entry.path(), ec);
    }

    const fs::path temp = folder / (name + ".tmp");
    bool written = false;
    {
        // The inner block closes the stream before the commit, because Windows normally will not
        // rename a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        // Flushing before the result is taken brings out write errors that buffering would hide
        // until the close.
        written =
            bool(out.write(reinterpret_cast<const char*>(data), std::streamsize(length)).flush());
    }
    return platform::CommitTemporaryFile(temp.string(), target.string(), written);
}
