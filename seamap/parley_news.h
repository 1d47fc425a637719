#pragma once
// The news a captain gives in a parley: his last port with its governor's rumour, his nation's
// diplomacy and the news from home, and the trade intelligence of that port, which the player's
// map learns.
struct ShipObject;

// Appends the news of the leader's last town (0..84) to the parley text; the player invited the
// other captain when hailed is true.
void Parley_ComposeNews(const ShipObject* leader, bool hailed);
