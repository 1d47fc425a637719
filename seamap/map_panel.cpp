/*
 * Runs the sea map's control panel through Map_PanelHandler, which sends window opening, element
 * activation, right presses, releases and pointer entries to the helpers here. The panel's state
 * lives in shared globals: the gCourseFlags bits (open filter lists, legend, weather, treasures,
 * under way), gMapFilterValues and gMapFilterMask, gLookoutMode with gLookoutButton, and
 * gCampaign.nation. Every element is looked up by id in gPanelWindow, so the helpers do nothing
 * until OpenPanel has stored that window. Constant tables tie element ids to filters, lookout
 * modes and tooltip texts.
 */
#include "seamap/map_panel.h"

#include <array>
#include <optional>
#include <string>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/sound_loops.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/port_texts.h"
#include "runtime/render_list.h"
#include "runtime/world_hooks.h"
#include "seamap/map_bank.h"
#include "seamap/map_chart_orders.h"
#include "seamap/map_draw.h"
#include "seamap/map_gauges.h"
#include "seamap/map_places.h"
#include "seamap/map_state.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// Stored as the campaign's nation when the player deselects the flag that was flown.
constexpr int32_t kPanelNoNationFlown = 7;

// A filter button at id owns its choice buttons id+1..id+choices; import button 10 owns 11..23.
struct FilterButton {
    int32_t id;
    int32_t choices;
    uint32_t bit;  // the list flag of gCourseFlags and the filter's mask bit
    MapFilterSlot slot;
};
// The id ranges don't overlap (10..23, 30..43, 50..52, 60..62, 70..72, 80..85), so FilterOf finds
// at most one filter for an id.
constexpr std::array<FilterButton, 6> kFilters{{
    {10, 13, COURSE_IMPORT_CHOICES, FILTER_IMPORT},
    {30, 13, COURSE_EXPORT_CHOICES, FILTER_EXPORT},
    {50, 2, COURSE_WEALTH_CHOICES, FILTER_WEALTH},
    {60, 2, COURSE_ATTITUDE_CHOICES, FILTER_ATTITUDE},
    {70, 2, COURSE_POPULATION_CHOICES, FILTER_POPULATION},
    {80, 5, COURSE_NATION_CHOICES, FILTER_NATION},
}};
// Frame shown on a filter button while its choice list is open.
constexpr uint16_t kListPictureFrame = 14;

struct LookoutButton {
    int32_t id;
    int16_t mode;
};
// OpenPanel selects the button whose mode equals gLookoutMode, the last match winning; a mode
// missing from this table falls back to button 3000.
constexpr std::array<LookoutButton, 6> kLookoutButtons{{
    {3000, LOOKOUT_10_MILES},
    {3001, LOOKOUT_5_MILES},
    {3002, 8},
    {3003, LOOKOUT_STRONGER},
    {3004, LOOKOUT_WEAKER},
    {3005, LOOKOUT_ATTACKED},
}};
// rand() mod 6 picks the acknowledgement; 5 repeats the fourth.
constexpr std::array<const char*, 6> kAckClips = {"gfx/ad/cnk/cnack.smk",  "gfx/ad/cnk/cnack1.smk",
                                                  "gfx/ad/cnk/cnack2.smk", "gfx/ad/cnk/cnack3.smk",
                                                  "gfx/ad/cnk/cnack4.smk", "gfx/ad/cnk/cnack3.smk"};

