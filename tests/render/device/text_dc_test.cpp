/*
 * Checks how text bytes become pixels: FindCharsetCode splits a text at its charset codes, CTextDC
 * picks a font kind, height and charset and draws or measures each part, and CFontMgr makes and
 * keeps the fonts. Language, service type, code page and text mark are globals that these steps
 * read, so the fixture sets them before each test and clears them after. Most drawing tests fill a
 * bitmap with kDCTransparent and compare it, pixel by pixel, with one drawn in a more direct way.
 */
#include "render/device/text_dc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/client_info.h"
#include "platform/code_page_convert.h"
#include "platform/text/private_fonts.h"
#include "render/device/dc_bitmap.h"
#include "render/device/font_mgr.h"
#include "text/embedded_font.h"
#include "text/language.h"
#include "text/language_env.h"

namespace {

// The globals start at Korean code page 949 with the text mark off. A test that needs charset
// codes has to switch the mark on itself.
class TextDC : public ::testing::Test {
protected:
    void SetUp() override {
        g_langTextMark = 0;
        g_languageType = 0;
        g_serviceType = 0;
        g_codePage = 949;
    }
    void TearDown() override {
        g_langTextMark = 0;
        g_languageType = 0;
        g_serviceType = 0;
        g_codePage = 0;
    }
    // Turns UTF-8 into the bytes of a code page, the form in which CTextDC takes its text. A
    // failed conversion is reported but does not stop the test.
    static std::string Bytes(int codePage, const char* utf8) {
        std::string out;
        EXPECT_TRUE(code_page_convert::FromUtf8(codePage, utf8, out));
        return out;
    }
    // Counts the pixels that were drawn on. The bitmap has to be filled with kDCTransparent first,
    // or the untouched ones count as well.
    static int Ink(CDCBitmap& dc) {
        int n = 0;
        for (int i = 0; i < dc.Width() * dc.Height(); ++i)
            n += dc.Pixels()[i] != kDCTransparent;
        return n;
    }
};

TEST_F(TextDC, CharsetCodesAreFoundOnlyWithTheTextMark) {
    struct Case {
        const char* text;
        size_t length;
        size_t expected;
    };
    g_langTextMark = 1;
    // A code is a bar and two hex digits, and the answer is the index of the bar. With no code the
    // answer is the length passed in, even when the text ends sooner: "a|4" with length 9 gives 9,
    // not 3.
    const Case cases[] = {
        {"ab|41cd", 7, 2}, {"|86abc", 6, 0}, {"ab|8g", 5, 5}, {"abc|8", 5, 5},
        {"|DE", 3, 0},     {"|de", 3, 0},    {"ab|41", 4, 4}, // the code would end past length
        {"a|4", 9, 9},                                        // the search stops at the terminator
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCharsetCode(c.text, c.length), c.expected) << c.text;
    g_langTextMark = 0;
    EXPECT_EQ(FindCharsetCode("ab|41cd", 7), 7u);
}

TEST_F(TextDC, CharsetCodeSearchStepsWholeCharacters) {
    g_langTextMark = 1;
    g_codePage = 932;
    // 0x83 0x7C is one Shift-JIS character whose trail byte is '|'.
    const char text[] = "\x83\x7C"
                        "41|86x";
    // A search byte by byte would stop at 1, where the trail byte and "41" look like a code. The
    // literal is in two pieces because a hex escape would otherwise take in the digits after it.
    EXPECT_EQ(FindCharsetCode(text, std::strlen(text)), 4u);
}

TEST_F(TextDC, LanguageChoosesTheFontKindAndHeight) {
    struct Case {
        int languageType, serviceType, kind, height, wantKind, wantHeight, wantCharset;
    };
    // Kind 0 leaves the choice to the language and service type; another kind is kept, as the rows
    // with 3 and 22 show. The height follows the kind chosen, not the language: language 1 turns
    // 12 into 15 under kind 1, but leaves it at 12 when kind 3 was asked for.
    const Case cases[] = {
        {1, 0, 0, 12, 1, 15, 0},    {1, 6, 0, 12, 8, 14, 0},     {1, 14, 0, 12, 9, 15, 204},
        {2, 0, 0, 12, 2, 12, 128},  {3, 0, 0, 12, 3, 12, 134},   {4, 0, 0, 12, 4, 12, 136},
        {5, 0, 0, 12, 5, 15, 222},  {6, 12, 0, 12, 7, 13, 0},    {6, 0, 0, 12, 7, 15, 0},
        {7, 0, 0, 12, 10, 15, 163}, {11, 0, 0, 12, 11, 15, 178}, {0, 0, 0, 12, 0, 12, 129},
        {9, 0, 0, 12, 0, 12, 129},  {1, 0, 3, 12, 3, 12, 134},   {0, 0, 22, 12, 22, 12, 129},
    };
    for (const Case& c : cases) {
        g_languageType = c.languageType;
        g_serviceType = c.serviceType;
        // Choosing a font needs no surface to draw on.
        CTextDC dc(nullptr);
        dc.SetFont(c.kind, c.height, false);
        EXPECT_EQ(dc.m_kind, c.wantKind) << c.languageType << " " << c.serviceType;
        EXPECT_EQ(dc.m_height, c.wantHeight) << c.languageType << " " << c.serviceType;
        EXPECT_EQ(dc.m_charset, c.wantCharset) << c.languageType << " " << c.serviceType;
    }

    // The Turkish language object takes the Turkish kind, except for the services with kinds
    // of their own.
    CLanguage turkish;
    turkish.SetUserLangId(0x1F);
    SetLanguageEnv({949, false, &turkish});
    // Language 1 without a special service gets kind 6 and charset 162 here, where the table above
    // gave kind 1 and charset 0. Services 14 and 6 keep their kinds 9 and 8.
    const Case turkishCases[] = {
        {1, 0, 0, 12, 6, 15, 162}, {1, 14, 0, 12, 9, 15, 204}, {1, 6, 0, 12, 8, 14, 0}};
    for (const Case& c : turkishCases) {
        g_languageType = c.languageType;
        g_serviceType = c.serviceType;
        CTextDC dc(nullptr);
        dc.SetFont(c.kind, c.height, false);
        EXPECT_EQ(dc.m_kind, c.wantKind) << c.serviceType;
        EXPECT_EQ(dc.m_height, c.wantHeight) << c.serviceType;
        EXPECT_EQ(dc.m_charset, c.wantCharset) << c.serviceType;
    }
    // The environment was given the address of a local object, so it is emptied before that object
    // goes.
    SetLanguageEnv({});
}

TEST_F(TextDC, FontsAreMadeOncePerCombination) {
    CFontMgr manager;
    text::TextFont* a = manager.GetFont(0, 12, 129, false);
    ASSERT_TRUE(a);
    // The same kind, height, charset and weight give back the same font, so callers can compare
    // pointers.
    EXPECT_EQ(manager.GetFont(0, 12, 129, false), a);
    EXPECT_EQ(manager.m_fonts.size(), 1u);
    text::TextFont* bold = manager.GetFont(0, 12, 129, true);
    EXPECT_NE(bold, a);
    EXPECT_EQ(manager.m_fonts.size(), 2u);
    // Made third but sorted first, as its height of 10 comes before the two fonts of height 12.
    manager.GetFont(0, 10, 129, false);
    manager.GetFont(1, 9, 0, false);
    // Sorted by kind, then height, then charset.
    EXPECT_EQ(manager.m_fonts[0].height, 10);
    EXPECT_EQ(manager.m_fonts[3].kind, 1);
    // The pointer is used after three more fonts went into the sorted list, so inserting must not
    // move the font objects themselves.
    EXPECT_EQ(a->FamilyName(), "NanumGothic");
    EXPECT_EQ(manager.GetFont(1, 12, 0, false)->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(manager.GetFont(5, 12, 222, false)->FamilyName(), "Loma");
    // ChooseFace gives the face that is asked for, while FamilyName gives the installed one that
    // stands in for it: Tahoma is asked for with kind 5, and Loma draws.
    EXPECT_EQ(CFontMgr::ChooseFace(5, 222), "Tahoma");
    EXPECT_EQ(CFontMgr::ChooseFace(0, 129), "굴림");
    EXPECT_EQ(CFontMgr::ChooseFace(3, 134), "宋体");
    // Arial is not installed for Hangul: the charset picks the face.
    EXPECT_EQ(CFontMgr::ChooseFace(1, 129), "");
}

TEST_F(TextDC, EmbeddedKindsIgnoreTheRequestedHeight) {
    CFontMgr manager;
    text::TextFont* small = manager.GetFont(21, 8, 129, false);
    text::TextFont* large = manager.GetFont(21, 30, 129, true);
    ASSERT_TRUE(small && large);
    // Height 8 regular and height 30 bold come out the same size, so neither the height nor the
    // weight asked for counts for these kinds.
    EXPECT_EQ(small->CellHeight(), large->CellHeight());
    EXPECT_EQ(small->Measure(U"abc").width, large->Measure(U"abc").width);
    EXPECT_EQ(small->CellHeight(), manager.GetFont(27, 12, 0, false)->CellHeight());
}

TEST_F(TextDC, EmbeddedKindsDrawWithTheFaceRegisteredUnderTheirFileName) {
    // An installed font file registered for this process as an embedded face would be.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", std::ios::binary);
    // The extra brackets around the first iterator keep this from being read as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    uint32_t handle = 0;
    const int32_t result = private_fonts::RegisterFont(bytes, "deco_test.eot", handle);
    // The registration lasts as long as the process, so a repeated run finds the font already
    // there.
    ASSERT_TRUE(result == private_fonts::kOk || result == private_fonts::kFontAlreadyExists);
    const EmbedFontConfig keep = GetEmbedFontConfig();
    EmbedFontConfig config;
    // Kinds from 20 on pick a file name by position: 21 takes the second name, and 29 lies past
    // the end of the list and gives an empty face.
    config.fileNames = {"first.eot", "deco_test.eot"};
    SetEmbedFontConfig(config);
    EXPECT_EQ(EmbeddedFontFace(21), "deco_test.eot");
    EXPECT_EQ(EmbeddedFontFace(29), "");
    CFontMgr manager;
    text::TextFont* font = manager.GetFont(21, 12, 129, false);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->FamilyName(), "DejaVu Serif");
    // A kind whose face was not registered still draws, with the face of the charset.
    text::TextFont* missing = manager.GetFont(20, 12, 129, false);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->FamilyName(), "DejaVu Serif");
    SetEmbedFontConfig(keep);
}

