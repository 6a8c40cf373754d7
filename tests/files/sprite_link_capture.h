/*
 * Replaces the global sprite links with recording ones for as long as a SpriteLinkCapture lives
 * and puts the previous links back when it ends. The records are static because the links capture
 * nothing, so only one capture should be alive at a time; the constructor clears what the last one
 * left.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "files/sprite_links.h"
#include "render/device/texture.h"

// Links for the sprite-family loaders that record what they are asked: textures without a
// surface whose uploads are kept, a palette conversion that keeps the colour as 0x00RRGGBB, and
// named textures counted by name.
class SpriteLinkCapture {
public:
    struct Upload {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
    };

    SpriteLinkCapture() {
        s_uploads.clear();
        s_named.clear();
        s_refs.clear();
        s_live = 0;
        SpriteResourceLinks links;
        links.createTexture = [](int w, int h, int kind) {
            ++s_live;
            return new CTexture(uint32_t(w), uint32_t(h), kind, nullptr);
        };
        links.updateTexture = [](CTexture* t, int w, int h, const uint32_t* p, bool) {
            // The pixels are copied, since the source belongs to the caller, and a later upload to
            // the same texture replaces the earlier one.
            s_uploads[t] = Upload{w, h, std::vector<uint32_t>(p, p + size_t(w) * size_t(h))};
        };
        links.deleteTexture = [](CTexture* t) {
            --s_live;
            // A later texture may get the same address and must not show this upload as its own.
            s_uploads.erase(t);
            delete t;
        };
        links.getTexture = [](const char* name, bool) {
            auto& slot = s_named[name];
            // Made on the first request and owned by the map, so these textures do not count in
            // s_live.
            if (!slot)
                slot = std::make_unique<CTexture>(1u, 1u, 0, nullptr);
            return slot.get();
        };
        links.addRef = [](CTexture* t) { ++s_refs[t]; };
        links.release = [](CTexture* t) { --s_refs[t]; };
        links.blankTexture = &s_blank;
        links.convertPalette = [](uint32_t* out, const uint8_t* e, int n) {
            // Each entry takes four bytes, the last unused: 1, 2, 3, 255 gives 0x00010203.
            for (int i = 0; i < n; ++i)
                out[i] = uint32_t{e[i * 4]} << 16 | uint32_t{e[i * 4 + 1]} << 8 | e[i * 4 + 2];
        };
        m_previous = GetSpriteResourceLinks();
        SetSpriteResourceLinks(links);
    }
    ~SpriteLinkCapture() { SetSpriteResourceLinks(m_previous); }

    static const Upload* UploadOf(CTexture* t) {
        auto it = s_uploads.find(t);
        return it == s_uploads.end() ? nullptr : &it->second;
    }
    static CTexture* Named(const std::string& name) {
        auto it = s_named.find(name);
        return it == s_named.end() ? nullptr : it->second.get();
    }
    // Counting first keeps the question from adding an entry.
    static int Refs(CTexture* t) { return s_refs.count(t) ? s_refs[t] : 0; }
    static int Live() { return s_live; }
    static CTexture* Blank() { return &s_blank; }

private:
    SpriteResourceLinks m_previous;
    static inline std::map<CTexture*, Upload> s_uploads;
    static inline std::map<std::string, std::unique_ptr<CTexture>> s_named;
    static inline std::map<CTexture*, int> s_refs;
    static inline int s_live = 0;
    static inline CTexture s_blank{1u, 1u, 0, nullptr};
};
