/*
 * Runs a CResMgr against a temporary file folder and checks which paths it tries, which objects it
 * hands out and when it drops them. The prototypes set here are cloned by the manager for each
 * load, and the clones log their tries in g_loads, so a test can tell a found resource from a
 * newly loaded one. Time comes from g_now, which the tests move by hand to age resources. The logs
 * and the clock are globals shared by all fixtures, so SetUp resets them before each test. A
 * second fixture puts in the real sprite and action loaders and collects the error texts they
 * report.
 */
#include "files/res_mgr.h"

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "file_fixture.h"
#include "files/action.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/file_mgr.h"
#include "files/sprite.h"
#include "support/archive_writer.h"

namespace {

std::vector<std::string> g_loads;
int g_missingReports = 0;

// A resource that keeps the bytes of its file and notes every load it tries.
class CTestRes : public CRes {
public:
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CTestRes>(); }
    bool Load(const char* path) override {
        // The path is logged before the file is opened, so failed tries stand in g_loads too, in
        // the order they were made.
        g_loads.push_back(path);
        CFile file;
        if (!file.Open(path))
            return false;
        m_bytes.assign(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
        return true;
    }
    void Reset() override { m_bytes.clear(); }
    void ReportMissingFile(const char*) override { ++g_missingReports; }
    std::string m_bytes;
};

// With no clone there is no object to load into, so GetRes must give null even though the file is
// there.
class CNoCloneRes : public CTestRes {
public:
    std::unique_ptr<CRes> Clone() const override { return nullptr; }
};

// Milliseconds. The start is far enough from zero that an age does not wrap unless a test sets the
// clock to do so.
uint32_t g_now = 1000000;
uint32_t FakeNow() {
    return g_now;
}

class ResMgrTest : public FileFolderTest {
protected:
    void SetUp() override {
        FileFolderTest::SetUp();
        g_loads.clear();
        g_missingReports = 0;
        g_now = 1000000;
        // The fake clock goes in before the first load, so that every last-use stamp of a test
        // comes from g_now. The old clock is kept for TearDown.
        m_previousClock = SetResClock(&FakeNow);
        // Only these five types get a loader. Others, such as rsm, gat and wav, stay registered
        // without one, and some tests rely on that.
        for (const char* ext : {"spr", "bmp", "tga", "jpg", "act"})
            ASSERT_TRUE(m_mgr.SetPrototype(ext, std::make_unique<CTestRes>()));
    }
    void TearDown() override {
        // Resources go while the fake clock and the test folder are still in place.
        m_mgr.UnloadAll();
        SetResClock(m_previousClock);
        FileFolderTest::TearDown();
    }
    // The cast holds only for types whose prototype is a CTestRes. In MissingFileBoxes that leaves
    // out spr and act.
    CTestRes* Get(const char* name) { return static_cast<CTestRes*>(m_mgr.GetRes(name)); }

