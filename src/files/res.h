#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "files/hashed_name.h"

// Milliseconds of a clock that wraps at 2^32, as resources count their last use.
using ResClock = uint32_t (*)();
// Replaces the clock (tests); null restores the program's clock. Returns the previous one.
ResClock SetResClock(ResClock clock);
uint32_t ResTimeNow();

// The base of every file-backed resource. Resources belong to CResMgr; holders that keep one
// across frames AddRef it and Release it when done.
class CRes {
public:
    CRes() = default;
    virtual ~CRes() = default;
    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;

    // A new, empty object of the same class, or null.
    virtual std::unique_ptr<CRes> Clone() const = 0;
    // Reads the resource from a path through CFile.
    virtual bool Load(const char* path) = 0;
    // Frees the contents.
    virtual void Reset() {}
    // Hook for a failed load; the classes' Load operations report their own failures.
    virtual void ReportMissingFile(const char* name) { (void)name; }

    int32_t AddRef() { return ++m_refCount; }
    // Never deletes: the resource manager's unloads do.
    int32_t Release() {
        m_lastUse = ResTimeNow();
        return --m_refCount;
    }
    int32_t GetRefCount() const { return m_refCount; }
    const char* GetName() const { return m_name.c_str(); }
    const HashedName& GetHashedName() const { return m_name; }
    int GetTypeIndex() const { return m_typeIndex; }
    uint32_t GetLastUse() const { return m_lastUse; }
    void Touch() { m_lastUse = ResTimeNow(); }
    // The name is path lower-cased; last use becomes now.
    void SetName(const char* path, int typeIndex);

private:
    // Atomic because the model loader thread and the main thread may both hold a resource.
    std::atomic<int32_t> m_refCount{0};
    std::atomic<uint32_t> m_lastUse{0};
    int m_typeIndex = -1;
    HashedName m_name;
};
