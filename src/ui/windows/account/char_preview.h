#pragma once
// A character's composed preview on the login screens: the names of its body, head and
// accessory layers built from a character record, and their drawing into a window's surface
// with the heads and accessories placed by their attach points.

#include <cstdint>
#include <string>

struct CHARACTER_INFO;
class CActRes;
class CImfRes;
class CPaletteRes;
class CSprRes;
class UIFrameWnd;

// The resources of a preview's layers, looked up at its first drawing and held (one reference
// each) until its names change, so that a redrawn preview looks nothing up by name. A copy looks
// its own up.
struct CharPreviewRes {
    static constexpr int kExtras = 3; // "_헬름", "_요정의귀", "_눈가리개"

    CharPreviewRes() = default;
    CharPreviewRes(const CharPreviewRes&) {}
    CharPreviewRes& operator=(const CharPreviewRes&) {
        Release();
        return *this;
    }
    ~CharPreviewRes() { Release(); }
    void Release();

    bool bound = false;
    CSprRes* spr[5] = {};
    CActRes* act[5] = {};
    CImfRes* imf = nullptr;
    CPaletteRes* bodyPal = nullptr;
    CPaletteRes* headPal = nullptr;
    bool extraBound[kExtras] = {};
    CSprRes* extraSpr[kExtras] = {};
    CActRes* extraAct[kExtras] = {};
};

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
    mutable CharPreviewRes res;

    // Call after changing a name: the next drawing looks the files up again.
    void ForgetResources() { res.Release(); }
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
