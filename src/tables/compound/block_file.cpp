/*
 * Reads, writes and rearranges the fixed-size blocks of one disk file through a single binary
 * stream. Opening measures the file and derives a block count from its size, and the block
 * operations check their numbers against that count. Swapping, moving and inserting are built from
 * whole-block reads and writes in place, while removal rebuilds the file beside the old one and
 * reopens the stream. Closing resets the block size to 512, so another size has to be set after
 * opening.
 */
#include "tables/compound/block_file.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/folders.h"
#include "platform/files/temporary_file.h"
#include "tables/table_text.h"

bool BlockFile::Open(const std::u16string& path, int mode) {
    return Open(table_text::Narrow(path), mode);
}

bool BlockFile::Open(const std::string& path, int mode) {
    Close();
    if (!(mode & (kRead | kWrite)))
        return false;
    m_path = ToLocalPath(path.c_str());
    if (!OpenStream(mode)) {
        Close();
        return false;
    }
    m_mode = mode;
    m_stream.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which counts as an empty file here.
    std::streamoff end = m_stream.tellg();
    m_size = end > 0 ? static_cast<uint64_t>(end) : 0;
    m_stream.clear();
    CountBlocks();
    return true;
}

bool BlockFile::OpenStream(int mode) {
    m_stream.close();
    m_stream.clear();
    // Writing never truncates here: a write-only open still keeps the file's blocks.
    std::ios::openmode flags = std::ios::binary | std::ios::in;
    if (mode & kWrite)
        flags |= std::ios::out;
    m_stream.open(m_path, flags);
    return m_stream.is_open();
}

bool BlockFile::Create(const std::u16string& path) {
    return Create(table_text::Narrow(path));
}

bool BlockFile::Create(const std::string& path) {
    Close();
    std::string local = ToLocalPath(path.c_str());
    {
        // The inner scope closes this stream before Open takes the same file again. An existing
        // file loses its content here.
        std::ofstream empty(local, std::ios::binary | std::ios::trunc);
        if (!empty.is_open())
            return false;
    }
    return Open(path, kRead | kWrite);
}

void BlockFile::Close() {
    m_stream.close();
    m_stream.clear();
    m_path.clear();
    m_mode = 0;
    m_size = 0;
    m_blockCount = 0;
    m_blockSize = 512;
}

bool BlockFile::IsOpen() const {
    return m_stream.is_open();
}

void BlockFile::SetBlockSize(size_t size) {
    m_blockSize = size ? size : 512;
    CountBlocks();
}

void BlockFile::CountBlocks() {
    // Rounds up so that a short last block counts: 1300 bytes in 512-byte blocks make 3 blocks.
    m_blockCount = static_cast<size_t>((m_size + m_blockSize - 1) / m_blockSize);
}

bool BlockFile::Seek(size_t n) {
    // An error or end-of-file state left by an earlier call would make the seeks fail.
    m_stream.clear();
    auto at = static_cast<std::streamoff>(n) * static_cast<std::streamoff>(m_blockSize);
    m_stream.seekg(at);
    m_stream.seekp(at);
    return !m_stream.fail();
}

// The buffer must hold a whole block, even when the file's last block is short.
bool BlockFile::ReadBlock(size_t n, uint8_t* buffer) {
    if (!CanRead() || n >= m_blockCount || !Seek(n))
        return false;
    std::fill(buffer, buffer + m_blockSize, 0);
    m_stream.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(m_blockSize));
    // The last block of a file may be short; what is missing reads as zeros.
    bool ok = !m_stream.bad() && m_stream.gcount() > 0;
    // Reading a short block sets the end-of-file and fail bits although the read counts as a
    // success.
    m_stream.clear();
    return ok;
}

bool BlockFile::WriteBlock(size_t n, const uint8_t* data) {
    if (!CanWrite() || !Seek(n))
        return false;
    m_stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(m_blockSize));
    m_stream.flush();
    if (m_stream.fail())
        return false;
    // A write at or past the end extends the file, so count and size follow it.
    if (n >= m_blockCount) {
        m_blockCount = n + 1;
        m_size = static_cast<uint64_t>(m_blockCount) * m_blockSize;
    }
    return true;
}

bool BlockFile::SwapBlocks(size_t a, size_t b) {
    if (!CanWrite() || a >= m_blockCount || b >= m_blockCount)
        return false;
    if (a == b)
        return true;
    // Both blocks are in memory before either is written, since the first write destroys block a.
    std::vector<uint8_t> first(m_blockSize), second(m_blockSize);
    return ReadBlock(a, first.data()) && ReadBlock(b, second.data()) &&
           WriteBlock(a, second.data()) && WriteBlock(b, first.data());
}

bool BlockFile::MoveBlock(size_t from, size_t to) {
    if (!CanWrite() || from >= m_blockCount || to >= m_blockCount)
        return false;
    // Swapping with one neighbour at a time keeps the order of the others: moving 0 to 2 turns A B
    // C into B A C, then B C A.
    while (from != to) {
        size_t next = from < to ? from + 1 : from - 1;
        if (!SwapBlocks(from, next))
            return false;
        from = next;
    }
    return true;
}

bool BlockFile::InsertBlock(size_t n, const uint8_t* data) {
    if (!CanWrite())
        return false;
    if (n >= m_blockCount)
        return WriteBlock(n, data);
    // The blocks from n on move up by one, the last first.
    std::vector<uint8_t> buffer(m_blockSize);
    // With 3 blocks and n = 1, block 2 goes to 3 and block 1 to 2. The other direction would
    // overwrite blocks before they were copied.
    for (size_t i = m_blockCount; i-- > n;) {
        if (!ReadBlock(i, buffer.data()) || !WriteBlock(i + 1, buffer.data()))
            return false;
    }
    return WriteBlock(n, data);
}

bool BlockFile::RemoveBlock(size_t n) {
    if (!CanWrite() || n >= m_blockCount)
        return false;
    return RemoveBlocks({n});
}

bool BlockFile::RemoveBlocks(const std::vector<size_t>& blocks) {
    if (!CanWrite())
        return false;
    std::vector<uint8_t> kept;
    std::vector<uint8_t> buffer(m_blockSize);
    size_t keptCount = 0;
    // Walking the file rather than the list makes duplicate or out-of-range numbers in the list
    // harmless.
    for (size_t i = 0; i < m_blockCount; ++i) {
        if (std::find(blocks.begin(), blocks.end(), i) != blocks.end())
            continue;
        if (!ReadBlock(i, buffer.data()))
            return false;
        kept.insert(kept.end(), buffer.begin(), buffer.end());
        ++keptCount;
    }
    // The shorter file is written beside the old one and renamed over it, so a failure on
    // the way leaves the old file whole.
    std::string temporary = m_path + ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(kept.data()),
                  static_cast<std::streamsize>(kept.size()));
        out.flush();
        written = out.good();
    }
    // The stream is closed before the file under it is replaced, and must be reopened whether or
    // not the commit succeeded.
    m_stream.close();
    bool committed = platform::CommitTemporaryFile(temporary, m_path, written);
    if (!OpenStream(m_mode)) {
        Close();
        return false;
    }
    if (!committed)
        return false;
    // Kept blocks were padded to full length on reading, so the new size is an exact multiple of
    // the block size.
    m_size = static_cast<uint64_t>(keptCount) * m_blockSize;
    CountBlocks();
    return true;
}
