#pragma once
// The demo port layout's recruitment and share-out windows: "Recruit" (the three kinds of men
// between the town and the fleet, and the officer candidates), "Plunder" (the shares and the
// "BUTIN" button) and its two questions "PlunderSure" and "PlunderNot", with the element ids
// their handlers use and captions that say what each element is.
#include <vector>

#include "engine/ui/ui_layout.h"

// The two panels fill the port's panel place (610 x 600).
std::vector<ElementTemplate> DemoRecruit_RecruitElements();
std::vector<ElementTemplate> DemoRecruit_PlunderElements();
// A question of the given size: its text (id 0), "Oui" (1) and, when asked, "Non" (2).
std::vector<ElementTemplate> DemoRecruit_QuestionElements(ClipRect rect, bool withNo);
