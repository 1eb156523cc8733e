/*
 * Lets one user edit the current statement file while others view it, and supplies the rules
 * applied to the edited record. Open reads and decodes the record, Save replaces the file and
 * remembers whether the computed file was changed, and Close then renames that file to the edited
 * name. The functions for premiums, missing items and the variable symbol work on a record or text
 * alone and touch no file. RemoveStatementFile relies on the sharing mode Open uses to notice an
 * editor.
 */
#include "filings/pvpoj/PvpojEditing.h"

#include <filesystem>
#include <vector>

#include "payrolldata/accounting/premium_rebates.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/held_replace.h"

namespace pel::filings::pvpoj {

namespace {

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

bool Present(const TPvpSPRec& r, std::size_t offset) { return !Trimmed(r.Text(offset)).empty(); }

bool ValidDate(core::TYPDATUM d) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month range is tested before it is used as an index into kDays. A date of all zeros fails
  // here too.
  if (d.ROK < 1 || d.MES < 1 || d.MES > 12 || d.DEN < 1) return false;
  // Full Gregorian rule: 2000 is a leap year through the 400 test, while 1900 is not, so 29.2.1900
  // is refused.
  const bool leap = (d.ROK % 4 == 0 && d.ROK % 100 != 0) || d.ROK % 400 == 0;
  const int days = d.MES == 2 && !leap ? 28 : kDays[d.MES - 1];
  return d.DEN <= days;
}

}  // namespace

std::unique_ptr<PvpojStatementFile> PvpojStatementFile::Open(const std::string& period_dir) {
  std::unique_ptr<PvpojStatementFile> f(new PvpojStatementFile());
  f->period_dir_ = period_dir;
  f->path_ = CurrentStatementPath(period_dir);
  // Whoever edits holds the file for writing and lets others only read it.
  platform::OpenError e =
      f->file_.open_existing(f->path_, platform::FileAccess::ReadWrite, platform::FileShare::Read);
  // Only a sharing violation leads to viewing; other errors fall through to the message below. The
  // second open has to share writing as well, since the editor already holds write access and a
  // narrower share would be refused.
  if (e == platform::OpenError::SharingViolation) {
    f->view_only_ = true;
    e = f->file_.open_existing(f->path_, platform::FileAccess::Read, platform::FileShare::ReadWrite);
  }
  std::vector<std::uint8_t> bytes(kPvpojFileRecordLength);
  // The order of the tests matters: the file is read only if it opened, and decoded only if the
  // whole record length arrived. A shorter file is reported like one that cannot be opened.
  if (e != platform::OpenError::None ||
      f->file_.read_at(bytes.data(), bytes.size(), 0) < static_cast<std::int64_t>(bytes.size()) ||
      !DecodeStatementFile(bytes, f->record_)) {
    platform::show_message(kErrorCaption, std::string(kOpenFailedText) + f->path_, 'E');
    return nullptr;
  }
  // The record is already in memory, so a viewer keeps no handle while looking at it.
  if (f->view_only_) {
    f->file_.close();
    platform::show_message(kViewOnlyCaption, kViewOnlyText, 'I');
  }
  return f;
}

// Closing here makes the rename happen even when the owner never calls Close, and a message may
// therefore appear during destruction.
PvpojStatementFile::~PvpojStatementFile() { Close(); }

bool PvpojStatementFile::Save(const TPvpSPRec& record) {
  if (view_only_ || !file_.is_open()) return false;
  std::string error;
  if (!platform::replace_file_held(file_, EncodeStatementFile(record), platform::FileAccess::ReadWrite,
                                   platform::FileShare::Read, &error, platform::FileModeRule::DataFile)) {
    platform::show_message(kErrorCaption, std::string(kFileFailedText), 'E');
    return false;
  }
  // Reached only after a successful replacement, so a failed save leaves Record() at the last
  // stored state.
  record_ = record;
  record_.TrimTexts();
  // Set by a real save into the computed file. Opening it and closing without a save leaves it
  // under its name, still counted as not edited.
  if (path_ == NewStatementPath(period_dir_)) saved_into_new_ = true;
  return true;
}

void PvpojStatementFile::Close() {
  // The handle goes first, because Windows would refuse to rename a file held with read sharing
  // alone.
  if (file_.is_open()) file_.close();
  if (!saved_into_new_) return;
  // Cleared before the rename is tried, so the destructor after an explicit Close neither repeats
  // it nor shows the message twice.
  saved_into_new_ = false;
  std::error_code ec;
  std::filesystem::rename(NewStatementPath(period_dir_), EditedStatementPath(period_dir_), ec);
  if (ec)
    platform::show_message(kPromoteFailedCaption,
                           "Nepodařilo se nastavit data jako poeditovaná, i když se změny se správně uložily.\r"
                           "Lze pokračovat dál\r{Soubor: " +
                               NewStatementPath(period_dir_) + "}",
                           'E');
}

