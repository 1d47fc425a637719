#include "tests/support/random_run.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "battle/battle_screen.h"
#include "battle/pillage_screen.h"
#include "economy/town_arrivals.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/platform/backend.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "frontend/career_screens.h"
#include "frontend/logbook.h"
#include "frontend/menu_screen.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "game/startup.h"
#include "port/port_screen.h"
#include "runtime/behaviour_save.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_panel.h"
#include "seamap/map_screen.h"
#include "seamap/map_state.h"
#include "seamap/sail_orders.h"
#include "seamap/sail_screen.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_game_folder.h"
#include "tools/demo_sailing.h"

namespace {
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// Real time the input thread may take to read a scripted mouse state; past it the run fails.
constexpr auto kInputDeadline = std::chrono::seconds(20);
constexpr int32_t kMaxListedElements = 4096;
constexpr int32_t kMaxElementDepth = 16;
// Frames a jump waits for a switch or fade under way to end.
constexpr int32_t kSettleFrames = 60;

// The keys a player reaches for: the game keys, the text and window keys, a few letters.
constexpr std::array<uint32_t, 30> kKeys = {
    VKEY_ESCAPE, VKEY_P,      VKEY_F,      VKEY_F1,     VKEY_F1 + 1, VKEY_F1 + 2, VKEY_F1 + 3, VKEY_F1 + 4,
    VKEY_F1 + 5, VKEY_F1 + 6, VKEY_F1 + 7, VKEY_LEFT,   VKEY_RIGHT,  VKEY_UP,     VKEY_DOWN,   VKEY_TAB,
    VKEY_RETURN, VKEY_SPACE,  VKEY_BACK,   VKEY_DELETE, VKEY_HOME,   VKEY_END,    VKEY_ADD,    VKEY_SUBTRACT,
    VKEY_Q,      VKEY_A,      VKEY_Z,      'N',         'Y',         VKEY_0 + 1};

// The screens a scenario brings about as play does: it lays the world out on the sailing screen or
// the sea map, and the run guides the clicks that follow between its random ones.
enum class Goal : uint8_t {
    None,
    Battle,      // a hostile fleet closes in: the sailing screen opens the battle
    Victory,     // a struck ship alongside is attacked: the victory screen opens
    LandBattle,  // the fleet lies off Tortuga: the battle opens by the town, a party lands
    Port,        // a town picked on the sea map, "Appareiller", then "ENTRER AU PORT"
};

// A new game over the running one, as the menu starts it after the logbook's end of a game.
void NewDemoGame() {
    gNewGameSettings = DemoSailing_NewGameSettings();
    Screen_NewGame();
}

// Where the run switches screens as a campaign's paths would (a goal's jump enters the screen its
// scenario starts from); the career's end asks for a reason.
struct Jump {
    ScreenRoutine init;
    bool endsCareer;
    Goal goal = Goal::None;
};
const std::array<Jump, 10> kJumps = {Jump{Sail_Enter, false, Goal::Battle},
                                     Jump{Map_Enter, false, Goal::Port},
                                     Jump{Sail_Enter, false, Goal::Victory},
                                     Jump{Trial_ScreenInit, false},
                                     Jump{Sail_Enter, false, Goal::LandBattle},
                                     Jump{NewDemoGame, false},
                                     Jump{Map_Enter, false},
                                     Jump{Career_ScreenInit, true},
                                     Jump{Sail_Enter, false},
                                     Jump{nullptr, false}};  // the logbook over the current screen

// The scenarios' world and windows.
constexpr int32_t kEnemySide = 3;
constexpr uint8_t kStruckSide = 7;
constexpr uint8_t kEngagingState = 7;
constexpr int32_t kTortuga = 75;
constexpr int32_t kOffTortuga = 36'000;
constexpr int32_t kPortTown = 31;
constexpr uint8_t kMerchantNation = 0;
constexpr int32_t kWaitingLeaderOffset = 30'000;
constexpr int32_t kBeyondFarMargin = 400'000;
constexpr int32_t kMidSeaY = 80'000'000;
constexpr int16_t kLongStay = 10'000;
constexpr int32_t kPopupLandButton = 5001;
constexpr int32_t kTroopsAshore = 6;  // "Deploy1": the troops' arrow that sends men ashore
constexpr int32_t kDeploy1Ok = 40;
constexpr int32_t kDeploy2Ok = 16;
constexpr int32_t kArrivalEnterPort = 2;
constexpr int32_t kLeavingNo = 4;
// Frames a goal has to come about before the run gives it up.
constexpr int64_t kGoalFrames = 1500;

bool Listed(const std::set<const UiWindow*>& windows, const UiWindow* window) {
    return !window || windows.count(window) != 0;
}

std::string CheckWindowRing() {
    std::set<const UiWindow*> windows;
    const UiWindow* w = gUiWindowRing;
    for (int32_t i = 0; i < gUiWindowCount; ++i) {
        if (!w || !w->next || w->next->prev != w) return "window ring broken after " + std::to_string(i) + " windows";
        if (!windows.insert(w).second) return "window ring loops back before its count";
        w = w->next;
    }
    if (w != gUiWindowRing) return "window ring does not close after " + std::to_string(gUiWindowCount) + " windows";
    if (!Listed(windows, gUiMouseWindow)) return "the mouse window is not in the ring";
    if (!Listed(windows, gScreenRootWindow)) return "the screen's root window is not in the ring";
    if (!Listed(windows, gTooltipWindow)) return "the tooltip window is not in the ring";
    if (gUiHotElement && !Listed(windows, Ui_OwnerWindow(gUiHotElement)))
        return "the hot element's window is not in the ring";
    return {};
}

std::string CheckObjectRing(WorldObject* first, int32_t count, const char* name) {
    WorldObject* o = first;
    for (int32_t i = 0; i < count; ++i) {
        if (!o || !o->next || o->next->prev != o) return std::string(name) + " ring broken after " + std::to_string(i);
        o = o->next;
    }
    if (o != first) return std::string(name) + " ring does not close after its count " + std::to_string(count);
    return {};
}

std::string CheckTypeChains() {
    for (uint32_t type = 1; type <= kObjectTypeCount; ++type) {
        const ObjectTypeEntry& entry = gObjectTypes[type];
        int32_t count = 0;
        for (const WorldObject* o = entry.first; o; o = o->nextOfType) {
            if (o->type != type) return "type chain " + std::to_string(type) + " holds an object of another type";
            if (++count > entry.liveCount) break;
        }
        if (count != entry.liveCount)
            return "type chain " + std::to_string(type) + " holds " + std::to_string(count) + " objects, its count " +
                   std::to_string(entry.liveCount);
    }
    return {};
}

// What the refused tree holds, to lead to the routine that grew it.
std::string TreeFault(const WorldObject& object) {
    const BehaviourNode* first = object.root.firstChild;
    std::ostringstream text;
    text << "a behaviour tree cannot be saved (object type " << object.type << ", side " << int{object.side} << ", "
         << Behav_CountNodes(&object.root) - 1 << " nodes, current node at depth " << object.root.depth
         << ", first order code " << (first ? first->orderCode : -1) << ")";
    return text.str();
}

// Every behaviour tree can be saved: the tree of each object a save writes (the active ring, then
// the carried ring, map markers aside) passes the save's own check.
std::string CheckTrees() {
    for (auto [head, count] : {std::pair{gActiveObjects, gActiveCount}, std::pair{gCarriedObjects, gCarriedCount}}) {
        const WorldObject* o = head;
        for (int32_t i = 0; o && i < count; ++i, o = o->next) {
            if (o->type != OBJ_MAP_MARKER && !Behav_TreeSaves(&o->root)) return TreeFault(*o);
        }
    }
    return {};
}

std::string CheckFleet(ShipObject* leader) {
    ShipObject* member = leader;
    for (int32_t i = 0; i < leader->memberCount; ++i) {
        if (!member->nextInFleet || member->nextInFleet->prevInFleet != member)
            return "a fleet ring is broken after " + std::to_string(i) + " ships";
        member = member->nextInFleet;
        if (member != leader && member->leader != leader) return "a fleet member names another leader";
    }
    if (member != leader) return "a fleet ring does not close after its count " + std::to_string(leader->memberCount);
    return {};
}

std::string CheckShips() {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        if (o->flags & OF_DESTROYED) continue;
        ShipObject* ship = Ship_From(o);
        const int32_t load = ship->load;
        Ship_RecomputeLoad(ship);
        const int32_t recomputed = ship->load;
        ship->load = load;
        if (load != recomputed)
            return "a ship's load " + std::to_string(load) + " differs from its cargo's " + std::to_string(recomputed);
        if ((o->flags & OF_FLEET_LEADER) && ship->memberCount > 0) {
            if (std::string fault = CheckFleet(ship); !fault.empty()) return fault;
        }
    }
    return {};
}

