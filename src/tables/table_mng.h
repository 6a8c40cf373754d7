#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "tables/entry_queue_info.h"

class XlsBook;

// The battleground entry-queue table, loaded from "Data\Table\EntryQueue.xls" or from the
// record file "Data\Table\EntryQueue.bex", and written back into the spreadsheet.
class CTableMng {
public:
    static constexpr size_t kBexRecordBytes = 1845;

    CTableMng() = default;
    virtual ~CTableMng();
    CTableMng(const CTableMng&) = delete;
    CTableMng& operator=(const CTableMng&) = delete;

    bool Init();
    void Clear();
    void Release();
    EntryQueueInfo* Find(int32_t id);
    // False when the id is present: the caller keeps the record. Otherwise the table takes it.
    bool Add(int32_t id, std::unique_ptr<EntryQueueInfo>& record);

    bool LoadXls(XlsBook* book);
    bool LoadFromXls();
    bool LoadBex();
    bool LoadFromBex();
    // The records of a ".bex" file's bytes; stops at the end of the bytes whatever the count.
    void ReadBex(const uint8_t* data, size_t size);
    bool SaveToXls();
    bool Save();

    const std::map<int32_t, std::unique_ptr<EntryQueueInfo>>& Entries() const { return m_entries; }

private:
    std::map<int32_t, std::unique_ptr<EntryQueueInfo>> m_entries;
};

extern CTableMng* g_tableMng;
// True: the functions below load the record file; false: the spreadsheet.
extern bool g_loadEntryQueueBex;

// The manager's functions: the battleground table reaches the program through its Lua script,
// so nothing calls these; the tests do.
bool CreateTableMng();
void DestroyTableMng();
CTableMng* GetTableMng();
bool ReloadTableMng();
bool SaveTableMng();
EntryQueueInfo* FindEntryQueueInfo(int32_t id);
bool AddEntryQueueInfo(int32_t id, std::unique_ptr<EntryQueueInfo>& record);
