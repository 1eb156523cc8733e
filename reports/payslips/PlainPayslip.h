#pragma once
// "Výplatní lístky" on plain paper (report 78 unless "P124" is 88): one
// payslip per employee who passes the payslip employee test, laid out as a
// grid of labelled lines. The job writes every cell of a payslip itself, so
// the number of lines may differ from employee to employee while the page
// template stays fixed; the variants differ in payslips per sheet, paper and
// whether a message to the employees is printed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "params/users/installation_switches.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "reports/payslips/PayslipBlocks.h"
#include "reports/payslips/FormPayslip.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// ---- run settings (module state, read by the rows, the view and the layout) ----
struct TPlainPayslipSettings {
  int variant = 1;
  bool one_per_page = false;
  bool continuous_paper = false;
  bool sealed_laser = false;
  int month = 1;
  int year = 2026;
  int rows_per_payslip = 30;
  int pairs_per_row = 2;
  bool long_format = false;
  int holiday_pairs = 0;
  bool client_variant = false;
  bool old_holiday_shown = false;
  bool birthday_wishes = false;
  bool anniversary_text = false;
  std::int32_t single_employee = -1;
  // The holiday hours taken off the entitlement of the employee being
  // collected (only "P124" 33 sets it).
  double holiday_adjustment = 0;
};
[[nodiscard]] TPlainPayslipSettings& PlainPayslipSettings();

// The installation's client lists of the plain payslip ([ClientLists] of
// DISTRIB.INI, read at start, empty by default); each changes only its own
// detail of the payslip.
struct TPlainPayslipCompanyLists {
  params::ClientIdSet three_per_page_pair = params::ClientIdSet::PayslipPair;  // the client variant of variant 4
  params::ClientIdSet c1 = params::ClientIdSet::PayslipC1;  // 30 lines, "Variabilní složka:  ", the legend
  params::ClientIdSet holiday_line = params::ClientIdSet::PayslipHolidayLine;  // label 76 in the holiday block
  params::ClientIdSet zero_items = params::ClientIdSet::PayslipZeroItems;  // wage items 17, 35, 41, 44 always shown
  params::ClientIdSet anniversary = params::ClientIdSet::PayslipAnniversary;  // anniversary text, not wishes
  params::ClientIdSet voucher = params::ClientIdSet::PayslipVoucher;          // "Flexipass"
};
[[nodiscard]] const TPlainPayslipCompanyLists& PlainPayslipCompanyLists();
[[nodiscard]] bool IsListedCompany(params::ClientIdSet list, std::string_view company_id);
// Which of the lists name a company: a collection tells it once for all
// its payslips. Beside the payslip's own lists, the installation's client
// set F ("Bonus") and its fixed-wage-part companies, each asked a few
// times a payslip.
struct TPlainPayslipListedCompany {
  bool c1 = false;
  bool holiday_line = false;
  bool zero_items = false;
  bool anniversary = false;
  bool voucher = false;
  bool client_set_f = false;
  bool fixed_wage_part = false;
};
[[nodiscard]] TPlainPayslipListedCompany ListedCompanyOf(const TPlainPayslipCompanyLists& lists,
                                                         std::string_view company_id);

// Rows per payslip, pairs per row, the long format and the holiday pairs of
// a variant (1, 4, 11, 12, 21, 22, 31, 32, 51, 61) for "P124", "P120", the
// C1 company and the client variant of variant 4.
struct TPlainPayslipGrid {
  int rows = 30;
  int pairs = 2;
  bool long_format = false;
  int holiday_pairs = 0;
};
[[nodiscard]] TPlainPayslipGrid PlainPayslipGridOf(int variant, std::uint8_t p124, bool p120, bool c1_company,
                                                   bool client_variant);

// The anniversary wording for an entry date (month, year) seen from the
// processed period; empty when the entry is not in the processed month or
// not in an earlier year.
[[nodiscard]] std::string AnniversaryText(int entry_month, int entry_year, int month, int year);

