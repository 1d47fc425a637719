#pragma once
// The files built into the installer program (generated at build time from the game program,
// the data files, the picture and the sound).
#include <span>

#include "updater/update_install.h"

std::span<const UpdResource> Upd_EmbeddedResources();