    CResMgr m_mgr;
    ResClock m_previousClock = nullptr;
};

TEST_F(ResMgrTest, TypesByExtensionAndFolder) {
    // The index is part of what is checked: other tests pass 14 for spr, 3 for bmp, 4 for tga and
    // 5 for jpg straight to the manager.
    struct Case {
        const char* extension;
        int index;
        const char* folder;
    } cases[] = {{"act", 0, "sprite\\"},
                 {"rma", 1, "model\\"},
                 {"gat", 2, ""},
                 {"bmp", 3, "texture\\"},
                 {"tga", 4, "texture\\"},
                 {"jpg", 5, "texture\\"},
                 {"ebm", 6, "..\\_tmpEmblem\\"},
                 {"str", 7, "texture\\effect\\"},
                 {"gnd", 8, ""},
                 {"imf", 9, "imf\\"},
                 {"rsm", 10, "model\\"},
                 {"rsx", 11, "model\\"},
                 {"gr2", 12, "model\\3dmob\\"},
                 {"pal", 13, "palette\\"},
                 {"spr", 14, "sprite\\"},
                 {"wav", 15, "wav\\"},
                 {"rsw", 16, ""}};
    EXPECT_EQ(m_mgr.GetTypeCount(), std::size(cases));
    for (const Case& c : cases) {
        EXPECT_EQ(m_mgr.GetTypeIndex(c.extension), c.index) << c.extension;
        EXPECT_EQ(m_mgr.GetFolder(c.index), c.folder) << c.extension;
    }
    // The type lookup itself minds case. GetRes accepts "FOO.spr" because it lowers the whole name
    // first.
    EXPECT_EQ(m_mgr.GetTypeIndex("SPR"), -1);
    EXPECT_EQ(m_mgr.GetTypeIndex(nullptr), -1);
    // An extension that is already taken is refused with -1, and a prototype for an unregistered
    // extension is refused as well.
    EXPECT_EQ(m_mgr.RegisterType("spr", "x\\", nullptr), -1);
    EXPECT_FALSE(m_mgr.SetPrototype("xyz", std::make_unique<CTestRes>()));
}

TEST_F(ResMgrTest, SameObjectWhateverTheCase) {
    Put("data/sprite/foo.spr", "foo");
    CTestRes* a = Get("Sprite\\Foo.SPR");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_bytes, "foo");
    EXPECT_EQ(Get("sprite\\foo.spr"), a);
    EXPECT_EQ(Get("FOO.spr"), a);
    // Three spellings make one load, with the path in lower case and the folder put in front.
    EXPECT_EQ(g_loads, (std::vector<std::string>{"sprite\\foo.spr"}));
    EXPECT_STREQ(a->GetName(), "sprite\\foo.spr");
    EXPECT_EQ(a->GetTypeIndex(), 14);
    // GetRes adds no reference, so after three calls the count is still 0. A caller that wants to
    // keep the resource has to call AddRef.
    EXPECT_EQ(a->GetRefCount(), 0);
}

TEST_F(ResMgrTest, LongNamesFoundAgainWhateverTheCaseAndFolder) {
    const std::string name = std::string(60, 'q') + ".bmp";
    Put("data/texture/" + name, "long");
    CTestRes* a = Get(name.c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Get(name.c_str()), a);
    EXPECT_EQ(Get(("Texture\\" + std::string(60, 'Q') + ".BMP").c_str()), a);
    EXPECT_EQ(g_loads.size(), 1u);
    // Over the length limit nothing is looked up or loaded.
    const std::string over(CResMgr::kMaxNameLength - 3, 'q');
    // kMaxNameLength - 3 letters and the 4 of ".bmp" make a name one character over the limit.
    EXPECT_EQ(Get((over + ".bmp").c_str()), nullptr);
    EXPECT_EQ(g_loads.size(), 1u);
}

TEST_F(ResMgrTest, FolderPrefixedOnlyWhenMissing) {
    // Only the folder of the type itself counts as present. "model\\x.spr" starts with the folder
    // of another type, so it still gets "sprite\\" in front.
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {{"sprite\\x.spr", "sprite\\x.spr"},
                 {"model\\x.spr", "sprite\\model\\x.spr"},
                 {"x.bmp", "texture\\x.bmp"},
                 {"texture\\y.tga", "texture\\y.tga"}};
    for (const Case& c : cases) {
        g_loads.clear();
        // No file is put on disk, so each request fails, and g_loads[0] is the first path the
        // manager built from the name.
        EXPECT_EQ(m_mgr.GetRes(c.name), nullptr);
        ASSERT_FALSE(g_loads.empty()) << c.name;
        EXPECT_EQ(g_loads[0], c.path) << c.name;
        // The free function must build the same path as the manager. For "x.bmp" the text after
        // the last dot gives type 3, whose folder is "texture\\".
        EXPECT_EQ(MakeResPath(
                      c.name,
                      m_mgr.GetFolder(m_mgr.GetTypeIndex(
                          std::string(c.name).substr(std::string(c.name).rfind('.') + 1).c_str()))),
                  c.path);
    }
    EXPECT_EQ(MakeResPath("a.gat", ""), "a.gat");
}

