#include "filings/tax/TaxStatementReading.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::tax {

namespace {

// The wage-list tables of the three slots the statement reads.
constexpr int kSheet = 1, kDeductions = 2, kDays = 3;
constexpr int kSheetTable = 5008, kDeductionTable = 5009, kDaysTable = 5007;

std::int32_t Sheet(master::Type_Kmen_obj& e, int month, int slot, int occurrence, int table) {
  return payrolldata::WageListIntegerByCode(e, month, slot, occurrence, table, 0);
}

// The same figure of lists that keep the values by number (a load of mode
// 1): the statement reads four figures of each month, where lists keeping
// every place would make some five thousand entries of an employee's year
// to be passed over. The list name picks the item table as the table code
// does (slot 3's "MzlPD" the status table 5006).
std::int32_t Figure(master::Type_Kmen_obj& e, int month, int slot, int occurrence, const char* list) {
  return core::RoundHalfAwayToInt(payrolldata::WageListValue(e, month, slot, occurrence, {}, list, 0));
}

std::string Text(params::TParam& p, const char* key) { return p.ItemText(key); }

void ShowGenericFailure(const std::string& what) {
  platform::dialog_host().show_message(platform::Message{"Chyba", what, 'E'});
}

// The lists of the master file's employees in the period, with the wage
// lists of the months asked for. Leavers of the year are kept: they were
// paid in it. The statement reads the employees one after another, so each
// one's sheets are read as he is reached and go with the next: the run
// holds one employee's year, not the company's. With `records`, only those
// master records of the file are read (the filter still decides).
void LoadEmployees(tableview::TExtTableIndexFilter& view, const tableview::TEmployeeFilter& filter, int from, int to,
                   const std::vector<std::int32_t>* records = nullptr) {
  // Positional: the accessors read the items by their number.
  if (records)
    (void)view.SheetsOnDemandForRecords(filter, from, to, 2, true, true, false, *records);
  else
    view.NaplnData_Kmen_SheetsOnDemand(filter, {}, from, to, 2, true, true, false);
  if (!view.EOLKmen) throw std::runtime_error("employees");
  for (int i = 0; i < view.EOLKmen->Count(); ++i)
    if (auto* e = view.EOLKmen->RecordAt(i, -1)) e->SetSpecMzl(2);
}

void AddTotals(TTaxAdjustmentTotals& into, const payrolldata::TDanFinSums& sums) {
  for (std::size_t i = 0; i < into.size(); ++i) into[i] += sums[i];
}

// The statement's employees with their tax payments, read a block of
// master records at a time: the company's master records (some 20 KB an
// employee) are never held at once, only a block's. The payments are read
// anew for each block's employees; a payment file that cannot be read is
// told once and the blocks after it go without, as a run reading the
// company whole goes without any.
// With `annex2`, the records of annex 2's employees are noted as the
// blocks pass them (the same statuses are kept), so that annex 2 reads
// those records alone instead of converting the whole master file again;
// left empty where the blocks gave way to a read of the whole company.
void ReadStatementEmployees(std::uint16_t year, TTaxStatementInput& in,
                            std::optional<std::vector<std::int32_t>>* annex2) {
  constexpr std::int32_t kBlock = kTaxStatementBlock;
  const int months = std::clamp(in.company.processed_month, 1, 12);
  std::vector<std::int32_t> foreigners;
  const tableview::TEmployeeFilter filter = [&](master::Type_Kmen_obj& e) {
    if (annex2 && TaxStatementAnnex2EmployeeFilter(e, year)) foreigners.push_back(e.FPos());
    return TaxStatementEmployeeFilter(e);
  };
  tableview::TExtTableIndexFilter view;
  view.KeepFilesBetweenLoads(true);
  bool payments = true, in_blocks = true;
  for (std::int32_t first = 0;; first += kBlock) {
    // By number: a month's lists hold its values, not its empty places.
    in_blocks = view.SheetsOnDemandForRecordRange(filter, 1, months, 1, true, true, false, first, first + kBlock);
    if (!view.EOLKmen) throw std::runtime_error("employees");
    // Without MZ_DANFI.DAT there is no adjustment: the lists stay empty.
    if (payments) payments = view.LoadTaxPayments();
    AddTaxStatementEmployees(view, year, in);
    if (!in_blocks || first + kBlock > view.EOLKmen->FileRecordCount()) break;
  }
  view.KeepFilesBetweenLoads(false);
  if (annex2 && in_blocks) *annex2 = std::move(foreigners);
}

}  // namespace

