/*
 * Runs the three parley windows of a meeting with an AI fleet (food, escort and news) through one
 * shared Handle: on opening it starts a fresh parley text, pauses the sailing screen and fills the
 * window; on a click it reads the parties again and settles the offer. The parties come from the
 * player's live flagship and its partner, with the partner used only while gParley.partner still
 * resolves to that ship. Every outcome passes through EndParley, which marks the fleet as
 * parleyed, lowers both signals and resets the sailing screen's signal panel; an accepted escort
 * also fades to the voyage screen.
 */
#include "seamap/parley_popups.h"

#include <algorithm>
#include <cmath>

#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/goods.h"
#include "runtime/screen_fade.h"
#include "runtime/towns.h"
#include "seamap/parley_news.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"
#include "seamap/voyage_screen.h"
#include "ships/ai_parley.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// Element ids shared by the parley windows: the text, then the Accept and Decline buttons.
constexpr int32_t kTextId = 1;
constexpr int32_t kAcceptId = 2;
constexpr int32_t kDeclineId = 3;
constexpr int kSignalFlagBox = 3;
// The flag box value for no signal chosen, handed to Sail_SetFlagBoxPending for box 3 when a
// parley ends.
constexpr int32_t kNoSignalSelected = -2;
// Values of gSceneMode: 2 lets the sailing screen run, 0 holds it paused during the parley.
constexpr int32_t kSailingScene = 2;
constexpr int32_t kPausedScene = 0;
// The escort price stored when the captain turns the player away for lack of pesos; Accept then
// only ends the parley.
constexpr int32_t kNoEscortDeal = -1;

// The two sides of the open parley: the player's flagship and the leader its partner word names,
// the latter only while it is the fleet the window opened for and has not been destroyed since.
struct Parties {
    ShipObject* flagship = nullptr;
    ShipObject* leader = nullptr;
};

Parties CurrentParties() {
    // Without a live flagship both parties stay null. The leader is kept only when gParley.partner
    // still resolves to the flagship's partner, so a partner from another parley or one that has
    // gone yields a null leader.
    Parties parties;
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return parties;
    parties.flagship = Ship_From(flagship);
    ShipObject* partner = parties.flagship->partner;
    if (partner && Obj_Resolve(gParley.partner) == Ship_Object(partner)) parties.leader = partner;
    return parties;
}

// The player began the parley when the flagship flies the hail signal; each window's text and the
// direction of any trade depend on it.
bool PlayerHailed(const Parties& parties) { return parties.flagship->signal == SIGNAL_HAIL; }

// The price of tons of rations at twice their base value, in whole pesos.
int64_t FoodPrice(float tons) {
    // Example: a base value of 12.5 makes 1 ton cost 25 pesos. NaN gives 0, and the value is
    // clamped to plus or minus 1e15 before the cast so it stays within int64_t; the cast drops any
    // fraction.
    const double pesos = 2.0 * static_cast<double>(gGoodBaseValue[kGoodRations]) * static_cast<double>(tons);
    if (std::isnan(pesos)) return 0;
    return static_cast<int64_t>(std::clamp(pesos, -1e15, 1e15));
}

void ShowText(UiWindow* window) {
    UiElement* text = Ui_FindWindowElement(window, kTextId);
    if (!text) return;
    text->flags |= EF_HEAP_TEXT;
    // The text element gets a heap buffer of the parley text's size, reallocated only when its
    // size differs, before the text is set with the heap flag.
    if (text->heapText.size() != kParleyTextSize) Ui_AllocHeapText(text, kParleyTextSize);
    Ui_SetElementText(text, gParley.text.data(), true);
}

void ShowDecline(UiWindow* window, bool shown) {
    UiElement* decline = Ui_FindWindowElement(window, kDeclineId);
    if (!decline) return;
    if (shown) {
        Ui_ShowElement(decline);
    } else {
        Ui_HideElement(decline);
    }
}

// The sailing screen's signal buttons and message line back to rest.
void ResetSignalPanel() {
    UiWindow* root = gScreenRootWindow;
    if (!root) return;
    for (int32_t id : kSailSignalButtonIds) {
        if (UiElement* button = Ui_FindWindowElement(root, id)) Ui_ClearState2(button);
    }
    if (UiElement* line = Ui_FindWindowElement(root, kSailMessageLineId)) {
        // The heap flag is passed on only when the line actually holds a heap buffer.
        Ui_SetElementText(line, "", (line->flags & EF_HEAP_TEXT) && !line->heapText.empty());
    }
}

