// The player character's look operations: which files each layer names for a job, sex and
// equipment, the weapon classes, palettes, operator sprites and the values it keeps.

#include "actor_scene.h"

#include <algorithm>

#include "actors/pc.h"
#include "app/client_info.h"
#include "files/layered_image.h"
#include "files/ui_resource_mgr.h"
#include "platform/code_page_convert.h"

namespace {

// Runs CPc's look setters and compares the layer names, palettes, weapon classes and kept fields
// that come out. The fixture readies the UI resource manager and the session's name tables first,
// because expected names are mostly built by the same g_session calls instead of being spelled
// out. The operator names are literal Korean, and W turns them into code page 949 so that they
// match the built names byte for byte. Table-driven tests that need a character make a fresh CPc
// for each row, so no look carries over. Nothing is drawn here.
std::string W(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

class PcLooksTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        // True only when this call made the manager; TearDown destroys it on that condition, so
        // one that existed before the test stays.
        m_made = CUIResourceMgr::CreateInstance();
        g_session.BuildSpriteNameTables();
        g_session.ConnectSpritePathBuilder();
    }
    void TearDown() override {
        // Both account lists are globals, so ids left here would turn characters of later tests
        // into operators.
        g_yellowAccounts.clear();
        g_adminAccounts.clear();
        if (m_made)
            CUIResourceMgr::DestroyInstance();
        ActorSceneTest::TearDown();
    }
    static std::string WeaponAct(int job, int cls, int sex) {
        std::string s;
        g_session.GetWeaponActName(s, job, cls, sex, -1);
        return s;
    }
    static std::string TrailAct(int job, int cls, int sex) {
        std::string s;
        g_session.GetWeaponGlowActName(s, job, cls, sex, -1, 0);
        return s;
    }
    static std::string BodyAct(int job, int sex) {
        std::string s;
        g_session.GetBodyActName(s, job, sex);
        return s;
    }
    // A built name without its extension, with the folders the disk uses.
    static std::string OnDisk(std::string name) {
        // Cuts the four characters of ".act" or ".spr". The name must have at least four, since
        // the unsigned subtraction would otherwise wrap round to a huge size.
        name.resize(name.size() - 4);
        std::replace(name.begin(), name.end(), '\\', '/');
        return name;
    }
    bool m_made = false;
};

