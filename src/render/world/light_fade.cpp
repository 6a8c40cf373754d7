/*
 * Keeps the light factors that ground drawing multiplies into its vertex colours, and starts and
 * ends the map's weather effects. A map's light arrives through SetMapLight, which is hooked into
 * world loading during static initialisation. Update then moves the current factors a step at a
 * time and blends them with the ambient base into m_result, so changes to the light show only
 * after the next Update. Weather goes through a replaceable WeatherEffects object; started effects
 * are held in a list, which Update clears of those that have ended.
 */
#include "render/world/light_fade.h"

#include <algorithm>

#include "common/text_case.h"
#include "files/world.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"

// Defined ahead of the hooks below: objects in one source file are initialised in order, so it
// exists before SetMapLight is handed out.
CLightFade g_lightFade;

namespace {

// A world file reads the renderer's lightmap switch and hands its light here as it loads.
int LightmapSwitch() {
    return g_worldRenderFlag;
}
void SetMapLight(const Vector3d& ambient, const Vector3d& diffuse) {
    g_lightFade.SetMapLight(ambient, diffuse);
}
// The value does not matter; the initialiser runs for its side effect of installing both hooks.
const bool g_worldLightLinked = [] {
    SetWorldLightSeams(WorldLightSeams{&LightmapSwitch, &SetMapLight});
    return true;
}();

} // namespace

namespace {

constexpr float kFadeStep = 0.005f;
constexpr float kDarkestFactor = 0.5f;
constexpr int32_t kEndingFrames = 300;
constexpr int kSnowEffect = 162;
constexpr int kSakuraEffect = 163;
constexpr int kFireworksStart = 301;
constexpr int kFireworksBurst = 297;
constexpr int kFireworksBurstCount = 160;

// Effect ids of the weather codes; -1 where a code starts nothing.
constexpr int kWeatherByCode[] = {229, 230, 233, 515, 516, 592, -1, 697, 698, 945};

// Before the game installs its weather effects there is no player and no effect to start.
class NoWeatherEffects final : public WeatherEffects {
public:
    bool EffectsOn() override { return false; }
    CAbleToMakeEffect* Player() override { return nullptr; }
    CVelEffect* Start(CAbleToMakeEffect*, int) override { return nullptr; }
    bool Holds(CAbleToMakeEffect*, CVelEffect*) override { return false; }
    int32_t FramesLeft(CVelEffect*) override { return 0; }
    void EndIn(CVelEffect*, int32_t) override {}
};

// A function-local static is built on first use, so it is ready even while the global g_lightFade
// is being constructed. m_effects is therefore never null and is called without a check.
WeatherEffects& NoWeather() {
    static NoWeatherEffects none;
    return none;
}

} // namespace

CLightFade::CLightFade() : m_effects(&NoWeather()) {}

void CLightFade::SetWeatherEffects(WeatherEffects* effects) {
    m_effects = effects ? effects : &NoWeather();
}

// Current and target start equal, so no fade runs until darkening has lowered a factor.
void CLightFade::SetMapLight(const Vector3d& ambient, const Vector3d& diffuse) {
    const float a[3] = {ambient.x, ambient.y, ambient.z};
    const float d[3] = {diffuse.x, diffuse.y, diffuse.z};
    for (int i = 0; i < 3; ++i) {
        m_base[i] = a[i];
        m_current[i] = d[i];
        m_target[i] = d[i];
    }
}

