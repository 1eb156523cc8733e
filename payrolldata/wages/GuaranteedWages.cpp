/*
 * Builds the guaranteed wages by group for a year from the statutory values and raises an
 * employee's hourly rate by them. One table feeds both the list in memory, filled by Load, and the
 * eight records of a new file. The hourly rate has two forms: records hold it as an integer in
 * hundredths, while the table and the getter give it as a double in whole units. The raise looks
 * its group up in the list, so the list has to be loaded first.
 */
#include "payrolldata/wages/GuaranteedWages.h"

#include <optional>
#include <string>

#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "core/statutory/statutory_values.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/zarmz.h"

namespace pel::payrolldata {


namespace {
TPayrollFileSpec WageSpec() {
  return {.file_name = "MZ_ZARMZ.TAB", .record_length = kZarucMzdRecordLength,
          .display_names = {"Zaručené mzdy", "Zaručených mezd", "Zaručeným mzdám"},
          .read_error_text = InconsistentReadText("zaručené mzdy"),
          .write_error_text = InconsistentWriteText("zaručené mzdy")};
}
}  // namespace

// Entry i belongs to group i + 1, and entries without a level stay zero, which readers take as no
// group. The statutory hourly value is in hundredths, so 11250 becomes 112.5. There may be no more
// than eight levels, the size of the table.
std::array<TZarucMinMzdaRec, 8> GuaranteedWageTable(int year) {
  std::array<TZarucMinMzdaRec, 8> table{};
  const std::optional<core::statutory::GuaranteedPayLevels> levels = core::statutory::guaranteed_pay_levels(year);
  // A year without levels (the next year opened before its values are
  // added) gives none: the raise then falls back on the minimum wage, whose
  // own lookup reports the missing year when it is needed.
  if (!levels) return table;
  for (std::size_t i = 0; i < levels->level.size(); ++i)
    table[i] = {levels->level[i].monthly, levels->level[i].hourly / 100.0};
  return table;
}

// Looks the key up in a fixed table of functions and lets the one found fill both text and value.
// An unknown key gives false with the text empty and the value 0, never what the caller had in
// them before.
bool Type_ZarucMzd_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // The functions in the table are plain pointers and cannot capture, so everything they work on
  // is handed to them in this struct.
  struct Get {
    const Type_ZarucMzd_obj& r;
    std::string& text;
    double& value;
  };
  // The group and the monthly rate are whole numbers, the hourly rate has
  // two decimals.
  static constexpr auto whole = [](Get& g, double v) {
    g.value = v;
    g.text = std::to_string(static_cast<std::int64_t>(v));
  };
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
      {"ZSkup", [](Get& g) { whole(g, g.r.GetGroup()); }},
      {"ZSzM", [](Get& g) { whole(g, g.r.GetMonthlyRate()); }},
      {"ZSzH",
       [](Get& g) {
         g.value = g.r.GetHourlyRate();
         // Width 0 would pad the text away to nothing.
         g.text = core::FormatRealFixed(0, 2, false, g.value);
       }},
  });
  text.clear();
  value = 0;
  const auto* item = kItems.Find(key);
  if (item == nullptr) return false;
  Get get{*this, text, value};
  item->fn(get);
  return true;
}

static_assert(zarmz::kSize == kZarucMzdRecordLength, "a group is its layout's length");

double Type_ZarucMzd_obj::GetHourlyRate() const { return record_.i32(zarmz::SZH) / 100.0; }
std::uint8_t Type_ZarucMzd_obj::GetGroup() const { return record_.u8(zarmz::SKUP); }
std::int32_t Type_ZarucMzd_obj::GetMonthlyRate() const { return record_.i32(zarmz::SZM); }
// The hourly rate is expected in hundredths, unlike what GetHourlyRate returns: after Set with
// 11250 it gives 112.5. The monthly rate is stored as it is given.
void Type_ZarucMzd_obj::Set(std::uint8_t group, std::int32_t monthly, std::int32_t hourly) {
  record_.set(zarmz::SKUP, group);
  record_.set(zarmz::SZM, monthly);
  record_.set(zarmz::SZH, hourly);
}

// Year 0 stands for the year of the company's parameters, or for kProcessingYear when there are
// none.
TExtObjectListZarucMzd::TExtObjectListZarucMzd(std::uint8_t mode, int year)
    : TPayrollRecordList<Type_ZarucMzd_obj>(WageSpec()), mode_(mode), year_(year) {
  if (year_ == 0) {
    params::TParam* p = params::CompanyParamsOrNull();
    year_ = p != nullptr ? p->GetYear() : base::kProcessingYear;
  }
}
// Virtual calls made from here still reach this class's methods, which they no longer would from
// the base's destructor.
TExtObjectListZarucMzd::~TExtObjectListZarucMzd() { CloseFile(); }

// The groups come from the statutory table and not from the records of the file. NotLoaded is
// returned even when groups were added, so Count tells whether there are some.
core::LoadResult TExtObjectListZarucMzd::Load(core::TItemFilter filter) {
  (void)core::TExtObjectList::Load(filter);
  // Whatever the base's Load has put into the list must go, or those groups would stand beside the
  // ones added below.
  Clear();
  const auto table = GuaranteedWageTable(year_);
  for (int i = 1; i <= core::statutory::kGuaranteedPayLevelCount; ++i) {
    const TZarucMinMzdaRec& e = table[static_cast<std::size_t>(i - 1)];
    if (e.SAZBA_MES == 0) continue;  // a year without levels has no groups
    auto r = std::make_unique<Type_ZarucMzd_obj>();
    // Dividing by 100 and multiplying again is not exact in binary: 0.29 * 100 comes out slightly
    // below 29 and would be cut to 28. Rounding restores the hundredths.
    r->Set(static_cast<std::uint8_t>(i), e.SAZBA_MES, core::RoundHalfAwayToInt(e.SAZBA_HOD * 100));
    // The filter gets the group's place in the table counted from 0, which is not its index in the
    // list once a group has been left out. A rejected item is freed with r.
    if (!filter || filter(r.get(), i - 1)) Add(std::move(r));
  }
  return core::LoadResult::NotLoaded;
}

