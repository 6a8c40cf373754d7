// The models standing between the camera and the player turn see-through for the frame, with all
// their nodes; models beside the line of sight, behind the player or not allowed to stay opaque.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/player.h"
#include "render/world/model_instance.h"
#include "render/world/model_node.h"
#include "support/fixture_map_mode_test.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// A model of one node with a child, filling the axis-aligned box [lo, hi].
struct BoxModel {
    C3dModelInstance instance;
    C3dNode* child = nullptr;
    BoxModel(const Vector3d& lo, const Vector3d& hi, bool mayTurnSeeThrough) {
        instance.m_root = std::make_unique<C3dNode>();
        instance.m_root->m_children.push_back(std::make_unique<C3dNode>());
        child = instance.m_root->m_children.back().get();
        instance.m_box.centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        instance.m_box.extent[0] = (hi.x - lo.x) / 2;
        instance.m_box.extent[1] = (hi.y - lo.y) / 2;
        instance.m_box.extent[2] = (hi.z - lo.z) / 2;
        instance.m_worldMin = lo;
        instance.m_worldMax = hi;
        instance.m_dirty = false;
        instance.m_seeThroughEnabled = mayTurnSeeThrough ? 1 : 0;
    }
    bool SeeThrough() const { return instance.m_root->m_seeThrough && child->m_seeThrough; }
    bool Opaque() const { return !instance.m_root->m_seeThrough && !child->m_seeThrough; }
};

class SeeThroughModelsTest : public FixtureMapModeTest {
protected:
    // A map of 160 units a side around the origin, wide enough for models on every side.
    SeeThroughModelsTest() { m_map.cells = 16; }
    void TearDown() override {
        if (m_mode)
            for (BoxModel* model : m_models)
                m_mode->m_world->m_root.RemoveModel(&model->instance, 0);
        FixtureMapModeTest::TearDown();
    }
    // The player stands at the map's centre with the camera settled behind it, drawn once so
    // that its place on the screen is known.
    void StandInTheMiddle() {
        CPlayer* player = m_mode->m_world->m_player;
        ASSERT_NE(player, nullptr);
        player->m_pos.Set(0.0f, 0.0f, 0.0f);
        m_mode->SetupView();
        // Turned off the map's axes: a line of sight along an axis is one the scene tree's
        // coarse test lets through only near the middle of its boxes.
        m_mode->m_view->m_longitude = m_mode->m_view->m_longitudeTarget = 30.0f;
        m_mode->OnUpdate();
        const Vector3d& eye = m_mode->m_view->m_eye;
        const float length = std::sqrt(eye.x * eye.x + eye.z * eye.z);
        ASSERT_GT(length, 100.0f);
        m_toEye = {eye.x / length, 0.0f, eye.z / length};
    }
    // A pillar from the ground up to 150 units (heights run negative upwards), 12 units wide,
    // centred `along` units from the player towards the eye and `across` units to its side.
    BoxModel* Pillar(float along, float across, bool mayTurnSeeThrough) {
        const float x = m_toEye.x * along - m_toEye.z * across;
        const float z = m_toEye.z * along + m_toEye.x * across;
        m_owned.push_back(std::make_unique<BoxModel>(Vector3d{x - 6, -150, z - 6},
                                                     Vector3d{x + 6, 0, z + 6}, mayTurnSeeThrough));
        Place(*m_owned.back());
        return m_owned.back().get();
    }
    void Place(BoxModel& model) {
        m_mode->m_world->InsertIntoSceneTree(&model.instance);
        m_models.push_back(&model);
    }
    std::vector<BoxModel*> m_models;
    std::vector<std::unique_ptr<BoxModel>> m_owned;
    Vector3d m_toEye; // unit, on the ground plane
};

TEST_F(SeeThroughModelsTest, OnlyTheModelsOnTheLineOfSightTurnSeeThrough) {
    StandInTheMiddle();
    const BoxModel* between = Pillar(50, 0, true);
    const BoxModel* aside = Pillar(50, 40, true);
    const BoxModel* behind = Pillar(-40, 0, true);
    const BoxModel* fixedOpaque = Pillar(70, 0, false);

    m_mode->MakeModelsSeeThrough();
    EXPECT_TRUE(between->SeeThrough());
    EXPECT_TRUE(aside->Opaque());
    EXPECT_TRUE(behind->Opaque());
    EXPECT_TRUE(fixedOpaque->Opaque());
}

// The line of sight stops short of the player: a low model the player stands in is not in the
// way.
TEST_F(SeeThroughModelsTest, AModelAroundThePlayersFeetStaysOpaque) {
    StandInTheMiddle();
    m_owned.push_back(std::make_unique<BoxModel>(Vector3d{-4, -4, -4}, Vector3d{4, 0, 4}, true));
    const BoxModel& atTheFeet = *m_owned.back();
    Place(*m_owned.back());
    m_mode->MakeModelsSeeThrough();
    EXPECT_TRUE(atTheFeet.Opaque());
}

TEST_F(SeeThroughModelsTest, NothingHappensWithoutAPlayer) {
    StandInTheMiddle();
    const BoxModel* between = Pillar(50, 0, true);
    CPlayer* player = m_mode->m_world->m_player;
    m_mode->m_world->m_player = nullptr;
    m_mode->MakeModelsSeeThrough();
    m_mode->m_world->m_player = player;
    EXPECT_TRUE(between->Opaque());
}

} // namespace
