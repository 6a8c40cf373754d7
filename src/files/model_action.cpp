/*
 * Reads a line-based text whose first word on a line is a keyword, and fills the tables and
 * display values of the resource. State carries over between lines: "#rsxname" appends a model set
 * and makes it current, and later "#action" lines are tied to that set, so line order matters.
 * Parsing adds to what the object already holds.
 */
#include "files/model_action.h"

#include <cstdlib>
#include <new>
#include <sstream>

#include "files/file.h"
#include "files/file_error.h"
#include "files/res_mgr.h"
#include "files/word_tokenizer.h"
#include "platform/code_page_convert.h"

namespace {

// Text that does not start with a number gives 0, not an error.
int32_t Int(const std::string& word) {
    return static_cast<int32_t>(std::atoi(word.c_str()));
}

float Float(const std::string& word) {
    return static_cast<float>(std::atof(word.c_str()));
}

} // namespace

std::unique_ptr<CRes> CRmaRes::Clone() const {
    return std::unique_ptr<CRes>(new (std::nothrow) CRmaRes);
}

bool CRmaRes::Load(const char* path) {
    CFile file;
    if (path && file.Open(path, CFile::kModeRead, true))
        LoadFromText(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    return true;
}

void CRmaRes::LoadFromText(const char* text, size_t size) {
    if (!text)
        return;
    // The text ends at its first zero byte, as a C string read of the file would.
    std::string whole(text, size);
    // Constructing from c_str() measures up to the first zero: the five bytes "ab\0cd" are cut to
    // "ab".
    whole.resize(std::string(whole.c_str()).size());
    std::istringstream stream(whole);
    // Actions listed before the first "#rsxname" are stored with -1, meaning no model set.
    int32_t currentModelSet = -1;
    std::string line;
    CTokenizer words;
    while (std::getline(stream, line)) {
        // An overlong line ends the whole parse; values from earlier lines stay.
        if (line.size() > kMaxLineLength)
            break;
        words.SplitWords(line);
        if (words.empty() || words[0].empty())
            continue;
        const std::string keyword = words[0];
        if (keyword == "#rsxname") {
            m_modelSetNames.push_back(words[1]);
            currentModelSet = static_cast<int32_t>(m_modelSetNames.size() - 1);
        } else if (keyword == "#action") {
            // Parsed as 64 bits so that 4294967296 fails the range check instead of wrapping to 0.
            const long long index = std::atoll(words[1].c_str());
            if (index < 0 || index >= kMaxActions) {
                ReportFileError("Syntax Error in Rma");
                continue;
            }
            // Both tables grow together, so one index fits both. Index 7 on empty tables makes 8
            // entries, with 0 to 6 left at -1.
            if (size_t(index) >= m_actions.size()) {
                m_actions.resize(size_t(index) + 1);
                m_actionModelSets.resize(size_t(index) + 1, -1);
            }
            RmaAction& action = m_actions[size_t(index)];
            // A first value other than -1 means the entry was filled before. The repeat is
            // reported, yet its values still replace the old ones.
            if (action.first != -1)
                ReportFileError(CodePageLiteral("중복되는 액션이 있음", 949));
            // Word order differs from field order: "#action 3 10 20 30" gives third 10, first 20
            // and second 30.
            action.third = Int(words[2]);
            action.first = Int(words[3]);
            action.second = Int(words[4]);
            // A line without further values keeps those an earlier line of the action gave.
            if (words.size() > 5) {
                action.further.clear();
                for (size_t i = 5; i < words.size(); ++i)
                    action.further.push_back(Int(words[static_cast<int>(i)]));
            }
            m_actionModelSets[size_t(index)] = currentModelSet;
        } else if (keyword == "#interiorzoom") {
            m_interiorZoom = Float(words[1]);
        } else if (keyword == "#interioroffsetx") {
            m_interiorOffsetX = Int(words[1]);
        } else if (keyword == "#interioroffsety") {
            m_interiorOffsetY = Int(words[1]);
        } else if (keyword == "#interiorframes") {
            m_interiorFrames[0] = Int(words[1]);
            m_interiorFrames[1] = Int(words[2]);
        } else if (keyword == "#shadowzoom") {
            m_shadowZoom = Float(words[1]);
        } else {
            ReportFileError("Syntax Error in Rma");
        }
    }
}

void CRmaRes::Reset() {
    m_actions.clear();
    m_modelSetNames.clear();
    m_actionModelSets.clear();
}

void RegisterModelActionResources() {
    GetResMgr().SetPrototype("rma", std::make_unique<CRmaRes>());
}
