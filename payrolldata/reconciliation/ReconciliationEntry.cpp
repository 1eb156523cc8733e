#include "payrolldata/reconciliation/ReconciliationEntry.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <set>

#include "core/app/birth_numbers.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kEntryLfCr = "\n\r";
constexpr std::int64_t kEntryInt32Max = std::numeric_limits<std::int32_t>::max();

// A text's number; 0 for a text that is none.
std::int64_t EntryNumber(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

template <std::size_t N>
std::string EntryLineByFirstChar(const char* const (&lines)[N], const std::string& item_text) {
  // The first of "0" .. "12" that begins as the item does gives the position.
  if (item_text.empty()) return {};
  for (int i = 0; i <= 12; ++i)
    if (std::to_string(i)[0] == item_text[0]) return i < static_cast<int>(N) ? lines[i] : std::string();
  return {};
}

template <std::size_t N>
std::string EntryLineStartingWith(const char* const (&lines)[N], const std::string& item_text) {
  if (item_text.empty()) return {};
  for (const char* l : lines)
    if (l[0] == item_text[0]) return l;
  return {};
}

std::string EntryMonthCountLine(const std::string& item_text) {
  const std::int64_t v = EntryNumber(item_text);
  return item_text == std::to_string(v) && v >= 0 && v <= 12 ? item_text : std::string();
}

std::string EntryFirstChar(const std::string& line) { return line.empty() ? std::string() : line.substr(0, 1); }

std::int32_t EntryTaxYear() { return kRzdTaxYear; }

std::int32_t EntrySpouseYearly() { return core::statutory::spouse_credit(EntryTaxYear()).value_or(0); }

core::statutory::SettlementDeductionCaps EntryCaps() {
  return core::statutory::settlement_deduction_caps(EntryTaxYear())
      .value_or(core::statutory::SettlementDeductionCaps{});
}

// One store step: the item and the text it takes; a failure names them.
class TEntryStore {
 public:
  TEntryStore(const TRzdEntry& entry, Type_RZD_obj& record) : entry_(entry), record_(record) {}
  int stage = 0;
  std::optional<TRzdStoreFailure> failure;

  bool Text(int item, const std::string& text) { return Raw(item, core::TrimSpaces(text)); }
  bool Raw(int item, const std::string& text) {
    if (failure) return false;
    if (!SetRzdItem(record_, item, text)) failure = TRzdStoreFailure{stage, text};
    return !failure;
  }
  bool Flag(int item, bool on) { return Raw(item, on ? "1" : "0"); }
  // A limited number field: empty is 0, above the limit the limit.
  bool EntryNumber(int item, const std::string& text) {
    std::string t = core::TrimSpaces(text);
    if (t.empty()) t = "0";
    const std::int64_t limit = RzdFieldLimit(entry_, item);
    if (payrolldata::EntryNumber(t) > limit) t = std::to_string(limit);
    return Raw(item, t);
  }
  bool EntryFail(const std::string& text) {
    if (!failure) failure = TRzdStoreFailure{stage, text};
    return false;
  }

 private:
  const TRzdEntry& entry_;
  Type_RZD_obj& record_;
};

}  // namespace

// ---- derived values ------------------------------------------------------------------

std::string SumText(const std::string* first, std::size_t count) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += EntryNumber(first[i]);
  return std::to_string(sum);
}

std::string IncomeTotal(const std::array<std::string, 6>& column) { return SumText(column.data(), column.size()); }

// The entry's savings fields in the order of kRzdSavingsItems: the first
// two are the products with a state contribution.
std::string PensionSavingsDeductible(const TRzdEntry& e) {
  return std::to_string(
      DeductiblePensionContributions(EntryNumber(e.savings[0]) + EntryNumber(e.savings[1]), EntryTaxYear()));
}

std::int64_t PensionSavingsThreshold() { return EntryCaps().pension_own_threshold; }

std::string PensionSavingsAboveCaption() {
  return "Z toho penzijní připojištění a spoření nad " + std::to_string(PensionSavingsThreshold()) + " Kč";
}

std::string SavingsTotal(const TRzdEntry& e) {
  return std::to_string(EntryNumber(PensionSavingsDeductible(e)) +
                        EntryNumber(SumText(e.savings.data() + 2, e.savings.size() - 2)));
}

