/*
 * Decodes a sound file once at load and hands the samples to the sound system on each Play.
 * RegisterWaveResources stores an empty CWave as the prototype for "wav", and Clone makes another
 * empty one without copying any samples.
 */
#include "files/wave.h"

#include <string>

#include "files/file.h"
#include "files/file_error.h"
#include "files/res_mgr.h"
#include "platform/sound/sound_system.h"

std::unique_ptr<CRes> CWave::Clone() const {
    return std::make_unique<CWave>();
}

bool CWave::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path, CFile::kModeRead, true)) {
        ReportFileError((std::string("Wave :: Cannot find File : ") + (path ? path : "")).c_str());
        return false;
    }
    // Comes after the open, so a file that cannot be opened leaves the earlier sound in place.
    Reset();
    auto data = std::make_unique<platform::sound::SoundData>();
    // A file that does not decode still loads: it just has nothing to play.
    if (platform::sound::DecodeSound(file.GetData(), file.GetSize(), *data)) {
        m_data = std::move(data);
    }
    m_decoded = true;
    file.Close();
    return true;
}

void CWave::Reset() {
    m_data.reset();
    m_decoded = false;
}

void CWave::Play(const float* x, const float* y, const float* z, int far, int near, float scale) {
    // Covers both an object never loaded and a file that did not decode.
    if (!m_data)
        return;
    const float px = x ? *x : 0, py = y ? *y : 0, pz = z ? *z : 0;
    if (g_isSoundReady == 1) {
        PlaySample2D(m_data.get(), px, py, pz, far, near, scale);
    } else if (g_isSoundReady == 2) {
        PlaySample3D(m_data.get(), px, py, pz, far, near, scale);
    }
}

void RegisterWaveResources() {
    GetResMgr().SetPrototype("wav", std::make_unique<CWave>());
}
