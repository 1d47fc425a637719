#include "engine/audio/volumes.h"

VolumePair gVolumes[4];

// No music plays yet: the volume is only remembered as the current value.
void Music_SetVolume(uint32_t volume) { gVolumes[VOLUME_MUSIC].current = volume; }