// Every ship's officer, passenger and prisoner counts: none below zero, each what its people chain
// holds.
std::string CheckPeopleCounts() {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        if (o->flags & OF_DESTROYED) continue;
        ShipObject* ship = Ship_From(o);
        const std::array<int32_t, 3> counts = {ship->officers, ship->passengers, ship->prisoners};
        Ship_RecountPeople(ship);
        const std::array<int32_t, 3> chain = {ship->officers, ship->passengers, ship->prisoners};
        ship->officers = counts[0];
        ship->passengers = counts[1];
        ship->prisoners = counts[2];
        if (*std::min_element(counts.begin(), counts.end()) < 0 || counts != chain) {
            std::ostringstream text;
            text << "a ship counts " << counts[0] << " officers, " << counts[1] << " passengers and " << counts[2]
                 << " prisoners, its people chain " << chain[0] << ", " << chain[1] << " and " << chain[2];
            return text.str();
        }
    }
    return {};
}

class RandomRun {
public:
    RandomRun(uint32_t seed, int64_t frames) : seed_(seed), frames_(frames), rng_(seed) {}

    RandomRunReport Play();

private:
    bool Fail(const std::string& what);
    bool Frames(int count);
    bool Check();
    bool WaitForMouseRead();
    bool Mouse(int32_t dx, int32_t dy, uint8_t buttons);
    bool Key(uint32_t key);
    int32_t Draw(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(rng_); }

