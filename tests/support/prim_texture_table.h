#pragma once
// A texture table of distinct blank entries for a primitive, and the index a filed record's
// texture has in it.

#include <memory>
#include <vector>

#include "effects/prim/effect_prim.h"
#include "render/device/texture.h"

class PrimTextureTable {
public:
    void Fill(CEffectPrim* prim, int n) {
        m_textures.clear();
        prim->m_frameCount = n;
        prim->m_textures = std::make_unique<CTexture*[]>(size_t(n));
        for (int i = 0; i < n; ++i) {
            m_textures.push_back(std::make_unique<CTexture>(1, 1, 0));
            prim->m_textures[size_t(i)] = m_textures.back().get();
        }
    }
    // -1 for a texture outside the table.
    int IndexOf(const CTexture* texture) const {
        for (size_t i = 0; i < m_textures.size(); ++i) {
            if (texture == m_textures[i].get())
                return int(i);
        }
        return -1;
    }

private:
    std::vector<std::unique_ptr<CTexture>> m_textures;
};
