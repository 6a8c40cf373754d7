#pragma once
// Playing a sound effect by its file name, the way the interface and the game do everywhere.

// While 1, the button sound is the only one that plays.
extern int g_buttonSoundOnly;
// Effect sounds switched on (the option window's switch and "/sound"); 0 silences them.
extern int g_isSoundOn;

// The name of the button sound in the active code page.
const char* ButtonSoundName();

// Loads the wave through the resource manager on first use and plays it at a position
// relative to the listener. Nothing while sound is off or effect sounds are switched off.
void PlayWave(const char* name, float x = 0, float y = 0, float z = 0, int far = 250, int near = 40,
              float scale = 1.0f);