TEST_F(ResMgrTest, NoRegisteredExtensionLoadsNothing) {
    // The last dot decides: "x.spr.txt" has the extension "txt", and "x." has an empty one.
    for (const char* name : {"noextension", "x.xyz", "x.", "x.spr.txt"}) {
        EXPECT_EQ(m_mgr.GetRes(name), nullptr) << name;
        EXPECT_FALSE(m_mgr.Exists(name)) << name;
    }
    EXPECT_EQ(m_mgr.GetRes(nullptr), nullptr);
    // A type whose loader is not installed yet gives null without loading.
    EXPECT_EQ(m_mgr.GetRes("x.rsm"), nullptr);
    EXPECT_TRUE(g_loads.empty());
    std::string tooLong(CResMgr::kMaxNameLength - 3, 'a');
    EXPECT_EQ(m_mgr.GetRes((tooLong + ".spr").c_str()), nullptr);
    EXPECT_TRUE(g_loads.empty());
}

TEST_F(ResMgrTest, AliasIsLoadedAfterTheNameFails) {
    // Each pair is written as key#alias#. The two lines end differently, once with a carriage
    // return and once without, and both must be read.
    Put("data/resNameTable.txt", "a.spr#b.spr#\r\nabcg@x.spr#y.spr#\n");
    Put("data/sprite/b.spr", "bee");
    Put("data/sprite/y.spr", "why");
    m_mgr.LoadResNameTable();

    CTestRes* b = Get("A.spr");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_bytes, "bee");
    // The name itself is tried first even though the table has an alias for it. The object is then
    // kept under the alias path, the one that loaded.
    EXPECT_EQ(g_loads, (std::vector<std::string>{"sprite\\a.spr", "sprite\\b.spr"}));
    EXPECT_STREQ(b->GetName(), "sprite\\b.spr");
    g_loads.clear();
    // The second request finds the object through the alias among the loaded resources, so the
    // missing sprite\a.spr is not tried again.
    EXPECT_EQ(Get("a.spr"), b);
    EXPECT_EQ(Get("b.spr"), b);
    EXPECT_TRUE(g_loads.empty());
    EXPECT_EQ(g_missingReports, 0);

    // The at-sign rule: three characters before the one ahead of the '@' are dropped.
    CTestRes* y = Get("abcdefg@x.spr");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->m_bytes, "why");
}

TEST_F(ResMgrTest, MissingWithoutAliasIsTriedTwiceAndReported) {
    EXPECT_EQ(Get("gone.spr"), nullptr);
    // A name with no alias stands for itself, so the second try, the one meant for the alias, goes
    // to the same path. Only one report follows the two tries.
    EXPECT_EQ(g_loads, (std::vector<std::string>{"sprite\\gone.spr", "sprite\\gone.spr"}));
    EXPECT_EQ(g_missingReports, 1);
    // A failed load must leave no entry behind, or a later request would be given an empty
    // resource.
    EXPECT_EQ(m_mgr.GetLoadedCount(14), 0u);
}

