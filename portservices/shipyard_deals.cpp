/*
 * Runs the yard's two yes-or-no questions: buying the selected offer and selling the selected
 * fleet entry. Opening a question takes the handlers off the trading and side bar windows and
 * writes the question and its two answers. A close request puts those handlers back and closes the
 * window, so every way out of a question ends there. After a yes, Purchase or Sale moves the entry
 * between gYardOffers and gYardFleet. It moves whole pesos between the player's gold, gYardGold,
 * gYardFunds and the town's yard cash, changes gYardCapacity, and resets that list's selection to
 * 0 before redrawing the panel.
 */
#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "portservices/shipyard.h"
#include "portservices/shipyard_panels.h"
#include "portservices/yard_trade_panel.h"
#include "runtime/campaign.h"
#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_ring.h"
#include "ships/player_fleet.h"
#include "ships/ship_boats.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"
#include "ships/spoils_pool.h"

namespace yard_deals {
enum QuestionId : int32_t { Q_TEXT = 1, Q_YES = 2, Q_NO = 3 };
constexpr int32_t kEnterKey = 13;
constexpr int32_t kEscapeKey = 27;
constexpr int32_t kMateComments = 6;
constexpr uint8_t kListHeading = 96;
constexpr uint32_t kCarriedFlags = 0x401;
// The purchase record's word of rowing boats bought.

UiWindow* Trade() { return Port_Window(PW_BUY_SHIP); }

// Takes the handlers off the trading and side bar windows while a question is up. Either window
// may be absent, and then it is skipped.
void Detach() {
    if (UiWindow* trade = Trade()) trade->handler = nullptr;
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = nullptr;
}

// Undoes Detach and then closes the question. Both handlers run this on a close request, so a yes,
// a no and a sale refused for the last ship all restore the two windows.
void Reattach(UiWindow* window) {
    if (UiWindow* trade = Trade()) trade->handler = Yard_BuySellHandler;
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
    Ui_CloseWindow(window);
}

// Elements 1, 2 and 3 of the question window hold the question, the yes answer and the no answer.
void Ask(UiWindow* window, const char* question) {
    Detach();
    Port_SetText(window, Q_TEXT, question);
    Port_SetText(window, Q_YES, "Oui");
    Port_SetText(window, Q_NO, "Non");
}

// The first mate remarks on the deal six times in ten.
void MateComment() {
    // r runs 0..9, and only 0..5 play a clip; for example r = 3 requests qmack4.smk.
    const int r = Rand_Next() % 10;
    if (r >= kMateComments) return;
    char path[32];
    std::snprintf(path, sizeof path, "gfx/ad/qm/qmack%d.smk", r + 1);
    Advisor_RequestClip(path, false, false, nullptr, 0);
}

// Widened to 64 bits before multiplying by kLoadPerTon, so a large capacity entry cannot overflow.
int64_t HoldOf(const ShipObject* ship) { return int64_t{gTuning.holdCapacity[Ship_ClassRow(ship)]} * kLoadPerTon; }

// Clamped to 0..UINT32_MAX, so taking off a hold larger than the current capacity leaves 0 rather
// than wrapping.
void MoveCapacity(int64_t amount) {
    gYardCapacity = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{gYardCapacity} + amount, 0, UINT32_MAX));
}

int32_t FleetCount() {
    int32_t count = 0;
    PlayerFleet_ForEach([&](ShipObject*) { ++count; });
    return count;
}

// A ship's price moves as the whole pesos shown, so that the gold and the yard's funds agree.
void Pay(double price) {
    // Truncated once and the same integer is used four times; a price of 1234.9 moves 1234 in
    // every balance.
    const int32_t whole = Yard_ToInt(price);
    Camp_SpendGold(static_cast<float>(whole));
    gYardGold = Yard_ToInt(static_cast<double>(gYardGold) - whole);
    gYardFunds = Yard_ToInt(static_cast<double>(gYardFunds) + whole);
    Yard_MoveTownFunds(whole);
}

// The price is read before the offer entry is erased, and the erase uses gYardOfferSel, which
// Purchase has already checked against the list's size. The boat is added to the quay pool, and
// its offer object is destroyed. A fresh list boat then enters the fleet list with an empty ship
// reference and kYardBoatValue.
void BuyBoat(const YardOffer& offer) {
    Spoils_AddBoat(gDockPool);
    ShipObject* object = offer.Object();
    const double price = offer.price;
    gYardOffers.erase(gYardOffers.begin() + gYardOfferSel);
    if (object) Obj_Destroy(&object->header);
    Pay(price);
    if (ShipObject* boat = Yard_MakeListBoat())
        gYardFleet.push_back({Obj_MakeRef(&boat->header), ObjRef{}, kYardBoatValue});
    PrizeCourt_AddCount(gPrizeCourt.boats, 1);
}

