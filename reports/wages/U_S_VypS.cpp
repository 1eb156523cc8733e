/*
 * Prints the constant deductions of one employee or of all. PrintConstantDeductionsList creates
 * the job and its filter, loads the lists, gets the parameters and calls BuildLines, which
 * collects the result of EmployeeLines for each employee. PrepareConstantDeductionsJob then copies
 * the lines into the job's row table. A line is a map from column key to text, so the keys written
 * by EmployeeLines and the names in SVypSColumns must agree. The job, the single-employee filter
 * and the company parameters are held in file-level variables until the next run or
 * FreeConstantDeductionsReport.
 */
#include "reports/wages/U_S_VypS.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "payrolldata/rows/DeductionRows.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipRun.h"

namespace pel::reports {

namespace {

namespace kmen = master::kmen;
namespace bk = master::bankrot;

constexpr const char* kSVypSTitle = "Výpis údajů konstantních srážek";

std::unique_ptr<printtemplates::TExtKovraSes> g_job;
// Used only for a single employee, where the job is created over a filter held here. For all
// employees the filter is obtained from the job, and this stays null.
std::unique_ptr<TVypisSrzTableIndexFilter> g_single_filter;
TReportCompanyParams g_params;
// Stays installed between runs; FreeConstantDeductionsReport does not touch it.
TKonstSrazAsk g_ask;
// The job keeps its layout builder, which reads the mode chosen last.
int g_line_mode = 3;

// Gives one space for a text that is empty or only spaces, so a cell passed through here is never
// an empty string.
std::string Blank(std::string text) {
  text = core::TrimSpaces(text);
  return text.empty() ? " " : text;
}

std::string SVypSDateText(core::TYPDATUM date) { return core::IsEmptyDate(date) ? " " : core::DateToDotText(date); }

// The constant symbol as four digits; a space for none.
std::string ConstantSymbolText(std::int32_t symbol) {
  if (symbol == 0) return " ";
  std::string digits = std::to_string(symbol);
  // Pads with zeros on the left: 308 becomes "0308", while a symbol of four or more digits stays
  // as it is.
  return digits.size() < 4 ? std::string(4 - digits.size(), '0') + digits : digits;
}

// Writes all four cells even without a payee, then as spaces. A caller that wants other texts in
// VarS or SpecS has to set them after this call.
void PayeeCells(TVypisSrzLine& line, const payrolldata::Type_BankPrij_obj* payee) {
  line["Pj_Uc"] = payee ? Blank(payrolldata::FormatAccountNumber(payee->Prefix(), payee->Account(), payee->BankCode()))
                        : " ";
  line["KonS"] = payee ? ConstantSymbolText(payee->ConstantSymbol()) : " ";
  line["VarS"] = payee ? Blank(payee->VariableSymbol()) : " ";
  line["SpecS"] = payee ? Blank(payee->SpecificSymbol()) : " ";
}

// The mode limits must match SVypSColumns: mode 2 adds no text cell, mode 3 adds CisDokl and
// Doplneni, and mode 4 adds Poznamka as well.
void TextCells(TVypisSrzLine& line, int mode, const std::string& document, const std::string& supplement,
               const std::string& note) {
  if (mode >= 3) {
    line["CisDokl"] = Blank(document);
    line["Doplneni"] = Blank(supplement);
  }
  if (mode >= 4) line["Poznamka"] = Blank(note);
}

// Deduction kinds that get a second line "MP" for the paired wage item in EmployeeLines.
bool HasContributionLine(int kind) { return kind == 15 || kind == 24 || kind == 74; }

}  // namespace

// Hands back the dialog installed before, so a caller can put it back later. An empty function
// brings back the default parameters.
TKonstSrazAsk SetConstantDeductionsDialog(TKonstSrazAsk ask) {
  auto previous = std::move(g_ask);
  g_ask = std::move(ask);
  return previous;
}

TVypisSrzTableIndexFilter::TVypisSrzTableIndexFilter() = default;
TVypisSrzTableIndexFilter::~TVypisSrzTableIndexFilter() = default;

bool TVypisSrzTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                std::string& text) {
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// The bankruptcy line, if there is one, comes first. Then each deduction row gives one line,
// followed directly by its "MP" line where one is due. The line mode decides only which text cells
// are filled, not how many lines there are.
std::vector<TVypisSrzLine> TVypisSrzTableIndexFilter::EmployeeLines(master::Type_Kmen_obj& e,
                                                                    const TKonstSrazParams& p, bool single) {
  const auto m = e.m();
  const int mode = p.line_mode;
  std::vector<TVypisSrzLine> lines;
  const auto bankrot = [&](const auto& field) { return master::Member(kmen::BANKROT, 0, field); };
  // This line depends on the debt alone; the ranges for kind, creditor, order and output in the
  // parameters do not filter it.
  if (m.i32(bankrot(bk::DLUH)) > 0) {
    TVypisSrzLine line;
    line["CisloRadku"] = " ";
    line["Poradi"] = "!!";
    line["DruhS"] = "25";
    line["Veritel"] = std::to_string(m.i16(bankrot(bk::PRIJEMCE)));
    line["bcKVy"] = std::to_string(m.u8(bankrot(bk::ZAPIS)));
    line["Sazba"] = std::to_string(m.i32(bankrot(bk::SAZBA)));
    line["Zustatek"] = std::to_string(m.i32(bankrot(bk::DLUH)));
    line["DosudUhrazeno"] = std::to_string(m.i32(bankrot(bk::DOSUDUHRAZENO)));
    line["Deponovano"] = std::to_string(m.i32(bankrot(bk::DEPONOVANO)));
    line["DatumDoruceni"] = SVypSDateText(m.date(bankrot(bk::ZACATEK)));
    line["Bankrot"] = "Bankrot";
    const std::int32_t code = m.i32(bankrot(bk::PENUSTAV));
    line["PjKod"] = std::to_string(code);
    // Without the payee list PayeeCells gets null and writes spaces, while PjKod still shows the
    // code.
    PayeeCells(line, EOLBankPrij ? EOLBankPrij->FindByRecipientCode(code) : nullptr);
    TextCells(line, mode, m.text(bankrot(bk::CISDOKL)), " ", " ");
    lines.push_back(std::move(line));
  }

  payrolldata::TDeductionRowRange range;
  range.kind_from = p.kind_from;
  range.kind_to = p.kind_to;
  range.recipient_from = p.creditor_from;
  range.recipient_to = p.creditor_to;
  range.order_from = p.order_from;
  range.order_to = p.order_to;
  range.bank_from = p.output_from;
  range.bank_to = p.output_to;
  // Only the address of the returned rows is kept, so their owner must keep them alive while the
  // deduction rows are in use. They are built first because the deduction rows take them as input.
  const payrolldata::TExtObjectListKmenRadekMzdPol* wage_rows =
      EOLNazMPol ? &payrolldata::BuildWageItemRows(e, 6, *EOLNazMPol) : nullptr;
  auto& rows = payrolldata::BuildAllDeductionReportRows(e, range, EOLUcSraz.get(), EOLBankyC.get(),
                                                        EOLBankPrij.get(), wage_rows, EOLSpolFond.get(), single);

  // VarS and SpecS are set after PayeeCells, which would otherwise overwrite "dle fondu" with the
  // payee's own symbols.
  const auto fund_payee_cells = [](TVypisSrzLine& l, const payrolldata::Type_BankPrij_obj& payee) {
    l["Bankrot"] = "Fondy";
    l["PjKod"] = std::to_string(payee.RecipientCode());
    PayeeCells(l, &payee);
    l["VarS"] = "dle fondu";
    l["SpecS"] = "dle fondu";
  };
  // The row's own payee, "0" for none.
  const auto own_payee_cells = [](TVypisSrzLine& l, const payrolldata::Type_BankPrij_obj* payee) {
    l["PjKod"] = payee ? std::to_string(payee->RecipientCode()) : "0";
    PayeeCells(l, payee);
  };
  for (int i = 0; i < rows.Count(); ++i) {
    auto* row = rows.RecordAt(i);
    if (row == nullptr) continue;
    const auto own = [row](const char* key) { return Blank(row->ItemText(key)); };
    const int kind = row->KindCode();
    const auto* fund = row->FundLink();
    auto* paired = row->PairedWageItemRow();
    const std::string wage_code = paired ? std::to_string(paired->ItemCode()) : std::string();

    TVypisSrzLine line;
    for (const char* key : {"CisloRadku", "Poradi", "Veritel", "Sazba", "Zustatek", "DosudUhrazeno", "Deponovano",
                            "DatumDoruceni"})
      line[key] = own(key);
    line["DruhS"] = std::to_string(kind);
    const auto* fund_bank = fund ? fund->Entry().Bank : nullptr;
    // The output code of the fund's bank takes precedence over the one in the row.
    line["bcKVy"] = fund_bank ? std::to_string(fund_bank->OutputCode()) : own("bcKVy");
    const auto* first = fund ? fund->Entry().Payee1 : nullptr;
    // Three cases: a paired row whose fund has a first payee shows that payee; a paired row
    // without one only points to the wage item, as "Odkaz Mp 210" for item code 210; an unpaired
    // row shows its own payee, even if it has a fund.
    if (paired != nullptr && first != nullptr) {
      fund_payee_cells(line, *first);
    } else if (paired != nullptr) {
      line["Bankrot"] = " ";
      line["PjKod"] = " ";
      line["Pj_Uc"] = "Odkaz Mp " + wage_code;
      line["KonS"] = line["VarS"] = line["SpecS"] = " ";
    } else {
      line["Bankrot"] = " ";
      own_payee_cells(line, row->Payee());
    }
    const std::string document = row->ItemText("CisDokl"), supplement = row->ItemText("Doplneni"),
                      note = row->ItemText("Poznamka");
    TextCells(line, mode, document, supplement, note);
    // The line is moved away here, so the "MP" line below must take its texts from the row and the
    // saved strings, not from line.
    lines.push_back(std::move(line));

    if (paired == nullptr || !HasContributionLine(kind)) continue;
    TVypisSrzLine mp;
    mp["CisloRadku"] = " ";
    mp["Poradi"] = "MP";
    // In this line DruhS holds the code of the wage item, not a deduction kind.
    mp["DruhS"] = wage_code;
    mp["Sazba"] = Blank(paired->ItemText("Sazba"));
    // The balance and the paid amounts stay blank so that they are not shown a second time. Only a
    // row without a fund gets its bcKVy back below.
    for (const char* key : {"Veritel", "bcKVy", "Zustatek", "DosudUhrazeno", "Deponovano", "DatumDoruceni"})
      mp[key] = " ";
    const auto* second = fund ? fund->Entry().Payee2 : nullptr;
    if (second != nullptr) {
      fund_payee_cells(mp, *second);
    } else if (fund == nullptr) {
      mp["bcKVy"] = own("bcKVy");
      mp["Bankrot"] = " ";
      own_payee_cells(mp, row->Payee());
    } else {
      // A fund without a second payee: nowhere to send the contribution.
      mp["Bankrot"] = mp["PjKod"] = " ";
      PayeeCells(mp, nullptr);
    }
    TextCells(mp, mode, document, supplement, note);
    lines.push_back(std::move(mp));
  }

  const std::string number = std::to_string(e.PersonalNumber());
  // The name and Y1a appear only on the employee's first line, while _OC is on each. Three lines
  // of employee 120 have _OC "120" three times, and Y1a "120", then two spaces-only cells.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i]["_OC"] = number;
    lines[i]["Y1a"] = i == 0 ? number : " ";
    lines[i]["JmenoTituly"] = i == 0 ? Blank(e.ItemText("JmenoTituly")) : " ";
  }
  return lines;
}

