/*
 * Gathers the month's accounting data into one AccountingRunInput: company parameters first, then
 * the posting tables, employees with their wage lists, liability bases, monthly items, deductions
 * and production wages. The lists behind it live in a LoadedMonth that the input owns through its
 * storage member, while the input's callbacks hold it only weakly. The second part answers the
 * output writers from that same input and those lists, so the input must stay alive as long as the
 * services built on it. The order of loading counts: the deductions look up employees collected
 * earlier, and the wage lists are read under a global switch held only for that stretch. The
 * company entry points at the end open the parameters when needed and wire the services into the
 * output step.
 */
#include "accounting/loader/accounting_loader.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "accounting/outputs/company_settings.h"
#include "accounting/outputs/output_dispatch.h"
#include "accounting/outputs/output_staging.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/ini/ini_file.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/posting_template_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/U_WTIF.h"
#include "worktickets/files/report_set.h"

namespace pel::accounting {

namespace loader_detail {

namespace fs = std::filesystem;

// The error_code overload of exists does not throw on a file-system error but gives false, so a
// file that cannot be checked counts as absent.
bool FileIn(const std::string& dir, std::string_view name) {
  std::error_code ec;
  return fs::exists(fs::path(dir) / name, ec);
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. The
// value starts at 0, which is the result when the lookup leaves it untouched.
int CompanyNumber(params::TParam& company, std::string_view key) {
  std::string text;
  double value = 0;
  company.GetItemByKey(key, text, value);
  return static_cast<int>(std::lround(value));
}

// The unrounded counterpart of CompanyNumber, for a parameter whose fraction counts, as the loader
// reads P041.
double CompanyReal(params::TParam& company, std::string_view key) {
  std::string text;
  double value = 0;
  company.GetItemByKey(key, text, value);
  return value;
}

// The wage-list items the insurance step reads (slot 1).
constexpr std::initializer_list<int> kInsuranceItems = {3, 4, 8, 93, 98, 137, 138, 154, 173};
// Slot 2: the tax items the wage step writes to the item file.
constexpr std::initializer_list<int> kSecondSlotItems = {20, 21, 23, 26, 46, 48, 49, 50};

// Items 83 and 149 are read whether or not they count as posted ones. WageListItems asks this for
// each number from 1 to 255.
bool PostedOrReadItem(int item) {
  return IsPostedWageItem(item) || item == 83 || item == 149;
}

// Slot 1 of the month's wage list of the employee, every item the steps read.
std::map<int, std::int32_t> WageListItems(master::Type_Kmen_obj& e, int month, bool insurance) {
  // The map is sparse: an item whose value is zero is not stored, so whoever reads it must take an
  // absent key as zero.
  std::map<int, std::int32_t> items;
  auto take = [&](int n) {
    const std::int32_t v = payrolldata::WageListInteger(e, month, 1, n, {}, "MzlHo", 0);
    if (v != 0) items[n] = v;
  };
  // The insurance step gets its short fixed list, the wage step all items that pass
  // PostedOrReadItem. The two maps of one employee can therefore hold different items of the same
  // slot.
  if (insurance) {
    for (int n : kInsuranceItems) take(n);
  } else {
    for (int n = 1; n <= 255; ++n)
      if (PostedOrReadItem(n)) take(n);
  }
  return items;
}

// Builds both halves of an employee, one for the insurance step and one for the wage step. It
// reads the wage lists, so the loader calls it while an AccountingReading is alive.
AccountingEmployee EmployeeOf(master::Type_Kmen_obj& e, int month) {
  AccountingEmployee out;
  InsuranceEmployee& ins = out.insurance;
  ins.category = e.ItemInteger("Y59a");
  ins.centre = e.ItemInteger("Y59b");
  ins.department = e.ItemInteger("Y1b");
  ins.activity = e.ItemInteger("Y59c");
  ins.job = e.ItemInteger("Y59d");
  ins.employee_id = e.EmployeeId();
  ins.insurer = e.ItemInteger("Y65c");
  ins.y972 = e.ItemInteger("Y972");
  ins.y988 = e.ItemInteger("Y988");
  ins.y999b = e.ItemInteger("Y999b");
  ins.personal_number = e.PersonalNumber();
  // This value is found by its name in slot 3 of the wage list, with item number 0, whereas the
  // items of slots 1 and 2 are found by number with an empty name.
  ins.insured_kind = payrolldata::WageListInteger(e, month, 3, 0, "KD_JePojisten", "MzlKD", 0);
  ins.items = WageListItems(e, month, true);
  WageEmployee& w = out.wage;
  // The posting fields are copied from the insurance half, so both steps post the employee under
  // the same category, centre, department, activity and job.
  w.category = ins.category;
  w.centre = ins.centre;
  w.department = ins.department;
  w.activity = ins.activity;
  w.job = ins.job;
  w.personal_number = e.PersonalNumber();
  w.employee_id = ins.employee_id;
  w.y6a = e.ItemInteger("Y6a");
  w.agreement_kind = e.ItemInteger("Y3f");
  w.name = e.ItemText("Jmeno");
  w.items = WageListItems(e, month, false);
  // Kept apart from w.items because the same item number can have one value in slot 1 and another
  // in slot 2. Zeros are left out here too.
  for (int n : kSecondSlotItems) {
    const std::int32_t v = payrolldata::WageListInteger(e, month, 2, n, {}, "MzlHo", 0);
    if (v != 0) w.second_slot[n] = v;
  }
  return out;
}

// The employee fields a deduction record carries beside its own.
struct DeductionEmployee {
  // The loader fills this by position, so the order of the members must stay: category, insurer,
  // and then the personal number, which goes into y1a.
  int category = 1;
  int insurer = 0;
  std::int32_t y1a = 0;
};
using DeductionEmployees = std::unordered_map<std::int32_t, DeductionEmployee>;

// Turns a loaded deduction list into plain records that no longer depend on it. A null list gives
// an empty result and null entries are skipped, so the result can be shorter than Count().
std::vector<DeductionRecord> DeductionsOf(const payrolldata::TExtObjectListSrazky* list,
                                          const DeductionEmployees& employees) {
  std::vector<DeductionRecord> out;
  if (list == nullptr) return out;
  for (int i = 0; i < list->Count(); ++i) {
    payrolldata::Type_Srazky_obj* s = list->RecordAt(i);
    if (s == nullptr) continue;
    DeductionRecord r;
    r.employee_id = s->EmployeeId();
    r.kind = s->DeductionKind();
    r.amount = s->Amount();
    r.creditor_code = s->CreditorNumber();
    r.document = s->DocumentNumber();
    r.person_category = s->ItemInteger("sDrZa");
    r.employee_name = s->Name();
    r.department = s->Department();
    r.personal_number = s->PersonalNumber();
    r.bank_output_code = s->BankOutputCode();
    r.payee_code = s->PayeeCode();
    // A deduction whose employee is not among the month's employees is still kept. Its
    // has_employee is false and the three employee fields keep the defaults of DeductionRecord.
    const auto found = employees.find(r.employee_id);
    r.has_employee = found != employees.end();
    if (r.has_employee) {
      r.employee_category = found->second.category;
      r.employee_insurer = found->second.insurer;
      r.employee_y1a = found->second.y1a;
    }
    out.push_back(std::move(r));
  }
  return out;
}

// The invoice month text is worked out for the month passed in, so the result belongs to that one
// month and cannot be reused for another.
DeductionKindSource KindOf(payrolldata::Type_UcSraz_obj& k, int month) {
  DeductionKindSource d;
  d.kind = k.ItemInteger("DruhS");
  d.name = k.ItemText("NazSr");
  d.short_name = k.ItemText("ZkrSr");
  d.flag = k.ItemText("SU");
  d.credit_account = k.ItemInteger("UcetD");
  d.transfer_debit = k.ItemInteger("UcPMD");
  d.transfer_credit = k.ItemInteger("UcPD");
  d.activity = k.ItemInteger("Vykon");
  d.centre = k.ItemInteger("NaklS");
  d.personal_account = k.PersonalAccount();
  d.invoice_month_text = DeductionInvoiceMonthText(k.ItemText("FakM1"), k.ItemText("FakM2"), month);
  return d;
}

// The liability bases: centre key item 5402, key 2 item 5405, base 5404;
// format 39 keys by item 5406, format 21 puts the department in front.
std::vector<LiabilityRecord> LiabilityOf(const std::string& data_dir, int format_number) {
  // An absent file and one that does not load both give an empty list; the caller cannot tell them
  // apart.
  std::vector<LiabilityRecord> out;
  if (!FileIn(data_dir, "MZ_UCEZP.DTA")) return out;
  payrolldata::TExtObjectListUceZakPoj list;
  if (list.Load({}) != core::LoadResult::Loaded) return out;
  for (int i = 0; i < list.Count(); ++i) {
    payrolldata::Type_UceZakPoj_obj* r = list.RecordAt(i);
    if (r == nullptr) continue;
    LiabilityRecord l;
    // For format 21 the integer division drops the last digit of item 5401 before it is put in
    // front: 5401 = 123 and 5402 = 4567 give 12 * 100000 + 4567 = 1204567. The centre needs to
    // stay below 100000, or it would run into the department's digits.
    if (format_number == 39)
      l.centre_key = r->ItemIntegerByCode(5406, 0);
    else if (format_number == 21)
      l.centre_key = (r->ItemIntegerByCode(5401, 0) / 10) * 100000 + r->ItemIntegerByCode(5402, 0);
    else
      l.centre_key = r->ItemIntegerByCode(5402, 0);
    // Format 51 alone has a second key; for the other formats it stays 0, so their records differ
    // by the centre key only.
    l.key2 = format_number == 51 ? r->ItemIntegerByCode(5405, 0) : 0;
    l.base = r->ItemIntegerByCode(5404, 0);
    out.push_back(l);
  }
  return out;
}

// The employee as the production wages need him. Like EmployeeOf it reads the wage lists and
// belongs inside an AccountingReading, but here zero values are stored as they are, each in its
// own field.
ProductionEmployee ProductionEmployeeOf(master::Type_Kmen_obj& e, int month) {
  ProductionEmployee p;
  p.personal_number = e.PersonalNumber();
  p.employee_id = e.EmployeeId();
  p.department = e.ItemInteger("Y1b");
  p.category = e.ItemInteger("Y59a");
  p.centre = e.ItemInteger("Y59b");
  p.y6a = e.ItemInteger("Y6a");
  p.y972 = e.ItemInteger("Y972");
  p.row3 = payrolldata::WageListInteger(e, month, 1, 3, {}, "MzlHo", 0);
  p.row173 = payrolldata::WageListInteger(e, month, 1, 173, {}, "MzlHo", 0);
  p.row137 = payrolldata::WageListInteger(e, month, 1, 137, {}, "MzlHo", 0);
  p.row154 = payrolldata::WageListInteger(e, month, 1, 154, {}, "MzlHo", 0);
  p.health_state = payrolldata::WageListInteger(e, month, 3, 0, "KD_JePojisten", "MzlKD", 0);
  return p;
}

// What the input's pointers and the tax read refer to, for as long as the
// input lives.
struct LoadedMonth : AccountingInputStorage {
  // Owns the lists that the callbacks and the output services read; they reach them through this
  // pointer and hold no copies.
  std::shared_ptr<tableview::TExtTableIndexFilter> view;
  // ProductionWageItem::employee points at elements of this vector, so it must not grow or be
  // reordered once those pointers have been taken.
  std::vector<ProductionEmployee> production_employees;
  // Keyed by employee ID and kept after loading, because the taxes are read later and need the
  // same employee fields as the deductions.
  DeductionEmployees deduction_employees;
};

// Clears the accounting-run reading of the wage lists on every way out.
struct AccountingReading {
  // The switch is global and the destructor sets it to false, not back to its former value. Two of
  // these must not be nested: the end of the inner one would switch off the reading of the outer
  // one.
  AccountingReading() { payrolldata::SetWageListSubtractSwitch(true); }
  ~AccountingReading() { payrolldata::SetWageListSubtractSwitch(false); }
  // Copying is forbidden because the end of a copy would clear the switch while the first object
  // still needs it.
  AccountingReading(const AccountingReading&) = delete;
  AccountingReading& operator=(const AccountingReading&) = delete;
};

// What the output writers ask of the run, answered from the lists the
// loader read for the month and from the user's dialogs.
class MonthOutputServices : public outputs::OutputServices {
 public:
  // Loads the bank, levy and unit lists up front, so the lookups below only search them. With an
  // input that did not come from the loader there is no view, and those lookups answer with
  // nothing.
  MonthOutputServices(const AccountingRunInput& input, LoadedMonth* month) : input_(input), month_(month) {
    if (view() == nullptr) return;
    view()->EnsureBankOrderLists(0);
    view()->EnsureLevyLists(3);
    view()->EnsureUnits();
  }

  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& default_text) override {
    return ::platform::dialog_host().ask_text({.caption = caption, .prompt = prompt, .initial = default_text});
  }
  std::optional<std::string> AskDate(const std::string& preset) override {
    // The limit of 10 characters is exactly the length of a date in the prompted form, such as
    // 05.03.2024.
    return ::platform::dialog_host().ask_text({.caption = "Datum splatnosti", .prompt = "Datum splatnosti (DD.MM.RRRR)",
                                               .initial = preset, .max_length = 10});
  }
  void ShowWarning(const std::string& text) override {
    // The text goes to the base class as well as to the box on the screen.
    OutputServices::ShowWarning(text);
    core::ShowInfoBox(text, 'W');
  }
  bool HasDepartmentList() override { return view() && view()->EOLNazUt; }
  // An unknown number and an absent list both give no name; HasDepartmentList tells the two cases
  // apart.
  std::optional<std::string> DepartmentName(int number) override {
    if (!HasDepartmentList()) return std::nullopt;
    payrolldata::Type_NazUt_obj* d = view()->EOLNazUt->FindByNumber(number);
    if (d == nullptr) return std::nullopt;
    return d->GetName();
  }
  // Searches the employees collected by the loader one by one. An employee without a wage list in
  // the month is not among them and gives no number.
  std::optional<std::string> PersonalNumber(std::int32_t employee_id) override {
    for (const AccountingEmployee& e : input_.employees)
      if (e.wage.employee_id == employee_id) return std::to_string(e.wage.personal_number);
    return std::nullopt;
  }
  // The constant symbol is turned into text here, while the other fields are passed on as the
  // record gives them. No list or no record for the code gives no payee.
  std::optional<outputs::Payee> LookupPayee(int code) override {
    if (!view() || !view()->EOLBankPrij) return std::nullopt;
    const payrolldata::Type_BankPrij_obj* p = view()->EOLBankPrij->FindByRecipientCode(code);
    if (p == nullptr) return std::nullopt;
    return outputs::Payee{.prefix = p->Prefix(),
                          .number = p->Account(),
                          .payer_code = p->StoredPayerCode(),
                          .variable_symbol = p->VariableSymbol(),
                          .constant_symbol = std::to_string(p->ConstantSymbol()),
                          .specific_symbol = p->SpecificSymbol(),
                          .bank_code = p->BankCode()};
  }
  std::optional<outputs::Payer> LookupPayer(int code) override {
    // The range is checked before the code is narrowed to a byte. Without the check, code 257
    // would become 1 and find the account of another payer.
    if (code <= 0 || code > 255 || !view() || !view()->EOLBankPrik) return std::nullopt;
    const payrolldata::Type_BankPrik_obj* p = view()->EOLBankPrik->FindByPayerCodeQuiet(static_cast<std::uint8_t>(code));
    if (p == nullptr) return std::nullopt;
    return outputs::Payer{.prefix = p->Prefix(), .number = p->Account(), .bank_code = std::to_string(p->BankCode())};
  }
  // The codes come in the order of the list and repeated ones are kept; null records are skipped.
  std::vector<int> SocialLevyRecipients() override {
    std::vector<int> out;
    if (!view() || !view()->EOLOdvodSocPoj) return out;
    for (int i = 0; i < view()->EOLOdvodSocPoj->Count(); ++i)
      if (const auto* r = view()->EOLOdvodSocPoj->RecordAt(i)) out.push_back(r->RecipientPayeeCode());
    return out;
  }
  std::optional<int> InsurerPayeeCode(int insurer_code) override {
    // The same guard as for the payer, here for 16 bits: unchecked, 65647 would wrap to 111 and
    // give the payee of a different insurer.
    if (!view() || !view()->EOLOdvodZdrPoj || insurer_code < 0 || insurer_code > 0xFFFF) return std::nullopt;
    const auto* r = view()->EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(insurer_code));
    if (r == nullptr) return std::nullopt;
    return r->RecipientPayeeCode();
  }
  std::vector<outputs::DeductionPayment> Deductions() override {
    std::vector<outputs::DeductionPayment> out;
    for (const DeductionRecord& d : input_.deductions) out.push_back({d.creditor_code, d.amount, d.document});
    return out;
  }
  // The company's posting templates (MZ_UcPohPred.DTA), read once; none
  // when the file is missing or cannot be read.
  const outputs::PreAssignmentTable* PreAssignments() override {
    // The flag is set before the attempt, so an absent or unreadable file is not tried again and
    // later calls return null at once. The returned pointer refers to a member of this object and
    // is valid only as long as the services are.
    if (!templates_read_) {
      templates_read_ = true;
      std::error_code ec;
      if (std::filesystem::exists(base::StartParams().GetUcPohPredFilePath(), ec)) {
        payrolldata::TExtObjectListPohPred list;
        if (list.Load(nullptr) == core::LoadResult::Loaded) {
          outputs::PreAssignmentTable table;
          // The entries are copied out because the loaded list ends with this block.
          for (int i = 0; i < list.Count(); ++i)
            if (const payrolldata::Type_PohPred_obj* t = list.RecordAt(i))
              table.entries.push_back({t->AbbreviationText(), t->DebitAccount(), t->CreditAccount()});
          table.numbering = list.NumberSeries();
          templates_ = std::move(table);
        }
      }
    }
    return templates_ ? &*templates_ : nullptr;
  }
  // The deduction record gives no creditor-payment flag, centre or
  // variable symbol of its own; they stay unset.
  std::vector<outputs::InvoiceDeduction> InvoiceDeductions() override {
    std::vector<outputs::InvoiceDeduction> out;
    // The codes change names on the way: the invoice's creditor code takes the record's
    // payee_code, and its insurer code takes the record's creditor_code. Keep this in mind when
    // either struct changes.
    for (const DeductionRecord& d : input_.deductions)
      out.push_back({.kind = d.kind,
                     .amount = d.amount,
                     .bank_output_code = d.bank_output_code,
                     .creditor_code = d.payee_code,
                     .document = d.document,
                     .insurer_code = d.creditor_code,
                     .employee_type = d.person_category});
    return out;
  }
  std::vector<outputs::InvoiceTax> InvoiceTaxes() override {
    std::vector<outputs::InvoiceTax> out;
    // With a callback set, each call reads the taxes anew, so the result is that of the moment of
    // the call. The stored list serves only an input without the callback. Either branch yields a
    // temporary vector that lives until the loop ends.
    for (const DeductionRecord& t : input_.load_taxes ? input_.load_taxes() : input_.taxes)
      out.push_back({.kind = t.kind, .amount = t.amount, .employee_type = t.person_category});
    return out;
  }
  outputs::InvoiceDeductionTable InvoiceDeductionKinds() override {
    outputs::InvoiceDeductionTable table;
    // When a kind appears twice, the later row replaces the earlier one.
    for (const DeductionKindSource& k : input_.deduction_kinds) table.kinds[k.kind] = {k.name, k.credit_account};
    // Without a table of debit accounts the three fields keep their defaults. The last one only
    // records whether the deposit account is above zero, not its number.
    if (input_.debit_accounts) {
      table.employees_account = input_.debit_accounts->DebitAccount(0);
      table.partners_account = input_.debit_accounts->DebitAccount(3);
      table.deposited_account = input_.debit_accounts->deposited > 0;
    }
    return table;
  }
  std::vector<outputs::LevyPayment> LevyPayments() override {
    std::vector<outputs::LevyPayment> out;
    if (!view()) return out;
    // The payee list is created on every call, before EOLOdvody is read. The loop tests that list
    // in its condition, so a null one gives an empty result.
    view()->CreatePayeeList(255, false);
    for (int i = 0; view()->EOLOdvody && i < view()->EOLOdvody->Count(); ++i)
      if (payrolldata::Type_Odvody_obj* l = view()->EOLOdvody->RecordAt(i))
        out.push_back({l->RecipientCode(), l->AmountKc()});
    return out;
  }

