/*
 * Drives the plunder share-out panel and its two follow-up questions. On opening, the panel
 * divides the cargo and ship values by the share count, stores the crew share in gPlunderShare and
 * fills its number fields, icon and headings; Plunder_GoldTaken refills it the same way. The
 * panel's button opens either the refusal or the confirmation window, chosen by that stored share,
 * so the panel must be filled before either question opens. The confirmation's yes ends the voyage
 * with the stored share, and each question closes itself on its buttons.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/music.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "port/panel_kit.h"
#include "port/port_messages.h"
#include "port/port_screen.h"
#include "port/port_windows.h"
#include "port/share_out.h"
#include "runtime/campaign.h"
#include "runtime/plunder_share.h"

namespace {
// Element ids of the panel; the four headings use the consecutive ids 25 to 28, filled in order
// from kHeadings.
enum PlunderElement : int32_t {
    PLUNDER_CREW_SHARE = 11,
    PLUNDER_CREW_SHARE_AGAIN = 12,
    PLUNDER_CAPTAIN_PART = 13,
    PLUNDER_OFFICERS_PART = 14,
    PLUNDER_TOTAL = 17,
    PLUNDER_BUTTON = 18,
    PLUNDER_ICON = 19,
    PLUNDER_FORTUNE = 20,
    PLUNDER_FIRST_HEADING = 25,
};
enum QuestionElement : int32_t { QUESTION_TEXT = 0, QUESTION_YES = 1, QUESTION_NO = 2 };
constexpr int32_t kShareOutItem = 15;
constexpr uint64_t kOfficersPart = 3;
constexpr uint32_t kIconStep = 250;
constexpr uint32_t kLastIcon = 5;
constexpr uint32_t kCheeringShare = 850;
constexpr const char* kHeadings[] = {"Part Equipage", "Votre part", "Officiers", "Butin"};

void SetNumber(UiWindow* window, int32_t id, uint64_t value) { Panel_SetText(window, id, std::to_string(value)); }

// The fortune as the panel shows it: whole pesos, nothing for a value no purse holds.
int64_t WholeFortune() {
    const double fortune = gCampaign.fameBase;
    // A non-finite fame shows 0; a finite one is clamped to ±9e15 before the truncating cast, so
    // the conversion stays within int64.
    return std::isfinite(fortune) ? static_cast<int64_t>(std::clamp(fortune, -9.0e15, 9.0e15)) : 0;
}

void FillPanel(UiWindow* window) {
    const uint64_t value = uint64_t{Plunder_CargoValue()} + Plunder_ShipsValue();
    // The share truncates toward zero: cargo 9000 plus ships 1000 over 20 shares gives 500.
    const uint32_t share = static_cast<uint32_t>(value / Plunder_CountShares());
    // Stored globally so that the button and the confirmation read the same share the panel shows.
    gPlunderShare = share;
    SetNumber(window, PLUNDER_CREW_SHARE, share);
    SetNumber(window, PLUNDER_CREW_SHARE_AGAIN, share);
    SetNumber(window, PLUNDER_CAPTAIN_PART, uint64_t{kPlunderCaptainShares} * share);
    SetNumber(window, PLUNDER_OFFICERS_PART, kOfficersPart * share);
    SetNumber(window, PLUNDER_TOTAL, value);
    Panel_SetText(window, PLUNDER_FORTUNE, std::to_string(WholeFortune()));
    Panel_SetText(window, PLUNDER_BUTTON, "BUTIN");
    // One icon frame per 250 pesos of share, held at 5: a share of 700 gives frame 2, and any
    // share from 1250 up gives frame 5.
    const auto frame = static_cast<uint16_t>(std::min(share / kIconStep, kLastIcon));
    if (UiElement* icon = Ui_FindWindowElement(window, PLUNDER_ICON))
        Ui_SetSprite(icon, {gPortBank, kPlunderIconEntry, frame});
    for (int32_t i = 0; i < 4; ++i) Panel_SetText(window, PLUNDER_FIRST_HEADING + i, kHeadings[i]);
}

bool Activated(const UiEvent* event, int32_t id) {
    return event->code == UIEV_ACTIVATED && event->element && event->element->id == id;
}

void Close(UiEvent* event) { Ui_CloseWindow(event->window); }
}  // namespace

int Plunder_PanelHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Panel_SelectMenuItem(kShareOutItem);
        FillPanel(event->window);
    } else if (Activated(event, PLUNDER_BUTTON)) {
        Port_Click(event, kPortClickSound);
        // A share below kPlunderLeastShare gets the refusal window instead of the confirmation.
        const PortWindowId row = gPlunderShare < kPlunderLeastShare ? PW_PLUNDER_NOT : PW_PLUNDER_SURE;
        if (UiWindow* window = Port_Window(row)) Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
    }
    return 0;
}

void Plunder_GoldTaken(UiWindow* panel, uint32_t) { FillPanel(panel); }

int Plunder_ConfirmHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        // A share of 850 or more plays the first reaction, a smaller one the second; the sound
        // does not loop.
        Snd_PlayAmbience(gPlunderShare >= kCheeringShare ? "Audio/Ambient/Pirate_Reaction1_4.wav"
                                                         : "Audio/Ambient/Pirate_Reaction3_3.wav",
                         false);
        Panel_SetText(event->window, QUESTION_TEXT, "Etes-vous sûr de vouloir mettre fin à ce voyage ?");
    } else if (Activated(event, QUESTION_YES)) {
        Port_Click(event, kPortClickSound);
        // The voyage ends with the share computed when the panel was last filled.
        Plunder_EndVoyage(gPlunderShare);
        Close(event);
    } else if (Activated(event, QUESTION_NO)) {
        Port_Click(event, kPortClickSound);
        Close(event);
    }
    return 0;
}

int Plunder_RefuseHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Panel_SetText(event->window, QUESTION_TEXT,
                      "Vous devez avoir au moins 500 pesos à distribuer à chacun avant de pouvoir partager le butin.");
    } else if (Activated(event, QUESTION_YES)) {
        Port_Click(event, kPortClickSound);
        Close(event);
    }
    return 0;
}

// Accepts every event and does nothing.
int Plunder_MessageBoxHandler(UiEvent*) { return 0; }