// A name the payslip writes as a literal, given as a template argument:
// what it stands for (an item's number, a computed item's place) is then
// looked up once for the program instead of once for every payslip, which
// asks for some hundred names, each a search by its text.
template <std::size_t N>
struct TPlainPayslipName {
  char text[N]{};
  constexpr TPlainPayslipName(const char (&s)[N]) {  // NOLINT(google-explicit-constructor): written as a literal
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  [[nodiscard]] constexpr std::string_view view() const { return {text, N - 1}; }
};

namespace plain_payslip_names {
// Each the number its lookup by the name gives, 0 for a name it does not know.
template <TPlainPayslipName name>
[[nodiscard]] int Wage() {
  static const int n = payrolldata::WageListItemNumberOfKey(5008, name.view());
  return n;
}
template <TPlainPayslipName name>
[[nodiscard]] int Deduction() {
  static const int n = payrolldata::DeductionVariableIndex(name.view());
  return n;
}
template <TPlainPayslipName name>
[[nodiscard]] int Hour() {
  static const int n = payrolldata::HourItemIndex(name.view());
  return n;
}
template <TPlainPayslipName name>
[[nodiscard]] int WorkingDay() {
  static const int n = payrolldata::WorkingDayItemIndex(name.view());
  return n;
}
template <TPlainPayslipName name>
[[nodiscard]] int CalendarDay() {
  static const int n = payrolldata::CalendarDayItemIndex(name.view());
  return n;
}
}  // namespace plain_payslip_names

// The employee's master items a payslip reads, by their keys: each key's
// definition is found once for the thread (and again once the definition
// files change), not searched for by every payslip's read of it.
enum class TPlainPayslipMasterKey : std::uint8_t {
  Y1a, Y1b, Y1e, Y3e, Y3f, Y4c, Y5a, Y5b, Y5c, Y7a, Y12a, Y12b, Y38c, Y65c, Y104a, Y104b, Y104c, Y104d,
};
// The item's text as the record's ItemText gives it (trimmed), into `out`.
void PlainPayslipMasterTextInto(master::Type_Kmen_obj& e, TPlainPayslipMasterKey key, std::string& out);
// Its value and its whole number as ItemValue and ItemInteger give them.
[[nodiscard]] double PlainPayslipMasterValue(master::Type_Kmen_obj& e, TPlainPayslipMasterKey key);
[[nodiscard]] std::int32_t PlainPayslipMasterInteger(master::Type_Kmen_obj& e, TPlainPayslipMasterKey key);
// The items a payslip reads by their codes (occurrence 0), each found
// once for the thread so too; the value as ItemValueByCode gives it.
enum class TPlainPayslipMasterCode : std::uint8_t { c19, c30, c175, c187, c1629, c1630, c1673, c1674 };
[[nodiscard]] double PlainPayslipMasterValue(master::Type_Kmen_obj& e, TPlainPayslipMasterCode code);

// Whether a month list's name is that of the working days ("MzlPD"): told
// for each of the few hundred figures a payslip asks, so by a compare of
// its five bytes the compiler writes out.
[[nodiscard]] inline bool IsWorkingDayList(std::string_view list) {
  return list.size() == 5 && std::memcmp(list.data(), "MzlPD", 5) == 0;
}

// The figures of one employee's wage sheet of a month, each what
// payrolldata::WageListValue answers for it, read in one pass over the
// month's lists: a payslip asks some three hundred figures, most of them
// absent, and each single read looks its list and its number up anew.
// Made for one payslip and read while the sheet stays as it was read; a
// month outside the year, a number beyond the lists' places or a figure of
// the last slot (none a payslip shows) is read from the sheet as asked.
class TPlainPayslipFigures {
 public:
  // The figures are kept in `storage` where given (a writer of many
  // payslips lends the same one to each), else in the object itself.
  TPlainPayslipFigures(master::Type_Kmen_obj& e, int month, std::vector<double>* storage = nullptr);
  TPlainPayslipFigures(const TPlainPayslipFigures&) = delete;
  TPlainPayslipFigures& operator=(const TPlainPayslipFigures&) = delete;
  // Slot 0-4 as the wage-list accessors count them; the working days of
  // slot 3 (list "MzlPD") are its second table.
  // Asked for every figure a payslip could show, so read in line.
  [[nodiscard, gnu::always_inline]] double Value(int slot, int number, bool working_days = false) const {
    if (read_ && slot >= 0 && slot < kSlots && number >= 1 && number <= places_[static_cast<std::size_t>(slot)])
      return values_[static_cast<std::size_t>(start_[static_cast<std::size_t>(slot == 3 && working_days ? kSlots : slot)] +
                                              number - 1)];
    return ReadAsAsked(slot, number, working_days);
  }
  // A wage item (slot 1) by its alias.
  [[nodiscard]] double Wage(std::string_view key) const;
  // The same figures read by their names, as payrolldata::WageListReaderOf
  // reads them; valid while this object lives.
  [[nodiscard]] payrolldata::WageListMonthReader Reader() const;
  [[nodiscard]] int Month() const { return month_; }
  // The figures of a slot read in the pass, number n at n - 1 (empty when
  // the month was not read so): a section that goes through a slot's
  // numbers reads them in a row.
  [[nodiscard]] std::span<const double> Slot(int slot) const {
    if (!read_ || slot < 0 || slot >= kSlots) return {};
    return std::span<const double>(values_).subspan(static_cast<std::size_t>(start_[static_cast<std::size_t>(slot)]),
                                                    static_cast<std::size_t>(places_[static_cast<std::size_t>(slot)]));
  }

