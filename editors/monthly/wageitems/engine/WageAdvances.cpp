/*
 * Runs the monthly advance computation over the loaded employees and writes its results through
 * four replaceable functions. ComputeWageAdvances first takes the right and the lock, clears the
 * computation date and removes the old account file. It then decides each employee's advance,
 * setting ZALOHAVYPL in memory and collecting a deduction record for each advance paid to an
 * account. The account file is written before the masters, and the date is set last.
 * CompanyAdvanceServices supplies the functions that work on the real files.
 */
#include "editors/monthly/wageitems/engine/WageAdvances.h"

#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>

#include "core/app/message_box.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenMerge.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/advances/AdvanceChangeFile.h"
#include "platform/files/shared_file.h"

namespace pel::editors::wageitems {

namespace {

namespace kmen = ::pel::master::kmen;
namespace sr_row = ::pel::master::sr_row;
using ::pel::master::Member;

constexpr const char* kAsterisks30 = "******************************";
constexpr const char* kAsterisks52 = "****************************************************";

std::string TrimmedBytes(std::string_view bytes) {
  const auto b = bytes.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = bytes.find_last_not_of(' ');
  return std::string(bytes.substr(b, e - b + 1));
}

// Single-byte texts of the working record (Windows-1250) as the deduction
// file stores them: scrambled, the name in Kamenický.
std::string StoredText(std::string_view cp1250) { return core::ScrambleStoredText(cp1250); }

// The first deduction row (lowest index first) whose order is 99.
int AdvanceAccountRow(const ::pel::master::Type_Kmen_obj& e) {
  // The result of -1 makes the run refuse the employee's advance to the account with a protocol
  // line.
  for (int row = 0; row < 50; ++row)
    if (e.m().u8(Member(kmen::SR, row, sr_row::PORADI)) == 99) return row;
  return -1;
}

// Combines the employee's own data with the deduction row found by AdvanceAccountRow; row must be
// an index it returned, not -1. The advance becomes the deducted amount with nothing left owing,
// while the balance and the sum paid so far are copied from the row unchanged.
payrolldata::TVetaSrazekProTisk AdvanceDeduction(const ::pel::master::Type_Kmen_obj& e, int row, std::int32_t advance) {
  const auto m = e.m();
  payrolldata::TVetaSrazekProTisk f{};
  f.set(payrolldata::sraz::ID_ZAM, e.EmployeeId());
  f.set(payrolldata::sraz::DRUH, m.u8(Member(kmen::SR, row, sr_row::DRUH)));
  f.set(payrolldata::sraz::SRAZKA, advance);
  f.set(payrolldata::sraz::NEDOPLATEK, 0);
  f.set(payrolldata::sraz::ZUSTATEK, m.i32(Member(kmen::SR, row, sr_row::ZUSTATEK)));
  f.set(payrolldata::sraz::DOSUDUHRAZENO, m.i32(Member(kmen::SR, row, sr_row::DOSUDUHRAZENO)));
  f.set(payrolldata::sraz::VERITEL, m.i16(Member(kmen::SR, row, sr_row::PRIJEMCE)));
  f.set(payrolldata::sraz::CISDOKL, StoredText(m.text_bytes(Member(kmen::SR, row, sr_row::CISDOKL))));
  f.set(payrolldata::sraz::DRUHZAM, m.u8(kmen::PRACPOMER));
  // The cut to 28 bytes comes before the conversion. The text is single-byte here, so no character
  // is split, and a shorter name stays whole.
  const std::string name = TrimmedBytes(m.text_bytes(kmen::JMENOIDX)).substr(0, 28);
  f.set(payrolldata::sraz::JMENO, StoredText(core::ConvertCodePage(name, core::CodeTable::Windows1250, core::CodeTable::Kamenicky)));
  f.set(payrolldata::sraz::DOPLNENI, StoredText(m.text_bytes(Member(kmen::SR, row, sr_row::DOPLNENI))));
  f.set(payrolldata::sraz::POZNAMKA, StoredText(m.text_bytes(Member(kmen::SR, row, sr_row::POZNAMKA))));
  f.set(payrolldata::sraz::DEPONOVANO, m.i32(Member(kmen::SR, row, sr_row::DEPONOVANO)));
  f.set(payrolldata::sraz::DATUMDORUCENI, m.date(Member(kmen::SR, row, sr_row::DATUMDORUCENI)));
  f.set(payrolldata::sraz::CISLORADKU, m.u8(Member(kmen::SR, row, sr_row::CISLORADKU)));
  f.set(payrolldata::sraz::PENUSTAV, m.i32(Member(kmen::SR, row, sr_row::PENUSTAV)));
  f.set(payrolldata::sraz::VYSTUP, m.u8(Member(kmen::SR, row, sr_row::ZAPIS)));
  f.set(payrolldata::sraz::UTVAR, m.i32(kmen::UTVAR));
  f.set(payrolldata::sraz::OSCIS, e.PersonalNumber());
  return f;
}

// Empty when there are no start parameters. Writing the account file then fails, and removing it
// does nothing.
std::string AccountFilePath() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return {};
  return platform::resolve_path_case(sp->GetPeriodDataDir(0) + "MZ_SRZA.DTA");
}

// The whole master file held for the run and released on every path.
class TMasterFileHold {
 public:
  // The stream is borrowed and must outlive the hold. It may be null, in which case Take reports
  // failure.
  explicit TMasterFileHold(::pel::master::TKmenStream* stream) : stream_(stream) {}
  TMasterFileHold(const TMasterFileHold&) = delete;
  TMasterFileHold& operator=(const TMasterFileHold&) = delete;
  ~TMasterFileHold() {
    // Unlocks only what Take has locked. In a single-user run Take is not called, so the
    // destructor leaves the stream alone.
    if (held_) stream_->UnlockAll();
  }
  bool Take() {
    held_ = stream_ != nullptr && stream_->LockWholeFile();
    return held_;
  }

