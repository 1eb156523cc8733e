#pragma once
// The employee in memory: one master record with its companion record, the
// items of both reached by key or numeric code through definition file 1,
// the computed items by code, the name helpers and the small record helpers.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenRecord.h"
#include "records/dfd/Data_obj.h"

namespace pel::core {
class TExtInfotext;
}

namespace pel::master {

// One month of the sickness-benefit reference period: row 0 the month
// before the reference year, rows 1-12 the reference year, row 13 the
// current month.
struct TPeriodTableRow {
  core::TYPOBDOBI period{};    // empty when both parts are 0
  std::int32_t amount = 0;     // assessment base of the month
  std::uint8_t days = 0;       // calendar days that count
  std::uint8_t excluded = 0;   // days in employment that do not count (computed)
  friend bool operator==(const TPeriodTableRow&, const TPeriodTableRow&) = default;
};
inline constexpr int kPeriodTableRows = 14;

// What the employee object asks of the personal-data record linked to it.
class IPersonalRecord {
 public:
  virtual ~IPersonalRecord() = default;
  // The item's text, trimmed; empty when the record has no such item.
  [[nodiscard]] virtual std::string PersonalItemText(std::string_view key) = 0;
  // The record's own address in a layout of params::FormatAddress.
  [[nodiscard]] virtual std::string AddressText(int layout) = 0;
  // Its items, asked through the employee ("PE..." keys).
  virtual bool GetItemByKey(std::string_view key, std::string& text, double& value) = 0;
  virtual bool SetItemByKey(std::string_view key, std::string_view text) = 0;
};

class Type_Kmen_obj;

// The employee's items that the payroll files above the master layer work
// out: the payroll program installs them at start; without them the items
// are empty and a department shows its number.
class IKmenDerivedItems {
 public:
  virtual ~IKmenDerivedItems() = default;
  [[nodiscard]] virtual std::string TerminationReasonLabel(Type_Kmen_obj& employee) = 0;
  // The month's gross wage, rounded.
  [[nodiscard]] virtual std::int64_t GrossWageOfMonthItem(Type_Kmen_obj& employee) = 0;
  // The name of a department of the employee's department list.
  [[nodiscard]] virtual bool DepartmentName(Type_Kmen_obj& employee, std::int32_t number, std::string& name) = 0;
};
// Installs the source (not owned; null: none) and gives the previous one.
IKmenDerivedItems* SetKmenDerivedItems(IKmenDerivedItems* items);

class Type_Kmen_obj : public records::Type_DataStdRec_obj {
 public:
  // Definition file 1, a zeroed record, no companion.
  Type_Kmen_obj();
  // Record bytes left undefined (no companion): only for a stream to read a
  // record into ImageForLoad() whole before anything else uses the object.
  explicit Type_Kmen_obj(ForOverwrite t);
  ~Type_Kmen_obj() override;
  // Employees come by the thousand: their memory is kept for the next load
  // (AllocateRecordMemory).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // An object whose record a stream reads next, into ImageForLoad(): its
  // bytes are undefined until then (no companion yet).
  [[nodiscard]] static std::unique_ptr<Type_Kmen_obj> CreateForLoad();

  // A copy of the image, normalised as if stored and read back, loaded with
  // a companion of its own.
  [[nodiscard]] static std::unique_ptr<Type_Kmen_obj> CreateFromRecord(const KmenImage& image);

  // Loads a record. With new_companion the object makes a companion of its
  // own (a copy of the image's, stamped with ID_ZAM, or zeros); without it
  // the object takes the image's companion as it is.
  void SetRecord(KmenImage image, bool new_companion);
  // The object's own image for a stream to read a record into in place (no
  // copy of 32 KB per employee on a load); RecordLoaded() then derives from
  // it what SetRecord derives, the companion taken as it is.
  [[nodiscard]] KmenImage& ImageForLoad() { return image_; }
  void RecordLoaded();
  void CopyRecordTo(KmenImage& out) const;
  [[nodiscard]] KmenImage Image() const;
  [[nodiscard]] bool HasRecord() const { return true; }

  // Typed access to the record's and the companion's fields.
  [[nodiscard]] FieldBytes m() { return image_.m(); }
  [[nodiscard]] FieldBytes m() const { return image_.m(); }
  [[nodiscard]] Kmen2Record* Companion() { return image_.companion.get(); }
  [[nodiscard]] const Kmen2Record* Companion() const { return image_.companion.get(); }

