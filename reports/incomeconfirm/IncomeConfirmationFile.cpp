/*
 * Builds the period's file of income confirmations, one record per selected employee, behind a
 * zero-filled label record. The creation run first lets an already edited file stand; otherwise it
 * loads the employees through a filter, thins out linked employments, fills one reused record per
 * employee and writes it, then replaces the period's file. The run object carries the month, year,
 * settlement answer and warning protocol down to the child and disability steps, which add their
 * warnings as they fill. Loading and writing go through two replaceable functions held in the
 * application context, with defaults used while they are empty. The order matters: the filter
 * collects the repeated employment IDs during loading, so the thinning has to follow it, and the
 * stream must be flushed and closed before the built file is put in place.
 */
#include "reports/incomeconfirm/IncomeConfirmationFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "core/screen/screen_helpers.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/certificates/certificate_files.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "reports/frame/FileBuildParts.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace {

using master::Type_Kmen_obj;
using payrolldata::Type_PotZdP_obj;
using payrolldata::Type_PotZdpSlevaDeti_obj;

constexpr const char* kGenerated = "MZ_NPZP.DTA";
constexpr const char* kEdited = "MZ_EPZP.DTA";
constexpr const char* kSeparator = "----------";
constexpr std::size_t kRebateMonthsWidth = 13;
constexpr std::size_t kZtpMonthsWidth = 8;

void DefaultLoader(const std::function<bool(Type_Kmen_obj&)>& filter, int month, tableview::TExtTableIndexFilter& view) {
  // Every status reaches the filter, which decides by the period's state.
  view.NaplnData_Kmen_MzlPol(filter, {}, 1, month, 1, false, true, true, true);
}

// The local struct gives this slot a type of its own, distinct from other state kept in the
// context. The returned reference is what lets the setter exchange the stored function in place.
TIncomeConfirmationLoader& Loader() {
  struct TState : TIncomeConfirmationLoader {};
  return base::CurrentAppContext().LayerState<TState>();
}

TIncomeConfirmationWriter& Writer() {
  struct TState : TIncomeConfirmationWriter {};
  return base::CurrentAppContext().LayerState<TState>();
}

// Items come back as floating-point numbers, so they are rounded to the nearest whole number,
// halves away from zero: 1234.5 becomes 1235. A plain cast would cut the fraction off and could
// lose a unit.
std::int32_t IncomeConfirmationFileWhole(Type_Kmen_obj& e, const std::string& key) {
  return static_cast<std::int32_t>(std::lround(e.ItemValue(key)));
}

// Month numbers are appended without padding, so month 3 of "Y23y" is read as "Y23y3" and month 12
// as "Y23y12".
std::string MonthKey(const char* prefix, int month) { return prefix + std::to_string(month); }

// A month with a signed declaration.
bool IsDeclarationValue(std::int32_t v) { return v == 1 || v == 2 || v == 3 || v == 6; }

// Months 1, 2 and 5 give "1,2,5"; runs are not shortened here, and an empty list gives an empty
// text.
std::string JoinMonths(const std::vector<int>& months) {
  std::string s;
  for (int m : months) {
    if (!s.empty()) s += ',';
    s += std::to_string(m);
  }
  return s;
}

// Strips spaces only, not tabs or line ends. A text made up wholly of spaces returns empty early,
// because the length calculation needs a first non-space position.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// "Varování: 12 Novák Jan" of the employee's warnings.
std::string WarningHead(Type_Kmen_obj& e) {
  return "Varování: " + std::to_string(e.PersonalNumber()) + " " + Trimmed(e.m().text(master::kmen::PRIJMENI)) + " " +
         Trimmed(e.m().text(master::kmen::KRESTNI));
}

// A run without a protocol is allowed: the warnings are then dropped while the record is still
// filled the same way.
void Warn(core::TExtInfotext* protocol, std::initializer_list<std::string> lines) {
  if (!protocol) return;
  for (const std::string& l : lines) protocol->AddLine(l, core::kLineWarning);
}

void Separate(core::TExtInfotext* protocol) {
  if (protocol) protocol->AddLine(kSeparator, core::kLineInfo);
}

