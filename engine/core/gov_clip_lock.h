#pragma once
// The governor portrait clip's lock: it guards the pending clip and speech, the open clip and the
// decoded frame. It is taken after the advisor clips' lock and before gDisplayLock.
#include "engine/core/locks.h"

extern RecursiveLock gGovClipLock;