// Replaces the lines of an earlier call and leaves none when no employees are loaded. The lines
// follow the order of the index list, so sorting has to be done before.
void TVypisSrzTableIndexFilter::BuildLines(const TKonstSrazParams& params, bool single, int list) {
  lines_.clear();
  if (!EOLKmen) return;
  const int count = RowCount(list);
  // The bar closes also when a row throws (the caller says the error).
  struct Bar {
    // Declared before handle, because members are initialised in this order and the handle is
    // obtained from the host.
    platform::DialogHost& host = platform::dialog_host();
    int handle;
    explicit Bar(int count) : handle(host.progress_begin("Plnění konst. srážek zam.", 0, count)) {}
    ~Bar() { host.progress_end(handle); }
    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;
  } bar(count);
  for (int i = 0; i < count; ++i) {
    bar.host.progress_step(bar.handle, std::to_string(i) + " / " + std::to_string(count), i);
    auto* e = EOLKmen->RecordAt(i, list);
    if (e == nullptr) continue;
    auto lines = EmployeeLines(*e, params, single);
    std::ranges::move(lines, std::back_inserter(lines_));
  }
}

namespace {

// Mode 2 gives 19 columns, mode 3 gives 21 and mode 4 gives 22. A name that EmployeeLines does not
// write would print as an empty cell without any error.
std::vector<std::pair<const char*, int>> SVypSColumns(int line_mode) {
  std::vector<std::pair<const char*, int>> columns{
      {"_OC", 0},         {"Y1a", 0},       {"JmenoTituly", 1},   {"CisloRadku", 1}, {"Poradi", 1},
      {"DruhS", 1},       {"Veritel", 1},   {"bcKVy", 1},         {"Sazba", 1},      {"Zustatek", 1},
      {"DosudUhrazeno", 1}, {"Deponovano", 1}, {"DatumDoruceni", 1}, {"Bankrot", 1},  {"PjKod", 1},
      {"Pj_Uc", 1},       {"KonS", 1},      {"VarS", 1},          {"SpecS", 1}};
  if (line_mode >= 3) {
    columns.emplace_back("CisDokl", 1);
    columns.emplace_back("Doplneni", 1);
  }
  if (line_mode >= 4) columns.emplace_back("Poznamka", 1);
  return columns;
}

}  // namespace

