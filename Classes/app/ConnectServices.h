#pragma once
// Connects the slots through which low services reach higher ones (player data telling the statistics, the board
// asking the play screen, the statistics asking for the player's standing, the UI asking the host about a notch).
// It runs once, at launch and before the first preload step, so every service finds its slots filled when it is
// first used; the slots read the services they call only when called, so the order of loading does not matter here.

void connectServices();
