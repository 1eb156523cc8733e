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
#include "payrolldata/errorlog/U_MzErrorLog.h"
#include "records/instr/U_Instr.h"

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
    log.Add(std::move(entry));
  }
  return log.SaveAll();
}

}  // namespace

int BuildInstructionProtocol(bool copy) {
  const params::TParamSpust_obj& sp = params::StartParams();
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

}  // namespace pel::mainwindow