 private:
  ::pel::master::TKmenStream* stream_;
  bool held_ = false;
};

// Sums in 64 bits so that leaving the 32-bit range is noticed instead of wrapping: 2147483000 plus
// 1000 gives 2147484000, above 2147483647, and throws. The run catches it, and as the sums are
// formed while the employees are gone through, neither the account file nor the masters have been
// written by then.
void AddTotal(std::int64_t& total, std::int32_t advance) {
  total += advance;
  if (total > std::numeric_limits<std::int32_t>::max() || total < std::numeric_limits<std::int32_t>::min())
    throw std::overflow_error("advance total");
}

}  // namespace

// The name is converted to UTF-8 before it is joined with the number, because the added text is
// UTF-8 already. The padding then lines up the messages that follow the label in the protocol.
std::string AdvanceEmployeeLabel(const ::pel::master::Type_Kmen_obj& employee) {
  const std::string name = core::ToUtf8(core::CodeTable::Windows1250, TrimmedBytes(employee.m().text_bytes(kmen::JMENOIDX)));
  return core::PadRightToWidth(" ", name + " oč(" + std::to_string(employee.PersonalNumber()) + ")", 35);
}

// Changes one date inside the parameter record: read under lock, overwrite the date bytes, write
// back. Each failure after the read attempt calls Unlock before returning, and a new early return
// in that part has to do the same.
bool SetAdvanceComputationDate(bool clear) {
  std::unique_ptr<params::TParam> param;
  try {
    param = params::TParam::Create();
  } catch (const std::exception&) {
    core::ShowInfoBox("Nelze uložit, chyba čtení dat parametrů.", 'W');
    return false;
  }
  const auto read = param->ReadRecord(true);
  if (read == base::TReadLockResult::NotRead) {
    core::ShowInfoBox("Nelze uložit, chyba čtení dat parametrů.", 'W');
    param->Unlock();
    return false;
  }
  // What is left besides Read and NotRead is reported as someone else editing the parameters.
  if (read != base::TReadLockResult::Read) {
    core::ShowInfoBox("Nelze uložit, parametry právě někdo edituje.", 'W');
    param->Unlock();
    return false;
  }
  // A default-constructed date is the emptied state that marks a computation as not completed.
  const core::TYPDATUM date = clear ? core::TYPDATUM{} : core::TodayDate();
  auto bytes = param->RecordBuffer();
  const std::size_t at = params::mzparam::VYPOCETZALOH.mem_offset;
  // The date takes 4 bytes at its offset; a shorter buffer is refused before anything is written
  // past its end.
  if (bytes.size() < at + 4) {
    param->Unlock();
    core::ShowInfoBox("Chyba zápisu dat parametrů.", 'W');
    return false;
  }
  // Only these bytes of the buffer change, so the other parameters go back as they were just read.
  core::PutTypDatum(bytes.data() + at, date);
  if (!param->WriteRecord(true)) {
    param->Unlock();
    core::ShowInfoBox("Chyba zápisu dat parametrů.", 'W');
    return false;
  }
  return true;
}

