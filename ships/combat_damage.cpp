#include "ships/combat_damage.h"

#include <algorithm>

#include "ships/ship_object.h"

void Combat_DamageDeck(ShipObject* ship, uint32_t deck, int32_t amount, int32_t, bool) {
    if (deck >= ship->decks.size() || amount <= 0) return;
    uint8_t& condition = ship->decks[deck].condition;
    condition = static_cast<uint8_t>(condition - std::min<int32_t>(amount, condition));
}
