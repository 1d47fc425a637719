#pragma once
// The demo battle's "gfx/bs/info" banks: the boarding party's actions, and the pictures the
// icon pop-ups ("SearchContainer") show in their element 1, each a scene over its caption.
#include <cstdint>
#include <vector>

// The pop-up icons' pictures fill the container's element 1 exactly.
constexpr int32_t kDemoPopupIconWidth = 72;
constexpr int32_t kDemoPopupIconHeight = 44;

// The info bank's animations the pop-ups start: landing, grappled, men moving across.
enum DemoPopupIcon : int32_t { DEMO_ICON_LANDING = 2, DEMO_ICON_GRAPPLED = 4, DEMO_ICON_TRANSFER = 5 };

// "info.spb": entry 0 the boarding party's figures, entry 1 the pop-up icons' frames.
std::vector<uint8_t> DemoBattle_InfoSprites(uint8_t figureColour);
// "info.anb": ten animations; the actions play once, the pop-up icons loop.
std::vector<uint8_t> DemoBattle_InfoAnims();