TEST_F(ResMgrTest, AliasTableScan) {
    Put("data/resNameTable.txt",
        "x#y#\nx#z#\n# comment without pairs\nno hash here\ne##\n##k#v#\nABC#lower#\n");
    m_mgr.LoadResNameTable();
    struct Case {
        const char* name;
        const char* real;
    } cases[] = {
        {"x", "y"},     // the first alias of a key stays
        {"e", ""},      // an empty alias is kept as such
        {"k", "v"},     // empty tokens leave no key pending
        {"abc", "abc"}, // keys are matched as written
        {"ABC", "lower"}, {"unknown", "unknown"},
        {"ab@c", "ab@c"}, // an at sign before position 4 changes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_mgr.GetRealName(c.name), c.real) << c.name;
    // "# comment without pairs": '#' with an empty token, then "comment without pairs" runs
    // to the line end unused.
    EXPECT_EQ(m_mgr.GetRealName(" comment without pairs"), " comment without pairs");
}

TEST_F(ResMgrTest, AtSignRuleHoldsForNamesLongerThanALookupTakes) {
    const std::string head(200, 'a');
    Put("data/resNameTable.txt", head + "e@x#found#\n");
    m_mgr.LoadResNameTable();
    // The '@' is at 204, so positions 200 to 202, the three N, are dropped and the key is met.
    EXPECT_EQ(m_mgr.GetRealName(head + "NNNe@x"), "found");
    EXPECT_EQ(m_mgr.GetRealName(head + "e@x"), "found");
    // With two N the '@' is at 203, and the cut from 199 to 201 takes one 'a' with them. The 199
    // left do not match the key, and the name comes back whole.
    EXPECT_EQ(m_mgr.GetRealName(head + "NNe@x"), head + "NNe@x");
}

// The alias of a name with a string made at every step, over the same table the manager read.
std::string PlainRealName(const std::map<std::string, std::string>& aliases,
                          const std::string& name) {
    // An exact key wins; the at-sign rule is tried only after it fails.
    if (auto it = aliases.find(name); it != aliases.end())
        return it->second;
    size_t at = name.rfind('@');
    // The test for 4 keeps at - 4 from wrapping below zero. In "abcd@x" the '@' is at 4, the cut
    // starts at 0, and "d@x" is left.
    if (at != std::string::npos && at >= 4) {
        std::string shortened = name;
        shortened.erase(at - 4, 3);
        if (auto it = aliases.find(shortened); it != aliases.end())
            return it->second;
    }
    return name;
}

TEST_F(ResMgrTest, LookupAnswersAsThePlainStringLookup) {
    const std::map<std::string, std::string> aliases = {
        {"a.spr", "b.spr"},      {"a2.spr", "c.spr"},       {"abcg@x.spr", "y.spr"},
        {"hijn@q.spr", "z.spr"}, {"lost.spr", "gone2.spr"}, {"w.wav", "v.wav"}};
    std::string table;
    for (const auto& [key, alias] : aliases)
        table += key + "#" + alias + "#\n";
    Put("data/resNameTable.txt", table);
    for (const char* file : {"foo", "b", "c", "y", "z"})
        Put(std::string("data/sprite/") + file + ".spr", file);
    m_mgr.LoadResNameTable();
    // Three of the five files are loaded up front. c.spr and z.spr are on disk only, so the first
    // pass must load them through their aliases.
    ASSERT_NE(Get("foo.spr"), nullptr);
    ASSERT_NE(Get("b.spr"), nullptr);
    ASSERT_NE(Get("y.spr"), nullptr);

    const char* names[] = {
        "foo.spr",      "FOO.SPR",       "Sprite\\Foo.spr", // loaded
        "a.spr",        "abcdefg@x.spr",                    // aliased to a loaded one
        "a2.spr",       "hijklmn@q.spr",                    // aliased to a file not loaded
        "abcdeg@x.spr", "ab@x.spr",                         // at signs that shorten to no key
        "gone.spr",     "lost.spr",                         // missing, a kind registered
        "gone.wav",     "w.wav",         "gone.gat",        // missing, no kind registered
        "x.zzz",        "nodot",                            // no kind at all
    };
    // The second pass asks again with the results of the first in place: c.spr and z.spr are now
    // found without a load, while the missing names are tried and reported anew.
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* name : names) {
            std::string n = name;
            // Type index and alias keys are matched as written, so the name is lowered before
            // either is asked.
            LowerAscii(n);
            const size_t dot = n.rfind('.');
            const int type = dot == std::string::npos ? -1 : m_mgr.GetTypeIndex(&n[dot + 1]);
            CRes* expected = nullptr;
            std::vector<std::string> tries;
            std::string loadedFrom; // empty: nothing is loaded
            // The expectation is worked out in full before GetRes is called, because that call
            // changes what is loaded and how many reports there are.
            int reports = g_missingReports;
            if (type >= 0) {
                const std::string& folder = m_mgr.GetFolder(type);
                const std::string path = MakeResPath(n, folder);
                const std::string aliasPath = MakeResPath(PlainRealName(aliases, n), folder);
                expected = m_mgr.FindRes(type, path.c_str());
                // Both paths are looked for among the loaded resources before any file is tried.
                // So a.spr gives the loaded b.spr, with no tries expected.
                if (!expected)
                    expected = m_mgr.FindRes(type, aliasPath.c_str());
                const std::string ext = n.substr(dot + 1);
                // Of the types named in the list only spr has a loader. For wav and gat nothing is
                // tried and nothing is reported.
                if (!expected && (ext == "spr" || ext == "act")) {
                    tries = {path};
                    if (FileExists(path.c_str(), false)) {
                        loadedFrom = path;
                    } else {
                        // For gone.spr the alias path equals the path, so the same string is
                        // expected twice. For lost.spr the second try is sprite\gone2.spr.
                        tries.push_back(aliasPath);
                        if (FileExists(aliasPath.c_str(), false))
                            loadedFrom = aliasPath;
                        else
                            ++reports;
                    }
                }
            }
            g_loads.clear();
            CRes* got = m_mgr.GetRes(name);
            if (loadedFrom.empty()) {
                EXPECT_EQ(got, expected) << name << " pass " << pass;
            } else {
                ASSERT_NE(got, nullptr) << name;
                EXPECT_EQ(got->GetName(), loadedFrom) << name;
            }
            EXPECT_EQ(g_loads, tries) << name << " pass " << pass;
            EXPECT_EQ(g_missingReports, reports) << name << " pass " << pass;
        }
    }
    EXPECT_NE(m_mgr.FindRes(14, "sprite\\c.spr"), nullptr);
    EXPECT_NE(m_mgr.FindRes(14, "sprite\\z.spr"), nullptr);
}

