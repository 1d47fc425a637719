#pragma once
// Whole numbers kept within an int32: saved games and data files may hold any count or amount, and
// the sums and conversions made of them stop at the range rather than wrap or turn undefined.
#include <algorithm>
#include <cmath>
#include <cstdint>

inline int32_t Sat_I32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Cut toward zero; NaN gives 0.
inline int32_t Sat_I32(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp(value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}
