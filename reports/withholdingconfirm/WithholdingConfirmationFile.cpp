/*
 * Builds a file of withholding tax confirmations, one record per qualifying employee, and puts it
 * in place of the previous one when it is complete. The table form opener starts
 * CreateWithholdingConfirmationFile, which loads the employees, drops those whose next employment
 * is loaded too, sorts the rest, and has BuildWithholdingConfirmation fill a single reused record
 * for each. Warnings about months with both a rebate and withholding tax are gathered into a
 * protocol shown at the end. Loading, reading the wage sheets and writing can be replaced through
 * hooks kept in the current application context; an empty hook means the default.
 */
#include "reports/withholdingconfirm/WithholdingConfirmationFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/certificates/certificate_files.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/FileBuildParts.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::withholdingconfirm {

namespace {

using master::Type_Kmen_obj;
using payrolldata::Type_PotZdPs_obj;

constexpr const char* kGenerated = "MZ_NPZPS.DTA";
constexpr const char* kEdited = "MZ_EPZPS.DTA";
// Counted in characters, not bytes, see CutCharacters.
constexpr std::size_t kAddressLength = 90;

// A loader hands over its result in view.EOLKmen, which is where the creation looks for the
// employees.
void DefaultLoader(const std::function<bool(Type_Kmen_obj&)>& filter, int month, tableview::TExtTableIndexFilter& view) {
  view.NaplnData_Kmen_MzlPol(filter, {}, 1, month, 1, false, true, true, true);
}

// TState is local to each of the three accessors, so LayerState sees three distinct types even
// where the hooks' own types might agree. The reference lets the setters exchange the hook in
// place.
TWithholdingLoader& Loader() {
  struct TState : TWithholdingLoader {};
  return base::CurrentAppContext().LayerState<TState>();
}

TWithholdingSheetReader& SheetReader() {
  struct TState : TWithholdingSheetReader {};
  return base::CurrentAppContext().LayerState<TState>();
}

TWithholdingWriter& Writer() {
  struct TState : TWithholdingWriter {};
  return base::CurrentAppContext().LayerState<TState>();
}

// Rounds to the nearest whole number, halves away from zero: 1234.5 gives 1235. The rebate test
// uses it too, so a rebate of 0.4 counts as none.
std::int32_t WithholdingConfirmationFileWhole(Type_Kmen_obj& e, const std::string& key) {
  return static_cast<std::int32_t>(std::lround(e.ItemValue(key)));
}

// Strips blanks only, not tabs. A text of nothing but blanks becomes empty, which
// BirthNumberOrDate relies on to see a missing birth number.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The birth number, or without one the date of birth as "DD.MM.RRRR".
std::string BirthNumberOrDate(Type_Kmen_obj& e) {
  std::string text = Trimmed(e.ItemText("STR_RodneCis"));
  if (!text.empty()) return text;
  const int day = e.m().u8(master::kmen::NAROZEND), month = e.m().u8(master::kmen::NAROZENM);
  const int year = e.m().u16(master::kmen::NAROZENR);
  // Empty only when all three parts are zero; an incomplete date is still printed, for instance
  // "00.05.1980".
  if (day == 0 && month == 0 && year == 0) return {};
  return TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year);
}

// Cut to `length` characters, never inside a character.
std::string CutCharacters(const std::string& text, std::size_t length) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars++ == length) return text.substr(0, i);
  }
  return text;
}

void ShowProtocol(const core::TExtInfotext& protocol) { ShowProtocolWithErrorFilter(protocol, kWithholdingConfirmationProtocolCaption); }

}  // namespace

// The position in the array equals the digit that opens the text and the residence number tested
// in WithholdingWarnings, so the order must not change.
const std::array<std::string, 3>& WithholdingResidenceTexts() {
  static const std::array<std::string, 3> texts = {"0...Rezident ČR", "1...Rezident EU, EHP a států se smlouvami s ČR",
                                                   "2...Rezident jiných států dle §36 odst.1 písm. c ZDF"};
  return texts;
}

