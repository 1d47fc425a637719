#include "battle/mission_message.h"

// The battle screen has no windows yet: nothing to open.
void Battle_OpenMissionMessage() {}
