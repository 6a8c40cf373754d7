#include "replay/replay_file_mgr.h"

CReplayFileMgr* CReplayFileMgr::GetInstance() {
    static CReplayFileMgr instance;
    return &instance;
}

void CReplayFileMgr::SetFilePath(const std::string& path) {
    m_path = path.substr(0, 259);
}

bool CReplayFileMgr::OpenForPlayback(int) {
    return false;
}

void CReplayFileMgr::CloseFile() {}

std::vector<std::string> CReplayFileMgr::ReadFileList() {
    return {};
}
