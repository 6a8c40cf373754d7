/*
 * Runs the texture manager over picture files written to a temporary folder, with a test device
 * for the surfaces and a clock that the tests set by hand. The fixture points the global file
 * manager at that folder, and requests then go from the manager through the picture resources to a
 * texture. Device, file manager, clock source and texture scale are global state, so the fixture
 * sets them before a test and puts the last three back after it. Purging depends on time stamps,
 * so those tests move the clock between a request and a purge.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/clock.h"
#include "render/device/texture_manager.h"
#include "support/bitmap_writer.h"
#include "support/temp_folder.h"
#include "support/test_device.h"

namespace {

// Milliseconds, 32 bits wide, so adding past 0xFFFFFFFF wraps to zero. Atomic because the manager
// may read the clock from several threads at once.
std::atomic<uint32_t> g_now{100000};
uint32_t FakeNow() {
    return g_now.load();
}

// Shared by the whole process, so a test that counts loads has to zero it first.
int g_loads = 0;
CTexture* FailingLoader(const char*, bool) {
    ++g_loads;
    return nullptr;
}

class TexMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartTestDevice());
        ASSERT_FALSE(m_root.empty());
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(m_root.string());
        RegisterPictureResources();
        platform::SetTimeSource(&FakeNow);
        g_now = 100000;
        g_textureScale = 1;
    }
    void TearDown() override {
        // Textures go first, while the resource manager and the disk root are still set up.
        m_mgr.Clear();
        GetResMgr().UnloadAll();
        platform::SetTimeSource(nullptr);
        g_textureScale = 1;
        g_fileMgr.Clear();
    }
    // The name may hold subfolders, as the parent path is created. The stream is a temporary that
    // closes at the end of its statement, so the file is complete before a test asks for it.
    void PutBmp(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::path path = m_root / "data" / "texture" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Declared before the path that is taken from it. Destruction runs in reverse, so the manager
    // goes before its folder does.
    TempFolder m_folder;
    const std::filesystem::path m_root{m_folder.Path()};
    CTexMgr m_mgr;
};

TEST_F(TexMgrTest, SameNameSameTextureAndNamesAreExact) {
    PutBmp("a.bmp", MakeSolidBmp(4, 4, 0x112233));
    CTexture* a = m_mgr.GetTexture("a.bmp", false);
    ASSERT_NE(a, &g_blankTexture);
    EXPECT_EQ(m_mgr.GetTexture("a.bmp", false), a);
    EXPECT_STREQ(a->m_name, "a.bmp");
    EXPECT_EQ(a->m_format, 0);
    // Five bits a channel: 0x11 gives 2, 0x22 gives 4 and 0x33 gives 6, which with the alpha bit
    // make 0x8886.
    EXPECT_EQ(a->Gpu()->Read().GetPixel(1, 1),
              0x8000u | (0x11 >> 3) << 10 | (0x22 >> 3) << 5 | (0x33 >> 3));
    // Whether or not the disk folds case, this name gets an entry of its own, so the count is 2.
    CTexture* upper = m_mgr.GetTexture("A.bmp", false);
    EXPECT_NE(upper, a);
    EXPECT_EQ(m_mgr.Count(), 2u);
    // The picture resource is dropped once uploaded.
    EXPECT_EQ(GetResMgr().GetLoadedCount(GetResMgr().GetTypeIndex("bmp")), 0u);
}

TEST_F(TexMgrTest, MissingFileGivesACachedTransparentPixel) {
    CTexture* missing = m_mgr.GetTexture("none.bmp", false);
    ASSERT_NE(missing, &g_blankTexture);
    EXPECT_EQ(missing->m_usedWidth, 1u);
    EXPECT_EQ(missing->Gpu()->Read().GetPixel(0, 0), 0u);
    // Cached: the file that appears later is not read.
    PutBmp("none.bmp", MakeSolidBmp(8, 8, 0xFFFFFF));
    EXPECT_EQ(m_mgr.GetTexture("none.bmp", false), missing);
    EXPECT_EQ(missing->m_usedWidth, 1u);
}

TEST_F(TexMgrTest, TextureThatCannotBeMadeIsTheBlankOneAndIsAskedAgain) {
    g_loads = 0;
    m_mgr.SetLoader(&FailingLoader);
    EXPECT_EQ(m_mgr.GetTexture("x.bmp", false), &g_blankTexture);
    EXPECT_EQ(m_mgr.GetTexture("x.bmp", false), &g_blankTexture);
    EXPECT_EQ(g_loads, 2);
    EXPECT_EQ(m_mgr.Count(), 0u);
    // A name of 300 characters is turned down before the loader runs, so the load count stays at
    // 2.
    EXPECT_EQ(m_mgr.GetTexture(std::string(300, 'n').c_str(), false), &g_blankTexture);
    EXPECT_EQ(g_loads, 2);
    EXPECT_EQ(g_blankTexture.Gpu(), nullptr);
}

TEST_F(TexMgrTest, PurgeDeletesOnlyIdleTexturesWithoutUsers) {
    PutBmp("idle.bmp", MakeSolidBmp(2, 2, 0));
    PutBmp("held.bmp", MakeSolidBmp(2, 2, 0));
    m_mgr.GetTexture("idle.bmp", false);
    CTexture* held = m_mgr.GetTexture("held.bmp", false);
    // A request alone does not count as a user: idle.bmp was requested too and is still purged
    // below.
    held->AddRef();
    g_now += 14000;
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.Count(), 2u);
    g_now += 2000; // 16 s after the requests
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.Count(), 1u);
    EXPECT_EQ(m_mgr.GetTexture("held.bmp", false), held);
    // Unload keeps a texture with users and never touches the blank one.
    m_mgr.UnloadTexture(held);
    EXPECT_EQ(m_mgr.Count(), 1u);
    m_mgr.UnloadTexture(&g_blankTexture);
    held->Release();
    m_mgr.UnloadTexture(held);
    EXPECT_EQ(m_mgr.Count(), 0u);
}

TEST_F(TexMgrTest, PurgeJudgesByAgeAtTheStartOfTheClockAndAcrossItsWrap) {
    PutBmp("young.bmp", MakeSolidBmp(2, 2, 0));
    // Within the clock's first 15 s a texture of 1 s is young.
    g_now = 500;
    m_mgr.GetTexture("young.bmp", false);
    // The age is 1000. A limit worked out as 1500 - 15000 would wrap to 4294953796 and make the
    // stamp 500 look old.
    g_now = 1500;
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.Count(), 1u);
    // Stamped 4 s before the clock wraps, looked at 1 s after it: young.
    g_now = 0xFFFFF000u;
    m_mgr.GetTexture("young.bmp", false);
    // The age is 4096 + 1000 = 5096 ms, though the clock now reads less than the stamp.
    g_now = 0x000003E8u;
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.Count(), 1u);
    // The sum wraps to 11904, an age of 16000. The second request must have renewed the stamp:
    // from 500 the age would be 11404, still young.
    g_now = 0xFFFFF000u + 16000u;
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.Count(), 0u);
}

TEST_F(TexMgrTest, ReloadFollowsTheTextureScale) {
    PutBmp("big.bmp", MakeSolidBmp(256, 256, 0x00FF00));
    CTexture* t = m_mgr.GetTexture("big.bmp", false);
    EXPECT_EQ(t->m_w, 256u);
    g_textureScale = 2;
    // Reloading refills the same object, so pointers held elsewhere stay good while the size drops
    // from 256 to 256 / 2 = 128.
    m_mgr.ReloadAll();
    EXPECT_EQ(m_mgr.GetTexture("big.bmp", false), t);
    EXPECT_EQ(t->m_w, 128u);
    EXPECT_EQ(t->m_h, 128u);
    EXPECT_EQ(t->Gpu()->Read().GetPixel(127, 127), 0x83E0u);
}

TEST_F(TexMgrTest, TargaPicturesGetTheAlphaFormat) {
    std::vector<uint8_t> tga = MakeTgaHeader(2, 1, 1, 32);
    // Targa stores blue, green, red, alpha. Alpha 0x80 keeps 8 and red 0xFF keeps F, which gives
    // 0x8F00.
    tga.insert(tga.end(), {0, 0, 0xFF, 0x80});
    PutBmp("a.tga", tga);
    CTexture* t = m_mgr.GetTexture("a.tga", false);
    EXPECT_EQ(t->m_format, 1);
    EXPECT_EQ(t->Gpu()->Read().GetPixel(0, 0), 0x8F00u);
}

TEST_F(TexMgrTest, ConcurrentRequestsShareOneTexture) {
    for (int i = 0; i < 8; ++i)
        PutBmp("t" + std::to_string(i) + ".bmp", MakeSolidBmp(2, 2, uint32_t(i)));
    // One list per thread, so the pushes need no lock; the lists are read after both joins.
    std::vector<CTexture*> seen[2];
    auto worker = [&](int k) {
        for (int round = 0; round < 20; ++round)
            for (int i = 0; i < 8; ++i)
                seen[k].push_back(
                    m_mgr.GetTexture(("t" + std::to_string(i) + ".bmp").c_str(), false));
    };
    std::thread a(worker, 0), b(worker, 1);
    a.join();
    b.join();
    EXPECT_EQ(m_mgr.Count(), 8u);
    for (size_t i = 0; i < seen[0].size(); ++i)
        EXPECT_EQ(seen[0][i], m_mgr.GetTexture(seen[0][i]->m_name, false));
    EXPECT_EQ(seen[0].back(), seen[1].back());
}

} // namespace