TEST_F(ResMgrTest, ResourcesComeFromTheArchives) {
    CArchiveWriter data;
    // The archive holds the name in mixed case, while the manager asks for it in lower case.
    data.Add("data\\texture\\UI\\Button.BMP", "pixels", PAK_FILE | PAK_MIXED);
    ASSERT_TRUE(data.WriteTo((m_root / "data.dnf").string()));
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    CTestRes* res = Get("ui\\button.bmp");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->m_bytes, "pixels");
    EXPECT_TRUE(m_mgr.Exists("UI\\BUTTON.BMP"));
    EXPECT_TRUE(m_mgr.Exists("texture\\ui\\button.bmp"));
    EXPECT_FALSE(m_mgr.Exists("ui\\other.bmp"));
    m_mgr.UnloadAll();
    EXPECT_TRUE(m_mgr.Exists("ui\\button.bmp")); // from the archive now
}

TEST_F(ResMgrTest, TimedUnloadKeepsRecentAndHeldResources) {
    for (const char* name : {"old", "recent", "held"})
        Put(std::string("data/sprite/") + name + ".spr", name);
    CRes* old = m_mgr.GetRes("old.spr");
    g_now += 2;
    CRes* recent = m_mgr.GetRes("recent.spr");
    CRes* held = m_mgr.GetRes("held.spr");
    ASSERT_TRUE(old && recent && held);
    // The reference, not the age, keeps this one: it was loaded in the same millisecond as
    // "recent".
    held->AddRef();
    g_now += 15001 - 2; // old: 15001 ms ago; recent and held: 14999 ms ago
    m_mgr.UnloadUnused();
    EXPECT_EQ(m_mgr.FindRes(14, "sprite\\old.spr"), nullptr);
    EXPECT_EQ(m_mgr.FindRes(14, "sprite\\recent.spr"), recent);
    // "recent" is now 15099 ms old and goes. The FindRes just before did not count as a use, or it
    // would have stayed.
    g_now += 100;
    m_mgr.UnloadUnused();
    EXPECT_EQ(m_mgr.FindRes(14, "sprite\\recent.spr"), nullptr);
    EXPECT_EQ(m_mgr.FindRes(14, "SPRITE\\HELD.SPR"), held);
    // Release marks the last use: the resource stays for another 15 s.
    EXPECT_EQ(held->Release(), 0);
    // At exactly 15000 ms the resource is still kept, while "old" went at 15001, so the age has to
    // be greater than the limit.
    g_now += 15000;
    m_mgr.UnloadUnused();
    EXPECT_EQ(m_mgr.FindRes(14, "sprite\\held.spr"), held);
    // This unload does not look at the age, only at the reference count.
    m_mgr.UnloadUnreferenced();
    EXPECT_EQ(m_mgr.FindRes(14, "sprite\\held.spr"), nullptr);
}