  [[nodiscard]] std::int32_t EmployeeId() const { return m().i32(kmen::ID_ZAM); }
  [[nodiscard]] std::int32_t PersonalNumber() const { return m().i32(kmen::OSCIS); }
  [[nodiscard]] std::uint8_t WorkStatus() const { return m().u8(kmen::PRACSTAV); }

  // ---- flags and small helpers ---------------------------------------------
  bool Cancelled = false;
  std::string CitizenshipCountryNumber = "000";
  std::uint8_t SpecMzl = 0;
  core::TYPOBDOBI BalancingPeriodStart{};
  core::TYPOBDOBI BalancingPeriodEnd{};

  [[nodiscard]] std::uint8_t CancelFlag() const { return m().u8(kmen::EINDIKACEZRUSENEVETY); }
  bool SetCancelFlag(std::uint8_t flag);
  void SetSpecMzl(std::uint8_t value) { SpecMzl = value; }
  // Exchanges two deduction rows (0-49) and numbers each by its index.
  void SwapDeductionRows(int a, int b);

  // What the payroll files hold for this employee while it is loaded (the
  // month's item lists): owned here, made and read by the upper layer.
  [[nodiscard]] core::TObject* MonthlyItems() const { return monthly_items_.get(); }
  void SetMonthlyItems(std::unique_ptr<core::TObject> items) { monthly_items_ = std::move(items); }
  // The same for the wage-list month tables and the output-item lists of
  // the year's result files.
  [[nodiscard]] core::TObject* WageListTables() const { return wage_lists_.get(); }
  void SetWageListTables(std::unique_ptr<core::TObject> tables) { wage_lists_ = std::move(tables); }
  [[nodiscard]] core::TObject* OutputItemLists() const { return output_items_.get(); }
  void SetOutputItemLists(std::unique_ptr<core::TObject> lists) { output_items_ = std::move(lists); }
  // The deduction rows last built from the record: the editable list and the
  // report list (made by the upper layer; building again replaces them).
  [[nodiscard]] core::TObject* EditableDeductionRows() const { return editable_deductions_.get(); }
  void SetEditableDeductionRows(std::unique_ptr<core::TObject> rows) { editable_deductions_ = std::move(rows); }
  [[nodiscard]] core::TObject* DeductionReportRows() const { return report_deductions_.get(); }
  void SetDeductionReportRows(std::unique_ptr<core::TObject> rows) { report_deductions_ = std::move(rows); }

  // The employee's deductions carried out this month (a deduction-file
  // list made by the upper layer); none until one is made.
  [[nodiscard]] core::TObject* MonthDeductions() const { return month_deductions_.get(); }
  void SetMonthDeductions(std::unique_ptr<core::TObject> list) { month_deductions_ = std::move(list); }
  // The employee's child-rebate list last built (made by the upper layer).
  [[nodiscard]] core::TObject* ChildRebateList() const { return child_rebates_.get(); }
  void SetChildRebateList(std::unique_ptr<core::TObject> list) { child_rebates_ = std::move(list); }
  // The standing wage items as rows, last built from the record (made by
  // the upper layer; building again replaces them).
  [[nodiscard]] core::TObject* WageItemRows() const { return wage_item_rows_.get(); }
  void SetWageItemRows(std::unique_ptr<core::TObject> rows) { wage_item_rows_ = std::move(rows); }
  // The salary and function history while it is loaded (made by the upper
  // layer); none until then.
  [[nodiscard]] core::TObject* SalaryHistory() const { return salary_history_.get(); }
  void SetSalaryHistory(std::unique_ptr<core::TObject> history) { salary_history_ = std::move(history); }
  // The employee's sick-pay compensation cases by month, as the upper
  // layer hangs them on the object: the first table or, with second, the
  // second one (a table set again frees the old one).
  [[nodiscard]] core::TObject* SickPayCases(bool second = false) const {
    return (second ? sick_pay_second_ : sick_pay_first_).get();
  }
  void SetSickPayCases(std::unique_ptr<core::TObject> table, bool second = false) {
    (second ? sick_pay_second_ : sick_pay_first_) = std::move(table);
  }
  // Sets flags[m - 1] to value for the whole months of the processing year
  // from `from` to `to`: a month counts from its first day (a later start
  // day moves to the next month) to its last (an earlier end to the month
  // before); without an end, or one in a later year, to December. A start
  // in an earlier year, or not after the start of an employment begun this
  // year, marks January to the processing month instead when the period
  // reaches no end within the processing months.
  void MarkMonthsInYear(core::TYPDATUM from, core::TYPDATUM to, std::uint8_t value,
                        std::array<std::uint8_t, 12>& flags);