std::int64_t RzdSavingsLimit(int item) {
  const core::statutory::SettlementDeductionCaps caps = EntryCaps();
  // The contributions to the products with a state contribution may reach
  // the cap above their threshold.
  if (item == kRzdSavingsItems[0] || item == kRzdSavingsItems[1])
    return std::int64_t{caps.savings_total} + caps.pension_own_threshold;
  for (int s : kRzdSavingsItems)
    if (s == item) return caps.savings_total;
  return 0;
}

std::int64_t RzdFieldLimit(const TRzdEntry& e, int item) {
  if (const std::int64_t savings = RzdSavingsLimit(item); savings > 0) return savings;
  const core::statutory::SettlementDeductionCaps caps = EntryCaps();
  switch (item) {
    case 10028: return caps.interest_from_2021;
    case 9542: return caps.interest_total;
    case 9509:
      if (!e.spouse_claimed) return 0;
      return e.spouse_ztpp ? 2 * std::int64_t{EntrySpouseYearly()} : EntrySpouseYearly();
    default: return RzdItemMaximum(item);
  }
}

std::optional<std::string> SpouseRebateAmount(const TRzdEntry& e) {
  if (!e.spouse_claimed) return std::nullopt;
  const std::int64_t months = EntryNumber(e.spouse_months);
  const std::int64_t ztpp = e.spouse_ztpp ? EntryNumber(e.spouse_ztpp_months) : 0;
  if (months < ztpp) return std::string("0");
  // A twelfth of the yearly credit a month, twice that with ZTP/P.
  const std::int64_t monthly = EntrySpouseYearly() / 12;
  return std::to_string(2 * monthly * ztpp + monthly * (months - ztpp));
}

bool MaritalStatusAgrees(bool claimed, master::Type_Kmen_obj* employee) {
  if (!claimed || employee == nullptr) return true;
  try {
    return employee->ItemInteger("Y2d") == 2;
  } catch (const std::exception&) {
    return false;
  }
}

std::string InvalidityWarning(const TRzdEntry& e) {
  int set = 0;
  for (const std::string& line : e.invalidity)
    if (line != kRzdInvalidityLines[0]) ++set;
  if (set >= 1 && set <= 11)
    return std::string("Upozornění :") + " Zkontrolujte indikaci invalidity v měsících " +
           " (není vyplněno za celý rok)";
  return " ";
}

std::string LastYearExitText(const Type_RZD_obj& r) {
  const core::TYPDATUM d = RzdItemDate(r, 9512);
  if (d.ROK > 2026) return " ";
  int day = d.DEN, month = d.MES, year = d.ROK;
  if (d.ROK != 0) core::PrevDayParts(day, month, year);
  if (year > EntryTaxYear()) return " ";
  char buf[24];
  std::snprintf(buf, sizeof buf, " %02d.%02d.%04d", day, month, year);
  return buf;
}

int ChildBenefitLine(const std::string& line) {
  for (int i = 0; i < 9; ++i)
    if (line == kRzdChildBenefitLines[i]) return i;
  return -1;
}

TRzdChildSum ChildYearSum(const TRzdChildEntry& row) {
  TRzdChildSum s;
  const int january = ChildBenefitLine(row.months[0]);
  for (const std::string& m : row.months) {
    const int q = ChildBenefitLine(m);
    if (q >= 1 && q <= 3)
      s.sum += q;
    else if (q >= 4 && q <= 6)
      s.sum += q - 3;
    if (q != january) s.uneven = true;
  }
  return s;
}

std::string ChildListText(const TRzdEntry& e, int row) {
  const TRzdChildEntry& c = e.children[static_cast<std::size_t>(row - 1)];
  const auto t = [](const std::string& s) { return core::TrimSpaces(s); };
  return std::to_string(row) + "..." + t(c.first_name) + " " + t(c.surname) + " RC:" + t(c.birth_number1) + "/" +
         t(c.birth_number2) + " DN:" + t(c.birth_date);
}

int SpouseChildRow(const std::string& choice) {
  // The row number before "..." (the stored slot may be 10 to 12).
  const std::string head = choice.substr(0, choice.find("..."));
  int v = 0;
  const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), v);
  return ec == std::errc() && end == head.data() + head.size() ? v : 0;
}

