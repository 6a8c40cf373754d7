#pragma once
// Guild emblems: a zlib stream that inflates to a small 24 x 24 bitmap.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/bitmap_res.h"
#include "files/res.h"

class CEmblemRes : public CRes {
public:
    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    void Reset() override { m_bitmap.Reset(); }
    void ReportMissingFile(const char*) override {}

    // Inflates into the 8192-byte buffer; false when the stream is damaged or does not fit.
    static bool Inflate(const uint8_t* data, size_t size, uint8_t* out, size_t& outSize);
    // Decodes already-read emblem bytes (the file's whole content).
    bool LoadFromData(const uint8_t* data, size_t size);

    static constexpr size_t kBufferSize = 8192;
    CBitmapRes m_bitmap;
};