// The monthly items of one employee, read once (an item read by key is
// formatted and parsed each time).
struct MonthItems {
  // Thirteen slots let the month number serve directly as the index; slot 0 stays 0 and is not
  // read. The twelve-slot arrays elsewhere in the file use month minus 1, so mind the difference
  // when copying between them.
  std::array<std::int32_t, 13> rebate{};      // Y23y
  std::array<std::int32_t, 13> period{};      // Y26-
  std::array<std::int32_t, 13> disability{};  // Y25-
  // Reads all twelve months even when the run covers fewer, because the whole-year test looks at
  // every month.
  explicit MonthItems(Type_Kmen_obj& e) {
    for (int m = 1; m <= 12; ++m) {
      rebate[m] = IncomeConfirmationFileWhole(e, MonthKey("Y23y", m));
      period[m] = IncomeConfirmationFileWhole(e, MonthKey("Y26-", m));
      disability[m] = IncomeConfirmationFileWhole(e, MonthKey("Y25-", m));
    }
  }
};

// Month 1 is item 3009 and month 12 is item 3020. An empty item returns a zero character, which
// matches none of the kinds '1' to '3', so callers need no separate check.
char BenefitKind(payrolldata::Type_SlevaDeti_obj& child, int month) {
  const std::string letter = child.ItemTextByCode(3008 + month, 0);
  return letter.empty() ? '\0' : letter[0];
}

bool IsBenefitKind(char c) { return c == '1' || c == '2' || c == '3'; }

void FillChild(Type_Kmen_obj& e, payrolldata::Type_SlevaDeti_obj& child, const TIncomeConfirmationRun& run,
               Type_PotZdpSlevaDeti_obj& block) {
  const std::string first = Trimmed(child.ItemTextByCode(3003, 0));
  const std::string surname = Trimmed(child.ItemTextByCode(3007, 0));
  block.SetFirstName(first);
  block.SetSurname(surname);
  const std::string birth1 = Trimmed(child.ItemTextByCode(3001, 0)), birth2 = Trimmed(child.ItemTextByCode(3002, 0));
  // A child without a birth number gets none, not a lone "/".
  if (!birth1.empty() || !birth2.empty()) block.SetBirthNumber(birth1 + "/" + birth2);
  // Each kind gets its own month text. A month holds a single kind letter, so it is flagged in at
  // most one of the three passes.
  for (char kind : {'1', '2', '3'}) {
    std::array<std::uint8_t, 12> flags{};
    // Months after the processed one keep the flag 0, so later entries for the child do not reach
    // the form.
    for (int m = 1; m <= run.month && m <= 12; ++m) flags[m - 1] = BenefitKind(child, m) == kind ? 1 : 0;
    std::string text;
    core::MonthSetText(flags, false, run.month, text);
    // The warning is composed before the text is cut, so the protocol still quotes the full list
    // of months that the form could not take.
    if (text.size() > kRebateMonthsWidth) {
      Warn(run.protocol, {WarningHead(e),
                          "má pro dítě: " + first + " " + surname +
                              " zadáno na záložce \"Děti\" zadáno pro výši slevy \"" + kind +
                              "\" tolik období, že nevleze na formulář",
                          "viz: \"" + text + "\". Údaj zkrátíme na 13 znaků, a prosíme o vaši kontrolu a řešení"});
      Separate(run.protocol);
      text.resize(kRebateMonthsWidth);
    }
    // Subtracting '0' turns the kind letter into the number 1 to 3 that selects the field.
    block.SetRebateMonths(kind - '0', text);
  }
  std::array<bool, 12> ztp{};
  // Items 3023 to 3034 hold the twelve months. Unlike the rebate kinds above, they are read for
  // the whole year, whatever the processed month is.
  for (int m = 1; m <= 12; ++m) ztp[m - 1] = child.ItemValueByCode(3022 + m, 0) != 0;
  std::string text = ZtpMonthRunsText(ztp);
  if (text.size() > kZtpMonthsWidth) {
    Warn(run.protocol, {WarningHead(e),
                        "má pro dítě: " + first + " " + surname +
                            " na záložce \"Děti\" zadáno v ZTPP tolik období, že nevleze na formulář",
                        "viz: \"" + text + "\". Údaj zkrátíme na 8 znaků, a prosíme o vaši kontrolu a řešení"});
    Separate(run.protocol);
    text.resize(kZtpMonthsWidth);
  }
  block.SetZtpMonths(text);
}