// Tooltip texts written as UTF-8 literals, converted to Windows-1252 when shown.
struct PanelTooltip {
    int32_t id;
    const char* text;
};
constexpr std::array<PanelTooltip, 33> kPanelTooltips{{
    {10, "Principale importation"},
    {30, "Principale exportation"},
    {50, "Richesse"},
    {51, "Moyenne"},
    {52, "Basse"},
    {60, "Attitude"},
    {70, "Population"},
    {71, "Moyenne"},
    {72, "Basse"},
    {80, "Nations"},
    {81, "Français"},
    {82, "Espagnol"},
    {83, "Hollandais"},
    {84, "Danois"},
    {85, "Pirate"},
    {3000, "M'avertir lorsqu'un navire est dans les 10 miles."},
    {3001, "M'avertir lorsqu'un navire est dans les 5 miles."},
    {3003, "M'avertir lorsqu'une flotte est plus importante que la nôtre."},
    {3004, "M'avertir lorsque nous sommes plus nombreux que l'ennemi."},
    {3005, "M'avertir lorsque nous sommes attaqués."},
    {4000, "Battre pavillon britannique"},
    {4001, "Battre pavillon français"},
    {4002, "Battre pavillon espagnol"},
    {4003, "Battre pavillon hollandais"},
    {4004, "Battre pavillon danois"},
    {1002, "Agrandir"},
    {1003, "Réduire"},
    {1004, "Vue du nid de pie"},
    {1005, "Ecran de bataille"},
    {1006, "Ecran de port sûr"},
    {1007, "Trouver une ville"},
    {87, "Appareiller"},
    {88, "Arrêter"},
}};
// Tooltips whose text comes from the port text table.
struct SharedTooltip {
    int32_t id;
    PortTextId text;
};
constexpr std::array<SharedTooltip, 6> kSharedTooltips{{
    {61, PORT_TEXT_VERY_FRIENDLY},
    {62, PORT_TEXT_HOSTILE},
    {1008, PORT_TEXT_MAP_LEGEND},
    {1009, PORT_TEXT_WEATHER},
    {1010, PORT_TEXT_BURIED_TREASURE},
    {2003, PORT_TEXT_LOGBOOK},
}};
// The gauges 90..94 and their pictures 190..194; the crew gauge's text is our own.
constexpr std::array<PortTextId, 4> kStoreTooltips = {PORT_TEXT_RATION_STORES, PORT_TEXT_RUM_STORES,
                                                      PORT_TEXT_FRUIT_STORES, PORT_TEXT_CATTLE_STORES};
constexpr const char* kCrewTooltip = "Equipage";
constexpr int32_t kCrewGauge = 94;
// A gauge's picture element has the gauge's id plus this offset, 90..94 becoming 190..194.
constexpr int32_t kGaugePictureOffset = 100;
// Names for choice buttons 11..23 and 31..43, indexed by id - 11 or id - 31.
constexpr std::array<const char*, 13> kGoodTooltips = {
    "Rhum", "Sucre",  "Tabac", "Cacao", "Fruits", "Bétail",          "Coton",
    "Sel",  "Epices", "Bois",  "Peaux", "Bijoux", "Produits de luxe"};

// EF_STATE2 serves as the selected look; a null element is ignored.
void Select(UiElement* element, bool selected) {
    if (!element) return;
    if (selected)
        Ui_SetState2(element);
    else
        Ui_ClearState2(element);
}

bool IsSelected(int32_t id) {
    const UiElement* element = Map_PanelElement(id);
    return element && (element->flags & EF_STATE2);
}

void ShowPicture(int32_t id, uint16_t frame) {
    if (UiElement* element = Map_PanelElement(id)) Ui_SetSprite(element, SpriteRef{gMapBank, MAPBANK_BUTTONS, frame});
}

// An unset (negative) filter value shows frame 0, and a value v shows frame v.
uint16_t ValuePicture(int8_t value) { return value < 0 ? 0 : static_cast<uint16_t>(value); }

void ShowChoices(const FilterButton& filter, bool shown) {
    for (int32_t id = filter.id + 1; id <= filter.id + filter.choices; ++id) {
        UiElement* element = Map_PanelElement(id);
        if (!element) continue;
        if (shown)
            Ui_ShowElement(element);
        else
            Ui_HideElement(element);
    }
}

// Matches a filter's own button and any of its choice buttons.
const FilterButton* FilterOf(int32_t id) {
    for (const FilterButton& filter : kFilters)
        if (id >= filter.id && id <= filter.id + filter.choices) return &filter;
    return nullptr;
}

// Opening a list shows its choices, puts the list picture on the button, deselects the button and
// sets the list bit; closing hides the choices and clears the bit.
void ToggleFilterList(const FilterButton& filter) {
    const bool open = gCourseFlags & filter.bit;
    ShowChoices(filter, !open);
    if (open) {
        gCourseFlags &= ~filter.bit;
    } else {
        ShowPicture(filter.id, kListPictureFrame);
        Select(Map_PanelElement(filter.id), false);
        gCourseFlags |= filter.bit;
    }
    Map_Click(4);
}

