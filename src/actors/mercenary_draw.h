#pragma once
// The pieces a mercenary is drawn with, by job: the server sends none of them.

// The file base names (without ".act" and ".spr") of one mercenary job's layer groups 1 to 7;
// null for a group the job does not draw. Group 0 is the body of the actor itself.
struct MercenaryPieces {
    const char* head; // "%d" is the head number
    const char* weapon;
    const char* glow;
    const char* headgear[4]; // groups 4 to 7, under "악세사리\"
};

// False for a job outside 6017 to 6046.
bool GetMercenaryPieces(int job, MercenaryPieces& out);
int MercenaryHeadNumber(int job);
