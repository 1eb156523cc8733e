#include "reports/payslips/PayslipCsv.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <stdexcept>
#include <utility>

#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/csv_field.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/files/shared_file.h"
#include "reports/payslips/VlFView.h"

namespace pel::reports {

namespace {

TPayslipCsvFileChooser& ChooserSlot() {
  struct TState : TPayslipCsvFileChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}

std::string PayslipCsvTwo(int n) { return core::IntToStrPadLeft("0", n, 2); }

}  // namespace

std::string PayslipCsvFileName(int month, int year, core::TYPDATUM today) {
  return "VL" + PayslipCsvTwo(month) + core::IntToString(year % 100) + "_" + PayslipCsvTwo(today.DEN) + PayslipCsvTwo(today.MES) +
         PayslipCsvTwo(today.ROK % 100) + ".CSV";
}

std::string PayslipCsvLine(VlFTTableIndexFilter& view, int row, int list) {
  master::Type_Kmen_obj* e = view.RowEmployee(row, list);
  if (e == nullptr) return {};
  const int kind = e->ItemByteByCode(19, 0);
  const bool agreement = kind == 1 || kind == 2 || kind == 22;
  std::string line;
  auto field = [&](const std::string& text) { line += core::CsvField(text, ";") + ";"; };
  auto text = [&](std::string_view key) { field(PayslipItemText(view, row, key, list)); };
  auto amount = [&](std::string_view key) { field(PayslipItemText(view, row, key, list) + ".00"); };
  text("Y1b");
  text("Y1a");
  text("Y1a");
  field(std::to_string(view.Month));
  field(std::to_string(view.Year) + "/" + PayslipCsvTwo(view.Month));
  if (agreement) {
    field("0");
    field("0");
  } else {
    // The weekly hours in hours, as the record's hundredths mean them.
    field(core::TrimSpaces(core::FormatRealFixed(0, 2, false, e->m().i16(master::kmen::SKUTUVAZEK) / 100.0)));
    const double hours = payrolldata::WageListValue(*e, view.Month, 0, payrolldata::HourItemIndex("h_HodCelkem"), {},
                                                    "MzlHo", 0);
    field(core::FormatRealFixed(7, 2, false, hours));
  }
  for (const char* key : {"_HrubaMzda", "_ZakMzdE", "_ALLOdmeny", "_?AllPripl", "_NahAll", "_NahradaNP",
                          "_PrispStrav"})
    amount(key);
  field("0.00");
  for (const char* key : {"_PrispBenefity", "_NahrSluzVyloh", "_Naturalie", "_OdFirm", "_ONCelkem"}) amount(key);
  for (const char* key : {"_OdHodC", "_NHodC", "_BNHodC", "_PripPrescHod", "_HPNV", "_PripSvatHod", "_HodSoNe",
                          "_vnHodNoc", "_NSD", "_ZSD", "_DovCel", "_ExDZH"})
    text(key);
  field(kind == 2 || kind == 22 ? "DPP" : kind == 1 ? "DPC" : "");
  return line;
}

TPayslipCsvFileChooser SetPayslipCsvFileChooser(TPayslipCsvFileChooser chooser) {
  std::swap(chooser, ChooserSlot());
  return chooser;
}

bool AskPayslipCsvFile(std::string& name, std::string& folder) {
  if (!ChooserSlot()) return true;
  try {
    return ChooserSlot()(name, folder);
  } catch (const std::exception& ex) {
    core::ShowWarningBox("Chyba ukládací dialog " + std::string(ex.what()));
    return false;
  }
}

void ExportPayslipsToCsv(VlFTTableIndexFilter& view, int list) {
  const int rows = view.RowCount(list);
  if (rows <= 0) return;
  std::string name = PayslipCsvFileName(view.Month, view.Year, core::TodayDate());
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  std::string folder = sp ? sp->GetCompanyExportDir() : std::string();
  if (!AskPayslipCsvFile(name, folder)) return;
  // What the export says goes to the text window when it ends, also when
  // the file cannot be written (before the caller shows the error).
  core::TExtInfotext window;
  window.AddLine("Export VL do CSV zahájen", core::kLineHeading);
  const std::string path = folder + name;
  // The earlier file goes only when the new one is whole (renamed over it
  // below), so a failed export still leaves the last good one.
  std::error_code exists_error;
  if (std::filesystem::exists(path, exists_error)) window.AddLine("Výmaz souboru", core::kLinePlain);
  // The header is closed by ";" as every data line is: a reader that takes
  // the first line for the columns then finds as many in each line.
  std::string content = std::string(kPayslipCsvHeader) + ";\r\n";
  for (int r = 0; r < rows; ++r) {
    master::Type_Kmen_obj* e = view.RowEmployee(r, list);
    window.AddLine("zam.: " + (e ? e->FullName(false) : std::string()), core::kLinePlain);
    content += PayslipCsvLine(view, r, list) + "\r\n";
  }
  const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, content);
  std::string error;
  // Written beside the old file and renamed over it: an export that fails
  // half-way keeps the file of the last good one.
  if (!platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error)) {
    window.AddLine("Soubor " + path + " nelze uložit, export ukončen.", core::kLineError);
    (void)core::ProtocolViewer().ShowProtocol(window, {});
    throw std::runtime_error("Soubor " + path + " nelze uložit: " + error);
  }
  window.AddLine("Export ukončen.", core::kLineHeading);
  (void)core::ProtocolViewer().ShowProtocol(window, {});
}

}  // namespace pel::reports
