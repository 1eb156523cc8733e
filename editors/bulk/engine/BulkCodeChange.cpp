/*
 * Replaces one code by another in employee master records and, for the bank output code, in the
 * month's deduction slots and the deposited executions too. RunBulkCodeChange collects the codes
 * and the employee choice through the TBulkChangeUi callbacks and hands them to
 * ApplyBulkCodeChange. That takes the locks first, loads the monthly list next and only then
 * starts writing, so a refusal at either step leaves the files untouched. Record changes work on
 * an image in memory and report whether it differs, which decides whether it is written. There is
 * no rollback once writing has begun.
 */
#include "editors/bulk/engine/BulkCodeChange.h"

#include <array>
#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/layouts/mesp.h"

namespace pel::editors::bulk {
namespace {

using pel::master::KmenImage;
using pel::master::Member;
namespace kmen = pel::master::kmen;
namespace sr_row = pel::master::sr_row;
namespace bankrot = pel::master::bankrot;

// Bound of both loops over SR, whose rows are numbered 0 to 49.
constexpr int kDeductionRows = 50;
// The group passed to Entry for the deduction slots of a monthly block; positions inside it start
// at 1, unlike the master rows.
constexpr int kDeductionGroup = 3;
namespace mesp = pel::payrolldata::mesp;
// A deposited execution is kept as a deduction slot of the monthly items.
constexpr std::int32_t kDepositedLength = mesp::kSize;

void Info(const char* text) { platform::show_message("Info", text, 'I'); }
void Error(const char* caption, const char* text) { platform::show_message(caption, text, 'E'); }

constexpr const char* kLockRefused =
    "S některými daty již pracuje jiný uživatel, zkuste měnit údaje později";
constexpr const char* kNotAllChanged = "Nepodařilo se vše správně změnit";
constexpr const char* kMonthlyNotLoaded = "Nepodařilo se načíst měsíční MSO data\rkontaktujte prosím naši firmu";
constexpr const char* kMonthlyMismatch =
    "Soubor kmene je nesprávně asociován se souborem měsíčních položek\rProsíme kontaktujte co nejdříve naši "
    "firmu";
constexpr const char* kMonthlyFailed = "Nepodařilo se zpracovat soubor měsíčních položek nebo kmenových dat";

// The zero test comes before the comparison, so a field holding 0 is not filled in by a
// replacement. The field is one byte: an old code above 255 matches nothing, and the cast keeps
// only the low eight bits of a new one (300 would be stored as 44), so callers pass codes up to
// 255.
bool ReplaceByte(pel::master::FieldBytes m, auto field, int old_code, int new_code) {
  if (old_code == 0 || m.u8(field) != old_code) return false;
  m.set_u8(field, static_cast<std::uint8_t>(new_code));
  return true;
}

// The working set's employees in the list, by identifier; one not found is
// never written.
std::vector<pel::master::Type_Kmen_obj*> WorkingSet(pel::master::TExtObjectListKmen& list, bool all,
                                               const std::vector<std::int32_t>& ids) {
  // Holds plain pointers to the list's own employee objects, so the list must stay loaded while
  // the set is in use. For marked employees the order is that of the identifiers, and one given
  // twice appears twice.
  std::vector<pel::master::Type_Kmen_obj*> out;
  if (all) {
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.RecordAt(i));
    return out;
  }
  for (const std::int32_t id : ids)
    if (pel::master::Type_Kmen_obj* e = list.FindById(id)) out.push_back(e);
  return out;
}

// The record locks of the working set, released on every path.
class WorkingSetLock {
 public:
  // Constructing the guard locks nothing; Take does that. The stream is held by reference and must
  // outlive the guard.
  explicit WorkingSetLock(pel::master::TKmenStream& stream) : stream_(stream) {}
  // Also runs after a Take that was refused halfway: if the third of five records is held
  // elsewhere, the two locks already taken are given back here.
  ~WorkingSetLock() { stream_.UnlockAll(); }
  // A copy would release the locks when it went away, while the first guard still relied on them.
  WorkingSetLock(const WorkingSetLock&) = delete;
  WorkingSetLock& operator=(const WorkingSetLock&) = delete;

