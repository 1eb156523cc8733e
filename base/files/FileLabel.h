#pragma once
// The label ("jmenovka") of a file of equal-length records as the program
// keeps it, and what a label is checked against: the company period fills
// and checks labels with these alone, below the stream that reads them.

#include <array>
#include <cstdint>

namespace pel::base {

// Bytes of the label on disk (JMENOVKA).
inline constexpr std::int32_t kFileLabelSize = 13;

// The label as the program keeps it (14 bytes in the stored order).
struct TFileLabel {
  std::uint8_t PlantNumber = 0;
  std::uint16_t Year = 0;  // full year
  std::uint8_t Month = 0;
  std::uint16_t RecordLength = 0;
  std::uint8_t KindLetter = 0;
  std::uint8_t StateLetter = 0;
  // In-memory bytes 8 to 13, whose meaning belongs to each kind of file.
  std::array<std::uint8_t, 6> Extra{};

  // The 32-bit value of in-memory bytes 8 to 11 (little-endian).
  [[nodiscard]] std::uint32_t ExtraValue() const;
  void SetExtraValue(std::uint32_t value);
  // In-memory byte 8..13 by its number.
  [[nodiscard]] std::uint8_t& Byte(int in_memory_index) { return Extra.at(in_memory_index - 8); }
  [[nodiscard]] std::uint8_t Byte(int in_memory_index) const {
    return Extra.at(in_memory_index - 8);
  }
};

// The company parameters a label is checked against (plant number, year,
// month, state letter). The checks without explicit values take them from
// the installed company period (CompanyPeriod()) and raise a logic error
// while there is none.
struct TLabelParams {
  std::uint8_t PlantNumber = 0;
  std::uint16_t Year = 0;
  std::uint8_t Month = 0;
  char StateLetter = 'I';
};

}  // namespace pel::base
