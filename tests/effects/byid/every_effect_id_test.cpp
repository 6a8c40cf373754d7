// Every effect id launched once on an actor and stepped through its life (a few hundred steps for
// those that live until stopped), then dropped with the world's objects as a map change does: no
// id the table knows is reported invalid, and every name asked for is a picture or a sound file.
// Under the sanitizers this is the run that finds a step or a free gone wrong in any one id.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "effects/byid/effect_dispatch.h"
#include "effects/byid/effect_lifetime.h"
#include "launch_scene.h"
#include "render/device/texture_manager.h"

namespace {

std::set<std::string>& AskedTextures() {
    static std::set<std::string> names;
    return names;
}

class EveryEffectId : public LaunchScene {
protected:
    void SetUp() override {
        LaunchScene::SetUp();
        AskedTextures().clear();
        g_textureCache.SetLoader([](const char* name, bool) {
            AskedTextures().insert(name);
            return new CTexture(1, 1, 0);
        });
    }
    void TearDown() override {
        for (const std::string& name : AskedTextures())
            g_textureCache.UnloadTexture(g_textureCache.GetTexture(name.c_str(), false));
        AskedTextures().clear();
        LaunchScene::TearDown();
    }
    // The effects first, which tell their primitives that they are gone, then the rest; the
    // owner and the player stay.
    void DropAllButTheOwner() {
        CWorld& world = *m_mode->m_world;
        auto stays = [&](const CGameObject* o) { return o == m_owner || o == world.m_player; };
        std::vector<CGameObject*> effects, rest;
        for (CGameObject* o : world.m_objects)
            if (!stays(o))
                (dynamic_cast<CVelEffect*>(o) ? effects : rest).push_back(o);
        world.m_objects.remove_if([&](CGameObject* o) { return !stays(o); });
        for (CGameObject* o : effects)
            delete o;
        for (CGameObject* o : rest)
            delete o;
    }
};

bool EndsWithOneOf(const std::string& name, std::initializer_list<const char*> endings) {
    std::string lower = name;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* e : endings) {
        const std::string end = e;
        if (lower.size() > end.size() &&
            lower.compare(lower.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
}

// Long enough for every effect that ends by its lifetime to end, and for the ones that live until
// stopped to launch and step what they launch a few hundred times.
constexpr int kMostSteps = 300;

TEST_F(EveryEffectId, EveryIdRunsItsLifeAndAsksOnlyForPicturesAndSounds) {
    std::vector<std::string> told;
    int started = 0;
    for (int id = 0; id <= effect_dispatch::kLastBehaviourId; ++id) {
        SCOPED_TRACE(id);
        Told().clear();
        CVelEffect* e = Start(id);
        if (!e)
            continue;
        ++started;
        const int steps = std::min(std::max(EffectLifetime(id), 1) + 5, kMostSteps);
        for (int i = 0; i < steps && Alive(e); ++i)
            Step();
        // An id the table knows never reaches the invalid-id report.
        if (effect_dispatch::FindRow(id) || id >= effect_dispatch::kMiddleFirst) {
            EXPECT_TRUE(Told().empty()) << ::testing::PrintToString(Told());
        }
        // What is still running goes with the world, as on a map change.
        DropAllButTheOwner();
    }
    EXPECT_GT(started, 900);
    for (const std::string& name : AskedTextures()) {
        EXPECT_TRUE(EndsWithOneOf(name, {".bmp", ".tga", ".jpg", ".png"})) << name;
    }
    for (const HeardWave& w : Heard())
        EXPECT_TRUE(EndsWithOneOf(w.name, {".wav"})) << w.name;
}

} // namespace
