/*
 * Selects employees with statutory deductions, collects their deduction rows and prints them with
 * sums per employee and for the organisation. Variants 1 and 2 pick employees from their master
 * records through a predicate given to the job; any other variant covers released deposits and
 * picks them by their monthly items, over a filter kept in the run's state. Both ways then meet:
 * deductions are loaded, report rows are attached to the employees, the user chooses and the list
 * is sorted. Each step narrows an index list whose number is passed on to the next, so their order
 * is fixed.
 */
#include "reports/deductionlists/U_S_szs.h"

#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "payrolldata/rows/DeductionRows.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/CheckedSum.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipRun.h"

namespace pel::reports::deductionlists {

namespace {

namespace kmen = master::kmen;
namespace bk = master::bankrot;
namespace sr = master::sr_row;

constexpr const char* kSSzsTitle = "Zákonné srážky. Exekuce, bankrot";

// State of one run, held by the application context so that the layout callback can find the
// variant. FreeStatutoryDeductionsReport empties it before the next run.
struct TSzsRun {
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  // Variant 3 makes its filter itself; the job owns the others'.
  std::unique_ptr<TSzsTableIndexFilter> own_filter;
  TReportCompanyParams params;
  int variant = 1;
};
TSzsRun& SSzsState() { return base::CurrentAppContext().LayerState<TSzsRun>(); }

// The same six kinds for which StatutoryKindText has a wording.
bool IsStatutoryKind(int kind) {
  return kind == 1 || kind == 2 || kind == 11 || kind == 25 || kind == 27 || kind == 59;
}

// Used where a zero means that there is nothing to show; amounts that should print as "0" go
// through std::to_string directly.
std::string BlankZero(std::int64_t v) { return v == 0 ? std::string() : std::to_string(v); }

// Addresses a field within one entry of the master record's deduction array; callers pass slots 0
// to 49. Bankrot below does the same for the single insolvency record, hence its fixed index 0.
master::Field Slot(int slot, const master::Field& field) { return master::Member(kmen::SR, slot, field); }
master::Field Bankrot(const master::Field& field) { return master::Member(kmen::BANKROT, 0, field); }

}  // namespace

std::string StatutoryKindText(int kind) {
  switch (kind) {
    case 1: return "Výživné";
    case 2: return "Přednostní ex.";
    case 11: return "Dlužné. výživ.";
    case 25: return "Osob. bankrot";
    case 27: return "Nepřednost.ex.";
    case 59: return "Zál.ins.náklady";
    default: return {};
  }
}

// The texts end in a space because the period is appended to them directly.
std::string StatutoryTitle(int variant) {
  if (variant == 1) return "Přehled zákonných srážek v aktuálním měsíci: ";
  if (variant == 2) return "Přehled všech deponovaných srážek k období: ";
  return "Přehled \"oddeponovaných\" srážek v aktuálním měsíci: ";
}

// Makes one line of twenty cells per deduction row, in the column order of
// PrepareStatutoryDeductionsJob. Sums are running values: with 500 and 300 for one employee and
// 200 for the next, the employee cells read 500, 800, 200 and the organisation cells 500, 800,
// 1000. An employee without rows adds no line.
std::vector<std::vector<std::string>> BuildStatutoryLines(const std::vector<TStatutoryEmployee>& employees,
                                                          int variant) {
  const bool released = variant != 1 && variant != 2;
  std::vector<std::vector<std::string>> lines;
  std::int32_t total_deducted = 0, total_paid = 0, total_remaining = 0;
  // Blanks a cell in the released variant but keeps its place, so that the cells after it stay
  // under their columns.
  const auto unless_released = [released](std::string text) { return released ? std::string() : text; };
  for (const TStatutoryEmployee& e : employees) {
    std::int32_t sum_deducted = 0, sum_paid = 0, sum_remaining = 0;
    // The row is taken by value, since its order and row number may be changed below without
    // touching the caller's data.
    for (TStatutoryRow r : e.rows) {
      // The insolvency record stands in the rows as order and row 100.
      if (r.order == 100) r.order = r.row_number = 0;
      sum_deducted = CheckedAdd32(sum_deducted, r.deducted, "sraženo zaměstnance");
      total_deducted = CheckedAdd32(total_deducted, r.deducted, "sraženo celkem");
      // Released lines leave these cells blank, so their amounts are not added and cannot run out
      // of the 32-bit range either.
      if (!released) {
        sum_paid = CheckedAdd32(sum_paid, r.paid, "dosud uhrazeno zaměstnance");
        sum_remaining = CheckedAdd32(sum_remaining, r.remaining, "zůstatek zaměstnance");
        total_paid = CheckedAdd32(total_paid, r.paid, "dosud uhrazeno celkem");
        total_remaining = CheckedAdd32(total_remaining, r.remaining, "zůstatek celkem");
      }
      // Order 101 becomes a text in the released variant only; elsewhere it prints as a number.
      // Kind 25 shows no order at all. An order of 100 has become 0 by now and prints as "0"
      // unless the kind is 25, while the row number 0 is blanked.
      std::string order = std::to_string(r.order);
      if (released && r.order == 101)
        order = "ručně, změna";
      else if (r.kind == 25)
        order.clear();
      lines.push_back({std::to_string(e.centre), e.centre_name, e.personal_number, e.name,
                       unless_released(BlankZero(r.row_number)), order, std::to_string(r.kind),
                       StatutoryKindText(r.kind), r.document, unless_released(BlankZero(r.rate)),
                       std::to_string(r.deducted), unless_released(std::to_string(r.paid)),
                       unless_released(std::to_string(r.remaining)), r.account, std::to_string(sum_deducted),
                       unless_released(std::to_string(sum_paid)), unless_released(std::to_string(sum_remaining)),
                       std::to_string(total_deducted), unless_released(std::to_string(total_paid)),
                       unless_released(std::to_string(total_remaining))});
    }
  }
  return lines;
}

bool StatutoryVariant1Employee(master::Type_Kmen_obj& e, int month, int year) {
  const auto m = e.m();
  const core::TYPDATUM exit = m.date(kmen::VYSTUP);
  if (!core::IsEmptyDate(exit)) {
    // A date on the 1st belongs to the month before.
    const int exit_month = exit.DEN == 1 ? exit.MES - 1 : exit.MES;
    if (exit.ROK * 100 + exit_month > year * 100 + month) return false;
  }
  // A started insolvency is enough on its own when there is a debt or something has been paid; the
  // deduction slots are then not examined.
  if (!core::IsEmptyDate(m.date(Bankrot(bk::ZACATEK))) &&
      (m.i32(Bankrot(bk::DLUH)) != 0 || m.i32(Bankrot(bk::DOSUDUHRAZENO)) != 0))
    return true;
  // One matching slot is enough, so the search stops at the first.
  for (int slot = 0; slot < 50; ++slot) {
    const int kind = m.u8(Slot(slot, sr::DRUH));
    const bool ordered = m.u8(Slot(slot, sr::PORADI)) != 0;
    const std::int32_t rate = m.i32(Slot(slot, sr::SAZBA)), remaining = m.i32(Slot(slot, sr::ZUSTATEK)),
                       paid = m.i32(Slot(slot, sr::DOSUDUHRAZENO));
    // These two kinds are judged by their rate: they need an order and a rate other than zero,
    // whatever has been paid or remains.
    if ((kind == 1 || kind == 59) && ordered && rate != 0) return true;
    // The other kinds are judged by their balance. With an order, a remainder or a payment
    // suffices. Without one, the debt must be paid off: remaining 0 and paid 1200 is listed,
    // remaining 800 is not.
    if ((kind == 2 || kind == 11 || kind == 27) &&
        ((ordered && (remaining != 0 || paid != 0)) || (!ordered && remaining == 0 && paid != 0)))
      return true;
  }
  return false;
}

// Looks for money held on deposit, either in a started insolvency or in one of the slots. In both
// places the ZAPIS field must be 0 and the deposited amount other than zero.
bool StatutoryVariant2Employee(master::Type_Kmen_obj& e) {
  const auto m = e.m();
  if (!core::IsEmptyDate(m.date(Bankrot(bk::ZACATEK))) && m.u8(Bankrot(bk::ZAPIS)) == 0 &&
      m.i32(Bankrot(bk::DEPONOVANO)) != 0)
    return true;
  for (int slot = 0; slot < 50; ++slot) {
    const int kind = m.u8(Slot(slot, sr::DRUH));
    // Narrower than IsStatutoryKind: kind 1 is not considered here, and kind 25 is covered by the
    // insolvency record above.
    if (kind != 2 && kind != 11 && kind != 27 && kind != 59) continue;
    const bool ordered = m.u8(Slot(slot, sr::PORADI)) != 0;
    const std::int32_t remaining = m.i32(Slot(slot, sr::ZUSTATEK));
    // The deposit counts with an order while something remains, or without an order once nothing
    // remains. The paid amount plays no part, unlike in variant 1.
    if (m.u8(Slot(slot, sr::ZAPIS)) == 0 && m.i32(Slot(slot, sr::DEPONOVANO)) != 0 &&
        ((ordered && remaining != 0) || (!ordered && remaining == 0)))
      return true;
  }
  return false;
}

// Copies the report rows into plain records, in the order of the given index list. The rows must
// have been attached by FillDeductionLists before; an employee without them is left out. An
// unloaded employee list gives an empty result.
std::vector<TStatutoryEmployee> TSzsTableIndexFilter::Employees(int list) {
  std::vector<TStatutoryEmployee> out;
  if (!EOLKmen) return out;
  const int count = RowCount(list);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* k = EOLKmen->RecordAt(i, list);
    if (k == nullptr) continue;
    auto* rows = dynamic_cast<payrolldata::TExtObjectListKmenRadekSrazky*>(k->DeductionReportRows());
    if (rows == nullptr || rows->Count() == 0) continue;
    TStatutoryEmployee e;
    e.centre = static_cast<std::int32_t>(k->ItemValue("Y1b"));
    // The name stays empty when the departments are not loaded or the number is unknown; the
    // employee is listed all the same.
    if (EOLNazUt && EOLNazUt->FindByNumber(e.centre)) e.centre_name = EOLNazUt->NameByNumber(e.centre);
    e.personal_number = k->ItemText("Y1a");
    e.name = k->ItemText("Jmeno");
    for (int j = 0; j < rows->Count(); ++j) {
      payrolldata::Type_KmenRadekSrazky_obj* r = rows->RecordAt(j);
      if (r == nullptr) continue;
      TStatutoryRow row;
      row.order = r->OrderNumber();
      row.kind = r->KindCode();
      // Taken straight from the record at the field's offset, unlike the other values, which come
      // by key or by method.
      row.row_number = r->Record()[payrolldata::report_row::CISLORADKU.offset];
      row.document = r->ItemText("CisDokl");
      row.rate = static_cast<std::int32_t>(r->ItemValue("Sazba"));
      row.paid = static_cast<std::int32_t>(r->ItemValue("DosudUhrazeno"));
      row.remaining = static_cast<std::int32_t>(r->ItemValue("Zustatek"));
      // A row without a payee gets a blank account, and one without a deduction this month gets 0;
      // neither is dropped.
      row.account = r->Payee() ? r->ItemText("Pj_Uc") : std::string();
      row.deducted = r->MonthDeduction() ? r->MonthDeduction()->Amount() : 0;
      e.rows.push_back(std::move(row));
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The filter must already hold the chosen and sorted employees, and the list number must be the
// one their rows were made for. Columns, layout and row table are set up before the first row is
// added.
void PrepareStatutoryDeductionsJob(printtemplates::TExtKovraSes& job, TSzsTableIndexFilter& filter, int variant,
                                   int list) {
  job.BeginProgress("Srážky ze mzdy na úhradu dluhu", 1800);
  // Twenty columns, whose order is the order of the cells in BuildStatutoryLines. A column added
  // or moved here needs the same change there, because cells are added by position.
  for (const auto& [name, kind] :
       {std::pair{"Y1b", 0}, {"NUT02", 1}, {"Y1a", 0}, {"Jmeno", 1}, {"_CisRadkuSrazky", 0}, {"_PoradiSrazky", 0},
        {"_DruhSrazkyNum", 0}, {"_DruhSrazkyTxt", 1}, {"_CisDokl", 1}, {"_Srazet", 3}, {"_Srazeno", 3},
        {"_DosudUhrazeno", 3}, {"_Zustatek", 3}, {"_Ucet", 1}, {"_SumaSrazeno", 3}, {"_SumaDosudUhrazeno", 3},
        {"_SumaZustatek", 3}, {"_CelkemSrazeno", 3}, {"_CelkemDosudUhrazeno", 3}, {"_CelkemZustatek", 3}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  auto* rows = job.RowTable();
  // The lines own their text, so the temporary list of employees may end before the loop starts.
  for (const auto& line : BuildStatutoryLines(filter.Employees(list), variant)) {
    rows->NewItem();
    for (const auto& cell : line) rows->AddCell(cell);
    rows->CommitItem();
  }
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, StatutoryTitle(variant) + CompanyParameterText("VP001"));
  job.PublishColumnNames();
}

// The job goes first: for a released run it works over own_filter without owning it, and must not
// outlive it.
void FreeStatutoryDeductionsReport() {
  TSzsRun& run = SSzsState();
  run.job.reset();
  run.own_filter.reset();
  run.params.Free();
}

// Ends early, without printing, when the data are in the wrong state, when no filter with
// employees results or when the choice of employees is abandoned. The state then stays as it is
// until the next run or an explicit free.
void RunStatutoryDeductionsReport(int variant) {
  FreeStatutoryDeductionsReport();
  TSzsRun& run = SSzsState();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // Tested before any data are loaded, as the report shows results of the payroll calculation.
  if (!p.IsStateOut()) {
    core::InformOk("Nelze před výpočtem",
                   "Sestavu lze použít pouze ve stavu OUT (po výpočtu), ale data jsou ve stavu IN (před výpočtem).\r"
                   "Máte možnost použít tlačítko změna období a podívat se o měsíc zpět ve stavu OUT (identický "
                   "stav, jako aktuální IN).");
    return;
  }
  // Within 0 to 255 the numbers other than 1 and 2 all take the released path; anything outside
  // throws before the variant is stored.
  if (variant < 0 || variant > 255)
    throw core::RangeError("Zákonné srážky: varianta mimo rozsah " + std::to_string(variant));
  run.variant = variant;
  // Captures nothing and fetches the variant from the run's state when it is called, so
  // run.variant has to be set beforehand.
  const auto layout = [](std::ostream& out) { BuildStatutoryDeductionsLayout(out, SSzsState().variant); };
  const auto make = [] { return std::make_unique<TSzsTableIndexFilter>(); };
  const int month = p.GetMonth(), year = p.GetYear();
  TSzsTableIndexFilter* filter = nullptr;
  if (variant == 1 || variant == 2) {
    run.job = printtemplates::TExtKovraSes::CreateFull(
        variant == 2 ? 1 : 0, 0, layout, make,
        [variant, month, year](core::TObject* item, int) {
          // An item that is not an employee record gives a null pointer here and is left out of
          // the list.
          auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
          return e != nullptr &&
                 (variant == 1 ? StatutoryVariant1Employee(*e, month, year) : StatutoryVariant2Employee(*e));
        },
        {}, 0);
    filter = dynamic_cast<TSzsTableIndexFilter*>(run.job->GetFilter());
  } else {
    // The deductions released from deposit: the employees whose month's
    // items pay one of the statutory kinds to a bank and a payee.
    run.own_filter = make();
    filter = run.own_filter.get();
    filter->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    (void)filter->EOLKmen->Load({});
    filter->EnsureBanksAndDeductionAccounts();
    filter->EnsureBankOrderLists(0);
    // The links are plain pointers into the filter's lists, taken as they stand now. The Ensure
    // calls above therefore come first, and the filter must outlive the links.
    payrolldata::TMsoLinks links;
    links.accounts = filter->EOLUcSraz.get();
    links.banks = filter->EOLBankyC.get();
    links.payees = filter->EOLBankPrij.get();
    payrolldata::TMonthlyItemSelection selection;
    // With wage items and deviations switched off, only deductions are loaded, and of these only
    // the ones the predicate below accepts.
    selection.wage_items = selection.deviations = false;
    // Bank and payee are each tested for null before their code is asked for, and a code of 0
    // counts as not set.
    selection.deduction_filter = [](core::TObject* item, int) {
      auto* d = dynamic_cast<payrolldata::Type_MSO_obj*>(item);
      return d != nullptr && IsStatutoryKind(d->DeductionKind()) && d->Bank() != nullptr &&
             d->Bank()->OutputCode() != 0 && d->Payee() != nullptr && d->Payee()->RecipientCode() != 0;
    };
    // One set of links serves all employees, so the master pointer is replaced before each load. A
    // null record is skipped.
    for (int i = 0; i < filter->EOLKmen->Count(); ++i) {
      master::Type_Kmen_obj* e = filter->EOLKmen->RecordAt(i);
      links.master = e;
      if (e) (void)payrolldata::LoadMonthlyItems(*e, filter->EOLKmen->FileStream(), links, selection);
    }
    // Keeps the employees for whom at least one item passed the selection. It has to follow the
    // loading loop, which creates those items.
    const int with_items = filter->EOLKmen->CreateFilteredIndexList([](core::TObject* item, int) {
      auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
      payrolldata::TKmenMonthlyItems* items = e ? payrolldata::MonthlyItemsOf(*e) : nullptr;
      return items && items->deductions && items->deductions->Count() > 0;
    });
    // The object list and the filter each hold a current index; both are set so that they show the
    // same employees.
    filter->EOLKmen->NastavAktualIndexOL(with_items);
    filter->AktIndexOL = with_items;
    run.job = printtemplates::TExtKovraSes::CreateWithFilter(layout, *filter);
  }
  if (filter == nullptr || !filter->EOLKmen) return;
  int list = filter->AktIndexOL;
  const bool released = variant != 1 && variant != 2;
  // The released variant takes a different range of codes and its own kinds: 55 is included and 25
  // is not, so IsStatutoryKind serves only the other variants. The last argument ties the load to
  // the employees selected so far.
  filter->LoadDeductions(6, 0, 0, variant == 2 ? 0 : 255,
                         released ? payrolldata::deduction_codes::k21000 : payrolldata::deduction_codes::kBelow10000,
                         true, false, 1,
                         [released](core::TObject* item, int) {
                           auto* d = dynamic_cast<payrolldata::Type_Srazky_obj*>(item);
                           if (d == nullptr) return false;
                           const int kind = d->DeductionKind();
                           return released ? kind == 1 || kind == 2 || kind == 11 || kind == 27 || kind == 55 ||
                                                 kind == 59
                                           : IsStatutoryKind(kind);
                         },
                         list);
  // These lists are filled before FillDeductionLists, which receives pointers to the accounts,
  // payees and banks.
  filter->EnsureBankCodes();
  filter->EnsureBankOrderLists(0);
  filter->EnsureUnits();
  filter->EnsureDeductionAccountLists(0);
  // Receives the number of the index list made along with the rows. It replaces the earlier list
  // from here on, so the choice below starts from it.
  int with_rows = -2;
  (void)payrolldata::FillDeductionLists(*filter->EOLKmen, variant == 1 ? 8 : variant == 2 ? 9 : 10,
                                        {filter->EOLUcSraz.get(), filter->EOLBankPrij.get(),
                                         filter->EOLBankyC.get(), true, true},
                                        list, with_rows);
  list = with_rows;
  filter->EOLKmen->NastavAktualIndexOL(list);
  filter->AktIndexOL = list;
  if (!ChooseEmployees(*filter, {"S40T", 4, 0, "Y1a"}, list)) return;
  // Set again after the choice, so that the filter, the sort and PrepareStatutoryDeductionsJob all
  // work with the same list.
  filter->AktIndexOL = list;
  // Sorting must come before the rows are made: lines and running sums follow the order of this
  // list, and the layout groups neighbouring lines by centre and employee.
  filter->EOLKmen->SortByIndex(7, list, false);
  run.params.Ensure();
  PrepareStatutoryDeductionsJob(*run.job, *filter, variant, list);
  (void)run.job->Execute(false);
}

}  // namespace pel::reports::deductionlists
