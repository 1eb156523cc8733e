#pragma once
// The working objects of the average earnings over a chosen span of months:
// the span (two runs of months, the previous year's and the processed
// year's, at most twelve months together, and the wage items that count for
// the average) and one employee's values over it. Neither is stored.

#include <array>
#include <cstdint>
#include <functional>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TObject.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

class TExtObjectListNazMPol;

class Type_PromProVypPrumerZaObdobi_obj : public core::TObject {
 public:
  static constexpr int kCapacity = 12;
  static constexpr int kFirstItem = 10;
  static constexpr int kLastItem = 96;

  Type_PromProVypPrumerZaObdobi_obj();

  // The first month of the span and its last one, for the report's heading.
  [[nodiscard]] core::TYPOBDOBI StartPeriod() const;
  [[nodiscard]] core::TYPOBDOBI EndPeriod() const;
  void ResetMonths();
  // Items 10 to 96 whose "PruZP" is "A" count for the average.
  void MarkAveragingItems(TExtObjectListNazMPol& items);
  // A run adds the months from its start month to its end month, all in its
  // start's year (none when the end lies before the start). More than
  // twelve months together raise core::RangeError.
  void SetProm(TExtObjectListNazMPol& items, bool previous_year_used, bool processed_year_used,
               core::TYPOBDOBI first_start, core::TYPOBDOBI first_end, core::TYPOBDOBI second_start,
               core::TYPOBDOBI second_end);

  // Month place 1 to 12; range error outside.
  [[nodiscard]] core::TYPOBDOBI Month(int place) const;
  [[nodiscard]] int MonthCount() const { return month_count_; }
  // Item 10 to 96; range error outside.
  [[nodiscard]] bool IsAveragingItem(int n) const;

  [[nodiscard]] bool PreviousYearUsed() const { return previous_year_used_; }
  [[nodiscard]] bool ProcessedYearUsed() const { return processed_year_used_; }
  [[nodiscard]] core::TYPOBDOBI FirstRunStart() const { return first_start_; }
  [[nodiscard]] core::TYPOBDOBI FirstRunEnd() const { return first_end_; }
  [[nodiscard]] core::TYPOBDOBI SecondRunStart() const { return second_start_; }
  [[nodiscard]] core::TYPOBDOBI SecondRunEnd() const { return second_end_; }

 private:
  void addRun(core::TYPOBDOBI start, core::TYPOBDOBI end, int& n);

  std::uint8_t capacity_ = kCapacity;
  bool previous_year_used_ = false;
  bool processed_year_used_ = false;
  core::TYPOBDOBI first_start_{}, first_end_{}, second_start_{}, second_end_{};
  std::array<core::TYPOBDOBI, kCapacity> months_{};
  std::uint8_t month_count_ = 0;
  std::array<bool, kLastItem - kFirstItem + 1> averaging_{};
};

// A value of the employee's wage list: month, slot, item number, item table
// and year selector (0 the processed year, 1 the previous one); 0 when the
// month has no wage list or the list no such item. The master record's
// wage-list access answers it.
using WageListValueReader =
    std::function<double(int month, int slot, int item, int table, int year_selector)>;
// The reader over the employee's loaded wage lists (WageListValueByCode:
// the lists are kept by place, SpecMzl 2).
[[nodiscard]] WageListValueReader WageListValueReaderOf(master::Type_Kmen_obj& employee);

class Type_KmenPromProVypPrumerZaObdobi_obj : public core::TObject {
 public:
  static constexpr int kCapacity = 12;
  Type_KmenPromProVypPrumerZaObdobi_obj() = default;

  void Clear();
  // The employee's values over the span: per month the sum of the averaging
  // items (table 5008, slot 1) and the hours (item 36 of table 5010, slot 0),
  // the totals, the hourly average, the monthly average over the master
  // record's weekly hours (item 28) and that reduced by the company's P122.
  void Compute(const Type_PromProVypPrumerZaObdobi_obj& span, master::Type_Kmen_obj& employee,
               const WageListValueReader& read);
  // The same with the percentage given (P122 as the parameters hold it).
  void Compute(const Type_PromProVypPrumerZaObdobi_obj& span, master::Type_Kmen_obj& employee,
               const WageListValueReader& read, std::uint8_t reduction_percent);

  // Month place 1 to 12; range error outside.
  [[nodiscard]] double MonthAmount(int place) const;
  [[nodiscard]] double MonthHours(int place) const;
  [[nodiscard]] double TotalAmount() const { return total_amount_; }
  [[nodiscard]] double TotalHours() const { return total_hours_; }
  [[nodiscard]] double HourlyAverage() const { return hourly_average_; }
  [[nodiscard]] double MonthlyAverage() const { return monthly_average_; }
  [[nodiscard]] double ReducedMonthlyAverage() const { return reduced_monthly_average_; }

 private:
  void addRun(const Type_PromProVypPrumerZaObdobi_obj& span, core::TYPOBDOBI start, core::TYPOBDOBI end,
              int year_selector, const WageListValueReader& read, int& place);

  std::uint8_t capacity_ = kCapacity;
  // Amounts are kept as 6-byte reals, as the program always held them.
  std::array<double, kCapacity> month_amounts_{};
  std::array<double, kCapacity> month_hours_{};
  double total_amount_ = 0;
  double total_hours_ = 0;
  double hourly_average_ = 0;
  double monthly_average_ = 0;
  double reduced_monthly_average_ = 0;
};

}  // namespace pel::payrolldata
