/*
 * Maps each saved record onto its in-memory struct, one FieldSpec row per byte range. Each row
 * gives a name, the offset and byte count in the file, the kind of value, and the member's offset
 * (taken with offsetof) for every kind except Zero, whose rows name no member. Apart from rows
 * sized by named constants, the literal offsets tile each record end to end, each row starting
 * where the one before ends. Objects are saved as a 160-byte header followed by a tail whose table
 * starts at offset 160. The RecordLayout constants at the end pair each table with a type name and
 * the record's whole size.
 */
#include "game/save_layouts.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "portservices/gov_talk_state.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/effects.h"
#include "runtime/message_ticker.h"
#include "runtime/overlay_anim.h"
#include "runtime/port_save_state.h"
#include "runtime/town_scene_state.h"
#include "runtime/treasure_list.h"
#include "runtime/world_object.h"
#include "ships/cannonballs.h"
#include "ships/land_objects.h"
#include "ships/ship_boats.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

// Member takes the field's offset in whatever type the enclosing namespace names Record, so one
// macro serves every table. A designator such as root.firstChild or startDate.year reaches into a
// member struct. All three macros are undefined after the pool table, so nothing later in the file
// can use them.
#define Member(field) static_cast<uint32_t>(offsetof(Record, field))
// An element of a std::array member, and a field of such an element.
#define Item(array, index) static_cast<uint32_t>(offsetof(Record, array) + (index) * sizeof(Record{}.array[0]))
// The element's start is added to the field's offset inside the element type. decltype of
// Record{}.array[0] is a reference type, so std::remove_cvref_t strips it before offsetof, which
// needs the class itself. Record{} and the subscript appear only inside sizeof and decltype, so
// they are never evaluated. Example: Element(masts, 1, sailors) is the masts array's offset, plus
// one mast's size, plus sailors' offset within a mast.
#define Element(array, index, field)                                                      \
    static_cast<uint32_t>(offsetof(Record, array) + (index) * sizeof(Record{}.array[0]) + \
                          offsetof(std::remove_cvref_t<decltype(Record{}.array[0])>, field))

namespace object_header {
using Record = WorldObject;
// These are the 160 bytes every saved object begins with. The list links, the ground cell and
// root.links are Zero rows, while nextSelected and firstCarried are SaveId rows. A row wider than
// one value carries several in a row: phaseToCarriedCount is eight U8 bytes starting at the phase
// member. The eight I32 bytes of root.data go to that array from index 1, because Item(root.data,
// 1) is the row's member offset; this table has no row for element 0.
constexpr FieldSpec kFields[] = {
    {"type", 0, 4, FieldKind::U32, Member(type)},
    {"next", 4, 4, FieldKind::Zero},
    {"prev", 8, 4, FieldKind::Zero},
    {"nextSelected", 12, 4, FieldKind::SaveId, Member(nextSelected)},
    {"nextOfType", 16, 4, FieldKind::Zero},
    {"update", 20, 4, FieldKind::UpdateIndex, Member(update)},
    {"draw", 24, 4, FieldKind::DrawIndex, Member(draw)},
    {"x", 28, 4, FieldKind::I32, Member(x)},
    {"y", 32, 4, FieldKind::I32, Member(y)},
    {"z", 36, 4, FieldKind::I32, Member(z)},
    {"animation", 40, 20, FieldKind::AnimNumbers, Member(anim)},
    {"root.links", 60, 12, FieldKind::Zero},
    {"root.firstChild", 72, 4, FieldKind::NodeSerial, Member(root.firstChild)},
    {"root.childCount", 76, 4, FieldKind::U32, Member(root.childCount)},
    {"root.baseDepth", 80, 4, FieldKind::U32, Member(root.baseDepth)},
    {"root.flags", 84, 4, FieldKind::U32, Member(root.flags)},
    {"root.depth", 88, 4, FieldKind::U32, Member(root.depth)},
    {"root.orderCode", 92, 4, FieldKind::I32, Member(root.orderCode)},
    {"root.current", 96, 4, FieldKind::NodeSerial, Member(root.current)},
    {"root.data", 100, 8, FieldKind::I32, Item(root.data, 1)},
    {"root.value", 108, 4, FieldKind::I32, Member(root.value)},
    {"root.serial", 112, 4, FieldKind::I32, Member(root.serial)},
    {"typeBit", 116, 4, FieldKind::U32, Member(typeBit)},
    {"flags", 120, 4, FieldKind::U32, Member(flags)},
    {"speed", 124, 4, FieldKind::I32, Member(speed)},
    {"screenMask", 128, 4, FieldKind::U32, Member(screenMask)},
    {"phaseToCarriedCount", 132, 8, FieldKind::U8, Member(phase)},
    {"drawKey", 140, 4, FieldKind::I32, Member(drawKey)},
    {"saveId", 144, 4, FieldKind::I32, Member(saveId)},
    {"groundCell", 148, 4, FieldKind::Zero},
    {"firstCarried", 152, 4, FieldKind::SaveId, Member(firstCarried)},
    {"reserved", 156, 4, FieldKind::U32, Member(reserved)},
};
}  // namespace object_header

