#pragma once
// The state a period's start parameters carry beside its month
// (base::TParamSpust_obj::SetPeriod), as the folder names spell them.

#include <cstdint>

namespace pel::mainwindow {

inline constexpr std::uint8_t kPeriodIn = 1;
inline constexpr std::uint8_t kPeriodOut = 2;
inline constexpr std::uint8_t kPeriodIpe = 3;

}  // namespace pel::mainwindow
