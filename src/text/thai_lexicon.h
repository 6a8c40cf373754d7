#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The Thai lexicon: a trie of words in code page 874, built from a word list and packed into a
// compact form (3-byte child offsets, single-child runs as chains) that is searched in place.
class CThaiLexicon {
public:
    static constexpr size_t kHeaderSize = 280;

    // ---- building: the lexicon file comes built; only tests build lexicons ----
    // Adds a word to the build trie. Words hold bytes of 32 or more (lower bytes mark the
    // compact form's flags); false for an empty word or one with such a byte.
    bool AddWord(std::string_view word);
    // Packs the build trie into the compact trie and fills the header. False when the trie is
    // too large for 22-bit offsets.
    bool Compact();
    // Appends the header and the compact trie to a file; the bytes form is for tests.
    bool WriteFile(const std::string& path) const;
    void WriteBytes(std::vector<uint8_t>& out) const;

    // ---- reading ----
    // Reads "..\ftwrk.lex"-style files through the file layer. On any failure the lexicon stays
    // empty.
    bool ReadFile(const std::string& name);
    bool ReadBytes(const std::vector<uint8_t>& bytes);

    bool HasData() const { return !m_data.empty(); }
    bool Contains(std::string_view word) const;

    // Calls found(length) for every word of the lexicon that is a prefix of text, shortest
    // first; returns the longest such length (0 when none).
    template <typename Found> size_t Walk(std::string_view text, Found&& found) const;

    int GetWordCount() const { return m_wordCount; }
    const std::vector<uint8_t>& GetData() const { return m_data; }

private:
    struct BuildNode {
        uint8_t byte = 0;
        bool wordEnd = false;
        int nextSibling = -1;
        int firstChild = -1;
    };

    void WriteTable(int first, bool parentWordEnd, std::vector<uint8_t>& out) const;
    void WriteRecord(int node, std::vector<uint8_t>& out) const;
    void Clear();

    int m_buildRoot = -1;
    std::vector<BuildNode> m_nodes;
    int m_wordCount = 0;
    int m_nodeCount = 0;
    std::vector<uint8_t> m_data;
    uint8_t m_header[kHeaderSize] = {};
};

template <typename Found> size_t CThaiLexicon::Walk(std::string_view text, Found&& found) const {
    const size_t size = m_data.size();
    auto at = [&](size_t p) -> int { return p < size ? m_data[p] : -1; };
    size_t best = 0;
    size_t table = 0;
    size_t i = 0;
    while (i < text.size() && !m_data.empty()) {
        const int c = static_cast<uint8_t>(text[i]);
        // Find the entry of the text byte in the sibling table.
        size_t record = 0;
        bool matched = false;
        for (size_t e = table;; e += 3) {
            const int b0 = at(e);
            if (b0 < 0 || (b0 & 0x40))
                return best;
            const int b1 = at(e + 1), b2 = at(e + 2);
            if (b1 < 0 || b2 < 0)
                return best;
            const size_t offset = (static_cast<size_t>(b0 & 0x3F) << 16) | (b1 << 8) | b2;
            const int first = at(offset);
            if (first < 0)
                return best;
            const int nodeByte = first >= 32 ? first : at(offset + 1);
            if (nodeByte < 0 || nodeByte > c)
                return best;
            if (nodeByte == c) {
                record = offset;
                matched = true;
                break;
            }
        }
        if (!matched)
            return best;
        if (at(record) >= 32) {
            ++i;
            table = record + 1;
            const int flag = at(table);
            if (flag < 0)
                return best;
            if (flag & 0x80) {
                best = i;
                found(i);
            }
            continue;
        }
        // A chain: n characters, each perhaps followed by a flag byte.
        const int n = at(record);
        size_t p = record + 1;
        bool continues = false;
        for (int k = 0; k < n; ++k) {
            if (i >= text.size() || at(p) != static_cast<uint8_t>(text[i]))
                return best;
            ++i;
            ++p;
            const int flag = at(p);
            if (flag >= 0 && flag < 32) {
                ++p;
                if (flag & 2) {
                    best = i;
                    found(i);
                }
                if (flag & 4) {
                    continues = true;
                    break;
                }
            }
        }
        if (!continues)
            return best;
        table = p;
    }
    return best;
}
