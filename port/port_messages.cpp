/*
 * Handlers for the port's modal message boxes and the helpers they share. On its opened event a
 * box blocks the side bar and the active panel, by clearing their handlers or by setting the
 * no-hit flag, and sets its text and OK label. On OK, and in some boxes on a close request, it
 * restores what it blocked and closes itself. Port_Block and Port_Unblock pair up: the side bar
 * gets Port_SideBarHandler back, and the active panel gets the handler that Port_PanelHandler
 * gives for it. The letter-revoked box removes the current nation's letters of marque only once it
 * has closed.
 */
#include "port/port_messages.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/sound_system.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "port/port_windows.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/mission.h"
#include "runtime/port_texts.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"

namespace {
// Key value that the letter-revoked box accepts as OK.
constexpr int32_t kEnterKey = 13;
// Added to the wrapped text's height to size the tall boxes.
constexpr int32_t kBoxMargin = 60;

// The short boxes number their text 0 and OK 1; the tall boxes and the no-trade box use 1 and 2.
enum LastShipId : int32_t { LAST_TEXT = 0, LAST_OK = 1 };
enum TallBoxId : int32_t { TALL_TEXT = 1, TALL_OK = 2 };

// These strings are already encoded bytes and reach Port_SetText with no UTF-8 conversion.
constexpr const char* kRepairsDone =
    "Les r\xE9parations sont termin\xE9"
    "es.";
constexpr const char* kNotRepaired = "Votre(vos) navire(s) n'est (ne sont) pas encore r\xE9par\xE9(s).";
constexpr const char* kNoTrade = "Le port ne fera pas affaire avec vous.";
constexpr const char* kFleetFull = "Vous ne pouvez plus ajouter de navires \xE0 votre flotte.";
// A printf format whose %s takes the nation adjective.
constexpr const char* kLetterRevoked =
    "Message de %s : votre Lettre de Marque a \xE9t\xE9 r\xE9voqu\xE9"
    "e suite \xE0 vos attaques f\xE9lones \xE0 "
    "l'encontre de nos navires.\n";

bool Released(const UiEvent* event, int32_t id) {
    return event->code == UIEV_RELEASED && event->element && event->element->id == id;
}

// Sets the box's text and its OK label.
void SetTexts(UiWindow* window, int32_t textId, const std::string& text, int32_t okId) {
    Port_SetText(window, textId, text.c_str());
    Port_SetText(window, okId, "OK");
}

// As tall as its wrapped text plus the margin, centred vertically on the screen.
void SizeToText(UiWindow* window) {
    const int32_t height = Ui_ElementTextHeight(Ui_FindWindowElement(window, TALL_TEXT)) + kBoxMargin;
    window->contentHeight = height;
    // E.g. a screen 480 high and a height of 100 give top (480-100-8)/2 = 186, bottom 293 and a
    // window height of 108.
    window->rect.top = (Ui_ScreenHeight() - height - 8) / 2;
    window->rect.bottom = window->rect.top + height + 7;
    window->height = window->rect.bottom - window->rect.top + 1;
}

// Null handlers are how the repair boxes block the side bar and the repair panel.
void SetHandlers(UiHandler sideBar, PortWindowId panelId, UiHandler panel) {
    if (UiWindow* bar = Port_Window(PW_SIDE_BAR)) bar->handler = sideBar;
    if (UiWindow* window = Port_Window(panelId)) window->handler = panel;
}

void BlockWithRepairPanel() { SetHandlers(nullptr, PW_REPAIR_SHIP, nullptr); }
void UnblockWithRepairPanel() {
    // The repair panel gets back the handler Port_PanelHandler gives for it.
    SetHandlers(Port_SideBarHandler, PW_REPAIR_SHIP, Port_PanelHandler(Port_Window(PW_REPAIR_SHIP)));
}

// Tolerates a null window, so absent port windows are skipped.
void SetNoHit(UiWindow* window, bool on) {
    if (!window) return;
    if (on)
        window->flags |= WF_NO_HIT;
    else
        window->flags &= ~WF_NO_HIT;
}

// Opening blocks these four and the active panel; accepting frees the longer list, nine windows,
// and then the new active panel.
constexpr PortWindowId kNoTradeBlocked[] = {PW_SIDE_BAR, PW_REPAIR_SHIP, PW_BUY_SHIP, PW_TRADE};
constexpr PortWindowId kNoTradeFreed[] = {PW_SIDE_BAR, PW_REPAIR_SHIP, PW_BUY_SHIP, PW_TRADE,   PW_FLEET,
                                          PW_RECRUIT,  PW_PLUNDER,     PW_GOVERNOR, PW_TREASURE};

void OpenNoTrade(UiWindow* window) {
    for (PortWindowId id : kNoTradeBlocked) SetNoHit(Port_Window(id), true);
    SetNoHit(gActivePanel, true);
    std::string text = kNoTrade;
    // Upper-cased byte by byte, which suits this plain ASCII message.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetTexts(window, 1, text, 2);
}

// Returns to the port view: closes any other active panel, opens the port window, makes it the
// active panel and clears the menu selection before freeing the windows.
void AcceptNoTrade(const UiEvent* event) {
    Port_Click(event);
    Snd_StopAll();
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    if (sideBar) Ui_ClearState2(Ui_FindWindowElement(sideBar, SB_WAIT));
    Music_PlayPortTrack();
    if (gActivePanel && gActivePanel != gPortWindow) Ui_CloseWindow(gActivePanel);
    if (gPortWindow) Ui_OpenWindow(gPortWindow, PLACE_LAYOUT);
    gActivePanel = gPortWindow;
    Port_ClearMenuSelection(sideBar);
    for (PortWindowId id : kNoTradeFreed) SetNoHit(Port_Window(id), false);
    SetNoHit(gActivePanel, false);
    Ui_CloseWindow(event->window);
}

std::string RevokedText() {
    const int32_t place = Port_Place();
    // An out-of-range place falls back to nation 0, and an unknown nation to an empty adjective.
    const uint8_t nation = place >= 0 && place < kTownCount ? gTowns[static_cast<size_t>(place)].nation : 0;
    const char* adjective = nation < gNationAdjectives.size() ? gNationAdjectives[nation] : "";
    char text[256];
    // snprintf cuts the message to fit the 256-byte buffer.
    std::snprintf(text, sizeof text, kLetterRevoked, adjective);
    return text;
}
}  // namespace

