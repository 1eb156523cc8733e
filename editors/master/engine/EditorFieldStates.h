#pragma once
// What the master-record editor decides about its fields without a window:
// the read-only mark kept in a control's tag, the colours of focused and
// locked fields, the keys a locked combo box still lets through, the group
// box of a page and the fourteen periods of the sickness-insurance
// assessment base.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pel::editors::master {

// A tag of 0 marks as -99999 so that unmarking gives 0 back; a positive
// design tag n marks as -n. Marking an already negative tag, or unmarking a
// tag of 0 or more, leaves it as it is.
inline constexpr int kZeroTagMark = -99999;
[[nodiscard]] int MarkReadOnlyTag(int tag);
[[nodiscard]] int UnmarkReadOnlyTag(int tag);
[[nodiscard]] inline bool IsReadOnlyTag(int tag) { return tag < 0; }

struct TRgb {
  std::uint8_t r, g, b;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};
enum class TFieldColourCase : std::uint8_t { Focused, Left, Switched };
// The colour a field takes; none: the system window colour.
[[nodiscard]] std::optional<TRgb> FieldColour(bool read_only, TFieldColourCase when);

// Virtual-key codes a read-only combo box lets through on key down (End,
// Home, Left, Right, F1..F12) and on key up (Left, Right, F1..F12); every
// character typed is dropped.
[[nodiscard]] bool ReadOnlyComboKeyDownPasses(int virtual_key);
[[nodiscard]] bool ReadOnlyComboKeyUpPasses(int virtual_key);

// One row of the sickness-insurance assessment base: its period and the
// number of days its day list offers (0 for an empty period).
struct TBasePeriod {
  std::uint8_t month = 0;
  std::uint16_t year = 0;
  [[nodiscard]] int days() const;
  // "MM/YYYY"; an empty period "00/0".
  [[nodiscard]] std::string label() const;
};
inline constexpr int kSicknessBaseRows = 14;
// Row 1 is the decisive period, row 0 the month before it (the empty period
// stays empty), rows 2..12 follow month by month, row 13 is the processing
// period.
[[nodiscard]] std::array<TBasePeriod, kSicknessBaseRows> SicknessBasePeriods(TBasePeriod decisive,
                                                                            TBasePeriod processing);

}  // namespace pel::editors::master