namespace ship {
using Record = ShipObject;
// This is the ship's tail, from offset 160 up to 1552. The three masts repeat one 44-byte block
// (32 overlay bytes, sailors, smoke stage, one condition byte, 3 reserved) starting at 160. The
// six decks repeat one 32-byte block from 292, so deck n starts at 292 + 32n; deck5 starts at 452.
// Each row's member comes from Element with the same index, so mast or deck n in the file lands in
// array element n. After the last deck, the 20-byte deck and flag animations and the two spare
// animations run from 484 to 564.
constexpr FieldSpec kFields[] = {
    {"mast0.overlays", 160, 32, FieldKind::OverlayNumber, Element(masts, 0, overlays)},
    {"mast0.sailors", 192, 4, FieldKind::I32, Element(masts, 0, sailors)},
    {"mast0.smokeStage", 196, 4, FieldKind::I32, Element(masts, 0, smokeStage)},
    {"mast0.condition", 200, 1, FieldKind::U8, Element(masts, 0, condition)},
    {"mast0.reserved", 201, 3, FieldKind::Bytes, Element(masts, 0, reserved)},
    {"mast1.overlays", 204, 32, FieldKind::OverlayNumber, Element(masts, 1, overlays)},
    {"mast1.sailors", 236, 4, FieldKind::I32, Element(masts, 1, sailors)},
    {"mast1.smokeStage", 240, 4, FieldKind::I32, Element(masts, 1, smokeStage)},
    {"mast1.condition", 244, 1, FieldKind::U8, Element(masts, 1, condition)},
    {"mast1.reserved", 245, 3, FieldKind::Bytes, Element(masts, 1, reserved)},
    {"mast2.overlays", 248, 32, FieldKind::OverlayNumber, Element(masts, 2, overlays)},
    {"mast2.sailors", 280, 4, FieldKind::I32, Element(masts, 2, sailors)},
    {"mast2.smokeStage", 284, 4, FieldKind::I32, Element(masts, 2, smokeStage)},
    {"mast2.condition", 288, 1, FieldKind::U8, Element(masts, 2, condition)},
    {"mast2.reserved", 289, 3, FieldKind::Bytes, Element(masts, 2, reserved)},
    {"deck0.firePower", 292, 4, FieldKind::I32, Element(decks, 0, firePower)},
    {"deck0.reloadTime", 296, 4, FieldKind::I32, Element(decks, 0, reloadTime)},
    {"deck0.reloadCountdown", 300, 4, FieldKind::I32, Element(decks, 0, reloadCountdown)},
    {"deck0.smokeStage", 304, 4, FieldKind::I32, Element(decks, 0, smokeStage)},
    {"deck0.overlays", 308, 8, FieldKind::OverlayNumber, Element(decks, 0, overlays)},
    {"deck0.condition", 316, 1, FieldKind::U8, Element(decks, 0, condition)},
    {"deck0.guns", 317, 1, FieldKind::U8, Element(decks, 0, guns)},
    {"deck0.gunners", 318, 1, FieldKind::U8, Element(decks, 0, gunners)},
    {"deck0.gunnersPerGun", 319, 1, FieldKind::U8, Element(decks, 0, gunnersPerGun)},
    {"deck0.position", 320, 1, FieldKind::U8, Element(decks, 0, position)},
    {"deck0.reserved", 321, 3, FieldKind::Bytes, Element(decks, 0, reserved)},
    {"deck1.firePower", 324, 4, FieldKind::I32, Element(decks, 1, firePower)},
    {"deck1.reloadTime", 328, 4, FieldKind::I32, Element(decks, 1, reloadTime)},
    {"deck1.reloadCountdown", 332, 4, FieldKind::I32, Element(decks, 1, reloadCountdown)},
    {"deck1.smokeStage", 336, 4, FieldKind::I32, Element(decks, 1, smokeStage)},
    {"deck1.overlays", 340, 8, FieldKind::OverlayNumber, Element(decks, 1, overlays)},
    {"deck1.condition", 348, 1, FieldKind::U8, Element(decks, 1, condition)},
    {"deck1.guns", 349, 1, FieldKind::U8, Element(decks, 1, guns)},
    {"deck1.gunners", 350, 1, FieldKind::U8, Element(decks, 1, gunners)},
    {"deck1.gunnersPerGun", 351, 1, FieldKind::U8, Element(decks, 1, gunnersPerGun)},
    {"deck1.position", 352, 1, FieldKind::U8, Element(decks, 1, position)},
    {"deck1.reserved", 353, 3, FieldKind::Bytes, Element(decks, 1, reserved)},
    {"deck2.firePower", 356, 4, FieldKind::I32, Element(decks, 2, firePower)},
    {"deck2.reloadTime", 360, 4, FieldKind::I32, Element(decks, 2, reloadTime)},
    {"deck2.reloadCountdown", 364, 4, FieldKind::I32, Element(decks, 2, reloadCountdown)},
    {"deck2.smokeStage", 368, 4, FieldKind::I32, Element(decks, 2, smokeStage)},
    {"deck2.overlays", 372, 8, FieldKind::OverlayNumber, Element(decks, 2, overlays)},
    {"deck2.condition", 380, 1, FieldKind::U8, Element(decks, 2, condition)},
    {"deck2.guns", 381, 1, FieldKind::U8, Element(decks, 2, guns)},
    {"deck2.gunners", 382, 1, FieldKind::U8, Element(decks, 2, gunners)},
    {"deck2.gunnersPerGun", 383, 1, FieldKind::U8, Element(decks, 2, gunnersPerGun)},
    {"deck2.position", 384, 1, FieldKind::U8, Element(decks, 2, position)},
    {"deck2.reserved", 385, 3, FieldKind::Bytes, Element(decks, 2, reserved)},
    {"deck3.firePower", 388, 4, FieldKind::I32, Element(decks, 3, firePower)},
    {"deck3.reloadTime", 392, 4, FieldKind::I32, Element(decks, 3, reloadTime)},
    {"deck3.reloadCountdown", 396, 4, FieldKind::I32, Element(decks, 3, reloadCountdown)},
    {"deck3.smokeStage", 400, 4, FieldKind::I32, Element(decks, 3, smokeStage)},
    {"deck3.overlays", 404, 8, FieldKind::OverlayNumber, Element(decks, 3, overlays)},
    {"deck3.condition", 412, 1, FieldKind::U8, Element(decks, 3, condition)},
    {"deck3.guns", 413, 1, FieldKind::U8, Element(decks, 3, guns)},
    {"deck3.gunners", 414, 1, FieldKind::U8, Element(decks, 3, gunners)},
    {"deck3.gunnersPerGun", 415, 1, FieldKind::U8, Element(decks, 3, gunnersPerGun)},
    {"deck3.position", 416, 1, FieldKind::U8, Element(decks, 3, position)},
    {"deck3.reserved", 417, 3, FieldKind::Bytes, Element(decks, 3, reserved)},
    {"deck4.firePower", 420, 4, FieldKind::I32, Element(decks, 4, firePower)},
    {"deck4.reloadTime", 424, 4, FieldKind::I32, Element(decks, 4, reloadTime)},
    {"deck4.reloadCountdown", 428, 4, FieldKind::I32, Element(decks, 4, reloadCountdown)},
    {"deck4.smokeStage", 432, 4, FieldKind::I32, Element(decks, 4, smokeStage)},
    {"deck4.overlays", 436, 8, FieldKind::OverlayNumber, Element(decks, 4, overlays)},
    {"deck4.condition", 444, 1, FieldKind::U8, Element(decks, 4, condition)},
    {"deck4.guns", 445, 1, FieldKind::U8, Element(decks, 4, guns)},
    {"deck4.gunners", 446, 1, FieldKind::U8, Element(decks, 4, gunners)},
    {"deck4.gunnersPerGun", 447, 1, FieldKind::U8, Element(decks, 4, gunnersPerGun)},
    {"deck4.position", 448, 1, FieldKind::U8, Element(decks, 4, position)},
    {"deck4.reserved", 449, 3, FieldKind::Bytes, Element(decks, 4, reserved)},
    {"deck5.firePower", 452, 4, FieldKind::I32, Element(decks, 5, firePower)},
    {"deck5.reloadTime", 456, 4, FieldKind::I32, Element(decks, 5, reloadTime)},
    {"deck5.reloadCountdown", 460, 4, FieldKind::I32, Element(decks, 5, reloadCountdown)},
    {"deck5.smokeStage", 464, 4, FieldKind::I32, Element(decks, 5, smokeStage)},
    {"deck5.overlays", 468, 8, FieldKind::OverlayNumber, Element(decks, 5, overlays)},
    {"deck5.condition", 476, 1, FieldKind::U8, Element(decks, 5, condition)},
    {"deck5.guns", 477, 1, FieldKind::U8, Element(decks, 5, guns)},
    {"deck5.gunners", 478, 1, FieldKind::U8, Element(decks, 5, gunners)},
    {"deck5.gunnersPerGun", 479, 1, FieldKind::U8, Element(decks, 5, gunnersPerGun)},
    {"deck5.position", 480, 1, FieldKind::U8, Element(decks, 5, position)},
    {"deck5.reserved", 481, 3, FieldKind::Bytes, Element(decks, 5, reserved)},
    {"deckAnim", 484, 20, FieldKind::AnimNumbers, Member(deckAnim)},
    {"flagAnim", 504, 20, FieldKind::AnimNumbers, Member(flagAnim)},
    {"spareAnim0", 524, 20, FieldKind::AnimNumbers, Item(spareAnims, 0)},
    {"spareAnim1", 544, 20, FieldKind::AnimNumbers, Item(spareAnims, 1)},
    {"hullOutline", 564, 152, FieldKind::I32, Member(hull)},
    {"reserved716", 716, 4, FieldKind::U32, Member(reserved716)},
    {"cargo", 720, 56, FieldKind::F32, Member(cargo)},
    {"contacts", 776, 256, FieldKind::SaveId, Member(contacts)},
    {"leaderOrCount", 1032, 4, FieldKind::Zero},
    {"nextInFleet", 1036, 4, FieldKind::ShipId, Member(nextInFleet)},
    {"prevInFleet", 1040, 4, FieldKind::ShipId, Member(prevInFleet)},
    {"boatsOrMotherShip", 1044, 4, FieldKind::Zero},
    {"people", 1048, 4, FieldKind::SaveId, Member(people)},
    {"attackPath", 1052, 4, FieldKind::Zero},
    {"radar", 1056, 4, FieldKind::Zero},
    {"blockingShip", 1060, 4, FieldKind::ShipId, Member(blockingShip)},
    {"partner", 1064, 4, FieldKind::ShipId, Member(partner)},
    {"popup", 1068, 4, FieldKind::Zero},
    {"linkedObject", 1072, 4, FieldKind::SaveId, Member(linkedObject)},
    {"sightingMarker", 1076, 4, FieldKind::RefId, Member(sightingMarker)},
    {"groupLeaderOrCount", 1080, 4, FieldKind::Zero},
    {"nextInGroup", 1084, 4, FieldKind::ShipId, Member(nextInGroup)},
    {"prevInGroup", 1088, 4, FieldKind::ShipId, Member(prevInGroup)},
    {"groupTarget", 1092, 4, FieldKind::ShipId, Member(groupTarget)},
    {"boatCount", 1096, 4, FieldKind::U32, Member(boatCount)},
    {"boatCounter", 1100, 4, FieldKind::U32, Member(boatCounter)},
    {"distanceToGo", 1104, 4, FieldKind::I32, Member(distanceToGo)},
    {"foulingDays", 1108, 4, FieldKind::U32, Member(foulingDays)},
    {"fireState", 1112, 4, FieldKind::U32, Member(fireState)},
    {"aiWord0", 1116, 4, FieldKind::U32, Item(aiWords, 0)},
    {"aiWord1", 1120, 4, FieldKind::U32, Item(aiWords, 1)},
    {"munitions", 1124, 4, FieldKind::I32, Member(munitions)},
    {"snapshotWord1128", 1128, 4, FieldKind::U32, Member(snapshotWord1128)},
    {"load", 1132, 4, FieldKind::I32, Member(load)},
    {"snapshotWord1136", 1136, 4, FieldKind::U32, Item(snapshotWords1136, 0)},
    {"snapshotWord1140", 1140, 4, FieldKind::U32, Item(snapshotWords1136, 1)},
    {"sinkingCountdown", 1144, 4, FieldKind::I32, Member(sinkingCountdown)},
    {"captainRating", 1148, 4, FieldKind::I32, Member(captainRating)},
    {"boardingMorale", 1152, 4, FieldKind::I32, Member(boardingMorale)},
    {"musketReload", 1156, 4, FieldKind::I32, Member(musketReload)},
    {"muskets", 1160, 4, FieldKind::I32, Member(muskets)},
    {"pistols", 1164, 4, FieldKind::I32, Member(pistols)},
    {"grenades", 1168, 4, FieldKind::I32, Member(grenades)},
    {"provisionWord", 1172, 4, FieldKind::I32, Member(provisionWord)},
    {"sailors", 1176, 4, FieldKind::I32, Member(sailors)},
    {"gunners", 1180, 4, FieldKind::I32, Member(gunners)},
    {"troops", 1184, 4, FieldKind::I32, Member(troops)},
    {"markedSailors", 1188, 4, FieldKind::I32, Member(markedSailors)},
    {"markedGunners", 1192, 4, FieldKind::I32, Member(markedGunners)},
    {"markedTroops", 1196, 4, FieldKind::I32, Member(markedTroops)},
    {"markedWord", 1200, 4, FieldKind::I32, Member(markedWord)},
    {"markedAmount", 1204, 4, FieldKind::U32, Member(markedAmount)},
    {"officers", 1208, 4, FieldKind::I32, Member(officers)},
    {"passengers", 1212, 4, FieldKind::I32, Member(passengers)},
    {"prisoners", 1216, 4, FieldKind::I32, Member(prisoners)},
    {"captiveSailors", 1220, 4, FieldKind::I32, Member(captiveSailors)},
    {"captiveGunners", 1224, 4, FieldKind::I32, Member(captiveGunners)},
    {"captiveTroops", 1228, 4, FieldKind::I32, Member(captiveTroops)},
    {"lootPesos", 1232, 4, FieldKind::I32, Member(lootPesos)},
    {"lootJewels", 1236, 4, FieldKind::U32, Member(lootJewels)},
    {"menAboard", 1240, 4, FieldKind::I32, Member(menAboard)},
    {"guns", 1244, 4, FieldKind::I32, Member(guns)},
    {"attackStep", 1248, 4, FieldKind::I32, Member(attackStep)},
    {"attackWord", 1252, 4, FieldKind::I32, Member(attackWord)},
    {"attackStepTimer", 1256, 4, FieldKind::I32, Member(attackStepTimer)},
    {"word1260", 1260, 4, FieldKind::I32, Member(word1260)},
    {"idleHours", 1264, 4, FieldKind::I32, Member(idleHours)},
    {"speedLimit", 1268, 4, FieldKind::I32, Member(speedLimit)},
    {"steeringWord0", 1272, 4, FieldKind::I32, Item(steeringWords, 0)},
    {"steeringWord1", 1276, 4, FieldKind::I32, Item(steeringWords, 1)},
    {"steeringWord2", 1280, 4, FieldKind::I32, Item(steeringWords, 2)},
    {"grappleCountdown", 1284, 4, FieldKind::I32, Member(grappleCountdown)},
    {"contactWord", 1288, 4, FieldKind::I32, Member(contactWord)},
    {"popupAmountA", 1292, 4, FieldKind::I32, Member(popupAmountA)},
    {"popupAmountB", 1296, 4, FieldKind::U32, Member(popupAmountB)},
    {"popupAmountC", 1300, 4, FieldKind::I32, Member(popupAmountC)},
    {"reserved1304", 1304, 4, FieldKind::U32, Member(reserved1304)},
    {"snapshotWord1308", 1308, 4, FieldKind::I32, Item(snapshotWords1308, 0)},
    {"snapshotWord1312", 1312, 4, FieldKind::I32, Item(snapshotWords1308, 1)},
    {"snapshotWord1316", 1316, 4, FieldKind::I32, Item(snapshotWords1308, 2)},
    {"attackMode", 1320, 4, FieldKind::I32, Member(attackMode)},
    {"snapshotWord1324", 1324, 4, FieldKind::I32, Item(snapshotWords1324, 0)},
    {"snapshotWord1328", 1328, 4, FieldKind::I32, Item(snapshotWords1324, 1)},
    {"ticksSinceFiring", 1332, 4, FieldKind::I32, Member(ticksSinceFiring)},
    {"groupWord", 1336, 4, FieldKind::I32, Member(groupWord)},
    {"pesos", 1340, 4, FieldKind::I32, Member(pesos)},
    {"snapshotWord1344", 1344, 4, FieldKind::I32, Member(snapshotWord1344)},
    {"patrolRoute", 1348, 4, FieldKind::I32, Member(patrolRoute)},
    {"smokeCounter", 1352, 4, FieldKind::I32, Member(smokeCounter)},
    {"mapWord", 1356, 4, FieldKind::I32, Member(mapWord)},
    {"aiFlags", 1360, 4, FieldKind::U32, Member(aiFlags)},
    {"distanceToPlayer", 1364, 4, FieldKind::I32, Member(distanceToPlayer)},
    {"previousDistance", 1368, 4, FieldKind::U32, Member(previousDistance)},
    {"snapshotWord1372", 1372, 4, FieldKind::I32, Item(snapshotWords1372, 0)},
    {"snapshotWord1376", 1376, 4, FieldKind::I32, Item(snapshotWords1372, 1)},
    {"snapshotWord1380", 1380, 4, FieldKind::I32, Item(snapshotWords1372, 2)},
    {"snapshotWord1384", 1384, 4, FieldKind::I32, Item(snapshotWords1372, 3)},
    {"countdown", 1388, 4, FieldKind::I32, Member(countdown)},
    {"name", 1392, 64, FieldKind::Bytes, Member(name)},
    {"provisionCounters", 1456, 10, FieldKind::I16, Member(provisionCounters)},
    {"berth", 1466, 2, FieldKind::I16, Member(berth)},
    {"stayInPort", 1468, 2, FieldKind::I16, Member(stayInPort)},
    {"hullEfficiency", 1470, 1, FieldKind::U8, Member(hullEfficiency)},
    {"wantedHeading", 1471, 1, FieldKind::U8, Member(wantedHeading)},
    {"loadFactor", 1472, 1, FieldKind::U8, Member(loadFactor)},
    {"riggingCondition", 1473, 1, FieldKind::U8, Member(riggingCondition)},
    {"hullCondition", 1474, 1, FieldKind::U8, Member(hullCondition)},
    {"condition", 1475, 1, FieldKind::U8, Member(condition)},
    {"shipClass", 1476, 1, FieldKind::U8, Member(shipClass)},
    {"byte1477", 1477, 1, FieldKind::U8, Member(byte1477)},
    {"npcRole", 1478, 1, FieldKind::U8, Member(npcRole)},
    {"windDirection", 1479, 1, FieldKind::U8, Member(windDirection)},
    {"windStrength", 1480, 1, FieldKind::U8, Member(windStrength)},
    {"shotType", 1481, 1, FieldKind::U8, Member(shotType)},
    {"gunneryByte0", 1482, 1, FieldKind::U8, Item(gunneryBytes, 0)},
    {"gunneryByte1", 1483, 1, FieldKind::U8, Item(gunneryBytes, 1)},
    {"gunneryByte2", 1484, 1, FieldKind::U8, Item(gunneryBytes, 2)},
    {"byte1485", 1485, 1, FieldKind::U8, Member(byte1485)},
    {"contactCount", 1486, 1, FieldKind::U8, Member(contactCount)},
    {"orderedSpeed", 1487, 1, FieldKind::U8, Member(orderedSpeed)},
    {"cruiseSpeed", 1488, 1, FieldKind::U8, Member(cruiseSpeed)},
    {"currentSpeed", 1489, 1, FieldKind::U8, Member(currentSpeed)},
    {"statusText", 1490, 1, FieldKind::U8, Member(statusText)},
    {"byte1491", 1491, 1, FieldKind::U8, Item(bytes1491, 0)},
    {"byte1492", 1492, 1, FieldKind::U8, Item(bytes1491, 1)},
    {"byte1493", 1493, 1, FieldKind::U8, Item(bytes1491, 2)},
    {"sailLimit", 1494, 1, FieldKind::U8, Member(sailLimit)},
    {"collisionCooldown", 1495, 1, FieldKind::U8, Member(collisionCooldown)},
    {"signal", 1496, 1, FieldKind::U8, Member(signal)},
    {"byte1497", 1497, 1, FieldKind::U8, Member(byte1497)},
    {"attitude", 1498, 1, FieldKind::U8, Member(attitude)},
    {"homeAttitude", 1499, 1, FieldKind::U8, Member(homeAttitude)},
    {"tradeByte0", 1500, 1, FieldKind::U8, Item(tradeBytes, 0)},
    {"tradeByte1", 1501, 1, FieldKind::U8, Item(tradeBytes, 1)},
    {"fleetType", 1502, 1, FieldKind::U8, Member(fleetType)},
    {"byte1503", 1503, 1, FieldKind::U8, Member(byte1503)},
    {"patrolPoint", 1504, 1, FieldKind::U8, Member(patrolPoint)},
    {"homeTown", 1505, 1, FieldKind::U8, Member(homeTown)},
    {"lastTown", 1506, 1, FieldKind::U8, Member(lastTown)},
    {"destinationTown", 1507, 1, FieldKind::U8, Member(destinationTown)},
    {"tradeData", 1508, 14, FieldKind::Bytes, Member(tradeData)},
    {"sinkDepth", 1522, 1, FieldKind::U8, Member(sinkDepth)},
    {"hostileNations", 1523, 1, FieldKind::U8, Member(hostileNations)},
    {"aiBytes", 1524, 14, FieldKind::Bytes, Member(aiBytes)},
    {"fleetCounters", 1538, 3, FieldKind::Bytes, Member(fleetCounters)},
    {"recognition", 1541, 1, FieldKind::U8, Member(recognition)},
    {"personality", 1542, 5, FieldKind::Bytes, Member(personality)},
    {"driftHeading", 1547, 1, FieldKind::U8, Member(driftHeading)},
    {"sightingByte", 1548, 1, FieldKind::U8, Member(sightingByte)},
    {"byte1549", 1549, 1, FieldKind::U8, Member(byte1549)},
    {"reserved1550", 1550, 2, FieldKind::Bytes, Member(reserved1550)},
};
}  // namespace ship

