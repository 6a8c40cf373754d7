/*
 * Checks that altitude, ground, world and model files load by name through the resource manager.
 * SetUp registers the four types, without which GetRes could not tell how to load them, and each
 * test writes its files into the test folder before asking for them. The other tests cover a
 * refused file, which gives null, and an altitude file of an unknown version, which gives an empty
 * resource. TearDown unloads everything before the folder is torn down.
 */
#include <gtest/gtest.h>

#include "file_fixture.h"
#include "files/altitude.h"
#include "files/ground.h"
#include "files/model.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "map_error_capture.h"
#include "support/map_writers.h"

namespace {

class MapResources : public FileFolderTest {
protected:
    void SetUp() override {
        FileFolderTest::SetUp();
        RegisterAltitudeResources();
        RegisterGroundResources();
        RegisterWorldResources();
        RegisterModelResources();
    }
    void TearDown() override {
        GetResMgr().UnloadAll();
        FileFolderTest::TearDown();
    }
    void PutBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
        Put(relative, std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(MapResources, EachFormatLoadsByNameThroughTheManager) {
    AltitudeFixture gat;
    gat.width = gat.height = 1;
    gat.cells.resize(1);
    // A cell of type 5 is not walkable, so the check below shows that the cell was really read.
    gat.cells[0].type = 5;
    PutBytes("data/Field.gat", WriteAltitude(gat));
    GroundFixture gnd;
    gnd.width = 1;
    gnd.height = 1;
    gnd.cubes.resize(1);
    PutBytes("data/field.gnd", WriteGround(gnd));
    WorldFixture rsw;
    rsw.groundFile = "field.gnd";
    PutBytes("data/field.rsw", WriteWorld(rsw));

    auto* attr = dynamic_cast<C3dAttr*>(GetResMgr().GetRes("FIELD.GAT"));
    ASSERT_NE(attr, nullptr);
    EXPECT_FALSE(attr->IsWalkable(0, 0));
    // Names are matched without regard to case: the file was written as Field.gat and asked for in
    // capitals, and this spelling returns the same object instead of a second copy.
    EXPECT_EQ(GetResMgr().GetRes("field.gat"), attr);
    auto* ground = dynamic_cast<CGndRes*>(GetResMgr().GetRes("field.gnd"));
    ASSERT_NE(ground, nullptr);
    GndCube cube;
    EXPECT_TRUE(ground->GetCube(0, 0, cube));
    auto* world = dynamic_cast<C3dWorldRes*>(GetResMgr().GetRes("field.rsw"));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->m_groundFile, "field.gnd");
    EXPECT_EQ(GetResMgr().GetRes("missing.rsw"), nullptr);

    ModelFixture rsm;
    rsm.nodes = {QuadNode("root", "")};
    PutBytes("data/model/tree.rsm", WriteModel(rsm));
    auto* model = dynamic_cast<C3dModelRes*>(GetResMgr().GetRes("tree.rsm"));
    ASSERT_NE(model, nullptr);
    // The model was asked for by its bare name, but the resource records the path with its folder
    // and a backslash.
    EXPECT_EQ(model->m_fileName, "model\\tree.rsm");
}

TEST_F(MapResources, ARefusedFileIsNotKept) {
    AltitudeFixture gat;
    gat.magic = "GRAT";
    PutBytes("data/old.gat", WriteAltitude(gat));
    // The capture has to exist before GetRes, since it collects only what is reported while it
    // lives.
    MapErrorCapture errors;
    EXPECT_EQ(GetResMgr().GetRes("old.gat"), nullptr);
    EXPECT_FALSE(errors.Texts().empty());
}

TEST_F(MapResources, AnAltitudeFileOfAnUnknownVersionIsKeptEmpty) {
    AltitudeFixture gat;
    gat.minor = 3;
    gat.width = 1;
    gat.height = 1;
    gat.cells.resize(1);
    PutBytes("data/newer.gat", WriteAltitude(gat));
    MapErrorCapture errors;
    auto* attr = dynamic_cast<C3dAttr*>(GetResMgr().GetRes("newer.gat"));
    ASSERT_NE(attr, nullptr);
    // The file says width 1, but nothing of an unknown version is taken over. The caller gets a
    // valid pointer, so only the zero size and the single reported text tell that the load went
    // wrong.
    EXPECT_EQ(attr->m_width, 0);
    EXPECT_EQ(errors.Texts(), std::vector<std::string>{"C3dAttr::Unsupported Version"});
}

} // namespace
