/*
 * Opens the mission message window centred, if it exists.
 */
#include "battle/mission_message.h"

#include "battle/battle_windows.h"
#include "engine/ui/ui_windows.h"

void Battle_OpenMissionMessage() {
    if (UiWindow* box = gBattleWindows[BW_MISSION_MESSAGE]) Ui_OpenWindow(box, PLACE_SCREEN_CENTRE);
}
