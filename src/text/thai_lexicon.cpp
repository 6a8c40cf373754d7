/*
 * Keeps a set of words in two forms: a linked trie that AddWord grows, and a packed byte array
 * that searches read. Compact turns the first into the second through WriteTable and WriteRecord,
 * which call each other level by level, so added words stay invisible to Contains until Compact
 * succeeds. A saved lexicon is the 280-byte header followed by the packed bytes; ReadBytes fills
 * only the packed form and drops the build trie.
 */
#include "text/thai_lexicon.h"

#include <cstring>
#include <fstream>

#include "text/token_text_files.h"

namespace {

constexpr size_t kMaxOffset = (size_t{1} << 22) - 1;
// A chain record begins with its length where a single node's record begins with its byte, so the
// length must stay below 32, the smallest byte a word may hold.
constexpr int kMaxChain = 31;

void PutU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

} // namespace

void CThaiLexicon::Clear() {
    m_buildRoot = -1;
    m_nodes.clear();
    m_wordCount = m_nodeCount = 0;
    m_data.clear();
    std::memset(m_header, 0, sizeof(m_header));
}

bool CThaiLexicon::AddWord(std::string_view word) {
    if (word.empty())
        return false;
    // The whole word is checked before a node is added, so a refused word leaves the trie
    // unchanged.
    for (char c : word) {
        if (static_cast<uint8_t>(c) < 32)
            return false;
    }
    // The list being searched is named by its owner: -1 for the top level, else the parent node
    // (indices, since adding a node moves the others).
    int parent = -1;
    int node = -1;
    for (char ch : word) {
        const uint8_t c = static_cast<uint8_t>(ch);
        int previous = -1;
        int at = parent < 0 ? m_buildRoot : m_nodes[parent].firstChild;
        // Sibling lists stay in ascending byte order, as the compact tables need.
        while (at >= 0 && m_nodes[at].byte < c) {
            previous = at;
            at = m_nodes[at].nextSibling;
        }
        if (at < 0 || m_nodes[at].byte != c) {
            BuildNode fresh;
            fresh.byte = c;
            fresh.nextSibling = at;
            m_nodes.push_back(fresh);
            const int added = static_cast<int>(m_nodes.size()) - 1;
            if (previous >= 0) {
                m_nodes[previous].nextSibling = added;
            } else if (parent >= 0) {
                m_nodes[parent].firstChild = added;
            } else {
                m_buildRoot = added;
            }
            at = added;
        }
        node = at;
        parent = at;
    }
    if (!m_nodes[node].wordEnd) {
        m_nodes[node].wordEnd = true;
        ++m_wordCount;
    }
    m_nodeCount = static_cast<int>(m_nodes.size());
    return true;
}

// Layout: one 3-byte entry per sibling, a closing byte with bit 0x40, then the siblings' records.
// Bit 0x80 tells that the path down to the parent is a word, so a childless node written on its
// own still gets a table: the closing byte 0xC0 alone.
void CThaiLexicon::WriteTable(int first, bool parentWordEnd, std::vector<uint8_t>& out) const {
    const size_t table = out.size();
    int count = 0;
    for (int n = first; n >= 0; n = m_nodes[n].nextSibling)
        ++count;
    out.resize(table + 3 * count);
    out.push_back(parentWordEnd ? 0xC0 : 0x40);
    int index = 0;
    for (int n = first; n >= 0; n = m_nodes[n].nextSibling, ++index) {
        const size_t offset = out.size();
        // Taken afresh for each entry and used up before WriteRecord, since that call grows out
        // and may move its storage.
        uint8_t* entry = out.data() + table + 3 * index;
        entry[0] = static_cast<uint8_t>((parentWordEnd ? 0x80 : 0) | ((offset >> 16) & 0x3F));
        entry[1] = static_cast<uint8_t>(offset >> 8);
        entry[2] = static_cast<uint8_t>(offset);
        WriteRecord(n, out);
    }
}