namespace effect {
using Record = Effect;
// The effect tail is a lifetime, 128 bytes of near-object references, their count and a delay,
// ending at 300. At four bytes a reference, the width every single RefId row in these tables uses,
// the near list holds 32 entries.
constexpr FieldSpec kFields[] = {
    {"lifetime", 160, 4, FieldKind::I32, Member(lifetime)},
    {"nearObjects", 164, 128, FieldKind::RefId, Member(nearObjects)},
    {"nearCount", 292, 4, FieldKind::I32, Member(nearCount)},
    {"delay", 296, 4, FieldKind::I32, Member(delay)},
};
}  // namespace effect

namespace carriable {
using Record = CarriableObject;
// The carriable tail puts the next-in-carrier link at 160 and the carrier at 212, both SaveId
// rows. The 48 owner bytes between them form one Zero row that fills no member. The land unit
// table below keeps its own carried links at the same two offsets, so both records agree on where
// a carrier chain is found.
constexpr FieldSpec kFields[] = {
    {"nextInCarrier", 160, 4, FieldKind::SaveId, Member(nextInCarrier)},
    {"ownerWords", 164, 48, FieldKind::Zero},
    {"carrier", 212, 4, FieldKind::SaveId, Member(carrier)},
};
}  // namespace carriable

// The land unit's fields at their places in the record. The route's storage is written 0: its
// points follow the record as a block of the route's length, and the reader gives them new storage.
// The ship a person is aboard is its carrier, written at both words.
namespace land_unit {
using Record = LandUnit;
// The rows end at 888, the size kSavedLandUnitTailLayout gives. destination, home, returnPoint and
// orderedPoint are 12 bytes of I32, three values each. feelerX and feelerY are 36 bytes, nine
// values each, matching the nine feelerBlocked bytes, and each is followed by a 28-byte Zero gap
// (436 + 36 = 472, 472 + 28 = 500). entrance is 96 bytes of I32, which is 24 values. Padding
// between fields is written as Zero rows, which keeps the offsets contiguous.
constexpr FieldSpec kFields[] = {
    {"nextInCarrier", 160, 4, FieldKind::SaveId, Member(carried.nextInCarrier)},
    {"kind", 164, 1, FieldKind::U8, Member(kind)},
    {"secondKind", 165, 1, FieldKind::U8, Member(secondKind)},
    {"unused166", 166, 2, FieldKind::Zero},
    {"baseSpeed", 168, 4, FieldKind::U32, Member(baseSpeed)},
    {"unused172", 172, 4, FieldKind::Zero},
    {"turnDelay", 176, 1, FieldKind::U8, Member(turnDelay)},
    {"turnCountdown", 177, 1, FieldKind::U8, Member(turnCountdown)},
    {"action", 178, 1, FieldKind::U8, Member(action)},
    {"unused179", 179, 1, FieldKind::Zero},
    {"lastAnimFrame", 180, 4, FieldKind::I32, Member(lastAnimFrame)},
    {"destination", 184, 12, FieldKind::I32, Member(destination)},
    {"home", 196, 12, FieldKind::I32, Member(home)},
    {"flightDistance", 208, 4, FieldKind::I32, Member(flightDistance)},
    {"carrier", 212, 4, FieldKind::SaveId, Member(carried.carrier)},
    {"unused216", 216, 4, FieldKind::Zero},
    {"launchGround", 220, 4, FieldKind::I32, Member(launchGround)},
    {"entrance", 224, 96, FieldKind::I32, Member(entrance)},
    {"entranceSlot", 320, 1, FieldKind::I8, Member(entranceSlot)},
    {"planRoute", 321, 1, FieldKind::U8, Member(planRoute)},
    {"unused322", 322, 2, FieldKind::Zero},
    {"route", 324, 4, FieldKind::Zero},
    {"routeSteps", 328, 2, FieldKind::I16, Member(routeSteps)},
    {"routeStep", 330, 2, FieldKind::I16, Member(routeStep)},
    {"returnPoint", 332, 12, FieldKind::I32, Member(returnPoint)},
    {"stuckCount", 344, 1, FieldKind::U8, Member(stuckCount)},
    {"blockedFeelers", 345, 1, FieldKind::I8, Member(blockedFeelers)},
    {"unused346", 346, 6, FieldKind::Zero},
    {"layer", 352, 1, FieldKind::U8, Member(layer)},
    {"unused353", 353, 3, FieldKind::Zero},
    {"target", 356, 4, FieldKind::RefId, Member(target)},
    {"arrivalTolerance", 360, 4, FieldKind::U32, Member(arrivalTolerance)},
    {"facing", 364, 1, FieldKind::U8, Member(facing)},
    {"unused365", 365, 3, FieldKind::Zero},
    {"deathCountdown", 368, 4, FieldKind::I32, Member(deathCountdown)},
    {"sideStepTicks", 372, 4, FieldKind::I32, Member(sideStepTicks)},
    {"walking", 376, 1, FieldKind::U8, Member(walking)},
    {"stuck", 377, 1, FieldKind::U8, Member(stuck)},
    {"feelerBlocked", 378, 9, FieldKind::U8, Member(feelerBlocked)},
    {"avoiding", 387, 1, FieldKind::U8, Member(avoiding)},
    {"unused388", 388, 6, FieldKind::Zero},
    {"sideStepDirection", 394, 1, FieldKind::U8, Member(sideStepDirection)},
    {"unused395", 395, 5, FieldKind::Zero},
    {"flightLength", 400, 8, FieldKind::F64, Member(flightLength)},
    {"townArmedNear", 408, 1, FieldKind::U8, Member(townArmedNear)},
    {"unused409", 409, 3, FieldKind::Zero},
    {"nearestEnemy", 412, 4, FieldKind::RefId, Member(nearestEnemy)},
    {"nearestFriend", 416, 4, FieldKind::RefId, Member(nearestFriend)},
    {"leader", 420, 4, FieldKind::RefId, Member(leader)},
    {"friendDistance", 424, 4, FieldKind::I32, Member(friendDistance)},
    {"threatsSeen", 428, 4, FieldKind::I32, Member(threatsSeen)},
    {"friendsSeen", 432, 4, FieldKind::I32, Member(friendsSeen)},
    {"feelerX", 436, 36, FieldKind::I32, Member(feelerX)},
    {"unused472", 472, 28, FieldKind::Zero},
    {"feelerY", 500, 36, FieldKind::I32, Member(feelerY)},
    {"unused536", 536, 28, FieldKind::Zero},
    {"nextNamed", 564, 4, FieldKind::SaveId, Member(nextNamed)},
    {"nearUnits", 568, 24, FieldKind::RefId, Member(nearUnits)},
    {"nearBuildings", 592, 16, FieldKind::RefId, Member(nearBuildings)},
    {"nearUnitCount", 608, 1, FieldKind::U8, Member(nearUnitCount)},
    {"nearBuildingCount", 609, 1, FieldKind::U8, Member(nearBuildingCount)},
    {"unused610", 610, 2, FieldKind::Zero},
    {"postBeacon", 612, 4, FieldKind::RefId, Member(postBeacon)},
    {"homeBeacon", 616, 4, FieldKind::RefId, Member(homeBeacon)},
    {"postPriority", 620, 1, FieldKind::U8, Member(postPriority)},
    {"unused621", 621, 3, FieldKind::Zero},
    {"lootWait", 624, 4, FieldKind::I32, Member(lootWait)},
    {"fuseMark", 628, 1, FieldKind::U8, Member(fuseMark)},
    {"unused629", 629, 3, FieldKind::Zero},
    {"reloadCountdown", 632, 4, FieldKind::I32, Member(reloadCountdown)},
    {"waitCountdown", 636, 2, FieldKind::I16, Member(waitCountdown)},
    {"recruitMark", 638, 1, FieldKind::U8, Member(recruitMark)},
    {"stepMark", 639, 1, FieldKind::U8, Member(stepMark)},
    {"stance", 640, 2, FieldKind::I16, Member(stance)},
    {"courage", 642, 2, FieldKind::I16, Member(courage)},
    {"officerBonus", 644, 2, FieldKind::I16, Member(officerBonus)},
    {"baseCourage", 646, 2, FieldKind::I16, Member(baseCourage)},
    {"word648", 648, 2, FieldKind::I16, Member(word648)},
    {"classByte", 650, 1, FieldKind::U8, Member(classByte)},
    {"secondClassByte", 651, 1, FieldKind::U8, Member(secondClassByte)},
    {"accuracy", 652, 4, FieldKind::U32, Member(accuracy)},
    {"engageRange", 656, 4, FieldKind::U32, Member(engageRange)},
    {"thirdRange", 660, 4, FieldKind::U32, Member(thirdRange)},
    {"baseEngageRange", 664, 4, FieldKind::U32, Member(baseEngageRange)},
    {"engageDistance", 668, 4, FieldKind::I32, Member(engageDistance)},
    {"facingTarget", 672, 1, FieldKind::U8, Member(facingTarget)},
    {"attacking", 673, 1, FieldKind::U8, Member(attacking)},
    {"enemyInSight", 674, 1, FieldKind::U8, Member(enemyInSight)},
    {"unused675", 675, 1, FieldKind::Zero},
    {"sightRange", 676, 4, FieldKind::U32, Member(sightRange)},
    {"alarmCountdown", 680, 4, FieldKind::I32, Member(alarmCountdown)},
    {"ledAsPrisoner", 684, 1, FieldKind::U8, Member(ledAsPrisoner)},
    {"unused685", 685, 1, FieldKind::Zero},
    {"captivityCountdown", 686, 2, FieldKind::I16, Member(captivityCountdown)},
    {"maxHitPoints", 688, 4, FieldKind::I32, Member(maxHitPoints)},
    {"hitPoints", 692, 4, FieldKind::I32, Member(hitPoints)},
    {"maxStamina", 696, 4, FieldKind::F32, Member(maxStamina)},
    {"stamina", 700, 4, FieldKind::F32, Member(stamina)},
    {"healing", 704, 4, FieldKind::F32, Member(healing)},
    {"weapon", 708, 1, FieldKind::U8, Member(weapon)},
    {"closeWeapon", 709, 1, FieldKind::U8, Member(closeWeapon)},
    {"shots", 710, 1, FieldKind::U8, Member(shots)},
    {"deadMark", 711, 1, FieldKind::U8, Member(deadMark)},
    {"lastWound", 712, 1, FieldKind::U8, Member(lastWound)},
    {"active", 713, 1, FieldKind::U8, Member(active)},
    {"insideBuilding", 714, 1, FieldKind::U8, Member(insideBuilding)},
    {"enteringBuilding", 715, 1, FieldKind::U8, Member(enteringBuilding)},
    {"exitChosen", 716, 1, FieldKind::U8, Member(exitChosen)},
    {"backToChest", 717, 1, FieldKind::U8, Member(backToChest)},
    {"headingBias", 718, 1, FieldKind::I8, Member(headingBias)},
    {"unused719", 719, 1, FieldKind::Zero},
    {"buildingIn", 720, 4, FieldKind::RefId, Member(buildingIn)},
    {"projectile", 724, 4, FieldKind::RefId, Member(projectile)},
    {"ship", 728, 4, FieldKind::SaveId, Member(carried.carrier)},
    {"name", 732, 64, FieldKind::Bytes, Member(name)},
    {"personByte0", 796, 1, FieldKind::U8, Member(personByte0)},
    {"skills", 797, 5, FieldKind::U8, Member(skills)},
    {"portrait", 802, 1, FieldKind::U8, Member(portrait)},
    {"personByte7", 803, 1, FieldKind::U8, Member(personByte7)},
    {"boatGroup", 804, 1, FieldKind::U8, Member(boatGroup)},
    {"unused805", 805, 3, FieldKind::Zero},
    {"money", 808, 4, FieldKind::I32, Member(money)},
    {"jewels", 812, 4, FieldKind::I32, Member(jewels)},
    {"lootCountdown", 816, 4, FieldKind::I32, Member(lootCountdown)},
    {"capacity", 820, 4, FieldKind::I32, Member(capacity)},
    {"crew", 824, 16, FieldKind::RefId, Member(crew)},
    {"crewIndex", 840, 1, FieldKind::U8, Member(crewIndex)},
    {"crewPlaces", 841, 4, FieldKind::U8, Member(crewPlaces)},
    {"idleRounds", 845, 1, FieldKind::U8, Member(idleRounds)},
    {"countdown", 846, 1, FieldKind::U8, Member(countdown)},
    {"orderMark", 847, 1, FieldKind::U8, Member(orderMark)},
    {"markCountdown", 848, 1, FieldKind::U8, Member(markCountdown)},
    {"surrendered", 849, 1, FieldKind::U8, Member(surrendered)},
    {"leadsPrisoners", 850, 1, FieldKind::U8, Member(leadsPrisoners)},
    {"unused851", 851, 1, FieldKind::Zero},
    {"overlays", 852, 8, FieldKind::OverlayNumber, Member(overlays)},
    {"orderCountdown", 860, 2, FieldKind::I16, Member(orderCountdown)},
    {"holdFire", 862, 1, FieldKind::U8, Member(holdFire)},
    {"holdPosition", 863, 1, FieldKind::U8, Member(holdPosition)},
    {"cutlassOnly", 864, 1, FieldKind::U8, Member(cutlassOnly)},
    {"charge", 865, 1, FieldKind::U8, Member(charge)},
    {"firingAtPoint", 866, 1, FieldKind::U8, Member(firingAtPoint)},
    {"unused867", 867, 1, FieldKind::Zero},
    {"orderedPoint", 868, 12, FieldKind::I32, Member(orderedPoint)},
    {"carriedItem", 880, 2, FieldKind::I16, Member(carriedItem)},
    {"unused882", 882, 2, FieldKind::Zero},
    {"buildingToEnter", 884, 4, FieldKind::RefId, Member(buildingToEnter)},
};
}  // namespace land_unit