 private:
  static constexpr int kSlots = 5;
  [[nodiscard]] double ReadAsAsked(int slot, int number, bool working_days) const;
  master::Type_Kmen_obj& e_;
  int month_;
  bool read_ = false;
  // Each slot's places and where its figures start among the values
  // (slots 0-4, then the working days of slot 3), numbers 1 to its places.
  std::array<int, kSlots> places_{};
  std::array<int, kSlots + 2> start_{};
  std::vector<double> own_;
  std::vector<double>& values_;
};

// A byte of the company parameters by a key the payslip writes as a
// literal, as `read` gives it in the collection numbered `collection`
// (each collection its own number): kept for the thread from the first ask
// of a collection to the next collection's, instead of searched for among
// the collection's keys by every payslip.
template <TPlainPayslipName key, typename Read>
[[nodiscard]] std::uint8_t PlainPayslipParameterByte(std::uint64_t collection, const Read& read) {
  thread_local std::uint64_t kept_for = 0;
  thread_local std::uint8_t kept = 0;
  if (kept_for != collection) {
    kept = read(key.view());
    kept_for = collection;
  }
  return kept;
}

// What the items of the payslip being written share, lent by the job for
// the time of one payslip: the company's parameters as the job read them
// for its collection (a payslip asks for them some dozen times, each a
// lookup by name), the run settings it writes by, and the employee's
// holiday figures, which the balance's days and hours both take.
struct TPlainPayslipShared {
  std::function<std::uint8_t(std::string_view)> parameter_byte;
  std::function<const std::string&()> company_id;
  const TPlainPayslipSettings* settings = nullptr;
  std::optional<TPayslipHoliday> holiday{};
  // The employee's holiday items, read once for the balance and for the
  // items that show them.
  std::optional<payrolldata::THolidayItems> holiday_items{};
  // The mailing address's street and town lines, made once for both cells.
  std::optional<std::pair<std::string, std::string>> mailing_address{};
  // The employee's figures of the processed month, where the job read them.
  const TPlainPayslipFigures* figures = nullptr;
  // The lists naming the company, as the job told them for its collection.
  const TPlainPayslipListedCompany* listed = nullptr;
  // The employee's personal number, trimmed, read once for the cells that
  // show it.
  std::optional<std::string> number{};
  // The employee's kind of employment, read once for the two items that
  // tell by it.
  std::optional<int> employment_kind{};
  // The number of the collection the parameter bytes are read for (0:
  // none, each byte asked of parameter_byte).
  std::uint64_t collection = 0;
};

class VLTTableIndexFilter : public TPayslipBlockView {
 public:
  VLTTableIndexFilter();
  ~VLTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // The section tests of the payslip (processed month of the settings),
  // answered from the employee's figures where the caller read them.
  [[nodiscard]] bool HasWages(master::Type_Kmen_obj& e, const TPlainPayslipFigures* figures = nullptr) const;
  [[nodiscard]] bool HasEmployerContributions(master::Type_Kmen_obj& e,
                                              const TPlainPayslipFigures* figures = nullptr) const;
  [[nodiscard]] bool HasUntaxedItems(master::Type_Kmen_obj& e, const TPlainPayslipFigures* figures = nullptr) const;
  [[nodiscard]] bool HasDeductions(master::Type_Kmen_obj& e, const TPlainPayslipFigures* figures = nullptr) const;