void ChooseFilterValue(const FilterButton& filter, int32_t pressed) {
    // Pressing the filter's own button while the list is open gives choice 0.
    const int32_t choice = pressed - filter.id;
    if (filter.slot == FILTER_WEALTH) {
        gMapFilterValues[FILTER_WEALTH_CHOICE] = static_cast<int8_t>(choice);
        // Wealth keeps the raw choice in its own slot too: choice 1 stores 1 and choice 2 stores
        // 0.
        gMapFilterValues[FILTER_WEALTH] = static_cast<int8_t>(2 - choice);  // the richest class first
    } else {
        gMapFilterValues[filter.slot] = static_cast<int8_t>(choice);
    }
}

// A selected filter is switched off: it shows its value picture and loses its mask bit. Otherwise
// an open list takes the pressed choice and closes, and the button is selected with its mask bit
// set. The same bit also serves as the list flag in gCourseFlags.
void PressFilter(const FilterButton& filter, int32_t pressed) {
    Map_Click(3);
    if (IsSelected(filter.id)) {
        ShowPicture(filter.id, ValuePicture(gMapFilterValues[filter.slot]));
        Select(Map_PanelElement(filter.id), false);
        gMapFilterMask &= static_cast<uint16_t>(~filter.bit);
        return;
    }
    if (gCourseFlags & filter.bit) {
        ChooseFilterValue(filter, pressed);
        ShowChoices(filter, false);
        gCourseFlags &= ~filter.bit;
    }
    ShowPicture(filter.id, ValuePicture(gMapFilterValues[filter.slot]));
    Select(Map_PanelElement(filter.id), true);
    gMapFilterMask |= static_cast<uint16_t>(filter.bit);
}

// Each press sets the mode and plays a random acknowledgement. Pressing the button that is already
// current and selected sets LOOKOUT_NONE and selects 3005. Any other press selects only the
// pressed button. The pressed button becomes gLookoutButton either way.
void PressLookout(UiElement* pressed, int16_t mode) {
    Map_Click(3);
    gLookoutMode = mode;
    const int draw = Rand_Next() % 6;
    gMapActions.clip(kAckClips[static_cast<size_t>(draw)]);
    if (pressed == gLookoutButton && (pressed->flags & EF_STATE2)) {
        Select(pressed, false);
        gLookoutMode = LOOKOUT_NONE;
        Select(Map_PanelElement(3005), true);
    } else {
        for (int32_t id = 3000; id <= 3004; ++id) Select(Map_PanelElement(id), false);
        Select(gLookoutButton, false);
        Select(pressed, true);
    }
    gLookoutButton = pressed;
}

// The flags form a radio group that can be left empty: the other flags are deselected and the
// pressed one toggles. A selected flag sets the nation to its index; deselecting sets
// kPanelNoNationFlown.
void PressFlag(int32_t nation) {
    Map_Click(3);
    for (int32_t n = 0; n < kMapFlagCount; ++n)
        if (n != nation) Select(Map_PanelElement(PANEL_FLAG_FIRST + n), false);
    UiElement* button = Map_PanelElement(PANEL_FLAG_FIRST + nation);
    const bool selected = button && !(button->flags & EF_STATE2);
    Select(button, selected);
    gCampaign.nation = static_cast<uint8_t>(selected ? nation : kPanelNoNationFlown);
}

// Flips the bit and makes the button's look follow its new value.
void ToggleCourseBit(int32_t id, uint32_t bit) {
    Map_Click(3);
    gCourseFlags ^= bit;
    Select(Map_PanelElement(id), gCourseFlags & bit);
}

// A release over the crow's nest, battle or safe port button asks to leave for that screen. Other
// ids inside that range get only the click. Everything is ignored while the arrival window is
// open.
void ReleaseHold(int32_t id) {
    if ((gCourseFlags & COURSE_ARRIVAL_OPENED) || id < PANEL_CROWS_NEST || id > PANEL_SAFE_PORT) return;
    Map_Click(3);
    if (id == PANEL_CROWS_NEST) Screen_OpenLeavingConfirm(SCREEN_SAILING, 8, 0);
    if (id == PANEL_BATTLE) Screen_OpenLeavingConfirm(SCREEN_BATTLE, 1, 0);
    if (id == PANEL_SAFE_PORT) Screen_OpenLeavingConfirm(SCREEN_PORT, 9, 0);
}