void FillChildren(Type_Kmen_obj& e, const MonthItems& items, const TIncomeConfirmationRun& run,
                  Type_PotZdP_obj& record) {
  // Copied into a local so that the list filter can capture the month by value instead of holding
  // on to the run.
  const int last = run.month;
  payrolldata::TExtObjectListSlevaDeti& children =
      payrolldata::BuildChildRebateList(e, [last](core::TObject* item, int) {
        auto* child = static_cast<payrolldata::Type_SlevaDeti_obj*>(item);
        // One month with a kind of '1' to '3' within the processed months is enough to keep the
        // child; a child with none takes up no row on the form.
        for (int m = 1; m <= last && m <= 12; ++m)
          if (IsBenefitKind(BenefitKind(*child, m))) return true;
        return false;
      });
  if (children.Count() >= 2) children.SortByIndex(1, -1, false);
  // At most twelve children are taken: four on the form itself and eight on the attachment.
  for (int i = 0; i < children.Count() && i < 12; ++i) {
    payrolldata::Type_SlevaDeti_obj& child = *children.RecordAt(i);
    const std::string first = Trimmed(child.ItemTextByCode(3003, 0));
    const std::string surname = Trimmed(child.ItemTextByCode(3007, 0));
    bool warned = false;
    for (int m = 1; m <= last && m <= 12; ++m) {
      // Only the flag value 1 satisfies this check. The other declaration values, 2, 3 and 6,
      // still lead to a warning when the child has a rebate in that month.
      if (!IsBenefitKind(BenefitKind(child, m)) || items.rebate[m] == 1) continue;
      Warn(run.protocol, {WarningHead(e),
                          "nemá pro dítě: " + first + " " + surname +
                              " zadáno na záložce \"Nápočty\" zadán údaj 23y-Sleva měsíc pro měsíc: " +
                              std::to_string(m),
                          "Opravte pro daný měsíc BUĎ tuto slevu NEBO na záložce \"Děti\" údaje pro toto dítě"});
      // Remembered so that one separator follows all of a child's month lines, rather than one
      // after each line.
      warned = true;
    }
    if (warned) Separate(run.protocol);
    const int n = i + 1;
    // Testing for exactly the fifth child shows the message once per employee, however many more
    // children follow.
    if (n == 5)
      core::InformOk("Info", "Zaměstnanec: " + Trimmed(e.ItemText("Y1a")) + " " + e.FullName(false) + "\r" +
                                 "má více dětí než počet kolonek ve formuláři.\r" +
                                 "Budou uvedeny na další sestavě jako příloha");
    // Created anew for each child, since the birth number is set only when there is one and a
    // reused block would keep the previous child's.
    Type_PotZdpSlevaDeti_obj block;
    FillChild(e, child, run, block);
    // The first argument selects the attachment and the second counts from 1 within its part:
    // child 4 goes to form row 4, child 5 to attachment row 1 and child 12 to attachment row 8.
    record.SetChildEntry(n > 4, n > 4 ? n - 4 : n, block.Record());
  }
}

