/*
 * Connects the light fade's weather to the running game. Effects are started on and looked up in
 * the owner the caller passes, while their remaining time and their ending go through the shared
 * effect services. Neither the player nor any effect is stored here, so a map change leaves
 * nothing to reset.
 */
#include "world/weather_effects.h"

#include "actors/able_to_make_effect.h"
#include "actors/effect_services.h"
#include "actors/player.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

class GameWeatherEffects : public WeatherEffects {
public:
    bool EffectsOn() override { return g_session.isEffectOn != 0; }
    CAbleToMakeEffect* Player() override {
        CGameServices* mode = GameServices();
        // Null while there is no mode, world or player; Start and Holds accept that null as owner.
        return mode && mode->World() ? mode->World()->m_player : nullptr;
    }
    CVelEffect* Start(CAbleToMakeEffect* owner, int effectId) override {
        return owner ? owner->StartEffectById(effectId, 0, 0, 0, 0) : nullptr;
    }
    bool Holds(CAbleToMakeEffect* owner, CVelEffect* effect) override {
        return owner && owner->ContainsEffect(effect);
    }
    int32_t FramesLeft(CVelEffect* effect) override { return EffectServices().FramesLeft(effect); }
    void EndIn(CVelEffect* effect, int32_t frames) override {
        EffectServices().EndIn(effect, frames);
    }
};

} // namespace

WeatherEffects& DefaultWeatherEffects() {
    static GameWeatherEffects effects;
    return effects;
}
