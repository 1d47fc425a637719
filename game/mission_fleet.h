#pragma once
// The ships of a mission's fleet slot, created from the file's fleet definition and ship records.
#include "runtime/mission.h"

// One ship per record in order (a record whose class is refused is skipped): crew, arms and
// stores from the record, the flagged record as the slot's leader, the others in its fleet, then
// placed and sent on the definition's course. Slot kSlotSection2 makes a controlled fleet.
void Mission_BuildFleet(MissionManager& manager, int slot, const MissionFleetFile& fleet);
