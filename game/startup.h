#pragma once
// Start-up loading of everything that lives for the whole run, and the shutdown that frees it.

// Points the engine's hooks at the game's routines; called once before Sys_WinMain.
void Game_InstallHooks();
void Screen_StartupLoad();
void Screen_Shutdown();
