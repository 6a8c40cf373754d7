#pragma once
// The replay file named on the command line. Only the path is kept so far.

#include <cstdint>
#include <string>
#include <vector>

class CReplayFileMgr {
public:
    static CReplayFileMgr* GetInstance();
    // Keeps at most 259 characters.
    void SetFilePath(const std::string& path);
    const std::string& GetFilePath() const { return m_path; }

    // Playback of the chosen file (mode 32: the account part, 33: the whole replay). The reader
    // comes with the replay subsystem: until then no file opens.
    bool OpenForPlayback(int mode);
    void CloseFile();
    // The names of the replay files to choose from.
    std::vector<std::string> ReadFileList();

    // What a replay file carries of the login: the server list (32-byte entries), the account
    // id, the sex and the kind of server it was recorded on.
    std::vector<uint8_t> m_serverList;
    int m_serverCount = 0;
    uint32_t m_accountId = 0;
    int m_sex = 0;
    int m_serverKind = 0;

private:
    std::string m_path;
};
