/*
 * Prints the notes kept with annual tax settlements. Each print frees the previous run, creates a
 * job whose filter supplies the rows, points that filter at the caller's list or lets it load
 * settlements itself, then adds columns, layout and parameters and executes. The finished job
 * stays in the context's run state, where it can be fetched until the next print or an explicit
 * free. A caller's list is only borrowed, so it has to outlive the job or be released by freeing
 * the job first.
 */
#include "filings/annualtax/maintenance/AnnualSettlementNotes.h"

#include <memory>
#include <ostream>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/annualtax/SettlementItems.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::filings::annualtax {

namespace {

using payrolldata::Type_RZD_obj;
using namespace printtemplates;
using namespace reports::pts;

struct TNotesRun {
  std::unique_ptr<TExtKovraSes> job;
  reports::TReportCompanyParams params;
};

TNotesRun& Run() { return pel::base::CurrentAppContext().LayerState<TNotesRun>(); }

// Turns an item code into the column name the layout uses, so 9502 gives "AA9502". The four codes
// used in FillNotes are the ones the print registers with AddColumnById; change both places
// together.
std::string Code(int code) { return "AA" + std::to_string(code); }

// Member 6 of the alignment set: the note runs on over several lines.
constexpr TAlignSet kWrapped = AlignMember(6);

void FillNotes(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 238);
  t.SetPageFormat(0, 826, 1169, 60, 50, 60, 50, 1, 0);
  ChainAnchors(t, 1, {{"Nadpis1Z", 1}, {"Nadpis1K", 15}, {"Nadpis2Z", 3}, {"Nadpis2K", 20}});
  ChainAnchors(t, 2, {{"CtsRad01Z", 10}, {"CtsRad01K", 15}, {"CtsRad02Z", 5}, {"CtsRad02K", 15}});
  // Horizontal positions in pairs, Z for the left edge and K for the right: Sl1 runs from 10 to
  // 60. Sl12K at 690 closes the heading area.
  for (const auto& [name, at] :
       {std::pair{"Sl1Z", 10}, {"Sl1K", 60}, {"Sl2Z", 80}, {"Sl2K", 140}, {"Sl3Z", 180}, {"Sl3K", 230}, {"Sl4Z", 235},
        {"Sl4K", 535}, {"Sl5Z", 540}, {"Sl5K", 620}, {"Sl6Z", 625}, {"Sl6K", 705}, {"Sl7Z", 120}, {"Sl7K", 160},
        {"Sl8Z", 168}, {"Sl8K", 268}, {"Sl9Z", 274}, {"Sl9K", 374}, {"Sl10Z", 380}, {"Sl10K", 480}, {"Sl11Z", 486},
        {"Sl11K", 586}, {"Sl12Z", 590}, {"Sl12K", 690}, {"Sl13Z", 160}, {"Sl13K", 310}, {"Sl14Z", 350},
        {"Sl14K", 500}, {"Sl15Z", 540}, {"Sl15K", 690}})
    t.AddAnchor(at, name, nullptr, 7);
  // Parameters 0 and 2 share one rectangle and are kept apart only by their left and right
  // alignment.
  t.PlaceElement(1, "Sl1Z", "Nadpis1Z", "Sl12K", "Nadpis1K", Parameter(0, kLeft, 0)).SetStyle(kBold);
  t.PlaceElement(1, "Sl1Z", "Nadpis1Z", "Sl12K", "Nadpis1K", Parameter(2, kRight, 0)).SetStyle(kBold);
  t.PlaceElement(1, "Sl1Z", "Nadpis2Z", "Sl12K", "Nadpis2K", Parameter(1, kCentre, 13)).SetStyle(kBold);
  const auto text = [&](const char* left, const char* right, const char* top, const char* bottom, const char* s) {
    t.PlaceElement(2, left, top, right, bottom, Text(s, kLeft, 0, 10));
  };
  const auto value = [&](const char* left, const char* right, int code, const char* name, int size, int style) {
    t.PlaceElement(2, left, "CtsRad01Z", right, "CtsRad01K",
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, Code(code), name, kLeft, style));
  };
  text("Sl1Z", "Sl1K", "CtsRad01Z", "CtsRad01K", "Os.číslo:");
  value("Sl2Z", "Sl2K", 9502, "OsCis", 10, 0);
  text("Sl3Z", "Sl3K", "CtsRad01Z", "CtsRad01K", "Jméno:");
  value("Sl4Z", "Sl4K", 10149, "Jmeno", 11, kBold);
  text("Sl5Z", "Sl5K", "CtsRad01Z", "CtsRad01K", "Rodné číslo:");
  value("Sl6Z", "Sl6K", 10148, "RodCis", 10, 0);
  // The label ends at Sl2Z instead of Sl1K, which gives it 70 units (10 to 80) instead of 50. The
  // note placed next starts at that same 80.
  text("Sl1Z", "Sl2Z", "CtsRad02Z", "CtsRad02K", "Poznámka:");
  t.PlaceElementAt(2, 80, 30, 565, 20,
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 10, Code(9580), "poznamka", kWrapped, 0));
  t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(Code(9502), "_OsCis", kLeft)));
}

}  // namespace

