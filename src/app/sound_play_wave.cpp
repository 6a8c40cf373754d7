#include "app/sound_play_wave.h"

#include <cstring>

#include "app/sound_seams.h"
#include "files/res_mgr.h"
#include "files/wave.h"
#include "platform/sound/sound_system.h"

int g_buttonSoundOnly = 0;

const char* ButtonSoundName() {
    return GetSoundSeams().codePageLiteral("버튼소리.wav");
}

void PlayWave(const char* name, float x, float y, float z, int far, int near, float scale) {
    if (!name || g_isSoundReady == 0 || !GetSoundSeams().effectSoundsOn())
        return;
    if (g_buttonSoundOnly == 1 && std::strcmp(name, ButtonSoundName()) != 0)
        return;
    CRes* res = GetResMgr().GetRes(name);
    // The "wav" type is always a CWave once its loader is installed.
    auto* wave = static_cast<CWave*>(res);
    if (wave)
        wave->Play(&x, &y, &z, far, near, scale);
}
