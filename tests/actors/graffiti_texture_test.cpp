// The graffiti's ground texture against one an independent script lays out from the same glyph
// sheet, compared by ImageMagick.

#include "actor_scene.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "actors/skill.h"
#include "files/bitmap_res.h"
#include "support/python_tool.h"

namespace {

namespace fs = std::filesystem;

// Checks the text layout of the ground texture pixel by pixel. GlyphSheet builds a glyph bitmap in
// which position and glyph number are coded in the colours, so a misplaced or wrong glyph changes
// the picture. The Python script lays the same text out from that sheet, WritePpm saves the
// texture, and ImageMagick counts the differing pixels. Further tests pin the starting line and
// the cut of long text without the script.
constexpr int kSheetW = 256;
constexpr int kSheetH = 256;

// Glyph n's pixel (x, y): red 4n + 3, green 8x, blue 8y; never black.
std::vector<uint8_t> GlyphSheet() {
    // 256 * 3 = 768 is a multiple of 4, so the rows need no BMP padding.
    const int row = kSheetW * 3;
    std::vector<uint8_t> bmp(54 + size_t(row) * kSheetH, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, uint32_t(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kSheetW);
    // A positive height means the rows are stored bottom up, which is why the pixel address below
    // counts from kSheetH - 1 - y.
    put32(22, kSheetH);
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x) {
            // Eight glyphs of 32 x 32 stand in a row: pixel (40, 70) belongs to glyph 2 * 8 + 1 =
            // 17.
            const int n = (y / 32) * 8 + x / 32;
            uint8_t* p = &bmp[54 + size_t(kSheetH - 1 - y) * row + size_t(x) * 3];
            p[0] = uint8_t((y % 32) * 8);
            p[1] = uint8_t((x % 32) * 8);
            // The last glyph, 63, gives 4 * 63 + 3 = 255, which just fits the byte.
            p[2] = uint8_t(4 * n + 3);
        }
    return bmp;
}

// The first line depends on the length: 12 characters give int(132 / 24) = 5 lines of 36, so y is
// 180. The division truncates toward zero, so 170 characters give -1 and y is -36. A space looks
// ahead and breaks the line if the next word would reach 352. Half-width glyphs take every second
// column of their cell.
const char* const kReference = R"PY(
import sys
bmp_path, text, out_path = sys.argv[1], sys.argv[2], sys.argv[3]
data = open(bmp_path, 'rb').read()
w = int.from_bytes(data[18:22], 'little')
h = int.from_bytes(data[22:26], 'little')
off = int.from_bytes(data[10:14], 'little')
row = (w * 3 + 3) // 4 * 4
def sheet(x, y):
    p = off + (h - 1 - y) * row + x * 3
    return (data[p + 2], data[p + 1], data[p])
S = 384
img = [[(0, 0, 0)] * S for _ in range(S)]
def glyph_of(c):
    if 'A' <= c <= 'Z': return ord(c) - 65, 32
    if 'a' <= c <= 'z': return 26 + ord(c) - 97, 32
    if '0' <= c <= '9': return 54 + ord(c) - 48, 32
    if c == '?': return 53, 16
    if c == '!': return 54, 16
    return -1, 16
x = 0
y = int((144 - len(text)) / 24) * 36
for i, c in enumerate(text):
    if c == ' ':
        word = 0
        for d in text[i + 1:]:
            if d == ' ': break
            word += 1
        if x + 32 * word >= 352:
            y += 36; x = 0
        else:
            x += 16
        continue
    n, adv = glyph_of(c)
    if n < 0:
        x += adv
        continue
    if x + adv >= 352:
        y += 36; x = 0
    if 0 <= x and 0 <= y and x + adv <= S and y + 32 <= S:
        sx, sy = (n % 8) * 32, (n // 8) * 32
        for j in range(32):
            for i2 in range(adv):
                img[y + j][x + i2] = sheet(sx + i2 * 32 // adv, sy + j)
    x += adv
with open(out_path, 'wb') as f:
    f.write(b'P6\n%d %d\n255\n' % (S, S))
    f.write(bytes(v for r in img for p in r for v in p))
)PY";

// The error stream is merged in because ImageMagick's compare prints its metric there. If the pipe
// cannot be opened the result is empty, which does not match the expected "0".
std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

void WritePpm(const fs::path& path, const std::vector<uint32_t>& argb, int w, int h) {
    // The stream closes when the function returns, so the file is complete before compare opens
    // it.
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (uint32_t p : argb) {
        // PPM has no alpha, so the top byte of the colour is dropped.
        const char rgb[3] = {char(p >> 16 & 0xFF), char(p >> 8 & 0xFF), char(p & 0xFF)};
        out.write(rgb, 3);
    }
}

class GraffitiTextureTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        RegisterPictureResources();
        PutFile("data/texture/effect/alpabet.bmp", GlyphSheet());
    }
};

