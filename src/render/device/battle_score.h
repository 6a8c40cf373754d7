#pragma once
// The two team scores of a battle map with the teams' pictures, top right of the screen.

class OverlayDrawer;

// A negative score hides the display (the world sets both to -1 when it is made).
extern int g_battleScores[2];

void DrawBattleScores(OverlayDrawer& drawer, int screenWidth);

// Digits of a score as shown: 1 for 0 to 9, 2 for 10 to 99, and so on.
int BattleScoreDigits(int score);