// Collects the matching letters first and removes them afterwards, so the list is not changed
// while it is walked; the walk stops after letterCount links or at a null next.
void Port_RevokeLetters() {
    const int32_t place = Port_Place();
    if (place < 0 || place >= kTownCount) return;
    const uint8_t nation = gTowns[static_cast<size_t>(place)].nation;
    std::vector<LetterOfMarque*> revoked;
    LetterOfMarque* letter = gCampaign.letters;
    for (uint32_t n = 0; letter && n < gCampaign.letterCount; ++n, letter = letter->next)
        if (letter->nation == nation) revoked.push_back(letter);
    for (LetterOfMarque* gone : revoked) Camp_RemoveLetterOfMarque(gone);
}

// Plays the UI sound group at the mouse position, or at 0,0 when there is no event.
void Port_Click(const UiEvent* event, int32_t group) {
    Snd_PlayEffect(gUiSounds, group, event ? event->mouseX : 0, event ? event->mouseY : 0, true, false, 255, false);
}

void Port_RequestClip(const char* path) { Advisor_RequestClip(path, false, true, nullptr, 0); }

// Skips a null window or an id with no element.
void Port_SetText(UiWindow* window, int32_t id, const char* text) {
    UiElement* element = window ? Ui_FindWindowElement(window, id) : nullptr;
    if (element) Port_SetElementHeapText(element, text);
}

// Marks the element as holding heap text and allocates the length plus the terminator before the
// text is copied.
void Port_SetElementHeapText(UiElement* element, const char* text) {
    element->flags |= EF_HEAP_TEXT;
    Ui_AllocHeapText(element, std::char_traits<char>::length(text) + 1);
    Ui_SetElementText(element, text, true);
}

void Port_OpenCentred(UiWindow* window) {
    if (!window) return;
    Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
    Ui_RaiseWindow(window);
}

// The side bar loses its handler; the active panel loses its handler and stops receiving hits.
void Port_Block() {
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = nullptr;
    if (gActivePanel) {
        gActivePanel->handler = nullptr;
        gActivePanel->flags |= WF_NO_HIT;
    }
}

