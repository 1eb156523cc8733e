/*
 * Turns annual settlement records into printed sheets. PrintAnnualSettlementBasis clears the run
 * state, creates the job with the filter class below as its table, picks the rows, registers the
 * columns by number and executes. The filter maps a row to a record and leaves the cell's text to
 * AnnualSettlementBasisColumn. Job, parameters and page choice live in a run state kept by the
 * application context, which the layout callback also reads, so the page choice must be settled
 * before the layout is built.
 */
#include "reports/annualtax/U_S_RZPo.h"

#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "printtemplates/KovraSes.h"
#include "reports/annualtax/SettlementItems.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

using payrolldata::Type_RZD_obj;

struct TRzpoRun : TJobRunState {
  bool one_per_page = false;
};
TRzpoRun& Run() { return base::CurrentAppContext().LayerState<TRzpoRun>(); }

// Reads the own item and five consecutive ones: SumOf(s, 9514, 9552) adds 9514 and 9552 to 9556.
// The sum is kept in long long so that six large amounts do not overflow.
long long SumOf(const Type_RZD_obj& s, int own, int first_other) {
  long long sum = SettlementItemInteger(s, own);
  for (int p = 0; p < 5; ++p) sum += SettlementItemInteger(s, first_other + p);
  return sum;
}

}  // namespace

// Fixed numbers are decided first, then the two ranges; a number that none of them claims falls
// through to the record's own text.
std::string AnnualSettlementBasisColumn(const Type_RZD_obj& s, int code) {
  const auto num = [](long long v) { return std::to_string(v); };
  switch (code) {
    case 10998:
      return "OsCis_" + SettlementItemText(s, 9502) + " [" + SettlementItemText(s, 9501) + "]";
    case 65001: return num(SettlementItemInteger(s, 9514));
    case 65002:
    case 65004: return num(SumOf(s, 9514, 9552));
    case 65005: return num(SumOf(s, 9513, 9562));
    case 65006: return num(SumOf(s, 9548, 9567));
    // Trimming makes a first name of blanks count as no child.
    case 65014:
      return core::TrimSpaces(SettlementItemText(s, ChildFirstNameItem(1))).empty() ? std::string()
                                                                                      : "Sleva na děti:";
    case 65015: {
      const long long m = SettlementItemInteger(s, 9550);
      return " Zpracováno v měsíci : " + (m > 0 ? num(m) : std::string("-"));
    }
    case 65016: {
      // Only months 1 to 3 are printed, so a stored 4 gives a dash, while the processing month
      // above prints any positive number.
      const long long m = SettlementItemInteger(s, 9540);
      return "Zažádal měsíci : " + (m >= 1 && m <= 3 ? num(m) : std::string("-"));
    }
    // Of the two pension products with a state contribution only the part
    // above the yearly threshold is deducted.
    case 65017:
      // The two contributions are added before the threshold is applied, so it counts once: 12000
      // + 12000 gives 3600, not 0.
      return num(payrolldata::DeductiblePensionContributions(
          SettlementItemInteger(s, 9547) + SettlementItemInteger(s, 9543), payrolldata::kRzdTaxYear));
    case 9508: return SettlementItemInteger(s, 9508) != 0 ? "Ano" : "Ne";
    default: break;
  }
  // 65007 maps to other payer 1 and 65011 to payer 5.
  if (code >= 65007 && code <= 65011) return num(SettlementItemInteger(s, payrolldata::RzdOtherIncomeItem(code - 65006)));
  for (int c = 1; c <= kSettlementChildren; ++c) {
    if (code == ChildFirstNameItem(c))
      return SettlementItemText(s, code) + " " + SettlementItemText(s, ChildSurnameItem(c));
    if (code >= ChildMarkItem(c, 1) && code <= ChildMarkItem(c, 12)) {
      const std::string mark = SettlementItemText(s, code);
      if (mark == "X" || mark == "-") return {};
      // The flag lies 168 item numbers after its mark. Only marks 1 to 3 take the suffix: a
      // flagged 2 prints as 2z, a flagged A stays A.
      if ((mark == "1" || mark == "2" || mark == "3") && SettlementItemInteger(s, code + 168) != 0) return mark + "z";
      return mark;
    }
  }
  return SettlementItemText(s, code);
}

payrolldata::TExtObjectListRZD* RZPoTTableIndexFilter::Settlements() const {
  return Borrowed ? Borrowed : TaxSettlements();
}

// With borrowed settlements only the chosen positions count, so ids that match nothing give an
// empty table.
int RZPoTTableIndexFilter::RowCount(int /*list*/) {
  if (Borrowed) return static_cast<int>(Rows.size());
  return Settlements() ? Settlements()->CountOf(-1) : 0;
}