TTaxStatementCompany ReadTaxStatementCompany(params::TParam& p) {
  TTaxStatementCompany c;
  c.P012 = Text(p, "P012");
  c.P401 = Text(p, "P401");
  c.P402 = Text(p, "P402");
  c.P403 = Text(p, "P403");
  c.P604 = Text(p, "P604");
  c.P605 = Text(p, "P605");
  c.P606 = Text(p, "P606");
  c.P607 = Text(p, "P607");
  c.P608 = Text(p, "P608");
  c.P609 = Text(p, "P609");
  c.P610 = Text(p, "P610");
  c.P611 = Text(p, "P611");
  c.P612 = Text(p, "P612");
  c.P613 = Text(p, "P613");
  c.P701 = Text(p, "P701");
  c.P702 = Text(p, "P702");
  c.P703 = Text(p, "P703");
  c.P704 = Text(p, "P704");
  c.P705 = Text(p, "P705");
  c.P706 = p.ItemDate("P706", true);
  c.P707 = Text(p, "P707");
  c.P708 = Text(p, "P708");
  c.P709 = Text(p, "P709");
  c.P710 = Text(p, "P710");
  c.P711 = Text(p, "P711");
  c.P712 = Text(p, "P712");
  c.P713 = Text(p, "P713");
  c.P714 = Text(p, "P714");
  c.P715 = Text(p, "P715");
  c.P716 = Text(p, "P716");
  c.processed_month = p.GetMonth();
  c.state_out = p.IsStateOut();
  return c;
}

bool TaxStatementEmployeeFilter(master::Type_Kmen_obj& employee) {
  return employee.MPPNM() >= 1 && employee.CancelFlag() != 1;
}

bool TaxStatementAnnex2EmployeeFilter(master::Type_Kmen_obj& employee, int year) {
  if (employee.ItemIntegerByCode(94, 0) == 0) return false;
  core::TYPDATUM last{};
  (void)employee.DayBeforeEndDate(true, last);
  return core::IsEmptyDate(last) || last.ROK >= year;
}

TTaxStatementEmployee ReadTaxStatementEmployee(master::Type_Kmen_obj& e, int processed_month) {
  TTaxStatementEmployee out;
  for (int m = 1; m <= processed_month && m <= 12; ++m) {
    TTaxStatementMonth& month = out.months[static_cast<std::size_t>(m - 1)];
    month.has_sheet = payrolldata::HasWageListOfMonthAnySlot(e, m, 0);
    month.tax_after_rebates = Figure(e, m, kSheet, 120, "MzlHo");
    month.bonus = Figure(e, m, kSheet, 102, "MzlHo");
    month.taxable_income = Figure(e, m, kSheet, 113, "MzlHo");
    month.headcount_status = Figure(e, m, kDays, 34, "MzlPD");
  }
  out.entry = e.ItemDate("Y3abc", true);
  out.end = e.ItemDate("Y10abc", true);
  if (core::IsEmptyDate(out.entry)) out.entry = {};
  if (core::IsEmptyDate(out.end)) out.end = {};
  out.place = e.ItemInteger("Y40a");
  out.y3j = e.ItemBool("Y3j");
  return out;
}

