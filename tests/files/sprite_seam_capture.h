/*
 * Constructing the object swaps recording links into the global sprite seams, and destroying it
 * puts back the links that were there before. The links capture nothing, so what they record sits
 * in static members that the static queries read. Construction clears those records, so a second
 * capture made while one is alive wipes what the first has seen.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/sprite_seams.h"

// Seams for the sprite-family loaders that record what they are asked: stand-in textures (the
// loaders never look inside one) whose uploads are kept, a palette conversion that keeps the colour
// as 0x00RRGGBB, and named textures counted by name.
class SpriteSeamCapture {
public:
    struct Upload {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
    };

    SpriteSeamCapture() {
        s_uploads.clear();
        s_named.clear();
        s_refs.clear();
        s_live = 0;
        SpriteResourceSeams links;
        links.createTexture = [](int w, int h, int kind) {
            ++s_live;
            (void)kind;
            return AsTexture(new FakeTexture{w, h});
        };
        links.updateTexture = [](CTexture* t, int w, int h, const uint32_t* p, bool) {
            // Copies the pixels, w * h of them, so a test can read them after the loader has freed
            // its buffer.
            s_uploads[t] = Upload{w, h, std::vector<uint32_t>(p, p + size_t(w) * size_t(h))};
        };
        links.deleteTexture = [](CTexture* t) {
            --s_live;
            // The upload goes with its texture, since a later allocation may reuse the address.
            s_uploads.erase(t);
            delete AsFake(t);
        };
        links.getTexture = [](const char* name, bool) {
            auto& slot = s_named[name];
            if (!slot)
                slot = std::make_unique<FakeTexture>(FakeTexture{1, 1});
            return AsTexture(slot.get());
        };
        links.addRef = [](CTexture* t) { ++s_refs[t]; };
        links.release = [](CTexture* t) { --s_refs[t]; };
        links.blankTexture = AsTexture(&s_blank);
        links.convertPalette = [](uint32_t* out, const uint8_t* e, int n) {
            // Bytes 01 FE 40 xx give 0x01FE40; the fourth byte of an entry is dropped.
            for (int i = 0; i < n; ++i)
                out[i] = uint32_t{e[i * 4]} << 16 | uint32_t{e[i * 4 + 1]} << 8 | e[i * 4 + 2];
        };
        m_previous = GetSpriteResourceSeams();
        SetSpriteResourceSeams(links);
    }
    // Restores the links alone; the records stay readable until the next construction.
    ~SpriteSeamCapture() { SetSpriteResourceSeams(m_previous); }

    static const Upload* UploadOf(CTexture* t) {
        auto it = s_uploads.find(t);
        return it == s_uploads.end() ? nullptr : &it->second;
    }
    static CTexture* Named(const std::string& name) {
        auto it = s_named.find(name);
        return it == s_named.end() ? nullptr : AsTexture(it->second.get());
    }
    // Looks before indexing, so asking about an unknown texture adds no entry.
    static int Refs(CTexture* t) { return s_refs.count(t) ? s_refs[t] : 0; }
    static int Live() { return s_live; }
    static CTexture* Blank() { return AsTexture(&s_blank); }
    // The width a stand-in texture was made with.
    static int WidthOf(CTexture* t) { return AsFake(t)->w; }

private:
    struct FakeTexture {
        int w = 0, h = 0;
    };
    static CTexture* AsTexture(FakeTexture* fake) { return reinterpret_cast<CTexture*>(fake); }
    static FakeTexture* AsFake(CTexture* t) { return reinterpret_cast<FakeTexture*>(t); }

    SpriteResourceSeams m_previous;
    static inline std::map<CTexture*, Upload> s_uploads;
    static inline std::map<std::string, std::unique_ptr<FakeTexture>> s_named;
    static inline std::map<CTexture*, int> s_refs;
    static inline int s_live = 0;
    static inline FakeTexture s_blank{1, 1};
};
