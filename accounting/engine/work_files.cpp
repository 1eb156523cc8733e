#include "accounting/engine/work_files.h"

#include <algorithm>

#include "accounting/engine/posting_model.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "platform/bytes/le_bytes.h"
#include "platform/files/shared_file.h"

namespace pel::accounting {

namespace le = ::platform::le;

std::string_view WorkFileName(int number) {
  switch (number) {
    case 1: return "MZ_UCETM.DTA";
    case 2: return "MZ_UCETH.DTA";
    case 3: return "MZ_UCEMK.DTA";
    case 4: return "MZ_UCETS.DTA";
    default: throw AccountingRangeError("Číslo pracovního souboru mimo rozsah");
  }
}

namespace {
// The text in Kamenický, cut to the field and padded with spaces, behind
// its length byte.
void PutPaddedText(std::uint8_t* record, std::size_t offset, std::size_t width, std::string_view text) {
  std::string bytes = core::FromUtf8(core::CodeTable::Kamenicky, text);
  bytes.resize(width, ' ');
  record[offset] = static_cast<std::uint8_t>(width);
  std::copy(bytes.begin(), bytes.end(), record + offset + 1);
}
}  // namespace

std::array<std::uint8_t, kWorkRecordLength> EncodeWorkRecord(const AccountingWorkRecord& r) {
  std::array<std::uint8_t, kWorkRecordLength> out{};
  std::uint8_t* p = out.data();
  le::put_i32(p + 0, -1);
  le::put_i32(p + 4, r.debit_account);
  le::put_i32(p + 8, r.group);
  le::put_i32(p + 12, r.secondary_key);
  le::put_i32(p + 16, r.centre);
  le::put_i32(p + 20, r.employee_key);
  le::put_i32(p + 24, r.second_amount);
  le::put_i32(p + 28, r.amount);
  le::put_i32(p + 32, r.credit_account);
  PutPaddedText(p, 36, 10, r.text);
  le::put_i32(p + 47, r.extra_key);
  PutPaddedText(p, 51, 12, r.code_text);
  PutPaddedText(p, 64, 50, r.name);
  return out;
}

std::array<std::uint8_t, kEmployeeItemRecordLength> EncodeEmployeeItemRecord(const EmployeeItemRecord& r) {
  std::array<std::uint8_t, kEmployeeItemRecordLength> out{};
  std::uint8_t* p = out.data();
  le::put_i32(p + 0, r.employee_id);
  le::put_i32(p + 4, r.plant);
  le::put_i32(p + 8, r.personal_number);
  std::string name = core::FromUtf8(core::CodeTable::Kamenicky, r.name);
  if (name.size() > 28) name.resize(28);
  name = std::string(28 - name.size(), ' ') + name;
  name = core::ScrambleStoredText(name);
  p[12] = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 28));
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 28), p + 13);
  p[41] = r.code;
  le::put_i32(p + 42, r.amount);
  p[56] = 50;
  std::fill_n(p + 57, 50, static_cast<std::uint8_t>(' '));
  p[107] = r.kind;
  return out;
}

WorkFile::WorkFile(std::string path, std::size_t record_length)
    : path_(std::move(path)), record_length_(record_length) {}

void WorkFile::Create() {
  bytes_.clear();
  std::string error;
  if (!::platform::write_file_atomically(path_, bytes_, &error, ::platform::FileModeRule::DataFile))
    throw AccountingIoError("Chyba přístupu k souboru " + path_ + (error.empty() ? "" : ": " + error));
  open_ = true;
}

void WorkFile::Append(std::span<const std::uint8_t> record) {
  if (!open_) throw AccountingIoError("Soubor není otevřen: " + path_);
  if (record.size() != record_length_) throw AccountingRangeError("Délka věty neodpovídá souboru " + path_);
  bytes_.insert(bytes_.end(), record.begin(), record.end());
}

void WorkFile::Close(bool ignore_errors) {
  if (!open_) return;
  open_ = false;
  std::string error;
  if (!::platform::write_file_atomically(path_, bytes_, &error, ::platform::FileModeRule::DataFile) &&
      !ignore_errors)
    throw AccountingIoError("Chyba přístupu k souboru " + path_ + (error.empty() ? "" : ": " + error));
}

}  // namespace pel::accounting