// The building's whole record. Its door, blocked-area and fire-point arrays are written 0: they
// follow the record as blocks of their counts, and the reader gives them new storage. The layout
// angle is a float64 carried as its bytes.
namespace building {
using Record = Building;
// The array words (doors at 248, blocked polygons at 260, fire points at 460) and the two extra
// words beside them are Zero rows. The counts are read into members: doorCount and blockedCount as
// I32, firePointCount as I16. The arrays themselves travel in ObjectImage's building blocks.
// kPoint, passagePoint and lastBlast are two I32 values each, and baseRect is four. partAnims is
// 32 bytes of overlay numbers, and wallNeighbours is 8 bytes of references, two at four bytes
// each.
constexpr FieldSpec kFields[] = {
    {"baseX0", 160, 4, FieldKind::I32, Member(baseX0)},
    {"baseY0", 164, 4, FieldKind::I32, Member(baseY0)},
    {"baseX1", 168, 4, FieldKind::I32, Member(baseX1)},
    {"baseY1", 172, 4, FieldKind::I32, Member(baseY1)},
    {"baseMinY", 176, 4, FieldKind::I32, Member(baseMinY)},
    {"baseMaxY", 180, 4, FieldKind::I32, Member(baseMaxY)},
    {"facing", 184, 4, FieldKind::I32, Member(facing)},
    {"ownerTown", 188, 4, FieldKind::I32, Member(ownerTown)},
    {"number", 192, 4, FieldKind::I32, Member(number)},
    {"layoutX", 196, 4, FieldKind::I32, Member(layoutX)},
    {"layoutY", 200, 4, FieldKind::I32, Member(layoutY)},
    {"firstYear", 204, 4, FieldKind::I32, Member(firstYear)},
    {"lastYear", 208, 4, FieldKind::I32, Member(lastYear)},
    {"style", 212, 1, FieldKind::U8, Member(style)},
    {"unused213", 213, 3, FieldKind::Zero},
    {"layoutAngle", 216, 8, FieldKind::Bytes, Member(layoutAngle)},
    {"buildingType", 224, 4, FieldKind::U32, Member(buildingType)},
    {"moneyLoot", 228, 4, FieldKind::I32, Member(moneyLoot)},
    {"jewelLoot", 232, 4, FieldKind::I32, Member(jewelLoot)},
    {"lootTakes", 236, 4, FieldKind::I32, Member(lootTakes)},
    {"lootBlock", 240, 1, FieldKind::U8, Member(lootBlock)},
    {"unused241", 241, 3, FieldKind::Zero},
    {"lootCountdown", 244, 4, FieldKind::I32, Member(lootCountdown)},
    {"doors", 248, 4, FieldKind::Zero},
    {"doorCount", 252, 4, FieldKind::I32, Member(doorCount)},
    {"doorExtra", 256, 4, FieldKind::Zero},
    {"blockedPolygons", 260, 4, FieldKind::Zero},
    {"blockedCount", 264, 4, FieldKind::I32, Member(blockedCount)},
    {"blockedExtra", 268, 4, FieldKind::Zero},
    {"kPoint", 272, 8, FieldKind::I32, Member(kPoint)},
    {"unused280", 280, 4, FieldKind::Zero},
    {"passagePoint", 284, 8, FieldKind::I32, Member(passagePoint)},
    {"unused292", 292, 4, FieldKind::Zero},
    {"baseRect", 296, 16, FieldKind::I32, Member(baseRect)},
    {"popup", 312, 4, FieldKind::RefId, Member(popup)},
    {"unused316", 316, 20, FieldKind::Zero},
    {"piratesInside", 336, 1, FieldKind::U8, Member(piratesInside)},
    {"townPeopleInside", 337, 1, FieldKind::U8, Member(townPeopleInside)},
    {"word338", 338, 2, FieldKind::I16, Member(word338)},
    {"productionLoss", 340, 4, FieldKind::F32, Member(productionLoss)},
    {"stockLoss", 344, 4, FieldKind::F32, Member(stockLoss)},
    {"roles", 348, 1, FieldKind::U8, Member(roles)},
    {"towerParts", 349, 1, FieldKind::U8, Member(towerParts)},
    {"mortarBits", 350, 1, FieldKind::U8, Member(mortarBits)},
    {"layoutByte52", 351, 1, FieldKind::U8, Member(layoutByte52)},
    {"partAnims", 352, 32, FieldKind::OverlayNumber, Member(partAnims)},
    {"lastBlast", 384, 8, FieldKind::I32, Member(lastBlast)},
    {"unused392", 392, 4, FieldKind::Zero},
    {"damage", 396, 2, FieldKind::U16, Member(damage)},
    {"loadedDamaged", 398, 1, FieldKind::U8, Member(loadedDamaged)},
    {"unused399", 399, 1, FieldKind::Zero},
    {"damageAccumulator", 400, 4, FieldKind::F32, Member(damageAccumulator)},
    {"strength", 404, 2, FieldKind::I16, Member(strength)},
    {"firePointState", 406, 1, FieldKind::U8, Member(firePointState)},
    {"unused407", 407, 1, FieldKind::Zero},
    {"collapse", 408, 20, FieldKind::AnimNumbers, Member(collapse)},
    {"destroyed", 428, 1, FieldKind::U8, Member(destroyed)},
    {"breakStyle", 429, 1, FieldKind::U8, Member(breakStyle)},
    {"fireAlarm", 430, 1, FieldKind::U8, Member(fireAlarm)},
    {"unused431", 431, 1, FieldKind::Zero},
    {"look", 432, 2, FieldKind::I16, Member(look)},
    {"unused434", 434, 2, FieldKind::Zero},
    {"wallNeighbours", 436, 8, FieldKind::RefId, Member(wallNeighbours)},
    {"neighbourIsTower", 444, 2, FieldKind::U8, Member(neighbourIsTower)},
    {"unused446", 446, 12, FieldKind::Zero},
    {"firePointCount", 458, 2, FieldKind::I16, Member(firePointCount)},
    {"firePoints", 460, 4, FieldKind::Zero},
    {"ambientDelay", 464, 2, FieldKind::I16, Member(ambientDelay)},
    {"captureClipPlayed", 466, 1, FieldKind::U8, Member(captureClipPlayed)},
    {"destructionClipPlayed", 467, 1, FieldKind::U8, Member(destructionClipPlayed)},
    {"storedArmsCount", 468, 1, FieldKind::U8, Member(storedArmsCount)},
    {"storedArmsKind", 469, 1, FieldKind::U8, Member(storedArmsKind)},
    {"unused470", 470, 10, FieldKind::Zero},
};
}  // namespace building