TEST_F(TextDC, KoreanBytesDrawWithKoreanGlyphsInTheTextColour) {
    CDCBitmap bitmap(80, 20);
    bitmap.Fill(nullptr, kDCTransparent);
    const std::string korean = Bytes(949, "한글");
    {
        CTextDC dc(&bitmap);
        dc.SetFont(0, 14, false);
        dc.SetTextColor(RGB(255, 0, 0));
        dc.DrawText(2, 3, korean.c_str(), korean.size());
        SIZE size;
        dc.GetTextExtent(korean.c_str(), korean.size(), size);
        EXPECT_EQ(size.cy, 14);
        EXPECT_GT(size.cx, 20);
        // Ink only inside the measured box, and only in the text colour.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) {
                const uint32_t p = bitmap.Pixels()[y * 80 + x];
                // RGB keeps red in its lowest byte while the bitmap's pixels keep it in the third,
                // so the context has to swap the two on the way.
                ASSERT_TRUE(p == kDCTransparent || p == 0x00FF0000u);
                if (p != kDCTransparent) {
                    EXPECT_GE(x, 2);
                    EXPECT_LT(x, 2 + size.cx);
                    EXPECT_GE(y, 3);
                    EXPECT_LT(y, 3 + size.cy);
                }
            }
    }
    // The same pixels as the Korean face draws the characters.
    auto nanum = text::TextFont::Create(text::FontRequest{"NanumGothic", 14, 400, 129});
    std::vector<uint32_t> expected(80 * 20, kDCTransparent);
    // The canvas takes its row length in bytes: 80 pixels of 4 bytes are 320.
    nanum->Draw(text::Canvas{expected.data(), 80, 20, 320, 4}, 2, 3, U"한글", 0x00FF0000);
    EXPECT_EQ(std::vector<uint32_t>(bitmap.Pixels(), bitmap.Pixels() + 80 * 20), expected);
    // Two blank bitmaps would also be equal, so this makes sure that something was drawn.
    EXPECT_GT(Ink(bitmap), 40);
}

