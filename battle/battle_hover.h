#pragma once
// What the battle screen tells of the object under the mouse: a tooltip with its name, or, for
// an enemy ship a captain of the fleet can judge, the "ShipInfo" window.
#include <string>

struct WorldObject;

// The tooltip of an object in the world view (Windows-1252); empty when it shows none.
std::string Battle_HoverText(const WorldObject* object);
// Once a step: closes "ShipInfo", then shows what gPickedObject calls for while the mouse is over
// "BattleScreen"; elsewhere it only closes "ShipInfo".
void Battle_ShowHoverInfo();
