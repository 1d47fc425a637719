#pragma once
// The mission manager in the saved game (section 21) and the done flags that destruction sets.
#include <cstddef>
#include <cstdint>

class Reader;
class Writer;
struct MissionManager;
struct WorldObject;

constexpr size_t kMissionSectionSize = 522;

// The 522 bytes: the scalars, then each fleet slot's leader (save id, -1 for none or destroyed)
// and definition in slot order, then the target's and the person's.
void Mission_SaveState(const MissionManager& manager, Writer& file);
// Reads the same fields; the objects wait for Mission_ResolveIds. False when the bytes run out.
bool Mission_LoadState(MissionManager& manager, Reader& file);
// Turns the saved ids into references, keeping an object only of its slot's type.
void Mission_ResolveIds(MissionManager& manager);

// Sets the done flag of the fleet slot whose leader is being destroyed; a destroy listener.
void Mission_OnObjectDestroyed(WorldObject* object);
// Registers the listener above with the object pools (once at start-up).
bool Mission_InstallDestroyListener();
