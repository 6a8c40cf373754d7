/*
 * Keeps one texture per picture name and hands out plain pointers while the cache goes on owning
 * the objects. A request looks in the map under the lock, lets go of it to load and convert the
 * picture, then looks again before inserting. The lock is never held across a call to the resource
 * manager. Pictures finished with on other threads wait in a queue, which the owner thread empties
 * on its next miss or purge.
 */
#include "render/device/texture_manager.h"

#include <vector>

#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/clock.h"
#include "platform/gpu/gpu_device.h"
#include "platform/gpu/heap_compact.h"
#include "render/device/device.h"

CTexMgr g_textureCache;
CTexture g_blankTexture(1, 1, 0, nullptr);
int g_textureScale = 1;

namespace {

// A scale of zero or less counts as 1, so the divisions by it stay defined.
int Scale() {
    return g_textureScale > 0 ? g_textureScale : 1;
}

CBitmapRes* FindBitmap(const char* name) {
    return dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(name));
}

} // namespace

CTexMgr::~CTexMgr() {
    Clear();
}

void CTexMgr::DropPicture(CRes* picture) {
    if (std::this_thread::get_id() == m_ownerThread) {
        GetResMgr().Unload(picture);
        return;
    }
    std::lock_guard<std::mutex> hold(m_lock);
    // Type and name are queued rather than the pointer, so the owner looks the picture up afresh
    // and skips one that has gone.
    m_deferredUnloads.emplace_back(picture->GetTypeIndex(), picture->GetName());
}

void CTexMgr::DropDeferredPictures() {
    if (std::this_thread::get_id() != m_ownerThread)
        return;
    std::vector<std::pair<int, std::string>> names;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_deferredUnloads.empty())
            return;
        names.swap(m_deferredUnloads);
    }
    CResMgr& mgr = GetResMgr();
    for (const auto& [type, path] : names)
        if (CRes* picture = mgr.FindRes(type, path.c_str()))
            mgr.Unload(picture);
}

CTexture* CTexMgr::GetTexture(const char* name, bool flag) {
    // The map key is the texture's own 256-byte name field, so a name must fit there whole: 255
    // characters pass, 256 get the blank texture.
    if (!name || std::strlen(name) >= sizeof g_blankTexture.m_name)
        return &g_blankTexture;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_textures.find(name);
        if (it != m_textures.end() && it->second) {
            it->second->m_lastUse = platform::timeGetTime();
            return it->second.get();
        }
    }
    // Loading asks the resource manager, whose lock a loader thread may hold while it asks
    // for textures: never wait for that lock while holding this one.
    DropDeferredPictures();
    std::unique_ptr<CTexture> loaded(LoadTexture(name, flag));
    if (!loaded)
        return &g_blankTexture;
    loaded->SetName(name);
    loaded->m_lastUse = platform::timeGetTime();
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_textures.find(name);
    if (it != m_textures.end() && it->second) {
        // Another thread made the same texture meanwhile; keep the first.
        it->second->m_lastUse = loaded->m_lastUse;
        // The newcomer is freed on return, after the lock is released, because it was declared
        // before the lock guard.
        return it->second.get();
    }
    CTexture* texture = loaded.get();
    // The key points into the texture itself, so the name must be set before this and must not
    // change while the entry exists.
    m_textures.emplace(texture->m_name, std::move(loaded));
    return texture;
}

CTexture* CTexMgr::LoadTexture(const char* name, bool flag) {
    if (m_loader)
        return m_loader(name, flag);
    if (CBitmapRes* bitmap = FindBitmap(name)) {
        CTexture* texture = nullptr;
        if (bitmap->m_width > 0 && bitmap->m_height > 0)
            texture =
                CreateTextureFromPixels(bitmap->m_width, bitmap->m_height, bitmap->m_pixels.data(),
                                        bitmap->m_alpha ? 1 : 0, flag);
        DropPicture(bitmap);
        return texture;
    }
    // A name with no bitmap yields a 1 x 1 texture, which GetTexture caches like any other, so
    // later requests do not search again.
    static const uint32_t kTransparent = 0;
    return CreateTextureFromPixels(1, 1, &kTransparent, 0, flag);
}

CTexture* CTexMgr::CreateTexture(uint32_t width, uint32_t height, int kind,
                                 std::unique_ptr<gpu::Texture> surface) {
    if (surface)
        return new (std::nothrow) CTexture(width, height, kind, std::move(surface));
    return new (std::nothrow) CTexture(width, height, kind);
}

CTexture* CTexMgr::CreateTextureFromPixels(int width, int height, const uint32_t* pixels, int kind,
                                           bool flag) {
    if (width <= 0 || height <= 0 || !pixels)
        return nullptr;
    // At scale 4 a 256 x 2 picture becomes 64 x 1: 2 / 4 gives 0 and is raised to 1. Update still
    // receives the full picture size and does the reduction.
    int w = std::max(1, width / Scale()), h = std::max(1, height / Scale());
    std::unique_ptr<CTexture> texture(new (std::nothrow) CTexture(uint32_t(w), uint32_t(h), kind));
    if (!texture || !texture->Gpu())
        return nullptr;
    texture->Update(0, 0, width, height, pixels, flag, 0);
    return texture.release();
}

void CTexMgr::UnloadTexture(CTexture* texture) {
    if (!texture || texture == &g_blankTexture)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    if (texture->m_useCount != 0)
        return;
    auto it = m_textures.find(texture->m_name);
    // Erasing the entry deletes the texture. One that is not cached is left alone, even if a
    // cached texture has the same name.
    if (it != m_textures.end() && it->second.get() == texture)
        m_textures.erase(it);
}

void CTexMgr::PurgeUnused() {
    DropDeferredPictures();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        uint32_t now = platform::timeGetTime();
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            CTexture* t = it->second.get();
            // By age, a signed difference: "earlier than now - 15 s" would take everything in
            // the first 15 s of the clock and nothing just after it wraps; a use stamped by
            // another thread after now was read is young, not old.
            int32_t age = int32_t(now - t->m_lastUse);
            // A stamp taken 10 ms before the clock wraps and read 5 ms after it gives an age of
            // 15. An age of exactly 15000 is still kept.
            if (t->m_useCount == 0 && age > int32_t(g_purgeTime))
                it = m_textures.erase(it);
            else
                ++it;
        }
    }
    platform::CompactHeap();
    if (gpu::Device* d = g_device.Gpu())
        d->EvictManagedTextures();
}

void CTexMgr::ReloadAll() {
    // Collect the names first: loading takes the resource manager's lock (see GetTexture).
    std::vector<CTexture*> textures;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        for (auto& [name, texture] : m_textures)
            textures.push_back(texture.get());
    }
    // Each texture is rebuilt in place, so pointers held elsewhere stay valid; one whose picture
    // is not found keeps its present contents.
    for (CTexture* t : textures) {
        CBitmapRes* bitmap = FindBitmap(t->m_name);
        if (!bitmap)
            continue;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (bitmap->m_width > 0 && bitmap->m_height > 0 &&
                t->Create(uint32_t(std::max(1, bitmap->m_width / Scale())),
                          uint32_t(std::max(1, bitmap->m_height / Scale())), t->m_format))
                t->Update(0, 0, bitmap->m_width, bitmap->m_height, bitmap->m_pixels.data(), false,
                          0);
        }
        GetResMgr().Unload(bitmap);
    }
}

// Ignores use counts, unlike UnloadTexture and PurgeUnused: pointers to cached textures are dead
// afterwards.
void CTexMgr::Clear() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_textures.clear();
}

size_t CTexMgr::Count() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_textures.size();
}