std::unique_ptr<core::TObject> TExtObjectListZarucMzd::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  Type_ZarucMzd_obj::Buffer raw{};
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  return std::make_unique<Type_ZarucMzd_obj>(raw);
}

bool TExtObjectListZarucMzd::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  Type_ZarucMzd_obj::Buffer raw{};
  // The cast is unchecked, so the list may hold nothing but items of this type.
  static_cast<Type_ZarucMzd_obj&>(item).GetRecord(raw);
  return stream.WriteRawRecord(raw, n);
}

bool TExtObjectListZarucMzd::SaveAll() {
  // Group 0 marks an item that is not in use; it is not kept in the file.
  return SaveKeptItems([](core::TObject& item) { return static_cast<Type_ZarucMzd_obj&>(item).GetGroup() != 0; });
}

void TExtObjectListZarucMzd::WriteNewFileHeader() { (void)WriteInitialContent(); }

// Writes eight records whatever the year holds, since the file has a fixed place for each group.
// Groups above the number of levels, and all groups of a year without levels, get their number
// with zero rates. It stops with false at the first failed write.
bool TExtObjectListZarucMzd::WriteInitialContent() {
  TPayrollFileStream* stream = GetFileStream();
  if (!stream || !stream->IsWritable()) return false;
  const auto table = GuaranteedWageTable(year_);
  for (int i = 1; i <= 8; ++i) {
    const TZarucMinMzdaRec& e = table[static_cast<std::size_t>(i - 1)];
    Type_ZarucMzd_obj r;
    if (i <= core::statutory::kGuaranteedPayLevelCount)
      r.Set(static_cast<std::uint8_t>(i), e.SAZBA_MES, core::RoundHalfAwayToInt(e.SAZBA_HOD * 100));
    else r.Set(static_cast<std::uint8_t>(i), 0, 0);
    if (!WriteRecord(*stream, i, r)) return false;
  }
  (void)stream->SeekRecord(9);
  // The position is now at record 9, so anything an older, longer file had behind the eight groups
  // is cut off.
  stream->TruncateAtPosition();
  return true;
}

Type_ZarucMzd_obj* TExtObjectListZarucMzd::FindByGroup(int group) const {
  if (group == 0) return nullptr;
  return FindFirst([group](const Type_ZarucMzd_obj& r) { return r.GetGroup() == group; });
}

// Of equal rates the first one wins. As the comparison starts from 0, a list that is empty or has
// only zero rates gives null.
Type_ZarucMzd_obj* TExtObjectListZarucMzd::HighestRate() const {
  Type_ZarucMzd_obj* best = nullptr;
  double top = 0;
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_ZarucMzd_obj*>(Items(i));
    if (r->GetHourlyRate() > top) {
      top = r->GetHourlyRate();
      best = r;
    }
  }
  return best;
}

void TExtObjectListZarucMzd::BuildCodeList() {
  // One entry more than there are groups, because entry 0 is the choice of no group. Groups 1 and
  // 2 give the codes 0, 1 and 2.
  SetCodeListLength(Count() + 1, -1);
  SetCodeListItem(0, "0", -1);
  for (int i = 0; i < Count(); ++i)
    SetCodeListItem(i + 1, std::to_string(static_cast<Type_ZarucMzd_obj*>(Items(i))->GetGroup()), -1);
}

// If the group is not in the list, the highest rate is used instead but not_found stays true, so a
// caller can tell a real match from a substitute. Both are converted to the weekly hours.
double GuaranteedWageForLevel(const TExtObjectListZarucMzd* list, int category, bool& not_found,
                              double weekly_hours, bool has_wage_classification) {
  not_found = true;
  if (!list) return 0;
  const int group = GuaranteedWageGroup(category, has_wage_classification);
  double rate = 0;
  if (const Type_ZarucMzd_obj* r = list->FindByGroup(group)) {
    not_found = false;
    rate = r->GetHourlyRate();
  } else if (const Type_ZarucMzd_obj* top = list->HighestRate()) {
    rate = top->GetHourlyRate();
  } else {
    // An empty table has no rate to fall back on.
    return 0;
  }
  return HourlyRateForWeeklyHours(rate, weekly_hours);
}

void RaiseToGuaranteedWage(const TExtObjectListZarucMzd* list, int kind, int sub_kind, int category,
                           std::uint8_t unused, double weekly_hours, bool& not_found, double& rate,
                           bool has_wage_classification, int processing_year) {
  // Without a rate there is nothing to raise, and not_found keeps the value the caller gave it.
  if (rate <= 0) return;
  not_found = false;
  if (kind == 0 || (kind == 3 && (sub_kind == 0 || sub_kind == 3))) {
    const double g = GuaranteedWageForLevel(list, category, not_found, weekly_hours, has_wage_classification);
    if (rate >= g) return;
    // Only a rate of the employee's own group is taken over. A substitute merely serves as a
    // threshold: with 200 as the highest rate, a minimum wage of 110 and a rate of 100, the result
    // is 110 and not 200, and a rate of 150 stays as it is.
    if (!not_found) {
      rate = g;
      return;
    }
  }
  const double m = MinHourlyWageForWeeklyHours(unused, weekly_hours, processing_year);
  if (rate < m) rate = m;
}

}  // namespace pel::payrolldata