// Gives "first - last" or a comma list, and sets both ends to 0 when no month counts. For
// processing month 6, months 3 to 6 give "3 - 6", months 3 and 4 give "3,4" because the run stops
// early, and month 6 alone gives "6".
std::string WithholdingMonthsText(const std::array<bool, 12>& counting, int processing_month, int& first, int& last) {
  first = last = 0;
  // Keeps the index m - 1 inside the twelve elements whatever month comes in.
  const int months = std::clamp(processing_month, 0, 12);
  std::string joined;
  for (int m = 1; m <= months; ++m) {
    if (!counting[static_cast<std::size_t>(m - 1)]) continue;
    if (first == 0) first = m;
    last = m;
    if (!joined.empty()) joined += ',';
    joined += std::to_string(m);
  }
  if (first == 0) return {};
  // A run only when it reaches the processing month unbroken.
  bool unbroken = first != last;
  for (int m = first; m <= months && unbroken; ++m) unbroken = counting[static_cast<std::size_t>(m - 1)];
  return unbroken ? std::to_string(first) + " - " + std::to_string(last) : joined;
}

// `months` is indexed by month number, so element 0 is unused. A month is reported only with both
// a rebate and a nonzero tax, and then adds three lines. Activity 2 or 22 is reported for any
// residence; activity 4 or 7 is passed over for residence 1 or 2, so activity 4 warns with
// residence 0 but not with 1.
std::vector<std::string> WithholdingWarnings(std::int32_t personal_number, const std::string& surname,
                                             const std::string& first_name, int residence, int first, int last,
                                             const std::array<TWithholdingMonth, 13>& months) {
  std::vector<std::string> lines;
  if (first <= 0) return lines;
  for (int m = first; m <= last && m <= 12; ++m) {
    const TWithholdingMonth& month = months[static_cast<std::size_t>(m)];
    const bool agreement = month.activity == 2 || month.activity == 22;
    const bool treaty = (month.activity == 4 || month.activity == 7) && (residence == 1 || residence == 2);
    if (!month.rebate || month.tax == 0) continue;
    if (!agreement && treaty) continue;
    const std::string tab = "má v měsíci: " + std::to_string(m) +
                            " na záložce \"Nápočty údaj 23y-sleva měsíc <> 0 tzn. neměl by mít srážkovou daň";
    lines.push_back("Varování: " + std::to_string(personal_number) + " " + surname + " " + first_name);
    if (agreement) {
      lines.push_back(tab);
      lines.push_back("ale byl/je v tomto měsíci DPP a má srážkovou daň nenulovou");
    } else {
      lines.push_back(tab + ",");
      lines.push_back("nebyl/není v tomto měsíci DPP a přesto má srážkovou daň nenulovou");
    }
  }
  return lines;
}

// All four conditions must hold, and Y31a has to be above zero, not merely nonzero. This is the
// loader's filter, so it works before the chains are shortened: an employee refused here does not
// count as a loaded successor.
bool IsWithholdingConfirmationEmployee(Type_Kmen_obj& e) {
  if (e.MPPNM() == 0) return false;
  if (e.m().u8(master::kmen::KATZPRAC) == 9) return false;
  if (e.ItemByte("Y3j") != 0) return false;
  return e.ItemValue("Y31a") > 0;
}

// The ids are collected before anything is removed, so the outcome does not depend on the list
// order. With 5 followed by 7 and 7 by 9, all loaded, only 9 stays. If 7 was not loaded, 5 stays
// as well, because only the direct successor is looked up.
void KeepLastEmploymentOfChains(master::TExtObjectListKmen& employees) {
  std::unordered_set<std::int32_t> loaded;
  for (int i = 0; i < employees.Count(); ++i) loaded.insert(static_cast<Type_Kmen_obj*>(employees.Items(i))->EmployeeId());
  (void)employees.RemoveWhere([&](core::TObject* item, int) {
    const std::int32_t next = static_cast<Type_Kmen_obj*>(item)->m().i32(master::kmen::IDNASLEDNY);
    return next != 0 && loaded.contains(next);
  });
}

// Fills the activity and the tax; the rebate is left to the caller, which takes it from the
// employee's items.
TWithholdingMonth ReadWithholdingMonth(Type_Kmen_obj& e, int month) {
  TWithholdingMonth out;
  out.activity = payrolldata::WageListInteger(e, month, 3, payrolldata::CalendarDayItemIndex("KD_DruhCinnosti"), {},
                                              "MzlKD", 0);
  // Deductions are read by their item number; their names are not keys of
  // the wage list.
  const int tax_item = payrolldata::DeductionVariableIndex("S_DanZvlSaz");
  out.tax = payrolldata::WageListInteger(e, month, 2, tax_item, {}, "MzlHo", 0);
  return out;
}

