#pragma once
// The display and camera options: the session loads them from the option file and saves them
// back; the device's start-up, the camera and the windows read them.

// No display is wider or taller than this: a size or place read from a saved file past it is
// refused before the window arithmetic overflows on it.
constexpr int kLargestScreenSide = 8192;

extern int g_isFullScreen;
extern int g_screenWidth;
extern int g_screenHeight;
extern int g_bitsPerPixel;
extern int g_deviceCount;
extern int g_modeCount;
extern int g_spriteMode;
extern int g_textureMode;
extern float g_outdoorViewLatitude;
extern float g_outdoorViewDistance;
extern float g_indoorViewLatitude;
extern float g_indoorViewDistance;
// The camera's fixed limits, which the view-distance options are held within.
extern float g_viewMinDist;
extern float g_viewMaxDistIndoor;
extern float g_viewMaxDistOutdoor;
