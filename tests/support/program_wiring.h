#pragma once
// What the program's start-up connects before any window is made, for the game's test programs
// (test_main.cpp calls it once before the tests run).
void InstallProgramWiring();