// The town marker's fields; its names were spent on linking and are not saved.
namespace beacon {
using Record = Beacon;
// links and backLinks are 16 bytes of references each, four entries at four bytes. recruitedKinds
// and watchedKinds are two I32 values each. The copied rows at 200, 204 and 212 are read into
// members of those names like any other field. The tail ends at 316, the size
// kSavedBeaconTailLayout gives.
constexpr FieldSpec kFields[] = {
    {"name", 160, 4, FieldKind::Zero},
    {"recruitedKinds", 164, 8, FieldKind::I32, Member(recruitedKinds)},
    {"watchedKinds", 172, 8, FieldKind::I32, Member(watchedKinds)},
    {"closeRadius", 180, 2, FieldKind::I16, Member(closeRadius)},
    {"unused182", 182, 2, FieldKind::Zero},
    {"linkNames", 184, 16, FieldKind::Zero},
    {"copied200", 200, 2, FieldKind::I16, Member(copied200)},
    {"linkGroup", 202, 2, FieldKind::I16, Member(linkGroup)},
    {"copied204", 204, 1, FieldKind::U8, Member(copied204)},
    {"unused205", 205, 1, FieldKind::Zero},
    {"firstYear", 206, 2, FieldKind::I16, Member(firstYear)},
    {"lastYear", 208, 2, FieldKind::I16, Member(lastYear)},
    {"minDefenders", 210, 1, FieldKind::U8, Member(minDefenders)},
    {"sharePercent", 211, 1, FieldKind::U8, Member(sharePercent)},
    {"copied212", 212, 4, FieldKind::I32, Member(copied212)},
    {"kind", 216, 4, FieldKind::I32, Member(kind)},
    {"sightRadius", 220, 4, FieldKind::I32, Member(sightRadius)},
    {"maxRecruitRadius", 224, 4, FieldKind::I32, Member(maxRecruitRadius)},
    {"recruitRadius", 228, 4, FieldKind::I32, Member(recruitRadius)},
    {"assigned", 232, 4, FieldKind::I32, Member(assigned)},
    {"closeCount", 236, 4, FieldKind::I32, Member(closeCount)},
    {"priority", 240, 1, FieldKind::U8, Member(priority)},
    {"viewDirection", 241, 1, FieldKind::U8, Member(viewDirection)},
    {"viewArc", 242, 1, FieldKind::U8, Member(viewArc)},
    {"unused243", 243, 5, FieldKind::Zero},
    {"friendlyInSight", 248, 4, FieldKind::I32, Member(friendlyInSight)},
    {"unused252", 252, 4, FieldKind::Zero},
    {"hostileInSight", 256, 4, FieldKind::I32, Member(hostileInSight)},
    {"unused260", 260, 4, FieldKind::Zero},
    {"wanted", 264, 4, FieldKind::I32, Member(wanted)},
    {"unused268", 268, 2, FieldKind::Zero},
    {"alarmed", 270, 1, FieldKind::U8, Member(alarmed)},
    {"unused271", 271, 1, FieldKind::Zero},
    {"links", 272, 16, FieldKind::RefId, Member(links)},
    {"backLinks", 288, 16, FieldKind::RefId, Member(backLinks)},
    {"demand", 304, 4, FieldKind::I32, Member(demand)},
    {"lifetime", 308, 2, FieldKind::I16, Member(lifetime)},
    {"weapon", 310, 2, FieldKind::I16, Member(weapon)},
    {"chestRevealed", 312, 1, FieldKind::U8, Member(chestRevealed)},
    {"landingUsable", 313, 1, FieldKind::U8, Member(landingUsable)},
    {"unused314", 314, 2, FieldKind::Zero},
};
}  // namespace beacon