void CLightFade::Update() {
    // Darkening lowers only red and green, so the light turns bluish. A factor already at or below
    // 0.5 is left alone.
    if (m_darken) {
        // Float steps of 0.005 from 1 land a hair above 0.5 after 100 updates; stop at 0.5
        // rather than take one step more.
        for (int i = 0; i < 2; ++i)
            if (m_current[i] > kDarkestFactor)
                m_current[i] = std::max(kDarkestFactor, m_current[i] - kFadeStep);
    } else {
        // Climbs back only as far as the map's own diffuse colour; the last step may pass it by
        // less than 0.005.
        for (int i = 0; i < 3; ++i)
            if (m_current[i] < 1.0f && m_current[i] < m_target[i])
                m_current[i] += kFadeStep;
    }
    // Ended effects must go before anyone asks for the current one, or GetWeatherEffect would
    // return an effect its owner no longer holds.
    m_held.erase(std::remove_if(
                     m_held.begin(), m_held.end(),
                     [this](const HeldEffect& h) { return !m_effects->Holds(h.owner, h.effect); }),
                 m_held.end());
    // Multiplies what each light leaves dark: base 0.3 and current 0.5 give 1 - 0.7 * 0.5 = 0.65.
    // Inputs within 0 to 1 keep the result there, as the ground's colour scaling needs.
    for (int i = 0; i < 3; ++i)
        m_result[i] = 1.0f - (1.0f - m_base[i]) * (1.0f - m_current[i]);
}

void CLightFade::AddWeatherRow(const std::string& map, const std::string& weather) {
    WeatherRow row{map, weather};
    MakeLower(row.map);
    MakeLower(row.weather);
    m_weatherTable.push_back(std::move(row));
}

// The name is compared as given with lower-case rows, so it must be passed in lower case. The
// search goes on after a match, so several rows can apply to one map.
void CLightFade::StartWeatherForMap(const std::string& map) {
    if (!m_effects->EffectsOn())
        return;
    for (const WeatherRow& row : m_weatherTable) {
        if (row.map != map)
            continue;
        if (row.weather == "snow")
            StartSnow();
        else if (row.weather == "sakura")
            StartSakura();
        else if (row.weather == "pokjuk")
            StartFireworks();
    }
}

void CLightFade::StartSnow() {
    StartWeatherEffect(kSnowEffect);
}

void CLightFade::StartSakura() {
    StartWeatherEffect(kSakuraEffect);
}

void CLightFade::StartWeatherByCode(int code) {
    // Codes outside the table are ignored, as are entries of -1: code 3 starts effect 515, code 6
    // nothing.
    if (code < 0 || code >= static_cast<int>(std::size(kWeatherByCode)))
        return;
    if (kWeatherByCode[code] >= 0)
        StartWeatherEffect(kWeatherByCode[code]);
}

// These 161 effects are not added to m_held, so StopWeather does not reach them and they do not
// count as current weather.
void CLightFade::StartFireworks() {
    CAbleToMakeEffect* player = m_effects->Player();
    if (!player)
        return;
    m_effects->Start(player, kFireworksStart);
    for (int i = 0; i < kFireworksBurstCount; ++i)
        m_effects->Start(player, kFireworksBurst);
}

void CLightFade::StartWeatherEffect(int effectId) {
    CVelEffect* current = GetWeatherEffect();
    // After StopWeather the newest effect has at most 300 frames left, so new weather is refused
    // until Update has dropped it. With 301 or more left, another effect starts beside it.
    if (current && m_effects->FramesLeft(current) <= kEndingFrames)
        return; // the held weather is already ending
    CAbleToMakeEffect* player = m_effects->Player();
    if (!player)
        return;
    CVelEffect* effect = m_effects->Start(player, effectId);
    if (effect)
        m_held.push_back(HeldEffect{player, effect});
}

// The entries stay in the list while they run out; Update removes them once their owner no longer
// holds them.
void CLightFade::StopWeather() {
    for (const HeldEffect& h : m_held)
        m_effects->EndIn(h.effect, kEndingFrames);
}

// Forgets the effects without ending them or touching their pointers.
void CLightFade::DetachWeather() {
    m_held.clear();
}

CVelEffect* CLightFade::GetWeatherEffect() const {
    return m_held.empty() ? nullptr : m_held.back().effect;
}

Vector3d CLightFade::GetLightVector() const {
    return Vector3d{GetCos(90) * 1000.0f, -GetSin(90) * 1000.0f, 0.0f};
}