  // ---- links to the other files of the period ------------------------------
  [[nodiscard]] std::uint16_t FPos() const { return m().u16(kmen::FPOS); }
  // core::RangeError for a position that a record number cannot hold
  // (above 65535 or negative); nothing is stored then.
  void SetFPos(std::int32_t position);
  [[nodiscard]] std::int32_t VfPos() const { return m().i32(kmen::VFPOS); }
  [[nodiscard]] std::int32_t MPPNM() const { return m().i32(kmen::MZLPOSPRVNINENULMES); }
  [[nodiscard]] std::uint16_t HfPos() const { return m().u16(kmen::HFPOS); }
  [[nodiscard]] std::uint8_t Mesp() const { return m().u8(kmen::MESP); }
  [[nodiscard]] std::int32_t Ppos() const { return m().i32(kmen::PPOS); }
  [[nodiscard]] std::int32_t PosMzlMinRok() const { return m().i32(kmen::MZLPOSMINROK); }
  void SetPosMzlMinRok(std::int32_t position) { m().set_i32(kmen::MZLPOSMINROK, position); }
  void SetCostCentre(std::int32_t centre) { m().set_i32(kmen::STREDZUCT, centre); }
  // The wage-list positions of month 1-12 (this year, last year); any other
  // month shows "Interní chyba" and gives -1.
  [[nodiscard]] std::int32_t VratMzlPosMes(int month) const;
  [[nodiscard]] std::int32_t VratMzlPosMesMinRok(int month) const;
  [[nodiscard]] std::uint8_t LoadMarker() const { return Cancelled ? 1 : 0; }
  // The byte after the employee ID (the concurrent-employment flag "3j"):
  // reports that confirm one employment's income leave such records out.
  [[nodiscard]] bool ExcludedFlag() const { return m().u8(kmen::SOUBEH) != 0; }
  std::uint8_t SetLoadMarker(std::uint8_t marker) {
    Cancelled = marker != 0;
    return marker;
  }
  [[nodiscard]] const std::string& CitizenshipCountryText() const { return CitizenshipCountryNumber; }
  // Cut to 42 characters into the companion record; nothing without one.
  void SetPreRegistrationGuid(std::string_view guid);

  // ---- names ---------------------------------------------------------------
  [[nodiscard]] std::string FullName(bool first_name_first) const;
  [[nodiscard]] std::string FullNameWithTitles(bool first_name_first);
  [[nodiscard]] std::string NameField() const { return m().text(kmen::JMENOIDX); }

  // ---- employment dates ------------------------------------------------------
  // Each reads its date item into out. An empty date stays empty and the
  // result is allow_empty; otherwise the result is true, and the day-before
  // variants give the previous calendar day.
  bool StartDate(bool allow_empty, core::TYPDATUM& out);
  bool EntryDate(bool allow_empty, core::TYPDATUM& out);
  bool EndDate(bool allow_empty, core::TYPDATUM& out);
  bool DateY67abc(bool allow_empty, core::TYPDATUM& out);
  bool DateY68abc(bool allow_empty, core::TYPDATUM& out);
  bool DayBeforeEndDate(bool allow_empty, core::TYPDATUM& out);
  bool DayBeforeDateY68abc(bool allow_empty, core::TYPDATUM& out);
  // The company's town, ", " and today's date, or the start of employment
  // when it is earlier or empty ("00.00.0000").
  [[nodiscard]] std::string PlaceAndDateText();

  // ---- sickness-benefit reference period ------------------------------------
  [[nodiscard]] const std::array<TPeriodTableRow, kPeriodTableRows>& PeriodTable() const { return period_table_; }
  void ClearPeriodTable();
  // Rows 1-12 (and row 0 when the start month Y41c/Y41d is set) from the
  // month items.
  void FillPeriodTable();
  // The first and last day of the reference period of an attachment whose
  // sick leave starts on d.
  void PeriodTableDates(core::TYPDATUM& from, core::TYPDATUM& to, core::TYPDATUM d);
  // Fills the table, holds it against the employment dates, works out the
  // excluded days and reports what does not agree to the protocol. mode 1
  // skips the sufficiency questions (report_only swaps modes 0 and 1); a
  // short employment asks for the probable income (hundredths of a crown).
  // shift -1, 0 or 1 compares against the previous, current or next period.
  // True when nothing was reported; false also when a month's days do not
  // agree and warn is off.
  [[nodiscard]] bool CheckPeriodTable(core::TExtInfotext& window, bool warn, bool report_only,
                                      std::int32_t& probable_income, std::uint8_t mode, int shift);

