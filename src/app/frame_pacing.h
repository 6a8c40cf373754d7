#pragma once
// Keeps frames at least 1000 / 60 ms apart while nothing else (a presented frame in step with
// the display) paces them.

void WaitForNextFrame();