// The ship is listed twice under one reference, as object and as ship, with its sale value. With a
// live flagship it takes the flagship's position and joins its fleet; without one it is only paid
// for. Capacity grows by the ship's hold.
void BuyShip(const YardOffer& offer, ShipObject* ship) {
    const double price = offer.price;
    const ObjRef ref = Obj_MakeRef(&ship->header);
    gYardFleet.push_back({ref, ref, Yard_ShipSaleValue(ship)});
    if (WorldObject* flagship = Camp_LiveFlagship()) {
        ship->header.x = flagship->x;
        ship->header.y = flagship->y;
        Pay(price);
        Fleet_Join(ship, Ship_From(flagship));
    } else {
        Pay(price);
    }
    gYardOffers.erase(gYardOffers.begin() + gYardOfferSel);
    MoveCapacity(HoldOf(ship));
}

// Redraws the trading panel after a deal and enables elements 51 and 52 again.
void ShowAfterDeal(UiWindow* trade) {
    Yard_RefreshArmsRows(trade);
    Yard_ShowFleetEntry(trade);
    Yard_ShowOffer(trade);
    Yard_ShowMoney(trade);
    Yard_Enable(trade, 51, true);
    Yard_Enable(trade, 52, true);
    Yard_RefreshArmsRows(trade);
    Yard_SetWealthIcons(trade, 200, 201);
}

// Works on a copy of the selected offer, so the copy stays valid after BuyShip or BuyBoat erases
// the entry. A full fleet is checked before gold, so a player short of both sees the fleet-full
// window.
void Purchase() {
    UiWindow* trade = Trade();
    if (gYardOfferSel < gYardOffers.size()) {
        const YardOffer offer = gYardOffers[gYardOfferSel];
        // kYardFleetSlots is 12, so with 12 ships the purchase stops here.
        if (FleetCount() >= kYardFleetSlots) {
            Port_OpenCentred(Port_Window(PW_FLEET_FULL));
        } else if (Camp_TotalGold() < offer.price) {
            Advisor_RequestClip("gfx/ad/qm/nocash.smk", true, false, nullptr, 0);
        } else {
            ShipObject* ship = offer.Ship();
            if (ship)
                BuyShip(offer, ship);
            else
                BuyBoat(offer);
            // The erased entry shifts later offers down, so the selection returns to the first
            // offer.
            gYardOfferSel = 0;
            ShowAfterDeal(trade);
        }
    }
    // Runs on every path, including a refused deal or an out-of-range selection.
    Yard_ShowSelections(trade);
}

// A boat entry leaves the quay's boats first, else a boat of the first ship carrying one.
void TakeAwayBoat() {
    if (gDockPool.boatCount > 0) {
        Spoils_RemoveBoatAt(gDockPool, 0);
        return;
    }
    bool taken = false;
    // The taken flag makes later ships return early, so at most one boat leaves even if several
    // ships carry one.
    PlayerFleet_ForEach([&](ShipObject* ship) {
        if (taken || ship->boatCount == 0) return;
        if (BoatRecord* boat = Ship_TakeBoat(ship, 0)) {
            Ship_FreeBoatRecord(boat);
            taken = true;
        }
    });
}

// The sold ship is unloaded onto the quay and then moved to the carried objects, out of the world.
void EmptyOntoQuay(ShipObject* ship) {
    FleetMove_UnloadShip(ship, true);
    ship->header.flags |= kCarriedFlags;
    Obj_MoveToCarriedList(&ship->header);
}

