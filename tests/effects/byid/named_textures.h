#pragma once
// Textures that load under any name while a test runs, so a primitive's table can be read back
// by name; each is dropped from the cache again at the end.

#include <string>
#include <vector>

#include "render/device/texture.h"
#include "render/device/texture_manager.h"

class NamedTextures {
public:
    NamedTextures() {
        Loaded().clear();
        g_textureCache.SetLoader([](const char* name, bool) {
            Loaded().push_back(name);
            return new CTexture(1, 1, 0);
        });
    }
    ~NamedTextures() {
        g_textureCache.SetLoader(nullptr);
        for (const std::string& name : Loaded())
            g_textureCache.UnloadTexture(g_textureCache.GetTexture(name.c_str(), false));
        Loaded().clear();
    }
    NamedTextures(const NamedTextures&) = delete;
    NamedTextures& operator=(const NamedTextures&) = delete;

    // The name of a table entry: "" for the blank texture, "(none)" past the table.
    static std::string Name(CTexture* texture) {
        if (!texture)
            return "(none)";
        return texture == &g_blankTexture ? std::string() : std::string(texture->m_name);
    }

private:
    static std::vector<std::string>& Loaded() {
        static std::vector<std::string> names;
        return names;
    }
};
