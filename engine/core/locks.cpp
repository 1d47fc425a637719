/*
 * Defines the three recursive locks: gUiLock, gDisplayLock and gGovClipLock.
 */
#include "engine/core/locks.h"

#include "engine/core/gov_clip_lock.h"

RecursiveLock gUiLock;
RecursiveLock gDisplayLock;
RecursiveLock gGovClipLock;
