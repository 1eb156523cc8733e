/*
 * Moves the merged gross wages and report set into the payroll period, and empties that hand-over
 * again. Both directions go through WriteTransferPositions, which keeps HfPos in the master file
 * in step with MZ_DAZUD.DTA, and both hold the whole-file lock while it runs. A transfer merges
 * first and then writes the positions the merge returned. Clearing works the other way round:
 * positions go to 0 first, then the files are deleted. The report set and the consolidation follow
 * after the lock is released.
 */
#include "worktickets/transfer/hmz_transfer.h"

#include <filesystem>
#include <memory>

#include "core/app/message_box.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "payrolldata/grosswages/GrossWages.h"

namespace pel::worktickets {

// The last separator stays in the result, so callers append a bare file name: "D:/PAY/X.DTA" gives
// "D:/PAY/". A path without a separator gives an empty string, on which both callers stop before
// touching anything.
std::string PeriodDataFolder() {
  const std::string path = payrolldata::GrossWageFilePath();
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string{} : path.substr(0, cut + 1);
}

// Under the whole-file lock each record is read afresh, so that only
// HfPos changes of what the file holds now.
bool WriteTransferPositions(master::TExtObjectListKmen& employees, master::TKmenStream& kmen,
                    const std::map<std::int32_t, std::int32_t>& positions) {
  const bool through = kmen.GetReadThrough();
  kmen.SetReadThrough(true);
  bool ok = true;
  for (int i = 0; i < employees.Count(); ++i) {
    master::Type_Kmen_obj* e = employees.RecordAt(i);
    if (e == nullptr) continue;
    const auto found = positions.find(e->EmployeeId());
    // An employee missing from the map gets 0, so an empty map resets everybody;
    // ClearTransferredData relies on this.
    const auto position = static_cast<std::uint16_t>(found == positions.end() ? 0 : found->second);
    if (e->HfPos() == position) continue;
    master::KmenImage image = e->Image();
    // The record number is taken out first because the read that follows refills the same image.
    const std::int32_t fpos = image.m().u16(master::kmen::FPOS);
    if (kmen.ReadRecord(image, fpos, false, true) != base::TReadLockResult::Read) {
      ok = false;
      continue;
    }
    image.m().set_u16(master::kmen::HFPOS, position);
    if (!kmen.WriteRecord(image, false)) {
      ok = false;
      continue;
    }
    // The list's copy changes only after the write succeeded. A record that failed keeps its old
    // value here, so a later call still sees a difference and tries it again.
    e->m().set_u16(master::kmen::HFPOS, position);
  }
  kmen.SetReadThrough(through);
  return ok;
}

bool ClearTransferredData(master::TExtObjectListKmen* employees, bool with_report_set) {
  const std::string folder = PeriodDataFolder();
  if (folder.empty()) return false;
  // Holds the list only when the caller gave none; it must live to the end of the function, since
  // employees then points to it.
  std::unique_ptr<master::TExtObjectListKmen> own;
  if (employees == nullptr) {
    own = std::make_unique<master::TExtObjectListKmen>();
    own->KeepStatus30 = true;
    own->KeepStatus40 = true;
    if (own->Load(nullptr) != core::LoadResult::Loaded) own->Clear();
    employees = own.get();
  }
  const auto remove_files = [&] {
    std::error_code ec;
    if (with_report_set) std::filesystem::remove(folder + "HMZ_SES.DTA", ec);
    std::filesystem::remove(folder + "MZ_DAZUD.DTA", ec);
  };
  if (employees->Count() == 0) {
    remove_files();
    return true;
  }
  const std::string refused = "Chyba, nelze pracovat se soubory hmezd, jiný uživatel právě edituje kmenové položky.";
  try {
    if (employees->FileStream() == nullptr) employees->OpenForWrite();
    master::TKmenStream* kmen = employees->FileStream();
    // The positions go first, under the lock: a hand-over deleted while
    // another user holds the master file would leave them pointing nowhere.
    if (kmen == nullptr || !kmen->LockWholeFile()) {
      core::ShowInfoBox(refused, 'E');
      return false;
    }
    const bool reset = WriteTransferPositions(*employees, *kmen, {});
    kmen->UnlockAll();
    // With a record not reset, some HfPos may still point into MZ_DAZUD.DTA, so the files stay.
    if (!reset) {
      core::ShowInfoBox(refused, 'E');
      return false;
    }
  } catch (const std::exception& error) {
    core::ShowInfoBox(refused + "\r" + error.what(), 'E');
    return false;
  }
  remove_files();
  return true;
}

TTransferOutcome TransferWorkplacesStepwise(const std::vector<THMzdyPracoviste>& loaded, const TPayrollPeriod& period,
                                            bool state_in, master::TExtObjectListKmen* employees) {
  constexpr auto kNotMerged = TTransferOutcome::GrossWagesNotMerged;
  if (!state_in) {
    core::ShowInfoBox(kStateInOnlyMessage, 'E');
    return kNotMerged;
  }
  const std::string folder = PeriodDataFolder();
  if (folder.empty()) return kNotMerged;
  std::unique_ptr<master::TExtObjectListKmen> own;
  if (employees == nullptr) {
    own = std::make_unique<master::TExtObjectListKmen>();
    own->KeepStatus30 = true;
    own->KeepStatus40 = true;
    // Without the list no personal number could be turned into an ID and the merge would drop the
    // records, so a failed load ends the transfer.
    if (own->Load(nullptr) != core::LoadResult::Loaded) return kNotMerged;
    employees = own.get();
  }
  const TEmployeeIdOf id_of = [employees](std::int32_t pn) -> std::optional<std::int32_t> {
    const master::Type_Kmen_obj* e = employees->FindByPersonalNumber(pn);
    if (e == nullptr) return std::nullopt;
    return e->EmployeeId();
  };
  try {
    if (employees->FileStream() == nullptr) employees->OpenForWrite();
    master::TKmenStream* kmen = employees->FileStream();
    if (kmen == nullptr || !kmen->LockWholeFile()) {
      core::ShowInfoBox("Chyba,nelze přihrát dazud, jiný uživatel právě edituje kmenové položky.", 'E');
      return kNotMerged;
    }
    const TGrossWageMerge merge = MergeGrossWages(folder, loaded, period, id_of);
    // A failed merge skips the positions, as the former MZ_DAZUD.DTA and the HfPos values pointing
    // into it still belong together.
    const bool positioned = merge.Ok && WriteTransferPositions(*employees, *kmen, merge.Positions);
    kmen->UnlockAll();
    if (!merge.Ok) return kNotMerged;
    if (!positioned) {
      core::ShowInfoBox("Chyba,nelze přihrát dazud, jiný uživatel právě edituje kmenové položky.", 'E');
      return kNotMerged;
    }
  } catch (const std::exception& error) {
    core::ShowInfoBox(std::string("Přenos dat neproběhl v pořádku: ") + error.what(), 'E');
    return kNotMerged;
  }
  // From here on MZ_DAZUD.DTA and the positions are already in place, so a failure is reported as
  // ReportSetFailed and no longer as GrossWagesNotMerged.
  if (!MergeReportSets(folder, loaded, id_of)) return TTransferOutcome::ReportSetFailed;
  return payrolldata::ConsolidateGrossWageFile(employees) ? TTransferOutcome::Done : TTransferOutcome::ReportSetFailed;
}

}  // namespace pel::worktickets