TEST_F(GraffitiTextureTest, TextureMatchesTheReferenceLayout) {
    const std::vector<std::string> texts = {
        "Hello World!",
        "a?b!c 0123456789 #x",
        "The quick brown fox jumps over the lazy dog again and again",
        std::string(48, 'M'),
        std::string(170, 'z'), // starts above the texture: those lines are left out
    };
    // Numbers the picture files so that one text's pair does not overwrite another's.
    int n = 0;
    for (const std::string& text : texts) {
        CGraffiSkill unit;
        unit.SetGraffiti(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(text.c_str()),
                         10, 12, 0);
        EXPECT_EQ(unit.m_cellX, 10);
        EXPECT_EQ(unit.m_cellY, 12);
        ASSERT_EQ(unit.Pixels().size(), size_t(384 * 384));
        const fs::path ours = m_folder.root / ("ours" + std::to_string(n) + ".ppm");
        const fs::path theirs = m_folder.root / ("theirs" + std::to_string(n) + ".ppm");
        WritePpm(ours, unit.Pixels(), 384, 384);
        const fs::path sheet = m_folder.root / "data/texture/effect/alpabet.bmp";
        std::string printed;
        ASSERT_TRUE(RunPython(kReference, {sheet.string(), text, theirs.string()}, &printed));
        // AE is the count of differing pixels, so "0" demands an exact match.
        EXPECT_EQ(
            RunCommand("compare -metric AE " + ours.string() + " " + theirs.string() + " null:"),
            "0")
            << text;
        ++n;
    }
}

TEST_F(GraffitiTextureTest, ShortTextStartsFiveLinesDown) {
    CGraffiSkill unit;
    unit.SetGraffiti(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>("A"), 0, 0, 0);
    const std::vector<uint32_t>& px = unit.Pixels();
    // One character gives (144 - 1) / 24 = 5 whole lines, and 5 * 36 = 180 is the first inked row.
    // The glyph covers rows 180 to 211 and columns 0 to 31. Its corner pixel shows as non-zero
    // because glyph 0 still has red 3.
    EXPECT_EQ(px[size_t(179) * 384], 0u);
    EXPECT_NE(px[size_t(180) * 384], 0u);
    EXPECT_NE(px[size_t(211) * 384 + 31], 0u);
    EXPECT_EQ(px[size_t(180) * 384 + 32], 0u);

    // With 48 characters (144 - 48) / 24 = 4, so the text starts at row 144. The temporary string
    // lives until the call has returned.
    unit.SetGraffiti(nullptr, CGraffiSkill::kMsgText,
                     reinterpret_cast<intptr_t>(std::string(48, 'A').c_str()), 0, 0, 0);
    EXPECT_EQ(unit.Pixels()[size_t(143) * 384], 0u);
    EXPECT_NE(unit.Pixels()[size_t(144) * 384], 0u);
}

TEST_F(GraffitiTextureTest, TextIsCutAt255) {
    CGraffiSkill unit;
    const std::string text(300, 'q');
    unit.SetGraffiti(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(text.c_str()), 0,
                     0, 0);
    // strlen also needs the terminator to be in place after the 255 kept characters.
    EXPECT_EQ(std::strlen(unit.m_text), 255u);
}

} // namespace