// The single word "ab" packs to 00 00 04 40 02 61 62 02: an entry pointing at offset 4, the
// closing byte, then a chain of two. After a chain byte, 2 means word end, 4 that a table follows
// and 6 both; a node that is merely passed through gets no flag.
void CThaiLexicon::WriteRecord(int node, std::vector<uint8_t>& out) const {
    // A run of nodes without following siblings, from this last node of its list, is a chain.
    std::vector<int> run{node};
    if (m_nodes[node].nextSibling < 0) {
        for (int child = m_nodes[node].firstChild;
             child >= 0 && m_nodes[child].nextSibling < 0 && run.size() < kMaxChain;
             child = m_nodes[child].firstChild) {
            run.push_back(child);
        }
    }
    if (run.size() == 1) {
        out.push_back(m_nodes[node].byte);
        WriteTable(m_nodes[node].firstChild, m_nodes[node].wordEnd, out);
        return;
    }
    out.push_back(static_cast<uint8_t>(run.size()));
    for (size_t k = 0; k < run.size(); ++k) {
        const BuildNode& n = m_nodes[run[k]];
        out.push_back(n.byte);
        const bool last = k + 1 == run.size();
        if (last && n.firstChild >= 0) {
            out.push_back(n.wordEnd ? 6 : 4);
            WriteTable(n.firstChild, n.wordEnd, out);
        } else if (n.wordEnd || last) {
            out.push_back(2);
        }
    }
}

bool CThaiLexicon::Compact() {
    std::vector<uint8_t> data;
    WriteTable(m_buildRoot, false, data);
    // Offsets past 22 bits have already lost their top bits here, so the local bytes are thrown
    // away and the previous packed form stays.
    if (data.size() > kMaxOffset)
        return false;
    m_data = std::move(data);
    std::memset(m_header, 0, sizeof(m_header));
    m_header[256] = 0xFF;
    m_header[257] = 2;
    m_header[258] = 2;
    PutU32(m_header + 260, static_cast<uint32_t>(m_wordCount));
    PutU32(m_header + 264, static_cast<uint32_t>(m_nodeCount));
    PutU32(m_header + 268, static_cast<uint32_t>(m_nodeCount + 2 * m_wordCount));
    PutU32(m_header + 272, static_cast<uint32_t>(m_data.size()));
    PutU32(m_header + 276, 1);
    return true;
}

void CThaiLexicon::WriteBytes(std::vector<uint8_t>& out) const {
    out.insert(out.end(), m_header, m_header + kHeaderSize);
    out.insert(out.end(), m_data.begin(), m_data.end());
}

bool CThaiLexicon::WriteFile(const std::string& path) const {
    std::vector<uint8_t> bytes;
    WriteBytes(bytes);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool CThaiLexicon::ReadFile(const std::string& name) {
    std::vector<char> bytes;
    if (!TextFiles().ReadFile(name, bytes)) {
        Clear();
        return false;
    }
    return ReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

bool CThaiLexicon::ReadBytes(const std::vector<uint8_t>& bytes) {
    Clear();
    if (bytes.size() < kHeaderSize)
        return false;
    const uint8_t* header = bytes.data();
    const uint32_t words = GetU32(header + 260);
    const uint32_t nodes = GetU32(header + 264);
    const uint32_t check = GetU32(header + 268);
    const uint32_t length = GetU32(header + 272);
    if (check != static_cast<uint32_t>(nodes + 2 * words))
        return false;
    // The subtraction cannot wrap, as shorter input was refused above. Bytes after length are
    // ignored, and offsets inside the data are not checked here; Walk tests them as it reads.
    if (length > bytes.size() - kHeaderSize || length > kMaxOffset + 1)
        return false;
    std::memcpy(m_header, header, kHeaderSize);
    m_data.assign(bytes.begin() + kHeaderSize, bytes.begin() + kHeaderSize + length);
    m_wordCount = static_cast<int>(words);
    m_nodeCount = static_cast<int>(nodes);
    return true;
}

// Walk also reports shorter words, so only a match of the full length counts: with just "ab"
// stored, "abc" reports 2 and gives false.
bool CThaiLexicon::Contains(std::string_view word) const {
    if (word.empty())
        return false;
    bool found = false;
    Walk(word, [&](size_t length) {
        if (length == word.size())
            found = true;
    });
    return found;
}