    bool Act();
    bool ClickElement();
    bool ClickAnywhere();
    bool Drag();
    bool TypeText();
    bool SaveAndReadBack();
    bool JumpToNextScreen();
    bool Guide();
    bool GuideLanding();
    bool GuideToPort();
    bool ClickAt(int32_t x, int32_t y);
    bool ClickWindowElement(const UiWindow* window, int32_t id);
    void LayOut(Goal goal);

    uint32_t seed_;
    int64_t frames_;
    std::minstd_rand rng_;
    HeadlessDriver driver_;
    RandomRunReport report_;
    bool ended_ = false;
    size_t nextJump_ = 0;
    Goal goal_ = Goal::None;
    bool laidOut_ = false;
    int64_t goalEnd_ = 0;
    int32_t guidedClicks_ = 0;
};

bool RandomRun::Fail(const std::string& what) {
    if (report_.failure.empty()) {
        std::ostringstream text;
        text << "seed " << seed_ << ", frame " << report_.frames << ": " << what;
        report_.failure = text.str();
    }
    return false;
}

bool RandomRun::Frames(int count) {
    for (int i = 0; i < count && report_.frames < frames_; ++i) {
        if (driver_.RunFrames(1)) {
            ended_ = true;
            return Fail("the program ended");
        }
        ++report_.frames;
        report_.screensSeen |= gScreenId.load();
        if (gScreenId.load() == SCREEN_BATTLE && gSceneMode == 3) ++report_.landBattleFrames;
    }
    return Check();
}

bool RandomRun::Check() {
    const std::string fault = RandomRun_CheckWorld();
    return fault.empty() || Fail(fault);
}

// The input thread reads the scripted state at its next poll; the step it runs after the read
// holds gUiLock, so taking the lock waits for it to end.
bool RandomRun::WaitForMouseRead() {
    const uint64_t before = driver_.backend.MouseReads();
    const auto deadline = std::chrono::steady_clock::now() + kInputDeadline;
    while (driver_.backend.MouseReads() <= before) {
        if (std::chrono::steady_clock::now() > deadline) return Fail("the input thread stopped reading the mouse");
        std::this_thread::yield();
    }
    LockGuard lock(gUiLock);
    return true;
}

bool RandomRun::Mouse(int32_t dx, int32_t dy, uint8_t buttons) {
    MouseState state{dx, dy, 0, {}};
    state.buttons[0] = (buttons & 1) ? 0x80 : 0;
    state.buttons[1] = (buttons & 2) ? 0x80 : 0;
    driver_.backend.ScriptMouse(state);
    return WaitForMouseRead() && Frames(Draw(0, 2));
}