// Narrows the months to the part of the year the employment covers, blanks the months without a
// declaration, and writes the first two runs of equal degree into the two rows of the form.
void FillDisability(Type_Kmen_obj& e, const MonthItems& items, const TIncomeConfirmationRun& run,
                    Type_PotZdP_obj& record) {
  int first = 1;
  core::TYPDATUM d{};
  // A start in another year leaves month 1. For a run in 2026, a start on 15 March 2026 gives 3.
  if (e.StartDate(true, d) && d.ROK == run.year && (d.MES > 1 || d.DEN > 1)) first = d.MES;
  // Checked after the start date on purpose of order: when this date falls in the processed year,
  // its month replaces the one found above.
  if (e.DateY67abc(true, d) && d.MES != 0 && d.ROK == run.year) first = d.MES;
  int last = run.month;
  // The end can only shorten the range. With processed month 12, an end in June gives 6; an end in
  // or after the processed month changes nothing.
  if (e.DayBeforeEndDate(true, d) && d.ROK == run.year && d.MES != 0 && d.MES < run.month) last = d.MES;
  std::array<double, 12> degrees{};
  for (int m = first; m <= last && m <= 12; ++m) {
    const std::int32_t degree = items.disability[m];
    // A degree counts only in a month with a declaration. Other months stay 0, the same value as a
    // month without any degree.
    if (IsDeclarationValue(items.rebate[m]) && degree != 0) degrees[m - 1] = degree;
  }
  core::TMonthRuns runs{};
  core::MonthRunsOfEqualValues(degrees, runs, true, first, last);
  const auto& texts = DisabilityDegreeTexts();
  for (int r = 0; r < 2; ++r) {
    // A first month of 0 marks an unused run, so its row keeps the zeros the record was cleared
    // to.
    if (runs[r].first == 0) continue;
    record.SetDisabilityMonth(r + 1, false, runs[r].first);
    record.SetDisabilityMonth(r + 1, true, runs[r].second);
    // The degree is the same throughout a run, so the value at its first month stands for all of
    // it; the minus 1 converts the month to the array's index.
    const int degree = static_cast<int>(degrees[runs[r].first - 1]);
    // Values outside 0 to 5 fall back to "--", which keeps the index within the six texts.
    record.SetSlotText(r, degree >= 0 && degree <= 5 ? texts[degree] : texts[0]);
  }
  if (runs[2].first != 0) {
    core::InformOk("Info", "Zaměstnanec: " + Trimmed(e.ItemText("Y1a")) + " " + e.FullName(false) + "\r" +
                               "má pro invaliditu více řádků než počet kolonek ve formuláři...\r" +
                               "vyplnili jsme pouze ty, které byly k dispozici");
    Separate(run.protocol);
  }
}

void ShowProtocol(const core::TExtInfotext& protocol) { ShowProtocolWithErrorFilter(protocol, kIncomeConfirmationProtocolCaption); }

}  // namespace

// The position in the array is the degree itself, so the order must not change, and a new text
// also needs the range check in the disability step widened. The array is built on the first call
// and the returned reference stays valid.
const std::array<std::string, 6>& DisabilityDegreeTexts() {
  static const std::array<std::string, 6> texts = {"--",
                                                   "držitel průkazu ZTP-P",
                                                   "invalidita 1. nebo 2. stupně",
                                                   "invalidita 3. stupně",
                                                   "ZTP-P a současně invalidita 1. nebo 2. stupně",
                                                   "ZTP-P a současně invalidita 3. stupně"};
  return texts;
}

std::string ZtpMonthRunsText(const std::array<bool, 12>& flags) {
  std::string s;
  for (int m = 1; m <= 12; ++m) {
    if (!flags[m - 1]) continue;
    // The inner loop moves the outer counter to the last month of the run; flags[m] is already the
    // month after m, and the limit of 12 stops it from reading past the array. Flags for months 1,
    // 2, 3 and 5 give "1-3,5-5".
    const int start = m;
    while (m < 12 && flags[m]) ++m;
    if (!s.empty()) s += ',';
    s += std::to_string(start) + "-" + std::to_string(m);
  }
  return s;
}

// Besides answering, this collects IDs, and it does so only after every other test has passed, so
// a rejected employee does not get into the list. The list pointer may be null when only the
// answer is wanted.
bool IsIncomeConfirmationEmployee(Type_Kmen_obj& e, int month, bool state_out, std::vector<std::int32_t>* repeated) {
  if (e.LoadMarker() != 0) return false;
  // With the state flag set, neither the status range 20 to 27 nor the Mesp value is tested.
  if (!state_out && (e.WorkStatus() < 20 || e.WorkStatus() > 27 || e.Mesp() != 0)) return false;
  if (e.MPPNM() == 0) return false;
  if (e.m().u8(master::kmen::KATZPRAC) == 9 || e.ExcludedFlag()) return false;
  // Without income, one month with any non-zero flag up to the processed month is enough. This is
  // wider than the declaration test used for the record: a value of 4 selects the employee but is
  // not listed among the declared months.
  if (IncomeConfirmationFileWhole(e, "Y66a") == 0) {
    bool declared = false;
    for (int m = 1; m <= month && m <= 12 && !declared; ++m) declared = IncomeConfirmationFileWhole(e, MonthKey("Y23y", m)) != 0;
    if (!declared) return false;
  }
  if (repeated && e.m().i32(master::kmen::IDPROOPAKPOMER) != 0) {
    // Inserting at the lower bound keeps the list sorted and free of duplicates: adding 5 to 3, 9
    // gives 3, 5, 9, and adding 9 again changes nothing.
    const auto at = std::lower_bound(repeated->begin(), repeated->end(), e.EmployeeId());
    if (at == repeated->end() || *at != e.EmployeeId()) repeated->insert(at, e.EmployeeId());
  }
  return true;
}

