#pragma once
// What the zone pump keeps between its calls, and the note it leaves about a packet it cannot
// use: one line per id, the first time only, that never carries what the packet holds.

#include <cstdint>

// The whole hour of play last announced; 0 at the start.
extern uint32_t g_lastPlayHourShown;

using ZonePumpNoteFn = void (*)(const char* text);
// Null puts back the default, a line on stderr.
void SetZonePumpNote(ZonePumpNoteFn note);
// Leaves the note for the id unless one was left for it before.
void NoteZonePacketOnce(uint16_t id, const char* what);
// Every id may leave its note again (for tests).
void ForgetZonePacketNotes();

// Sees every packet the pump hands to its handler, whole and in order, from the connection or a
// replay alike (for tests). Null: none.
using ZonePumpSpyFn = void (*)(const uint8_t* packet, int length);
void SetZonePumpSpy(ZonePumpSpyFn spy);
