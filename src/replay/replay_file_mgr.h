#pragma once
// The replay files of the "Replay" folder: the list to choose from, the selection, the name of
// a new recording, and opening the chosen file through the replay manager. Names typed by the
// player or given on the command line never leave the folder.

#include <cstdint>
#include <string>
#include <vector>

class CReplayMgr;

struct ReplayFileEntry {
    int number = 0; // the %04d of "VelmoranReplay_%04d.vrf", 0 for other names
    std::string name;
};

inline constexpr int kReplayOpenSelected = 32;
inline constexpr int kReplayOpenNamed = 33;
inline constexpr int kReplayOpenNew = 31;
inline constexpr size_t kReplayMaxNameBytes = 80;

class CReplayFileMgr {
public:
    CReplayFileMgr();
    static CReplayFileMgr* GetInstance();

    bool SetReplayMgr(CReplayMgr* mgr);
    // The typed name, or the name given on the command line; false (nothing kept) with the
    // user-defined-name flag off or for a name that could leave the folder.
    bool SetFilePath(const std::string& name);
    const std::string& GetFilePath() const { return m_path; }

    bool RefreshFileList();
    // Null when index is not below the number of entries.
    const char* GetFileName(int index) const;
    int GetFileCount() const { return int(m_files.size()); }
    bool SelectFile(int index);
    int GetSelected() const { return m_selected; }
    bool NameExists() const;
    // 1, or -2 when the typed name exists and the repeated-name check is on.
    int MakeNewFilePath();
    // 32 the selected entry, 33 the named file, any other a new recording: 1, 0, or -2.
    int OpenReplayFile(int command, int unused1 = 0, int unused2 = 0);

    // The folder replays live in ("Replay" under the current folder); only tests move it.
    void SetFolder(const std::string& folder) { m_folder = folder; }
    const std::string& GetFolder() const { return m_folder; }

    // A single name inside the folder: no '/', '\\', ':', "..", control bytes, at most 80 bytes.
    static bool IsSafeName(const std::string& name);
    // The number a listed name carries.
    static int NumberOf(const std::string& name);

    uint8_t m_userDefinedName = 1;
    uint8_t m_repeatedNameCheck = 1;

    // Where the login screens park their server selection while the replay list is shown: the
    // server list (32-byte entries), the account id and the sex.
    std::vector<uint8_t> m_serverList;
    int m_serverCount = 0;
    uint32_t m_accountId = 0;
    int m_sex = 0;

private:
    // The folder path with name, or empty when the result would not stay in the folder.
    std::string PathInFolder(const std::string& name) const;

    int m_selected = -1;
    std::vector<ReplayFileEntry> m_files;
    CReplayMgr* m_mgr = nullptr;
    std::string m_path;
    std::string m_folder = "Replay";
};
