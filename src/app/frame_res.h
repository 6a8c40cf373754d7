#pragma once
// Resources that the frame asks for at every pass (the cursor, the overlays' sprites).

class CRes;

// The resource of that name, loaded when it exists. One that exists but cannot be read is not
// asked for again, so its error box shows once instead of at every frame.
CRes* GetFrameRes(const char* name);