// Reads item 9580, the same one the layout prints, so the choice of rows and the printed text
// agree.
bool HasSettlementNote(const Type_RZD_obj& s) {
  const std::string note = core::TrimSpaces(reports::SettlementItemText(s, 9580));
  return !note.empty() && note != "0";
}

// The result holds indexes into the list, valid only while the list keeps its order. With IDs {7,
// 3} and noted records of employees 3, 7, 7 the rows are {1, 2, 0}. An ID given twice yields its
// rows twice.
std::vector<int> NotedSettlementRows(const payrolldata::TExtObjectListRZD& settlements,
                                     const std::vector<std::int32_t>& chosen_ids) {
  std::vector<int> rows;
  const int count = settlements.Count();
  for (std::int32_t id : chosen_ids)
    for (int i = 0; i < count; ++i)
      if (const Type_RZD_obj* s = settlements.GetItem(i); s && s->EmployeeId() == id && HasSettlementNote(*s))
        rows.push_back(i);
  return rows;
}

// Borrowed decides, not Rows: a borrowed list without notes counts 0 rows and does not fall back
// to the filter's own settlements.
int RZDTTableIndexFilter::RowCount(int /*list*/) {
  if (Borrowed) return static_cast<int>(Rows.size());
  return TaxSettlements() ? TaxSettlements()->Count() : 0;
}

// Every path returns true; a row out of range or a null record shows as empty text. The range
// check also covers a null TaxSettlements(), because RowCount is then 0. The value stays 0, as
// items are delivered as text.
bool RZDTTableIndexFilter::GetRowItemByCode(int row, std::string_view /*key*/, int /*list*/, double& value,
                                            std::string& text, int /*occurrence*/, int code) {
  text.clear();
  value = 0;
  if (row < 0 || row >= RowCount(-1)) return true;
  const Type_RZD_obj* s = Borrowed ? Borrowed->GetItem(Rows[static_cast<std::size_t>(row)])
                                   : TaxSettlements()->GetItem(row);
  if (s) text = core::TrimSpaces(reports::SettlementItemText(*s, code));
  return true;
}

void BuildAnnualSettlementNotesLayout(std::ostream& out) {
  (void)reports::WriteTemplateGuarded(out, "Roční zúčtování daně - poznámky", FillNotes);
}

void FreeAnnualSettlementNotes() {
  TNotesRun& run = Run();
  if (run.job) {
    // The list handed in is its owner's: the view lets go of it first.
    if (auto* view = dynamic_cast<RZDTTableIndexFilter*>(run.job->GetFilter())) {
      view->Borrowed = nullptr;
      view->Rows.clear();
    }
  }
  run.job.reset();
  run.params.Free();
}

// Null before the first print and after a free. The pointer is not owned and dies with the next
// print.
TExtKovraSes* AnnualSettlementNotesJob() { return Run().job.get(); }

void PrintAnnualSettlementNotes(payrolldata::TExtObjectListRZD* settlements,
                                const std::vector<std::int32_t>& chosen_ids) {
  FreeAnnualSettlementNotes();
  TNotesRun& run = Run();
  run.params.Ensure();
  run.job = TExtKovraSes::CreateForTable([] { return std::make_unique<RZDTTableIndexFilter>(); },
                                         [](std::ostream& out) { BuildAnnualSettlementNotesLayout(out); });
  // The cast relies on the factory passed just above, which creates exactly this filter type.
  auto& view = static_cast<RZDTTableIndexFilter&>(*run.job->GetFilter());
  if (settlements) {
    view.Borrowed = settlements;
    view.Rows = NotedSettlementRows(*settlements, chosen_ids);
  } else if (!view.LoadTaxSettlements(-1)) {
    // The job stays in the run state without having been executed.
    return;
  }
  TExtKovraSes& job = *run.job;
  job.BeginProgress("Poznámky k ročnímu zúčtování daně", 500);
  for (int code : {9502, 10149, 10148, 9580}) job.AddColumnById(code, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, reports::CompanyParameterText("P001"));
  // The settled year is the one before the company's year: 2024 there prints 2023.
  job.SetParameter(1, "Poznámky pro roční zúčtování daně za rok " + std::to_string(params::CompanyParams().GetYear() - 1));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  // Parameters 3 to 14 take the month numbers "01" to "12".
  for (int m = 1; m <= 12; ++m) job.SetParameter(2 + m, (m < 10 ? "0" : "") + std::to_string(m));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

}  // namespace pel::filings::annualtax