  bool Take(bool all, const std::vector<pel::master::Type_Kmen_obj*>& set) {
    // One lock covers the whole file, so the set is not looked at in this case.
    if (all) return stream_.LockWholeFile();
    // The slots have to be set up before any is filled; slot i then belongs to set[i].
    stream_.InitLockSlots(set.size());
    // Stops at the first refusal and does not undo the earlier slots itself; the destructor does.
    for (std::size_t i = 0; i < set.size(); ++i)
      if (!stream_.LockRecordInSlot(i, set[i]->FPos())) return false;
    return true;
  }

 private:
  pel::master::TKmenStream& stream_;
};

// The result tells the caller whether the image now differs and has to be written. A kind outside
// the three falls through to false, which leaves the record unwritten.
bool ChangeRecord(KmenImage& image, const TBulkCodeChange& change) {
  switch (change.kind) {
    case TBulkChangeKind::BankOutputCode:
      return ReplaceOutputCodeInMaster(image, change.old_code, change.new_code);
    case TBulkChangeKind::DeductionKind:
      return ReplaceDeductionKindInMaster(image, change);
    case TBulkChangeKind::HealthInsurer:
      return ReplaceHealthInsurerInMaster(image, change.old_code, change.new_code);
  }
  return false;
}

}  // namespace

bool ReplaceOutputCodeInMaster(KmenImage& image, int old_code, int new_code) {
  pel::master::FieldBytes m = image.m();
  bool changed = false;
  // The |= evaluates its right side even when changed is already true, so a hit in row 0 does not
  // stop the later rows. Rewriting it with || would replace only the first match.
  for (int row = 0; row < kDeductionRows; ++row)
    changed |= ReplaceByte(m, Member(kmen::SR, row, sr_row::ZAPIS), old_code, new_code);
  changed |= ReplaceByte(m, Member(kmen::BANKROT, 0, bankrot::ZAPIS), old_code, new_code);
  return changed;
}

bool ReplaceDeductionKindInMaster(KmenImage& image, const TBulkCodeChange& change) {
  pel::master::FieldBytes m = image.m();
  bool changed = false;
  for (int row = 0; row < kDeductionRows; ++row) {
    // The creditor is touched only in a row whose kind has just matched. With kind 5 to 7 and
    // creditor 12 to 30, a row of 5 and 12 becomes 7 and 30, a row of 5 and 13 becomes 7 and 13,
    // and a row of 6 and 12 stays as it is.
    if (!ReplaceByte(m, Member(kmen::SR, row, sr_row::DRUH), change.old_code, change.new_code)) continue;
    changed = true;
    const auto creditor = Member(kmen::SR, row, sr_row::PRIJEMCE);
    if (change.change_creditor && m.i16(creditor) == change.old_creditor)
      m.set_i16(creditor, static_cast<std::int16_t>(change.new_creditor));
  }
  return changed;
}

bool ReplaceHealthInsurerInMaster(KmenImage& image, int old_code, int new_code) {
  pel::master::FieldBytes m = image.m();
  // Compared directly and not through ReplaceByte, because 0 is an accepted old value here: old
  // code 0 does replace a stored 0. CheckBulkDialog lets 0 through for this dialog in the same
  // way.
  if (m.u8(kmen::POJISTOVNA) != old_code) return false;
  m.set_u8(kmen::POJISTOVNA, static_cast<std::uint8_t>(new_code));
  return true;
}

TMonthlySlotsResult ReplaceOutputCodeInMonthlyBlock(payrolldata::Type_DosMSO_obj& block, std::int32_t id_zam,
                                                    int old_code, int new_code) {
  // Matches are collected first and written after the whole group has been examined. If slot 3
  // matches and slot 7 belongs to another employee, slot 3 is still unchanged on return; writing
  // inside the first loop would break that.
  std::vector<std::span<std::uint8_t>> hits;
  for (int pos = 1; pos <= payrolldata::kMonthlyGroupEntries; ++pos) {
    const std::span<std::uint8_t> slot = block.Entry(kDeductionGroup, pos);
    const platform::ConstByteView entry(slot);
    const std::int32_t id = entry.i32(mesp::ID_ZAM);
    // A slot is in use only when both its employee identifier and its KOD are non-zero. One with
    // an identifier left over but KOD 0 is passed over and cannot cause a mismatch.
    if (id == 0 || entry.u16(mesp::KOD) == 0) continue;
    if (id != id_zam) return TMonthlySlotsResult::ForeignEmployee;
    // The zero test stands here and not at the top, so the employee check above still covers the
    // whole group when old_code is 0.
    if (old_code != 0 && entry.u8(mesp::KODVYSTB) == old_code) hits.push_back(slot);
  }
  // The spans point into the block itself, so this changes the block in memory; the caller still
  // has to write it to the file.
  for (const std::span<std::uint8_t> slot : hits)
    platform::ByteView(slot).set(mesp::KODVYSTB, static_cast<std::uint8_t>(new_code));
  return hits.empty() ? TMonthlySlotsResult::Unchanged : TMonthlySlotsResult::Changed;
}

