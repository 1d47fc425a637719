#include "engine/platform/backend.h"
