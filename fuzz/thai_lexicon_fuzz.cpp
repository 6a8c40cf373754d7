// Thai lexicons from arbitrary bytes: the input is the compact trie under a header that passes
// the check, so that walking the trie and breaking text with it meet every shape of damage. An
// input starting with 'H' is a whole file instead, header included.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text/thai_lexicon.h"
#include "text/thai_word_breaker.h"
#include "text/token_text_files.h"

namespace {

// The lexicon file is the fuzzer's input; nothing else exists.
class LexiconSource final : public CTextFileSource {
public:
    bool FileExists(const std::string&) override { return true; }
    bool ResourceExists(const std::string&) override { return false; }
    bool ReadFile(const std::string&, std::vector<char>& bytes) override {
        bytes = data;
        return true;
    }
    bool ReadLocalTextFile(const std::string&, std::vector<char>&) override { return false; }
    std::vector<char> data;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LexiconSource source;
    SetTextFiles(&source);
    std::vector<uint8_t> file;
    if (size > 0 && data[0] == 'H') {
        file.assign(data + 1, data + size);
    } else {
        file.assign(CThaiLexicon::kHeaderSize, 0);
        const uint32_t fields[] = {1, 1, 3, static_cast<uint32_t>(size), 1};
        for (int f = 0; f < 5; ++f)
            for (int i = 0; i < 4; ++i)
                file[260 + 4 * f + i] = static_cast<uint8_t>(fields[f] >> (8 * i));
        file.insert(file.end(), data, data + size);
    }
    source.data.assign(file.begin(), file.end());
    CThaiLexicon lexicon;
    if (!lexicon.ReadBytes(file))
        return 0;
    // Texts from the trie's own bytes reach deep into it.
    const std::vector<uint8_t>& trie = lexicon.GetData();
    const std::string text(trie.begin(), trie.end());
    for (size_t at = 0; at < text.size() && at < 64; ++at)
        (void)lexicon.Contains(std::string_view(text).substr(at, 40));
    CThaiWordBreaker breaker;
    breaker.LoadLexicon();
    const std::string thai = "\xA1\xD2\xE1\xBF\xB9 \xC3\xE9\xCD\xB9 (123) abc\r\n." + text;
    uint8_t out[64];
    (void)breaker.BreakWords(thai.c_str(), static_cast<int>(thai.size()), out, sizeof out, 0);
    (void)breaker.BreakWords(thai.c_str(), static_cast<int>(thai.size()), out, sizeof out, 2);
    return 0;
}