 private:
  // Null both when the input has no loader month and when the month has no view, so the methods
  // above need a single test.
  [[nodiscard]] tableview::TExtTableIndexFilter* view() const {
    return month_ && month_->view ? month_->view.get() : nullptr;
  }
  // Held by reference, and the month by plain pointer: this object owns neither, and the input
  // must outlive it.
  const AccountingRunInput& input_;
  LoadedMonth* month_;
  bool templates_read_ = false;
  std::optional<outputs::PreAssignmentTable> templates_;
};

}  // namespace loader_detail

// Fills the company's parameters and paths first, which even a refused run gets, and only then the
// lists. Once the computation and the three tables are found, the view is dereferenced without a
// test, so the caller must pass one that is not null.
AccountingRunInput LoadAccountingRunInput(std::shared_ptr<tableview::TExtTableIndexFilter> view) {
  namespace d = loader_detail;
  params::TParam& company = params::CompanyParams();
  const base::TParamSpust_obj& start = base::StartParams();
  AccountingRunInput in;
  in.state_out = company.IsStateOut();
  in.month = company.GetMonth();
  in.year = company.GetYear();
  in.format_code = company.GetParamP125();
  in.variant_code = company.GetCustomVariantCode();
  in.company_id = company.GetCompanyId();
  in.heading.company_name = company.GetCompanyName();
  in.heading.plant = company.GetPlantNumber();
  in.heading.plant_name = company.GetPlantName();
  in.heading.month = in.month;
  // The month is padded to two digits: month 3 of 2024 gives "03/2024", month 12 gives "12/2024".
  in.heading.period_text = (in.month < 10 ? "0" : "") + std::to_string(in.month) + "/" + std::to_string(in.year);
  in.heading.date_text = core::TodayText("dd.mm.yyyy");
  in.data_dir = start.GetPeriodDataDir(0);
  in.report_dir = start.GetPeriodSesDir();
  in.table_dir = start.GetPeriodTabDir(true);
  in.accounting_dir = start.GetAccountingDir();
  in.p041 = d::CompanyReal(company, "P041");
  in.p004 = d::CompanyNumber(company, "P004");
  in.p315 = d::CompanyNumber(company, "P315");
  in.p124 = company.GetParamP124();
  // Only zero or not zero counts here, after rounding. It decides below whether the monthly wage
  // items are read for re-posting.
  in.p905 = d::CompanyNumber(company, "P905") != 0;
  {
    core::IniFile ini;
    (void)ini.Load(start.GetGlobalWinDir() + "MainTab.ini");
    in.settings = ReadAccountingCompanySettings(ini, start.GetCompanyNumber());
  }
  // Without the computation or the tables the run refuses before it reads
  // anything else.
  if (!in.state_out) return in;
  // An input returned from here, or from the check above, has no storage and none of the callbacks
  // set, and its lists of employees, deductions and production are empty.
  for (const char* name : {"MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB"})
    if (!d::FileIn(in.table_dir, name)) return in;

  // The month is shared so that the input can own it while the callbacks watch it through weak
  // pointers.
  auto month = std::make_shared<d::LoadedMonth>();
  month->view = std::move(view);
  tableview::TExtTableIndexFilter& v = *month->view;

  // Tables 2.4.1 and 2.4.2, the insurers and their levy recipients.
  v.EnsureWageItemAccounting();
  // Each list may be null after the Ensure call, and so may a record in it; both are skipped,
  // which leaves the matching part of the input empty.
  if (v.EOLMzZuct)
    for (int i = 0; i < v.EOLMzZuct->Count(); ++i)
      if (auto* r = v.EOLMzZuct->RecordAt(i)) in.wage_types.push_back(WageTypeRowFromRecord(*r));
  if (v.EOLZuctSk)
    for (int i = 0; i < v.EOLZuctSk->Count(); ++i)
      if (auto* r = v.EOLZuctSk->RecordAt(i)) in.posting_groups.push_back(PostingGroupRowFromRecord(*r));
  if (v.EOLPojistovna)
    for (int i = 0; i < v.EOLPojistovna->Count(); ++i)
      if (auto* p = v.EOLPojistovna->RecordAt(i)) in.insurers.emplace_back(p->InsurerCode(), p->InsurerName());

  // Table 2.4.3: the deduction kinds and, when the company keeps them, the
  // debit accounts of the deductions.
  v.EnsureDeductionAccountLists(0);
  // Records with a kind below 1 are left out and never reach the output's table of kinds.
  if (v.EOLUcSraz)
    for (int i = 0; i < v.EOLUcSraz->Count(); ++i)
      if (auto* k = v.EOLUcSraz->RecordAt(i); k && k->GetKind() >= 1) in.deduction_kinds.push_back(d::KindOf(*k, in.month));
  // The presence of the file decides: without it debit_accounts stays empty, which
  // InvoiceDeductionKinds tests, instead of holding accounts of zero.
  if (d::FileIn(in.table_dir, "MZ_UCET5.TAB")) {
    payrolldata::TUcMDSraz accounts;
    in.debit_accounts = DeductionDebitAccounts{.employees = accounts.GetEmployeeAccount(),
                                               .partners = accounts.GetPartnerAccount(),
                                               .deposited = accounts.GetDepositAccount(),
                                               .agreements = accounts.GetDppAccount()};
  }

  // The production items handed over into the month, by employee ID.
  payrolldata::TExtObjectListHrubeMzdyZam handed_over;
  // The load is tried only if the file exists. When either fails, the employees are still
  // collected, just without production items.
  const bool has_handed_over = d::FileIn(in.data_dir, "MZ_DAZUD.DTA") &&
                               handed_over.LoadFromFile(in.data_dir + "MZ_DAZUD.DTA");
  // The employees with a wage list in the month, not cancelled.
  {
    // Must be alive both while the view fills the wage lists and while EmployeeOf reads them. The
    // block ends it before the later loads.
    d::AccountingReading reading;
    v.NaplnData_Kmen_MzlPol({}, {}, in.month, in.month, 1, false, true, true, false);
    for (int i = 0; v.EOLKmen && i < v.EOLKmen->Count(); ++i) {
      master::Type_Kmen_obj* e = v.EOLKmen->RecordAt(i, -1);
      if (e == nullptr || !payrolldata::HasWageListInMonths(*e, in.month, in.month, 0)) continue;
      in.employees.push_back(d::EmployeeOf(*e, in.month));
      // The item pairs go to the employee just appended. A group that has nothing beyond its
      // header adds none.
      if (has_handed_over)
        if (const payrolldata::THrubeMzdyZam* group = handed_over.FindById(e->EmployeeId()))
          // The group's first record is its header.
          for (int k = 1; k < group->RecordCount(); ++k)
            if (const payrolldata::TWVetaDazudObj* r = group->RecordAt(k))
              in.employees.back().wage.production_items.emplace_back(r->Record().u8(payrolldata::dazud::DRUHMZDY), r->Record().i32(payrolldata::dazud::KCS));
      // Taken after the append and used at once; the next push_back may move the employees and
      // leave this reference dangling.
      const AccountingEmployee& a = in.employees.back();
      month->deduction_employees[a.wage.employee_id] = {a.wage.category, a.insurance.insurer,
                                                        a.wage.personal_number};
    }
  }
  in.liability = d::LiabilityOf(in.data_dir, FormatNumberOfCode(in.format_code));
  // Monthly wage items that carry a centre of their own other than the
  // employee's posting centre are re-posted too (nothing is written).
  if (in.p905) {
    // The monthly records are loaded through the same view, and the employees are walked again in
    // its EOLKmen list. One with no monthly wage items is skipped.
    v.LoadMonthlyRecords(1, {}, {}, {}, true, false, false, -1);
    for (int i = 0; v.EOLKmen && i < v.EOLKmen->Count(); ++i) {
      master::Type_Kmen_obj* e = v.EOLKmen->RecordAt(i, -1);
      const payrolldata::TKmenMonthlyItems* held = e ? payrolldata::MonthlyItemsOf(*e) : nullptr;
      if (held == nullptr || !held->wage_items) continue;
      std::vector<MonthlyWageItem> monthly;
      // The item number is cut to its low byte, which leaves numbers up to 255 unchanged.
      for (int k = 0; k < held->wage_items->Count(); ++k)
        if (const payrolldata::Type_MSO_obj* m = held->wage_items->RecordAt(k))
          monthly.push_back({m->CostCentre(), static_cast<std::uint8_t>(m->WageItemNumber() & 0xFF), m->Amount()});
      (void)AddRePostedItemsFromMonthlyItems(e->EmployeeId(), e->ItemInteger("Y59b"), monthly, in.derived_reposted);
    }
  }

  // The month's deductions; the taxes come from the wage step's item file.
  v.LoadDeductions(0, 0, 0, 255, 16, true, true, 0, {}, -1);
  // Needs deduction_employees, which the employee loop above fills; run before it, every deduction
  // would come out without an employee.
  in.deductions = d::DeductionsOf(v.EOLSrazky.get(), month->deduction_employees);
  // The callbacks get this weak pointer, so a copy of one that outlives the input answers with an
  // empty or negative result and does not touch freed lists.
  std::weak_ptr<d::LoadedMonth> weak = month;
  // The taxes are not read now but when this is called, because the wage step must first have
  // written its item file. They come from EOLSrazky3, separate from the list of the deductions.
  in.load_taxes = [weak]() -> std::vector<DeductionRecord> {
    const auto held = weak.lock();
    if (!held) return {};
    held->view->LoadDeductions(0, 3, 0, 255, 16, true, true, 0, {}, -1);
    return d::DeductionsOf(held->view->EOLSrazky3.get(), held->deduction_employees);
  };

  // The production wages the work-ticket module handed over, by personal
  // number; a record of no employee of the month keeps no employee.
  if (d::FileIn(in.data_dir, worktickets::kReportSetFileName)) {
    worktickets::TExtObjectListHrubeMzdySes set;
    set.LoadFromFile(in.data_dir + worktickets::kReportSetFileName);
    // Holds positions, not pointers, because the vector still grows in the loop below and its
    // elements may move.
    std::unordered_map<std::int32_t, std::size_t> by_number;
    {
      // Needed again, as the first reading ended with its block and ProductionEmployeeOf reads the
      // wage lists.
      d::AccountingReading reading;
      for (int i = 0; v.EOLKmen && i < v.EOLKmen->Count(); ++i)
        if (master::Type_Kmen_obj* e = v.EOLKmen->RecordAt(i, -1)) {
          // The size before the append is the position the employee is about to get, so this line
          // must stay ahead of the push_back. For a repeated personal number emplace keeps the
          // first employee.
          by_number.emplace(e->PersonalNumber(), month->production_employees.size());
          month->production_employees.push_back(d::ProductionEmployeeOf(*e, in.month));
        }
    }
    for (const worktickets::TType_HrubeMzdySes& r : set.Records()) {
      ProductionWageItem item;
      item.kind = r.TicketType();
      item.centre = r.Department();
      item.wage_type = r.WageKind();
      // The record keeps hundredths of an hour: 750 becomes 7.5.
      item.hours = r.Hours() / 100.0;
      item.work_kind = r.WorkType();
      item.unit = r.UnitCode();
      item.amount = r.Wage();
      // The address can be taken now because the vector no longer grows. It stays valid as long as
      // the input's storage does.
      if (const auto found = by_number.find(r.Employee()); found != by_number.end())
        item.employee = &month->production_employees[found->second];
      in.production.push_back(std::move(item));
    }
  }
  // The insurance kind "SocPo" of a wage type; -1 for a type the wage-item
  // table does not know.
  v.EnsureWageItems2();
  // The answer is -1 also when the month is gone or the wage-item list was not loaded, so it does
  // not always mean an unknown type.
  in.social_kind = [weak](int wage_type) -> int {
    const auto held = weak.lock();
    if (!held || !held->view->EOLNazMPol2) return -1;
    payrolldata::Type_NazMPol_obj* item = held->view->EOLNazMPol2->FindByNumber(wage_type);
    return item ? item->ItemInteger("SocPo") : -1;
  };
  // Table 2.9.1, the centres the re-posted items may move to.
  v.EnsureUnits();
  // Without the list of units no centre counts as known, not even a valid one.
  in.known_centre = [weak](std::int32_t centre) {
    const auto held = weak.lock();
    return held && held->view->EOLNazUt && held->view->EOLNazUt->FindByNumber(centre) != nullptr;
  };
  // Makes the input the owner of the month. Without this line the month would end on return, the
  // weak pointers would expire and the employee pointers of the production items would dangle.
  in.storage = month;
  return in;
}

