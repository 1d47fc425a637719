/*
 * Loads, saves and runs attack paths stored as a header, an array of paths and an array of steps,
 * each record decoded through a field layout. A path is keyed by wind, bearing, attack mode and
 * guns, and names a run of steps. Each step is a point at a distance and an angle from the target,
 * with a type that sets the ordered speed or the step's timer. Combat_RunAttackPath picks the path
 * closest to the ship's situation and starts at the first step not nearer than the target. It
 * moves on when the ship reaches the step's point, and chooses again when the countdown reaches
 * zero.
 */
#include "ships/attack_paths.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/platform/backend.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"

AttackPathSet gAttackPaths;

namespace {
// Each entry gives a byte offset and width in the file and the struct field it fills.
constexpr FieldSpec kHeaderFields[] = {
    {"magic", 0, 4, FieldKind::Bytes, offsetof(AttackPathHeader, magic)},
    {"pathOffset", 4, 4, FieldKind::U32, offsetof(AttackPathHeader, pathOffset)},
    {"pathCount", 8, 4, FieldKind::I32, offsetof(AttackPathHeader, pathCount)},
    {"stepOffset", 12, 4, FieldKind::U32, offsetof(AttackPathHeader, stepOffset)},
};
constexpr FieldSpec kPathFields[] = {
    {"firstStep", 0, 4, FieldKind::U32, offsetof(AttackPath, firstStep)},
    {"stepCount", 4, 4, FieldKind::U32, offsetof(AttackPath, stepCount)},
    {"number", 8, 4, FieldKind::I32, offsetof(AttackPath, number)},
    {"windDirection", 12, 1, FieldKind::U8, offsetof(AttackPath, windDirection)},
    {"bearing", 13, 1, FieldKind::U8, offsetof(AttackPath, bearing)},
    {"attackMode", 14, 1, FieldKind::U8, offsetof(AttackPath, attackMode)},
    {"guns", 15, 1, FieldKind::U8, offsetof(AttackPath, guns)},
    {"reserved", 16, 4, FieldKind::U32, offsetof(AttackPath, reserved)},
};
constexpr FieldSpec kStepFields[] = {
    {"type", 0, 4, FieldKind::U32, offsetof(AttackPathStep, type)},
    {"distance", 4, 4, FieldKind::I32, offsetof(AttackPathStep, distance)},
    {"angle", 8, 1, FieldKind::U8, offsetof(AttackPathStep, angle)},
    {"reserved", 9, 3, FieldKind::Bytes, offsetof(AttackPathStep, reserved)},
};
const LayoutContext kNoContext{};

// Ordered speeds of step types 2..5 and step times of types 6..12.
constexpr uint8_t kStepSpeeds[] = {128, 255, 64, 192};
constexpr int32_t kStepTimes[] = {150, 750, 1500, 375, 75, 1125, 225};

// Stores the reason when a string is given and returns false for the caller to pass on.
bool Refuse(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
}

// Every path must name steps inside the step array, have some, and carry its own index.
const char* CheckPaths(const AttackPathSet& set) {
    for (size_t i = 0; i < set.paths.size(); ++i) {
        const AttackPath& path = set.paths[i];
        if (path.stepCount == 0) return "Ship attack paths refused: a path has no steps.";
        // Subtracts only after firstStep is known to be within the array, so firstStep + stepCount
        // cannot wrap.
        if (path.firstStep > set.steps.size() || path.stepCount > set.steps.size() - path.firstStep) {
            return "Ship attack paths refused: a path's steps pass the step array.";
        }
        if (path.number != static_cast<int32_t>(i))
            return "Ship attack paths refused: a path's number is not its index.";
    }
    return nullptr;
}

// Reads the byte difference as signed so keys wrap around: 250 and 5 differ by 11, not 245.
uint32_t KeyDifference(uint8_t a, uint8_t b) {
    return static_cast<uint32_t>(std::abs(static_cast<int32_t>(static_cast<int8_t>(a - b))));
}

struct PathKeys {
    std::array<uint8_t, 4> keys;
    std::array<uint32_t, 4> Differences(const AttackPath& path) const {
        return {KeyDifference(keys[0], path.windDirection), KeyDifference(keys[1], path.bearing),
                KeyDifference(keys[2], path.attackMode), KeyDifference(keys[3], path.guns)};
    }
};

// The first path wins unless a later one is as close on the first three keys and closer on guns.
int32_t BestPath(const PathKeys& situation) {
    if (gAttackPaths.paths.empty()) return -1;
    int32_t best = 0;
    std::array<uint32_t, 4> bestDiff = situation.Differences(gAttackPaths.paths[0]);
    for (size_t i = 1; i < gAttackPaths.paths.size(); ++i) {
        const std::array<uint32_t, 4> diff = situation.Differences(gAttackPaths.paths[i]);
        // A later path must be no worse on every key and strictly better on guns; a path closer on
        // wind but farther on guns loses.
        if (diff[0] <= bestDiff[0] && diff[1] <= bestDiff[1] && diff[2] <= bestDiff[2] && diff[3] < bestDiff[3]) {
            best = static_cast<int32_t>(i);
            bestDiff = diff;
        }
    }
    return best;
}

void ApplyStep(ShipObject* ship, const ShipObject* target, uint32_t type) {
    WorldObject* object = Ship_Object(ship);
    if (type == 1) {
        // Matches the target's speed, scaled by the ratio of the two classes' top battle speeds.
        // Speed 100 from a class with 12, against this class's 8, gives 150.
        const int64_t speed = static_cast<int64_t>(target->currentSpeed) *
                              gTuning.battleMaxSpeed[Ship_ClassRow(target)] /
                              gTuning.battleMaxSpeed[Ship_ClassRow(ship)];
        // Matching a faster class could pass the byte; the fastest order is 255.
        ship->orderedSpeed = static_cast<uint8_t>(std::clamp<int64_t>(speed, 0, 255));
        object->flags |= OF_SPEED_OVERRIDE;
    } else if (type >= 2 && type <= 5) {
        ship->orderedSpeed = kStepSpeeds[type - 2];
        object->flags |= OF_SPEED_OVERRIDE;
    } else if (type >= 6 && type <= 12) {
        ship->attackStepTimer = kStepTimes[type - 6];
    }
}
}  // namespace

