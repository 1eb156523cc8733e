#include "accounting/engine/work_files.h"

#include <algorithm>

#include "accounting/engine/posting_model.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/sraz.h"
#include "records/layouts/ucses.h"

namespace pel::accounting {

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
namespace ucses = payrolldata::ucses;
namespace sraz = payrolldata::sraz;

// The text in Kamenický, cut to the field and padded with spaces, behind
// its length byte, which counts the whole field.
template <class F>
void PutPaddedText(::platform::ByteView record, const F& field, std::string_view text) {
  const std::span<std::uint8_t> bytes = record.writable_bytes(field);
  std::string stored = core::FromUtf8(core::CodeTable::Kamenicky, text);
  stored.resize(bytes.size() - 1, ' ');
  bytes[0] = static_cast<std::uint8_t>(stored.size());
  std::copy(stored.begin(), stored.end(), bytes.begin() + 1);
}
}  // namespace

std::array<std::uint8_t, kWorkRecordLength> EncodeWorkRecord(const AccountingWorkRecord& r) {
  static_assert(kWorkRecordLength == ucses::kSize);
  std::array<std::uint8_t, kWorkRecordLength> out{};
  ::platform::ByteView p{std::span<std::uint8_t>(out)};
  p.set(ucses::FORMAT, -1);
  p.set(ucses::UCET, r.debit_account);
  p.set(ucses::DRUH, r.group);
  p.set(ucses::VYKON, r.secondary_key);
  p.set(ucses::NAKLS, r.centre);
  p.set(ucses::OSUC, r.employee_key);
  p.set(ucses::FAKTH, r.second_amount);
  p.set(ucses::KCMD, r.amount);
  p.set(ucses::KCD, r.credit_account);
  PutPaddedText(p, ucses::KJ, r.text);
  p.set(ucses::KMENS, r.extra_key);
  PutPaddedText(p, ucses::DOKLAD, r.code_text);
  PutPaddedText(p, ucses::NAZEV, r.name);
  return out;
}

std::array<std::uint8_t, kEmployeeItemRecordLength> EncodeEmployeeItemRecord(const EmployeeItemRecord& r) {
  static_assert(kEmployeeItemRecordLength == sraz::kSize);
  std::array<std::uint8_t, kEmployeeItemRecordLength> out{};
  ::platform::ByteView p{std::span<std::uint8_t>(out)};
  p.set(sraz::ID_ZAM, r.employee_id);
  p.set(sraz::UTVAR, r.plant);
  p.set(sraz::OSCIS, r.personal_number);
  // The name stands right-aligned and scrambled, its length byte the
  // characters kept.
  const std::span<std::uint8_t> name_bytes = p.writable_bytes(sraz::JMENO);
  const std::size_t room = name_bytes.size() - 1;
  std::string name = core::FromUtf8(core::CodeTable::Kamenicky, r.name);
  if (name.size() > room) name.resize(room);
  name = std::string(room - name.size(), ' ') + name;
  name = core::ScrambleStoredText(name);
  const std::size_t kept = std::min(name.size(), room);
  name_bytes[0] = static_cast<std::uint8_t>(kept);
  std::copy_n(name.begin(), kept, name_bytes.begin() + 1);
  p.set(sraz::DRUH, r.code);
  p.set(sraz::SRAZKA, r.amount);
  PutPaddedText(p, sraz::CISDOKL, "");
  p.set(sraz::DRUHZAM, r.kind);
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