TBulkOutcome ApplyBulkCodeChange(pel::master::TExtObjectListKmen& list, const TBulkCodeChange& change, bool all,
                                 const std::vector<std::int32_t>& selected_ids) {
  pel::master::TKmenStream* stream = list.FileStream();
  if (stream == nullptr) {
    Error("Chyba", kNotAllChanged);
    return TBulkOutcome::Failed;
  }
  const std::vector<pel::master::Type_Kmen_obj*> set = WorkingSet(list, all, selected_ids);
  // Marked employees of whom none is found end here without a message. With all set, an empty list
  // goes on and ends as Done.
  if (!all && set.empty()) return TBulkOutcome::Cancelled;
  try {
    // Declared inside the try block, so when an exception is thrown the locks are released before
    // a handler below shows its message.
    WorkingSetLock lock(*stream);
    if (!lock.Take(all, set)) {
      Info(kLockRefused);
      return TBulkOutcome::LocksRefused;
    }
    // Stays null for the deduction kind and the health insurer; the loop uses that to skip the
    // monthly part.
    std::unique_ptr<payrolldata::TExtObjectListDosMSO> monthly;
    if (change.kind == TBulkChangeKind::BankOutputCode) {
      monthly = std::make_unique<payrolldata::TExtObjectListDosMSO>();
      if (monthly->Load(nullptr) != core::LoadResult::Loaded) {
        Error("Chyba", kMonthlyNotLoaded);
        return TBulkOutcome::MonthlyNotLoaded;
      }
    }
    for (pel::master::Type_Kmen_obj* employee : set) {
      // The record is read again under the lock instead of using the copy in the list object, so
      // the change is applied to what the stream returns now. Read-through is switched on just for
      // this read.
      KmenImage image;
      stream->SetReadThrough(true);
      const auto read = stream->ReadRecord(image, employee->FPos(), false, true);
      stream->SetReadThrough(false);
      if (read != base::TReadLockResult::Read) {
        Error("Chyba", kNotAllChanged);
        return TBulkOutcome::Failed;
      }
      if (ChangeRecord(image, change)) {
        // The file is written before the list object is updated, so after a failed write the
        // object still holds its former record. The order is also needed because SetRecord takes
        // the image by move.
        if (!stream->WriteRecord(image, false)) {
          Error("Chyba", kNotAllChanged);
          return TBulkOutcome::Failed;
        }
        employee->SetRecord(std::move(image), false);
      }
      // Reached even when the master record did not change, since the monthly slots can hold the
      // old code on their own.
      if (!monthly) continue;
      // The block is found by the record's position in the master file, and the identifiers inside
      // its slots are then compared with this employee. That comparison reveals a monthly file
      // that does not belong to this master file. An employee without a block has nothing to
      // change.
      payrolldata::Type_DosMSO_obj* block = monthly->FindByRecordNumber(employee->FPos());
      if (block == nullptr) continue;
      switch (ReplaceOutputCodeInMonthlyBlock(*block, employee->EmployeeId(), change.old_code, change.new_code)) {
        case TMonthlySlotsResult::ForeignEmployee:
          Error("Interní chyba", kMonthlyMismatch);
          return TBulkOutcome::MonthlyMismatch;
        case TMonthlySlotsResult::Changed:
          if (!monthly->Stream()->WriteRecord(*block, false)) {
            Error("Chyba", kMonthlyFailed);
            return TBulkOutcome::Failed;
          }
          break;
        case TMonthlySlotsResult::Unchanged:
          break;
      }
    }
  } catch (const base::TCommonException& e) {
    // The exception shows its own text first, then the general message for the kind of change
    // follows.
    e.Show();
    Error("Chyba", change.kind == TBulkChangeKind::BankOutputCode ? kMonthlyFailed : kNotAllChanged);
    return TBulkOutcome::Failed;
  } catch (const std::exception&) {
    Error("Chyba", kNotAllChanged);
    return TBulkOutcome::Failed;
  }
  return TBulkOutcome::Done;
}

