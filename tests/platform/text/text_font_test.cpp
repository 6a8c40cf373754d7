#include "platform/text/text_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_page_convert.h"

namespace {

constexpr uint32_t kBack = 0xFFFF00FF;
constexpr uint32_t kInk = 0x00123456;

struct Buffer {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    Buffer(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), kBack) {}
    text::Canvas Canvas() { return text::Canvas{pixels.data(), width, height, width * 4, 4}; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    int InkIn(int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
            for (int x = std::max(0, left); x < std::min(width, right); ++x)
                n += At(x, y) != kBack;
        return n;
    }
};

std::unique_ptr<text::TextFont> Make(const std::string& face, int height, int charset,
                                     int weight = 400) {
    return text::TextFont::Create(text::FontRequest{face, height, weight, charset});
}

std::u32string FromCodePage(int codePage, const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(code_page_convert::FromUtf8(codePage, utf8, bytes));
    std::u32string wide;
    EXPECT_TRUE(code_page_convert::ToUtf32(codePage, bytes, wide));
    return wide;
}

TEST(TextFont, InkOnlyInsideTheMeasuredCellAndInTheTextColour) {
    auto font = Make("Arial", 16, 0);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(font->CellHeight(), 16);
    Buffer buffer(80, 40);
    const std::u32string hello = U"Hello";
    font->Draw(buffer.Canvas(), 10, 8, hello, kInk);
    const text::TextExtent extent = font->Measure(hello);
    EXPECT_EQ(extent.height, 16);
    EXPECT_GT(extent.width, 25);
    EXPECT_LT(extent.width, 50);
    for (uint32_t p : buffer.pixels)
        ASSERT_TRUE(p == kBack || p == kInk);
    const int inside = buffer.InkIn(10, 8, 10 + extent.width, 8 + extent.height);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(inside, buffer.InkIn(0, 0, buffer.width, buffer.height));
    // Each glyph lands where the advances put it: the first character's box has the H.
    const int hWidth = font->Measure(U"H").width;
    EXPECT_GT(buffer.InkIn(10, 8, 10 + hWidth, 24), 10);
}

TEST(TextFont, DrawingSplitAtMeasuredOffsetsGivesTheSamePixels) {
    auto font = Make("Gulim", 12, 129);
    ASSERT_TRUE(font);
    const std::u32string left = U"ab", right = FromCodePage(949, "한글 xyz");
    Buffer whole(120, 20), split(120, 20);
    font->Draw(whole.Canvas(), 3, 2, left + right, kInk);
    font->Draw(split.Canvas(), 3, 2, left, kInk);
    font->Draw(split.Canvas(), 3 + font->Measure(left).width, 2, right, kInk);
    EXPECT_EQ(whole.pixels, split.pixels);
    EXPECT_EQ(font->Measure(left + right).width,
              font->Measure(left).width + font->Measure(right).width);
}

TEST(TextFont, KoreanFromCodePage949IsDrawnWithKoreanGlyphs) {
    const std::u32string korean = FromCodePage(949, "가나다");
    ASSERT_EQ(korean.size(), 3u);
    auto gulim = Make("굴림", 16, 129);
    auto nanum = Make("NanumGothic", 16, 129);
    ASSERT_TRUE(gulim && nanum);
    EXPECT_EQ(gulim->FamilyName(), "NanumGothic");
    Buffer a(80, 24), b(80, 24), box(80, 24);
    gulim->Draw(a.Canvas(), 0, 0, korean, kInk);
    nanum->Draw(b.Canvas(), 0, 0, korean, kInk);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_GT(a.InkIn(0, 0, 80, 24), 60);
    // Not the box a face draws for a character it lacks.
    gulim->Draw(box.Canvas(), 0, 0, std::u32string(3, U'\U0010FFFD'), kInk);
    EXPECT_NE(a.pixels, box.pixels);
}

TEST(TextFont, CharactersTheFaceLacksComeFromAFaceOfTheirScript) {
    struct Case {
        const char* face;
        int charset;
        std::u32string text;
        const char* family; // of the face that has the text's script
    };
    const Case cases[] = {
        {"Arial", 0, U"한", "NanumGothic"},          {"Tahoma", 222, U"ก", "Loma"},
        {"宋体", 134, U"中", "WenQuanYi Micro Hei"}, {"ＭＳ Ｐゴシック", 128, U"あ", "VL PGothic"},
        {"Arial", 204, U"Ж", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const std::u32string& wide = c.text;
        auto font = Make(c.face, 16, c.charset);
        auto script = Make(c.family, 16, c.charset);
        ASSERT_TRUE(font && script);
        Buffer drawn(40, 24), expected(40, 24);
        font->Draw(drawn.Canvas(), 2, 0, wide, kInk);
        EXPECT_GT(drawn.InkIn(0, 0, 40, 24), 10);
        script->Draw(expected.Canvas(), 2, 0, wide, kInk);
        // The same glyph, whatever vertical place the font's own cell gives it.
        EXPECT_EQ(drawn.InkIn(0, 0, 40, 24), expected.InkIn(0, 0, 40, 24));
    }
}

// The ink rows of one character drawn alone, each as the columns it inks.
std::vector<std::vector<int>> InkRowsOf(text::TextFont& font, char32_t c) {
    Buffer buffer(40, 30);
    font.Draw(buffer.Canvas(), 5, 5, std::u32string(1, c), kInk);
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < buffer.height; ++y) {
        std::vector<int> row;
        for (int x = 0; x < buffer.width; ++x)
            if (buffer.At(x, y) != kBack)
                row.push_back(x);
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

// At the sizes the windows draw with, thin strokes stay: both brackets keep their arms, and the
// pointing hand of the Korean set is more than two bars.
TEST(TextFont, ThinStrokesStayAtTheWindowsSizes) {
    for (int height : {11, 12, 13}) {
        SCOPED_TRACE(height);
        auto font = Make("굴림", height, 129);
        ASSERT_NE(font, nullptr);
        for (char32_t bracket : {U'[', U']'}) {
            const std::vector<std::vector<int>> rows = InkRowsOf(*font, bracket);
            ASSERT_GE(rows.size(), 5u);
            EXPECT_GE(rows.front().size(), 2u) << char(bracket) << ": no upper arm";
            EXPECT_GE(rows.back().size(), 2u) << char(bracket) << ": no lower arm";
        }
        const std::vector<std::vector<int>> hand = InkRowsOf(*font, FromCodePage(949, "☞").front());
        EXPECT_GE(hand.size(), 3u) << "the hand is drawn as bars";
    }
}

TEST(TextFont, UnknownFaceTakesTheFaceOfTheCharset) {
    auto font = Make("No Such Face", 14, 129);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->FamilyName(), "NanumGothic");
    EXPECT_TRUE(text::IsFaceAvailable("굴림", 129));
    EXPECT_FALSE(text::IsFaceAvailable("Arial", 129));
    EXPECT_TRUE(text::IsFaceAvailable("Arial", 1));
    EXPECT_FALSE(text::IsFaceAvailable("No Such Face", 0));
}

TEST(TextFont, TextNeverGoesMissing) {
    // A script whose set has no face of its own among the stand-ins, and a character that no
    // installed face has: both still put ink down and advance the pen.
    auto hebrew = Make("No Such Face", 16, 177);
    ASSERT_TRUE(hebrew);
    Buffer a(60, 24);
    hebrew->Draw(a.Canvas(), 0, 0, U"אב", kInk);
    EXPECT_GT(a.InkIn(0, 0, 60, 24), 10);
    auto font = Make("Arial", 16, 0);
    Buffer b(60, 24);
    const std::u32string nobody = U"􏿽";
    font->Draw(b.Canvas(), 0, 0, nobody, kInk);
    EXPECT_GT(b.InkIn(0, 0, 60, 24), 10);
    EXPECT_GT(font->Measure(nobody).width, 0);
}

TEST(TextFont, RightToLeftTextIsDrawnInDisplayOrderWithJoinedForms) {
    auto font = Make("Tahoma", 16, 178);
    ASSERT_TRUE(font);
    // Beh beh: shown as the final form on the left and the initial form on the right.
    const std::u32string logical = U"\u0628\u0628", visual = U"\uFE90\uFE91";
    Buffer a(60, 24), b(60, 24);
    font->Draw(a.Canvas(), 2, 0, U"ab" + logical, kInk);
    // Each character alone, left to right, is drawn as it stands.
    int pen = 2;
    for (std::u32string one : {std::u32string(U"ab"), visual.substr(0, 1), visual.substr(1)}) {
        font->Draw(b.Canvas(), pen, 0, one, kInk);
        pen += font->Measure(one).width;
    }
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_GT(a.InkIn(0, 0, 60, 24), 20);
    EXPECT_EQ(font->Measure(U"ab" + logical).width, pen - 2);
    // Hebrew has no joined forms: only the order changes.
    Buffer c(60, 24), d(60, 24);
    font->Draw(c.Canvas(), 2, 0, U"\u05D0\u05D1", kInk);
    font->Draw(d.Canvas(), 2, 0, U"\u05D1", kInk);
    font->Draw(d.Canvas(), 2 + font->Measure(U"\u05D1").width, 0, U"\u05D0", kInk);
    EXPECT_EQ(c.pixels, d.pixels);
}

TEST(TextFont, RightToLeftCharactersAreFoundAnywhereInALongText) {
    auto font = Make("Tahoma", 16, 178);
    ASSERT_TRUE(font);
    const std::u32string logical = U"\u0628\u0628", visual = U"\uFE90\uFE91";
    // Joined, the pair is narrower than its two letters alone: a pair that was not found
    // measures wider.
    ASSERT_LT(font->Measure(visual).width, 2 * font->Measure(logical.substr(0, 1)).width);
    for (size_t at = 0; at < 11; ++at) {
        const std::u32string before(at, U'a'), after(11 - at, U'b');
        EXPECT_EQ(font->Measure(before + logical + after).width,
                  font->Measure(before + visual + after).width)
            << "pair at " << at;
    }
}

TEST(TextFont, NegativeHeightIsTheCharacterHeight) {
    auto em = Make("Arial", -13, 0);
    auto cell = Make("Arial", 13, 0);
    ASSERT_TRUE(em && cell);
    EXPECT_EQ(cell->CellHeight(), 13);
    EXPECT_GT(em->CellHeight(), 13);
    EXPECT_GT(em->Measure(U"MMMM").width, cell->Measure(U"MMMM").width);
}

TEST(TextFont, BoldDrawsMoreInk) {
    auto regular = Make("Arial", 16, 0, 400);
    auto bold = Make("Arial", 16, 0, 700);
    ASSERT_TRUE(regular && bold);
    Buffer a(100, 24), b(100, 24);
    regular->Draw(a.Canvas(), 0, 0, U"Bold text", kInk);
    bold->Draw(b.Canvas(), 0, 0, U"Bold text", kInk);
    EXPECT_GT(b.InkIn(0, 0, 100, 24), a.InkIn(0, 0, 100, 24));
}

TEST(TextFont, SixteenBitCanvasAndClipping) {
    auto font = Make("Arial", 16, 0);
    ASSERT_TRUE(font);
    std::vector<uint16_t> pixels(20 * 10, 0);
    text::Canvas canvas{pixels.data(), 20, 10, 40, 2};
    // Drawn half above and past the right edge: only the part inside is written.
    font->Draw(canvas, 8, -6, U"WWWW", 0xF800);
    int ink = 0;
    for (uint16_t p : pixels) {
        ASSERT_TRUE(p == 0 || p == 0xF800);
        ink += p != 0;
    }
    EXPECT_GT(ink, 5);
}

} // namespace