TEST_F(ResMgrTest, TimedUnloadAcrossTheClockWrap) {
    Put("data/sprite/a.spr", "a");
    g_now = 0xFFFFFF00u;
    CRes* a = m_mgr.GetRes("a.spr");
    ASSERT_NE(a, nullptr);
    // The clock has 256 ms to go before it wraps and then runs 100 more. Unsigned subtraction
    // gives the 356, where a plain comparison of the two stamps would see time running backwards.
    g_now = 100; // 356 ms later
    m_mgr.UnloadUnused();
    EXPECT_EQ(m_mgr.FindRes(14, "sprite\\a.spr"), a);
}

TEST_F(ResMgrTest, TimedUnloadKeepsAResourceUsedAfterItsClockReading) {
    // A Release on another thread can stamp a last use a moment after the unload read the
    // clock; that resource is new, not 2^32 ms old.
    Put("data/sprite/a.spr", "a");
    CRes* a = m_mgr.GetRes("a.spr");
    ASSERT_NE(a, nullptr);
    g_now += 5;
    a->Touch();
    // The last use now lies 5 ms ahead of the clock. As an unsigned age that would be 4294967291
    // ms, far over the limit, so the manager has to treat it as not old.
    g_now -= 5;
    m_mgr.UnloadUnused();
    EXPECT_EQ(m_mgr.FindRes(14, "sprite\\a.spr"), a);
    // The clock stands at 1015006 and the last use at 1000005, which is 15001 ms and just over the
    // limit.
    g_now += 5 + 15001;
    m_mgr.UnloadUnused();
    EXPECT_EQ(m_mgr.FindRes(14, "sprite\\a.spr"), nullptr);
}

TEST_F(ResMgrTest, UnloadOfOneTypeOnly) {
    Put("data/texture/a.bmp", "b");
    Put("data/texture/a.tga", "t");
    Put("data/texture/a.jpg", "j");
    Put("data/texture/b.bmp", "h");
    ASSERT_NE(m_mgr.GetRes("a.bmp"), nullptr);
    ASSERT_NE(m_mgr.GetRes("a.tga"), nullptr);
    ASSERT_NE(m_mgr.GetRes("a.jpg"), nullptr);
    CRes* held = m_mgr.GetRes("b.bmp");
    held->AddRef();
    // The clock has not moved, so a.bmp goes at age 0: this call does not wait for the 15 s. An
    // unknown extension changes nothing.
    m_mgr.UnloadUnusedOfType("bmp");
    m_mgr.UnloadUnusedOfType("xyz");
    EXPECT_EQ(m_mgr.GetLoadedCount(3), 1u);
    EXPECT_EQ(m_mgr.GetLoadedCount(4), 1u);
    EXPECT_EQ(m_mgr.GetLoadedCount(5), 1u);
    // Unload takes the resource out of the list even though its reference count is 1.
    m_mgr.Unload(held);
    EXPECT_EQ(m_mgr.GetLoadedCount(3), 0u);
}

