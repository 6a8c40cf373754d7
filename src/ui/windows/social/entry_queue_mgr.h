#pragma once
// The battleground entry queue: the table of battlegrounds, the one the player looks at or waits
// for (the current entry) and whether the player waits. Single instance made at start-up; the
// zone pump hands it the queue's answers, each read through bounds checks.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct EntryQueueInfo {
    int id = 0;
    std::string name;        // as the server knows it; packets carry it in 24-byte fields
    std::string displayName; // shown to the player
    int ownSideSize = 0;
    int otherSideSize = 0;
};

class CEntryQueueMgr {
public:
    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CEntryQueueMgr* GetInstance();
    static void DeleteInstance();

    // Keeps the earlier record when the id is in the table already.
    void AddEntry(const EntryQueueInfo& info);
    const std::map<int, EntryQueueInfo>& Entries() const { return m_entries; }
    void SetCurrentEntry(int id);
    const EntryQueueInfo* CurrentEntry() const { return m_current; }
    bool IsWaiting() const { return m_waiting != 0; }

    // One operation per answer of the server, each given the packet's bytes and length.
    void OnApplyResult(const uint8_t* packet, size_t length);
    void OnQueueStatus(const uint8_t* packet, size_t length);
    void OnCancelResult(const uint8_t* packet, size_t length);
    void OnQueueNotice(const uint8_t* packet, size_t length);
    void OnQueueError(const uint8_t* packet, size_t length);
    void OnEntryOffer(const uint8_t* packet, size_t length);
    void OnAnswerResult(const uint8_t* packet, size_t length);
    void OnQueueClear(const uint8_t* packet, size_t length);

    // The last offer's name, sent back with the answer.
    std::string m_offerName;
    // What the stand-by window is to show: the queue's name, the two sides' sizes together and
    // the player's place in the queue.
    std::string m_queueName;
    int m_queueSize = 0;
    int m_queuePosition = 0;

private:
    CEntryQueueMgr();
    // "[" + the current entry's display name + "]" + text, in the colour.
    void PrintEntryLine(const char* utf8Text, uint32_t colour) const;

    std::map<int, EntryQueueInfo> m_entries;
    const EntryQueueInfo* m_current = nullptr;
    uint8_t m_waiting = 0;
    static CEntryQueueMgr* s_instance;
};
