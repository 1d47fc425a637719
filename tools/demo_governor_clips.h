#pragma once
// The demo folder's governor portraits and voices: for every portrait code the demo world's
// governors can pick, a small clip of each greeting, mood and farewell ending showing its code and
// ending as text; a short tone for every speech those governors can reach; the audience's music.

// Writes the clips and WAV files into the game folder; the demo world's governor files must be
// written first (their governors are read back from them).
bool DemoGovernorClips_WriteFiles();