// The master writer keeps a reference to employees, so the list has to outlive the returned
// functions.
TAdvanceServices CompanyAdvanceServices(::pel::master::TExtObjectListKmen& employees) {
  TAdvanceServices s;
  s.set_date = [](bool clear) { return SetAdvanceComputationDate(clear); };
  s.write_masters = [&employees](const std::vector<::pel::master::Type_Kmen_obj*>& changed) {
    // Field by field into the records as they are now: the list was loaded
    // before the run took its lock, and a clerk may have saved an employee
    // (an exit date, a new rate) since.
    static constexpr ::pel::master::Field kPaid[] = {kmen::ZALOHAVYPL};
    std::vector<std::pair<::pel::master::Type_Kmen_obj*, std::int32_t>> written;
    for (::pel::master::Type_Kmen_obj* e : changed) {
      const std::int32_t advance = e->m().i32(kmen::ZALOHAVYPL);
      ::pel::master::KmenImage before;
      if (employees.FileStream() != nullptr) {
        // What the file holds, to be put back should a later write fail.
        auto* stream = employees.FileStream();
        // Read-through is switched on for this one read and then put back, so that other users of
        // the same stream keep the setting they had.
        const bool through = stream->GetReadThrough();
        stream->SetReadThrough(true);
        (void)stream->ReadRecord(before, e->FPos(), false, false);
        stream->SetReadThrough(through);
      }
      if (::pel::master::WriteFieldsAfresh(employees, *e, kPaid)) {
        // Remembers the value the file held, not the one in memory, since that is what an undo
        // must restore.
        written.emplace_back(e, before.m().i32(kmen::ZALOHAVYPL));
        continue;
      }
      // Undoes the writes newest first. If the third of three employees cannot be written, the
      // second and then the first get back the advance the file held before.
      for (auto it = written.rbegin(); it != written.rend(); ++it) {
        it->first->m().set_i32(kmen::ZALOHAVYPL, it->second);
        (void)::pel::master::WriteFieldsAfresh(employees, *it->first, kPaid);
      }
      e->m().set_i32(kmen::ZALOHAVYPL, advance);
      return false;
    }
    return true;
  };
  // Builds the whole file in memory, records end to end with nothing between them, and replaces
  // the old file in one step. A missing path returns false without a message; a failed write shows
  // one.
  s.write_account_file = [](const std::vector<payrolldata::TVetaSrazekProTisk>& records) {
    const std::string path = AccountFilePath();
    if (path.empty()) return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * sizeof(payrolldata::TVetaSrazekProTisk));
    for (const auto& r : records) bytes.insert(bytes.end(), r.Bytes().begin(), r.Bytes().end());
    std::string error;
    if (platform::write_file_atomically(path, bytes, &error)) return true;
    core::ShowInfoBox("Chyba zápisu souboru záloh na účet (MZ_SRZA.DTA): " + error, 'E');
    return false;
  };
  s.remove_account_file = [] {
    const std::string path = AccountFilePath();
    std::error_code ec;
    // The overload with an error code is used so that a file that is absent or cannot be removed
    // raises no filesystem exception. The run calls this outside its try block.
    if (!path.empty()) std::filesystem::remove(path, ec);
  };
  return s;
}

