#pragma once

// Points the sprite-family loaders of the file layer at the device's palette conversion and the
// texture manager. Start-up calls it before the first sprite loads.
void InstallSpriteResourceSeams();
