#pragma once
// What a status change tells: for the start and for the end of every status id, in the plain
// form (no time) and in the timed forms, whether the id is known and the message it prints.

#include <cstdint>

enum class StatusForm : uint8_t { kPlain, kTimed };

// A column entry: not known (the handling stops there), known without a text, or a message id.
constexpr int kStatusUnlisted = -1;
constexpr int kStatusQuiet = 0;

// The entry of the status at its start (on) or end in that form; kStatusUnlisted for every id
// outside the table.
int StatusChangeEntry(int statusId, bool on, StatusForm form);