TEST_F(ResMgrTest, LoadMayAskForFurtherResources) {
    // The action loader asks the manager for its sprite while it loads.
    class CNestingRes : public CTestRes {
    public:
        explicit CNestingRes(CResMgr* mgr) : m_mgr(mgr) {}
        // The clone is what gets loaded, so the manager pointer has to be handed on to it.
        std::unique_ptr<CRes> Clone() const override {
            return std::make_unique<CNestingRes>(m_mgr);
        }
        bool Load(const char* path) override {
            // GetRes is entered again by the same thread before the outer call has returned. A
            // lock the thread could not take twice would hang here.
            m_inner = m_mgr->GetRes("inner.spr");
            return m_inner && CTestRes::Load(path);
        }
        CResMgr* m_mgr;
        CRes* m_inner = nullptr;
    };
    // Setting a prototype for a type that already has one replaces it, here the CTestRes from
    // SetUp.
    ASSERT_TRUE(m_mgr.SetPrototype("act", std::make_unique<CNestingRes>(&m_mgr)));
    Put("data/sprite/inner.spr", "inner");
    Put("data/sprite/outer.act", "outer");
    auto* outer = static_cast<CNestingRes*>(m_mgr.GetRes("outer.act"));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->m_inner, m_mgr.GetRes("inner.spr"));
}

// The reports of the loaders that reach the box, in order.
std::vector<std::string> g_boxes;

// Uses the real sprite and action loaders, since the wording of their messages is part of what is
// checked. The handler takes the texts in place of a box and is put back in TearDown.
class MissingFileBoxes : public ResMgrTest {
protected:
    void SetUp() override {
        ResMgrTest::SetUp();
        g_boxes.clear();
        m_previousHandler = SetFileErrorHandler([](const char* text) { g_boxes.push_back(text); });
        ASSERT_TRUE(m_mgr.SetPrototype("spr", std::make_unique<CSprRes>()));
        ASSERT_TRUE(m_mgr.SetPrototype("act", std::make_unique<CActRes>()));
    }
    void TearDown() override {
        SetFileErrorHandler(m_previousHandler);
        ResMgrTest::TearDown();
    }
    FileErrorHandler m_previousHandler = nullptr;
};

TEST_F(MissingFileBoxes, EachMissingNameBoxesOncePerRun) {
    struct Case {
        const char* what;
        std::vector<const char*> asked;
        std::vector<std::string> boxes;
    };
    // A miss is remembered by its full path. "gone.spr" and "Sprite\\GONE.spr" come to one path
    // and give one box, while mob.spr and mob.act are two names and give two.
    const Case cases[] = {
        {"one name asked again and again",
         {"gone.spr", "gone.spr", "Sprite\\GONE.spr"},
         {"Spr :: Cannot find File : sprite\\gone.spr"}},
        {"a sprite and its action",
         {"mob.spr", "mob.act", "mob.spr", "mob.act"},
         {"Spr :: Cannot find File : sprite\\mob.spr", "Cannot find File : sprite\\mob.act"}},
        {"each name of its own",
         {"a.spr", "b.spr", "a.spr"},
         {"Spr :: Cannot find File : sprite\\a.spr", "Spr :: Cannot find File : sprite\\b.spr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_boxes.clear();
        g_loads.clear();
        for (const char* name : c.asked)
            EXPECT_EQ(m_mgr.GetRes(name), nullptr) << name;
        EXPECT_EQ(g_boxes, c.boxes);
        m_mgr.UnloadAll();
    }
}

TEST_F(MissingFileBoxes, AMissedFileThatComesLaterLoads) {
    // An emblem, say, is written to its folder after a first look.
    EXPECT_EQ(Get("late.bmp"), nullptr);
    Put("data/texture/late.bmp", "late");
    g_fileMgr.ForgetDiskListings();
    // A remembered miss may silence the message but must not stop the next try. Get can be used
    // here because bmp still has the CTestRes prototype.
    CTestRes* late = Get("late.bmp");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->m_bytes, "late");
}

TEST_F(MissingFileBoxes, ABoundedNumberOfNamesBoxes) {
    // Forty names more than the manager remembers, each asked for twice.
    const size_t names = CResMgr::kMaxFailedNames + 40;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < names; ++i)
            EXPECT_EQ(m_mgr.GetRes(("job" + std::to_string(i) + ".spr").c_str()), nullptr);
    }
    // The names past the limit are not boxed in either round. Otherwise they would box each time
    // they are asked for, as nothing marks them as known.
    EXPECT_EQ(g_boxes.size(), CResMgr::kMaxFailedNames);
    m_mgr.UnloadAll();
    g_boxes.clear();
    // UnloadAll has cleared the remembered misses, so job0.spr counts as new.
    EXPECT_EQ(m_mgr.GetRes("job0.spr"), nullptr);
    EXPECT_EQ(g_boxes.size(), 1u) << "a new run of the manager boxes again";
}

