// The sprite each owner sprite, spark, bolt and projectile asks for: only its own ".spr" and
// ".act" are in the data folder, and the launched primitive holds both.

#include "launch_scene.h"

#include <string>

#include "files/action.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "files/sprite_seams.h"
#include "platform/code_page_convert.h"
#include "render/device/sprite_resource_seams.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"

namespace {

struct SpriteCase {
    int id;
    const char* name; // under the effect sprite folder, without its extension
    int frames;       // steps until the primitive is out
    int kind;
    int level;
};

class EffectSpriteNamesTest : public LaunchScene, public ::testing::WithParamInterface<SpriteCase> {
protected:
    void SetUp() override {
        // Sprites load through the device's palette conversion.
        const bool device = StartTestDevice();
        LaunchScene::SetUp();
        if (!device)
            GTEST_SKIP() << "no OpenGL context";
        InstallSpriteResourceSeams();
        RegisterSpriteResources();
        RegisterActionResources();
        // The names are in the archives' code page; the test folder holds them in UTF-8.
        g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
            return code_page_convert::ToUtf8(949, name, *utf8);
        });
    }
    void TearDown() override {
        g_fileMgr.SetNameToUtf8(nullptr);
        LaunchScene::TearDown();
        SetSpriteResourceSeams(SpriteResourceSeams{});
    }
    void PutSprite(const std::string& name) {
        const std::vector<uint8_t> s = WriteSprite(WhiteSquareSprite(4)),
                                   a = WriteAction(OneLayerActions(0, 5));
        m_folder.Put("data/sprite/이팩트/" + name + ".spr", std::string(s.begin(), s.end()));
        m_folder.Put("data/sprite/이팩트/" + name + ".act", std::string(a.begin(), a.end()));
    }
};

TEST_P(EffectSpriteNamesTest, LaunchedPrimitiveHoldsItsSprite) {
    const SpriteCase& c = GetParam();
    PutSprite(c.name);
    CVelEffect* e = StartWith(c.id, 100);
    ASSERT_NE(e, nullptr);
    e->m_level = c.level;
    e->m_repeatCount = 2;
    e->m_targetPos = {20.0f, 0.0f, 0.0f};
    const auto byFrame = StepFrames(*e, c.frames);
    const CEffectPrim* found = nullptr;
    for (const auto& [f, prims] : byFrame)
        for (const CEffectPrim* p : prims)
            if (!found && p->m_kind == c.kind)
                found = p;
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_NE(found->GetSpriteRes(), nullptr) << c.id << " " << c.name;
    EXPECT_NE(found->GetActRes(), nullptr) << c.id << " " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    ById, EffectSpriteNamesTest,
    ::testing::Values(SpriteCase{165, "크리스마스", 1, 5, 0}, SpriteCase{47, "torch_01", 1, 5, 0},
                      SpriteCase{622, "썬더스톰", 1, 5, 0}, SpriteCase{39, "성수뜨기", 1, 5, 0},
                      SpriteCase{53, "PoisonHit", 1, 5, 0}, SpriteCase{44, "굴뚝연기", 1, 5, 0},
                      SpriteCase{81, "particle1", 21, 6, 0}, SpriteCase{15, "particle1", 7, 8, 1},
                      SpriteCase{451, "particle5", 7, 8, 0}, SpriteCase{751, "fireball", 1, 5, 0},
                      SpriteCase{24, "fireball", 21, 5, 0}, SpriteCase{80, "창", 1, 5, 0},
                      SpriteCase{117, "Waterball", 1, 8, 0}));

} // namespace