  // The computed item of an employee (what GetRowItemByKey answers for the
  // row's employee); false for a key the payslip does not compute. The
  // items of a payslip being written read what `shared` holds.
  bool Item(master::Type_Kmen_obj& e, std::string_view key, double& value, std::string& text,
            TPlainPayslipShared* shared = nullptr);
  // The same by the item's place among the computed items (ItemPlace of
  // its key, -1 for a key the payslip does not compute), for a writer that
  // asks every payslip for the same items.
  [[nodiscard]] static int ItemPlace(std::string_view key);
  bool ItemAt(int place, master::Type_Kmen_obj& e, double& value, std::string& text,
              TPlainPayslipShared* shared = nullptr);
  template <TPlainPayslipName key>
  [[nodiscard]] static int ItemPlaceOf() {
    static const int place = ItemPlace(key.view());
    return place;
  }

  // The message to the employees, cleared at the start of each run.
  std::string Message;

  // Rows read in blocks: whether each block also reads its employees'
  // personnel records, and whether the first pass found any employee with
  // holiday left of 2020 (the old holiday is shown then).
  bool PersonalDataInBlocks = false;
  bool Holiday2020InBlocks = false;

 protected:
  bool ReadBesideBlock() override;
  // A payslip reads the sheet of the processed month alone.
  [[nodiscard]] int FirstBlockMonth(int last_month) const override { return last_month; }
};

// The job: the inherited job with its own row collection that writes every
// cell of a payslip in the grid of the run settings.
class VLTKovraSes : public printtemplates::TExtKovraSes {
 public:
  VLTKovraSes(printtemplates::TLayoutBuilder builder, VLTTableIndexFilter& view);
  ~VLTKovraSes() override;

  void CollectRows(int list) override;
  // The collection of a run that lays its payslips out once (a stored
  // run): nothing goes through the employees before the layout, each
  // payslip is collected (its progress, the stop, a payslip too long for
  // its grid named) as the layout comes to it, and EndCollection after the
  // run closes the bar and shows the protocol. An employee missing from
  // his row or a stop leaves the run without output.
  void CollectRowsInTheLayout(int list);
  void EndCollection();

  // The protocol's error lines of the last collection (one per employee
  // whose payslip needed more lines than the grid has).
  [[nodiscard]] const std::vector<std::string>& OverflowLines() const { return overflow_; }
  bool Aborted = false;

