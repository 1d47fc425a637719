// The logbook's crew page: the fleet's men (those waiting on the quay too), how long its
// provisions last them, the shares of the plunder and the crew's loyalty.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "economy/econ_tables.h"
#include "economy/provision_level.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook_fleet.h"
#include "frontend/logbook_pages.h"
#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/plunder_share.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// Every ship of the fleet counts, however long a hostile ring claims to be.
constexpr int32_t kCrewMostShips = 4096;
// Adds the men waiting on the quay (gDockPool) to the crews of the ships that Logbook_FleetShips
// returns, and sums four provisions per ship in whole tons. Each time the page opens it first puts
// the fixed labels into elements 100 to 1600, then writes each figure into elements 1 to 16.
// Nothing is kept between openings, so every figure is taken from the state at that opening.
// Loyalty reads 4 per point of standing and 100 from this standing up; a standing of 20 shows 80.
constexpr int32_t kCrewFullLoyaltyStanding = 26;

// Pairs a label element's id with its fixed text; the figures themselves go to ids 1 to 16.
struct CrewPageLabel {
    int32_t id;
    const char* text;
};
constexpr std::array<CrewPageLabel, 15> kCrewPageLabels = {{
    {100, "Total de Navires"},
    {200, "Equipage Total"},
    {300, "Marins"},
    {400, "Troupes"},
    {500, "Canonniers"},
    {600, "Officiers"},
    {700, "Volontaires"},
    {800, "Racol\xE9s"},
    {1000, "Fruits"},
    {1100, "B\xE9tail"},
    {1200, "Rhum"},
    {1300, "Votre part"},
    {1400, "Officiers"},
    {1500, "Part Equipage"},
    {1600, "Loyaut\xE9"},
}};

// The provisions in the page's order (rations, fruit, cattle, rum), as the quartermaster's table
// gives their daily rates.
constexpr std::array<GoodIndex, 4> kCrewProvisions = {kGoodRations, kGoodFruit, kGoodCattle, kGoodRum};

// Sums are kept in 64-bit and double fields; provisions[n] holds the tons of kCrewProvisions[n].
struct CrewPageTotals {
    int64_t ships = 0;
    int64_t officers = 0;
    int64_t troops = 0;
    int64_t gunners = 0;
    int64_t sailors = 0;
    std::array<double, 4> provisions{};
    int64_t Men() const { return officers + troops + gunners + sailors; }
};

// Whole tons after each ship; a hostile amount counts nothing.
double AddCrewTons(double sum, float tons) {
    // After each ship the sum is clamped to ±2e9 and cut to whole tons, so each ship's fraction is
    // lost: 3 + 2.7 gives 5, then 5 + 0.6 stays 5.
    if (!std::isfinite(tons)) return sum;
    return std::trunc(std::clamp(sum + tons, -2.0e9, 2.0e9));
}

// The quay's waiting men are counted first, then each fleet ship's men and cargo; the ship count
// covers the fleet's ships only.
CrewPageTotals SumCrewPage() {
    CrewPageTotals t;
    t.officers = gDockPool.officers;
    t.troops = gDockPool.troops;
    t.gunners = gDockPool.gunners;
    t.sailors = gDockPool.sailors;
    const std::vector<ShipObject*> ships = Logbook_FleetShips(kCrewMostShips);
    t.ships = static_cast<int64_t>(ships.size());
    for (const ShipObject* ship : ships) {
        t.officers += ship->officers;
        t.troops += ship->troops;
        t.gunners += ship->gunners;
        t.sailors += ship->sailors;
        for (size_t n = 0; n < kCrewProvisions.size(); ++n)
            t.provisions[n] = AddCrewTons(t.provisions[n], ship->cargo[kCrewProvisions[n]]);
    }
    return t;
}

// The format takes the value as %lld and may take unit as %s; the text is cut to 63 characters.
void SetCrewNumber(UiWindow* window, int32_t id, const char* format, int64_t value, const char* unit = "") {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<long long>(value), unit);
    Ui_SetElementTextById(window, id, text, false);
}

// Provision_LevelWord takes an int32_t head count, so the 64-bit total is kept within
// 0..INT32_MAX.
int32_t ClampedCrewMen(int64_t men) {
    return static_cast<int32_t>(std::clamp<int64_t>(men, 0, std::numeric_limits<int32_t>::max()));
}

void CrewPageOpened(UiWindow* window) {
    for (const CrewPageLabel& label : kCrewPageLabels) Ui_SetElementTextById(window, label.id, label.text, false);
    const CrewPageTotals t = SumCrewPage();
    SetCrewNumber(window, 1, "%lld", t.ships);
    SetCrewNumber(window, 2, "%lld", t.Men());
    SetCrewNumber(window, 3, "%lld", t.sailors);
    SetCrewNumber(window, 4, "%lld", t.troops);
    SetCrewNumber(window, 5, "%lld", t.gunners);
    SetCrewNumber(window, 6, "%lld", t.officers);
    for (size_t n = 0; n < kCrewProvisions.size(); ++n) {
        // gPlayConsum[n] is the daily rate for the nth provision of kCrewProvisions, and elements
        // 9 to 12 take the level words.
        const std::string_view level = Provision_LevelWord(t.provisions[n], ClampedCrewMen(t.Men()), gPlayConsum[n]);
        // The string_view is copied into a std::string because c_str needs a terminated text.
        Ui_SetElementTextById(window, 9 + static_cast<int32_t>(n), std::string(level).c_str(), false);
    }
    // Elements 13, 14 and 15 show five, three and one times the same share: a share of 200 shows
    // $1000, $600 and $200.
    const int64_t share = Plunder_ComputeShare();
    SetCrewNumber(window, 13, "$%lld", 5 * share);
    SetCrewNumber(window, 14, "$%lld", 3 * share);
    SetCrewNumber(window, 15, "$%lld", share);
    // Element 7 shows the morale and element 8 what remains of 100.
    SetCrewNumber(window, 7, "%lld %s", gCampaign.morale, "Pour cent");
    SetCrewNumber(window, 8, "%lld %s", 100 - int64_t{gCampaign.morale}, "Pour cent");
    const int64_t loyalty = gCampaign.standing >= kCrewFullLoyaltyStanding ? 100 : 4 * int64_t{gCampaign.standing};
    SetCrewNumber(window, 16, "%lld %s", loyalty, "Pour cent");
}
}  // namespace

// Fills the page only on UIEV_OPENED and returns 0 for every event.
int Logbook_CrewPageHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) CrewPageOpened(event->window);
    return 0;
}

// The crew graph page takes no action of its own.
int Logbook_CrewGraphHandler(UiEvent*) { return 0; }
