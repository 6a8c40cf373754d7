#include "files/res_mgr.h"

#include <cstring>

#include "files/file.h"
#include "files/file_error.h"

namespace {
struct ResTypeInfo {
    const char* extension;
    const char* folder;
};

// The type index is the position in this table.
constexpr ResTypeInfo kResTypes[] = {
    {"act", "sprite\\"},
    {"rma", "model\\"},
    {"gat", ""},
    {"bmp", "texture\\"},
    {"tga", "texture\\"},
    {"jpg", "texture\\"},
    {"ebm", "..\\_tmpEmblem\\"},
    {"str", "texture\\effect\\"},
    {"gnd", ""},
    {"imf", "imf\\"},
    {"rsm", "model\\"},
    {"rsx", "model\\"},
    {"gr2", "model\\3dmob\\"},
    {"pal", "palette\\"},
    {"spr", "sprite\\"},
    {"wav", "wav\\"},
    {"rsw", ""},
};

constexpr const char kResNameTable[] = "ResNameTable.txt";

// The extension of an already lower-cased name: the text after its last '.'.
bool ExtensionOf(const std::string& name, std::string* extension) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    *extension = name.substr(dot + 1);
    return true;
}
} // namespace

std::string MakeResPath(const std::string& name, const std::string& folder) {
    if (name.compare(0, folder.size(), folder) == 0)
        return name;
    return folder + name;
}

CResMgr& GetResMgr() {
    static CResMgr manager;
    return manager;
}

CResMgr::CResMgr() {
    for (const ResTypeInfo& type : kResTypes)
        RegisterType(type.extension, type.folder, nullptr);
}

CResMgr::~CResMgr() {
    UnloadAll();
}

int CResMgr::RegisterType(const char* extension, const char* folder,
                          std::unique_ptr<CRes> prototype) {
    if (!extension || !folder)
        return -1;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    int index = static_cast<int>(m_folders.size());
    if (!m_extensions.emplace(extension, index).second)
        return -1;
    m_folders.emplace_back(folder);
    m_prototypes.push_back(std::move(prototype));
    m_resources.emplace_back();
    return index;
}

bool CResMgr::SetPrototype(const char* extension, std::unique_ptr<CRes> prototype) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    int index = GetTypeIndex(extension);
    if (index < 0)
        return false;
    m_prototypes[index] = std::move(prototype);
    return true;
}

int CResMgr::GetTypeIndex(const char* extension) const {
    if (!extension)
        return -1;
    auto it = m_extensions.find(extension);
    return it == m_extensions.end() ? -1 : it->second;
}

std::string CResMgr::GetRealName(const std::string& name) const {
    const std::string* alias = FindAlias(name);
    return alias ? *alias : name;
}

const std::string* CResMgr::FindAlias(std::string_view name) const {
    auto it = m_aliases.find(name);
    if (it != m_aliases.end())
        return &it->second;
    // A name of the form "xxxxNNN?@..." also answers to its alias without the three characters
    // before the one that precedes the at sign.
    size_t at = name.rfind('@');
    if (at != std::string_view::npos && at >= 4) {
        char onStack[kMaxNameLength + 1];
        std::string onHeap; // for a name longer than any GetRes takes
        char* shortened = onStack;
        if (name.size() > sizeof onStack) {
            onHeap.resize(name.size());
            shortened = onHeap.data();
        }
        const size_t head = at - 4;
        std::memcpy(shortened, name.data(), head);
        std::memcpy(shortened + head, name.data() + at - 1, name.size() - (at - 1));
        it = m_aliases.find(std::string_view(shortened, name.size() - 3));
        if (it != m_aliases.end())
            return &it->second;
    }
    return nullptr;
}