// The IDs are taken by value because the list is trimmed here, leaving the caller's copy as it
// was.
void KeepLastLinkedEmployments(master::TExtObjectListKmen& employees, std::vector<std::int32_t> repeated) {
  std::vector<std::int32_t> loaded;
  for (int i = 0; i < employees.Count(); ++i)
    loaded.push_back(static_cast<Type_Kmen_obj*>(employees.Items(i))->EmployeeId());
  std::sort(loaded.begin(), loaded.end());
  // An ID whose employee did not end up in the loaded list must not count as a successor, or the
  // last loaded employment before it would be removed too.
  std::erase_if(repeated, [&](std::int32_t id) { return !std::binary_search(loaded.begin(), loaded.end(), id); });
  std::sort(repeated.begin(), repeated.end());
  const auto in = [&](std::int32_t id) { return std::binary_search(repeated.begin(), repeated.end(), id); };
  (void)employees.RemoveWhere([&](core::TObject* item, int) {
    auto* e = static_cast<Type_Kmen_obj*>(item);
    const std::int32_t next = e->m().i32(master::kmen::IDNASLEDNY);
    // For a chain 10 to 20 to 30 with all three listed, 10 and 20 go and 30 stays. If 30 was not
    // loaded, 20 has no listed successor and stays instead.
    return in(e->EmployeeId()) && next != 0 && in(next);
  });
}

