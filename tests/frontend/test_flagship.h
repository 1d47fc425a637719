#pragma once
// A lone player flagship for the frontend tests, kept apart from the towns' header, which
// clashes with the ships' one.
#include <cstdint>

struct WorldObject;

// A fleet of one at (x, y), in port or at sea, named; it becomes gPlayerFlagship.
WorldObject* TestFlagship_Make(int32_t x, int32_t y, bool inPort, const char* name = "");
void TestFlagship_Clear();