  // ---- address texts -----------------------------------------------------------
  // Layouts of params::FormatAddress: 1-3 the full address, 4 the street
  // line, 5 the postcode-and-town line.
  [[nodiscard]] std::string AddressText(int layout);
  [[nodiscard]] std::string AddressTextByCode(int layout);
  // The personal record's address when it has one, else the second address
  // when mail goes there (Y23e) and it is filled, else the permanent one.
  [[nodiscard]] std::string MailingAddressText(int layout);
  // The mailing address's street line (layout 4) and postcode-and-town line
  // (layout 5), its source chosen once for both.
  [[nodiscard]] std::pair<std::string, std::string> MailingAddressLines();
  [[nodiscard]] std::string StreetLine();
  [[nodiscard]] std::string StreetLineByCode();
  [[nodiscard]] std::string PostcodeTownLine();
  [[nodiscard]] std::string PostcodeTownLineByCode();
  [[nodiscard]] std::string AddressNumbers();
  [[nodiscard]] std::string AddressNumbersByCode();

  // The personal-data record linked to the employee (not owned; none: null).
  void SetPersonalRecord(IPersonalRecord* record) { personal_record_ = record; }
  [[nodiscard]] IPersonalRecord* PersonalRecord() const { return personal_record_; }
  // The further linked record of user-defined data ("PEUD..." keys; not owned).
  void SetUserDataRecord(records::Type_Data_obj* record) { user_data_record_ = record; }
  [[nodiscard]] records::Type_Data_obj* UserDataRecord() const { return user_data_record_; }
  // The work schedule the schedule assignment attached (owned by the
  // schedule list it came from; null: none). The master layer keeps it as a
  // plain record because the schedules sit in the layer above.
  [[nodiscard]] records::Type_Data_obj* WorkSchedule() const { return work_schedule_; }
  void SetWorkSchedule(records::Type_Data_obj* schedule) { work_schedule_ = schedule; }