// Undoes Port_Block, taking the panel's handler from Port_PanelHandler for that panel.
void Port_Unblock() {
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
    if (!gActivePanel) return;
    gActivePanel->flags &= ~WF_NO_HIT;
    gActivePanel->handler = Port_PanelHandler(gActivePanel);
}

// On OK the yard's repair orders are applied before the side bar and repair panel are unblocked.
int Port_RepairsDoneHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        BlockWithRepairPanel();
        SetTexts(event->window, LAST_TEXT, kRepairsDone, LAST_OK);
    } else if (Released(event, LAST_OK)) {
        Port_Click(event);
        gScreenSeams.portServices.yardApplyRepairOrders();
        UnblockWithRepairPanel();
        Ui_CloseWindow(event->window);
    }
    return 0;
}

// A close request gives the screen back and closes the box, as "OK" does.
int Port_NotRepairedHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        BlockWithRepairPanel();
        SetTexts(event->window, LAST_TEXT, kNotRepaired, LAST_OK);
    } else if (Released(event, LAST_OK) || event->code == UIEV_CLOSE_REQUEST) {
        if (event->code == UIEV_RELEASED) Port_Click(event);
        UnblockWithRepairPanel();
        Ui_CloseWindow(event->window);
    }
    return 1;
}

// Its OK button has id 2.
int Port_NoTradeHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED)
        OpenNoTrade(event->window);
    else if (Released(event, 2))
        AcceptNoTrade(event);
    return 0;
}

// OK goes through a close request, which restores the active panel with the buy-ship panel's
// handler.
int Port_FleetFullHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Port_Block();
        SetTexts(event->window, LAST_TEXT, kFleetFull, LAST_OK);
    } else if (Released(event, LAST_OK)) {
        Ui_SendEvent(event->window, nullptr, UIEV_CLOSE_REQUEST);
    } else if (event->code == UIEV_CLOSE_REQUEST) {
        if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
        if (gActivePanel) {
            gActivePanel->flags &= ~WF_NO_HIT;
            gActivePanel->handler = Port_PanelHandler(Port_Window(PW_BUY_SHIP));
        }
        Ui_CloseWindow(event->window);
    }
    return 1;
}

// Shows the mission's completed text with a newline added, sized to fit; closing restores the side
// bar's handler and the panel's hits.
int Port_MissionMessageHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = nullptr;
        SetNoHit(gActivePanel, true);
        SetTexts(event->window, TALL_TEXT, gCampaign.mission.texts[TEXT_COMPLETED] + "\n", TALL_OK);
        SizeToText(event->window);
    } else if (Released(event, TALL_OK)) {
        Ui_SendEvent(event->window, nullptr, UIEV_CLOSE_REQUEST);
    } else if (event->code == UIEV_CLOSE_REQUEST) {
        if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
        SetNoHit(gActivePanel, false);
        Ui_CloseWindow(event->window);
    }
    return 1;
}

// Same texts as the crew warning but without a count; only OK closes it.
int Port_ShipNoCrewHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Port_Block();
        SetTexts(event->window, LAST_TEXT,
                 std::string(Port_Text(PORT_TEXT_YOU_HAVE)) + " " + Port_Text(PORT_TEXT_SHIPS_CANNOT_SAIL), LAST_OK);
        Advisor_RequestClip("gfx/ad/qm/qnocrew.smk", false, false, nullptr, 0);
    } else if (Released(event, LAST_OK)) {
        Port_Unblock();
        Ui_CloseWindow(event->window);
    }
    return 0;
}

// OK, Enter or a close request closes it; the letters are revoked after the box closes, and only
// that path returns 1.
int Port_LetterRevokedHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        SetNoHit(Port_Window(PW_SIDE_BAR), true);
        SetNoHit(gActivePanel, true);
        SetTexts(event->window, TALL_TEXT, RevokedText(), TALL_OK);
        SizeToText(event->window);
        event->window->flags |= static_cast<uint32_t>(UIEV_KEY);
        return 0;
    }
    const bool enter = event->code == UIEV_KEY && event->value == kEnterKey;
    if (!Released(event, TALL_OK) && !enter && event->code != UIEV_CLOSE_REQUEST) return 0;
    SetNoHit(Port_Window(PW_SIDE_BAR), false);
    SetNoHit(gActivePanel, false);
    Ui_CloseWindow(event->window);
    Port_RevokeLetters();
    return 1;
}