TEST_F(TextDC, CharsetCodesSwitchTheCodePageOfTheTextAfterThem) {
    const std::string chinese = Bytes(936, "中文"), big5 = Bytes(950, "中文");
    // If both code pages gave the same bytes, a code that failed to switch would go unnoticed.
    ASSERT_NE(chinese, big5);
    // The digits are the charset in hex: 86 is 134, read as code page 936, and 88 is 136, read as
    // 950. The text before the first code keeps the font's own charset, 129.
    const std::string text = "ab|86" + chinese + "|88" + big5;
    g_langTextMark = 1;
    CDCBitmap marked(160, 20), parts(160, 20);
    marked.Fill(nullptr, kDCTransparent);
    parts.Fill(nullptr, kDCTransparent);
    SIZE whole;
    {
        CTextDC dc(&marked);
        dc.SetFont(0, 14, false);
        dc.DrawText(0, 0, text.c_str(), text.size());
        dc.GetTextExtent(text.c_str(), text.size(), whole);
    }
    {
        CTextDC dc(&parts);
        dc.SetFont(0, 14, false);
        SIZE a, b, c;
        dc.MeasureWide("ab", 2, a, 129);
        dc.MeasureWide(chinese.c_str(), chinese.size(), b, 134);
        dc.MeasureWide(big5.c_str(), big5.size(), c, 136);
        dc.DrawWide(0, 0, "ab", 2, 129);
        // Each part starts where the measured width of the ones before it ends, which is how the
        // marked text has to advance as well.
        dc.DrawWide(a.cx, 0, chinese.c_str(), chinese.size(), 134);
        dc.DrawWide(a.cx + b.cx, 0, big5.c_str(), big5.size(), 136);
        // The codes add no width of their own.
        EXPECT_EQ(whole.cx, a.cx + b.cx + c.cx);
    }
    EXPECT_EQ(std::vector<uint32_t>(marked.Pixels(), marked.Pixels() + 160 * 20),
              std::vector<uint32_t>(parts.Pixels(), parts.Pixels() + 160 * 20));

    // The segment form draws the same first two parts.
    CDCBitmap segment(160, 20);
    segment.Fill(nullptr, kDCTransparent);
    const std::string two = "ab|86" + chinese;
    {
        CTextDC dc(&segment);
        dc.SetFont(0, 14, false);
        dc.DrawSegment(0, 0, two.c_str(), two.size());
    }
    CDCBitmap twoParts(160, 20);
    twoParts.Fill(nullptr, kDCTransparent);
    {
        CTextDC dc(&twoParts);
        dc.SetFont(0, 14, false);
        dc.DrawText(0, 0, two.c_str(), two.size());
    }
    EXPECT_EQ(std::vector<uint32_t>(segment.Pixels(), segment.Pixels() + 160 * 20),
              std::vector<uint32_t>(twoParts.Pixels(), twoParts.Pixels() + 160 * 20));
}