void AddTaxStatementEmployees(tableview::TExtTableIndexFilter& view, std::uint16_t year, TTaxStatementInput& in) {
  const int months = std::clamp(in.company.processed_month, 1, 12);
  for (int i = 0; i < view.EOLKmen->Count(); ++i) {
    master::Type_Kmen_obj& e = *static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(i));
    in.employees.push_back(ReadTaxStatementEmployee(e, months));
    for (int m = 1; m <= 12; ++m) {
      const auto at = static_cast<std::size_t>(m - 1);
      for (payrolldata::Type_DanFin_obj* r : view.TaxPaymentsOf(e, m, false)) {
        r->Classify(year);
        if (m <= months) AddTotals(in.booked[at], r->Sums());
      }
      for (payrolldata::Type_DanFin_obj* r : view.TaxPaymentsOf(e, m, true)) {
        r->Classify(year);
        if (m <= months) AddTotals(in.concerned[at], r->Sums());
        TTaxAdjustmentRecord a;
        a.period = r->Obdobi;
        a.month = r->Mes;
        a.amount = r->Kc;
        AddTotals(a.totals, r->Sums());
        in.adjustments.push_back(a);
      }
    }
  }
}

void FinishTaxStatementInput(params::TParam& params, const payrolldata::TExtObjectListMvpZuj& places,
                             TTaxStatementInput& in) {
  // The corrections go by the month they concern, then by the period field;
  // records of one month and period stay together, which is all the annexes
  // need of the order.
  std::stable_sort(in.adjustments.begin(), in.adjustments.end(), [](const auto& a, const auto& b) {
    return a.month != b.month ? a.month < b.month : a.period < b.period;
  });
  for (int i = 0; i < places.Count(); ++i) {
    const payrolldata::Type_MvpZuj_obj* place = places.GetItem(i);
    if (!place || place->Number() == 0) continue;
    in.places.push_back(TTaxStatementPlace{place->Number(), place->ZujCode(), place->ZujName(),
                                           static_cast<std::uint16_t>(place->ZujDistrictCode()),
                                           place->ZujDistrictName(), place->MunicipalityName()});
  }
  in.default_place = params.ItemInteger("P619");
  in.settlement_day = params.ItemInteger("P031");
}

std::vector<TTaxAnnex2Employee> ReadTaxAnnex2Employees(tableview::TExtTableIndexFilter& view, int processed_month) {
  std::vector<std::pair<std::string, TTaxAnnex2Employee>> keyed;
  const int months = std::clamp(processed_month, 1, 12);
  for (int i = 0; i < view.EOLKmen->Count(); ++i) {
    master::Type_Kmen_obj& e = *static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(i));
    TTaxAnnex2Employee a;
    a.personal_number = e.ItemTextByCode(2, 0);
    a.state = e.ItemTextByCode(389, 0);
    a.surname = e.ItemTextByCode(377, 0);
    a.first_name = e.ItemTextByCode(378, 0);
    a.birth = e.ItemDateByCode(6, 0, true);
    if (core::IsEmptyDate(a.birth)) a.birth = {};
    a.town = e.ItemTextByCode(387, 0);
    a.street = e.ItemTextByCode(385, 0);
    a.house_number = params::JoinHouseNumbers(e.ItemTextByCode(386, 0), e.ItemTextByCode(439, 0));
    a.postcode = e.ItemTextByCode(388, 0);
    a.tax_id = e.ItemTextByCode(1086, 0);
    // The kind of the foreign tax number straight from its field: the
    // definitions give the field another code than the master editor's.
    const char kind = e.m().ch(master::kmen::TYPDICNEREZIDENT);
    a.tax_id_kind = kind == '\0' ? std::string() : std::string(1, kind);
    if (auto* pers = dynamic_cast<master::Type_Pers_obj*>(e.PersonalRecord())) {
      const master::TPersIdentityDocument doc = pers->PrimaryIdentityDocument(false);
      a.document_number = doc.number;
      a.document_kind = doc.kind;
      a.document_state = doc.country;
    }
    for (int m = 1; m <= months; ++m) {
      TTaxAnnex2Month& x = a.months[static_cast<std::size_t>(m - 1)];
      x.concurrent = Sheet(e, m, kDays, 44, kDaysTable);
      x.taxable = Sheet(e, m, kSheet, 113, kSheetTable);
      x.gross = Sheet(e, m, kSheet, 111, kSheetTable);
      x.base_increase = Sheet(e, m, kSheet, 95, kSheetTable);
      x.board_fees = Sheet(e, m, kSheet, 49, kSheetTable);
      x.board_fees2 = Sheet(e, m, kSheet, 66, kSheetTable);
      x.tax_from_wages = Sheet(e, m, kDeductions, 23, kDeductionTable);
      x.special_rate_tax = Sheet(e, m, kDeductions, 26, kDeductionTable);
      x.deduction48 = Sheet(e, m, kDeductions, 48, kDeductionTable);
      x.deduction49 = Sheet(e, m, kDeductions, 49, kDeductionTable);
      x.refund = Sheet(e, m, kDeductions, 50, kDeductionTable);
      x.fund_days = Sheet(e, m, kDays, 23, kDaysTable);
    }
    keyed.emplace_back(e.m().text_bytes(master::kmen::JMENOIDX), std::move(a));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<TTaxAnnex2Employee> out;
  out.reserve(keyed.size());
  for (auto& [key, a] : keyed) out.push_back(std::move(a));
  return out;
}

