#pragma once
// The demo's message table: the texts the client shows, by message id.

#include <vector>

struct DemoMessage {
    int id;
    const char* text;
};

// Every text of the demo's table, ids rising.
std::vector<DemoMessage> DemoMessages();
// Those of ids 1000 and on.
std::vector<DemoMessage> DemoMoreMessages();
