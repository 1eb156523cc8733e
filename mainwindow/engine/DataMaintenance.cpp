#include "mainwindow/engine/DataMaintenance.h"

#include <exception>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/ServiceCode.h"
#include "mainwindow/engine/PeriodStates.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/drives/drives.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::mainwindow {

namespace {

// The code of a command number (number - 2000); nullopt for a text that is
// no number of the request range.
std::optional<std::uint16_t> CommandCode(const std::string& text) {
  int error = 0;
  std::int32_t n = 0;
  try {
    n = core::ValInt(core::TrimSpaces(text), error);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (error != 0 || n < 2000 || n > 2000 + 65535) return std::nullopt;
  return static_cast<std::uint16_t>(n - 2000);
}

constexpr int kAnonymousRunMode = 3;

bool LoadAllPersonalData(bool sync_mail) {
  tableview::TExtTableIndexFilter view;
  return view.LoadPersonalData(sync_mail, true, -1);
}

TRestoreFollowUp& follow_up() {
  struct TSlot {
    TRestoreFollowUp value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The anonymised archive of the period goes from the temporary folder,
// where the anonymous run's backup builds it, into the backup folder.
void HandAnonymisedArchiveToBackupFolder(base::TParamSpust_obj& sp) {
  params::TParam& p = params::CompanyParams();
  const std::string name = params::PeriodArchiveZipName(p, sp.GetState() == kPeriodIn, true);
  std::string folder = core::TrimSpaces(p.GetParamP923());
  if (folder.empty()) {
    // Without a folder the copy would land wherever the program was started.
    core::InformOk("Chyba", "Anonymizovaná záloha nebyla zkopírována: záložní adresář (P923) není nastaven.");
    return;
  }
  folder = platform::to_native_path(folder);
  if (folder.back() != '/') folder += '/';
  if (core::CopyFileWithProgress(sp.GetTempDir() + name, folder + name))
    core::InformOk("Info", "Anonymizovaná záloha s heslem byla vytvořena ve vašem záložním adresáři\r" + folder + name);
}

bool ParamSwitch(params::TParam& p, const char* key) {
  std::string text;
  double value = 0;
  return p.GetItemByKey(key, text, value) && (value != 0 || core::TrimSpaces(text) == "1");
}

}  // namespace

TManipRequest BackupBeforeActionRequest(int kind, bool diskette, bool medium, bool state_out) {
  // Codes by kind: the payroll files (4), the annual tax files (5), the next
  // year's tax file (7); +20 with a diskette copy, +30 with a medium copy,
  // +230 with both.
  const int base = kind == 1 ? 5 : kind == 2 ? 7 : 4;
  const int extra = diskette && medium ? 230 : diskette ? 20 : medium ? 30 : 0;
  TManipRequest r;
  r.code = static_cast<std::uint16_t>(base + extra);
  r.flag = kind == 1 || kind == 2 ? 0 : 1;
  r.state = state_out ? 255 : 1;
  return r;
}

TManipRequest SafetyCopyAtCloseRequest() { return {224, 0, "", 1}; }

std::optional<TManipRequest> AnnualSettlementRestoreRequest(const std::string& number_text, bool state_out) {
  const std::optional<std::uint16_t> code = CommandCode(number_text);
  if (!code) {
    core::InformOk("Interní chyba", "Obnovy ročního zúčtování - parametrem není číslo: " + number_text);
    return std::nullopt;
  }
  return TManipRequest{*code, 0, "", static_cast<std::uint8_t>(state_out ? 2 : 1)};
}

std::optional<TManipRequest> CopyAndRestoreRequest(const std::string& number_text, bool state_out, int run_mode,
                                                   const std::string& temp_dir) {
  const std::optional<std::uint16_t> code = CommandCode(number_text);
  if (!code) {
    core::InformOk("Interní chyba", "Kopie a obnovy - parametrem není číslo: " + number_text);
    return std::nullopt;
  }
  TManipRequest r{*code, 0, "", static_cast<std::uint8_t>(state_out ? 2 : 1)};
  // The copy targets of code 6 are chosen before it runs (ChooseCopyTargets);
  // the request alone keeps the disk copy (6).
  if (*code == 8)
    r.text = temp_dir;
  else if (*code != 6)
    r.flag = run_mode == 3 ? 0 : 1;
  return r;
}

bool BackupBeforeAction(int kind) {
  params::TParam& p = params::CompanyParams();
  return ArchivniBezpecnostniKopie(
      BackupBeforeActionRequest(kind, ParamSwitch(p, "P081"), ParamSwitch(p, "P082"), p.IsStateOut()));
}

bool RestoreAnnualSettlement(const std::string& number_text) {
  const auto r = AnnualSettlementRestoreRequest(number_text, params::CompanyParams().IsStateOut());
  return r && ArchivniBezpecnostniKopie(*r);
}

TRestoreFollowUp SetRestoreFollowUp(TRestoreFollowUp steps) {
  TRestoreFollowUp previous = std::move(follow_up());
  follow_up() = std::move(steps);
  return previous;
}

bool RestoreNeedsFollowUp(std::uint16_t code) {
  const int tens = code / 10 * 10;
  const int unit = code % 10;
  return (tens == 100 || tens == 110 || tens == 120) && unit >= 2 && unit <= 4;
}

bool CopyAndRestore(const std::string& number_text, bool anonymised_copy) {
  base::TParamSpust_obj& sp = base::StartParams();
  auto r = CopyAndRestoreRequest(number_text, params::CompanyParams().IsStateOut(), sp.GetRunMode(), sp.GetTempDir());
  if (!r) return false;
  if (r->code == 6) {
    // A cancelled choice copies nothing.
    int target = 6;
    if (!ChooseCopyTargets("Vyberte umístění", "Vyberte kam chcete data archivovat", target)) return false;
    r->code = static_cast<std::uint16_t>(target);
    r->flag = 0;
  }
  if (!ArchivniBezpecnostniKopie(*r)) return false;
  if (anonymised_copy && sp.GetRunMode() == kAnonymousRunMode) HandAnonymisedArchiveToBackupFolder(sp);
  if (sp.GetState() != kPeriodIn || !RestoreNeedsFollowUp(r->code)) return true;
  if (sp.GetMonth() == 1) {
    // The rebuild reads the restored parameter file itself.
    params::ResetCompanyParams();
    const bool rebuilt = follow_up().rebuild && follow_up().rebuild();
    if (!rebuilt) return false;
  }
  const bool sync_mail = r->code == 102 || r->code == 112 || r->code == 122;
  return follow_up().load_personal_data ? follow_up().load_personal_data(sync_mail) : LoadAllPersonalData(sync_mail);
}

}  // namespace pel::mainwindow
