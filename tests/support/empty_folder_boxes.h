#pragma once
// The error boxes of a start-up in a folder without the game's data: the map rules (a box under
// service type 0 only), the town information (its file's box, then the warning) and the guild flag
// model of the data load, then the common sprites the login mode keeps loaded (each missing name
// boxes once, though it is looked for twice, as given and by its real name). The file boxes show
// the program's Korean names as UTF-8.

#include <string>
#include <vector>

#include "app/client_info.h"

inline constexpr char kMapRulesBox[] = "Error|Load MapInfoTable Failed!";

// A folder that has the cursor sprites (a test drawing the cursor) misses only the others; the
// map rules' box, which comes before the script boxes, can be left to the caller.
inline std::vector<std::string> EmptyFolderBoxes(bool hasCursors = false, bool mapRules = true) {
    std::vector<std::string> boxes;
    if (mapRules && g_serviceType == 0)
        boxes.push_back(kMapRulesBox);
    boxes.push_back("CTownInfoMgr|cannot open System/Towninfo.lub");
    boxes.push_back("Error|TownInfo file Init");
    boxes.push_back("Error|Cannot find File : model\\3dmob\\guildflag90_1.gr2");
    for (const char* sprite : {"shadow", "cursors", "이팩트\\숫자"}) {
        if (hasCursors && std::string(sprite) == "cursors")
            continue;
        const std::string name = std::string("sprite\\") + sprite;
        boxes.push_back("Error|Cannot find File : " + name + ".act");
        boxes.push_back("Error|Spr :: Cannot find File : " + name + ".spr");
    }
    return boxes;
}

// The boxes of the given ones followed by those of that many empty-folder start-ups.
inline std::vector<std::string> WithEmptyFolderBoxes(std::vector<std::string> first,
                                                     int startups = 1) {
    for (int i = 0; i < startups; ++i)
        for (const std::string& box : EmptyFolderBoxes())
            first.push_back(box);
    return first;
}
