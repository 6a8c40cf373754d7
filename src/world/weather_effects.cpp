#include "world/weather_effects.h"

#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

class GameWeatherEffects : public WeatherEffects {
public:
    bool EffectsOn() override { return g_session.isEffectOn != 0; }
    CAbleToMakeEffect* Player() override {
        CGameServices* mode = GameServices();
        return mode && mode->World() ? mode->World()->m_player : nullptr;
    }
    CVelEffect* Start(CAbleToMakeEffect* owner, int effectId) override {
        return owner ? owner->StartEffectById(effectId, 0, 0, 0, 0) : nullptr;
    }
    bool Holds(CAbleToMakeEffect* owner, CVelEffect* effect) override {
        return owner && owner->ContainsEffect(effect);
    }
    int32_t FramesLeft(CVelEffect* effect) override { return effect->m_lifetime - effect->m_frame; }
    void EndIn(CVelEffect* effect, int32_t frames) override {
        effect->m_lifetime = effect->m_frame + frames;
    }
};

} // namespace

WeatherEffects& DefaultWeatherEffects() {
    static GameWeatherEffects effects;
    return effects;
}
