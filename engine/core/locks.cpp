#include "engine/core/locks.h"

RecursiveLock gUiLock;
RecursiveLock gDisplayLock;
RecursiveLock gGovClipLock;