// The parley ends: the window closes, the fleet has held its parley, the signals come down and,
// unless the voyage screen follows, the sailing screen runs again.
void EndParley(UiWindow* window, const Parties& parties, bool resumeSailing = true) {
    // The window closes first; either party may be null and is then skipped, so this also serves a
    // partner that has gone.
    Ui_CloseWindow(window);
    if (parties.leader) {
        parties.leader->aiFlags |= AIF_PARLEY_HELD;
        parties.leader->signal = SIGNAL_NONE;
    }
    if (parties.flagship) {
        parties.flagship->partner = nullptr;
        parties.flagship->signal = SIGNAL_NONE;
    }
    // With the flagship's partner already cleared above, a later CurrentParties finds no leader.
    gParley.partner = ObjRef{};
    Sail_SetFlagBoxPending(kSignalFlagBox, kNoSignalSelected);
    // Sailing stays paused when resumeSailing is false, because the voyage screen follows.
    if (resumeSailing) gSceneMode = kSailingScene;
    ResetSignalPanel();
}

void EndAndStop(UiWindow* window, const Parties& parties) {
    EndParley(window, parties);
    Parley_StopFlagship(parties.flagship);
}

// The open event's common start: a fresh text and the sailing screen paused. Without a live
// partner whose town bytes name places there is nothing to talk about: the parley ends at once.
bool BeginOpen(UiWindow* window, Parties* parties) {
    *parties = CurrentParties();
    // The parley text starts fresh on every opening.
    Parley_BeginText();
    gSceneMode = kPausedScene;
    const ShipObject* leader = parties->leader;
    // Both town bytes must index gTownNames, since the escort text names the destination and the
    // news names the last town; otherwise the parley closes at once.
    if (leader && leader->destinationTown < kTownCount && leader->lastTown < kTownCount) return true;
    EndParley(window, *parties);
    return false;
}

void OfferFood(const char* oneTon, const char* threeTons, int32_t held) {
    // Example: a held count of 3 or less offers 1 ton and 4 or more offers 3; the amount offered
    // stays in gParley.foodTons for the trade.
    if (held <= 3) {
        Parley_Append(oneTon);
        Parley_AppendNumber(FoodPrice(1.0f));
        gParley.foodTons = 1.0f;
    } else {
        Parley_Append(threeTons);
        Parley_AppendNumber(FoodPrice(3.0f));
        gParley.foodTons = 3.0f;
    }
}

void OpenFood(UiWindow* window, const Parties& parties) {
    const bool hailed = PlayerHailed(parties);
    // The rations counted are those of the side asked for food: the player's fleet when the player
    // hailed, the other fleet when the player asked.
    const int32_t held = Parley_FleetRations(hailed ? parties.flagship : parties.leader);
    // Zero means no offer: Decline stays hidden, and Accept then trades zero tons at a price of
    // zero.
    gParley.foodTons = 0.0f;
    if (!hailed) {
        Parley_Append("Vous demandez des vivres pour votre équipage souffrant.  ");
        if (held <= 0) {
            Parley_Append("Le capitaine aimerait vous aider mais n'a que la ration nécessaire pour ses hommes à bord.");
        } else {
            OfferFood("Le capitaine, dans sa grande miséricorde, vous offre une tonne de ration pour la somme de ",
                      "Le capitaine, dans sa grande miséricorde, vous offre trois tonnes de ration pour la somme de ",
                      held);
            Parley_Append(" pesos.");
        }
    } else if (held <= 0) {
        Parley_Append(
            "Le capitaine demande de la ration pour son équipage affamé, mais il n'y en a plus à bord de "
            "votre flotte.");
    } else {
        OfferFood(
            "Le capitaine du vaisseau frappé par la famine en appelle à votre miséricorde pour une simple tonne "
            "de ration. Il offre de vous payer ",
            "Le capitaine du vaisseau frappé par la famine en appelle à votre miséricorde pour trois tonnes de "
            "ration. Il offre de vous payer ",
            held);
        Parley_Append(" pesos.");
    }
    ShowDecline(window, gParley.foodTons > 0.0f);
    ShowText(window);
}

// The food changes hands. A player who asked and cannot pay in full gets nothing and pays nothing.
void TradeFood(const Parties& parties) {
    const float tons = gParley.foodTons;
    const int64_t price = FoodPrice(tons);
    // When the player hailed, the other fleet gets the rations from the flagship's fleet and the
    // flagship is paid.
    if (PlayerHailed(parties)) {
        Ship_AddCargo(parties.leader, kGoodRations, tons);
        Parley_AddPesos(parties.flagship, price);
        Parley_TakeRations(parties.flagship, tons);
        return;
    }
    if (Parley_FleetPesos(parties.flagship) < price) return;
    Ship_AddCargo(parties.flagship, kGoodRations, tons);
    Parley_AddPesos(parties.leader, price);
    Parley_TakeRations(parties.leader, tons);
    Parley_PayPesos(parties.flagship, price);
}

void ClickFood(UiWindow* window, const Parties& parties, int32_t id) {
    if (id == kAcceptId) {
        TradeFood(parties);
        EndAndStop(window, parties);
    } else if (id == kDeclineId && gParley.foodTons > 0.0f) {
        EndAndStop(window, parties);
    }
}

