#include "codelists/engine/AccountingTables.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "core/text/S_STR.h"

namespace pel::codelists {

namespace {

bool ReadNumber(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end;
}

// A closed range or a single number.
struct TSpan {
  int from, to;
};

bool InSpans(int value, std::initializer_list<TSpan> spans) {
  return std::any_of(spans.begin(), spans.end(), [value](const TSpan& s) { return value >= s.from && value <= s.to; });
}

bool IsCostCentreFormat(int p125) {
  return InSpans(p125, {{10, 19}, {26, 26}, {36, 36}, {38, 39}, {53, 53}, {60, 80}, {83, 83}, {86, 86}, {89, 89},
                        {91, 99}});
}

std::string Trimmed(const std::string& text) { return core::TrimSpaces(text); }

// The first row (1-based) whose trimmed text is `value`; row 1 when none.
int FirstRowOf(const std::vector<std::string>& texts, const std::string& value) {
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (Trimmed(texts[i]) == value) return static_cast<int>(i) + 1;
  return 1;
}

std::string JoinedByCommas(const std::vector<std::string>& values) {
  std::string out;
  for (const auto& v : values) out += (out.empty() ? "" : ",") + v;
  return out;
}

}  // namespace

bool AccountingGroupNumberAccepted(const std::string& trimmed) {
  if (trimmed.empty() || trimmed == "0" || trimmed == "-") return true;
  int value = 0;
  if (!ReadNumber(trimmed, value)) return false;
  return (value >= 0 && value <= 99) || value == 101;
}

TAccountingGroupLayout AccountingGroupLayoutFor(int p125, int p018) {
  if (p125 == 53) return TAccountingGroupLayout::Means;
  if (p125 == 32) return TAccountingGroupLayout::Insurance;
  if (!IsCostCentreFormat(p125)) return TAccountingGroupLayout::Plain;
  if (p018 == 9 || p018 == 11 || p018 == 21) return TAccountingGroupLayout::Performance;
  return TAccountingGroupLayout::CostCentres;
}

std::vector<TAccountingGroupColumn> AccountingGroupColumns(TAccountingGroupLayout layout, int p125) {
  using C = TAccountingGroupColumn;
  const C number{"ZuctS", "Zúčtovací skupina", "Zúč.Sk", 50, 4, "!990", true, true, true, false, 0, 0, 1};
  const C name{"Nazev", "Název zúčtovací skupiny", "Název zúčtovací skupiny", 250, 29,
               "!" + std::string(28, 'C'), true, false, true, false, 0, 1, 0};
  const C debit_wide{"UceMD", "Účet má dáti", "Účet MD", 100, 9, "!99999990", true, false, true, false, 0, 0, 1};
  const C credit_wide{"UcetD", "Účet dal", "Účet D", 100, 9, "!99999990", true, false, true, false, 0, 0, 1};
  const C debit_narrow{"UceMD", "Účet má dáti", "Účet MD", 80, 7, "!999990", false, false, true, false, 0, 0, 1};
  const C credit_narrow{"UcetD", "Účet dal", "Účet D", 80, 7, "!999990", false, false, true, false, 0, 0, 1};
  const C performance{"Vykon", "Výkon", "Výkon", 90, 8, "!9999990", false, false, true, false, 0, 0, 1};
  const C action{"Akce", "Akce", "Akce", 40, 4, "!999", false, false, true, false, 0, 0, 1};
  const C centre_picked{"NUT01", "Nákladové středisko", "Středisko", 80, 7, "!999990",
                        false, false, true, true, 1, 0, 1};
  const C centre_name{"NUT02", "Název nákladového střediska", "Název Střediska", 260, 31,
                      "!C" + std::string(29, 'c'), false, false, false, true, 1, 1, 0};
  const C centre_plain{"NUT01", "Nákladové středisko", "Středisko", 80, 7, "!999990",
                       false, false, true, false, 0, 0, 1};
  const C means{"NUT01", "Prostředek", "Prostředek", 80, 7, "!999990", false, false, true, false, 0, 0, 1};
  const C health{"UMDZPO", "Účet má dáti zdravotní pojištění organizace", "ZP o. Účet MD", 100, 9, "!99999990",
                 true, false, true, false, 0, 0, 1};
  const C social{"UMDSPO", "Účet má dáti sociální pojištění organizace", "SP o. Účet MD", 100, 9, "!99999990",
                 true, false, true, false, 0, 0, 1};
  switch (layout) {
    case TAccountingGroupLayout::CostCentres:
      return p125 == 89 ? std::vector<C>{number, name, debit_wide, credit_wide, performance, action, centre_picked,
                                         centre_name}
                        : std::vector<C>{number, name, debit_narrow, credit_narrow, performance, action,
                                         centre_picked, centre_name};
    case TAccountingGroupLayout::Performance:
      return {number, name, performance, action, centre_plain};
    case TAccountingGroupLayout::Means:
      return {number, name, debit_narrow, credit_narrow, performance, action, means};
    case TAccountingGroupLayout::Insurance:
      return {number, name, debit_wide, credit_wide, health, social};
    case TAccountingGroupLayout::Plain:
      break;
  }
  return {number, name, debit_wide, credit_wide};
}

std::vector<std::string> DuplicateTexts(std::vector<std::string> texts, const std::string& exception) {
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> out;
  for (std::size_t i = 1; i < texts.size(); ++i) {
    if (texts[i] != texts[i - 1] || texts[i] == exception) continue;
    if (out.empty() || out.back() != texts[i]) out.push_back(texts[i]);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

TWageAccountingVerdict CheckWageAccountingRows(const std::vector<std::string>& wage_types,
                                               const std::vector<std::string>& insurers) {
  TWageAccountingVerdict v;
  std::vector<std::string> numbers;
  for (const auto& t : wage_types) numbers.push_back(Trimmed(t));
  if (const auto repeated = DuplicateTexts(numbers, "98"); !repeated.empty()) {
    v.accepted = false;
    v.column = "Kod";
    v.row = FirstRowOf(wage_types, repeated.front());
    v.message = repeated.size() == 1
                    ? "Chyba - zadáno více řádků s kódem(druhem) mzdy " + repeated.front() +
                          " ( může být uveden pouze jednou )."
                    : "Chyba - duplicitní řádky s kódem(druhem) mzdy (" + JoinedByCommas(repeated) + ")";
    return v;
  }
  // Empty and "--" cells name no insurer; a new row may hold either.
  std::vector<std::string> codes;
  std::vector<int> code_rows;
  for (std::size_t i = 0; i < insurers.size(); ++i) {
    const std::string t = Trimmed(insurers[i]);
    if (t.empty() || t == "--") continue;
    codes.push_back(t);
    code_rows.push_back(static_cast<int>(i) + 1);
  }
  if (const auto repeated = DuplicateTexts(codes, "--"); !repeated.empty()) {
    v.accepted = false;
    v.column = "KodPojistovna";
    v.row = FirstRowOf(insurers, repeated.front());
    v.message = repeated.size() == 1
                    ? "Chyba - máte dvakrát zadanou stejnou zdravotní pojišťovnu " + repeated.front() + "...opravte si"
                    : "Chyba - máte zadáno více stejných zdravotních pojišťoven (" + JoinedByCommas(repeated) + ")";
    return v;
  }
  if (codes.size() == 1 && codes.front() != "99") {
    v.accepted = false;
    v.column = "KodPojistovna";
    v.row = code_rows.front();
    v.message = kWageType98SingleInsurerWarning;
  }
  return v;
}

std::string CostCentreNumberRefusal(const std::string& trimmed) {
  return trimmed == "0" ? kCostCentreZeroWarning : std::string();
}

bool WageTypeCellEditable(const std::string& column, int w, int variant_code) {
  if (column == "ZkrMP" || column == "Nazev") {
    if (variant_code == 40)
      return InSpans(w, {{22, 25}, {27, 27}, {29, 38}, {41, 46}, {48, 48}, {58, 58}, {63, 64}, {69, 69}, {71, 74},
                         {76, 76}, {79, 79}, {87, 87}, {90, 92}});
    return InSpans(w, {{13, 13}, {16, 16}, {23, 25}, {27, 27}, {29, 38}, {41, 46}, {48, 48}, {58, 58}, {63, 64},
                       {69, 69}, {71, 74}, {90, 92}});
  }
  if (column == "SocPo") return InSpans(w, {{63, 64}, {69, 69}, {74, 74}, {90, 90}});
  if (column == "PruZP")
    return InSpans(w, {{13, 13}, {30, 38}, {41, 48}, {58, 59}, {63, 64}, {66, 66}, {69, 69}, {74, 74}, {90, 90}});
  if (column == "DoPod") return InSpans(w, {{10, 49}, {58, 60}, {63, 64}, {69, 69}, {74, 74}, {90, 90}});
  return false;
}

}  // namespace pel::codelists
