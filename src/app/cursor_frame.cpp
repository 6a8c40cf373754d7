/*
 * Turns the time since the animation started into a frame number, which either wraps round or
 * stops at the last frame, depending on the kind.
 */
#include "app/cursor_frame.h"

int CursorDivisor(int kind) {
    switch (kind) {
    case 5:
        return 20;
    case 7:
        return 10;
    case 9:
        return 1;
    case 10:
        return 6;
    case 11:
        return 3;
    default:
        return 4;
    }
}

CursorFrameChoice ChooseCursorFrame(int kind, uint32_t elapsedMs, int frameCount,
                                    bool primaryIdle) {
    CursorFrameChoice choice;
    if (frameCount <= 0)
        return choice;
    // At 500 ms with divisor 4: 500 / 24 = 20 ticks, 20 / 4 = step 5, which is frame 1 of 4 when
    // looping.
    uint32_t step = elapsedMs / kCursorTickMs / static_cast<uint32_t>(CursorDivisor(kind));
    uint32_t n = static_cast<uint32_t>(frameCount);
    bool playOnce = kind == 1;
    if (kind == 2 || kind == 9) {
        if (primaryIdle) {
            choice.restart = true;
            return choice;
        }
        playOnce = true;
    }
    // Past the end, a play-once kind holds its last frame.
    if (playOnce && step >= n)
        choice.frame = frameCount - 1;
    else
        choice.frame = static_cast<int>(step % n);
    return choice;
}