std::vector<std::string> FillSpouseChildLists(TRzdEntry& e) {
  const int wanted[2] = {SpouseChildRow(e.spouse_child1), SpouseChildRow(e.spouse_child2)};
  std::string chosen[2];
  std::vector<std::string> lines;
  for (int r = 1; r <= kRzdChildRows; ++r) {
    if (!e.children[static_cast<std::size_t>(r - 1)].on) continue;
    lines.push_back(ChildListText(e, r));
    for (int k = 0; k < 2; ++k)
      if (wanted[k] == r) chosen[k] = lines.back();
  }
  e.spouse_child1 = chosen[0];
  e.spouse_child2 = chosen[1];
  return lines;
}

// ---- showing -------------------------------------------------------------------------

TRzdEntry ShowSettlementEntry(const Type_RZD_obj& r) {
  TRzdEntry e;
  const auto text = [&](int item) { return core::TrimSpaces(RzdItemText(r, item)); };
  e.request_month = EntryLineByFirstChar(kRzdRequestMonthLines, text(9540));
  e.settle = RzdItemInteger(r, 9508) != 0;
  e.checked = RzdItemInteger(r, 9572) != 0;
  e.spouse_claimed = RzdItemInteger(r, 10065) != 0;
  e.spouse_ztpp = RzdItemInteger(r, 10064) != 0;
  e.personal_number = text(9502);
  e.employee_id = text(9501);
  e.first_name = text(9504);
  e.surname = text(9577);
  e.title_before = text(9578);
  e.title_after = text(9579);
  e.birth_number1 = RzdItemText(r, 9581);
  e.birth_number2 = RzdItemText(r, 9582);
  e.spouse_first_name = text(10059);
  e.spouse_surname = text(10060);
  e.spouse_birth_number1 = text(10056);
  e.spouse_birth_number2 = text(10057);
  e.spouse_birth_date = text(10058);
  for (int p = 1; p <= 2; ++p) {
    TRzdPersonEntry& person = e.persons[static_cast<std::size_t>(p - 1)];
    const int base = RzdPersonBase(p);
    person.birth_number1 = text(base);
    person.birth_number2 = text(base + 1);
    person.birth_date = text(base + 2);
    person.first_name = text(base + 3);
    person.surname = text(base + 4);
    for (int m = 1; m <= 12; ++m)
      person.months[static_cast<std::size_t>(m - 1)] =
          RzdItemInteger(r, RzdPersonMonthItem(p, m)) == 1 ? kRzdSupportLines[0] : kRzdSupportLines[1];
  }
  e.spouse_child1 = text(10061);
  e.spouse_child2 = text(10076);
  e.spouse_months = EntryMonthCountLine(text(10066));
  e.spouse_ztpp_months = EntryMonthCountLine(text(10067));
  e.note = text(9580);
  e.entry_date = " " + RzdItemText(r, 9573);
  e.last_exit = LastYearExitText(r);
  e.postcode = text(9507);
  e.address = text(9506);
  e.spouse_amount = text(9509);
  e.interest_from_2021 = text(10028);
  e.execution_rebate = text(10029);
  e.interest = text(9542);
  e.gifts = text(9511);
  for (std::size_t i = 0; i < kRzdSavingsItems.size(); ++i) e.savings[i] = text(kRzdSavingsItems[i]);
  e.income[0] = text(9514);
  e.advances[0] = text(9513);
  e.bonuses[0] = text(9548);
  for (int k = 1; k <= 5; ++k) {
    e.income[static_cast<std::size_t>(k)] = text(RzdOtherIncomeItem(k));
    e.advances[static_cast<std::size_t>(k)] = text(RzdOtherAdvancesItem(k));
    e.bonuses[static_cast<std::size_t>(k)] = text(RzdOtherBonusItem(k));
  }
  e.processing_month = EntryLineByFirstChar(kRzdProcessingMonthLines, text(9550));
  for (int m = 1; m <= 12; ++m)
    e.invalidity[static_cast<std::size_t>(m - 1)] =
        EntryLineStartingWith(kRzdInvalidityLines, text(RzdInvalidityItem(m)));
  for (int c = 1; c <= kRzdChildRows; ++c) {
    TRzdChildEntry& row = e.children[static_cast<std::size_t>(c - 1)];
    row.first_name = text(RzdChildFirstNameItem(c));
    row.surname = text(RzdChildSurnameItem(c));
    row.birth_number1 = text(RzdChildBirthNumber1Item(c));
    row.birth_number2 = text(RzdChildBirthNumber2Item(c));
    row.birth_date = text(RzdChildBirthDateItem(c));
    for (int m = 1; m <= 12; ++m) {
      // The order and the ZTP/P flag make the line's first two characters.
      const std::string order = RzdItemText(r, RzdChildOrderItem(c, m));
      const std::string key = order + (RzdItemInteger(r, RzdChildZtppItem(c, m)) != 0 ? "z" : ".");
      std::string line = kRzdChildBenefitLines[kRzdChildUnsetLine];
      for (const char* l : kRzdChildBenefitLines)
        if (std::string_view(l).substr(0, 2) == key) line = l;
      row.months[static_cast<std::size_t>(m - 1)] = line;
    }
    const std::string joined =
        row.first_name + row.surname + row.birth_number1 + row.birth_number2 + core::TrimSpaces(row.birth_date);
    row.on = !joined.empty() && joined != ".  .";
  }
  (void)FillSpouseChildLists(e);
  e.tax_refund = text(9576);
  e.bonus_refund = text(9575);
  return e;
}

