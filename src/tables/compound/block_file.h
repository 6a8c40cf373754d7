#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A disk file seen as an array of fixed-size blocks, with the structural operations the
// compound-document layer needs to keep its files without holes.
class BlockFile {
public:
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;

    BlockFile() = default;
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    // Wide paths are narrowed in the active code page; '\' separates folders as '/' does.
    bool Open(const std::u16string& path, int mode);
    bool Open(const std::string& path, int mode);
    bool Create(const std::u16string& path);
    bool Create(const std::string& path);
    void Close();
    bool IsOpen() const;

    void SetBlockSize(size_t size);
    size_t BlockCount() const { return m_blockCount; }
    uint64_t FileSize() const { return m_size; }

    bool ReadBlock(size_t n, uint8_t* buffer);
    bool WriteBlock(size_t n, const uint8_t* data);
    bool SwapBlocks(size_t a, size_t b);
    // Moving and removing single blocks complete the file's interface; the document never does.
    bool MoveBlock(size_t from, size_t to);
    bool InsertBlock(size_t n, const uint8_t* data);
    bool RemoveBlock(size_t n);
    bool RemoveBlocks(const std::vector<size_t>& blocks);

private:
    bool OpenStream(int mode);
    void CountBlocks();
    bool CanRead() const { return IsOpen() && (m_mode & kRead); }
    bool CanWrite() const { return IsOpen() && (m_mode & kWrite); }
    bool Seek(size_t n);

    std::fstream m_stream;
    std::string m_path;
    int m_mode = 0;
    size_t m_blockSize = 512;
    uint64_t m_size = 0;
    size_t m_blockCount = 0;
};
