#include "render/device/battle_score.h"

#include <algorithm>
#include <cstdint>

#include "platform/code_page_convert.h"
#include "render/device/post_scene.h"

int g_battleScores[2] = {-1, -1};

namespace {

constexpr int kDigitStep = 32;
constexpr int kUnitsX = 207; // from the right edge
constexpr int kRowY[2] = {50, 108};

} // namespace

int BattleScoreDigits(int score) {
    int digits = 1;
    for (; score >= 10; score /= 10)
        ++digits;
    return digits;
}

void DrawBattleScores(OverlayDrawer& drawer, int screenWidth) {
    if (g_battleScores[0] < 0 || g_battleScores[1] < 0)
        return;
    const float w = float(screenWidth);
    constexpr uint32_t kPictureColour = 0xCDFFFFFF;
    drawer.DrawTexture(CodePageLiteral("effect\\사자(A).bmp", 949), w - 280.0f, 26.0f, w - 232.0f,
                       74.0f, 0.0999f, kPictureColour);
    drawer.DrawTexture(CodePageLiteral("effect\\독수리(B).bmp", 949), w - 280.0f, 84.0f, w - 232.0f,
                       132.0f, 0.0999f, kPictureColour);
    const char* sprite = CodePageLiteral("이팩트\\RankFont.spr", 949);
    const char* action = CodePageLiteral("이팩트\\RankFont.act", 949);
    // Every digit is shown; the numbers move right by a digit for each digit the longer one
    // has beyond the first, so that its leftmost digit stays clear of the pictures.
    const int digits =
        std::max(BattleScoreDigits(g_battleScores[0]), BattleScoreDigits(g_battleScores[1]));
    const int unitsX = screenWidth - kUnitsX + kDigitStep * (digits - 1);
    for (int team = 0; team < 2; ++team) {
        int score = g_battleScores[team];
        int x = unitsX;
        do {
            drawer.DrawSprite(sprite, action, score % 10, x, kRowY[team], 0xFFFFFFFF);
            score /= 10;
            x -= kDigitStep;
        } while (score > 0);
    }
}
