#include "platform/text/face_map.h"

#include <strings.h>

namespace text {
namespace {

// Korean faces come from fonts-nanum, Latin, Cyrillic, Greek, Hebrew and Arabic from
// fonts-dejavu-core, Thai from fonts-tlwg-loma-ttf, Chinese from fonts-wqy-microhei and
// Japanese from fonts-vlgothic (tools/packages).
constexpr const char* kKorean = "NanumGothic";
constexpr const char* kLatin = "DejaVu Sans";
constexpr const char* kThai = "Loma";
constexpr const char* kChinese = "WenQuanYi Micro Hei";
constexpr const char* kJapanese = "VL PGothic";

struct FaceRow {
    const char* windowsFace;
    const char* families[2];
};

constexpr FaceRow kFaces[] = {
    {"굴림", {kKorean, nullptr}},
    {"Gulim", {kKorean, nullptr}},
    {"Arial", {kLatin, nullptr}},
    {"Verdana", {kLatin, nullptr}},
    // Tahoma draws Latin, Thai and Arabic; the Thai service's kind uses it with the Thai set.
    {"Tahoma", {kLatin, kThai}},
    {"ＭＳ Ｐゴシック", {kJapanese, "VL Gothic"}},
    {"MS Gothic", {"VL Gothic", kJapanese}},
    {"宋体", {kChinese, nullptr}},
    {"SimSun", {kChinese, nullptr}},
    {"細明體", {kChinese, nullptr}},
    {"MingLiU", {kChinese, nullptr}},
};

struct CharsetRow {
    int charset;
    char32_t sample;
    const char* family;
};

constexpr CharsetRow kCharsets[] = {
    {0, U'A', kLatin},           // ANSI
    {129, U'\uAC00', kKorean},   // Hangul
    {128, U'\u3042', kJapanese}, // Shift-JIS
    {134, U'\u4E2D', kChinese},  // GB2312
    {136, U'\u4E2D', kChinese},  // Big5
    {222, U'\u0E01', kThai},     // Thai
    {161, U'\u03A9', kLatin},    // Greek
    {162, U'\u011F', kLatin},    // Turkish
    {163, U'\u01B0', kLatin},    // Vietnamese
    {177, U'\u05D0', kLatin},    // Hebrew
    {178, U'\u0627', kLatin},    // Arabic
    {186, U'\u0101', kLatin},    // Baltic
    {204, U'\u0416', kLatin},    // Russian
    {238, U'\u0151', kLatin},    // Eastern Europe
};

const CharsetRow& FindCharset(int charset) {
    for (const CharsetRow& row : kCharsets)
        if (row.charset == charset)
            return row;
    return kCharsets[0];
}

} // namespace

std::vector<std::string> StandInFamilies(const std::string& faceUtf8) {
    std::vector<std::string> out;
    for (const FaceRow& row : kFaces) {
        if (strcasecmp(row.windowsFace, faceUtf8.c_str()) != 0)
            continue;
        for (const char* family : row.families)
            if (family)
                out.emplace_back(family);
        break;
    }
    return out;
}

char32_t CharsetSample(int charset) {
    return FindCharset(charset).sample;
}

std::vector<std::string> ScriptFamilies(int charset) {
    return {FindCharset(charset).family};
}

std::vector<std::string> FallbackFamilies() {
    return {kLatin, kKorean, kChinese, kJapanese, kThai};
}

} // namespace text
