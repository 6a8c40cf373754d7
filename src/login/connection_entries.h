#pragma once
// The account-server connections of the client information, as the list window shows them.

#include <string>
#include <vector>

struct ConnectionEntry {
    std::string display;
    std::string balloon;
    std::string extra1;
    std::string extra2;
    int value1 = 0;
    int value2 = 0;
};

// Fills the list from the "connection" elements once; false without a root or a connection,
// and false whenever the client information hides the account list (the list is filled anyway).
bool LoadConnectionEntries(std::vector<ConnectionEntry>& list);
// The "subconnection" elements of connection index, or that connection itself when it has none.
bool LoadSubConnectionEntries(std::vector<ConnectionEntry>& list, int index);