CRes* CResMgr::GetRes(const char* name) {
    if (!name)
        return nullptr;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Windows look their pictures up on every draw: a loaded resource is found from a key built
    // on the stack, and strings are made only on the way to an alias or a load.
    const size_t length = std::strlen(name);
    if (length > kMaxNameLength)
        return nullptr;
    char lower[kMaxNameLength + 1];
    for (size_t i = 0; i < length; ++i)
        lower[i] = LowerAsciiChar(name[i]);
    lower[length] = '\0';
    const std::string_view lowered(lower, length);
    const size_t dot = lowered.rfind('.');
    if (dot == std::string_view::npos)
        return nullptr;
    int type = GetTypeIndex(lower + dot + 1);
    if (type < 0)
        return nullptr;
    const std::string& folder = m_folders[type];
    ResMap& loaded = m_resources[type];

    char keyText[kMaxPathLength + kMaxNameLength + 2];
    size_t keyLength = 0;
    if (folder.size() + length >= sizeof keyText)
        return nullptr;
    if (lowered.compare(0, folder.size(), folder) != 0) {
        for (char c : folder)
            keyText[keyLength++] = LowerAsciiChar(c);
    }
    std::memcpy(keyText + keyLength, lower, length);
    keyLength += length;
    if (keyLength > kMaxPathLength || keyLength > HashedName::kMaxLength)
        return nullptr;
    const std::string_view keyView(keyText, keyLength);
    if (auto it = loaded.find(HashedNameView{HashNameText(keyView), keyView}); it != loaded.end()) {
        it->second->Touch();
        return it->second.get();
    }
    // Without an alias the alias's key is the key just looked up, so a name that is not loaded
    // and cannot be (no kind registered) costs no string.
    const std::string* alias = FindAlias(lowered);
    if (!alias && !m_prototypes[type])
        return nullptr;
    const std::string n(lowered);
    const std::string path = MakeResPath(n, folder);
    std::string aliasPath = alias ? MakeResPath(*alias, folder) : path;
    if (alias) {
        HashedName aliasKey;
        if (aliasPath.size() > kMaxPathLength || !aliasKey.Set(aliasPath))
            return nullptr;
        if (auto it = loaded.find(aliasKey); it != loaded.end()) {
            it->second->Touch();
            return it->second.get();
        }
    }

    if (!m_prototypes[type])
        return nullptr;
    std::unique_ptr<CRes> res = m_prototypes[type]->Clone();
    if (!res)
        return nullptr;
    const std::string* loadedFrom = &path;
    if (!LoadOnce(*res, path)) {
        loadedFrom = &aliasPath;
        if (!LoadOnce(*res, aliasPath)) {
            res->ReportMissingFile(n.c_str());
            return nullptr;
        }
    }
    res->SetName(loadedFrom->c_str(), type);
    CRes* result = res.get();
    // A Load that asked for its own name again may have inserted it meanwhile; the first stays.
    auto [it, inserted] = loaded.emplace(res->GetHashedName(), std::move(res));
    return inserted ? result : it->second.get();
}

namespace {
// Misses seen again are logged at the 1st, 2nd, 4th, 8th ... time: a crowd drawn every frame
// asks for its missing files every frame.
bool IsLoggedRepeat(uint32_t misses) {
    return (misses & (misses - 1)) == 0;
}
} // namespace

bool CResMgr::LoadOnce(CRes& res, const std::string& path) {
    // Every new actor of a job without sprites asks for the same files again; the player hears
    // of each once. The load is still tried: an emblem or a patched file may come later.
    auto known = m_failedPaths.find(path);
    FileErrorReachKind reach = FileErrorReachKind::kBox;
    if (known != m_failedPaths.end())
        reach = IsLoggedRepeat(known->second + 1) ? FileErrorReachKind::kLog
                                                  : FileErrorReachKind::kNone;
    else if (m_failedPaths.size() >= kMaxFailedNames)
        reach = IsLoggedRepeat(m_uncountedMisses + 1) ? FileErrorReachKind::kLog
                                                      : FileErrorReachKind::kNone;
    const uint32_t now = ResTimeNow();
    if (reach == FileErrorReachKind::kBox && !MayBoxNewMiss(now))
        reach = FileErrorReachKind::kLog;
    bool loaded;
    const unsigned shownBefore = FileErrorsShown();
    {
        FileErrorReach scope(reach);
        loaded = res.Load(path.c_str());
    }
    if (loaded)
        return true;
    // A loader that fails without a word shows no box and counts for none.
    if (reach == FileErrorReachKind::kBox && FileErrorsShown() != shownBefore)
        m_missBoxTimes.push_back(now);
    if (known != m_failedPaths.end())
        ++known->second;
    else if (m_failedPaths.size() < kMaxFailedNames)
        m_failedPaths.emplace(path, 0);
    else
        ++m_uncountedMisses;
    return false;
}

bool CResMgr::MayBoxNewMiss(uint32_t now) {
    // The clock wraps: ages are differences.
    while (!m_missBoxTimes.empty() && now - m_missBoxTimes.front() >= kMissingBoxWindow)
        m_missBoxTimes.pop_front();
    return m_missBoxTimes.size() < kMissingBoxesPerMinute;
}