namespace town_prop {
using Record = TownProp;
// A town prop's tail past the header is a single I32 layout type, so its whole record ends at 164.
constexpr FieldSpec kFields[] = {
    {"layoutType", 160, 4, FieldKind::I32, Member(layoutType)},
};
}  // namespace town_prop

// The port screen's state, section 22: the wait days a byte and the repair days a word, the
// reserved bytes carried as read.
namespace port_state {
using Record = PortState;
// The rows tile 0 to 56 with no gap. The 15 reserved bytes from 8 end at 23, where the single
// wait-day byte sits. The reserved ranges at 8, 24, 34 and 42 are Bytes rows read into members,
// not Zero rows, so their contents reach the struct unchanged.
constexpr FieldSpec kFields[] = {
    {"plunderLock", 0, 4, FieldKind::I32, Member(plunderLock)},
    {"activity", 4, 4, FieldKind::I32, Member(activity)},
    {"reserved8", 8, 15, FieldKind::Bytes, Member(reserved8)},
    {"waitDays", 23, 1, FieldKind::U8, Member(waitDays)},
    {"reserved24", 24, 4, FieldKind::Bytes, Member(reserved24)},
    {"arrivalTown", 28, 2, FieldKind::I16, Member(arrivalTown)},
    {"advisorSteps", 30, 2, FieldKind::I16, Member(advisorSteps)},
    {"flags", 32, 2, FieldKind::U16, Member(flags)},
    {"reserved34", 34, 6, FieldKind::Bytes, Member(reserved34)},
    {"repairDays", 40, 2, FieldKind::I16, Member(repairDays)},
    {"reserved42", 42, 2, FieldKind::Bytes, Member(reserved42)},
    {"rumourKind", 44, 4, FieldKind::I32, Member(rumourKind)},
    {"rumourIndexA", 48, 4, FieldKind::I32, Member(rumourIndexA)},
    {"rumourIndexB", 52, 4, FieldKind::I32, Member(rumourIndexB)},
};
}  // namespace port_state

// The purchase record, the first 108 bytes of section 27: words 14..19 are never used.
namespace prize_court {
using Record = PrizeCourtBlock;
// goods is 56 bytes of F32, 14 values, the same width as the pool head's goods and the ship's
// cargo. reserved56 is a Zero row with no member. munitions is F32 while the arms counts are I32.
constexpr FieldSpec kFields[] = {
    {"goods", 0, 56, FieldKind::F32, Member(goods)},         {"reserved56", 56, 24, FieldKind::Zero},
    {"cannons", 80, 4, FieldKind::I32, Member(cannons)},     {"muskets", 84, 4, FieldKind::I32, Member(muskets)},
    {"pistols", 88, 4, FieldKind::I32, Member(pistols)},     {"grenades", 92, 4, FieldKind::I32, Member(grenades)},
    {"munitions", 96, 4, FieldKind::F32, Member(munitions)}, {"boats", 100, 4, FieldKind::I32, Member(boats)},
    {"pesos", 104, 4, FieldKind::I32, Member(pesos)},
};
}  // namespace prize_court

// The governor audience's state, section 24: bytes and byte arrays at their own offsets.
namespace gov_talk {
using Record = GovernorTalkState;
// The offsets after the three constant-sized rows are literals. The rows therefore abut only while
// kGovClipPathSize is 26 (1 to 27), kGovTalkTextSize is 12288 (31 to 12319) and
// kGovDocumentBodySize is 4096 (12319 to 16415). Changing one of those constants means moving
// every later offset by hand. The last row, level, ends at 16420.
constexpr FieldSpec kFields[] = {
    {"state", 0, 1, FieldKind::U8, Member(state)},
    {"clipPath", 1, kGovClipPathSize, FieldKind::Bytes, Member(clipPath)},
    {"portraitCode", 27, 1, FieldKind::I8, Member(portraitCode)},
    {"townIndex", 28, 1, FieldKind::U8, Member(townIndex)},
    {"documentKind", 29, 1, FieldKind::I8, Member(documentKind)},
    {"enemyNation", 30, 1, FieldKind::I8, Member(enemyNation)},
    {"text", 31, kGovTalkTextSize, FieldKind::Bytes, Member(text)},
    {"documentBody", 12319, kGovDocumentBodySize, FieldKind::Bytes, Member(documentBody)},
    {"choiceTerm", 16415, 1, FieldKind::I8, Member(choiceTerm)},
    {"fameTerm", 16416, 1, FieldKind::I8, Member(fameTerm)},
    {"infamyTerm", 16417, 1, FieldKind::I8, Member(infamyTerm)},
    {"replyKind", 16418, 1, FieldKind::I8, Member(replyKind)},
    {"level", 16419, 1, FieldKind::I8, Member(level)},
};
}  // namespace gov_talk

