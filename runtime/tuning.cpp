#include "runtime/tuning.h"

TuningBlock gTuning;
