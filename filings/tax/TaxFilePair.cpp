/*
 * Carries out the file work behind a new/edited pair of tax files: choosing which one is current,
 * moving a saved new file onto the edited name, and reading or writing raw records. The record
 * functions and TryOpenTaxFile turn the file layer's exception into false, so callers can go on by
 * a plain result. The block functions translate between the memory layout of a record and its
 * layout in the file, both directions using the same block table.
 */
#include "filings/tax/TaxFilePair.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "core/files/file_utils.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::filings::tax {

std::string ChooseCurrentFile(const std::string& new_path, const std::string& edited_path) {
  const std::string edited = platform::resolve_path_case(edited_path);
  std::error_code ec;
  // With the error code passed, a failed query does not throw but counts as no edited file, and
  // the new one is taken.
  if (std::filesystem::exists(edited, ec)) return edited;
  return platform::resolve_path_case(new_path);
}

bool SameFile(const std::string& a, const std::string& b) {
  // Compares the resolved path texts, so both paths should be given in the same form.
  return platform::resolve_path_case(a) == platform::resolve_path_case(b);
}

bool FinishEditedMove(const std::string& new_path, const std::string& edited_path) {
  if (core::MoveFileByCopy(platform::resolve_path_case(new_path), edited_path)) return true;
  platform::dialog_host().show_message(platform::Message{
      "Nekritická chyba",
      "Nepodařilo se nastavit data jako poeditovaná, i když změny se správně uložily.\rLze pokračovat dál\rSoubor: " +
          new_path,
      'W'});
  return false;
}

bool ReadTaxFileRecord(base::TFixedFileStream& stream, std::span<std::uint8_t> file, std::int32_t n) {
  try {
    // Only the file layer's exception becomes false; any other still reaches the caller.
    return stream.ReadRawRecord(file, n);
  } catch (const base::TCommonException&) {
    return false;
  }
}

bool WriteTaxFileRecord(base::TFixedFileStream& stream, std::span<const std::uint8_t> file, std::int32_t n) {
  try {
    return stream.WriteRawRecord(file, n);
  } catch (const base::TCommonException&) {
    return false;
  }
}

void PackTaxFileBlocks(std::span<const TTaxFileBlock> blocks, std::span<const std::uint8_t> memory,
                       std::span<std::uint8_t> file) {
  // Cleared first so that file bytes no block covers are zero and not left over from earlier use
  // of the buffer.
  std::ranges::fill(file, 0);
  // The block {from 10, length 4, at 2} copies memory bytes 10 to 13 to file bytes 2 to 5. Sizes
  // are not checked here: every block must lie inside both buffers.
  for (const TTaxFileBlock& b : blocks) std::memcpy(file.data() + b.at, memory.data() + b.from, b.length);
}

void UnpackTaxFileBlocks(std::span<const TTaxFileBlock> blocks, std::span<const std::uint8_t> file,
                         std::span<std::uint8_t> memory) {
  // Memory fields that no block keeps come back as zero.
  std::ranges::fill(memory, 0);
  for (const TTaxFileBlock& b : blocks) std::memcpy(memory.data() + b.from, file.data() + b.at, b.length);
}

TTaxField TaxFileField(std::span<const TTaxFileBlock> blocks, const TTaxField& f) {
  const std::size_t width = TaxFieldWidth(f);
  for (const TTaxFileBlock& b : blocks)
    if (f.offset >= b.from && f.offset + width <= b.from + b.length) {
      TTaxField stored = f;
      // Keeps the field's distance from the start of its block. With the block {from 10, length 4,
      // at 2}, a 2-byte field at offset 12 lands at 2 + (12 - 10) = 4; one at offset 13 would run
      // past the block and does not match.
      stored.offset = static_cast<std::uint16_t>(b.at + (f.offset - b.from));
      return stored;
    }
  throw std::out_of_range("tax field " + std::to_string(f.item) + " is not kept in the file record");
}

void ShowTaxFileBusy(const std::string& subject, const std::string& hint) {
  platform::dialog_host().show_message(platform::Message{
      "Info", "Soubor " + subject + " nelze otevřít v režimu pro zápis,\rPravděpodobně v něm edituje jiný uživatel.\r" + hint,
      'I'});
}

bool TryOpenTaxFile(const std::function<void()>& open) {
  try {
    open();
    return true;
  } catch (const base::TCommonException&) {
    return false;
  }
}

void ShowTaxFileReadError(const std::string& subject) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", "Při otevírání {pro čtení} souboru : " + subject + " došlo k chybě", 'E'});
}

}  // namespace pel::filings::tax
