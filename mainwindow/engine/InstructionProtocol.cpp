#include "mainwindow/engine/InstructionProtocol.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "records/instr/AccountantInstructions.h"

namespace pel::mainwindow {

namespace fs = std::filesystem;

namespace {

// The instructions join the protocol the month's checks left.
bool add_to_error_protocol(const std::string& data, const std::vector<records::TInstrErrorLogEntry>& entries) {
  payrolldata::TExtObjectListMzErrorLog log(false, data + "WM_CHYBY.DTA");
  log.SetDeleteFileOnDestroy(false);
  std::error_code ec;
  if (fs::exists(data + "WM_CHYBY.DTA", ec) && log.Load(nullptr) != core::LoadResult::Loaded) return false;
  for (const records::TInstrErrorLogEntry& e : entries) {
    auto entry = std::make_unique<payrolldata::Type_MzErrorLog_obj>();
    entry->SetDepartment(e.centre);
    entry->SetSubNumber(e.personal_number);
    entry->SetName(e.item_name);
    entry->SetCode(static_cast<std::uint16_t>(e.code));
    entry->SetMessage(e.message);
    entry->SetSeverity(e.severity);
    // The list of all instructions tells production ones and those ending
    // next month apart by it.
    entry->SetFlag(e.flag);
    log.Add(std::move(entry));
  }
  return log.SaveAll();
}

// A kind's report names the company and the period: the parameters are read
// for it when nobody holds them, and let go again afterwards.
int build_kind_report(int kind) {
  const bool own = params::CompanyParamsOrNull() == nullptr;
  int built = -1;
  try {
    if (own) (void)params::CompanyParams();
    built = records::BuildInstructions(kind, nullptr);
  } catch (const std::exception&) {
    core::InformOk("Interní chyba",
                   "BUĎ nelze pracovat se souborem parametrů\rNEBO nějaká jiná interní chyba\rkontaktujte naši firmu");
    built = -1;
  }
  if (own) params::ResetCompanyParams();
  return built;
}

}  // namespace

int BuildInstructionProtocol(bool copy) {
  const base::TParamSpust_obj& sp = base::StartParams();
  std::error_code ec;
  if (fs::exists(records::InstructionReportPath(0), ec)) return -1;
  const std::string data = sp.GetPeriodDataDir(0);
  // A run that wrote no instruction file has nothing to protocol.
  if (!fs::exists(data + "MZ_INSTR.DTA", ec)) return 0;
  std::vector<records::TInstrErrorLogEntry> entries;
  int built = -1;
  try {
    built = records::BuildInstructions(0, &entries);
    if (built >= 0 && copy) {
      if (!add_to_error_protocol(data, entries)) built = -1;
      std::string in = data;
      if (const auto at = in.rfind("/OUT/DTA/"); at != std::string::npos) in.replace(at, 9, "/IN/DTA/");
      if (built >= 0 && in != data && fs::exists(data + "WM_CHYBY.DTA", ec) &&
          !core::CopyFileChecked(data, "WM_CHYBY.DTA", in, "WM_CHYBY.DTA", 2, false))
        built = -1;
    }
  } catch (const std::exception&) {
    built = -1;
  }
  if (built == -1) core::InformOk("Info", "Kontaktujte prosím co nejdříve naši firmu");
  return built;
}

bool ShowInstructions(int kind, const TInstructionDisplay& display) {
  const std::string report = records::InstructionReportPath(kind);
  std::error_code ec;
  if (!fs::exists(report, ec)) {
    const bool computed = fs::exists(base::StartParams().GetPeriodDataDir(0) + "MZ_INSTR.DTA", ec);
    if (build_kind_report(kind) == -1) return false;
    // Asked before the console wrote its instructions, the print says the
    // file is missing and leaves an empty report; kept, that report would
    // stand in for the month's real instructions until the month ends.
    if (!computed) {
      fs::remove(report, ec);
      return true;
    }
  }
  if (!fs::exists(report, ec)) return true;
  if (kind != 3) {
    std::int32_t code = 3202;
    if (kind == 1) code = 3369;
    if (kind == 2) code = 3367;
    if (kind == 20) code = 3368;
    if (display.show_report) display.show_report(code);
    return true;
  }
  const std::string errors = base::StartParams().GetPeriodDataDir(0) + "WM_CHYBY.DTA";
  if (!fs::exists(errors, ec)) return true;
  payrolldata::TExtObjectListMzErrorLog log(false, errors);
  // Only shown here: the month's protocol stays.
  log.SetDeleteFileOnDestroy(false);
  if (log.Load(nullptr) != core::LoadResult::Loaded) {
    core::InformOk("Chyba", "Soubor chyb a instrukcí nelze načíst.");
    return true;
  }
  log.SortStable([](core::TObject* a, core::TObject* b) {
    return payrolldata::CompareErrorLogEntries(*static_cast<payrolldata::Type_MzErrorLog_obj*>(a),
                                               *static_cast<payrolldata::Type_MzErrorLog_obj*>(b));
  });
  std::vector<payrolldata::TMzErrorLogRecord> entries;
  entries.reserve(static_cast<std::size_t>(log.Count()));
  for (int i = 0; i < log.Count(); ++i) entries.push_back(log.RecordAt(i)->Record());
  if (display.show_list) display.show_list(entries);
  return true;
}

}  // namespace pel::mainwindow
