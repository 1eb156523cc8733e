/*
 * Prints the settlement form by handing a table job a filter over refunds. The entry point drops
 * the previous job, fills the filter's row indexes from the caller's list or from the file,
 * registers the columns, then builds the layout and executes. Cell text is computed on demand: the
 * filter turns a row into a refund and AnnualSettlementFormColumn derives the value. The job lives
 * in the application context until it is freed, so the refunds it points to must live as long.
 */
#include "reports/annualtax/U_S_RZDF.h"

#include <memory>
#include <string>

#include "core/app/birth_numbers.h"
#include "core/dates/S_DATETEXT.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "printtemplates/KovraSes.h"
#include "reports/annualtax/RefundItems.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

using payrolldata::Type_VypRZD_obj;

struct TRzdfRun : TJobRunState {};
TRzdfRun& Run() { return base::CurrentAppContext().LayerState<TRzdfRun>(); }

// Sums of 32-bit items kept wide, so a corrupt record prints its true sum
// instead of a wrapped one.
long long SRZDFSum(const Type_VypRZD_obj& r, std::initializer_list<int> items) {
  long long s = 0;
  for (int item : items) s += RefundItemInteger(r, item);
  return s;
}

}  // namespace

// Tests for non-zero, not positive, so a negative amount in either item also switches the block
// on.
bool HasBenefitBlock(const Type_VypRZD_obj& refund) {
  return RefundItemInteger(refund, 5328) != 0 || RefundItemInteger(refund, 5331) != 0;
}

std::string AnnualSettlementFormColumn(const Type_VypRZD_obj& r, int code) {
  // Widened to 64 bits so that the sums and differences below cannot wrap.
  const auto item = [&r](int i) { return static_cast<long long>(RefundItemInteger(r, i)); };
  const auto num = [](long long v) { return std::to_string(v); };
  const bool block = HasBenefitBlock(r);
  // The limit applies to both items together and is strict: 30 + 21 fills 65012 and 65013, while
  // 30 + 20 leaves both empty.
  const bool paid_out = item(5327) + item(5332) > 50;
  switch (code) {
    case 10998: return "OsCis_" + RefundItemText(r, 5301) + " [" + RefundItemText(r, 5302) + "]";
    case 65001: return num(SRZDFSum(r, {5318, 5319, 5341, 5333, 5321, 5343, 5322, 5344, 5340}));
    case 65002: return num(SRZDFSum(r, {5311, 5314, 5316, 5317, 5315, 5342}));
    case 65003: {
      if (block) return {};
      const long long d = item(5327);
      // The sign stands apart from the digits: -120 gives "- 120", 120 gives "+ 120" and zero has
      // no sign.
      return d < 0 ? "- " + num(-d) : d > 0 ? "+ " + num(d) : "0";
    }
    case 65014: return core::BirthNumberOrDateText(RefundItemText(r, 5353));
    case 65015: return num(item(5341) + item(5319));
    default: break;
  }
  // Without the block these rows are empty text rather than "0", so nothing is printed over the
  // blank form.
  if (code >= 65004 && code <= 65013) {
    if (!block) return {};
    switch (code) {
      case 65004: return num(item(5328));
      case 65005: return num(item(5329));
      case 65006: return num(item(5330));
      case 65007: return num(item(5324) - item(5329));
      // This is 5326 less the result of 65007. With 5324 = 1000, 5329 = 400 and 5326 = 900, 65007
      // gives 600 and this gives 300; 65011 then adds 5332.
      case 65008: return num(item(5326) + item(5329) - item(5324));
      case 65009: return num(item(5331));
      case 65010: return num(item(5332));
      case 65011: return num(item(5326) + item(5329) - item(5324) + item(5332));
      case 65012: return paid_out ? num(item(5327)) : std::string();
      // Reached by 65013 alone, given the range check above.
      default: return paid_out ? num(item(5332)) : std::string();
    }
  }
  return RefundItemText(r, code);
}

