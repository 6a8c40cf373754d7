#pragma once
// The standing figure of an NPC sprite, as the windows that show a monster or an NPC draw it.

#include <string>

class UIWindow;

// The first frame of the first action of "npc\<name>.spr" and ".act", drawn into the window's
// surface inside a boxW x boxH box at its top left: the layer reaching furthest left and the one
// reaching furthest up place the figure so that their frames are centred in the box, and no
// layer starts above or left of it. With keepInBox, a layer that would start past the box's
// right or bottom edge is left out. Nothing is drawn when either file is missing or the action
// has no frame. The caller checks the name.
void DrawCentredNpcFigure(UIWindow& window, const std::string& name, int boxW, int boxH,
                          bool keepInBox);