const RecordLayout kAttackPathHeaderLayout = {"AttackPathHeader", kAttackPathHeaderSize, kHeaderFields};
const RecordLayout kAttackPathLayout = {"AttackPath", kAttackPathSize, kPathFields};
const RecordLayout kAttackPathStepLayout = {"AttackPathStep", kAttackPathStepSize, kStepFields};

bool Combat_ReadAttackPaths(std::span<const uint8_t> file, AttackPathSet* out, std::string* error) {
    if (file.size() < kAttackPathHeaderSize)
        return Refuse(error, "Ship attack paths refused: shorter than the header.");
    Reader r(file);
    AttackPathHeader header{};
    Layout_Decode(kAttackPathHeaderLayout, r, &header, kNoContext);
    if (header.magic != kAttackPathsMagic) {
        Sys_Beep();
        return Refuse(error, "Ship attack paths are out of date.");
    }
    if (header.pathCount < 0) return Refuse(error, "Ship attack paths refused: negative path count.");
    // Computed in 64 bits so that a large count or offset cannot wrap past the file-size check.
    const uint64_t pathEnd = header.pathOffset + uint64_t{kAttackPathSize} * static_cast<uint32_t>(header.pathCount);
    if (pathEnd > file.size() || header.stepOffset > file.size()) {
        return Refuse(error, "Ship attack paths refused: an array lies outside the file.");
    }
    AttackPathSet set;
    set.paths.resize(static_cast<size_t>(header.pathCount));
    r.seek(header.pathOffset);
    for (AttackPath& path : set.paths) Layout_Decode(kAttackPathLayout, r, &path, kNoContext);
    // The step count is not stored: every whole step record from stepOffset to the end of the file
    // is read.
    set.steps.resize((file.size() - header.stepOffset) / kAttackPathStepSize);
    r.seek(header.stepOffset);
    for (AttackPathStep& step : set.steps) Layout_Decode(kAttackPathStepLayout, r, &step, kNoContext);
    // The reader records a short read, and the check comes after both arrays; out is replaced only
    // when every check passes.
    if (!r.ok()) return Refuse(error, "Ship attack paths refused: the file is cut short.");
    if (const char* fault = CheckPaths(set)) return Refuse(error, fault);
    *out = std::move(set);
    return true;
}

std::vector<uint8_t> Combat_WriteAttackPaths(const AttackPathSet& set) {
    // Paths follow the header directly and steps follow the paths, so reading the file back gives
    // the same counts.
    const uint32_t pathOffset = kAttackPathHeaderSize;
    const AttackPathHeader header{kAttackPathsMagic, pathOffset, static_cast<int32_t>(set.paths.size()),
                                  pathOffset + kAttackPathSize * static_cast<uint32_t>(set.paths.size())};
    Writer w;
    Layout_Encode(kAttackPathHeaderLayout, &header, w, kNoContext);
    for (const AttackPath& path : set.paths) Layout_Encode(kAttackPathLayout, &path, w, kNoContext);
    for (const AttackPathStep& step : set.steps) Layout_Encode(kAttackPathStepLayout, &step, w, kNoContext);
    return w.take();
}