TEST_F(PcLooksTest, JobsOfOneSexCorrectTheSex) {
    struct Row {
        int job, sexIn, sexOut;
    };
    // Job 19 given sex 0 ends with sex 1, job 20 given sex 1 ends with sex 0, and job 0 keeps
    // whichever it is given.
    const Row rows[] = {{19, 0, 1},   {4020, 0, 1}, {4075, 0, 1}, {20, 1, 0},
                        {4021, 1, 0}, {4076, 1, 0}, {0, 0, 0},    {0, 1, 1}};
    for (const Row& r : rows) {
        CPc pc;
        pc.SetLook(r.job, r.sexIn, 1, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(pc.m_sex, r.sexOut) << r.job;
        // The body name must follow the corrected sex; a name built before the correction would
        // fail here.
        EXPECT_EQ(pc.GetLayerActName(PC_LAYER_BODY), BodyAct(r.job, r.sexOut)) << r.job;
    }
}

TEST_F(PcLooksTest, WeaponLayersByItemIds) {
    struct Row {
        int job, weapon;
        int drawnClass; // -1: no weapon layer
        bool trail;
    };
    // The low 16 bits hold one item id and the high 16 bits the other. The pair 1501 and 1201
    // closes the table three times: jobs 12 and 4013 draw it as class 2 with a trail, while job 0
    // gets class 0 and no trail.
    const Row rows[] = {
        {0, 0, -1, false},
        {0, 1599, -1, false},
        {0, 1101 | (1301 << 16), 30, true}, // dagger and axe
        {0, 1201 | (1202 << 16), 25, true}, // two swords
        {0, 1101 | (1102 << 16), 26, true}, // two daggers
        {12, 1501 | (1201 << 16), 2, true}, // a pair with no class, for the assassin
        {4013, 1501 | (1201 << 16), 2, true},
        {0, 1501 | (1201 << 16), 0, false},
    };
    for (const Row& r : rows) {
        CPc pc;
        pc.SetJob(r.job);
        pc.SetWeaponLayers(r.weapon);
        // The packed value is kept whole, with both ids in it, whatever class is drawn.
        EXPECT_EQ(pc.GetWeapon(), r.weapon);
        // Names are built from the lowered job number: 4013 becomes 63, while 12 stays 12.
        const int job = r.job > 3950 ? r.job - 3950 : r.job;
        EXPECT_EQ(pc.GetLayerActName(PC_LAYER_WEAPON),
                  r.drawnClass < 0 ? std::string() : WeaponAct(job, r.drawnClass, pc.m_sex))
            << r.weapon;
        EXPECT_EQ(pc.GetLayerActName(PC_LAYER_TRAIL),
                  r.trail ? TrailAct(job, r.drawnClass, pc.m_sex) : std::string())
            << r.weapon;
    }
}

TEST_F(PcLooksTest, DualWeaponClassesAsATable) {
    struct Row {
        int a, b, cls;
    };
    // The order of the two ids matters: 1101 with 1300 gives 30, but 1300 with 1101 gives 6. The
    // rows also sit on range edges: 1149 still pairs with 1101 as class 26, while 1150 falls
    // outside and gives 0, as a negative id does.
    const Row rows[] = {
        {0, 0, 0},        {0, 1101, 2},     {1101, 1149, 26}, {13400, 1101, 26}, {1101, 1300, 30},
        {1101, 1201, 2},  {1300, 1349, 27}, {1300, 1101, 6},  {1200, 1101, 28},  {13000, 1249, 25},
        {1201, 1301, 29}, {1201, 1501, 1},  {1501, 1101, 0},  {1150, 1101, 0},   {-5, 1101, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CPc::DualWeaponClass(r.a, r.b), r.cls) << r.a << " " << r.b;
}

TEST_F(PcLooksTest, WeaponClassesDrawnForAJob) {
    struct Row {
        int job, cls, drawn;
    };
    // The same class is drawn differently by job: class 6 stays 6 for job 2, becomes 2 for job 6
    // and 1 for job 17. Class 5 turns into 10 for job 2 but is left alone for jobs 0 and 6.
    const Row rows[] = {
        {2, 5, 10},   {4039, 5, 10}, {2, 6, 6},    {6, 6, 2},    {4029, 8, 2},
        {6, 5, 5},    {17, 6, 1},    {4040, 7, 2}, {12, 6, 6},   {12, 7, 2},
        {4108, 8, 2}, {0, 5, 5},     {0, 7, 7},    {4013, 7, 2},
    };
    for (const Row& r : rows) {
        CPc pc;
        pc.SetJob(r.job);
        // Checked first because the drawn class depends on the job; with another sprite job the
        // row would test the wrong case.
        ASSERT_EQ(pc.SpriteJobOf(), r.job);
        EXPECT_EQ(pc.WeaponClassForJob(r.cls), r.drawn) << r.job << " " << r.cls;
    }
}

TEST_F(PcLooksTest, OptionBit12DrawsJob22AndKeepsTheWeaponAndShieldLayers) {
    CPc pc;
    pc.SetLook2(0, 1, 1, 1101, 0, 0, 0, 0, 0, 0, 0);
    const std::string weapon = pc.GetLayerActName(PC_LAYER_WEAPON);
    // Two empty names would compare equal below and prove nothing.
    ASSERT_FALSE(weapon.empty());
    // The last argument carries the option bits. The weapon changes from 1101 to 1201 in the same
    // call, so an unchanged weapon name shows that the layer was not rebuilt.
    pc.SetLook2(0, 1, 1, 1201, 0, 0, 0, 0, 0, 0, 1u << 12);
    EXPECT_EQ(pc.GetLayerActName(PC_LAYER_BODY), BodyAct(22, 1));
    EXPECT_EQ(pc.GetLayerActName(PC_LAYER_WEAPON), weapon);
    // The same rule reached by the other way in: the bit already stands in m_effectState and
    // SetWeaponLayers is called directly.
    pc.m_effectState = 1u << 12;
    pc.SetWeaponLayers(1201);
    EXPECT_EQ(pc.GetLayerActName(PC_LAYER_WEAPON), weapon);
}

TEST_F(PcLooksTest, OperatorAccountsWearTheOperatorSpritesWithoutATrail) {
    g_yellowAccounts = {777};
    for (int sex : {0, 1}) {
        CPc pc;
        // Set before SetLook, which builds the names at once and needs the id to find the account
        // in the list.
        pc.m_gid = 777;
        pc.SetLook(4002, sex, 1, 2, 0, 0, 0, 0, 0, 0);
        const char* body = sex ? "인간족\\몸통\\남\\운영자_남" : "인간족\\몸통\\여\\운영자_여";
        const char* blade = sex ? "인간족\\운영자\\운영자_남_검" : "인간족\\운영자\\운영자_여_검";
        EXPECT_EQ(pc.GetLayerActName(PC_LAYER_BODY), W(body) + ".Act");
        EXPECT_EQ(pc.GetLayerSprName(PC_LAYER_BODY), W(body) + ".Spr");
        EXPECT_EQ(pc.GetLayerActName(PC_LAYER_WEAPON), W(blade) + ".Act");
        EXPECT_EQ(pc.GetLayerSprName(PC_LAYER_TRAIL), std::string());
        // Even a name set by hand is refused for an operator's trail, so neither a name nor a
        // sprite is kept.
        pc.SetLayerSpr(PC_LAYER_TRAIL, "anything.spr");
        EXPECT_EQ(pc.GetLayerSprName(PC_LAYER_TRAIL), std::string());
        EXPECT_EQ(pc.GetLayerSpr(PC_LAYER_TRAIL), nullptr);
    }
    // The "aid" list stands in when the file has no "yellow" one.
    g_yellowAccounts.clear();
    g_adminAccounts = {778};
    EXPECT_TRUE(IsOperatorAid(778));
    // 777 stood only in the yellow list, which is now empty.
    EXPECT_FALSE(IsOperatorAid(777));
}

TEST_F(PcLooksTest, Palettes) {
    struct Row {
        int job, n, stored;
    };
    // The stored number can differ from the one asked for: job 7 turns 1 into 0, job 4001 turns 0
    // into 1, and 3 passes through. A stored 0 leaves the palette name empty.
    const Row rows[] = {{4003, 1, 1}, {7, 1, 0}, {4001, 0, 1}, {7, 3, 3}, {4008, 0, 0}};
    for (const Row& r : rows) {
        CPc pc;
        pc.SetJob(r.job);
        pc.SetBodyPalette(r.n);
        EXPECT_EQ(pc.m_usePalName, r.stored) << r.job;
        std::string expected;
        if (r.stored)
            g_session.GetBodyPalName(expected, r.job, pc.m_sex, r.stored);
        EXPECT_EQ(pc.m_palName, expected) << r.job;
    }
    CPc pc;
    // The ninth argument is the head palette, 3 here, and the third is the head style, 2; both go
    // into the expected name.
    pc.SetLook(0, 1, 2, 0, 0, 0, 0, 0, 3, 0);
    std::string head;
    g_session.GetHeadPalName(head, 2, 0, 1, 3);
    EXPECT_EQ(pc.m_headPalName, head);
    EXPECT_FALSE(head.empty());
}

TEST_F(PcLooksTest, AttackSpeedIsCappedExceptForBows) {
    struct Row {
        int weapon;
        float factor;
    };
    // Weapon 11 keeps 500 / 432, about 1.157; the other rows are held at 1.
    const Row rows[] = {{11, 500.0f / 432.0f}, {1, 1.0f}, {0, 1.0f}, {1101, 1.0f}};
    for (const Row& r : rows) {
        CPc pc;
        pc.m_weapon = r.weapon;
        pc.SetAttackSpeed(500);
        EXPECT_FLOAT_EQ(pc.m_modifyFactor, r.factor) << r.weapon;
    }
}

TEST_F(PcLooksTest, AHeadStyleTheBuilderSettlesIsKept) {
    CPc pc;
    pc.SetLook(0, 1, 40, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(pc.m_head, CUIResourceMgr::kDefaultHead);
    std::string imf;
    g_session.GetImfName(imf, 0, 1, 0);
    EXPECT_EQ(pc.m_imfName, imf);
}

TEST_F(PcLooksTest, LayersHoldOneReferenceEach) {
    std::string act;
    // Passed by pointer because the builder may replace the head style, as the test above sees
    // with style 40.
    int head = 2;
    g_session.GetHeadActName(act, 0, 1, &head);
    // The action file has to be on disk before GetRes, so that there is a resource whose count can
    // be watched.
    PutFile("data/sprite/" + OnDisk(act) + ".act", WriteAction(Actions(8, 1)));
    auto* res = dynamic_cast<CActRes*>(GetResMgr().GetRes(act.c_str()));
    ASSERT_NE(res, nullptr);
    {
        CPc pc;
        pc.SetLook(0, 1, 2, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(pc.GetLayerAct(PC_LAYER_HEAD), res);
        // The lookup above took no reference of its own, so the one counted here is the head
        // layer's.
        EXPECT_EQ(res->GetRefCount(), 1);
        // Setting the same head again must give back as many references as it takes; a leak would
        // show as 2.
        pc.SetHead(2);
        EXPECT_EQ(res->GetRefCount(), 1);
        // The copies take a look over by its names.
        CPc copy;
        copy.SetLayerSprNames(pc.GetLayerSprNames());
        copy.SetLayerActNames(pc.GetLayerActNames());
        EXPECT_EQ(copy.GetLayerAct(PC_LAYER_HEAD), res);
        EXPECT_EQ(res->GetRefCount(), 2);
        EXPECT_STREQ(copy.GetLayerSprName(PC_LAYER_BODY), pc.GetLayerSprName(PC_LAYER_BODY));
    }
    // Both characters went out of scope with the block and released their layers.
    EXPECT_EQ(res->GetRefCount(), 0);
    CPc pc;
    // Layer numbers run from 0 to 7; anything outside gives null or an empty name instead of
    // reading past the arrays.
    EXPECT_EQ(pc.GetLayerSpr(-1), nullptr);
    EXPECT_EQ(pc.GetLayerAct(8), nullptr);
    EXPECT_STREQ(pc.GetLayerSprName(9), "");
    EXPECT_EQ(pc.GetLayerSprNames(), std::vector<std::string>(8));
}

TEST_F(PcLooksTest, RemoteValuesAndRobe) {
    CPc pc;
    pc.SetRemoteParam2(-1, 9);
    EXPECT_EQ(pc.m_paramValue, -1);
    EXPECT_EQ(pc.m_paramValue2, 9);
    // A second argument of 1 leaves the robe at -1; with 0 the first argument becomes the robe.
    pc.SetOptionValue(5, 1);
    EXPECT_EQ(pc.m_robe, -1);
    pc.SetOptionValue(5, 0);
    EXPECT_EQ(pc.m_robe, 5);
    pc.SetLookExtra(3);
    EXPECT_EQ(pc.m_lookExtra, 3);
    EXPECT_EQ(pc.m_isPc, 1);
    EXPECT_EQ(pc.m_bodyBlend, -1);
}

TEST_F(PcLooksTest, LayerOrderLookupsOutsideTheFileGiveMinusOne) {
    LayeredImageFixture f;
    // Two layers, one action of one frame: body priority 1, head priority 0.
    f.layers = {{{{1, 0, 0}}}, {{{0, 0, 0}}}};
    PutFile("data/imf/order.imf", WriteLayeredImage(f));
    RegisterLayeredImageResources();
    auto* imf = dynamic_cast<CImfRes*>(GetResMgr().GetRes("order.imf"));
    ASSERT_NE(imf, nullptr);
    struct Row {
        const CImfRes* imf;
        int slot, base, action, frame, layer;
    };
    // Slot 7 is drawn first and slot 0 last. The direction is the action less its base: 35 - 32 =
    // 3 is a front direction, so the shield takes slot 7 and the others move down by one, which
    // puts layer 2 in slot 4 and layer 6 in slot 0. Only the body and head slots ask the file, so
    // those two rows succeed although action 35 is not in it, while slot 6 with frame 3 gives -1.
    const Row rows[] = {
        {imf, 7, 0, 0, 0, 0},   {imf, 6, 0, 0, 0, 1},   {imf, 5, 0, 0, 0, 2},
        {imf, 0, 0, 0, 0, 7},   {imf, 7, 0, 3, 0, 7},   {imf, 6, 0, 0, 3, -1},
        {imf, 6, 0, 9, 0, -1},  {imf, 7, 0, -2, 0, -1}, {nullptr, 6, 0, 0, 0, -1},
        {imf, 4, 32, 35, 0, 2}, {imf, 0, 32, 35, 0, 6},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CPc::LayerAtSlot(r.imf, r.slot, r.base, r.action, r.frame), r.layer)
            << r.slot << " " << r.action << " " << r.frame;
}

} // namespace
