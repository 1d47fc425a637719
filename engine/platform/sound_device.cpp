/*
 * Keeps the installed sound device factory in an atomic, so one thread can swap it while another
 * reads it. Installing null restores OpenAL's factory, so the pointer called in
 * Sys_OpenSoundDevice is never null.
 */
#include "engine/platform/sound_device.h"

#include <atomic>

#include "engine/platform/openal_sound_device.h"

namespace {
std::atomic<SoundDeviceFactory> gFactory{OpenAl_OpenDevice};
}  // namespace

std::unique_ptr<SoundDevice> Sys_OpenSoundDevice() { return gFactory.load()(); }

void Sys_SetSoundDeviceFactory(SoundDeviceFactory factory) { gFactory.store(factory ? factory : OpenAl_OpenDevice); }

bool Sys_SoundDeviceIsDefault() { return gFactory.load() == OpenAl_OpenDevice; }
