#pragma once
// The marks of shops, smiths, guides, inns and storage on the town minimaps, read once at
// start-up from "System/Towninfo.lub". One instance, g_townInfoMgr.

#include <list>
#include <map>
#include <string>

struct TownInfo {
    std::string name;
    int x = -1;
    int y = -1;
    std::string icon;
};

class CTownInfoMgr {
public:
    virtual ~CTownInfoMgr();

    // Fails when the instance already exists or could not be made.
    static bool CreateInstance();
    static CTownInfoMgr* GetInstance();
    static void DeleteInstance();

    // Runs the town file and its "main"; true when "main" reported success.
    bool Load();
    // A mark of a type outside 0 to 6 has no icon and is not stored.
    void Add(const char* mapName, const char* name, int x, int y, int type);
    // The mark of the map (its name cut before the first '.') at index, or the empty mark.
    TownInfo GetTownInfo(const char* mapName, int index) const;

private:
    CTownInfoMgr() = default;
    std::map<std::string, std::list<TownInfo>> m_marks;
};

extern CTownInfoMgr* g_townInfoMgr;
