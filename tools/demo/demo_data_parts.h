#pragma once
// The parts of the demo data folder, each written into the demo's archive by its own file.

class CArchiveWriter;

// The data scripts start-up runs (demo_scripts.cpp).
void AddDemoScripts(CArchiveWriter& pak);