// Opens the company's parameters only if none are set, and leaves them set for the whole program
// afterwards. Only a failed opening gives no value; an absent table still gives an input, cut
// short as described in LoadAccountingRunInput.
std::optional<AccountingRunInput> LoadAccountingRunInputOfCompany() {
  std::unique_ptr<params::TParam> opened;
  if (!params::CompanyParamsOrNull()) {
    opened = params::TParam::Open();
    if (!opened) return std::nullopt;
    (void)params::SetCompanyParams(std::move(opened));
  }
  // A fresh view, so nothing loaded earlier by another screen is shared with this run.
  return LoadAccountingRunInput(std::make_shared<tableview::TExtTableIndexFilter>());
}

AccountingOutputStep CompanyOutputStep() {
  // Captures nothing: the clock, the company parameters and the posting lists are read when the
  // step runs, not when it is created.
  return [](AccountingRunState& state) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // The C calendar counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2
    // and is passed on as 2024 and 3.
    outputs::OutputSettings s = outputs::SettingsFromCompany(
        params::CompanyParams(), base::StartParams(), t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
    // The switches are indexed from 1 here; entry 0 is not used in this step.
    const auto& switches = state.model.context.company_switch;
    s.activity_switch = switches[1];
    s.centre_replacement_switch = switches[2];
    s.spreadsheet_switch = switches[3];
    s.accounting_dir = state.input.accounting_dir;
    s.report_dir = state.input.report_dir;
    s.program_folder = base::StartParams().GetPayrollProgramDir();
    // The posting lists are read from the data directory at this point, so whatever is to be
    // output must already have been written there.
    const outputs::PostingLists lists = outputs::LoadPostingLists(state.input.data_dir, state.input.format_code);
    const std::unique_ptr<outputs::OutputServices> services = CompanyOutputServices(state.input);
    outputs::WriteOutputsAllOrNothing(s, lists, *services, state.messages);
  };
}

// An input with other storage, or with none, gives a null month and not an error. The services
// then still answer from the input's own employees, deductions and kinds, but find no payees,
// payers or departments.
std::unique_ptr<outputs::OutputServices> CompanyOutputServices(const AccountingRunInput& input) {
  // The loader's lists of the month, when the input came from it.
  auto* month = dynamic_cast<loader_detail::LoadedMonth*>(input.storage.get());
  return std::make_unique<loader_detail::MonthOutputServices>(input, month);
}

}  // namespace pel::accounting