  // ---- item access ---------------------------------------------------------
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override;
  [[nodiscard]] std::span<std::uint8_t> SecondaryBuffer(const records::Type_Udaj_spec_obj& spec) override;
  // Items of array fields: the occurrence (1 = first element) picks the element.
  [[nodiscard]] std::uint8_t* ItemAddress(const records::Type_Udaj_spec_obj& spec) override;
  // The record's ReadItemValue, a number of a single field read where it
  // lies: a run reads some hundred values an employee. It gives what the
  // read of every record gives (which answers through this one's lookups).
  [[nodiscard]] bool ReadItemValue(const records::Type_Udaj_spec_obj& spec, double& value);
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool GetItem(std::string_view key, int code, double& value, std::string& text,
               int occurrence) override;
  bool GetItemValueByKey(std::string_view key, double& value) override;
  bool GetItemValueByCode(int code, int occurrence, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  bool SetItemByCode(int code, int occurrence, std::string_view text) override;
  // The display of items whose format depends on the record (definitions
  // flagged 8): the type and picture that hold for this record.
  void ApplyRecordFormat(records::Type_Udaj_spec_obj& spec) const;

 private:
  struct ResolvedItem;

 public:
  // A key read from every record of a run (a report's column): its
  // definition is looked for on the first read and again only once the
  // definition files changed, not by each record's read. A read gives what
  // GetItemByKey, ItemValue and ItemText give for the key. It belongs to one
  // thread, as the reads that decide its format from the records do.
  class KeyedItem {
   public:
    explicit KeyedItem(std::string_view key);
    ~KeyedItem();
    KeyedItem(KeyedItem&&) noexcept;
    KeyedItem& operator=(KeyedItem&&) noexcept;
    [[nodiscard]] const std::string& Key() const { return key_; }
    bool Read(Type_Kmen_obj& record, std::string& text, double& value);
    [[nodiscard]] double Value(Type_Kmen_obj& record);
    [[nodiscard]] std::string Text(Type_Kmen_obj& record);

   private:
    friend class Type_Kmen_obj;
    std::string key_;
    bool by_search_ = false;  // keys a linked record answers ("PE...")
    std::uint64_t generation_ = 0;
    std::unique_ptr<ResolvedItem> resolved_;
  };

 private:
  void DeriveBalancingPeriod();
  // A single field inside its record, found from its position (null: any
  // other item, which ItemAddress checks and finds).
  [[nodiscard]] std::uint8_t* FieldAddress(const records::Type_Udaj_spec_obj& spec);
  // GetItemByKey and GetItem; without text a definition's item gives its
  // value alone (the computed items still make their text).
  bool ReadByKey(std::string_view key, std::string* text, double& value);
  bool ReadByCode(std::string_view key, int code, int occurrence, std::string* text, double& value);
  // What a key or a code of definition file 1 reaches, found once per
  // thread and definition set (null: too many asked; the search as before).
  [[nodiscard]] const ResolvedItem* ResolvedKey(std::string_view key);
  [[nodiscard]] const ResolvedItem* ResolvedCode(int code, int occurrence);
  // The resolved item's value, and its text when text is given.
  bool ReadResolved(const ResolvedItem& item, std::string* text, double& value);
  // The same of a single field in its own format where it lies; false,
  // nothing read, where the field is not inside its record or a value is
  // to be read from a text.
  bool ReadDirect(const ResolvedItem& item, std::string* text, double& value);
  [[nodiscard]] const std::uint8_t* DirectAddress(const ResolvedItem& item);
  void Resolve(std::string_view key, ResolvedItem& item);
  bool ReadKeyed(KeyedItem& item, std::string* text, double& value);
  [[nodiscard]] std::string ItemOrEmpty(int code);
  [[nodiscard]] std::string JoinedWithSlash(int first, int second);
  bool DateItem(std::string_view key, bool allow_empty, bool day_before, core::TYPDATUM& out);
  struct AddressParts {
    std::string street, house, orientation, town, postcode;
  };
  // The parts in the order of AddressParts, trimmed as ItemText gives them.
  [[nodiscard]] AddressParts AddressOf(std::span<KeyedItem, 5> items);
  [[nodiscard]] AddressParts PermanentAddress();
  [[nodiscard]] AddressParts PermanentAddressByCode();
  [[nodiscard]] AddressParts SecondAddress();
  // The mailing address in each of `layouts` into `texts` (as many).
  void MailingAddressInto(std::span<const int> layouts, std::span<std::string> texts);
  // With probe it only tells whether the key is one of the computed items
  // (reading nothing of the record, text and value left alone).
  // One computed item's answer and the function of the table that gives it
  // (found, when probing, for a key of the table).
  struct ComputedRow;
  using ComputedFn = bool (*)(ComputedRow&);
  bool ComputedItem(std::string_view key, std::string& text, double& value, bool probe = false,
                    ComputedFn* found = nullptr);
  bool ReadComputed(ComputedFn fn, std::string_view key, std::string& text, double& value);
  bool SetComputedItem(std::string_view key, std::string_view text, bool& result);
  [[nodiscard]] std::string BirthNumberWithSlash() const;
  [[nodiscard]] std::string InsuranceNumberWithSlash() const;
  void AskProbableIncome(const std::string& who, int min_days, std::int32_t& probable_income);

  KmenImage image_;
  std::unique_ptr<core::TObject> monthly_items_;
  std::unique_ptr<core::TObject> wage_lists_;
  std::unique_ptr<core::TObject> output_items_;
  IPersonalRecord* personal_record_ = nullptr;
  records::Type_Data_obj* user_data_record_ = nullptr;
  records::Type_Data_obj* work_schedule_ = nullptr;
  std::array<TPeriodTableRow, kPeriodTableRows> period_table_{};
  std::unique_ptr<core::TObject> editable_deductions_;
  std::unique_ptr<core::TObject> report_deductions_;
  std::unique_ptr<core::TObject> child_rebates_;
  std::unique_ptr<core::TObject> month_deductions_;
  std::unique_ptr<core::TObject> wage_item_rows_;
  std::unique_ptr<core::TObject> salary_history_;
  std::unique_ptr<core::TObject> sick_pay_first_;
  std::unique_ptr<core::TObject> sick_pay_second_;
};

}  // namespace pel::master