// Expects the filter's lines to be built already. BuildLayout runs the layout builder, which reads
// g_line_mode, so that must equal line_mode by now.
void PrepareConstantDeductionsJob(printtemplates::TExtKovraSes& job, TVypisSrzTableIndexFilter& filter,
                                  int line_mode) {
  job.BeginProgress(kSVypSTitle, 60);
  for (const auto& [name, kind] : SVypSColumns(line_mode)) job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  auto* rows = job.RowTable();
  const int columns = job.ColumnCount();
  for (const auto& line : filter.Lines()) {
    rows->NewItem();
    for (int c = 0; c < columns; ++c) {
      const auto cell = line.find(job.ColumnSource(c));
      // A missing key still adds a cell, otherwise the cells after it would slip one column to the
      // left.
      rows->AddCell(cell != line.end() ? cell->second : std::string());
    }
    rows->CommitItem();
  }
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, std::string("Výpis údajů konstantních srážek za období ") + CompanyParameterText("VP001"));
  job.PublishColumnNames();
}

// A cancelled dialog or selection ends the run without a message, and a failure while loading or
// building lines ends it with one; in neither case is anything printed. What was created by then
// stays until the next run or the free procedure.
void PrintConstantDeductionsList(master::Type_Kmen_obj* employee) {
  FreeConstantDeductionsReport();
  g_params.Ensure();
  const bool single = employee != nullptr;
  TVypisSrzTableIndexFilter* filter = nullptr;
  g_line_mode = 3;
  // The layout depends on the line mode, known only after the dialog.
  const auto layout = [](std::ostream& out) { BuildConstantDeductionsLayout(out, g_line_mode); };
  if (single) {
    g_single_filter = std::make_unique<TVypisSrzTableIndexFilter>();
    g_single_filter->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // The list gets a new object made from the record's image, so nothing the report does to it
    // reaches the caller's employee.
    g_single_filter->EOLKmen->Add(master::Type_Kmen_obj::CreateFromRecord(employee->Image()));
    filter = g_single_filter.get();
    g_job = printtemplates::TExtKovraSes::CreateWithFilter(layout, *filter);
  } else {
    g_job = printtemplates::TExtKovraSes::CreateFull(
        0, 1, layout, [] { return std::make_unique<TVypisSrzTableIndexFilter>(); },
        [](core::TObject* item, int) {
          // Items that are not employee records, and employees marked by the loader, are left out.
          auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
          return e != nullptr && e->LoadMarker() == 0;
        },
        {}, 0);
    // A filter of another type gives null here, which the check below turns into a message.
    filter = dynamic_cast<TVypisSrzTableIndexFilter*>(g_job->GetFilter());
  }
  if (filter == nullptr) {
    core::InformOk("Interní chyba", "Není naplněn hlavní IndexFiltr.\rInformujte prosím naši firmu");
    return;
  }
  if (!filter->EOLKmen) {
    core::InformOk("Interní chyba", "Nejsou naplněna kmenová data zaměstnanců.\rInformujte prosím naši firmu");
    return;
  }
  TKonstSrazParams params;
  try {
    // These lists are needed before the dialog, which is offered the deduction kinds and the bank
    // output codes.
    filter->EnsureDeductionAccountLists(0);
    filter->EnsureBankCodes();
    filter->EnsureWageItems(0);
    filter->EnsureFundLists(false);
    std::optional<TKonstSrazParams> chosen;
    if (g_ask) {
      chosen = g_ask({single, filter->EOLUcSraz.get(), filter->EOLBankyC.get()});
    } else {
      chosen = TKonstSrazParams{};
      if (single) chosen->order_from = 0;
    }
    if (!chosen) return;
    params = *chosen;
    // A mode outside 2 to 4 falls back to 3, so a dialog returning 5 prints the same columns as
    // the default.
    if (params.line_mode < 2 || params.line_mode > 4) params.line_mode = 3;
    g_line_mode = params.line_mode;
    // Remains -1 unless ChooseEmployees sets it. Sorting, BuildLines and AktIndexOL must all use
    // the same list number, or the lines would not match the list the filter shows.
    int list = -1;
    // The selection list is the payslips' one, installed by the program.
    if (params.selected_employees && !single && !ChooseEmployees(*filter, {"W14T", 4, 0, "Y1e"}, list)) return;
    // Has to come before BuildLines, which fixes the print order. A single employee needs no
    // sorting.
    if (!single) filter->EOLKmen->SortByIndex(params.sort, list, true);
    filter->EnsureBankOrderLists(0);
    filter->BuildLines(params, single, list);
    filter->AktIndexOL = list;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Došlo k chybě buď při plnění dat nebo zpracování údajů");
    return;
  }
  PrepareConstantDeductionsJob(*g_job, *filter, g_line_mode);
  (void)g_job->Execute(false);
}

void RunConstantDeductionsReport() { PrintConstantDeductionsList(nullptr); }

// The job goes first because for a single employee it was created over g_single_filter. Calling
// this with nothing allocated does no harm to the two pointers, and PrintConstantDeductionsList
// relies on that at its start.
void FreeConstantDeductionsReport() {
  g_job.reset();
  g_single_filter.reset();
  g_params.Free();
}


}  // namespace pel::reports