// ---- storing ---------------------------------------------------------------------------

bool StoreSettlementEntry(const TRzdEntry& e, Type_RZD_obj& record, TRzdStoreFailure* failure) {
  Type_RZD_obj copy;
  copy.SetRecord(record.Record());
  copy.SetEmployee(record.GetEmployee());
  TEntryStore s(e, copy);
  s.stage = 0;
  s.Text(9504, e.first_name) && s.Text(9577, e.surname) && s.Text(9578, e.title_before) &&
      s.Text(9579, e.title_after) && s.EntryNumber(9501, e.employee_id) && s.Flag(9508, e.settle);
  if (!s.failure) {
    s.stage = 1;
    if (!e.request_month.empty()) s.Raw(9540, EntryFirstChar(e.request_month));
    s.Flag(9572, e.checked) && s.Flag(10065, e.spouse_claimed) && s.Flag(10064, e.spouse_ztpp);
  }
  if (!s.failure) {
    s.stage = 2;
    s.Text(9581, e.birth_number1) && s.Text(9582, e.birth_number2) && s.Text(10059, e.spouse_first_name) &&
        s.Text(10060, e.spouse_surname) && s.Text(10056, e.spouse_birth_number1) &&
        s.Text(10057, e.spouse_birth_number2);
    for (int p = 1; p <= 2 && !s.failure; ++p) {
      const TRzdPersonEntry& person = e.persons[static_cast<std::size_t>(p - 1)];
      const int base = RzdPersonBase(p);
      s.Text(base + 3, person.first_name) && s.Text(base + 4, person.surname) && s.Text(base, person.birth_number1) &&
          s.Text(base + 1, person.birth_number2);
    }
    s.Text(10058, e.spouse_birth_date) && s.Text(10088, e.persons[0].birth_date) &&
        s.Text(10108, e.persons[1].birth_date);
    const auto child_choice = [](const std::string& c) {
      return c.empty() ? std::string("0") : std::to_string(SpouseChildRow(c));
    };
    s.Raw(10061, child_choice(e.spouse_child1)) && s.Raw(10076, child_choice(e.spouse_child2));
    s.Raw(10066, e.spouse_months.empty() ? "0" : e.spouse_months) &&
        s.Raw(10067, e.spouse_ztpp_months.empty() ? "0" : e.spouse_ztpp_months);
    for (int p = 1; p <= 2 && !s.failure; ++p)
      for (int m = 1; m <= 12 && !s.failure; ++m) {
        const std::string& line = e.persons[static_cast<std::size_t>(p - 1)].months[static_cast<std::size_t>(m - 1)];
        s.Flag(RzdPersonMonthItem(p, m), line == kRzdSupportLines[0]);
      }
    s.Text(9580, e.note) && s.Text(9507, e.postcode) && s.Text(9506, e.address) && s.EntryNumber(9509, e.spouse_amount);
  }
  if (!s.failure) {
    s.stage = 3;
    s.EntryNumber(10029, e.execution_rebate) && s.EntryNumber(9542, e.interest) &&
        s.EntryNumber(10028, e.interest_from_2021);
    const std::int64_t cap = EntryCaps().interest_total;
    if (!s.failure && EntryNumber(e.interest) + EntryNumber(e.interest_from_2021) > cap)
      s.EntryFail("Součet úroků z úvěru nemůže přesáhnout " + std::to_string(cap));
    s.EntryNumber(9511, e.gifts);
  }
  if (!s.failure) {
    s.stage = 4;
    for (std::size_t i = 0; i < kRzdSavingsItems.size() && !s.failure; ++i)
      s.EntryNumber(kRzdSavingsItems[i], e.savings[i]);
    const std::int64_t cap = EntryCaps().savings_total;
    if (!s.failure && EntryNumber(SavingsTotal(e)) > cap)
      s.EntryFail("Součet nezdanitelných částí za pojištění, spoření, DIP přesahuje " + std::to_string(cap));
  }
  if (!s.failure) {
    // The processing month and the invalidity months: a value refused here
    // leaves the rest of them as they were and the store goes on.
    s.stage = 6;
    bool ok = e.processing_month.empty() || SetRzdItem(copy, 9550, EntryFirstChar(e.processing_month));
    for (int m = 1; m <= 12 && ok; ++m) {
      const std::string& line = e.invalidity[static_cast<std::size_t>(m - 1)];
      if (!line.empty()) ok = SetRzdItem(copy, RzdInvalidityItem(m), EntryFirstChar(line));
    }
  }
  if (!s.failure) {
    s.stage = 8;
    s.EntryNumber(9514, e.income[0]) && s.EntryNumber(9513, e.advances[0]) && s.EntryNumber(9548, e.bonuses[0]);
  }
  const std::pair<int, const std::array<std::string, 6>*> columns[] = {
      {9, &e.income}, {11, &e.advances}, {12, &e.bonuses}};
  int (*const item_of[])(int) = {RzdOtherIncomeItem, RzdOtherAdvancesItem, RzdOtherBonusItem};
  for (int k = 0; k < 3 && !s.failure; ++k) {
    s.stage = columns[k].first;
    for (int n = 1; n <= 5 && !s.failure; ++n)
      s.EntryNumber(item_of[k](n), (*columns[k].second)[static_cast<std::size_t>(n)]);
  }
  if (!s.failure) {
    s.stage = 13;
    s.EntryNumber(9576, e.tax_refund) && s.EntryNumber(9575, e.bonus_refund);
  }
  if (!s.failure) {
    // The children that are on fill the slots from the first, the rest
    // are emptied: a row switched off leaves the record.
    s.stage = 14;
    int k = 0;
    for (int r = 1; r <= kRzdChildRows && !s.failure; ++r) {
      const TRzdChildEntry& row = e.children[static_cast<std::size_t>(r - 1)];
      if (!row.on) continue;
      ++k;
      s.Text(RzdChildFirstNameItem(k), row.first_name) && s.Text(RzdChildSurnameItem(k), row.surname) &&
          s.Text(RzdChildBirthNumber1Item(k), row.birth_number1) &&
          s.Text(RzdChildBirthNumber2Item(k), row.birth_number2) && s.Text(RzdChildBirthDateItem(k), row.birth_date);
      for (int m = 1; m <= 12 && !s.failure; ++m) {
        const std::string& line = row.months[static_cast<std::size_t>(m - 1)];
        if (line.empty()) {
          s.EntryFail(line);
          break;
        }
        s.Raw(RzdChildOrderItem(k, m), line.substr(0, 1)) &&
            s.Raw(RzdChildZtppItem(k, m), line.size() > 1 && line[1] == '.' ? "0" : "1");
      }
    }
    for (int c = k + 1; c <= kRzdChildRows && !s.failure; ++c) {
      for (int item : {RzdChildFirstNameItem(c), RzdChildSurnameItem(c), RzdChildBirthNumber1Item(c),
                       RzdChildBirthNumber2Item(c), RzdChildBirthDateItem(c)})
        s.Raw(item, "");
      for (int m = 1; m <= 12; ++m) s.Raw(RzdChildOrderItem(c, m), "X") && s.Raw(RzdChildZtppItem(c, m), "0");
    }
  }
  if (s.failure) {
    if (failure != nullptr) *failure = *s.failure;
    return false;
  }
  record.SetRecord(copy.Record());
  return true;
}

