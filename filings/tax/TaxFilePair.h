#pragma once
// What the tax filings' new/edited file pairs share: the edited file is
// read whenever it exists, and a new file saved by its editor takes the
// edited name when the editor lets it go.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pel::params {
class TFixedFileStream;
}

namespace pel::filings::tax {

// The edited file when it exists (in any case of its name), else the new one.
[[nodiscard]] std::string ChooseCurrentFile(const std::string& new_path, const std::string& edited_path);
// Whether both paths name the same file.
[[nodiscard]] bool SameFile(const std::string& a, const std::string& b);
// Moves the new file onto the edited name; a failure is told as a
// non-critical error (the saved data stay in the new file, where the next
// load still finds them). True when moved.
bool FinishEditedMove(const std::string& new_path, const std::string& edited_path);

// Record n of the file into file, or file as record n; false (nothing
// raised) when the file layer failed, a file too short included.
[[nodiscard]] bool ReadTaxFileRecord(params::TFixedFileStream& stream, std::span<std::uint8_t> file, std::int32_t n);
[[nodiscard]] bool WriteTaxFileRecord(params::TFixedFileStream& stream, std::span<const std::uint8_t> file,
                                      std::int32_t n);

// One block of a file record: memory bytes [from, from + length) at file byte at.
struct TTaxFileBlock {
  std::size_t from;
  std::size_t length;
  std::size_t at;
};
// The memory record's blocks into the file record, zeros between; and back
// into a memory record cleared first.
void PackTaxFileBlocks(std::span<const TTaxFileBlock> blocks, std::span<const std::uint8_t> memory,
                       std::span<std::uint8_t> file);
void UnpackTaxFileBlocks(std::span<const TTaxFileBlock> blocks, std::span<const std::uint8_t> file,
                         std::span<std::uint8_t> memory);

// The "Info" box of a file another user holds open for writing: "Soubor
// <subject> nelze otevřít v režimu pro zápis," and the hint.
void ShowTaxFileBusy(const std::string& subject, const std::string& hint);

}  // namespace pel::filings::tax
