#pragma once
// A character's composed preview on the login screens: the names of its body, head and
// accessory layers built from a character record, and their drawing into a window's surface
// with the heads and accessories placed by their attach points.

#include <cstdint>
#include <string>

struct CHARACTER_INFO;
class UIFrameWnd;

struct CharPreview {
    static constexpr int kLayers = 5; // body, head, accessories of offsets 72, 70 and 66

    int x = 0;
    int y = 0;
    std::string sprName[kLayers];
    std::string actName[kLayers];
    std::string imfName;
    int headPalette = 0;
    int bodyPalette = 0;
    std::string headPalName;
    std::string bodyPalName;
    int baseAction = 0;
    int action = 0;
    int frame = 0;
    int job = 0;
    int garment = 0;
};

// Fills job, garment, the five layer names, the palettes and the layer-order name of a record
// as the character windows build them; the head style the name builder settles is written back
// into the record. Position and action are the caller's.
void BuildCharPreview(CharPreview& preview, CHARACTER_INFO& info, int sex);

struct CharPreviewDraw {
    int sex = 0;
    int layers = CharPreview::kLayers; // 2: body and head only
    bool garment = true;
    bool extraLayers = true;       // the "_헬름", "_요정의귀" and "_눈가리개" pieces
    bool jobScale = true;          // the job's sprite scale, else 1:1
    bool layerOrderOffset = false; // the layer-order file's offsets are added
    int accessory70 = 0;           // the accessory ids of offsets 70 and 72
    int accessory72 = 0;
    uint32_t startTime = 0; // the accessories' animation start
};

// Draws the preview into the window's surface. Layers whose files are missing are skipped.
void DrawCharPreview(UIFrameWnd& window, const CharPreview& preview, const CharPreviewDraw& how);