std::string StoreFailureMessage(const TRzdStoreFailure& f) {
  return "Chyba při nastavování dat, chybná hodnota : " + f.value + kEntryLfCr +
         "ID error :" + std::to_string(f.stage) + kEntryLfCr + "Uložení změn se neprovedlo.";
}

// ---- checks ------------------------------------------------------------------------------

namespace {

core::TYPOBDOBI EntryBirthMonth(const std::string& birth_number1) {
  core::TYPOBDOBI p;
  core::BirthNumberToPeriod(birth_number1.substr(0, 6), p);
  return p;
}

TRzdCheck EntryFail(std::string message, TRzdPage page, std::string focus) {
  return TRzdCheck{false, std::move(message), page, std::move(focus)};
}

}  // namespace

bool IsMonthNotBeforeBirth(const std::string& birth_number1, int year, int month) {
  if (year == 0 || month == 0) return true;
  const core::TYPOBDOBI born = EntryBirthMonth(birth_number1);
  return core::MonthOrdinal(year, month) >= core::MonthOrdinal(born.ROK, born.MES);
}

bool IsMonthWithinChildAgeLimit(const std::string& birth_number1, int year, int month) {
  if (core::RemoveSpaces(birth_number1).empty() || year == 0) return true;
  const core::TYPOBDOBI born = EntryBirthMonth(birth_number1);
  // The benefit runs to the month of the 26th birthday a year on: the
  // month of birth in the year of birth + 27 is the last one allowed.
  return core::MonthOrdinal(year, month) <= core::MonthOrdinal(born.ROK + 27, born.MES);
}