// The land battle's state block: the fields the landing and the town's dialogs use, the other
// bytes carried as they stand (object words as the save wrote them).
namespace land_battle {
using Record = LandBattleState;
// This is the file offset of the first boat block, exactly where the head's last row ends.
constexpr uint32_t kBoatsAt = 200;
// This one stride is used both in the file and in the struct's boats array. The eight boat rows
// cover 36 bytes, and the tail's first row is the literal 632 = 200 + 12 × 36. The file layout
// therefore holds together only while LandingBoatGroup is 36 bytes.
constexpr uint32_t kBoatSize = sizeof(LandingBoatGroup);
// This is the number of rows per boat, which must match the entries BoatRows returns. AllRows
// multiplies it by the landing-place count to size its array.
constexpr size_t kBoatRowCount = 8;
// BoatMember adds a field's offset within LandingBoatGroup to the local named member that BoatRows
// computes. It only works inside that function and is undefined right after it.
#define BoatMember(field) (member + static_cast<uint32_t>(offsetof(LandingBoatGroup, field)))

// One boat's rows: the same fields at the same places in each of the twelve.
constexpr std::array<FieldSpec, kBoatRowCount> BoatRows(uint32_t boat) {
    // Example, with the 36-byte stride: boat 0 starts at 200, and boat 3 starts at 200 + 3 × 36 =
    // 308, with its x at 328.
    const uint32_t at = kBoatsAt + boat * kBoatSize;
    // The member offset steps by the same stride through the boats array, so the file offset and
    // the memory offset advance together for every boat.
    const uint32_t member = Member(boats) + boat * kBoatSize;
    // The doubled braces aggregate-initialise the std::array's inner array. Every boat's rows
    // carry the same names, so only the offsets tell one boat's rows from another's.
    return {{
        {"boat.counts", at, 14, FieldKind::I16, BoatMember(counts)},
        {"boat.carried14", at + 14, 6, FieldKind::Bytes, BoatMember(carried14)},
        {"boat.x", at + 20, 4, FieldKind::I32, BoatMember(x)},
        {"boat.y", at + 24, 4, FieldKind::I32, BoatMember(y)},
        {"boat.z", at + 28, 4, FieldKind::I32, BoatMember(z)},
        {"boat.shownItem", at + 32, 1, FieldKind::U8, BoatMember(shownItem)},
        {"boat.landIt", at + 33, 1, FieldKind::U8, BoatMember(landIt)},
        {"boat.men", at + 34, 2, FieldKind::I16, BoatMember(men)},
    }};
}
#undef BoatMember

// The head runs from 0 to 200, where the boats begin. The carriedNN rows are Bytes rows read into
// members of those names, keeping the bytes between the named fields. Each counts array is 14
// bytes of I16, seven values. usablePlaces is 12 bytes of U8, and menLeft is two I16 values.
// lastNamedPerson and namedPersons are the head's two SaveId rows.
constexpr FieldSpec kHeadFields[] = {
    {"carried0", 0, 16, FieldKind::Bytes, Member(carried0)},
    {"landingTotals", 16, 14, FieldKind::I16, Member(landingTotals)},
    {"carried30", 30, 4, FieldKind::Bytes, Member(carried30)},
    {"fleetCounts", 34, 14, FieldKind::I16, Member(fleetCounts)},
    {"landingMunitions", 48, 4, FieldKind::I32, Member(landingMunitions)},
    {"shoreCounts", 52, 14, FieldKind::I16, Member(shoreCounts)},
    {"carried66", 66, 4, FieldKind::Bytes, Member(carried66)},
    {"landingGroupCounts", 70, 14, FieldKind::I16, Member(landingGroupCounts)},
    {"carried84", 84, 4, FieldKind::Bytes, Member(carried84)},
    {"townFighterCounts", 88, 14, FieldKind::I16, Member(townFighterCounts)},
    {"carried102", 102, 22, FieldKind::Bytes, Member(carried102)},
    {"menLeft", 124, 4, FieldKind::I16, Member(menLeft)},
    {"carried128", 128, 2, FieldKind::Bytes, Member(carried128)},
    {"usablePlaces", 130, 12, FieldKind::U8, Member(usablePlaces)},
    {"carried142", 142, 2, FieldKind::Bytes, Member(carried142)},
    {"chestPosition", 144, 12, FieldKind::I32, Member(chestPosition)},
    {"hasChest", 156, 1, FieldKind::U8, Member(hasChest)},
    {"landingAshore", 157, 1, FieldKind::U8, Member(landingAshore)},
    {"reembark", 158, 1, FieldKind::U8, Member(reembark)},
    {"carried159", 159, 1, FieldKind::Bytes, Member(carried159)},
    {"lastNamedPerson", 160, 4, FieldKind::SaveId, Member(lastNamedPerson)},
    {"namedPersons", 164, 4, FieldKind::SaveId, Member(namedPersons)},
    {"namedPersonCount", 168, 2, FieldKind::I16, Member(namedPersonCount)},
    {"evaluateNow", 170, 1, FieldKind::U8, Member(evaluateNow)},
    {"carried171", 171, 1, FieldKind::Bytes, Member(carried171)},
    {"menWithLoot", 172, 2, FieldKind::I16, Member(menWithLoot)},
    {"menWithoutLoot", 174, 2, FieldKind::I16, Member(menWithoutLoot)},
    {"menWithPrisoner", 176, 2, FieldKind::I16, Member(menWithPrisoner)},
    {"menWithoutPrisoner", 178, 2, FieldKind::I16, Member(menWithoutPrisoner)},
    {"townSurrendered", 180, 1, FieldKind::U8, Member(townSurrendered)},
    {"carried181", 181, 1, FieldKind::Bytes, Member(carried181)},
    {"townLossPercent", 182, 2, FieldKind::I16, Member(townLossPercent)},
    {"carried184", 184, 2, FieldKind::Bytes, Member(carried184)},
    {"offerDue", 186, 1, FieldKind::U8, Member(offerDue)},
    {"carried187", 187, 3, FieldKind::Bytes, Member(carried187)},
    {"offerAnswer", 190, 1, FieldKind::U8, Member(offerAnswer)},
    {"carried191", 191, 1, FieldKind::Bytes, Member(carried191)},
    {"partyLossPercent", 192, 2, FieldKind::I16, Member(partyLossPercent)},
    {"carried194", 194, 2, FieldKind::Bytes, Member(carried194)},
    {"townMorale", 196, 2, FieldKind::I16, Member(townMorale)},
    {"carried198", 198, 2, FieldKind::Bytes, Member(carried198)},
};

// The tail runs from 632, after the last boat block, to 1048. The 26-byte I16 arrays hold 13
// values each, and the 10-byte landing arrays hold five. shipsNear is 128 bytes of references, 32
// at four bytes. The chest ship, treasury and key building are single references. unused1046 is a
// Zero row that closes the record.
constexpr FieldSpec kTailFields[] = {
    {"carried632", 632, 38, FieldKind::Bytes, Member(carried632)},
    {"liveCounts", 670, 26, FieldKind::I16, Member(liveCounts)},
    {"startCounts", 696, 26, FieldKind::I16, Member(startCounts)},
    {"percentRemaining", 722, 26, FieldKind::I16, Member(percentRemaining)},
    {"townCourage", 748, 26, FieldKind::I16, Member(townCourage)},
    {"capturedCounts", 774, 26, FieldKind::I16, Member(capturedCounts)},
    {"landingStartCounts", 800, 10, FieldKind::I16, Member(landingStartCounts)},
    {"landingLiveCounts", 810, 10, FieldKind::I16, Member(landingLiveCounts)},
    {"landingCourage", 820, 10, FieldKind::I16, Member(landingCourage)},
    {"carried830", 830, 6, FieldKind::Bytes, Member(carried830)},
    {"lootDelay", 836, 4, FieldKind::I32, Member(lootDelay)},
    {"unitCapacity", 840, 4, FieldKind::I32, Member(unitCapacity)},
    {"moneyTaken", 844, 4, FieldKind::I32, Member(moneyTaken)},
    {"jewelsTaken", 848, 4, FieldKind::I32, Member(jewelsTaken)},
    {"carriedMoney", 852, 4, FieldKind::I32, Member(carriedMoney)},
    {"carriedJewels", 856, 4, FieldKind::I32, Member(carriedJewels)},
    {"advisorClipDelay", 860, 4, FieldKind::I32, Member(advisorClipDelay)},
    {"lowestPlace", 864, 1, FieldKind::U8, Member(lowestPlace)},
    {"carried865", 865, 3, FieldKind::Bytes, Member(carried865)},
    {"blinkDelay", 868, 1, FieldKind::U8, Member(blinkDelay)},
    {"blinkPhase", 869, 1, FieldKind::U8, Member(blinkPhase)},
    {"carried870", 870, 4, FieldKind::Bytes, Member(carried870)},
    {"frozen", 874, 1, FieldKind::U8, Member(frozen)},
    {"carried875", 875, 1, FieldKind::Bytes, Member(carried875)},
    {"standingAtSetup", 876, 4, FieldKind::I32, Member(standingAtSetup)},
    {"liveTownPeople", 880, 4, FieldKind::I32, Member(liveTownPeople)},
    {"liveLandingParty", 884, 4, FieldKind::I32, Member(liveLandingParty)},
    {"shipsNearCount", 888, 1, FieldKind::U8, Member(shipsNearCount)},
    {"carried889", 889, 3, FieldKind::Bytes, Member(carried889)},
    {"shipsNear", 892, 128, FieldKind::RefId, Member(shipsNear)},
    {"chestShip", 1020, 4, FieldKind::RefId, Member(chestShip)},
    {"wealthAtLoad", 1024, 4, FieldKind::I32, Member(wealthAtLoad)},
    {"moneyPlaced", 1028, 4, FieldKind::I32, Member(moneyPlaced)},
    {"treasuryRest", 1032, 4, FieldKind::I32, Member(treasuryRest)},
    {"treasury", 1036, 4, FieldKind::RefId, Member(treasury)},
    {"keyBuilding", 1040, 4, FieldKind::RefId, Member(keyBuilding)},
    {"destructibleCount", 1044, 2, FieldKind::I16, Member(destructibleCount)},
    {"unused1046", 1046, 2, FieldKind::Zero},
};

// The head's rows, the twelve boats' and the tail's, in offset order.
constexpr auto AllRows() {
    // The size sums the head's rows, eight rows per landing place, and the tail's rows. Adding a
    // row to either literal table resizes the array without a hand count.
    std::array<FieldSpec, std::size(kHeadFields) + kLandingPlaceCount * kBoatRowCount + std::size(kTailFields)> rows{};
    // next is the write position. It ends equal to the array's size because the loops below write
    // exactly the rows that the size counts. A shortfall would leave default-constructed entries
    // at the end.
    size_t next = 0;
    // Head rows go first, which keeps the whole list in rising offset order.
    for (const FieldSpec& row : kHeadFields) rows[next++] = row;
    // Boats follow in index order, each block kBoatSize past the one before, filling the span from
    // the head's end at 200 to the tail's start at 632.
    for (uint32_t boat = 0; boat < kLandingPlaceCount; ++boat) {
        // BoatRows is constexpr, so each boat's eight rows are built during constant evaluation
        // along with the rest of the array.
        for (const FieldSpec& row : BoatRows(boat)) rows[next++] = row;
    }
    // Tail rows come last, from 632 on, so the final row is the one ending at 1048.
    for (const FieldSpec& row : kTailFields) rows[next++] = row;
    // The array is returned by value and held by kFields below.
    return rows;
}
// As a constexpr variable, kFields is constant-initialised and holds every row before any code
// runs. It then serves as the field list of kSavedLandBattleLayout just as the literal arrays
// serve theirs.
constexpr auto kFields = AllRows();
}  // namespace land_battle

namespace campaign {
using Record = CampaignState;
// The campaign state runs from 0 to 5252. The row after the deposed governors is a literal 5228,
// so the rows abut only while kDeposedGovernorCount is 64 (1132 + 64 × 64 = 5228). prizeBaselines
// is 400 bytes of F32, 100 values, and arrestDate is six bytes of U16, three values.
// startDate.monthToSecond puts six U8 bytes starting at the month member. flagship is this table's
// only SaveId row.
constexpr FieldSpec kFields[] = {
    {"flagship", 0, 4, FieldKind::SaveId, Member(flagship)},
    {"infamy", 4, 4, FieldKind::U32, Member(infamy)},
    {"fame", 8, 4, FieldKind::U32, Member(fame)},
    {"totalGold", 12, 4, FieldKind::U32, Member(totalGold)},
    {"fameAddition", 16, 4, FieldKind::I32, Member(fameAddition)},
    {"fameDeduction", 20, 4, FieldKind::I32, Member(fameDeduction)},
    {"carried24", 24, 12, FieldKind::Bytes, Member(carried24)},
    {"captainName", 36, 64, FieldKind::Bytes, Member(captainName)},
    {"nation", 100, 1, FieldKind::U8, Member(nation)},
    {"audienceFlags", 101, 1, FieldKind::U8, Member(audienceFlags)},
    {"carried102", 102, 2, FieldKind::Bytes, Member(carried102)},
    {"homeTown", 104, 2, FieldKind::I16, Member(homeTown)},
    {"destinationTown", 106, 2, FieldKind::I16, Member(destinationTown)},
    {"currentTown", 108, 2, FieldKind::I16, Member(currentTown)},
    {"carried110", 110, 2, FieldKind::Bytes, Member(carried110)},
    {"seaMapValue", 112, 4, FieldKind::I32, Member(seaMapValue)},
    {"carried116", 116, 4, FieldKind::Bytes, Member(carried116)},
    {"startGold", 120, 4, FieldKind::F32, Member(startGold)},
    {"fameBase", 124, 4, FieldKind::F32, Member(fameBase)},
    {"morale", 128, 1, FieldKind::U8, Member(morale)},
    {"carried129", 129, 3, FieldKind::Bytes, Member(carried129)},
    {"bounty", 132, 4, FieldKind::I32, Member(bounty)},
    {"startDate.year", 136, 2, FieldKind::U16, Member(startDate.year)},
    {"startDate.monthToSecond", 138, 6, FieldKind::U8, Member(startDate.month)},
    {"carried144", 144, 8, FieldKind::Bytes, Member(carried144)},
    // The mission manager: its texts and objects travel in sections 4 and 21.
    {"mission.active", 152, 4, FieldKind::I32, Member(mission.active)},
    {"mission.texts", 156, 20, FieldKind::Zero},
    {"mission.reward", 176, 2, FieldKind::U16, Member(mission.reward)},
    {"mission.pairDifference", 178, 1, FieldKind::U8, Member(mission.pairDifference)},
    {"mission.stateFlags", 179, 1, FieldKind::U8, Member(mission.stateFlags)},
    {"mission.goal", 180, 2, FieldKind::I16, Member(mission.goal)},
    {"mission.missionTown", 182, 2, FieldKind::I16, Member(mission.missionTown)},
    {"mission.options", 184, 5, FieldKind::U8, Member(mission.options)},
    {"mission.doneFlags", 189, 5, FieldKind::U8, Member(mission.doneFlags)},
    {"mission.zero42", 194, 2, FieldKind::Bytes, Member(mission.zero42)},
    {"mission.fleet1Leader", 196, 4, FieldKind::Zero},
    {"mission.fleet1Def", 200, 108, FieldKind::Bytes, Element(mission.fleets, 0, definition)},
    {"mission.fleet3Leader", 308, 4, FieldKind::Zero},
    {"mission.fleet3Def", 312, 108, FieldKind::Bytes, Element(mission.fleets, 1, definition)},
    {"mission.fleet2Leader", 420, 4, FieldKind::Zero},
    {"mission.fleet2Def", 424, 108, FieldKind::Bytes, Element(mission.fleets, 2, definition)},
    {"mission.target", 532, 4, FieldKind::Zero},
    {"mission.targetDef", 536, 60, FieldKind::Bytes, Member(mission.targetDef)},
    {"mission.person", 596, 4, FieldKind::Zero},
    {"mission.personDef", 600, 96, FieldKind::Bytes, Member(mission.personDef)},
    {"audienceValue", 696, 4, FieldKind::I32, Member(audienceValue)},
    {"treasureHead", 700, 4, FieldKind::Zero},
    {"treasureCount", 704, 4, FieldKind::U32, Member(treasureCount)},
    {"carried708", 708, 4, FieldKind::Bytes, Member(carried708)},
    {"letters", 712, 4, FieldKind::Zero},
    {"letterCount", 716, 4, FieldKind::U32, Member(letterCount)},
    {"standing", 720, 4, FieldKind::I32, Member(standing)},
    {"standingAdjustment", 724, 4, FieldKind::I32, Member(standingAdjustment)},
    {"carried728", 728, 4, FieldKind::Bytes, Member(carried728)},
    {"prizeBaselines", 732, 400, FieldKind::F32, Member(prizeBaselines)},
    {"deposedGovernors", 1132, 64 * kDeposedGovernorCount, FieldKind::Bytes, Member(deposedGovernors)},
    {"deposedNext", 5228, 4, FieldKind::I32, Member(deposedNext)},
    {"extraShares", 5232, 4, FieldKind::I32, Member(extraShares)},
    {"audienceValueA", 5236, 4, FieldKind::I32, Member(audienceValueA)},
    {"audienceValueB", 5240, 4, FieldKind::I32, Member(audienceValueB)},
    {"arrestDate", 5244, 6, FieldKind::U16, Member(arrestDate)},
    {"carried5250", 5250, 2, FieldKind::Bytes, Member(carried5250)},
};
}  // namespace campaign

