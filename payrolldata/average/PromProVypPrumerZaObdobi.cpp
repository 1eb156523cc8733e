#include "payrolldata/average/PromProVypPrumerZaObdobi.h"

#include <algorithm>
#include <string>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"

namespace pel::payrolldata {

using core::TYPOBDOBI;

namespace {
constexpr TYPOBDOBI kEmptyPeriod{0, 0};
// Wage-list tables and items the average reads.
constexpr int kAmountTable = 5008;
constexpr int kAmountSlot = 1;
constexpr int kHoursTable = 5010;
constexpr int kHoursSlot = 0;
constexpr int kHoursItem = 36;
constexpr double kWeeksPerMonth = 4.348;

void check_place(int place, int capacity) {
  if (place < 1 || place > capacity)
    throw core::RangeError("Průměr za období: místo měsíce " + std::to_string(place) + " mimo 1-" +
                           std::to_string(capacity));
}
}  // namespace

// ---- the span -----------------------------------------------------------------------

Type_PromProVypPrumerZaObdobi_obj::Type_PromProVypPrumerZaObdobi_obj() { ResetMonths(); }

TYPOBDOBI Type_PromProVypPrumerZaObdobi_obj::StartPeriod() const {
  return previous_year_used_ ? first_start_ : second_start_;
}

TYPOBDOBI Type_PromProVypPrumerZaObdobi_obj::EndPeriod() const {
  return processed_year_used_ ? second_end_ : first_end_;
}

void Type_PromProVypPrumerZaObdobi_obj::ResetMonths() {
  for (int i = 0; i < capacity_; ++i) months_[static_cast<std::size_t>(i)] = kEmptyPeriod;
  month_count_ = 0;
  averaging_.fill(false);
}

void Type_PromProVypPrumerZaObdobi_obj::MarkAveragingItems(TExtObjectListNazMPol& items) {
  for (int n = kFirstItem; n <= kLastItem; ++n) {
    const Type_NazMPol_obj* item = items.FindByNumber(n);
    if (item && item->PruZP() == 0) averaging_[static_cast<std::size_t>(n - kFirstItem)] = true;
  }
}

void Type_PromProVypPrumerZaObdobi_obj::addRun(TYPOBDOBI start, TYPOBDOBI end, int& n) {
  for (int m = start.MES; m <= end.MES; ++m) {
    ++n;
    check_place(n, capacity_);
    months_[static_cast<std::size_t>(n - 1)] = TYPOBDOBI{static_cast<std::uint8_t>(m), start.ROK};
  }
}

void Type_PromProVypPrumerZaObdobi_obj::SetProm(TExtObjectListNazMPol& items, bool previous_year_used,
                                                bool processed_year_used, TYPOBDOBI first_start,
                                                TYPOBDOBI first_end, TYPOBDOBI second_start,
                                                TYPOBDOBI second_end) {
  previous_year_used_ = previous_year_used;
  processed_year_used_ = processed_year_used;
  first_start_ = first_start;
  first_end_ = first_end;
  second_start_ = second_start;
  second_end_ = second_end;
  ResetMonths();
  // A span longer than the month places is refused before a place is
  // written: the months of the span and the employee's figures correspond
  // place by place.
  const auto run_length = [](TYPOBDOBI start, TYPOBDOBI end) { return std::max(0, end.MES - start.MES + 1); };
  const int months = run_length(first_start, first_end) + run_length(second_start, second_end);
  if (months > capacity_)
    throw core::RangeError("Období pro výpočet průměru má " + std::to_string(months) + " měsíců, nejvýše " +
                           std::to_string(capacity_));
  int n = 0;
  addRun(first_start, first_end, n);
  addRun(second_start, second_end, n);
  month_count_ = static_cast<std::uint8_t>(n);
  MarkAveragingItems(items);
}

TYPOBDOBI Type_PromProVypPrumerZaObdobi_obj::Month(int place) const {
  check_place(place, capacity_);
  return months_[static_cast<std::size_t>(place - 1)];
}

bool Type_PromProVypPrumerZaObdobi_obj::IsAveragingItem(int n) const {
  if (n < kFirstItem || n > kLastItem)
    throw core::RangeError("Průměr za období: mzdová položka " + std::to_string(n) + " mimo 10-96");
  return averaging_[static_cast<std::size_t>(n - kFirstItem)];
}

// ---- one employee -------------------------------------------------------------------

void Type_KmenPromProVypPrumerZaObdobi_obj::Clear() {
  for (int i = 0; i < capacity_; ++i) {
    month_amounts_[static_cast<std::size_t>(i)] = 0;
    month_hours_[static_cast<std::size_t>(i)] = 0;
  }
  total_amount_ = total_hours_ = hourly_average_ = monthly_average_ = reduced_monthly_average_ = 0;
}

double Type_KmenPromProVypPrumerZaObdobi_obj::MonthAmount(int place) const {
  check_place(place, capacity_);
  return month_amounts_[static_cast<std::size_t>(place - 1)];
}

double Type_KmenPromProVypPrumerZaObdobi_obj::MonthHours(int place) const {
  check_place(place, capacity_);
  return month_hours_[static_cast<std::size_t>(place - 1)];
}

WageListValueReader WageListValueReaderOf(master::Type_Kmen_obj& employee) {
  return [&employee](int month, int slot, int item, int table, int year) {
    return WageListValueByCode(employee, month, slot, item, table, year);
  };
}

void Type_KmenPromProVypPrumerZaObdobi_obj::addRun(const Type_PromProVypPrumerZaObdobi_obj& span,
                                                    TYPOBDOBI start, TYPOBDOBI end, int year_selector,
                                                    const WageListValueReader& read, int& place) {
  using Span = Type_PromProVypPrumerZaObdobi_obj;
  for (int m = start.MES; m <= end.MES; ++m) {
    ++place;
    check_place(place, capacity_);
    const auto i = static_cast<std::size_t>(place - 1);
    for (int n = Span::kFirstItem; n <= Span::kLastItem; ++n)
      if (span.IsAveragingItem(n))
        month_amounts_[i] = core::StoreAsReal48(month_amounts_[i] + read(m, kAmountSlot, n, kAmountTable, year_selector));
    month_hours_[i] = core::StoreAsReal48(read(m, kHoursSlot, kHoursItem, kHoursTable, year_selector));
    total_amount_ = core::StoreAsReal48(total_amount_ + month_amounts_[i]);
    total_hours_ = core::StoreAsReal48(total_hours_ + month_hours_[i]);
  }
}

void Type_KmenPromProVypPrumerZaObdobi_obj::Compute(const Type_PromProVypPrumerZaObdobi_obj& span,
                                                     master::Type_Kmen_obj& employee,
                                                     const WageListValueReader& read,
                                                     std::uint8_t reduction_percent) {
  Clear();
  int place = 0;
  addRun(span, span.FirstRunStart(), span.FirstRunEnd(), 1, read, place);
  addRun(span, span.SecondRunStart(), span.SecondRunEnd(), 0, read, place);
  if (total_hours_ != 0) hourly_average_ = core::StoreAsReal48(total_amount_ / total_hours_);
  // Item 28, the actual week: by name, since the definitions' code 28 lies
  // over the legal week, and in hours, since the record keeps hundredths.
  const double weekly_hours = employee.m().i16(master::kmen_items::ActualWeeklyHours) / 100.0;
  monthly_average_ = core::StoreAsReal48(weekly_hours * hourly_average_ * kWeeksPerMonth);
  reduced_monthly_average_ = core::StoreAsReal48(monthly_average_ * reduction_percent / 100.0);
}

void Type_KmenPromProVypPrumerZaObdobi_obj::Compute(const Type_PromProVypPrumerZaObdobi_obj& span,
                                                     master::Type_Kmen_obj& employee,
                                                     const WageListValueReader& read) {
  params::TParam* p = params::CompanyParamsOrNull();
  const std::uint8_t percent = p ? params::MemU8(p->RecordBuffer(), params::item::P122) : 0;
  Compute(span, employee, read, percent);
}

}  // namespace pel::payrolldata