TRzdCheck CheckTotalLimit(const std::string& name, const std::string& total, const std::string& field) {
  if (core::TrimSpaces(total).empty() || EntryNumber(total) <= kEntryInt32Max) return {};
  return EntryFail(name + " celkem nesmí" + kEntryLfCr + "být větší než 2 147 483 647 Kč." + "(aktuálně je:" + total +
                       " Kč)" + kEntryLfCr + "Opravte si jednotlivé položky součtu prosím.",
                   TRzdPage::Basic, field);
}

TRzdCheck CheckChildren(const TRzdEntry& e) {
  std::set<std::string> seen;
  int first_child[13] = {}, second_child[13] = {};
  for (int r = 1; r <= kRzdChildRows; ++r) {
    const TRzdChildEntry& row = e.children[static_cast<std::size_t>(r - 1)];
    if (!row.on) continue;
    const std::string rs = std::to_string(r);
    const std::string prefix = "Chyba dítě řádek " + rs + ".";
    const auto field = [&](const char* name) { return std::string(name) + rs; };
    const auto t = [](const std::string& s) { return core::TrimSpaces(s); };
    std::string date = t(row.birth_date);
    if (core::RemoveSpaces(date) == "..") date.clear();
    const std::pair<std::string, std::pair<const char*, const char*>> required[] = {
        {t(row.first_name), {"Nevyplněno jméno dítěte...doplňte si.", "se_SlevaNaDeti_Krestni_"}},
        {t(row.surname), {"Nevyplněno příjmení dítěte...doplňte si.", "se_SlevaNaDeti_Prijmeni_"}},
        {date, {"Nevyplněno datum narození dítěte...doplňte si.", "JvDE_DatNar_"}},
        {t(row.birth_number1), {"Nevyplněna první část rodného čísla dítěte...doplňte si.", "se_SlevaNaDeti_RodCis1_"}},
        {t(row.birth_number2), {"Nevyplněna druhá část rodného čísla dítěte...doplňte si.", "se_SlevaNaDeti_RodCis2_"}},
    };
    for (const auto& [value, what] : required)
      if (value.empty())
        return EntryFail(std::string(what.first) + kEntryLfCr + prefix, TRzdPage::Children, field(what.second));
    const std::string number = t(row.birth_number1) + "/" + t(row.birth_number2);
    if (!seen.insert(number).second)
      return EntryFail(std::string("Dítě s tímto rodným číslem již zadáno.") + kEntryLfCr + prefix, TRzdPage::Children,
                       field("se_SlevaNaDeti_RodCis1_"));
    const std::string first_part = t(row.birth_number1).substr(0, 6);
    int last_claimed = 0;
    for (int m = 1; m <= 12; ++m) {
      const std::string& line = row.months[static_cast<std::size_t>(m - 1)];
      const char order = line.empty() ? 'X' : static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
      if (order != '1' && order != '2' && order != '3') continue;
      const std::string month_field = "cb_MesVyseDanZvyh_" + rs + "_" + std::to_string(m);
      if (last_claimed == 0 && !IsMonthNotBeforeBirth(first_part, EntryTaxYear(), m))
        return EntryFail("Daňové zvýhodnění v chybném měsíci (" + std::to_string(m) +
                             ") - menší než měsíc narozeni (z rodného čísla)",
                         TRzdPage::Children, month_field);
      last_claimed = m;
      if (order == '3') continue;
      int* claimed = order == '1' ? first_child : second_child;
      if (claimed[m] != 0)
        return EntryFail("Chybné uplatnění daňového zvýhodnění v měsíci " + std::to_string(m) + "." + kEntryLfCr +
                             "Duplicitní hodnota " + order + "." + kEntryLfCr + "Dítě - řádek " + rs +
                             " má stejnou hodnotu s dítětem na řádku " + std::to_string(claimed[m]) + ".",
                         TRzdPage::Children, month_field);
      claimed[m] = r;
    }
    if (last_claimed != 0 && !IsMonthWithinChildAgeLimit(first_part, EntryTaxYear(), last_claimed))
      return EntryFail("Ukončení daňového zvýhodnění po dosažení 26 let - měsíc narození je načten z rodného čísla",
                       TRzdPage::Children, "cb_MesVyseDanZvyh_" + rs + "_" + std::to_string(last_claimed));
  }
  return {};
}

