#pragma once

#include <map>
#include <string>

#include "session/game_session.h"
#include "session/item_tables.h"
#include "support/fake_text_files.h"

using TableFiles = std::map<std::string, std::string>;

// Item tables loaded from in-memory table files while the object lives; afterwards the tables
// hold only their defaults again.
class ItemTableFiles {
public:
    explicit ItemTableFiles(const TableFiles& tables = {}) {
        for (const auto& [name, bytes] : tables)
            files.Add(name, bytes);
        g_session.LoadItemTables();
    }
    ~ItemTableFiles() {
        files.files.clear();
        g_session.LoadItemTables();
    }
    void Reload() { g_session.LoadItemTables(); }

    FakeTextFiles files;
};