TBonusRequestInput ReadBonusRequestInput(params::TParam& params, tableview::TExtTableIndexFilter& view,
                                         const payrolldata::TExtObjectListBankPrik* payers) {
  TBonusRequestInput in;
  in.company = ReadTaxStatementCompany(params);
  in.P614 = Text(params, "P614");
  in.P615 = Text(params, "P615");
  in.P616 = Text(params, "P616");
  in.year = params.GetYear();
  in.pay_day = params.ItemInteger("P031");
  const int m = std::clamp(in.company.processed_month, 1, 12);
  // Both slots are read as rows of the amounts' table, as the request has
  // always read them; a row's value does not depend on the table here.
  platform::DialogHost& host = platform::dialog_host();
  const int count = view.EOLKmen->Count();
  const int bar = host.progress_begin("Vytvoření měsíčního daňového bonusu", 0, count);
  struct CloseBar {
    platform::DialogHost& host;
    int bar;
    ~CloseBar() { host.progress_end(bar); }
  } close_bar{host, bar};
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj& e = *static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(i));
    host.progress_step(bar, e.FullName(false), i);
    TBonusWageRows r;
    r.bonus102 = Sheet(e, m, kSheet, 102, kSheetTable);
    r.bonus6 = Sheet(e, m, kSheet, 6, kSheetTable);
    r.advance23 = Sheet(e, m, kDeductions, 23, kSheetTable);
    r.advance48 = Sheet(e, m, kDeductions, 48, kSheetTable);
    r.advance49 = Sheet(e, m, kDeductions, 49, kSheetTable);
    r.advance50 = Sheet(e, m, kDeductions, 50, kSheetTable);
    r.advance46 = Sheet(e, m, kDeductions, 46, kSheetTable);
    in.employees.push_back(r);
  }
  if (payers && payers->Count() > 0) {
    const payrolldata::Type_BankPrik_obj* first = payers->RecordAt(0);
    in.bank_payer = TBonusBankPayer{first->Prefix(), first->Account(), first->BankName(), first->BankCode()};
  }
  return in;
}

