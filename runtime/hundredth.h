#pragma once
// The hundredth the game's percentage rules multiply by, held in single precision as they store
// it: a product that would be whole comes out just below it and truncates one lower (a cannon of
// 500 at 100 % is worth 499.99998).
constexpr double kHundredth = static_cast<double>(0.01f);