// All four functions in services must be set. The first date call and the removals stand outside
// the try block, so an exception from them would leave the run.
TAdvanceResult ComputeWageAdvances(::pel::master::TExtObjectListKmen& employees,
                                   const payrolldata::TExtObjectListZmenZaloh* changes,
                                   const TAdvanceServices& services, bool may_compute, bool multi_user,
                                   std::vector<TProtocolLine>& protocol) {
  TAdvanceResult result;
  auto line = [&protocol](TProtocolStyle style, std::string text) {
    protocol.push_back({style, std::move(text)});
  };
  using P = TProtocolStyle;

  if (!may_compute) {
    core::ShowInfoBox("Výpočet záloh nelze provést:\n\rNemáte oprávnění pro výpočet záloh.", 'E');
    return result;
  }
  // Declared at function level so that a lock once taken lasts until every write is finished and
  // is released on each return.
  TMasterFileHold hold(employees.FileStream());
  if (multi_user && !hold.Take()) {
    core::ShowInfoBox("Výpočet záloh nelze provést:\n\rJiný uživatel právě edituje kmenové položky.", 'E');
    return result;
  }

  line(P::Heading, "Výpočet záloh zahájen");
  line(P::Normal, kAsterisks30);
  // P021 is emptied before anything else changes. When that fails the last
  // completed computation stays as it was, its MZ_SRZA.DTA included.
  if (!services.set_date(true)) {
    line(P::Error, "Výpočet záloh přerušen, někdo je edituje soubor parametrů.");
    line(P::Normal, "  ");
    line(P::Normal, kAsterisks52);
    line(P::Error, "Výpočet záloh se nezdařil.");
    line(P::Normal, "  ");
    result.outcome = TAdvanceOutcome::Failed;
    return result;
  }
  services.remove_account_file();

  // These flags outlive the try block because the handler and the closing part judge by them how
  // far the run came.
  bool done = false;
  bool account_file_written = false;
  bool masters_written = false;
  try {
    std::vector<::pel::master::Type_Kmen_obj*> changed_masters;
    std::vector<payrolldata::TVetaSrazekProTisk> records;
    const int count = employees.Count();
    for (int i = 0; i < count; ++i) {
      ::pel::master::Type_Kmen_obj* e = employees.RecordAt(i);
      if (e == nullptr) continue;
      const payrolldata::Type_ZmenZaloh_obj* change = changes ? changes->FindByEmployeeId(e->EmployeeId()) : nullptr;
      // A change record wins even when its amount is 0: a standing advance of 5000 with a change
      // of 0 gives no advance this month.
      const std::int32_t advance = change ? change->Amount() : e->m().i32(kmen::ZALOHA);
      // The refusals in this block concern real advances only. Each of them goes on to the next
      // employee, so neither ZALOHAVYPL nor the masters to be written are touched for the refused
      // one.
      if (advance != 0) {
        const std::string label = AdvanceEmployeeLabel(*e);
        if (e->m().u8(kmen::EINDIKACEZRUSENEVETY) == 1) {
          line(P::Error, label + " nelze zadat zálohu, zaměstnanec má indikaci ZRUŠEN");
          continue;
        }
        if (e->m().u8(kmen::SOUBEH) != 0) {
          line(P::Error, label + " nelze zadat zálohu, tento pracovní vztah je Souběhem");
          continue;
        }
        if (const int category = e->m().u8(kmen::KATZPRAC); category > 4) {
          line(P::Error, label + " nelze zadat zálohu, chybná kategorie zpracování " + std::to_string(category));
          continue;
        }
        if (e->m().u8(kmen::ZALOHANAUCET) == 1) {
          line(P::Normal, label + " " + std::to_string(advance) + " - na účet");
          const int row = AdvanceAccountRow(*e);
          // The protocol already holds the line with the amount, so this one explains why it did
          // not count. The amount enters no total.
          if (row < 0) {
            line(P::Error, " Nelze zadat zálohu na účet, chybí srážka 99 v kmenových údajích.");
            continue;
          }
          records.push_back(AdvanceDeduction(*e, row, advance));
          AddTotal(result.account_total, advance);
        } else {
          line(P::Normal, label + " " + std::to_string(advance) + " - pokladnou");
          AddTotal(result.cash_total, advance);
        }
      }
      // Also an advance of 0: a paid advance of an earlier run is reset.
      if (e->m().i32(kmen::ZALOHAVYPL) == advance) {
        // A value that is already right needs no write but counts as success, so repeating a
        // finished run completes again.
        done = true;
      } else {
        // write_masters takes the new advance from the record itself, so it has to be set before
        // the call.
        e->m().set_i32(kmen::ZALOHAVYPL, advance);
        changed_masters.push_back(e);
      }
    }
    // The account file goes first, and its failure throws, so the masters are not marked as paid
    // without the file their advances belong to.
    if (!records.empty()) {
      account_file_written = services.write_account_file(records);
      if (!account_file_written) throw std::runtime_error("MZ_SRZA.DTA");
      result.account_records = static_cast<int>(records.size());
      done = true;
    }
    if (!changed_masters.empty()) {
      masters_written = services.write_masters(changed_masters);
      // Assigned, not combined: a failed master write also cancels the success noted by the
      // account file or by unchanged employees.
      done = masters_written;
    }
  } catch (const std::exception&) {
    core::ShowInfoBox("Nepodařilo se načíst data kmene nebo změn záloh\rInformujte prosím naši firmu", 'E');
    // Advances to the account whose items 11b were not written are no
    // computed advances.
    if (account_file_written && !masters_written) done = false;
  }

  if (done && !services.set_date(false)) {
    // Everything else is written; P021 stays empty, so the run counts as
    // not completed until it is run again.
  }
  if (done) {
    line(P::Normal, "  ");
    line(P::Normal, kAsterisks52);
    line(P::Normal, "Výpočet záloh proběhl v pořádku.");
    line(P::Normal, "Zálohy na účet : " + std::to_string(result.account_total));
    line(P::Normal, "Zálohy pokladnou : " + std::to_string(result.cash_total));
    // Each total fits 32 bits after AddTotal, so their 64-bit sum cannot overflow.
    line(P::Normal, "Zálohy celkem : " + std::to_string(result.account_total + result.cash_total));
    result.outcome = TAdvanceOutcome::Completed;
  } else {
    line(P::Normal, "Zálohy pro výpočet nenalezeny - zadejte si zálohy.");
    line(P::Normal, "Výpočet neproveden.");
    // Also takes away the account file written a moment ago if the masters failed after it, and
    // the record count is reset to match.
    services.remove_account_file();
    result.account_records = 0;
    result.outcome = TAdvanceOutcome::NothingDone;
  }
  line(P::Normal, "  ");
  return result;
}

}  // namespace pel::editors::wageitems