bool RandomRun::Key(uint32_t key) {
    const uint64_t frame = driver_.backend.FramesPresented();
    driver_.backend.Script(frame, {WindowMessage::KeyDown, key, 0});
    driver_.backend.Script(frame, {WindowMessage::KeyUp, key, 0});
    return Frames(1);
}

// A point inside a visible element of an open window that takes the mouse, front-most windows as
// likely as the others; false when no window is open.
bool PickElementPoint(std::minstd_rand& rng, int32_t* x, int32_t* y) {
    LockGuard lock(gUiLock);
    std::vector<ClipRect> rects;
    const UiWindow* w = gUiWindowRing;
    for (int32_t i = 0; w && i < gUiWindowCount; ++i, w = w->next) {
        if (!(w->flags & WF_OPEN) || (w->flags & WF_NO_HIT)) continue;
        std::vector<std::pair<const UiElement*, int32_t>> pending;
        const UiElement* e = w->firstElement;
        for (int32_t k = 0; e && k < w->elementCount; ++k, e = e->next) pending.push_back({e, 0});
        while (!pending.empty() && static_cast<int32_t>(rects.size()) < kMaxListedElements) {
            auto [element, depth] = pending.back();
            pending.pop_back();
            if (element->flags & EF_HIDDEN) continue;
            ClipRect r;
            if (Ui_ElementRect(element, &r) && r.right >= r.left && r.bottom >= r.top) rects.push_back(r);
            const UiElement* child = element->firstChild;
            for (int32_t k = 0; child && k < element->childCount && depth < kMaxElementDepth; ++k, child = child->next)
                pending.push_back({child, depth + 1});
        }
    }
    if (rects.empty()) return false;
    const ClipRect r = rects[std::uniform_int_distribution<size_t>(0, rects.size() - 1)(rng)];
    *x = std::clamp(std::uniform_int_distribution<int32_t>(r.left, r.right)(rng), 0, kScreenWidth - 1);
    *y = std::clamp(std::uniform_int_distribution<int32_t>(r.top, r.bottom)(rng), 0, kScreenHeight - 1);
    return true;
}

bool RandomRun::ClickElement() {
    int32_t x = 0;
    int32_t y = 0;
    if (!PickElementPoint(rng_, &x, &y)) return ClickAnywhere();
    Input_SetMousePos(x, y);
    const uint8_t button = Draw(0, 4) == 0 ? 2 : 1;
    return Mouse(0, 0, button) && Mouse(0, 0, 0);
}

bool RandomRun::ClickAnywhere() {
    Input_SetMousePos(Draw(0, kScreenWidth - 1), Draw(0, kScreenHeight - 1));
    const uint8_t button = Draw(0, 2) == 0 ? 2 : 1;
    return Mouse(0, 0, button) && Mouse(0, 0, 0);
}

bool RandomRun::Drag() {
    int32_t x = Draw(0, kScreenWidth - 1);
    int32_t y = Draw(0, kScreenHeight - 1);
    if (Draw(0, 1) == 0) PickElementPoint(rng_, &x, &y);
    Input_SetMousePos(x, y);
    const uint8_t button = Draw(0, 3) == 0 ? 2 : 1;
    if (!Mouse(0, 0, button)) return false;
    for (int32_t moves = Draw(2, 6); moves > 0; --moves)
        if (!Mouse(Draw(-40, 40), Draw(-40, 40), button)) return false;
    return Mouse(0, 0, 0);
}

bool RandomRun::TypeText() {
    for (int32_t n = Draw(1, 12); n > 0; --n) {
        // Printable Windows-1252 bytes, the accented letters among them.
        const uint8_t c = static_cast<uint8_t>(Draw(0, 3) == 0 ? Draw(0xC0, 0xFF) : Draw(0x20, 0x7E));
        driver_.backend.Script(driver_.backend.FramesPresented(), {WindowMessage::Char, c, 0});
    }
    return Frames(1);
}

// As the logbook's save page does it, then read back at once as its load page would: the load
// leaves and enters the saved screen.
bool RandomRun::SaveAndReadBack() {
    if (!Flags_Any(FLAG_CAMPAIGN_RUNNING) || Flags_Any(FLAG_NO_SAVE | FLAG_SCREEN_SWITCH) || gNextScreenInit.load())
        return true;
    const int slot = Draw(0, kSaveSlotCount - 1);
    const std::string path = Save_SlotPath(slot);
    const std::string description = "seed " + std::to_string(seed_) + " frame " + std::to_string(report_.frames);
    int32_t written;
    {
        LockGuard lock(gUiLock);
        written = Save_Write(path, "Hasard", description);
    }
    if (written != 0) return Fail("the game could not be saved in slot " + std::to_string(slot));
    if (const int32_t read = Save_Read(path); read != 0)
        return Fail("the save of slot " + std::to_string(slot) + " does not read back (" + std::to_string(read) + ")");
    ++report_.savesReadBack;
    return Frames(1);
}