TEST_F(MissingFileBoxes, ALoadInsideAKnownMissOfAnotherNameStillBoxes) {
    // A load that asks for a name of its own while its own name is known missing.
    class CNestingRes : public CRes {
    public:
        // The inner name is held by pointer and shared by the clones, so the test can change it
        // after the prototype has been set.
        CNestingRes(CResMgr* mgr, const std::string* inner) : m_mgr(mgr), m_inner(inner) {}
        std::unique_ptr<CRes> Clone() const override {
            return std::make_unique<CNestingRes>(m_mgr, m_inner);
        }
        bool Load(const char* path) override {
            m_mgr->GetRes(m_inner->c_str());
            ReportFileError((std::string("Cannot find File : ") + path).c_str());
            return false;
        }
        CResMgr* m_mgr;
        const std::string* m_inner;
    };
    std::string inner = "first.spr";
    ASSERT_TRUE(m_mgr.SetPrototype("act", std::make_unique<CNestingRes>(&m_mgr, &inner)));
    EXPECT_EQ(m_mgr.GetRes("outer.act"), nullptr);
    // outer.act is now a known miss and stays silent, but second.spr, asked for inside its load,
    // is new. The silence has to belong to one name and not cover all that happens during the
    // load.
    inner = "second.spr";
    EXPECT_EQ(m_mgr.GetRes("outer.act"), nullptr);
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"Spr :: Cannot find File : sprite\\first.spr",
                                                 "Cannot find File : sprite\\outer.act",
                                                 "Spr :: Cannot find File : sprite\\second.spr"}));
}

TEST_F(ResMgrTest, FailedCloneDoesNotBlockOtherThreads) {
    ASSERT_TRUE(m_mgr.SetPrototype("pal", std::make_unique<CNoCloneRes>()));
    Put("data/palette/p.pal", "p");
    Put("data/sprite/s.spr", "s");
    EXPECT_EQ(m_mgr.GetRes("p.pal"), nullptr);
    CRes* fromThread = nullptr;
    // If the failed clone had left the manager locked, this thread would wait forever and the join
    // would not return.
    std::thread other([&] { fromThread = m_mgr.GetRes("s.spr"); });
    other.join();
    EXPECT_NE(fromThread, nullptr);
}

TEST_F(ResMgrTest, LoaderThreadAndMainThreadShareTheManager) {
    // Each file holds its own number, so a resource that is mixed up or not yet filled shows in
    // its bytes.
    for (int i = 0; i < 20; ++i)
        Put("data/sprite/s" + std::to_string(i) + ".spr", std::to_string(i));
    std::atomic<int> wrong{0};
    // Both threads ask for the same names in the same order, so they often want one resource at
    // the same moment. The test counts on loads running one at a time, as each pushes to the plain
    // vector g_loads.
    auto work = [&] {
        for (int round = 0; round < 5; ++round) {
            for (int i = 0; i < 20; ++i) {
                auto* res = static_cast<CTestRes*>(
                    m_mgr.GetRes(("s" + std::to_string(i) + ".spr").c_str()));
                if (!res || res->m_bytes != std::to_string(i))
                    ++wrong;
            }
        }
    };
    std::thread loader(work);
    work();
    loader.join();
    EXPECT_EQ(wrong.load(), 0);
    // A name loaded by both threads would bring the count over 20.
    EXPECT_EQ(m_mgr.GetLoadedCount(14), 20u);
}

} // namespace