void BuildIncomeConfirmation(Type_Kmen_obj& e, const TIncomeConfirmationRun& run, Type_PotZdP_obj& record) {
  // The caller reuses one record for all employees, and several fields below are set only under a
  // condition, so anything not cleared would carry over from the previous employee.
  record.Record().fill(0);
  using namespace payrolldata;
  record.SetEmployeeId(e.EmployeeId());

  const MonthItems items(e);
  const int months = std::min(run.month, 12);
  std::vector<int> period, declared;
  for (int m = 1; m <= months; ++m) {
    if (items.period[m] == 1) period.push_back(m);
    if (IsDeclarationValue(items.rebate[m])) declared.push_back(m);
  }
  // Without any flagged month the range falls back to month 1 up to the processed month. The text
  // of income months further down stays empty in that case.
  record.SetByte(kPzpFirstMonth, static_cast<std::uint8_t>(period.empty() ? 1 : period.front()));
  record.SetByte(kPzpLastMonth, static_cast<std::uint8_t>(period.empty() ? run.month : period.back()));
  bool whole = true;
  // All twelve months need a declaration value, not just the processed ones, before the year is
  // printed as the tax period.
  for (int m = 1; m <= 12 && whole; ++m) whole = IsDeclarationValue(items.rebate[m]);
  record.SetByte(kPzpDeclared, declared.empty() ? 0 : 1);
  record.SetByte(kPzpWholePeriod, whole ? 1 : 0);
  if (whole) record.SetText(kPzpTaxPeriod, kIncomeConfirmationYearText);
  record.SetText(kPzpDeclarationMonths, JoinMonths(declared));

  const std::int32_t income = IncomeConfirmationFileWhole(e, "Y66a");
  record.SetAmount(kPzpIncome, income);
  record.SetAmount(kPzpIncomeTo31, income);
  record.SetText(kPzpIncomeMonths, JoinMonths(period));
  const std::int32_t advances = IncomeConfirmationFileWhole(e, "Y22b");
  record.SetAmount(kPzpAdvancesRow2, advances);
  record.SetAmount(kPzpBonusPaid, IncomeConfirmationFileWhole(e, "Y22e"));

  FillChildren(e, items, run, record);
  FillDisability(e, items, run, record);

  record.SetByte(kPzpSettled, run.settled ? 1 : 0);
  // The amount is written only when both flags are non-zero and the employee is not excluded;
  // otherwise it keeps the 0 from clearing.
  if (IncomeConfirmationFileWhole(e, "Y2h") != 0 && IncomeConfirmationFileWhole(e, "Y23e") != 0 && !e.ExcludedFlag())
    record.SetAmount(kPzpInsuranceRow14, IncomeConfirmationFileWhole(e, "Y991"));
  record.SetDate(kPzpIssuedOn, run.today);
  record.SetMark(Type_PotZdP_obj::Mark::Marked, e.LoadMarker() != 0);
  record.SetMark(Type_PotZdP_obj::Mark::NoIncome, income == 0);
  record.SetMark(Type_PotZdP_obj::Mark::ZeroY66b, IncomeConfirmationFileWhole(e, "Y66b") == 0);
  record.SetMark(Type_PotZdP_obj::Mark::NoAdvances, advances == 0);
  record.SetMark(Type_PotZdP_obj::Mark::EmploymentCode2, IncomeConfirmationFileWhole(e, "Y10g") == 2);
  record.SetBirthNumber(Trimmed(e.ItemText("STR_RodneCis")));
  record.SetText(kPzpAddress, e.AddressText(1));
  record.SetText(kPzpPostalCode, Trimmed(e.ItemText("Y109d")));
  core::TYPDATUM end{};
  // Without an end date the field stays zero.
  if (e.DayBeforeEndDate(true, end)) record.SetEmployeeDate(end);
  record.SetPersonalNumber(e.PersonalNumber());
  record.SetDepartment(IncomeConfirmationFileWhole(e, "Y1b"));
  record.SetName(kPzpFirstName, Trimmed(e.m().text(master::kmen::KRESTNI)));
  record.SetName(kPzpSurname, Trimmed(e.m().text(master::kmen::PRIJMENI)));
  record.SetName(kPzpTitle, Trimmed(e.ItemText("Y104c")));
  record.SetAmount(kPzpLifeInsurance, IncomeConfirmationFileWhole(e, "Y66e"));
  record.SetText(kPzpBirthOrDate, Trimmed(e.ItemText("STR_RodCisClasssicDatNarozenDleCiz")));
  record.SetAmount(kPzpPensionInsuranceSupplement, IncomeConfirmationFileWhole(e, "Y66h"));
  record.SetAmount(kPzpPensionSavings, IncomeConfirmationFileWhole(e, "Y66j"));
  record.SetAmount(kPzpPensionInsurance, IncomeConfirmationFileWhole(e, "Y66m"));
  record.SetAmount(kPzpInvestmentProduct, IncomeConfirmationFileWhole(e, "Y66k"));
}

std::string IncomeConfirmationBuildPath(const std::string& final_path) { return final_path + ".new"; }

