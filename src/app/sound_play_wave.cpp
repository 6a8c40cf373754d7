#include "app/sound_play_wave.h"

#include <cstring>

#include "app/sound_seams.h"
#include "files/res_mgr.h"
#include "files/wave.h"
#include "platform/sound/sound_system.h"

int g_buttonSoundOnly = 0;
int g_isSoundOn = 1;

const char* ButtonSoundName() {
    return GetSoundSeams().codePageLiteral("버튼소리.wav");
}

void PlayWave(const char* name, float x, float y, float z, int far, int near, float scale) {
    if (!name || g_isSoundReady == 0 || g_isSoundOn == 0 || !GetSoundSeams().effectSoundsOn())
        return;
    if (g_buttonSoundOnly == 1 && std::strcmp(name, ButtonSoundName()) != 0)
        return;
    // Names come from data files too: one of another type is no sound and plays nothing.
    auto* wave = dynamic_cast<CWave*>(GetResMgr().GetRes(name));
    if (wave)
        wave->Play(&x, &y, &z, far, near, scale);
}