 private:
  friend class PlainPayslipWriter;
  // One pass over the employees of the list: every payslip written into
  // the row table, then the protocol; false when there is nothing to
  // collect into.
  bool Collect(int list);
  // One employee of the collection written into `table`: false when no
  // payslip was (nobody in the row, or a block that no longer holds the
  // chosen employees: Aborted).
  bool CollectEmployee(int row, int list, core::TRadkySloupceSes& table, bool name_overflow);
  // The holiday hours of the run settings for the employee written next.
  void AdjustHoliday(master::Type_Kmen_obj& e, TPlainPayslipSettings& run);
  // A byte of the company parameters and the company's ID as a payslip
  // reads them: each looked up once a collection (a payslip asks a few
  // dozen times, each a lookup by name), as the parameters stay while it
  // runs; a collection starts with them read afresh.
  std::uint8_t ParameterByte(std::string_view key);
  template <TPlainPayslipName key>
  std::uint8_t ParameterByte() {
    return PlainPayslipParameterByte<key>(collection_, [this](std::string_view k) { return ParameterByte(k); });
  }
  const std::string& CompanyId();
  const TPlainPayslipListedCompany& ListedCompany();
  void ForgetParameters();
  VLTTableIndexFilter& view_;
  // Some dozen keys a run: kept in the order first asked, each with where
  // the key's text lay when it was asked (a literal of the writer's, found
  // again by where it lies before any text is compared).
  struct TParameterByte {
    std::string name;
    const char* seen;
    std::uint8_t byte;
  };
  std::vector<TParameterByte> parameter_bytes_;
  // This collection's number among all the collections of the program.
  std::uint64_t collection_ = 0;
  std::optional<std::string> company_id_;
  std::optional<TPlainPayslipListedCompany> listed_company_;
  std::vector<std::string> overflow_;
  // What writing a payslip fills besides its row, kept from one payslip to
  // the next instead of made for each.
  struct TWriterBuffers;
  std::unique_ptr<TWriterBuffers> buffers_;
  // The list a collection in the layout reads.
  int record_list_ = -1;
  // The records collected so far by a collection in the layout.
  int collected_ = 0;
};

// The columns of the job in the order the layout binds them.
void DeclarePlainPayslipColumns(printtemplates::TExtKovraSes& job);

// The layout builder and the report's slot for it.
void BuildPlainPayslipLayout(std::ostream& out);
using TPlainPayslipLayoutProc = void (*)(std::ostream&);

// Settings from the company parameters and the variant (the absolute value
// of the caller's variant; a negative one stores), as a run makes them.
void DecidePlainPayslipSettings(int given_variant);

// Rows, layout and parameters of a job over a loaded view (the settings
// already decided); false when the user aborted the collection. A job laid
// out once (`in_the_layout`, a stored run) collects in its layout and
// ends with EndCollection.
bool PreparePlainPayslipJob(VLTKovraSes& job, bool in_the_layout = false);

// The employee selection of a run over its own view when more than one
// employee passed the test: false when closed without a choice, else the
// new index list. Without one every employee who passed is printed.
using TPlainPayslipEmployeeChooser = std::function<bool(tableview::TExtTableIndexFilter& view, int& index_list)>;
TPlainPayslipEmployeeChooser SetPlainPayslipEmployeeChooser(TPlainPayslipEmployeeChooser chooser);

// The run: a variant below 1 (the negated variant of the e-mail
// distribution) stores one data-set member per employee instead of showing
// the payslips. The caller's view, when given, must be a plain payslip view;
// it keeps its rows and index lists after the free procedure.
void RunPlainPayslips(std::int32_t employee_id, tableview::TExtTableIndexFilter* view, int variant);
// The run over the employees of a caller's rows (their IDs in the rows'
// order), read from the period's files a block at a time into the run's own
// view, the caller's view untouched. False when the files cannot be read so
// (the shared master serves the views, or there is no wage-list file):
// nothing was run then, and the caller runs over its view instead.
bool RunPlainPayslipsOf(const std::vector<std::int32_t>& employee_ids, int variant);
void RunPlainPayslipsByAction(std::int32_t value);
void FreePlainPayslips();
[[nodiscard]] VLTKovraSes* PlainPayslipJob();
[[nodiscard]] VLTTableIndexFilter* PlainPayslipView();
[[nodiscard]] std::unique_ptr<printtemplates::IReportMemberSet>& PlainPayslipMemberSet();

}  // namespace pel::reports