namespace overlay {
using Record = OverlayAnim;
// An overlay record is 44 bytes. Its list links and owner slot are Zero rows. The player's 20
// bytes of animation numbers use the width of the object header's animation row, and the bank is
// read as a BankRow value.
constexpr FieldSpec kFields[] = {
    {"links", 0, 8, FieldKind::Zero},
    {"player", 8, 20, FieldKind::AnimNumbers, Member(player)},
    {"ownerSlot", 28, 4, FieldKind::Zero},
    {"bank", 32, 4, FieldKind::BankRow, Member(bank)},
    {"delay", 36, 4, FieldKind::I32, Member(delay)},
    {"number", 40, 4, FieldKind::I32, Member(number)},
};
}  // namespace overlay

namespace boat {
using Record = BoatRecord;
// A boat record is 96 bytes, the size ObjectImage's boat entries take. The next link is a Zero
// row, and the name is 72 bytes of Bytes, wider than the 64-byte names of the ship and the land
// unit.
constexpr FieldSpec kFields[] = {
    {"next", 0, 4, FieldKind::Zero},
    {"reserved4", 4, 4, FieldKind::U32, Member(reserved4)},
    {"name", 8, 72, FieldKind::Bytes, Member(name)},
    {"hullCondition", 80, 1, FieldKind::U8, Member(hullCondition)},
    {"reserved81", 81, 12, FieldKind::Bytes, Member(reserved81)},
    {"number", 93, 1, FieldKind::U8, Member(number)},
    {"reserved94", 94, 2, FieldKind::Bytes, Member(reserved94)},
};
}  // namespace boat

namespace letter {
using Record = LetterOfMarque;
// A letter of marque is 12 bytes: eight bytes of list links as a Zero row, then four single U8
// fields.
constexpr FieldSpec kFields[] = {
    {"links", 0, 8, FieldKind::Zero},
    {"nation", 8, 1, FieldKind::U8, Member(nation)},
    {"value", 9, 1, FieldKind::U8, Member(value)},
    {"town", 10, 1, FieldKind::U8, Member(town)},
    {"carried", 11, 1, FieldKind::U8, Member(carried)},
};
}  // namespace letter

namespace treasure {
using Record = TreasureRecord;
// A treasure record is eight link bytes as a Zero row, then an I32 place and four U32 amounts
// (buried and lost pesos and jewels), ending at 28.
constexpr FieldSpec kFields[] = {
    {"links", 0, 8, FieldKind::Zero},
    {"place", 8, 4, FieldKind::I32, Member(place)},
    {"pesosBuried", 12, 4, FieldKind::U32, Member(pesosBuried)},
    {"jewelsBuried", 16, 4, FieldKind::U32, Member(jewelsBuried)},
    {"pesosLost", 20, 4, FieldKind::U32, Member(pesosLost)},
    {"jewelsLost", 24, 4, FieldKind::U32, Member(jewelsLost)},
};
}  // namespace treasure

namespace pool {
using Record = SpoilsPool;
// The quay pool's head runs from 0 to 124. The officer, passenger and prisoner counts are I32, as
// are the mission-person and boat counts at the end. The men and arms counts and pesos are U32,
// while munitions and the 14 goods values are F32. The words at 0, 16 and 52 are Zero rows.
constexpr FieldSpec kFields[] = {
    {"reserved0", 0, 4, FieldKind::Zero},
    {"officers", 4, 4, FieldKind::I32, Member(officers)},
    {"passengers", 8, 4, FieldKind::I32, Member(passengers)},
    {"prisoners", 12, 4, FieldKind::I32, Member(prisoners)},
    {"reserved16", 16, 4, FieldKind::Zero},
    {"troops", 20, 4, FieldKind::U32, Member(troops)},
    {"gunners", 24, 4, FieldKind::U32, Member(gunners)},
    {"sailors", 28, 4, FieldKind::U32, Member(sailors)},
    {"cannons", 32, 4, FieldKind::U32, Member(cannons)},
    {"muskets", 36, 4, FieldKind::U32, Member(muskets)},
    {"pistols", 40, 4, FieldKind::U32, Member(pistols)},
    {"grenades", 44, 4, FieldKind::U32, Member(grenades)},
    {"munitions", 48, 4, FieldKind::F32, Member(munitions)},
    {"reserved52", 52, 4, FieldKind::Zero},
    {"pesos", 56, 4, FieldKind::U32, Member(pesos)},
    {"goods", 60, 56, FieldKind::F32, Member(goods)},
    {"missionPersonCount", 116, 4, FieldKind::I32, Member(missionPersonCount)},
    {"boatCount", 120, 4, FieldKind::I32, Member(boatCount)},
};
}  // namespace pool
#undef Member
#undef Item
#undef Element

// Every saved object starts with this 160-byte header and is followed by a tail read with one of
// the layouts below. Each tail's rows begin at 160, so each tail's size is the whole record's,
// header included.
const RecordLayout kSavedObjectHeaderLayout = {"WorldObject", 160, object_header::kFields};
// The ship record is 1552 bytes in all, 1392 past the header. Cargo is 56 bytes of F32 (14
// values), contacts is 256 bytes of SaveId (64 at four bytes), and the hull outline is 152 bytes
// of I32 (38 values). The fleet and group links are ShipId rows. leaderOrCount, boatsOrMotherShip,
// attackPath, radar, popup and groupLeaderOrCount are Zero rows.
const RecordLayout kSavedShipTailLayout = {"ShipObject", 1552, ship::kFields};
// The effect record is 300 bytes, 140 past the header.
const RecordLayout kSavedEffectTailLayout = {"Effect", 300, effect::kFields};
// The carriable record is 216 bytes, 56 past the header, ending just after the carrier word.
const RecordLayout kSavedCarriableTailLayout = {"CarriableObject", 216, carriable::kFields};
// The land unit record is 888 bytes, 728 past the header. Its route points follow it in the file
// as a separate block.
const RecordLayout kSavedLandUnitTailLayout = {"LandUnit", 888, land_unit::kFields};
// The building record is 480 bytes, 320 past the header. Its door, blocked-area and fire-point
// blocks follow it in the file.
const RecordLayout kSavedBuildingTailLayout = {"Building", 480, building::kFields};
// The beacon record is 316 bytes, 156 past the header.
const RecordLayout kSavedBeaconTailLayout = {"Beacon", 316, beacon::kFields};
// The town prop record is 164 bytes, only four past the header.
const RecordLayout kSavedTownPropTailLayout = {"TownProp", 164, town_prop::kFields};
// The ball's own table past the object header.
const RecordLayout kSavedCannonballTailLayout = {"Cannonball", 184, kCannonballLayout.fields.subspan(1)};
// The campaign state is sized by kCampaignStateSize. Its mission fleet definitions are written in
// the order fleet1, fleet3, fleet2, and the table sends them to fleet elements 0, 1 and 2 in that
// file order. The fleet leader words and the target and person words are Zero rows, while their
// definitions are read as Bytes. The treasure and letter heads are also Zero rows, but their
// counts are read.
const RecordLayout kSavedCampaignLayout = {"CampaignState", kCampaignStateSize, campaign::kFields};
// The overlay record is 44 bytes; its last row, number, ends there.
const RecordLayout kSavedOverlayLayout = {"OverlayAnim", 44, overlay::kFields};
// The boat record is 96 bytes, one entry of a ship's boat list.
const RecordLayout kSavedBoatLayout = {"BoatRecord", 96, boat::kFields};
// The letter of marque is 12 bytes.
const RecordLayout kSavedLetterLayout = {"LetterOfMarque", 12, letter::kFields};
// The treasure record's rows end at 28, and kTreasureRecordSize gives the record size.
const RecordLayout kSavedTreasureLayout = {"TreasureRecord", kTreasureRecordSize, treasure::kFields};
// The pool head's rows end at 124, and kSavedPoolHeadSize gives the record size.
const RecordLayout kSavedPoolHeadLayout = {"SpoilsPool", kSavedPoolHeadSize, pool::kFields};
// The land battle layout uses the rows AllRows assembled; the tail's last row ends at 1048.
const RecordLayout kSavedLandBattleLayout = {"LandBattleState", kLandBattleSize, land_battle::kFields};
// The port state is 56 bytes, ending with the second rumour index.
const RecordLayout kSavedPortStateLayout = {"PortState", 56, port_state::kFields};
// The prize court layout covers the purchase record, whose rows end at 108.
const RecordLayout kSavedPrizeCourtLayout = {"PrizeCourtBlock", kPrizeCourtSize, prize_court::kFields};
// The governor audience rows end at 16420, given the three size constants that the table's literal
// offsets assume.
const RecordLayout kSavedGovTalkLayout = {"GovernorTalkState", kGovTalkStateSize, gov_talk::kFields};
