// The skinned-model resource and the animation bank over a fake granny reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_fixture.h"
#include "files/granny_anim_bank.h"
#include "files/granny_model.h"
#include "files/res_mgr.h"
#include "map_error_capture.h"
#include "support/fake_granny.h"

namespace {

// Textures are made as plain records here: their pixels are kept for the test to look at.
struct MadeTexture {
    int width, height;
    bool alpha;
    std::vector<uint32_t> pixels;
};
// DeleteTexture frees a record but leaves its pointer in this list, so an entry may be read only
// while its texture is alive. SetUp empties the list for each test.
std::vector<MadeTexture*> g_made;

CTexture* MakeTexture(int w, int h, const uint32_t* pixels, bool alpha) {
    auto* t = new MadeTexture{w, h, alpha, std::vector<uint32_t>(pixels, pixels + w * h)};
    g_made.push_back(t);
    // The CTexture pointer is a mere handle: it is compared and cast back, but must not be used as
    // a real texture.
    return reinterpret_cast<CTexture*>(t);
}
void DeleteTexture(CTexture* texture) {
    delete reinterpret_cast<MadeTexture*>(texture);
}
const char* JobName(int job) {
    // Only job 1000 has a file name; null stands for a job without one.
    return job == 1000 ? "guard_1000.gr2" : nullptr;
}

// Builds a model file with two textures, a mesh "body" whose index count, rigidity and alpha the
// test chooses, a small pivot mesh, one model and one animation.
std::unique_ptr<granny::FileInfo> OneModel(size_t indexCount, bool rigid, bool alpha) {
    auto info = std::make_unique<granny::FileInfo>();
    granny::Texture t;
    t.fileName = "skin.tga";
    t.width = 2;
    t.height = 1;
    t.hasAlpha = alpha;
    t.rgba = {10, 20, 30, 40, 50, 60, 70, 80};
    info->textures.push_back(t);
    granny::Texture two = t;
    two.fileName = "layers.tga";
    // More than one image makes this texture unusable for the loader, which gives the test its
    // first warning.
    two.imageCount = 2;
    info->textures.push_back(two);
    info->materials.reserve(1);
    // Pointers into these vectors are taken only after the last element has been added to the
    // vector concerned, because growth may move the elements and leave earlier pointers dangling.
    // Keep to that order when adding textures or meshes.
    info->materials.push_back(granny::Material{&info->textures[0]});
    info->skeletons.push_back(granny::Skeleton{3});
    info->meshes.reserve(2);
    granny::Mesh body;
    body.name = "body";
    body.rigid = rigid;
    body.indices.assign(indexCount, 0);
    body.vertices.resize(4);
    // One coordinate differs from zero, so a test can see that vertices really reached the deform
    // buffer.
    body.vertices[1].position[0] = 1.0f;
    body.materials = {&info->materials[0]};
    body.groupMaterials = {0};
    body.boneIndices = {2};
    info->meshes.push_back(body);
    granny::Mesh pivot;
    // FindHairPivot has to pick this mesh, at index 1, by its name.
    pivot.name = "head_hair_pivot";
    pivot.indices.assign(3, 0);
    pivot.vertices.resize(3);
    info->meshes.push_back(pivot);
    granny::Model m;
    m.skeleton = &info->skeletons[0];
    m.meshes = {&info->meshes[0], &info->meshes[1]};
    info->models.push_back(m);
    info->animations.push_back(granny::Animation{1.0f});
    return info;
}

class GrannyModelTest : public FileFolderTest {
protected:
    void SetUp() override {
        FileFolderTest::SetUp();
        // The seams are global, so the old ones are saved here and put back in TearDown for other
        // tests.
        m_savedLink = GetGrannySeams();
        GrannySeams link;
        link.createTexture = &MakeTexture;
        link.deleteTexture = &DeleteTexture;
        link.jobName = &JobName;
        link.screen = [](GrannyScreen& s) {
            s.scaleX = s.scaleY = 100.0f;
            s.centreX = 320;
            s.centreY = 240;
            s.width = 640;
            s.height = 480;
        };
        SetGrannySeams(link);
        g_made.clear();
        g_grannyAnimBank.Clear();
        // The content does not matter: the file only has to exist, since the model data comes from
        // m_reader.makeInfo.
        Put("data/model/3dmob/orc_3.gr2", "x");
        Put("data/model/3dmob/plain.gr2", "x");
    }
    void TearDown() override {
        // The bank is emptied while the test's seams and the fake reader are still in place, as it
        // may hold animations that came from them.
        g_grannyAnimBank.Clear();
        SetGrannySeams(m_savedLink);
        FileFolderTest::TearDown();
    }
    GrannySeams m_savedLink;
    FakeGrannyReader m_reader;
    MapErrorCapture m_errors;
};

TEST_F(GrannyModelTest, KindFromTheName) {
    struct Case {
        const char* name;
        bool ok;
        int32_t kind;
    };
    // The number is read after the first underscore and cut to four digits, so 12345 gives 1234.
    // In "a_b_7" the text there starts with a letter and gives 0, which still counts as success;
    // only a name without an underscore fails.
    const Case cases[] = {{"orc_3.gr2", true, 3},
                          {"orc_12345.gr2", true, 1234},
                          {"a_b_7.gr2", true, 0},
                          {"plain.gr2", false, 0}};
    for (const Case& c : cases) {
        int32_t kind = -1;
        EXPECT_EQ(GrannyKindFromName(c.name, kind), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(kind, c.kind) << c.name;
        }
    }
}

TEST_F(GrannyModelTest, LoadsTexturesMeshesAndWarnsOfBigMeshes) {
    // 30003 indices make 10001 triangles, enough to draw the warning about size without failing
    // the load.
    m_reader.makeInfo = [] { return OneModel(30003, true, false); };
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\orc_3.gr2"));
    EXPECT_EQ(res.m_kind, 3);
    EXPECT_EQ(res.m_frameRate, 1920.0f);
    EXPECT_EQ(res.m_radiusA, 10.0f);
    ASSERT_EQ(res.m_textureCount, 2);
    // Both textures are counted, but the one with two images is never created.
    ASSERT_EQ(g_made.size(), 1u);
    // Blue, green, red, alpha bytes: 0xAARRGGBB; no alpha in the file makes it 255.
    EXPECT_EQ(g_made[0]->pixels[0], 0xFF0A141Eu);
    // The second pixel's 50, 60 and 70 are 0x32, 0x3C and 0x46; its stored alpha of 80 is dropped.
    EXPECT_EQ(g_made[0]->pixels[1], 0xFF323C46u);
    EXPECT_EQ(m_errors.Texts(),
              (std::vector<std::string>{
                  "This sample only works with single-image : ColorMapTextureType textures",
                  "too many vertex granny model!"}));
    EXPECT_EQ(res.GetTriangleCount(0), 10001);
    ASSERT_NE(res.m_record, nullptr);
    EXPECT_EQ(res.m_record->meshCount, 2);
    EXPECT_NE(res.GetRigidMeshData(0), nullptr);

    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    Matrix m;
    GrannyHairPivot pivot;
    // The caller owns the pivot record and has to attach it before FindHairPivot can fill it.
    res.m_hairPivot = &pivot;
    EXPECT_TRUE(res.FindHairPivot());
    EXPECT_EQ(pivot.meshIndex, 1);
    EXPECT_NE(res.GetMeshDrawData(0, texture, indices, triangles, m, nullptr), nullptr);
    EXPECT_EQ(texture, reinterpret_cast<CTexture*>(g_made[0]));
    EXPECT_EQ(triangles, 10001);
    // The 9 is a marker: drawing mesh 1 must overwrite it with that mesh's own matrix.
    pivot.matrix[3][0] = 9.0f;
    res.GetMeshDrawData(1, texture, indices, triangles, m, nullptr);
    EXPECT_EQ(pivot.matrix[3][0], 0.0f); // the pivot mesh copied its matrix in
}

TEST_F(GrannyModelTest, DeformableMeshesDrawThroughTheUsersBuffer) {
    m_reader.makeInfo = [] { return OneModel(6, false, true); };
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\orc_3.gr2"));
    // The body's 4 vertices at 32 bytes each need 128 bytes, the room that the buffer below
    // provides.
    EXPECT_EQ(res.m_sizes.maxDeformBytes, 4u * 32u);
    EXPECT_EQ(res.m_sizes.deformFlag, 4);
    EXPECT_EQ(g_made[0]->pixels[0] >> 24, 40u);
    EXPECT_EQ(res.GetRigidMeshData(0), nullptr);
    std::vector<granny::Pnt332Vertex> buffer(4);
    // A deformable mesh is written into memory that the resource does not own. The buffer must be
    // set before GetMeshDrawData, which returns that same pointer with an identity matrix.
    res.m_deformBuffer = buffer.data();
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    Matrix m;
    EXPECT_EQ(res.GetMeshDrawData(0, texture, indices, triangles, m, nullptr), buffer.data());
    EXPECT_EQ(buffer[1].position[0], 1.0f);
    EXPECT_TRUE(m.IsIdentity());
    // Rebinding to another model's skeleton keeps one binding per mesh.
    C3dGrannyModelRes other;
    ASSERT_TRUE(other.Load("model\\3dmob\\orc_3.gr2"));
    res.RebindMeshes(other);
    EXPECT_EQ(res.m_record->meshes[0].binding->to, other.m_skeleton);
}

TEST_F(GrannyModelTest, UnreadableFilesFailQuietlyOncePerRun) {
    C3dGrannyModelRes res;
    EXPECT_FALSE(res.Load("model\\3dmob\\plain.gr2")); // no '_': silent
    // makeInfo is not set yet, so the reader yields no file at all, which fails without a message.
    // A file that opens but has no info, as at the end of this test, does report one.
    EXPECT_FALSE(res.Load("model\\3dmob\\orc_3.gr2"));
    EXPECT_FALSE(res.Load("model\\3dmob\\orc_3.gr2"));
    // Three loads but two reads: the name without an underscore is turned down before the reader
    // is called.
    EXPECT_EQ(m_reader.reads, 2);
    EXPECT_TRUE(m_errors.Texts().empty()); // no box per model
    EXPECT_FALSE(res.Load("model\\3dmob\\missing_2.gr2"));
    EXPECT_EQ(m_errors.Texts(),
              std::vector<std::string>{"Cannot find File : model\\3dmob\\missing_2.gr2"});
    // A version mismatch is reported even though the file is the one that failed silently before.
    m_reader.versionsMatch = false;
    EXPECT_FALSE(res.Load("model\\3dmob\\orc_3.gr2"));
    EXPECT_EQ(m_errors.Texts().back(), "doesn't match the .h file used during compilation");
    m_reader.versionsMatch = true;
    m_reader.makeInfo = [] { return std::unique_ptr<granny::FileInfo>(); };
    EXPECT_FALSE(res.Load("model\\3dmob\\orc_3.gr2"));
    EXPECT_EQ(m_errors.Texts().back(), "Unable to access file data .gr2");
}

TEST_F(GrannyModelTest, ScreenBoundsCullOnEitherAxis) {
    m_reader.makeInfo = [] { return OneModel(3, true, false); };
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\orc_3.gr2"));
    const Vector3d eye{0, 0, -100};
    struct Case {
        float x, y;
        bool shown;
    };
    // 100 ahead: one unit is one pixel from the screen centre (320, 240).
    const Case cases[] = {
        {0, 0, true}, {400, 0, false}, {-400, 0, false}, {0, 300, false}, {400, 300, false}};
    for (const Case& c : cases) {
        Matrix model;
        // With a scale of 100 at depth 100, x = 400 lands at 320 + 400 = 720, beyond the width of
        // 640, and -400 lands at -80. A y of 300 is out of the 480 lines whichever way the axis
        // points. Being off one axis is enough to be culled.
        model.MakeTranslation(c.x, c.y, 100);
        GrannyScreenRect rect;
        EXPECT_EQ(res.GetScreenBounds(rect, g_identityMatrix, model, eye), c.shown)
            << c.x << " " << c.y;
    }
}

TEST_F(GrannyModelTest, BankPathsAndAnimations) {
    // Action 0 uses the job's file in 3dmob, whereas action 2 is named after the kind and lies in
    // 3dmob_bone.
    EXPECT_EQ(g_grannyAnimBank.AnimationPath(3, 0), "model\\3dmob\\guard_1000.gr2");
    EXPECT_EQ(g_grannyAnimBank.AnimationPath(3, 2), "model\\3dmob_bone\\3_attack.gr2");
    // Kind 10 has no file for action 0, and the empty path makes GetAnimation return null without
    // reading.
    EXPECT_EQ(g_grannyAnimBank.AnimationPath(10, 0), "");
    m_reader.makeInfo = [] { return OneModel(3, true, false); };
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(10, 0), nullptr);
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(1, 2), nullptr);
    EXPECT_EQ(m_reader.reads, 0); // neither touched the disk
    // The file now exists, so the null below comes from the kind and not from a missing file.
    Put("data/model/3dmob_bone/1_attack.gr2", "x");
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(1, 2), nullptr); // kind 1 never loads
    EXPECT_EQ(m_reader.reads, 0);
    Put("data/model/3dmob_bone/3_attack.gr2", "x");
    const granny::Animation* a = g_grannyAnimBank.GetAnimation(3, 2);
    ASSERT_NE(a, nullptr);
    // A second request must give the same animation, since callers hold plain pointers to it.
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(3, 2), a);

    // A model of kind 3 plays it, and the control can be freed.
    C3dGrannyModelRes res;
    // The 3 in the file name becomes the model's kind, so its action 2 is the animation loaded
    // above.
    ASSERT_TRUE(res.Load("model\\3dmob\\orc_3.gr2"));
    granny::ModelInstance* instance = res.m_record->instance.get();
    granny::Control* control = res.PlayAnimation(2, instance, nullptr, 1);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->loopCount, 1);
    // Passing a control that already exists reuses it instead of adding another to the instance.
    EXPECT_EQ(res.PlayAnimation(2, instance, control, 1), control);
    // This test puts no file for action 4, so nothing can be played.
    EXPECT_EQ(res.PlayAnimation(4, instance, nullptr, 1), nullptr);
    EXPECT_NE(res.UpdatePose(0.5f, instance), nullptr);
    res.FreeAnimControl(control);
    // Freeing the control must also take it out of the instance's list.
    EXPECT_TRUE(instance->controls.empty());
}

TEST_F(GrannyModelTest, RegisteredForItsExtension) {
    RegisterGrannyResources();
    m_reader.makeInfo = [] { return OneModel(3, true, false); };
    // The bare name is enough: the registration supplies the model\3dmob folder.
    auto* res = dynamic_cast<C3dGrannyModelRes*>(GetResMgr().GetRes("orc_3.gr2"));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->m_kind, 3);
    // Unloading happens here, before TearDown restores the old seams, because the textures made by
    // MakeTexture must go back through DeleteTexture.
    GetResMgr().UnloadAll();
}

} // namespace
