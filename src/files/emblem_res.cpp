/*
 * Inflates an emblem into a fixed-size buffer and decodes the result as a bitmap. LoadFromData
 * returns false only when the stream does not inflate; a bad bitmap inside it gives the white
 * square and still counts as success.
 */
#include "files/emblem_res.h"

#include <algorithm>
#include <vector>

#include <zlib.h>

#include "files/file.h"

std::unique_ptr<CRes> CEmblemRes::Clone() const {
    return std::unique_ptr<CRes>(new (std::nothrow) CEmblemRes);
}

bool CEmblemRes::Inflate(const uint8_t* data, size_t size, uint8_t* out, size_t& outSize) {
    if (!data || size == 0 || size > kBufferSize)
        return false;
    // Goes in as the room in out, which must hold kBufferSize bytes, and comes back as the
    // inflated length.
    uLongf length = kBufferSize;
    if (uncompress(out, &length, data, uLong(size)) != Z_OK)
        return false;
    outSize = length;
    return true;
}

bool CEmblemRes::LoadFromData(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(kBufferSize);
    size_t length = 0;
    if (!Inflate(data, size, bytes.data(), length))
        return false;
    // Output that fills the buffer exactly counts as damaged. The fixed name serves to select the
    // bitmap decoder.
    if (length == kBufferSize ||
        !m_bitmap.LoadFromBuffer("_emblem.bmp", bytes.data(), length, true)) {
        // A damaged emblem is shown as a white square rather than stopping a window.
        m_bitmap.Reset();
        m_bitmap.Create(24, 24);
    } else {
        m_bitmap.m_width = std::min(m_bitmap.m_width, 24);
        m_bitmap.m_height = std::min(m_bitmap.m_height, 24);
    }
    return true;
}

bool CEmblemRes::Load(const char* path) {
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true))
        return false;
    return LoadFromData(file.GetData(), file.GetSize());
}
