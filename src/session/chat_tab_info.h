#pragma once
// The chat layout: one record per tab of the main chat window and per floating sub chat window.

#include <cstdint>
#include <map>
#include <string>

struct ChatTabInfo {
    static constexpr int kOptionCount = 20;

    std::string name;
    // option[k] non-zero: lines of kind k are shown.
    uint8_t option[kOptionCount] = {};
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

// Keys always run 0 .. n-1 in order.
using ChatTabList = std::map<int, ChatTabInfo>;

// Tabs and floating windows together never pass this.
constexpr int kMaxChatWindows = 10;

// Erases the entry of the key and gives the rest the keys 0, 1, 2 ... in their order.
inline void EraseAndRenumber(ChatTabList& list, int key) {
    list.erase(key);
    ChatTabList renumbered;
    int next = 0;
    for (auto& [oldKey, entry] : list)
        renumbered.emplace(next++, std::move(entry));
    list = std::move(renumbered);
}
