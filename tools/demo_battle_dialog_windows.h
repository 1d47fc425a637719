#pragma once
// The town dialogs of the demo battle layout: each window's elements with the ids its handler
// looks up.
#include <vector>

#include "engine/ui/ui_layout.h"

// The envoy: element 1 its message, a button that goes on to the terms.
std::vector<ElementTemplate> DemoBattle_EnvoyElements();
// The terms: 1 the offer, per good (0..2) a slider (2 + good), the tons left (5 + good) and taken
// (8 + good) as buttons, the give-back (11 + good) and take (14 + good) buttons; 18 and 19 the
// answers, 20 and 21 the column captions, 22 the hold gauge.
std::vector<ElementTemplate> DemoBattle_TermsGoodsElements();
// The surrender: 100 the report, 1 the title, 2 to 4 the choices.
std::vector<ElementTemplate> DemoBattle_SurrenderSummaryElements();
// Pressing fighters: 1 the question, 2 and 4 the counts (buttons), 3 the slider, 5 the ransom,
// 6 and 7 the answers.
std::vector<ElementTemplate> DemoBattle_PressMenElements();
// The layout's offer window that nothing opens: a text and a button.
std::vector<ElementTemplate> DemoBattle_OfferTermsElements();

constexpr ClipRect kDemoEnvoyRect = {260, 250, 539, 329};
constexpr ClipRect kDemoTermsGoodsRect = {180, 120, 619, 459};
constexpr ClipRect kDemoSurrenderSummaryRect = {200, 150, 599, 409};
constexpr ClipRect kDemoPressMenRect = {0, 0, 319, 179};