// The employee premium and the employee and agricultural rebates are taken from the record as they
// stand; the rest is derived. With an ordinary premium of 24800, no rescue or risk premium, an
// employee premium of 7100, an employer rebate of 500 and employee rebates of 650, the employer
// total is 24800, the whole premium 31900 and the amount to pay 30750.
void RecomputeStatementPremiums(TPvpSPRec& r, const PvpojRates& rates) {
  using R = TPvpSPRec;
  const std::int32_t ordinary = PvpojPremium(rates.employer_ordinary, r.I32(R::kBezniZaklad));
  const std::int32_t rescue = PvpojPremium(rates.employer_rescue, r.I32(R::kZachranariZaklad));
  const std::int32_t risk = PvpojPremium(rates.employer_high_risk, r.I32(R::kRizikZaklad));
  const std::int32_t rebate = PvpojPremium(rates.employer_rebate, r.I32(R::kSlevaZamestnavateleZaklad));
  const std::int64_t employer = std::int64_t{ordinary} + rescue + risk;
  const std::int64_t total = employer + r.I32(R::kPojistneZamestnance);
  const std::int64_t to_pay = total - rebate - r.I32(R::kZamestnanciSlevy) - r.I32(R::kOvocnariSlevy);
  // The sums are made in 64 bits, and a value changed by the cast to 32 bits does not fit the
  // record. The throw comes before the first SetI32, so an overflow leaves the record unchanged.
  if (employer != static_cast<std::int32_t>(employer) || total != static_cast<std::int32_t>(total) ||
      to_pay != static_cast<std::int32_t>(to_pay))
    throw PvpojOverflow{};
  r.SetI32(R::kBezniPojistne, ordinary);
  r.SetI32(R::kZachranariPojistne, rescue);
  r.SetI32(R::kRizikPojistne, risk);
  r.SetI32(R::kSlevaZamestnavatele, rebate);
  r.SetI32(R::kZamestnavatelCelkem, static_cast<std::int32_t>(employer));
  r.SetI32(R::kPojistneCelkem, static_cast<std::int32_t>(total));
  r.SetI32(R::kPojistneUhrada, static_cast<std::int32_t>(to_pay));
}

// Outer spaces and tabs are accepted, inner ones are not: " 123 " passes and "12 3" fails.
bool VariableSymbolValid(std::string_view text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Tests run in a fixed order and the first failure wins, so the result does not follow the size of
// the codes: a bad variable symbol (5114) is told before a missing house number (5110). The street
// is not tested.
std::optional<int> FirstMissingStatementItem(const TPvpSPRec& r) {
  using R = TPvpSPRec;
  if (r.U16(R::kKodOSSZ) == 0) return 5103;
  const char kind = static_cast<char>(r.U8(R::kTypPodani));
  if (kind == 'Z' || kind == 'S') {
    if (!Present(r, R::kCorrIDstorna)) return 5105;
    if (!Present(r, R::kPoznamka)) return 5106;
  }
  if (!Present(r, R::kNazev)) return 5108;
  if (!VariableSymbolValid(r.Text(R::kVs))) return 5114;
  if (!Present(r, R::kCisloDomu)) return 5110;
  if (!Present(r, R::kObec)) return 5112;
  if (!Present(r, R::kPSC)) return 5111;
  if (!Present(r, R::kStat)) return 5113;
  if (!ValidDate(r.Date(R::kDatumVyplneni))) return 5142;
  return std::nullopt;
}

// Any failure, including an exception from the record, becomes an empty cell, so one bad item does
// not stop the whole list.
std::string RebateListCellText(payrolldata::Type_SezSlevZamPVPOJ_obj& rebate, std::string_view key) {
  try {
    if (key == "kratsiPracovniDoba" && Trimmed(std::string(1, rebate.Record().DuvodSlevy)) == "g") return {};
    std::string text;
    double value = 0;
    if (!rebate.GetItemByKey(key, text, value)) return {};
    return text;
  } catch (...) {
    return {};
  }
}

}  // namespace pel::filings::pvpoj

namespace pel::filings::pvpoj {
bool RemoveStatementFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  {
    platform::SharedFile probe;
    // An editor's handle from Open shares reading only, so asking for write access collides with
    // it. The probe lives in its own block and is gone before the removal.
    if (probe.open_existing(path, platform::FileAccess::Write, platform::FileShare::ReadWrite) ==
        platform::OpenError::SharingViolation)
      return false;
  }
  return std::filesystem::remove(path, ec) && !ec;
}
}  // namespace pel::filings::pvpoj
