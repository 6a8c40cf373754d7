#pragma once
// The effect scene with textures that load under any name, and effects stepped frame by frame
// through their rows, each step's new primitives kept by the frame that launched them. Only the
// effect steps: its primitives keep the values it launched them with.

#include <map>
#include <string>
#include <vector>

#include "byid_scene.h"
#include "effects/byid/owner_sprite_steps.h"
#include "named_textures.h"

class LaunchScene : public ByIdScene {
protected:
    // An effect of that id on the owner with its lifetime replaced.
    CVelEffect* StartWith(int id, int lifetime) {
        CVelEffect* e = Start(id);
        EXPECT_NE(e, nullptr) << id;
        if (e)
            e->m_lifetime = lifetime;
        return e;
    }
    // One step of the effect: the primitives it launched in it.
    std::vector<CEffectPrim*> StepLaunches(CVelEffect& e) {
        const size_t before = e.m_primList.size();
        g_frameSteps = 1;
        m_lastResult = e.OnProcess();
        if (e.m_primList.size() < before)
            return {};
        return {e.m_primList.begin() + std::ptrdiff_t(before), e.m_primList.end()};
    }
    // Steps frames 0 to frames - 1 (fewer when the effect ends): the launches by frame.
    std::map<int, std::vector<CEffectPrim*>> RunFrames(CVelEffect& e, int frames) {
        std::map<int, std::vector<CEffectPrim*>> out;
        m_lastResult = true;
        for (int f = 0; f < frames && m_lastResult; ++f) {
            const int frame = e.m_frame;
            std::vector<CEffectPrim*> launched = StepLaunches(e);
            if (!launched.empty())
                out[frame] = launched;
        }
        return out;
    }
    static std::vector<int> FramesOf(const std::map<int, std::vector<CEffectPrim*>>& byFrame) {
        std::vector<int> frames;
        for (const auto& [f, prims] : byFrame)
            frames.push_back(f);
        return frames;
    }
    static size_t CountOf(const std::map<int, std::vector<CEffectPrim*>>& byFrame, int kind = -1) {
        size_t n = 0;
        for (const auto& [f, prims] : byFrame)
            for (const CEffectPrim* p : prims)
                n += kind < 0 || p->m_kind == kind;
        return n;
    }
    // The name of a primitive's texture entry.
    static std::string Tex(const CEffectPrim& p, int i = 0) {
        if (!p.m_textures || i >= p.m_frameCount)
            return "(none)";
        return NamedTextures::Name(p.m_textures[size_t(i)]);
    }
    static std::string Res(const char* utf8) { return owner_steps::Res(utf8); }
    static std::vector<std::string> Waves() {
        std::vector<std::string> names;
        for (const HeardWave& w : Heard())
            names.push_back(w.name);
        return names;
    }

    NamedTextures m_named;
    bool m_lastResult = true;
};