bool Combat_WriteAttackPathsFile(const AttackPathSet& set, std::string_view path) {
    return File_Write(path, Combat_WriteAttackPaths(set));
}

bool Combat_LoadAttackPaths(std::string_view path) {
    // The old set is freed first, so a failed load leaves no paths.
    Combat_FreeAttackPaths();
    const std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    if (!file) return false;
    std::string error;
    if (Combat_ReadAttackPaths(*file, &gAttackPaths, &error)) return true;
    Debug_Printf("%s\n", error.c_str());
    return false;
}

void Combat_FreeAttackPaths() { gAttackPaths = AttackPathSet{}; }

int32_t Combat_PathIndexOrNone(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < gAttackPaths.paths.size() ? index : -1;
}

const AttackPath* Combat_ShipPath(const ShipObject* ship) {
    const int32_t index = Combat_PathIndexOrNone(ship->attackPath);
    return index < 0 ? nullptr : &gAttackPaths.paths[static_cast<size_t>(index)];
}

const AttackPathStep* Combat_ShipStep(const ShipObject* ship) {
    const AttackPath* path = Combat_ShipPath(ship);
    // A step index past its path's count gives null, which callers treat as the end of the path.
    if (!path || ship->attackStep < 0 || static_cast<uint32_t>(ship->attackStep) >= path->stepCount) return nullptr;
    return &gAttackPaths.steps[path->firstStep + static_cast<uint32_t>(ship->attackStep)];
}

void Combat_ChooseAttackPath(ShipObject* ship, const ShipObject* target) {
    const WorldObject& self = ship->header;
    const WorldObject& aim = target->header;
    const uint8_t bearing = Math_HeadingTo(self.x, self.y, aim.x, aim.y);
    // Keys are taken as bytes: the bearing wraps around the target's heading, and mode and guns
    // are cut to 8 bits.
    const PathKeys situation{{ship->windDirection, static_cast<uint8_t>(bearing - aim.heading + 128),
                              static_cast<uint8_t>(ship->attackMode), static_cast<uint8_t>(ship->guns)}};
    ship->attackPath = BestPath(situation);
    const AttackPath* path = Combat_ShipPath(ship);
    if (!path) {
        ship->attackStep = -1;
        return;
    }
    const int32_t distance = Math_Distance(aim.x, aim.y, self.x, self.y);
    uint32_t step = 0;
    while (step + 1 < path->stepCount && gAttackPaths.steps[path->firstStep + step].distance < distance) ++step;
    ship->attackStep = static_cast<int32_t>(step);
    // attackWord counts down the updates left on this step, starting from the timer set by the
    // caller or by the last timed step.
    ship->attackWord = ship->attackStepTimer;
}

bool Combat_AttackStepPoint(const ShipObject* ship, const ShipObject* target, MathPoint* point) {
    const AttackPathStep* step = Combat_ShipStep(ship);
    if (!step || !target) return false;
    const WorldObject& aim = target->header;
    // The step point turns with the target, since its angle is taken from the target's heading.
    Math_PolarOffset(aim.x, aim.y, static_cast<uint8_t>(aim.heading + step->angle), step->distance, &point->x,
                     &point->y);
    return true;
}

void Combat_RunAttackPath(ShipObject* ship, const ShipObject* target) {
    if (!target || (target->header.flags & OF_DESTROYED)) return;
    WorldObject* object = Ship_Object(ship);
    // A step outside its path (a saved one) chooses anew, as a missing path does.
    if (!Combat_ShipStep(ship) || --ship->attackWord == 0) {
        object->flags &= ~OF_SPEED_OVERRIDE;
        ship->attackStepTimer = gTuning.attackPathTimer[Ship_ClassRow(ship)];
        Combat_ChooseAttackPath(ship, target);
    }
    MathPoint point{};
    if (!Combat_AttackStepPoint(ship, target, &point)) return;
    // Nothing happens until the ship is within the tuned distance of the step point.
    if (Math_ApproxDistance(object->x, object->y, point.x, point.y) > gTuning.attackPathDistance) return;
    ApplyStep(ship, target, Combat_ShipStep(ship)->type);
    // Reaching the point restarts the countdown and advances the step; past the last step a new
    // path is chosen.
    ship->attackWord = ship->attackStepTimer;
    ++ship->attackStep;
    if (!Combat_ShipStep(ship)) Combat_ChooseAttackPath(ship, target);
}
