#pragma once
// The replay file named on the command line. Only the path is kept so far.

#include <string>

class CReplayFileMgr {
public:
    static CReplayFileMgr* GetInstance();
    // Keeps at most 259 characters.
    void SetFilePath(const std::string& path);
    const std::string& GetFilePath() const { return m_path; }

private:
    std::string m_path;
};