bool Switching() { return Flags_Any(FLAG_FADING | FLAG_SCREEN_SWITCH) || gNextScreenInit.load(); }

bool WindowIsOpen(const UiWindow* window) { return window && (window->flags & WF_OPEN); }

UiWindow* OpenWindowNamed(const char* name) {
    LockGuard lock(gUiLock);
    return Test_FindOpenWindow(name);
}

ShipObject* LiveFlagship() {
    WorldObject* flagship = Camp_LiveFlagship();
    return flagship ? Ship_From(flagship) : nullptr;
}

// A ship of another side beside the flagship, leading its own fleet.
ShipObject* ShipBeside(const ShipObject* flagship, int32_t dx) {
    ShipObject* ship = Ship_Create(CLASS_BRIG, kEnemySide);
    if (!ship) return nullptr;
    Fleet_MakeLeader(ship);
    ship->header.x = flagship->header.x + dx;
    ship->header.y = flagship->header.y;
    return ship;
}

// A merchant fleet waiting in a town's harbour beside the battle, its leader near the flagship and
// a member beyond the far distance: as when the battle began with the fleet far off and the
// flagship then closed on its leader, who runs every tick while the member runs seldom.
void LayOutWaitingFleet(const ShipObject* flagship) {
    ShipObject* leader = Ship_Create(CLASS_FLUYTE, kMerchantNation);
    ShipObject* member = Ship_Create(CLASS_SLOOP, kMerchantNation);
    if (!leader || !member) return;
    Fleet_MakeLeader(leader);
    Fleet_Join(member, leader);
    leader->header.x = member->header.x = flagship->header.x;
    leader->header.y = flagship->header.y + kWaitingLeaderOffset;
    const int32_t beyondFar = gTuning.farDistance + kBeyondFarMargin;
    member->header.y = flagship->header.y + (flagship->header.y > kMidSeaY ? -beyondFar : beyondFar);
    leader->fleetType = FLEET_TRADE;
    Fleet_SetInPort(leader);
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    Order_Push(leader, kOrderDeleteWhenDone, 1, Order_TradeArrival, ORDER_COMPUTER_ARRIVAL);
    leader->stayInPort = kLongStay;
}

// Two officers of the ship's nation aboard, then the colours a strike in battle leaves: the victory
// screen's buttons then put them off a ship of another side.
void BoardOfficersAndStrike(ShipObject* ship) {
    for (int i = 0; i < 2; ++i) {
        if (LandUnit* officer = Unit_CreatePerson(kKindSoldierOfficer, ship->header.x, ship->header.y, kWeaponCutlass,
                                                  false, ship->header.side, nullptr))
            Ship_AddPerson(ship, &officer->carried.header);
    }
    Ship_ChangeSide(ship, kStruckSide);
}

// Anchored and stopped, with men, muskets and munitions for a landing.
void StopWithMenAndArms(ShipObject* ship) {
    ship->header.flags = (ship->header.flags | OF_ANCHORED) & ~OF_MOVING;
    ship->header.speed = 0;
    Ship_AddTroops(ship, 30);
    Ship_AddMuskets(ship, 6);
    Ship_AddMunitions(ship, 4'000);
    Ship_RecomputeLoad(ship);
}

// A new game from the menu, else the next screen of the round (a career's end with a drawn reason).
// A pause or an open logbook is ended first, as a player would before moving on.
bool RandomRun::JumpToNextScreen() {
    if (Flags_Any(FLAG_LOGBOOK_OPEN)) Logbook_Close();
    if (Flags_Any(FLAG_PAUSED) && !Key(VKEY_P)) return false;
    for (int32_t i = 0; i < kSettleFrames && Switching(); ++i)
        if (!Frames(1)) return false;
    if (Switching() || Flags_Any(FLAG_LOGBOOK_OPEN | FLAG_PAUSED)) return true;
    if (!Flags_Any(FLAG_CAMPAIGN_RUNNING)) {
        if (gScreenId.load() != SCREEN_STARTUP) return true;
        Menu_StartNewGame(DemoSailing_NewGameSettings());
        return Frames(1);
    }
    if (goal_ != Goal::None) return true;
    const Jump& jump = kJumps[nextJump_++ % kJumps.size()];
    if (!jump.init) {
        Logbook_Open(Draw(0, 12), 0);
        return Frames(1);
    }
    if (jump.endsCareer) gEndReason = static_cast<uint8_t>(Draw(0, 9));
    goal_ = jump.goal;
    laidOut_ = false;
    goalEnd_ = report_.frames + kGoalFrames;
    guidedClicks_ = 0;
    gNextScreenInit = jump.init;
    return Frames(1);
}

bool RandomRun::ClickAt(int32_t x, int32_t y) {
    Input_SetMousePos(std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1));
    ++guidedClicks_;
    return Mouse(0, 0, 1) && Mouse(0, 0, 0);
}