// Appends to `warnings` without clearing it. An employee with no counting month still gets a full
// record, with the range 0 to 0 and no warnings.
void BuildWithholdingConfirmation(Type_Kmen_obj& e, const TWithholdingRun& run, Type_PotZdPs_obj& record,
                                  std::vector<std::string>& warnings) {
  using namespace payrolldata;
  // The caller reuses one record for everybody. Without this, an employee with no end date would
  // keep the one of the employee before, since that date is set only when there is one.
  record.Record().fill(0);
  record.SetEmployeeId(e.EmployeeId());

  std::array<bool, 12> counting{};
  const int months = std::clamp(run.month, 0, 12);
  // Only the value 1 counts; other nonzero values do not.
  for (int m = 1; m <= months; ++m) counting[static_cast<std::size_t>(m - 1)] = e.ItemByte("Y31-" + std::to_string(m)) == 1;
  int first = 0, last = 0;
  const std::string text = WithholdingMonthsText(counting, run.month, first, last);
  record.SetMonthRange(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last));
  record.SetText(kPzpsMonths, text);

  const std::int32_t income = WithholdingConfirmationFileWhole(e, "Y31c");
  record.SetAmount(kPzpsIncome, income);
  record.SetAmount(kPzpsIncomeBy31January, income);
  record.SetAmount(kPzpsTaxWithheld, WithholdingConfirmationFileWhole(e, "Y31b"));
  record.SetDate(kPzpsIssueDate, run.today);
  const std::string first_name = Trimmed(e.m().text(master::kmen::KRESTNI));
  const std::string surname = Trimmed(e.m().text(master::kmen::PRIJMENI));
  record.SetFirstName(first_name);
  record.SetSurname(surname);
  record.SetText(kPzpsBirthOrDate, BirthNumberOrDate(e));
  record.SetText(kPzpsAddress, CutCharacters(e.AddressText(3), kAddressLength));
  record.SetText(kPzpsPostcode, Trimmed(e.ItemText("Y109d")));
  record.SetPersonalNumber(e.PersonalNumber());
  record.SetAmount(kPzpsDepartment, WithholdingConfirmationFileWhole(e, "Y1b"));
  core::TYPDATUM end{};
  if (e.DayBeforeEndDate(true, end)) record.SetDate(kPzpsEndOfEmployment, end);
  const int residence = e.m().u8(master::kmen::REZIDENT);
  record.SetResidence(static_cast<std::uint8_t>(residence));

  if (first == 0) return;
  // Thirteen elements, so that the month number is the index.
  std::array<TWithholdingMonth, 13> facts{};
  // Covers the whole span, including months that do not count: with 2 and 5 counting, 3 and 4 are
  // read too and may bring a warning.
  for (int m = first; m <= last; ++m) {
    facts[static_cast<std::size_t>(m)] = run.sheets ? run.sheets(e, m) : ReadWithholdingMonth(e, m);
    // Has to follow the line above, which overwrites the whole element whichever reader supplied
    // it.
    facts[static_cast<std::size_t>(m)].rebate = WithholdingConfirmationFileWhole(e, "Y23y" + std::to_string(m)) != 0;
  }
  for (std::string& line : WithholdingWarnings(e.PersonalNumber(), surname, first_name, residence, first, last, facts))
    warnings.push_back(std::move(line));
}

std::string WithholdingConfirmationBuildPath(const std::string& final_path) { return final_path + ".new"; }

