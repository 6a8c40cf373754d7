/*
 * Runs the mark as a three-phase machine over two globals, stepped once for each drawn frame: the
 * clock starts and ends it, but the alpha moves by one a call, so the fade's speed follows the
 * frame rate.
 */
#include "render/device/grade_mark.h"

#include "platform/code_page_convert.h"
#include "render/device/post_scene.h"

uint8_t g_gradeMarkPhase = 0;
int g_gradeMarkAlpha = 0;

bool StepGradeMark(int minute, int second) {
    if (minute == 0 && second == 0 && g_gradeMarkPhase == 0) {
        g_gradeMarkPhase = 1;
        g_gradeMarkAlpha = 0;
    } else if (minute == 0 && second >= 10 && g_gradeMarkPhase == 1) {
        g_gradeMarkPhase = 2;
    }
    if (g_gradeMarkPhase == 0)
        return false;
    if (g_gradeMarkPhase == 1) {
        if (g_gradeMarkAlpha < kGradeMarkMaxAlpha)
            ++g_gradeMarkAlpha;
    } else {
        // The fade starts from whatever alpha was reached: at 15 frames a second that is about
        // 150, not 220.
        if (g_gradeMarkAlpha > 0)
            --g_gradeMarkAlpha;
        if (g_gradeMarkAlpha == 0)
            g_gradeMarkPhase = 0;
    }
    return true;
}

void DrawGradeMark(OverlayDrawer& drawer, int screenWidth, int minute, int second) {
    if (!StepGradeMark(minute, second))
        return;
    const float w = float(screenWidth);
    drawer.DrawTexture(CodePageLiteral("유저인터페이스\\T_GameGrade.tga", 949), w - 343.0f, 45.0f,
                       w - 140.0f, 160.0f, 0.0999f, uint32_t(g_gradeMarkAlpha) << 24 | 0xFFFFFFu);
}