bool RandomRun::ClickWindowElement(const UiWindow* window, int32_t id) {
    ClipRect r{};
    {
        LockGuard lock(gUiLock);
        if (!WindowIsOpen(window) || !Ui_ElementRect(Ui_FindLayoutElement(window, id), &r)) return Frames(1);
    }
    return ClickAt(r.left + 3, r.top + 3);
}

// Under the lock, on the screen the goal starts from.
void RandomRun::LayOut(Goal goal) {
    LockGuard lock(gUiLock);
    ShipObject* flagship = LiveFlagship();
    if (!flagship) return;
    if (goal == Goal::Battle) {
        if (ShipObject* enemy = ShipBeside(flagship, -15'000)) {
            enemy->header.heading = 64;
            enemy->aiBytes[3] = kEngagingState;
        }
        LayOutWaitingFleet(flagship);
    } else if (goal == Goal::Victory) {
        if (ShipObject* prize = ShipBeside(flagship, -2'000)) {
            prize->header.flags |= OF_STRUCK;
            BoardOfficersAndStrike(prize);
            Sail_AttackShip(flagship, prize);
        }
    } else if (goal == Goal::LandBattle) {
        flagship->header.x = gTowns[kTortuga].x;
        flagship->header.y = gTowns[kTortuga].y + kOffTortuga;
        if (ShipObject* enemy = ShipBeside(flagship, -15'000)) {
            enemy->header.heading = 64;
            enemy->aiBytes[3] = kEngagingState;
        }
    }
}

// By the town: the flagship stops with men, its pop-up's landing button, a few men sent ashore in
// "Deploy1", then the landing places' "Deploy2".
bool RandomRun::GuideLanding() {
    if (gSceneMode == 3 || gLoadedTown < 0) {
        goal_ = Goal::None;
        return true;
    }
    if (UiWindow* deploy2 = OpenWindowNamed("Deploy2")) return ClickWindowElement(deploy2, kDeploy2Ok);
    if (UiWindow* deploy1 = OpenWindowNamed("Deploy1"))
        return ClickWindowElement(deploy1, guidedClicks_ % 4 == 3 ? kDeploy1Ok : kTroopsAshore);
    ClipRect button{};
    {
        LockGuard lock(gUiLock);
        ShipObject* flagship = LiveFlagship();
        if (!flagship) return Frames(1);
        if (!flagship->popup || !flagship->popup->root) {
            StopWithMenAndArms(flagship);
            Ship_OpenPopup(flagship, kPopupStopped, 0);
            return Frames(1);
        }
        UiElement* root = flagship->popup->root;
        if (!Ui_ElementRect(Ui_FindElement(root->firstChild, root->childCount, kPopupLandButton, true), &button))
            return Frames(1);
    }
    return ClickAt(button.left + 3, button.top + 3);
}

// On the sea map: the town clicked, "Appareiller", a sighted sail let go, "ENTRER AU PORT".
bool RandomRun::GuideToPort() {
    if (WindowIsOpen(gMapWindows.arrival)) return ClickWindowElement(gMapWindows.arrival, kArrivalEnterPort);
    if (UiWindow* leaving = OpenWindowNamed("LeavingConfirm")) return ClickWindowElement(leaving, kLeavingNo);
    if (gSceneMode == 1) return true;
    if (gCampaign.destinationTown != kPortTown) {
        int32_t x = 0;
        int32_t y = 0;
        {
            LockGuard lock(gUiLock);
            Render_WorldToScreen(gTowns[kPortTown].x, gTowns[kPortTown].y, &x, &y);
        }
        return ClickAt(x, y);
    }
    return ClickWindowElement(gPanelWindow, PANEL_SET_SAIL);
}

// The goal's next step: the logbook or a pause a random key brought is ended, the screen the goal
// starts from entered again when a random click left it, then the goal's own step. A goal is
// dropped once reached, or given up after its frames (the port is then entered at once).
bool RandomRun::Guide() {
    if (Switching()) return Frames(1);
    if (Flags_Any(FLAG_LOGBOOK_OPEN)) {
        Logbook_Close();
        return Frames(1);
    }
    if (Flags_Any(FLAG_PAUSED)) return Key(VKEY_P);
    const uint32_t screen = gScreenId.load();
    if (!Flags_Any(FLAG_CAMPAIGN_RUNNING) || screen == SCREEN_STARTUP) {
        goal_ = Goal::None;
        return true;
    }
    if (report_.frames > goalEnd_) {
        if (goal_ == Goal::Port) gNextScreenInit = Port_ScreenInit;
        goal_ = Goal::None;
        return Frames(1);
    }
    const bool toPort = goal_ == Goal::Port;
    const uint32_t target = toPort ? SCREEN_PORT : goal_ == Goal::Victory ? SCREEN_PILLAGE : SCREEN_BATTLE;
    if (screen == target) {
        if (goal_ == Goal::LandBattle) return GuideLanding();
        goal_ = Goal::None;
        return true;
    }
    if (screen != (toPort ? SCREEN_SEA_MAP : SCREEN_SAILING)) {
        gNextScreenInit = toPort ? Map_Enter : Sail_Enter;
        return Frames(1);
    }
    if (toPort) return GuideToPort();
    if (!laidOut_) {
        LayOut(goal_);
        laidOut_ = true;
    }
    return Frames(1);
}

// One player action: mostly clicks on the open windows; the quit question is always answered no,
// so that the run goes on.
bool RandomRun::Act() {
    if (gMenuWindows.quitBox && (gMenuWindows.quitBox->flags & WF_OPEN)) return Key('N');
    const int32_t roll = Draw(0, 99);
    if (roll < 55) return ClickElement();
    if (roll < 63) return ClickAnywhere();
    if (roll < 71) return Drag();
    if (roll < 93) return Key(kKeys[static_cast<size_t>(Draw(0, kKeys.size() - 1))]);
    if (roll < 98) return TypeText();
    return Frames(Draw(5, 40));
}

RandomRunReport RandomRun::Play() {
    Game_InstallHooks();
    if (!DemoFolder_WriteAll()) {
        Fail("the demo folder could not be written");
        return report_;
    }
    Rand_Seed(seed_);
    if (!driver_.Start()) {
        Fail("the program did not start");
        return report_;
    }
    // The jumps go round the screens from a drawn start, so that a short run reaches them all.
    nextJump_ = static_cast<size_t>(Draw(0, kJumps.size() - 1));
    int64_t nextSave = Draw(200, 500);
    int64_t nextJump = Draw(80, 250);
    while (report_.frames < frames_) {
        if (report_.frames >= nextSave) {
            if (!SaveAndReadBack()) break;
            nextSave = report_.frames + Draw(200, 500);
        }
        if (report_.frames >= nextJump) {
            if (!JumpToNextScreen()) break;
            nextJump = report_.frames + Draw(80, 250);
        }
        // A goal under way takes most actions, the random ones going on between.
        if (goal_ != Goal::None && Draw(0, 3) != 0) {
            if (!Guide()) break;
            continue;
        }
        if (!Act()) break;
    }
    if (!ended_) driver_.Close(200);
    return report_;
}
}  // namespace

std::string RandomRun_CheckWorld() {
    LockGuard lock(gUiLock);
    for (std::string fault : {CheckWindowRing(), CheckObjectRing(gActiveObjects, gActiveCount, "active object"),
                              CheckObjectRing(gCarriedObjects, gCarriedCount, "carried object"), CheckTypeChains(),
                              CheckTrees(), CheckShips(), CheckPeopleCounts()})
        if (!fault.empty()) return fault;
    return {};
}

RandomRunReport RandomRun_Play(uint32_t seed, int64_t frames) {
    RandomRun run(seed, frames);
    return run.Play();
}
