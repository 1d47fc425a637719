/*
 * Looks up screen init routines and confirmation rows by linear scans of the tables made in game/.
 * The first match wins.
 */
#include "runtime/screen_table.h"

ScreenRoutine Screen_InitRoutine(uint32_t screenId) {
    for (const ScreenTableEntry& entry : gScreenTable)
        if (entry.screenId == screenId) return entry.init;
    return nullptr;
}

uint32_t Screen_IdOf(ScreenRoutine init) {
    // A null routine answers 0 without scanning the table.
    if (!init) return 0;
    for (const ScreenTableEntry& entry : gScreenTable)
        if (entry.init == init) return entry.screenId;
    return 0;
}

const ScreenConfirmation* Screen_Confirmation(uint32_t screenId) {
    for (const ScreenConfirmation& row : gScreenSeams.confirmations)
        if (row.screenId == screenId) return &row;
    return nullptr;
}
