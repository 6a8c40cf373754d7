#pragma once
// The single cache of textures made from picture files, by file name. Requests stamp the last
// use; a purge deletes what nobody used for 15 s. The model loader thread asks for textures
// too, so the cache is guarded by its own lock.

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gpu/gpu_texture.h"
#include "render/device/texture.h"

class CRes;

class CTexMgr {
public:
    CTexMgr() = default;
    ~CTexMgr();
    CTexMgr(const CTexMgr&) = delete;
    CTexMgr& operator=(const CTexMgr&) = delete;

    // The cached texture of name, loaded on a miss; never null (g_blankTexture when nothing
    // can be made).
    CTexture* GetTexture(const char* name, bool flag);
    // A new texture of the picture name, not cached, or null.
    CTexture* LoadTexture(const char* name, bool flag);
    static CTexture* CreateTexture(uint32_t width, uint32_t height, int kind,
                                   std::unique_ptr<gpu::Texture> surface);
    // Null when the texture cannot be made.
    static CTexture* CreateTextureFromPixels(int width, int height, const uint32_t* pixels,
                                             int kind, bool flag);
    void UnloadTexture(CTexture* texture);
    void PurgeUnused();
    void ReloadAll();
    void Clear();

    size_t Count();
    // Loads go through this seam so that tests can count and replace them.
    using PictureLoader = CTexture* (*)(const char* name, bool flag);
    void SetLoader(PictureLoader loader) { m_loader = loader; }

private:
    struct NameLess {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    // Keyed by the texture's own copy of its name.
    std::map<const char*, std::unique_ptr<CTexture>, NameLess> m_textures;
    std::mutex m_lock;
    PictureLoader m_loader = nullptr;
    // Pictures are dropped from the resource manager only on the thread that made the cache:
    // another thread's picture may be the one that thread is reading. Others leave theirs here
    // (type and path) for it.
    std::thread::id m_ownerThread = std::this_thread::get_id();
    std::vector<std::pair<int, std::string>> m_deferredUnloads;
    void DropPicture(CRes* picture);
    void DropDeferredPictures();
};

extern CTexMgr g_textureCache;
extern CTexture g_blankTexture;
// How long an unused texture or sprite atlas stays, in milliseconds.
inline constexpr uint32_t g_purgeTime = 15000;
extern int g_textureScale;