const char* BulkChangeDoneText(TBulkChangeKind kind) {
  switch (kind) {
    case TBulkChangeKind::BankOutputCode:
      return "Kódy výstupu byly všem vybraným zaměstnancům změněny";
    case TBulkChangeKind::DeductionKind:
      return "Druhy srážek byly všem vybraným zaměstnancům změněny";
    case TBulkChangeKind::HealthInsurer:
      return "Kódy zdravotních pojišťoven byly všem vybraným zaměstnancům změněny";
  }
  return "";
}

bool ReplaceOutputCodeInDepositedExecutions(const std::string& path, int old_code, int new_code) {
  constexpr const char* kFailed =
      "Se souborem \"oddeponovaných\" exekucí již někdo jiný pracuje\rnebo došlo k chybě (čtení?, zápis?), "
      "změňte později nebo ručně";
  // Nothing can match 0, so this counts as success without opening the file.
  if (old_code == 0) return true;
  try {
    // The record length is that of a monthly deduction slot, which is why the mesp field offsets
    // fit these records as well.
    auto stream = base::TFixedFileStream::CreateForUpdate(path, 0, kDepositedLength);
    const std::int32_t count = stream->GetRecordCount();
    std::array<std::uint8_t, kDepositedLength> rec{};
    // Runs from record 1 to count - 1. With a count of 0 or 1 nothing is read and the result is
    // true.
    for (std::int32_t n = 1; n < count; ++n) {
      if (!stream->ReadRawRecord(rec, n)) {
        Info(kFailed);
        return false;
      }
      // A view over rec, not a copy: the set below changes the buffer that is then written back
      // under the same number n.
      platform::ByteView execution(rec);
      if (execution.u8(mesp::KODVYSTB) == 0 || execution.u8(mesp::KODVYSTB) != old_code) continue;
      execution.set(mesp::KODVYSTB, static_cast<std::uint8_t>(new_code));
      if (!stream->WriteRawRecord(rec, n)) {
        Info(kFailed);
        return false;
      }
    }
  } catch (const std::exception&) {
    Info(kFailed);
    return false;
  }
  return true;
}

bool RunBulkCodeChange(const TMasterListLoader& load, TBulkChangeKind kind, const TBulkChangeUi& ui) {
  TBulkCodeChange change{.kind = kind};
  // A missing callback counts as Storno, and a result other than the two OK values ends the action
  // before the master list is loaded.
  const int result = ui.ask_codes ? ui.ask_codes(kind, change.old_code, change.new_code) : kResultCancel;
  if (result != kResultAll && result != kResultSelected) return false;
  pel::master::TExtObjectListKmen* loaded = load ? load() : nullptr;
  if (loaded == nullptr) {
    Error("Chyba", kNotAllChanged);
    return false;
  }
  pel::master::TExtObjectListKmen& list = *loaded;
  std::vector<std::int32_t> ids;
  if (result == kResultSelected) {
    std::optional<std::vector<std::int32_t>> chosen =
        ui.choose_employees ? ui.choose_employees(list) : std::nullopt;
    // Only nullopt ends the action here. An empty selection goes on and is turned into Cancelled
    // by ApplyBulkCodeChange.
    if (!chosen) return false;
    ids = std::move(*chosen);
  }
  // Without an ask_yes_no callback each question is answered no. A deduction kind change then
  // stops at the second question below, and the deposited executions are not touched.
  const auto yes = [&ui](const char* caption, const char* text) {
    return ui.ask_yes_no ? ui.ask_yes_no(caption, text) : false;
  };
  if (kind == TBulkChangeKind::DeductionKind) {
    // The creditor dialog uses plain OK, so only kResultAll switches the creditor change on.
    // Declining the question and leaving the dialog both lead to the second question, which must
    // be answered yes to go on with the kind alone.
    if (yes("Změnit věřitele?", "Chcete u této srážky změnit věřitele?")) {
      const int r = ui.ask_creditor ? ui.ask_creditor(change.old_creditor, change.new_creditor) : kResultCancel;
      change.change_creditor = r == kResultAll;
    }
    if (!change.change_creditor && !yes("Chcete pokračovat?", "Chcete pokračovat i bez změny věřitele?"))
      return false;
  }
  const TBulkOutcome outcome = ApplyBulkCodeChange(list, change, result == kResultAll, ids);
  // Failures have already shown their message inside ApplyBulkCodeChange, so none is added here.
  if (outcome != TBulkOutcome::Done) return false;
  Info(BulkChangeDoneText(kind));
  if (kind != TBulkChangeKind::BankOutputCode) return true;
  if (ui.change_levy_tables) ui.change_levy_tables(change.old_code, change.new_code);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the path is empty and the deposited executions are skipped.
  const std::string deposited =
      sp ? platform::resolve_path_case(sp->GetPeriodDataDir(0) + "MZ_MESPE.DTA") : std::string();
  std::error_code ec;
  // The error_code form of exists does not throw on a file system error, and the question is asked
  // only when the file is there. The result of the replacement is dropped on purpose: it shows its
  // own message, and the master records are already changed.
  if (!deposited.empty() && std::filesystem::exists(deposited, ec) &&
      yes("Změnit v tabulce \"oddeponovaných\" exekucí?",
          "Chcete změnit i ve všech řádcích tabulky \"oddeponovaných\" exekucí?"))
    (void)ReplaceOutputCodeInDepositedExecutions(deposited, change.old_code, change.new_code);
  return true;
}

}  // namespace pel::editors::bulk