bool HasQuayCargo() { return Spoils_CountAll(gDockPool) != 0; }

void SetSail() {
    Map_Click(3);
    Map_EnableLookoutButtons();
    Map_CloseWindow(gMapWindows.arrival2);
    ShipObject* flagship = Map_Flagship();
    // Leaving port with the fleet selected: cargo still on the quay opens the dock warning, a full
    // crew cancels the lookout, and any ship short of crew opens the ships-in-dock window.
    if ((gCourseFlags & COURSE_FLEET_SELECTED) && flagship && (flagship->header.flags & OF_IN_PORT)) {
        int32_t shortOfCrew = 0;
        for (ShipObject* ship : Map_PlayerFleet()) shortOfCrew += Map_IsShortOfCrew(ship) ? 1 : 0;
        if (HasQuayCargo()) {
            Map_OpenCentred(gMapWindows.dockWarning);
        } else if (shortOfCrew == 0) {
            Map_CancelLookout();
        } else {
            if (gPanelWindow) gPanelWindow->handler = nullptr;
            Map_OpenCentred(gMapWindows.shipsInDock);
        }
    } else {
        // In every other case the fleet is marked under way at once and the plain acknowledgement
        // plays.
        gCourseFlags |= COURSE_UNDER_WAY;
        Map_CancelLookout();
        gMapActions.clip("gfx/ad/cnk/cnack.smk");
    }
    Select(Map_PanelElement(PANEL_STOP), false);
    Select(Map_PanelElement(PANEL_SET_SAIL), true);
    // Whichever path ran, Set Sail shows as pressed and the anchor and cruise bits are cleared.
    gCourseFlags &= ~(COURSE_AT_ANCHOR | COURSE_CRUISE_AT_SEA);
}

void Stop() {
    Map_Click(3);
    Map_EnableLookoutButtons();
    // Only a fleet under way stops; this clears the ambience and scene mode and opens the arrival
    // window, but COURSE_UNDER_WAY itself stays set here.
    if (!(gCourseFlags & COURSE_UNDER_WAY)) return;
    gMapAmbienceOn = 0;
    gSceneMode = 0;
    Map_OpenCentred(gMapWindows.arrival2);
    Select(Map_PanelElement(PANEL_STOP), true);
    Select(Map_PanelElement(PANEL_SET_SAIL), false);
}

void OpenPanel(UiWindow* window) {
    // Must come first: every Map_PanelElement call below reads gPanelWindow.
    gPanelWindow = window;
    gMapScrollX = gMapScrollY = 0;
    // The mate's remarks made so far come back with a saved game: only a fresh entry forgets them.
    if (!Flags_Any(FLAG_RESTORING_SAVE)) gMateRemarkFlags = 0;
    gCourseFlags &= ~(COURSE_IMPORT_CHOICES | COURSE_EXPORT_CHOICES | COURSE_WEALTH_CHOICES | COURSE_ATTITUDE_CHOICES |
                      COURSE_POPULATION_CHOICES | COURSE_NATION_CHOICES | COURSE_TREASURES_SHOWN | COURSE_WIND_SHOWN |
                      COURSE_ARRIVAL_OPENED | COURSE_CRUISE_AT_SEA);
    // Each entry starts with the fleet selected and the legend on, and no list or optional overlay
    // open.
    gCourseFlags |= COURSE_FLEET_SELECTED | COURSE_LEGEND_SHOWN;
    Select(Map_PanelElement(PANEL_LEGEND), true);
    gFoundTown = -1;
    // Scales are computed before the gauge draw routines are installed, so the first gauge draw
    // has them.
    Map_ComputeGaugeScales();
    Map_SyncScrollWithCamera();
    for (const FilterButton& filter : kFilters) {
        // Filters that already hold a value get their picture and selected look back; the mask is
        // left as it stands.
        if (gMapFilterValues[filter.slot] < 0 || IsSelected(filter.id)) continue;
        ShowPicture(filter.id, ValuePicture(gMapFilterValues[filter.slot]));
        Select(Map_PanelElement(filter.id), true);
    }
    for (int32_t id = PANEL_GAUGE_FIRST; id <= PANEL_GAUGE_LAST; ++id)
        Ui_InstallDrawFn(Map_PanelElement(id), Map_DrawGauge);
    int32_t lookout = 3000;
    for (const LookoutButton& button : kLookoutButtons)
        if (button.mode == gLookoutMode) lookout = button.id;
    // A mode matched by no button falls back to LOOKOUT_10_MILES.
    if (lookout == 3000) gLookoutMode = LOOKOUT_10_MILES;
    gLookoutButton = Map_PanelElement(lookout);
    Select(gLookoutButton, true);
    Advisor_AttachToElement(Map_PanelElement(PANEL_ADVISOR));
    // All choice lists start hidden, matching the list bits cleared above.
    for (const FilterButton& filter : kFilters) ShowChoices(filter, false);
    Ui_InstallDrawFn(Map_PanelElement(PANEL_CHART), Map_DrawMap);
}

