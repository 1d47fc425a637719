#pragma once
// The landing dialogs of the demo battle layout: "Land_Deployment", "Deploy1", "SelectOfficer" and
// "Deploy2", each with every element id its handler looks up, and where each opens.
#include <vector>

#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"

constexpr ClipRect kDemoDeploy1Rect{150, 110, 649, 459};
constexpr ClipRect kDemoSelectOfficerRect{150, 90, 649, 509};
constexpr ClipRect kDemoDeploy2Rect{170, 140, 629, 479};
constexpr ClipRect kDemoLandDeploymentRect{180, 240, 419, 339};

// Created with the screen and never opened: no elements.
std::vector<ElementTemplate> DemoBattle_LandDeploymentElements();
// Per item i (0..5) at i x 6 + 3..8: name, fleet count, arrow to the fleet, arrow ashore, shore
// count, name again, with its slider at 41 + i; the column labels 100 and 101; the munitions
// gauge 50 and what it leaves (2); the officers' button 51, available 52, chosen 53, label 54;
// cancel 39 and OK 40.
std::vector<ElementTemplate> DemoBattle_Deploy1Elements();
// OK 1, cancel 2 and the officers' list 3.
std::vector<ElementTemplate> DemoBattle_SelectOfficerElements();
// Per item i (0..6) its name 2i + 1 and pool count 2i + 2; cancel 15, OK 16; per landing place r
// (0..11) its background 17 + r, boat icon 29 + 7r, fewer 30 + 7r and 120 + 2r, more 31 + 7r and
// 121 + 2r, count 32 + 7r, previous item 33 + 7r, item name 34 + 7r and next item 35 + 7r.
std::vector<ElementTemplate> DemoBattle_Deploy2Elements();