// Returns true both when the file was built and when KeepEditedFile decides to leave the edited
// one, in which case nothing is built.
bool CreateWithholdingConfirmationFile() {
  const std::string generated = payrolldata::PeriodFilePath({}, kGenerated);
  const std::string edited = payrolldata::PeriodFilePath({}, kEdited);
  if (KeepEditedFile(edited)) return true;
  const TCompanyParamsScope company;

  const std::string building = WithholdingConfirmationBuildPath(generated);
  // Declared outside the try block so that it outlives the stream: on every exit the stream is
  // destroyed first and this guard acts on the path afterwards.
  TDiscardOnExit discard{building};
  try {
    TWithholdingRun run;
    run.month = params::CompanyParams().GetMonth();
    run.today = core::TodayDate();
    run.sheets = SheetReader();

    // A file left by an interrupted run must be gone before the stream is opened as new.
    if (!core::RemoveFileForce(building)) {
      core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + building);
      return false;
    }
    auto stream = std::make_unique<payrolldata::TPotZdPsStream>(building, base::TOpenSpec::ForNew(1));
    stream->BeginSequentialWrites();

    tableview::TExtTableIndexFilter view;
    (Loader() ? Loader() : TWithholdingLoader(DefaultLoader))(
        [](Type_Kmen_obj& e) { return IsWithholdingConfirmationEmployee(e); }, run.month, view);
    // A loader may leave no list at all; an empty one then leads to a file without records.
    if (!view.EOLKmen) view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    master::TExtObjectListKmen& employees = *view.EOLKmen;
    KeepLastEmploymentOfChains(employees);
    // Raw pointers into the view's list, so they are taken only after the removals, and the view
    // must stay alive through the loop.
    std::vector<Type_Kmen_obj*> order;
    for (int i = 0; i < employees.Count(); ++i) order.push_back(static_cast<Type_Kmen_obj*>(employees.Items(i)));
    // Highest employee id first: 3, 8, 5 are written as 8, 5, 3. The position stored in each
    // record is the index in this order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Type_Kmen_obj* a, const Type_Kmen_obj* b) { return a->EmployeeId() > b->EmployeeId(); });

    TScopedProgressBar progress(kWithholdingConfirmationProgressCaption, static_cast<std::int32_t>(order.size()));
    core::TExtInfotext protocol;
    const TWithholdingWriter& writer = Writer();
    Type_PotZdPs_obj record;
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < order.size(); ++i) {
      Type_Kmen_obj& e = *order[i];
      const std::string name = e.FullName(false);
      core::ShowObject().SetBarText(progress.Bar(), name + " (" + std::to_string(i + 1) + ")");
      core::ShowObject().SetBarPosition(progress.Bar(), static_cast<std::int32_t>(i));
      warnings.clear();
      BuildWithholdingConfirmation(e, run, record, warnings);
      for (const std::string& line : warnings) protocol.AddLine(line, core::kLineWarning);
      record.SetPosition(static_cast<std::int32_t>(i));
      const bool written = writer ? writer(*stream, record) : stream->WriteCertificate(record);
      if (!written) {
        // The message names the final file although the write went to the ".new" one. The warnings
        // gathered so far are still shown, and the final file has not been touched.
        core::InformOk("Chyba", "Nepodařilo se uložit záznam zaměstnance:\r" + name + "\rdo souboru:\r" + generated);
        ShowProtocol(protocol);
        return false;
      }
    }
    // The order matters: flush the pending writes, close the stream, bring the file to disk, and
    // only then replace the old one. A failure in the first or third step goes to the catch below,
    // which shows its general message and not this text.
    if (!stream->FlushSequentialWrites()) throw std::runtime_error(kGenerated);
    stream.reset();
    if (!SyncFileToDisk(building)) throw std::runtime_error(kGenerated);

    if (!ReplaceEditedByBuilt(discard, generated, edited)) return false;
    ShowProtocol(protocol);
    return true;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
    return false;
  }
}

void RegisterWithholdingConfirmationCreation() {
  // The opener answers false whether or not the creation succeeded.
  tableview::RegisterTableFormOpener(kWithholdingConfirmationCreationForm, [](const tableview::TTableFormCall&) {
    (void)CreateWithholdingConfirmationFile();
    return false;
  });
}

// Like the two setters below, it returns the previous hook so that the caller can put it back;
// passing an empty one brings back the default.
TWithholdingLoader SetWithholdingLoader(TWithholdingLoader loader) { return std::exchange(Loader(), std::move(loader)); }

TWithholdingSheetReader SetWithholdingSheetReader(TWithholdingSheetReader reader) {
  return std::exchange(SheetReader(), std::move(reader));
}

TWithholdingWriter SetWithholdingWriter(TWithholdingWriter writer) { return std::exchange(Writer(), std::move(writer)); }

}  // namespace pel::reports::withholdingconfirm