std::optional<std::string> GaugeTooltipText(int32_t gauge) {
    // Gauge 94 uses its own text; 90..93 use the store texts; any other id gets none.
    if (gauge == kCrewGauge) return Text_ToCp1252(kCrewTooltip);
    if (gauge >= PANEL_GAUGE_FIRST && gauge < kCrewGauge)
        return Port_Text(kStoreTooltips[static_cast<size_t>(gauge - PANEL_GAUGE_FIRST)]);
    return std::nullopt;
}

// The element's tooltip in Windows-1252, if it has one.
std::optional<std::string> PanelTooltipText(int32_t id) {
    // Shared port texts are looked up before the panel's own table.
    for (const SharedTooltip& tip : kSharedTooltips)
        if (tip.id == id) return Port_Text(tip.text);
    for (const PanelTooltip& tip : kPanelTooltips)
        if (tip.id == id) return Text_ToCp1252(tip.text);
    if (id >= PANEL_GAUGE_FIRST && id <= PANEL_GAUGE_LAST) return GaugeTooltipText(id);
    if (id >= PANEL_GAUGE_FIRST + kGaugePictureOffset && id <= PANEL_GAUGE_LAST + kGaugePictureOffset)
        return GaugeTooltipText(id - kGaugePictureOffset);
    // Choice 15 or 35 gives index 4, "Fruits".
    if (id >= 11 && id <= 23) return Text_ToCp1252(kGoodTooltips[static_cast<size_t>(id - 11)]);
    if (id >= 31 && id <= 43) return Text_ToCp1252(kGoodTooltips[static_cast<size_t>(id - 31)]);
    return std::nullopt;
}

void ShowTooltip(int32_t id) {
    // No tooltip while the arrival window is open or an object is picked up.
    if ((gCourseFlags & COURSE_ARRIVAL_OPENED) || gPickedObject) return;
    if (const std::optional<std::string> text = PanelTooltipText(id)) Ui_ShowTooltip(text->c_str(), 0, SpriteRef{}, 2);
}

void ActivatePanelElement(UiEvent* event) {
    UiElement* element = event->element;
    const int32_t id = element->id;
    // Filters are tried first, then the lookout ids, then the flag range, then the fixed ids.
    if (const FilterButton* filter = FilterOf(id)) return PressFilter(*filter, id);
    for (const LookoutButton& button : kLookoutButtons)
        if (button.id == id) return PressLookout(element, button.mode);
    if (id >= PANEL_FLAG_FIRST && id < PANEL_FLAG_FIRST + kMapFlagCount) return PressFlag(id - PANEL_FLAG_FIRST);
    switch (id) {
        case PANEL_CHART: return Map_ChartLeftPress(event);
        case PANEL_ZOOM_IN: return Map_ZoomIn();
        case PANEL_ZOOM_OUT: return Map_ZoomOut();
        case PANEL_FIND_TOWN:
            Map_Click(3);
            // Opening the town finder clears every filter's mask bit first.
            gMapFilterMask = 0;
            return Map_OpenCentred(gMapWindows.findTown);
        case PANEL_LEGEND: return ToggleCourseBit(id, COURSE_LEGEND_SHOWN);
        case PANEL_WEATHER: return ToggleCourseBit(id, COURSE_WIND_SHOWN);
        case PANEL_TREASURE: return ToggleCourseBit(id, COURSE_TREASURES_SHOWN);
        case PANEL_SET_SAIL: return SetSail();
        case PANEL_STOP: return Stop();
        case PANEL_LOGBOOK: Map_Click(3); return Hook_OpenLogbook(0, 0);
        default: return;
    }
}

