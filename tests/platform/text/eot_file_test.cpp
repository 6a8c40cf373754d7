/*
 * Wraps a real TrueType font in EOT containers and checks that the reader returns the same bytes,
 * and that damaged or compressed containers each give their own result. Containers come from the
 * mkeot tool or from WriteEot, whose options set version, flags and root strings. The last test
 * passes containers to private_fonts and follows one name from refusal to registration.
 */
#include "platform/text/eot_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/font_face.h"
#include "platform/text/private_fonts.h"
#include "support/eot_writer.h"
#include "support/temp_folder.h"

namespace {

class Eot : public ::testing::Test {
protected:
    void SetUp() override {
        ttf = ReadWholeFile(kTestTtfPath);
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // non-empty font.
        ASSERT_FALSE(ttf.empty()) << "fonts-dejavu-core is needed";
    }
    std::vector<uint8_t> ttf;
};

// The fixture made by eot-utils' mkeot, bound to two addresses.
std::vector<uint8_t> MakeWithMkeot(const std::string& name) {
    TempFolder folder;
    const std::string out = folder.File(name);
    const std::string command =
        std::string("mkeot ") + kTestTtfPath + " http://a.example/ http://b.example/ > " + out;
    // With no folder the command never runs, because the path test comes first; that case and a
    // failed tool both give an empty vector, which the caller asserts on.
    if (folder.Path().empty() || std::system(command.c_str()) != 0)
        return {};
    return ReadWholeFile(out);
}

TEST_F(Eot, ReadsMkeotOutput) {
    const std::vector<uint8_t> bytes = MakeWithMkeot("gc_eot_test_a.eot");
    ASSERT_FALSE(bytes.empty()) << "eot-utils is needed";
    EotFile eot;
    ASSERT_EQ(ReadEotFile(bytes, eot), EotReadResult::kOk);
    EXPECT_EQ(eot.version, 0x00020002u);
    EXPECT_EQ(eot.familyName, "DejaVu Sans");
    EXPECT_EQ(eot.rootStrings,
              (std::vector<std::string>{"http://a.example/", "http://b.example/"}));
    EXPECT_EQ(eot.fontData, ttf);
}

TEST_F(Eot, UnwrapsEveryVersionAndTheXorPayload) {
    struct Case {
        uint32_t version;
        uint32_t flags;
    };
    const Case cases[] = {{0x00010000, 0},
                          {0x00020001, 0},
                          {0x00020002, 0},
                          {0x00020001, EotFile::kFlagXor},
                          {0x00010000, EotFile::kFlagXor}};
    for (const Case& c : cases) {
        EotWriterOptions options;
        options.version = c.version;
        options.flags = c.flags;
        options.rootStrings = {u"http://x.example/"};
        EotFile eot;
        ASSERT_EQ(ReadEotFile(WriteEot(ttf, options), eot), EotReadResult::kOk) << c.version;
        EXPECT_EQ(eot.fontData, ttf) << std::hex << c.version << " " << c.flags;
        EXPECT_EQ(eot.familyName, "Test Family");
        // Version 1.0 headers have no root string field, so the address set above does not come
        // back, while the font still must.
        if (c.version == 0x00010000) {
            EXPECT_TRUE(eot.rootStrings.empty());
        }
    }
}

TEST_F(Eot, RefusesDamagedContainers) {
    const std::vector<uint8_t> good = WriteEot(ttf, {});
    EotFile eot;
    std::vector<uint8_t> badMagic = good;
    badMagic[34] = 0;
    EXPECT_EQ(ReadEotFile(badMagic, eot), EotReadResult::kNotEot);
    std::vector<uint8_t> badVersion = good;
    // The version is little-endian at offsets 8 to 11, so this changes its upper half: 0x00020002
    // would become 0x00070002.
    badVersion[10] = 7;
    EXPECT_EQ(ReadEotFile(badVersion, eot), EotReadResult::kNotEot);
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_EQ(ReadEotFile(cut, eot), EotReadResult::kNotEot);
    // Length 0 has no header at all and 10 stops inside the version field, so the reader has to
    // check the length before it reads a field.
    for (size_t size : {0, 10, 60, 90}) {
        std::vector<uint8_t> shortFile(good.begin(), good.begin() + size);
        EXPECT_EQ(ReadEotFile(shortFile, eot), EotReadResult::kNotEot) << size;
    }
    std::vector<uint8_t> hugeName = good;
    hugeName[84] = 0xFF; // family name size beyond the file
    hugeName[83] = 0xFF;
    EXPECT_EQ(ReadEotFile(hugeName, eot), EotReadResult::kNotEot);
}

TEST_F(Eot, CompressedPayloadsAreReported) {
    EotWriterOptions options;
    options.flags = EotFile::kFlagCompressed;
    EotFile eot;
    EXPECT_EQ(ReadEotFile(WriteEot(ttf, options), eot), EotReadResult::kCompressed);
}

TEST_F(Eot, PrivateFontsByName) {
    EotWriterOptions options;
    options.rootStrings = {u"http://game.example/"};
    const std::vector<uint8_t> eot = WriteEot(ttf, options);
    uint32_t handle = 0;
    // The page is not under the root string: the refusal must leave handle at 0 and the name free,
    // or the next load of p1.eot would fail.
    EXPECT_EQ(private_fonts::LoadEmbeddedFont(eot, "p1.eot", "http://other.example/", handle),
              private_fonts::kNotPermitted);
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(private_fonts::Find("p1.eot"), nullptr);
    EXPECT_EQ(private_fonts::LoadEmbeddedFont(eot, "p1.eot", "http://game.example/page", handle),
              private_fonts::kOk);
    EXPECT_NE(handle, 0u);
    const FontFace* face = private_fonts::Find("p1.eot");
    ASSERT_NE(face, nullptr);
    // The name is the font's own, not the "Test Family" that WriteEot puts in the header.
    EXPECT_EQ(face->GetFamilyName(), "DejaVu Sans");
    EXPECT_TRUE(face->HasGlyph(U'A'));
    EXPECT_GT(face->GetGlyphCount(), 100);
    EXPECT_EQ(private_fonts::LoadEmbeddedFont(eot, "p1.eot", "http://game.example/", handle),
              private_fonts::kFontAlreadyExists);
    // Wrapped, these bytes pass as a container and fail only as a font; bare, they already fail as
    // a container.
    std::vector<uint8_t> notAFont(2000, 0x41);
    EXPECT_EQ(private_fonts::LoadEmbeddedFont(WriteEot(notAFont, {}), "p2.eot", "", handle),
              private_fonts::kAddFontFailed);
    EXPECT_EQ(private_fonts::LoadEmbeddedFont(notAFont, "p3.eot", "", handle),
              private_fonts::kFontDataUnreadable);
    EotWriterOptions compressed;
    compressed.flags = EotFile::kFlagCompressed;
    EXPECT_EQ(private_fonts::LoadEmbeddedFont(WriteEot(ttf, compressed), "p4.eot", "", handle),
              private_fonts::kCannotExpand);
}

} // namespace
