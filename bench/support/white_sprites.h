#pragma once
// The sprites the effect benchmarks' families ask for: a 16 x 16 white sprite of one frame in one
// action under each name, in the sprite folder of the benchmark's data, with the sprite and action
// kinds registered and the names read in the archives' code page, as the game data has them.

#include <string>
#include <string_view>
#include <vector>

#include "files/action.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "platform/code_page_convert.h"
#include "support/bench_frames.h"
#include "support/sprite_writers.h"

template <size_t N> void PutWhiteSprites(const char* const (&names)[N]) {
    const std::vector<uint8_t> spr = WriteSprite(WhiteSquareSprite(16));
    const std::vector<uint8_t> act = WriteAction(OneLayerActions(16));
    for (const char* name : names) {
        PutBenchFile(std::string("data/sprite/") + name + ".spr", spr);
        PutBenchFile(std::string("data/sprite/") + name + ".act", act);
    }
    RegisterSpriteResources();
    RegisterActionResources();
    // The folder holds the names in UTF-8.
    g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
        return code_page_convert::ToUtf8(949, name, *utf8);
    });
}
