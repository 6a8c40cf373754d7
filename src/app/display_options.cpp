/*
 * Defines the display and camera options with the values that hold until others are loaded.
 */
#include "app/display_options.h"

int g_isFullScreen = 0;
int g_screenWidth = 640;
int g_screenHeight = 480;
int g_bitsPerPixel = 16;
int g_deviceCount = 0;
int g_modeCount = 0;
int g_spriteMode = 2;
int g_textureMode = 2;
float g_outdoorViewLatitude = -45.0f;
float g_outdoorViewDistance = 300.0f;
float g_indoorViewLatitude = -45.0f;
float g_indoorViewDistance = 300.0f;
// The default distance of 300 lies within both ranges, exactly at the indoor maximum.
float g_viewMinDist = 230.0f;
float g_viewMaxDistIndoor = 300.0f;
float g_viewMaxDistOutdoor = 400.0f;
