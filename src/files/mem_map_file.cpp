#include "files/mem_map_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

CMemMapFile::CMemMapFile(const char* path) {
    if (!path)
        return;
    m_fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    struct stat info {};
    // The archive format addresses its bytes with 32-bit offsets.
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > 0xFFFFFFFFll) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_fileSize = static_cast<uint32_t>(info.st_size);
    if (m_fileSize == 0)
        return;
    // On 64-bit the address space holds any archive, so the whole file is one view.
    void* base = ::mmap(nullptr, m_fileSize, PROT_READ, MAP_PRIVATE, m_fd, 0);
    if (base != MAP_FAILED)
        m_base = static_cast<const uint8_t*>(base);
}

CMemMapFile::~CMemMapFile() {
    if (m_base)
        ::munmap(const_cast<uint8_t*>(m_base), m_fileSize);
    if (m_fd >= 0)
        ::close(m_fd);
}

const uint8_t* CMemMapFile::GetView(uint32_t offset, uint32_t length) {
    if (m_fd < 0 || offset > m_fileSize || length > m_fileSize - offset)
        return nullptr;
    if (m_base)
        return m_base + offset;
    if (m_fallback.size() < length)
        m_fallback.resize(length);
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::pread(m_fd, m_fallback.data() + done, length - done,
                            static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return nullptr;
        done += static_cast<size_t>(n);
    }
    return m_fallback.data();
}
