/*
 * Routes the text module's file access through one replaceable source. g_source starts at the
 * built-in one, which reads data files through CFile and local files through a stream. Callers ask
 * TextFiles() at each use, so a swap takes effect at the next call.
 */
#include "text/token_text_files.h"

#include <fstream>
#include <iterator>

#include "files/file.h"
#include "files/res_mgr.h"

namespace {

// The data folder through the file layer and the resource manager; local files are plain disk
// files of the current folder.
class CDefaultTextFileSource final : public CTextFileSource {
public:
    bool FileExists(const std::string& name) override { return ::FileExists(name.c_str(), false); }
    bool ResourceExists(const std::string& name) override {
        return GetResMgr().Exists(name.c_str());
    }
    bool ReadFile(const std::string& name, std::vector<char>& bytes) override {
        bytes.clear();
        CFile file;
        if (!file.Open(name.c_str(), CFile::kModeRead))
            return false;
        const auto* data = reinterpret_cast<const char*>(file.GetData());
        if (data)
            bytes.assign(data, data + file.GetSize());
        // Null data is a failure unless the file is empty, when there is nothing to point to.
        return data != nullptr || file.GetSize() == 0;
    }
    bool ReadLocalTextFile(const std::string& name, std::vector<char>& bytes) override {
        bytes.clear();
        std::ifstream in(name, std::ios::binary);
        if (!in)
            return false;
        std::vector<char> raw((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        if (in.bad())
            return false;
        for (size_t i = 0; i < raw.size(); ++i) {
            // Only a CR in front of an LF goes; a lone one stays, so "a\r\nb\rc" becomes
            // "a\nb\rc".
            if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
                continue;
            bytes.push_back(raw[i]);
        }
        return true;
    }
};

CDefaultTextFileSource g_defaultSource;
CTextFileSource* g_source = &g_defaultSource;

} // namespace

CTextFileSource& TextFiles() {
    return *g_source;
}

void SetTextFiles(CTextFileSource* source) {
    // The source is borrowed, not owned: the caller must keep it alive while it is installed.
    g_source = source ? source : &g_defaultSource;
}