bool GenerateTaxStatementPiece(const TTaxStatementPaths& paths, TaxStatementPiece piece) {
  params::TParam* p = params::CompanyParamsOrNull();
  if (!p) {
    ShowGenericFailure("Nepodařilo se vytvořit vše správně");
    return false;
  }
  const bool wants_input = piece != TaxStatementPiece::Annex2;
  const bool wants_annex2 = piece == TaxStatementPiece::All || piece == TaxStatementPiece::Annex2;
  try {
    const int months = std::clamp<int>(p->GetMonth(), 1, 12);
    const int year = p->GetYear();
    if (piece == TaxStatementPiece::Annex1 && !MayCreateTaxStatementAnnex1(ReadTaxStatementCompany(*p))) return false;
    TTaxStatementInput input;
    std::optional<std::vector<std::int32_t>> annex2_records;
    if (wants_input) {
      input.company = ReadTaxStatementCompany(*p);
      ReadStatementEmployees(static_cast<std::uint16_t>(year), input, wants_annex2 ? &annex2_records : nullptr);
      payrolldata::TExtObjectListMvpZuj places;
      if (places.Load([](core::TObject* o, int) {
            return payrolldata::HasPlaceOfWorkNumber(*static_cast<payrolldata::Type_MvpZuj_obj*>(o));
          }) != core::LoadResult::Loaded)
        throw std::runtime_error("places of work");
      FinishTaxStatementInput(*p, places, input);
    }
    switch (piece) {
      case TaxStatementPiece::Statement: return CreateTaxStatementFiles(input, paths);
      case TaxStatementPiece::Annex1: return CreateTaxStatementAnnex1(input, paths);
      case TaxStatementPiece::Annex3: return CreateTaxStatementAnnexFile(3, input, paths);
      case TaxStatementPiece::Annex4: return CreateTaxStatementAnnexFile(4, input, paths);
      default: break;
    }
    std::vector<TTaxAnnex2Employee> annex2;
    if (wants_annex2) {
      tableview::TExtTableIndexFilter foreigners;
      LoadEmployees(
          foreigners, [year](master::Type_Kmen_obj& e) { return TaxStatementAnnex2EmployeeFilter(e, year); }, 1,
          months, annex2_records ? &*annex2_records : nullptr);
      if (foreigners.EOLKmen->Count() > 0 && !foreigners.LoadPersonalData(false, false, -1)) return false;
      annex2 = ReadTaxAnnex2Employees(foreigners, months);
    }
    core::TExtInfotext protocol;
    const bool made = piece == TaxStatementPiece::All
                          ? CreateTaxStatementWithAnnexes(input, annex2, paths, &protocol)
                          : CreateTaxStatementAnnex2(months, annex2, paths, &protocol);
    // What annex 2 had to set in the user's stead is shown at the end.
    if (protocol.HasErrorLines() || protocol.HasOnlyWarnings()) {
      core::TProtocolWindowSettings settings;
      settings.caption = "Protokol hlášení a chyb";
      (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
    }
    return made;
  } catch (const std::exception&) {
    ShowGenericFailure("Nepodařilo se vytvořit vše správně");
    return false;
  }
}

bool GenerateBonusRequest(const std::string& new_path, const std::string& edited_path) {
  params::TParam* p = params::CompanyParamsOrNull();
  if (!p) {
    ShowGenericFailure("Nepodařilo se vytvořit vše správně (soubor měsíčního daňového bonusu)");
    return false;
  }
  try {
    const int month = std::clamp<int>(p->GetMonth(), 1, 12);
    tableview::TExtTableIndexFilter view;
    LoadEmployees(view, {}, month, month);
    payrolldata::TExtObjectListBankPrik payers;
    const bool have_payers = payers.Load({}) == core::LoadResult::Loaded;
    const TBonusRequestInput input = ReadBonusRequestInput(*p, view, have_payers ? &payers : nullptr);
    return CreateBonusFile(input, new_path, edited_path);
  } catch (const std::exception&) {
    ShowGenericFailure("Nepodařilo se vytvořit vše správně (soubor měsíčního daňového bonusu)");
    return false;
  }
}

bool EnsureBonusFile(const std::string& new_path, const std::string& edited_path) {
  std::error_code ec;
  if (std::filesystem::exists(platform::resolve_path_case(edited_path), ec) ||
      std::filesystem::exists(platform::resolve_path_case(new_path), ec))
    return true;
  return GenerateBonusRequest(new_path, edited_path);
}

}  // namespace pel::filings::tax