namespace pel::editors::bulk {

int BulkDialogValue(const std::string& text) {
  // Without a point find gives npos and the whole text is kept. "12. Text" gives 12 and " 7 "
  // gives 7.
  std::string t = text.substr(0, text.find('.'));
  const auto first = t.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  t = t.substr(first, t.find_last_not_of(' ') - first + 1);
  int v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole remaining text must be a number: "12a" and a value too large for int both give 0, as
  // does "+5", because from_chars takes no plus sign. "-5" is read as -5.
  return r.ec == std::errc() && r.ptr == t.data() + t.size() ? v : 0;
}

std::optional<TBulkDialogRefusal> CheckBulkDialog(TBulkDialog dialog, const std::string& old_text,
                                                  const std::string& new_text) {
  const int o = BulkDialogValue(old_text);
  const int n = BulkDialogValue(new_text);
  switch (dialog) {
    case TBulkDialog::OutputCode:
    case TBulkDialog::DeductionKind: {
      const bool code = dialog == TBulkDialog::OutputCode;
      // The old value is tested before the new one, so with both at 0 the user is sent to the old
      // field first.
      if (o == 0) return TBulkDialogRefusal{code ? "Původní kód nesmí být roven nule" : "Původní druh nesmí být roven nule", false};
      if (n == 0) return TBulkDialogRefusal{code ? "Nový kód nesmí být roven nule" : "Nový druh nesmí být roven nule", true};
      if (o == n)
        return TBulkDialogRefusal{code ? "Původní kód a nový kód se rovnají..." : "Původní druh a nový druh se rovnají...", true};
      return std::nullopt;
    }
    case TBulkDialog::HealthInsurer:
      // Zero is allowed on both sides here, so 0 to 111 passes; 99 is refused only as the new
      // value.
      if (n == 99) return TBulkDialogRefusal{"Nový kód nesmí být nenastaven", true};
      if (o == n) return TBulkDialogRefusal{"Původní kód a nový kód se rovnají...", true};
      return std::nullopt;
    case TBulkDialog::Creditor:
      // Text that is not a number arrives as 0 and fails the lower bound, so this one test covers
      // both halves of the message.
      if (o < 1 || o > 9999) return TBulkDialogRefusal{"Původní věřitel musí být číslo,\rmusí být v rozmezí 1 až 9999", false};
      if (n < 1 || n > 9999) return TBulkDialogRefusal{"Nový věřitel musí být číslo,\rmusí být v rozmezí 1 až 9999", true};
      if (o == n) return TBulkDialogRefusal{"Původní věřitel a nový věřitel se rovnají...", true};
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace pel::editors::bulk
