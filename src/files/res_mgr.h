#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "files/hashed_name.h"
#include "files/res.h"

// The single resource manager: resource types by extension with a default folder and a
// prototype, the loaded resources of each type by name, and the aliases of "ResNameTable.txt".
//
// The types and their order are fixed (see kResTypes in res_mgr.cpp). A type's loader is
// installed by its own file through SetPrototype, from a registration function that start-up
// calls (for example RegisterSpriteResources() in the sprite loader's file); until then GetRes
// of that type gives null, as a failed Clone does.
class CResMgr {
public:
    CResMgr();
    ~CResMgr();
    CResMgr(const CResMgr&) = delete;
    CResMgr& operator=(const CResMgr&) = delete;

    // Adds a type under the next index; -1 when the extension is taken or a text is null.
    int RegisterType(const char* extension, const char* folder, std::unique_ptr<CRes> prototype);
    // Installs the prototype of a registered type; false for an unknown extension.
    bool SetPrototype(const char* extension, std::unique_ptr<CRes> prototype);

    // The resource of name, loaded on first use; null when it has no registered extension or
    // loads neither under its name nor under its alias. The caller never frees it.
    CRes* GetRes(const char* name);
    bool Exists(const char* name);
    void Unload(CRes* resource);
    // Also forgets which names failed, so that they box again.
    void UnloadAll();
    // Removes every resource that nobody holds and that has not been used for 15 s.
    void UnloadUnused();
    // Remove every resource that nobody holds, whatever its age: all types, or one extension's.
    void UnloadUnreferenced();
    void UnloadUnusedOfType(const char* extension);
    void LoadResNameTable();
    // Counts every unload, so that a holder of looked-up pointers knows when to look again.
    uint32_t UnloadCount() const { return m_unloadCount.load(std::memory_order_acquire); }

    CRes* FindRes(int typeIndex, const char* path);
    int GetTypeIndex(const char* extension) const;
    std::string GetRealName(const std::string& name) const;
    // The alias GetRealName answers for a name, or null when it answers the name itself.
    const std::string* FindAlias(std::string_view name) const;
    const std::string& GetFolder(int typeIndex) const { return m_folders[typeIndex]; }
    size_t GetTypeCount() const { return m_folders.size(); }
    size_t GetLoadedCount(int typeIndex) const;

    // Unused for this long, a resource nobody holds goes at the timed unload.
    static constexpr uint32_t kUnusedAge = 15000;
    // Names whose failure was shown in a box: at most this many are kept; a new name past them is
    // only logged, so that a server cannot raise boxes without end.
    static constexpr size_t kMaxFailedNames = 256;
    // Of the new names that fail, at most this many within a minute reach a box (enough for the
    // action and sprite of the three common sprites at start-up); the rest are logged only, so
    // that a server naming one unknown sprite after another cannot hold the frames in boxes.
    static constexpr size_t kMissingBoxesPerMinute = 6;
    static constexpr uint32_t kMissingBoxWindow = 60000;
    // The lower-cased name buffer holds 128 bytes; built paths at most 255.
    static constexpr size_t kMaxNameLength = 127;
    static constexpr size_t kMaxPathLength = 255;

private:
    using ResMap = std::map<HashedName, std::unique_ptr<CRes>, HashedNameLess>;
    template <class Keep> void UnloadWhere(int onlyType, Keep keep);
    // Loads res from path; a failure boxes only for a path not seen failing before.
    bool LoadOnce(CRes& res, const std::string& path);
    // Whether a new miss may box now; forgets boxes older than the window.
    bool MayBoxNewMiss(uint32_t now);

    std::map<std::string, int> m_extensions;
    std::vector<std::string> m_folders;
    std::vector<std::unique_ptr<CRes>> m_prototypes;
    std::vector<ResMap> m_resources;
    // Recursive: a Load may itself ask for further resources.
    mutable std::recursive_mutex m_lock;
    // Ordered for lookups by a view too, so that a name is looked up without a copy.
    std::map<std::string, std::string, std::less<>> m_aliases;
    std::atomic<uint32_t> m_unloadCount{0};
    // The paths that failed to load this run, with how often they failed again since, so that a
    // later miss of one is only logged; and the misses of new paths past the cap.
    std::map<std::string, uint32_t, std::less<>> m_failedPaths;
    uint32_t m_uncountedMisses = 0;
    // When the latest misses that boxed came, oldest first; at most kMissingBoxesPerMinute.
    std::deque<uint32_t> m_missBoxTimes;
};

CResMgr& GetResMgr();

// name when it begins with folder (an empty folder always matches), else folder + name.
std::string MakeResPath(const std::string& name, const std::string& folder);
