#pragma once
// Pictures as resources: Windows bitmaps, Targa and JPEG pictures, decoded to 32-bit pixels
// 0xAARRGGBB, rows top first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "files/res.h"

class CBitmapRes : public CRes {
public:
    CBitmapRes();
    ~CBitmapRes() override;
    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    void Reset() override;
    // Picks the decoder by the extension of name.
    virtual bool LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool emblem);

    // Width w, height h, every pixel 0xFFFFFFFF.
    void Create(int w, int h);
    // 0xFF0000 outside the picture.
    uint32_t GetPixel(int x, int y) const;
    void MakeTinted(int kind);
    void FreeTinted();

    // Changes whenever the operations above change the pixels (and differs between pictures):
    // what a recorded drawing of the picture compares to know it is the same. Code that writes
    // m_pixels or m_tinted itself calls Changed() first.
    uint64_t ContentStamp() const { return m_stamp; }
    void Changed();
    // Drawing recorded for later that will read the pixels: a change or the picture's end first
    // has it carried out, through the flush its recorder installed.
    void AddPendingReader() { ++m_pendingReaders; }
    void DropPendingReader() { --m_pendingReaders; }
    static void SetPendingReadFlush(void (*flush)());

    int32_t m_alpha = 0; // 1 after a Targa picture: its pixels carry alpha
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint32_t> m_pixels;
    std::vector<uint32_t> m_tinted;

private:
    uint64_t m_stamp = 0;
    uint32_t m_pendingReaders = 0;
};

// Installs the picture and emblem loaders in the resource manager.
void RegisterPictureResources();
