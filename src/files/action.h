#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"

// One sprite frame placed in a frame of an action.
struct ActLayer {
    int32_t x = 0;
    int32_t y = 0;
    int32_t spriteIndex = -1; // -1 draws nothing
    int32_t mirror = 0;
    uint8_t color[4] = {255, 255, 255, 255}; // red, green, blue, alpha
    float xScale = 1.0f;
    float yScale = 1.0f;
    int32_t angle = 0;
    int32_t spriteType = 0; // 0 palette frames, 1 32-bit frames
    int32_t width = 0;      // version 0x205: the full size of the frame shown
    int32_t height = 0;

    // Turns the stored offset of the frame's centre, in scaled pixels, into the offset of its
    // top-left corner in unscaled pixels; halved frames count at their full size.
    void AdjustToSprite(int32_t frameWidth, int32_t frameHeight, bool halvedX, bool halvedY);
};

// The three values a frame keeps of each point, in their order in the file: x, y and the kind
// that says which points of two frames meet.
struct ActAttachPoint {
    int32_t value[3] = {0, 0, 0};

    int32_t X() const { return value[0]; }
    int32_t Y() const { return value[1]; }
    int32_t Kind() const { return value[2]; }
};

// One frame of an action.
struct ActMotion {
    int32_t rect1[4] = {0, 0, 0, 0};
    int32_t rect2[4] = {0, 0, 0, 0};
    std::vector<ActLayer> layers;
    int32_t layerCount = 0; // as stored
    int32_t eventIndex = -1;
    std::vector<ActAttachPoint> attachPoints;
    int32_t attachCount = 0;

    const ActLayer& GetLayer(int index) const;
};

// An action file ("act"): the actions of the sprite file of the same name, each a list of
// frames made of layers, with event names and a delay per action.
class CActRes : public CRes {
public:
    static constexpr uint16_t kFirstUnsupportedVersion = 0x206;
    static constexpr int32_t kMaxLayers = 1000;
    static constexpr size_t kEventNameBytes = 40;
    static constexpr float kDefaultDelay = 4.0f;
    // In ticks of 24 ms: far beyond any real delay, and still a safe integer when scaled.
    static constexpr float kMaxDelay = 1000000.0f;

    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    bool LoadFromBuffer(const char* path, const uint8_t* data, size_t size);
    // Empties the actions and the event names; the delays stay.
    void Reset() override;
    void SetActionCount(int n);

    const std::vector<ActMotion>& GetAction(int index) const;
    const ActMotion& GetMotion(int action, int frame) const;
    int GetMotionCount(int action) const;
    const char* GetEventName(int index) const;
    float GetDelay(int action) const;

    std::vector<std::vector<ActMotion>> m_actions;
    std::vector<std::string> m_events;
    std::vector<float> m_delays;
    int32_t m_maxLayerCount = 0;
};

// Installs the action loader in the resource manager.
void RegisterActionResources();