TEST_F(TextDC, UpperAndLowerCaseCodesBothGiveTheThaiCharset) {
    const std::string thai = Bytes(874, "กข");
    g_langTextMark = 1;
    CDCBitmap expected(60, 20);
    expected.Fill(nullptr, kDCTransparent);
    {
        CTextDC dc(&expected);
        dc.SetFont(0, 14, false);
        dc.DrawWide(0, 0, thai.c_str(), thai.size(), 222);
    }
    ASSERT_GT(Ink(expected), 10);
    // Hex DE is 222, the charset used for the expected picture. The mixed spelling shows that each
    // digit is read without regard to case.
    for (const char* code : {"|DE", "|de", "|De"}) {
        SCOPED_TRACE(code);
        const std::string text = code + thai;
        CDCBitmap drawn(60, 20);
        drawn.Fill(nullptr, kDCTransparent);
        {
            CTextDC dc(&drawn);
            dc.SetFont(0, 14, false);
            dc.DrawText(0, 0, text.c_str(), text.size());
        }
        EXPECT_EQ(std::vector<uint32_t>(drawn.Pixels(), drawn.Pixels() + 60 * 20),
                  std::vector<uint32_t>(expected.Pixels(), expected.Pixels() + 60 * 20));
    }
}

TEST_F(TextDC, WithoutTheMarkTheCodeIsDrawnAsText) {
    CTextDC dc(nullptr);
    dc.SetFont(0, 12, false);
    SIZE plain, bar;
    dc.GetTextExtent("ab|41cd", 7, plain);
    // Measures the same bytes with no search for codes, so equal widths mean that the bar and its
    // digits were counted as text.
    dc.MeasureWide("ab|41cd", 7, bar, 129);
    EXPECT_EQ(plain.cx, bar.cx);
    // The context made above is used again, so the mark is read at each call and not kept from the
    // start.
    g_langTextMark = 1;
    SIZE marked, rest;
    dc.GetTextExtent("ab|41cd", 7, marked);
    // With the mark on, "|41" drops out and "ab" and "cd" remain, as wide together as "abcd".
    dc.MeasureWide("abcd", 4, rest, 129);
    EXPECT_EQ(marked.cx, rest.cx);
    EXPECT_LT(marked.cx, plain.cx);
}

TEST_F(TextDC, ContextGivesItsFontBackAndEmptyTextsDrawNothing) {
    CDCBitmap bitmap(20, 20);
    bitmap.Fill(nullptr, kDCTransparent);
    DCHandle* hdc = nullptr;
    ASSERT_TRUE(bitmap.GetDC(hdc));
    // The context works on the bitmap's own handle, so the font put back at its end can be checked
    // here from outside.
    text::TextFont* before = hdc->font;
    {
        CTextDC dc(&bitmap);
        EXPECT_TRUE(hdc->transparent);
        dc.SetFont(0, 12, false);
        dc.DrawText(0, 0, "", 0);
        // A null text comes with a length of 4, so the length alone cannot tell whether there is
        // anything to read.
        dc.DrawText(0, 0, nullptr, 4);
        dc.DrawText(0, 0, "x", 1);
        EXPECT_NE(hdc->font, before);
    }
    // The context's destructor has run by now and put the former font back. Without that the
    // handle would go on using a font chosen for one text.
    EXPECT_EQ(hdc->font, before);
    EXPECT_GT(Ink(bitmap), 0);
}

} // namespace