bool CreateIncomeConfirmationFile() {
  const std::string generated = payrolldata::PeriodFilePath({}, kGenerated);
  const std::string edited = payrolldata::PeriodFilePath({}, kEdited);
  // Answered before anything is opened or removed, so keeping the edited file also counts as
  // success and the form can open.
  if (KeepEditedFile(edited)) return true;
  const TCompanyParamsScope company;

  const std::string building = IncomeConfirmationBuildPath(generated);
  // Declared outside the try block, so the stream inside it is destroyed first on every exit and
  // the file is closed before this guard's destructor runs.
  TDiscardOnExit discard{building};
  try {
    params::TParam& param = params::CompanyParams();
    TIncomeConfirmationRun run;
    run.month = param.GetMonth();
    run.year = param.GetYear();
    run.today = core::TodayDate();
    const bool state_out = param.IsStateOut();

    (void)core::RemoveFileForce(building);
    std::unique_ptr<payrolldata::TPotZdPStream> stream;
    {
      bool labelled = false;
      try {
        // The inner try gives a failed open and a failed label write the same message, which names
        // the file, instead of the general one at the end.
        stream = std::make_unique<payrolldata::TPotZdPStream>(building, base::TOpenSpec::ForNew(1));
        // The zeroed label takes position 0, which is why the employee records start at 1.
        labelled = stream->WriteRawRecord(std::vector<std::uint8_t>(payrolldata::kPotZdPFileRecordLength, 0), 0);
      } catch (const std::exception&) {
        labelled = false;
      }
      if (!labelled) {
        core::InformOk("Chyba", "Nepodařilo se uložit jmenovku souboru:\r" + generated);
        return false;
      }
    }
    stream->BeginSequentialWrites();

    tableview::TExtTableIndexFilter view;
    std::vector<std::int32_t> repeated;
    // Captures the ID list by reference, so the list is complete only when the loader has
    // returned.
    const auto filter = [&](Type_Kmen_obj& e) { return IsIncomeConfirmationEmployee(e, run.month, state_out, &repeated); };
    (Loader() ? Loader() : TIncomeConfirmationLoader(DefaultLoader))(filter, run.month, view);
    // A loader may leave the list unset. An empty one takes its place, and the run then produces a
    // file with just the label.
    if (!view.EOLKmen) view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    master::TExtObjectListKmen& employees = *view.EOLKmen;
    KeepLastLinkedEmployments(employees, repeated);

    TScopedProgressBar progress(kIncomeConfirmationProgressCaption, employees.Count());
    // Asked once before the loop, since the answer goes into every record of the run.
    run.settled = core::InformYesNo("Roční zúčtování?",
                                    "V sekci č. 19 formuláře (Roční zúčtování záloh) máme přednastavenu\r"
                                    "aktivní volbu - NEBYLO. Chcete toto přednastavení změnit na BYLO ?\r"
                                    "Nastaví se všem. Jednotlivě pak můžete konkrétním změnit v editaci",
                                    false) == core::mrYes;
    core::TExtInfotext protocol;
    run.protocol = &protocol;

    const TIncomeConfirmationWriter& writer = Writer();
    Type_PotZdP_obj record;
    std::int32_t sequence = 1;
    for (int i = 0; i < employees.Count(); ++i) {
      Type_Kmen_obj& e = *static_cast<Type_Kmen_obj*>(employees.Items(i));
      const std::string name = e.FullName(false);
      core::ShowObject().SetBarText(progress.Bar(), name);
      core::ShowObject().SetBarPosition(progress.Bar(), i);
      BuildIncomeConfirmation(e, run, record);
      // The number and the position are the same value. It advances only after a successful write,
      // so the records follow the label without gaps.
      record.SetSequenceNumber(sequence);
      record.SetPosition(sequence);
      const bool written = writer ? writer(*stream, record) : stream->WriteCertificate(record);
      if (!written) {
        core::InformOk("Chyba", "Nepodařilo se uložit záznam zaměstnance:\r" + name + "\rdo souboru:\r" + generated);
        // Warnings gathered so far are still shown when a write fails, because they concern the
        // employees already processed.
        ShowProtocol(protocol);
        return false;
      }
      ++sequence;
    }
    // Records may still be waiting in the sequential writer, so a failure can first show up here;
    // throwing leads to the general message and leaves the period's file unreplaced.
    if (!stream->FlushSequentialWrites()) throw std::runtime_error("MZ_NPZP.DTA");
    // The order is flush, close, sync to disk, then replace, so the file takes its final name only
    // once its contents are complete and no handle of this run holds it open.
    stream.reset();
    if (!SyncFileToDisk(building)) throw std::runtime_error("MZ_NPZP.DTA");

    if (!ReplaceEditedByBuilt(discard, generated, edited)) return false;
    ShowProtocol(protocol);
    return true;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
    return false;
  }
}

// The build's answer is passed on as the result of the preparation for both forms; the byte
// argument is ignored.
void RegisterIncomeConfirmationPreparations() {
  for (int form : {47, 92})
    tableview::RegisterTableFormPreparation(form, [](std::uint8_t) { return CreateIncomeConfirmationFile(); });
}

// Returns the previous loader so that a test can put it back. Setting an empty function brings the
// default back, because the creation run checks for that on each call.
TIncomeConfirmationLoader SetIncomeConfirmationLoader(TIncomeConfirmationLoader loader) {
  return std::exchange(Loader(), std::move(loader));
}

// Works the same way for the writer: while it is empty, records go through the stream's own
// method.
TIncomeConfirmationWriter SetIncomeConfirmationWriter(TIncomeConfirmationWriter writer) {
  return std::exchange(Writer(), std::move(writer));
}

}  // namespace pel::reports