// Does nothing when the selection is past the list. A ship is never sold when it is the list's
// only ship; boat entries do not count toward that. When the yard's funds are short, only the
// click sound plays.
void Sale(const UiEvent* event, UiWindow* window) {
    if (gYardFleetSel >= gYardFleet.size()) return;
    const YardOffer entry = gYardFleet[gYardFleetSel];
    ShipObject* ship = entry.Ship();
    if (ship && Yard_ListedShips().size() <= 1) {
        Port_Click(event, 0);
        Advisor_RequestClip("gfx/ad/qm/qlastship.smk", false, false, nullptr, 0);
        Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
        return;
    }
    if (gYardFunds < entry.price) {
        Port_Click(event, 0);
        return;
    }
    // From here the sale always completes: money moves back the other way of Pay, and the entry
    // returns to the offers.
    Port_Click(event, 2);
    if (ship) EmptyOntoQuay(ship);
    const int32_t value = Yard_ToInt(entry.price);
    Camp_AddGold(static_cast<float>(value));
    gYardGold = Yard_ToInt(static_cast<double>(gYardGold) + value);
    gYardFunds = Yard_ToInt(static_cast<double>(gYardFunds) - value);
    Yard_MoveTownFunds(-static_cast<double>(value));
    if (ShipObject* sold = entry.Object()) {
        // The entry's two references are kept as they are, so a boat entry, whose ship reference
        // is empty, becomes a boat offer again at the yard's price.
        gYardOffers.push_back({entry.object, entry.ship, Yard_ShipPrice(sold)});
        Ship_ResetMasts(sold);
        Ship_ResetGunDecks(sold);
        Yard_SetShipSprite(0, kListHeading, sold);
    }
    // A ship entry leaves the fleet and takes its hold off the capacity. A boat entry has no ship
    // of its own, so a real boat is taken from the quay or a ship instead.
    if (ship) {
        Fleet_Leave(ship);
        MoveCapacity(-HoldOf(ship));
    } else {
        TakeAwayBoat();
    }
    UiWindow* trade = Trade();
    Yard_RefreshArmsRows(trade);
    // The entry is erased only after everything above has read it.
    gYardFleet.erase(gYardFleet.begin() + gYardFleetSel);
    gYardFleetSel = 0;
    ShowAfterDeal(trade);
    // Both arms counts are set to the fresh count, so the sale also becomes the new baseline that
    // the arms trade compares against.
    gYardArms = gYardArmsAtOpen = Yard_CountArms();
    Yard_RefreshArmsRows(trade);
    Yard_SetWealthIcons(trade, 200, 201);
    Yard_ShowSelections(trade);
}

// True only for a release event on an element with the given id.
bool Answered(const UiEvent* event, int32_t id) {
    return event->code == UIEV_RELEASED && event->element && event->element->id == id;
}

// Enter, Y or y answers yes; Escape, N or n answers no; any other key gives 0, which matches
// neither answer.
int32_t KeyButton(int32_t key) {
    if (key == kEnterKey || key == 'Y' || key == 'y') return Q_YES;
    if (key == kEscapeKey || key == 'N' || key == 'n') return Q_NO;
    return 0;
}
}  // namespace yard_deals

// Returns 1 only for the close request, after the windows are reattached; every other event
// returns 0.
int Yard_ConfirmBuyHandler(UiEvent* event) {
    using namespace yard_deals;
    UiWindow* window = event->window;
    if (event->code == UIEV_OPENED) {
        Ask(window, "Souhaitez-vous acheter ce navire ?");
    } else if (event->code == UIEV_CLOSE_REQUEST) {
        Reattach(window);
        return 1;
    } else if (Answered(event, Q_NO)) {
        Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
    } else if (Answered(event, Q_YES)) {
        MateComment();
        Purchase();
        Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
    }
    return 0;
}

int Yard_ConfirmSellHandler(UiEvent* event) {
    using namespace yard_deals;
    UiWindow* window = event->window;
    int32_t button = 0;
    if (event->code == UIEV_OPENED) {
        Ask(window, "Souhaitez-vous vendre ce navire ?");
        // Only the sell question adds the key flag, so only it takes keyboard answers.
        window->flags |= static_cast<uint32_t>(UIEV_KEY);
        return 0;
    }
    if (event->code == UIEV_CLOSE_REQUEST) {
        Reattach(window);
        return 1;
    }
    if (event->code == UIEV_KEY) {
        button = KeyButton(event->value);
        // A key answer also changes the state of the matching button element before it is acted on
        // like a click.
        if (button) Ui_SetState2(Ui_FindWindowElement(window, button));
    } else if (event->code == UIEV_RELEASED && event->element) {
        button = event->element->id;
    }
    if (button == Q_NO) {
        Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
    } else if (button == Q_YES) {
        MateComment();
        Sale(event, window);
        // On the last-ship path Sale has already sent a close request, and Reattach has closed the
        // window. The existence and open check keeps that window from being sent a second request.
        if (Ui_WindowExists(window) && (window->flags & WF_OPEN)) Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
    }
    return 0;
}
