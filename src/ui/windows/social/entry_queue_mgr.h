#pragma once
// The battleground entry queue: the table of battlegrounds that the script fills at start-up,
// the one the player looks at or waits for (the current entry), whether the player waits, the
// four requests and the answers of the server. Single instance made at start-up; the zone pump
// hands it the queue's answers, each read through bounds checks.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "tables/entry_queue_info.h"

struct lua_State;

// The battlegrounds by id, ascending; the records are the manager's.
extern std::map<int32_t, std::unique_ptr<EntryQueueInfo>> g_entryQueueTable;

class CEntryQueueMgr {
public:
    // The application kinds of ReqApply.
    enum ApplyType { kApplyIndividual = 1, kApplyParty = 2, kApplyGuild = 4 };
    // The answers of ReqAnswer.
    enum Answer { kAccept = 1, kDecline = 2 };
    // The most rows the script may add; the rest are refused.
    static constexpr size_t kMaxEntries = 256;

    // Fails when the instance already exists or could not be made.
    static bool CreateInstance();
    static CEntryQueueMgr* GetInstance();
    static void DestroyInstance();
    static void DeleteInstance() { DestroyInstance(); }

    virtual ~CEntryQueueMgr();

    // Runs the script's "ReadEntryQueueList", which calls AddEntryQueue once per battleground.
    void LoadTable();
    void FreeEntries();
    // The script function: 17 arguments, the record's fields in order. A duplicate id keeps the
    // first record; a name that does not fit a packet's field is refused.
    static int AddEntryQueue(lua_State* L);

    void SetCurrentEntry(const EntryQueueInfo* entry) { m_current = entry; }
    const EntryQueueInfo* CurrentEntry() const { return m_current; }
    bool IsWaiting() const { return m_waiting != 0; }
    // No entry current and not waiting: the queue is gone, or the login screens start again.
    void Clear();

    void ReqApply(int type, const char* name);
    void ReqStatus();
    void ReqCancel();
    void ReqAnswer(int answer);

    // One operation per answer of the server, each given the packet's bytes and length.
    void OnApplyResult(const uint8_t* packet, size_t length);
    void OnQueueStatus(const uint8_t* packet, size_t length);
    void OnCancelResult(const uint8_t* packet, size_t length);
    void OnQueueNotice(const uint8_t* packet, size_t length);
    void OnQueueError(const uint8_t* packet, size_t length);
    void OnEntryOffer(const uint8_t* packet, size_t length);
    void OnAnswerResult(const uint8_t* packet, size_t length);
    void OnQueueClear(const uint8_t* packet, size_t length);

    // The last offer's name, sent back with the answer as it came: its whole 24-byte field,
    // kept terminated.
    char m_offerName[25] = {};

private:
    CEntryQueueMgr();
    // "[" + the battleground's display name + "]" + text, in the colour. Without a current entry
    // the packet's name names it: its entry's display name, else the name itself.
    void PrintEntryLine(const char* utf8Text, uint32_t colour, const char* packetName) const;
    // The current entry's name, or empty.
    const char* CurrentName() const;

    const EntryQueueInfo* m_current = nullptr;
    uint8_t m_waiting = 0;
};

extern CEntryQueueMgr* g_entryQueueMgr;

// The entry of a battleground name (exact bytes), in id order; null when none has it.
const EntryQueueInfo* FindEntryQueueByName(const char* name);