std::string AnnualSettlementFormDate(core::TYPDATUM today, int year) {
  const core::TYPDATUM deadline = core::PackDate(31, 3, year);
  // On 31 March itself both dates are equal, so the choice does not matter.
  return core::DateToDotText(core::CompareDates(today, deadline, ">", 0) ? deadline : today);
}

int RZDFTTableIndexFilter::RowCount(int /*list*/) { return Refunds ? static_cast<int>(Rows.size()) : 0; }

bool RZDFTTableIndexFilter::GetRowItemByCode(int row, std::string_view /*key*/, int /*list*/, double& value,
                                             std::string& text, int /*occurrence*/, int code) {
  text.clear();
  value = 0;
  // A row outside the list still returns true, with empty text and a zero value. Numbers, too, are
  // delivered through the text; the value stays 0.
  if (!Refunds || row < 0 || row >= static_cast<int>(Rows.size())) return true;
  text = AnnualSettlementFormColumn((*Refunds)[static_cast<std::size_t>(Rows[static_cast<std::size_t>(row)])], code);
  return true;
}

void FreeAnnualSettlementForm() { Run().Free(); }

void PrintAnnualSettlementForm(const std::vector<Type_VypRZD_obj>* refunds, const std::vector<std::int32_t>* chosen_ids) {
  FreeAnnualSettlementForm();
  TRzdfRun& run = Run();
  run.params.Ensure();
  run.job = printtemplates::TExtKovraSes::CreateForTable([] { return std::make_unique<RZDFTTableIndexFilter>(); },
                                                         BuildAnnualSettlementFormLayout);
  // The cast relies on the factory above creating exactly this filter type; change the two
  // together.
  auto& view = static_cast<RZDFTTableIndexFilter&>(*run.job->GetFilter());
  if (refunds) {
    // Stores a pointer, not a copy, and Rows holds positions in that vector, so the caller must
    // not reorder or shrink it while the job exists.
    view.Refunds = refunds;
    if (chosen_ids) {
      // For each chosen employee in the order chosen, his refunds in the list's order.
      for (int k = 0; k < static_cast<int>(chosen_ids->size()); ++k)
        for (int i = 0; i < static_cast<int>(refunds->size()); ++i)
          if (payrolldata::RefundMatchesIdAt(k, *chosen_ids, (*refunds)[static_cast<std::size_t>(i)]))
            view.Rows.push_back(i);
    } else {
      for (int i = 0; i < static_cast<int>(refunds->size()); ++i) view.Rows.push_back(i);
    }
  } else {
    // The user has already been told of the failure. In this branch the chosen ids are not used.
    if (!ReadReconciliationRefunds(view.Owned)) return;
    view.Refunds = &view.Owned;
    for (int i = 0; i < static_cast<int>(view.Owned.size()); ++i) view.Rows.push_back(i);
  }
  auto& job = *run.job;
  job.BeginProgress("Roční zúčtování daně - formulář", 50);
  for (int code : {5354, 65014, 5306, 5307, 5308, 5318, 5321, 5322, 5333, 5343, 5344, 5340, 65001,
                   5323, 5325, 5311, 5314, 5316, 5317, 5315, 65002, 5324, 5326, 65015, 65003, 65004,
                   65005, 65006, 65007, 65008, 65009, 65010, 65011, 65012, 65013, 10998, 5342})
    job.AddColumnById(code, 1);
  job.ProgressInitialized();
  job.AllowSaveToEmployeeDocuments(true);
  job.BuildLayout();
  const int year = params::CompanyParams().GetYear();
  job.SetParameter(0, AnnualSettlementFormDate(core::TodayDate(), year));
  // The form covers the year before the company's current one: for 2025 this passes 2024, while
  // the date is capped at 31 March 2025.
  job.SetParameter(1, std::to_string(year - 1));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

}  // namespace pel::reports
