#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A read-only file image that an archive reads through.
class CMemFile {
public:
    virtual ~CMemFile() = default;
    virtual uint32_t GetSize() const = 0;
    // length bytes of the file from offset, or null when the range is not inside the file or
    // cannot be read. The pointer stays valid only until the next GetView on the same object.
    virtual const uint8_t* GetView(uint32_t offset, uint32_t length) = 0;
};

// A CMemFile over a file on the disk, mapped whole into memory. When the mapping cannot be made
// it falls back to plain reads into a buffer of its own.
class CMemMapFile : public CMemFile {
public:
    explicit CMemMapFile(const char* path);
    ~CMemMapFile() override;
    CMemMapFile(const CMemMapFile&) = delete;
    CMemMapFile& operator=(const CMemMapFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool IsMapped() const { return m_base != nullptr; }
    uint32_t GetSize() const override { return m_fileSize; }
    const uint8_t* GetView(uint32_t offset, uint32_t length) override;

private:
    int m_fd = -1;
    uint32_t m_fileSize = 0;
    const uint8_t* m_base = nullptr; // the whole file, when mapped
    std::vector<uint8_t> m_fallback;
};
