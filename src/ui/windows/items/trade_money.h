#pragma once

#include "app/window_messages.h"
// What the trade windows share: sums of money in 64 bits, typed numbers read with overflow
// detection, the red refusal line, and which drag source kinds each trade window takes.

#include <cstdint>
#include <optional>
#include <string>

// n with ',' between groups of three digits, for sums that may pass 32 bits.
std::string FormatMoney(int64_t n);

// The decimal number of a whole text of digits (an optional leading '-' allowed), or nothing
// when the text is empty, holds anything else, or the value falls outside [low, high].
std::optional<int64_t> ParseBoundedNumber(const char* text, int64_t low, int64_t high);

// Shows the chat window and prints the text in red.
void PrintRedLine(const std::string& text);
// The red line without showing the chat window first.
void PrintRedLineOnly(const std::string& text);

// Sends a request to the current mode.
void TradeModeMsg(int message, intptr_t a = 0, intptr_t b = 0);

// What a trade window does with a drop of a source kind.
enum class DropRule {
    kRefuse,     // the drag ends
    kTakeNow,    // finished at once (message 38)
    kPrompt,     // the count prompt asks first
    kOneOrAsk,   // a count of 1 is taken at once, others ask
    kEquipOrAsk, // equipment-like items are taken at once, others ask
};

struct TradeDropRow {
    int window;
    int kind;
    // In the shop list: only in buy mode (1), only in sell mode (2), either (0).
    int shopMode;
    DropRule rule;
    int countMode;   // the prompt's count mode when it asks
    int finishValue; // the first value of message 38
    // The quick-move box makes any count go at once.
    bool quickMoveWhole;
};

// The row for a drop, or null (refused).
const TradeDropRow* FindTradeDrop(int window, int kind);

struct WndRectInfo;
// A saved trade window rectangle is used when it is at least 280 x 120 and lies on the screen.
bool IsValidTradeRect(const WndRectInfo& r);

class UIItemBaseWnd;
class ItemInfo;
// A press on a trade list below its title: the row under it becomes the selected one, and
// `entry` is what the press drags out, the selected row's when the press is beside every item
// (its description then shows). False when nothing is dragged: during playback, outside the
// game (`inGame` false) or with no row.
bool TakePressedTradeEntry(UIItemBaseWnd& list, int x, int y, bool inGame, int& selected,
                           ItemInfo& entry);

// Item types from 4 to 15 other than 6, 7 and 10: always handled one at a time.
bool IsEquipmentLike(int itemType);
