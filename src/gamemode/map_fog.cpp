// The per-map fog of the session's fog table.

#include <cstdlib>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "gamemode/game_mode.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "session/game_session.h"

namespace {

float DecimalValue(const std::string& text) {
    return float(std::strtod(text.c_str(), nullptr));
}

} // namespace

void CGameMode::ApplyFog(int on) {
    int found = 0;
    const std::vector<std::string>& fog = g_session.GetFogParameter(m_rswName, found);
    const bool fogged = on != 0 && found != 0 && fog.size() >= 4;
    if (fogged) {
        g_fogStart = DecimalValue(fog[0]);
        g_fogEnd = DecimalValue(fog[1]);
        // A prefix such as "0x", then hexadecimal digits; a stray character counts as 0.
        g_fogColor = uint32_t(ParseHex(fog[2].c_str()));
        g_fogDensity = DecimalValue(fog[3]);
    }
    if (g_renderer)
        g_renderer->SetFog(fogged);
}