bool CResMgr::Exists(const char* name) {
    if (!name)
        return false;
    std::string n = name;
    if (n.size() > kMaxNameLength)
        return false;
    LowerAscii(n);
    std::string extension;
    if (!ExtensionOf(n, &extension))
        return false;
    std::string path;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        int type = GetTypeIndex(extension.c_str());
        if (type < 0)
            return false;
        path = MakeResPath(n, m_folders[type]);
        HashedName key;
        if (path.size() > kMaxPathLength || !key.Set(path))
            return false;
        if (auto it = m_resources[type].find(key); it != m_resources[type].end()) {
            it->second->Touch();
            return true;
        }
    }
    return FileExists(path.c_str(), false);
}

CRes* CResMgr::FindRes(int typeIndex, const char* path) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!path || typeIndex < 0 || static_cast<size_t>(typeIndex) >= m_resources.size())
        return nullptr;
    HashedName key;
    if (!key.Set(path))
        return nullptr;
    auto it = m_resources[typeIndex].find(key);
    return it == m_resources[typeIndex].end() ? nullptr : it->second.get();
}

size_t CResMgr::GetLoadedCount(int typeIndex) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (typeIndex < 0 || static_cast<size_t>(typeIndex) >= m_resources.size())
        return 0;
    return m_resources[typeIndex].size();
}

void CResMgr::Unload(CRes* resource) {
    if (!resource)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    int type = resource->GetTypeIndex();
    if (type < 0 || static_cast<size_t>(type) >= m_resources.size())
        return;
    ResMap& loaded = m_resources[type];
    auto it = loaded.find(resource->GetHashedName());
    if (it == loaded.end())
        return;
    std::unique_ptr<CRes> gone = std::move(it->second);
    loaded.erase(it);
    m_unloadCount.fetch_add(1, std::memory_order_acq_rel);
    gone->Reset();
}

template <class Remove> void CResMgr::UnloadWhere(int onlyType, Remove remove) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Taken out of the maps first: a Reset may release other resources through the manager.
    std::vector<std::unique_ptr<CRes>> gone;
    for (size_t type = 0; type < m_resources.size(); ++type) {
        if (onlyType >= 0 && static_cast<size_t>(onlyType) != type)
            continue;
        ResMap& loaded = m_resources[type];
        for (auto it = loaded.begin(); it != loaded.end();) {
            if (remove(*it->second)) {
                gone.push_back(std::move(it->second));
                it = loaded.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (!gone.empty())
        m_unloadCount.fetch_add(1, std::memory_order_acq_rel);
    for (auto& res : gone)
        res->Reset();
}

void CResMgr::UnloadAll() {
    UnloadWhere(-1, [](const CRes&) { return true; });
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_failedPaths.clear();
    m_uncountedMisses = 0;
    m_missBoxTimes.clear();
}

void CResMgr::UnloadUnused() {
    // The clock is read under the lock, so no lookup can mark a resource used after it.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    uint32_t now = ResTimeNow();
    // Compared as a signed age: a clock near its wrap does not empty the manager, and a
    // resource released on another thread after now reads as just used, not as ancient.
    UnloadWhere(-1, [now](const CRes& res) {
        int32_t age = static_cast<int32_t>(now - res.GetLastUse());
        return res.GetRefCount() == 0 && age > static_cast<int32_t>(kUnusedAge);
    });
}

void CResMgr::UnloadUnreferenced() {
    UnloadWhere(-1, [](const CRes& res) { return res.GetRefCount() == 0; });
}

void CResMgr::UnloadUnusedOfType(const char* extension) {
    int type = GetTypeIndex(extension);
    if (type < 0)
        return;
    UnloadWhere(type, [](const CRes& res) { return res.GetRefCount() == 0; });
}

void CResMgr::LoadResNameTable() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_aliases.clear();
    CFile file;
    if (!file.Open(kResNameTable))
        return;
    const char* bytes = reinterpret_cast<const char*>(file.GetData());
    std::string token;
    std::string key;
    bool keyPending = false;
    for (uint32_t i = 0; i < file.GetSize(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            token.clear();
        } else if (c == '#') {
            if (!keyPending) {
                // An empty token leaves no key pending.
                keyPending = !token.empty();
                key = token;
            } else {
                m_aliases.emplace(key, token);
                keyPending = false;
                key.clear();
            }
            token.clear();
        } else {
            token += c;
        }
    }
}
