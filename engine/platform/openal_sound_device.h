#pragma once
// The OpenAL Soft sound device: a sample is one AL buffer with a source for each copy; a stream
// is four AL buffers queued on a source and queued again as each quarter is refilled.
#include <memory>

#include "engine/platform/sound_device.h"

// The default device (ALSOFT_DRIVERS chooses the driver); null when none opens.
std::unique_ptr<SoundDevice> OpenAl_OpenDevice();
