#pragma once

// Set while the own character is blind; the model and ground drawing read it. The actors set it
// during a frame's drawing.
extern int g_nodeRenderFlag;
