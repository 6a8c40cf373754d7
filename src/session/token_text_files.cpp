#include "session/token_text_files.h"

#include <fstream>
#include <iterator>

namespace {

// Until the file layer is wired in here, the data folder is not reachable: nothing exists and
// nothing reads. Local files are plain disk files.
class CDefaultTextFileSource final : public CTextFileSource {
public:
    bool FileExists(const std::string&) override { return false; }
    bool ResourceExists(const std::string&) override { return false; }
    bool ReadFile(const std::string&, std::vector<char>& bytes) override {
        bytes.clear();
        return false;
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
    g_source = source ? source : &g_defaultSource;
}
