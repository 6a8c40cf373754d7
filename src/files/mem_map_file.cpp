#include "files/mem_map_file.h"

#include "platform/files/file_io.h"

CMemMapFile::CMemMapFile(const char* path) {
    if (!path)
        return;
    m_fd = platform::OpenForReading(path);
    if (m_fd < 0)
        return;
    uint64_t size = 0;
    // The archive format addresses its bytes with 32-bit offsets.
    if (!platform::RegularFileSize(m_fd, &size) || size > 0xFFFFFFFFull) {
        platform::CloseFile(m_fd);
        m_fd = -1;
        return;
    }
    m_fileSize = static_cast<uint32_t>(size);
    if (m_fileSize == 0)
        return;
    // On 64-bit the address space holds any archive, so the whole file is one view.
    m_base = platform::MapReadOnly(m_fd, m_fileSize);
}

CMemMapFile::~CMemMapFile() {
    platform::Unmap(m_base, m_fileSize);
    platform::CloseFile(m_fd);
}

const uint8_t* CMemMapFile::GetView(uint32_t offset, uint32_t length) {
    if (m_fd < 0 || offset > m_fileSize || length > m_fileSize - offset)
        return nullptr;
    if (m_base)
        return m_base + offset;
    if (m_fallback.size() < length)
        m_fallback.resize(length);
    return platform::ReadAll(m_fd, m_fallback.data(), length, offset) ? m_fallback.data() : nullptr;
}