TRzdCheck CheckSpouseMonths(TRzdEntry& e) {
  if (e.spouse_claimed && e.spouse_ztpp && EntryNumber(e.spouse_months) < EntryNumber(e.spouse_ztpp_months)) {
    e.spouse_amount = "0";
    return EntryFail(" Počet měsíců slevy na manžela/ku musí být stejný nebo větší počet měsíců se ZTP/P",
                     TRzdPage::Spouse, "JvComboSlevaManMes");
  }
  return {};
}

TRzdCheck CheckBeforeSave(TRzdEntry& e) {
  const std::pair<const char*, std::pair<std::string, const char*>> totals[] = {
      {"Maximální zdanitelný příjem", {IncomeTotal(e.income), "LEZdPrijemCelkem"}},
      {"Daňová záloha", {IncomeTotal(e.advances), "LeZalohaCelkem"}},
      {"Daňový bonus", {IncomeTotal(e.bonuses), "LEBonusCelkem"}},
  };
  for (const auto& [name, total] : totals)
    if (TRzdCheck c = CheckTotalLimit(name, total.first, total.second); !c.ok) return c;
  if (TRzdCheck c = CheckChildren(e); !c.ok) return c;
  return CheckSpouseMonths(e);
}

// ---- refund preview ------------------------------------------------------------------------

void ComputeRefundPreview(const TRzdEntry& e, const Type_RZD_obj& shown, std::string& tax, std::string& bonus) {
  tax = bonus = "-";
  const std::string month = EntryFirstChar(e.request_month);
  if ((month != "1" && month != "2") || !e.settle) return;
  try {
    Type_RZD_obj copy;
    copy.SetRecord(shown.Record());
    if (!StoreSettlementEntry(e, copy)) return;
    Type_VypRZD_obj scratch;
    if (!TExtObjectListRZD::ComputeReconciliation(copy, scratch)) return;
    tax = std::to_string(copy.TaxToRefund());
    bonus = std::to_string(copy.BonusStillToPay());
  } catch (const std::exception&) {
    tax = bonus = "-";
  }
}

}  // namespace pel::payrolldata