void OpenEscort(UiWindow* window, const Parties& parties) {
    const uint8_t town = parties.leader->destinationTown;
    // Prices run in steps of 50 from 50 to 950 pesos, as the modulo gives 0 to 18.
    const int32_t price = 50 * (Rand_Next() % 19 + 1);
    if (PlayerHailed(parties)) {
        Parley_Append("Le capitaine de la flotte demande que vous l'escortiez jusqu'au port de ");
        Parley_AppendBytes(gTownNames[town]);
        Parley_Append(
            ".  Il offre de vous remercier en vous fournissant le ravitaillement nécessaire au voyage et de "
            "rémunérer votre temps pour la somme de ");
        Parley_AppendNumber(price);
        Parley_Append(" pesos.");
        gParley.voyageEscort = town;
        gParley.escortPrice = price;
    } else {
        Parley_Append("Le capitaine accepte votre requête et vous propose de vous mener sains et saufs au port de ");
        Parley_AppendBytes(gTownNames[town]);
        Parley_Append(" ");
        // Storing the destination as -1 - town marks that the player asked, and StartVoyage turns
        // it back: town 5 is stored as -6.
        gParley.voyageEscort = -1 - town;
        if (Parley_FleetPesos(parties.flagship) < price) {
            Parley_Append(
                ".  Néanmoins, lorsqu'il apparaît clair que vous n'avez que très peu de liquidités à bord, il "
                "vous souhaite bonne fortune et part sans vous.");
            // The captain refuses, so Accept only ends the parley without any payment.
            gParley.escortPrice = kNoEscortDeal;
        } else {
            Parley_Append(
                ".  Il vous dispense généreusement de lui fournir le ravitaillement nécessaire au voyage, mais "
                "insiste sur une récompense digne de la longueur et des dangers du voyage. Il demande la somme "
                "de ");
            Parley_AppendNumber(price);
            Parley_Append(" pesos.");
            gParley.escortPrice = price;
        }
    }
    ShowText(window);
}

// The two fleets sail together on the voyage screen: it learns the destination and who escorts.
void StartVoyage(UiWindow* window, const Parties& parties) {
    const int32_t escort = gParley.voyageEscort;
    // Example: -6 gives town 5, while gVoyageText keeps the signed value with its sign.
    gVoyageTown = static_cast<int16_t>(escort >= 0 ? escort : -1 - escort);
    gVoyageText = escort;
    // The next screen is set before the fade starts, and EndParley is told not to resume sailing.
    gNextScreenInit = Voyage_Enter;
    Screen_FadeToBlack();
    EndParley(window, parties, false);
}

void ClickEscort(UiWindow* window, const Parties& parties, int32_t id) {
    // Branch order matters: a hailed Accept is paid before the refusal case is checked, and a
    // hailed parley never stores the refusal price. Declining stops the flagship only when the
    // player hailed.
    const bool hailed = PlayerHailed(parties);
    if (id == kDeclineId) {
        EndParley(window, parties);
        if (hailed) Parley_StopFlagship(parties.flagship);
    } else if (id == kAcceptId && hailed) {
        Parley_AddPesos(parties.flagship, gParley.escortPrice);
        StartVoyage(window, parties);
    } else if (id == kAcceptId && gParley.escortPrice == kNoEscortDeal) {
        EndParley(window, parties);
    } else if (id == kAcceptId) {
        Parley_PayPesos(parties.flagship, gParley.escortPrice);
        StartVoyage(window, parties);
    }
}

void OpenNews(UiWindow* window, const Parties& parties) {
    Parley_ComposeNews(parties.leader, PlayerHailed(parties));
    ShowText(window);
}

void ClickNews(UiWindow* window, const Parties& parties, int32_t id) {
    // Any other id is ignored and the window stays open.
    if (id == kAcceptId) EndAndStop(window, parties);
}

using OpenFn = void (*)(UiWindow* window, const Parties& parties);
using ClickFn = void (*)(UiWindow* window, const Parties& parties, int32_t id);

// A click with no live partner ends the parley with nothing moved.
int Handle(UiEvent* event, OpenFn open, ClickFn click) {
    // Returns 0 for every event. Clicks read the parties again, so a partner lost since the
    // opening ends the parley without calling the window's click step.
    if (event->code == UIEV_OPENED) {
        Parties parties;
        if (BeginOpen(event->window, &parties)) open(event->window, parties);
    } else if (event->code == UIEV_ACTIVATED && event->element) {
        const Parties parties = CurrentParties();
        if (parties.leader) {
            click(event->window, parties, event->element->id);
        } else {
            EndParley(event->window, parties);
        }
    }
    return 0;
}
}  // namespace

// The three popups share Handle and differ only in their open and click steps.
int Ai_HandleFoodPopup(UiEvent* event) { return Handle(event, OpenFood, ClickFood); }

int Ai_HandleEscortPopup(UiEvent* event) { return Handle(event, OpenEscort, ClickEscort); }

int Ai_HandleInfoPopup(UiEvent* event) { return Handle(event, OpenNews, ClickNews); }