// Cells are delivered as text only; value stays 0. A row out of range still returns true, with an
// empty text.
bool RZPoTTableIndexFilter::GetRowItemByCode(int row, std::string_view /*key*/, int /*list*/, double& value,
                                             std::string& text, int /*occurrence*/, int code) {
  text.clear();
  value = 0;
  if (row < 0 || row >= RowCount(-1)) return true;
  const Type_RZD_obj* s = Borrowed ? Borrowed->GetItem(Rows[static_cast<std::size_t>(row)])
                                   : Settlements()->GetItem(row);
  if (s) text = AnnualSettlementBasisColumn(*s, code);
  return true;
}

void FreeAnnualSettlementBasis() {
  TRzpoRun& run = Run();
  run.job.reset();
  run.params.Free();
  run.one_per_page = false;
}

void PrintAnnualSettlementBasis(payrolldata::TExtObjectListRZD* settlements,
                                const std::vector<std::int32_t>* chosen_ids, bool one_per_page) {
  FreeAnnualSettlementBasis();
  TRzpoRun& run = Run();
  run.one_per_page = one_per_page;
  run.params.Ensure();
  // The layout callback reads the flag when it is called instead of capturing it here, because the
  // flag can still change once the row count is known.
  run.job = printtemplates::TExtKovraSes::CreateForTable(
      [] { return std::make_unique<RZPoTTableIndexFilter>(); },
      [](std::ostream& out) { BuildAnnualSettlementBasisLayout(out, Run().one_per_page); });
  // The cast relies on the factory above creating exactly this class.
  auto& view = static_cast<RZPoTTableIndexFilter&>(*run.job->GetFilter());
  if (settlements) {
    view.Borrowed = settlements;
    const int count = settlements->CountOf(-1);
    if (chosen_ids) {
      // Rows holds positions in the borrowed list, so that list must stay alive and unchanged
      // while the job uses them. An id given twice adds its rows twice.
      for (std::int32_t id : *chosen_ids)
        for (int i = 0; i < count; ++i)
          if (const Type_RZD_obj* s = settlements->GetItem(i); s && s->EmployeeId() == id) view.Rows.push_back(i);
    } else {
      for (int i = 0; i < count; ++i) view.Rows.push_back(i);
    }
  } else if (!view.LoadTaxSettlements(-1)) {
    // The filter has said why.
    return;
  }
  // A lone row switches to a page of its own; an explicit request is never switched off.
  if (!one_per_page) run.one_per_page = view.RowCount(-1) == 1;
  auto& job = *run.job;
  job.BeginProgress("Podklad pro roční zúčtování daně", 500);
  for (int code : {9502, 10998, 10149, 10148, 9506, 9507, 9508, 9583, 9514, 65001, 9513, 9548})
    job.AddColumnById(code, 1);
  // Gives 9552 to 9556, 9562 to 9566 and 9567 to 9571, the same items SumOf adds up.
  for (int p = 1; p <= 5; ++p)
    for (int base : {9551, 9561, 9566}) job.AddColumnById(base + p, 0);
  for (int code : {65007, 65008, 65009, 65010, 65011, 65002, 65004, 65005, 65006, 9511, 9542, 10028, 9544, 9543,
                   9516, 9547, 65017, 9509, 65014})
    job.AddColumnById(code, 1);
  // The counter is the child's number for the names but the month for the marks, which are
  // registered for children 1 to 7.
  for (int k = 1; k <= 12; ++k) {
    job.AddColumnById(ChildFirstNameItem(k), 1);
    job.AddColumnById(DisabilityItem(k), 0);
    for (int c = 1; c <= 7; ++c) job.AddColumnById(ChildMarkItem(c, k), 1);
  }
  for (int code : {10029, 10030, 65015, 65016}) job.AddColumnById(code, 1);
  job.ProgressInitialized();
  if (run.one_per_page) job.AllowSaveToEmployeeDocuments(true);
  job.BuildLayout();
  const int year = params::CompanyParams().GetYear();
  job.SetParameter(0, CompanyParameterText("P001"));
  // The settled year is the one before the company's: 2026 prints 2025.
  job.SetParameter(1, "Podklad pro roční zúčtování daně za rok " + std::to_string(year - 1));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  // Parameters 3 to 14 take the month headings 01 to 12.
  for (int m = 1; m <= 12; ++m) job.SetParameter(2 + m, (m < 10 ? "0" : "") + std::to_string(m));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

}  // namespace pel::reports