// Ignored while the arrival window is open. The chart gets its own handler, and a filter's own
// button toggles its choice list; choice buttons don't.
void RightPress(UiEvent* event) {
    const UiElement* element = event->element;
    if (gCourseFlags & COURSE_ARRIVAL_OPENED) return;
    if (element->id == PANEL_CHART) return Map_ChartRightPress(event);
    for (const FilterButton& filter : kFilters)
        if (filter.id == element->id) return ToggleFilterList(filter);
}
}  // namespace

MapWindows gMapWindows;

// Null until OpenPanel has stored the panel window.
UiElement* Map_PanelElement(int32_t id) { return gPanelWindow ? Ui_FindWindowElement(gPanelWindow, id) : nullptr; }

void Map_EnableLookoutButtons() {
    for (int32_t id = PANEL_LOOKOUT_FIRST; id <= PANEL_LOOKOUT_LAST; ++id)
        if (UiElement* button = Map_PanelElement(id)) Ui_EnableElement(button);
}

// Also deselects every lookout button; Map_EnableLookoutButtons does not select any again.
void Map_DisableLookoutButtons() {
    for (int32_t id = PANEL_LOOKOUT_FIRST; id <= PANEL_LOOKOUT_LAST; ++id) {
        UiElement* button = Map_PanelElement(id);
        Select(button, false);
        if (button) Ui_DisableElement(button);
    }
}

void Map_SelectLookout(int32_t id) {
    for (int32_t other = PANEL_LOOKOUT_FIRST; other <= PANEL_LOOKOUT_LAST; ++other)
        Select(Map_PanelElement(other), false);
    // The chosen button becomes gLookoutButton, which PressLookout compares against.
    gLookoutButton = Map_PanelElement(id);
    Select(gLookoutButton, true);
}

void Map_OpenCentred(UiWindow* window) {
    if (window) Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
}

void Map_CloseWindow(UiWindow* window) {
    if (window && (window->flags & WF_OPEN)) Ui_CloseWindow(window);
}

void Map_SetText(UiWindow* window, int32_t id, const char* utf8) {
    // A null text is set as an empty string.
    Map_SetRawText(window, id, Text_ToCp1252(utf8 ? utf8 : ""));
}

void Map_SetRawText(UiWindow* window, int32_t id, const std::string& text) {
    UiElement* element = window ? Ui_FindWindowElement(window, id) : nullptr;
    if (!element) return;
    // Short text goes in the element's inline name buffer. Text that doesn't fit, or an element
    // already using heap text, uses the heap, grown to size + 1 when too small. Once set,
    // EF_HEAP_TEXT stays, so later short texts also use the heap.
    const bool heap = text.size() >= sizeof element->name || (element->flags & EF_HEAP_TEXT);
    if (heap && element->heapText.size() <= text.size()) {
        element->flags |= EF_HEAP_TEXT;
        Ui_AllocHeapText(element, text.size() + 1);
    }
    Ui_SetElementText(element, text.c_str(), heap);
}

// Plays effect group group from the UI sound table; 3 and 4 are the groups used here.
void Map_Click(int32_t group) { Snd_PlayEffect(gUiSounds, group, 0, 0, true, false, 255, false); }

// Returns 1 for events it handled and 0 otherwise. Element events are handled only when the event
// carries an element. The panel is set up on opening unless the logbook flag is set.
int Map_PanelHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED:
            if (!Flags_Any(FLAG_LOGBOOK_OPEN)) OpenPanel(event->window);
            return 1;
        case UIEV_CLOSE_REQUEST: Map_CloseWindow(gMapWindows.findTown); return 1;
        default: break;
    }
    if (!event->element) return 0;
    switch (event->code) {
        case UIEV_ACTIVATED: ActivatePanelElement(event); return 1;
        case UIEV_RIGHT_PRESS: RightPress(event); return 1;
        case UIEV_RELEASED: ReleaseHold(event->element->id); return 1;
        case UIEV_ELEMENT_ENTER: ShowTooltip(event->element->id); return 1;
        default: return 0;
    }
}
