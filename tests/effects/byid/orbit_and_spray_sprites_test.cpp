// The sprite each orbit, spray and spark asks for: only its own ".spr" and ".act" are in the data
// folder, and the launched primitive holds both.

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
    const char* name; // under the sprite folder, without its extension
    int steps;        // until the primitive is out
    int kind;
    size_t nth; // among the launched primitives of its kind
};

class OrbitAndSpraySpritesTest : public LaunchScene,
                                 public ::testing::WithParamInterface<SpriteCase> {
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
                                   a = WriteAction(OneLayerActions(0));
        m_folder.Put("data/sprite/" + name + ".spr", std::string(s.begin(), s.end()));
        m_folder.Put("data/sprite/" + name + ".act", std::string(a.begin(), a.end()));
    }
};

TEST_P(OrbitAndSpraySpritesTest, LaunchedPrimitiveHoldsItsSprite) {
    const SpriteCase& c = GetParam();
    PutSprite(c.name);
    CVelEffect* e = StartWith(c.id, 400);
    ASSERT_NE(e, nullptr);
    e->m_level = 2;
    const auto byFrame = StepFrames(*e, c.steps);
    std::vector<const CEffectPrim*> ofKind;
    for (const auto& [f, prims] : byFrame)
        for (const CEffectPrim* p : prims)
            if (p->m_kind == c.kind)
                ofKind.push_back(p);
    ASSERT_GT(ofKind.size(), c.nth) << c.id;
    EXPECT_NE(ofKind[c.nth]->GetSpriteRes(), nullptr) << c.id << " " << c.name;
    EXPECT_NE(ofKind[c.nth]->GetActRes(), nullptr) << c.id << " " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    ById, OrbitAndSpraySpritesTest,
    ::testing::Values(
        SpriteCase{22, "이팩트/Sight", 1, 5, 0}, SpriteCase{22, "Shadow", 1, 5, 1},
        SpriteCase{601, "이팩트/Sight", 1, 5, 0}, SpriteCase{33, "이팩트/particle2", 1, 5, 0},
        SpriteCase{62, "Shadow", 1, 5, 8}, SpriteCase{10, "이팩트/동전", 21, 6, 0},
        SpriteCase{18, "이팩트/particle7", 1, 6, 0}, SpriteCase{21, "이팩트/particle2", 1, 5, 0},
        SpriteCase{20, "이팩트/particle3", 1, 5, 0}, SpriteCase{162, "이팩트/ef_snow", 1, 21, 0},
        SpriteCase{71, "이팩트/particle1", 1, 7, 0}, SpriteCase{100, "이팩트/particle1", 1, 7, 0},
        SpriteCase{31, "이팩트/particle4", 5, 5, 0}));

} // namespace
