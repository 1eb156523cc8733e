/*
 * Holds the rules of a ticket row as functions over its cell texts. A wage kind and rate type pass
 * through RowKindOf to a row kind, and RowKindLine turns that kind into one cell rule per grid
 * column. CheckTicketRow tests the same texts by check number, with SaveChecksOf giving the
 * numbers for each mode. PriceTimeRow and PricePieceRow parse the texts into numbers, work out
 * rate, wage and premium, and write them back as text. Both the checks and the pricing read cells
 * through CellValue and CellNumber, so an unreadable cell counts as 0 in either.
 */
#include "worktickets/pricing/ticket_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/bytes/computed_items.h"

namespace pel::worktickets {

namespace {

// Text made up only of spaces and tabs comes back empty, so callers need a single emptiness test.
std::string TrimSpacesAndTabs(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Reads without inserting, so looking up a missing key leaves the row unchanged. The result is a
// reference into the row or to a shared empty string; copy it before changing that cell.
const std::string& RowText(const TRowTexts& row, const std::string& key) {
  static const std::string empty;
  const auto it = row.find(key);
  return it == row.end() ? empty : it->second;
}

double Round(double x) { return static_cast<double>(RoundWt(x)); }
double Cents(double x) { return RoundWtCents(x); }
// The percentage p of the amount x, to cents.
double Pct(double p, double x) { return Round(p * x) / 100.0; }

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool Between(int v, int from, int to) { return v >= from && v <= to; }

// The employee's pay items in crowns and hours.
struct TPay {
  double Average = 0, Hourly = 0, Evaluation = 0, DailyHours = 0;
  int Category = 0;
};
// With no employee all pay items are 0, so the rates derived from them also come out as 0 and no
// caller needs its own null test.
TPay PayOf(const Type_DazudNdx_obj* e) {
  if (e == nullptr) return {};
  return {e->AverageEarnings / 100.0, e->HourlyWage / 100.0, e->PersonalEvaluation / 100.0, e->DailyHours / 100.0,
          e->Category};
}

// The parameters: amounts in crowns, percentages as they stand.
double P(const TTicketRowContext& ctx, int n) {
  if (ctx.Params == nullptr) return 0;
  const double v = static_cast<double>(ctx.Params->At(n));
  // Only the numbers listed here are divided by 100. A further parameter holding an amount has to
  // be added, or it would be read a hundred times too large: a stored 1250 must give 12.50.
  const bool amount = In(n, {201, 203, 204, 205, 207, 208, 224});
  return amount ? v / 100.0 : v;
}

std::string WholeNumberText(std::int64_t v) { return std::to_string(v); }

// The lines of the row kinds, one letter or quoted text per column.
using TLine = std::vector<const char*>;
// The entries of each line in kTimeLines match these columns by position, as those of kPieceLines
// match kPieceTableColumns. Inserting or moving a column means changing every line of its table in
// the same place, since RowKindLine indexes both with one counter.
const std::vector<std::string> kTimeTableColumns{"HCU3", "HCU4",  "HCU5",  "HCU7",  "HCU6",  "HCU13", "HCU11",
                                                 "HCU12", "HCU16", "HCU14", "HCU15", "HCU19", "HCU18"};
const std::vector<std::string> kPieceTableColumns{"HCU3",  "HCU4",  "HCU5",  "HCU7",  "HCU6",  "HCU13",
                                                  "HCU10", "HCU11", "HCU12", "HCU8",  "HCU9",  "HCU14",
                                                  "HCU17", "HCU23", "HCU16", "HCU15", "HCU19", "HCU18"};
// Row kind n is the line at index n - 1, and the last line is the default. E means editable, a
// dash keeps the text, and an equals sign forces what follows it, so a bare one forces an empty
// text. Kinds 8 and 10 force rate types 2 and 4 in HCU11, the same values RowKindOf assigns for
// them.
const std::vector<TLine> kTimeLines{
    {"E", "E", "E", "E", "E", "E", "E", "E", "-", "E", "E", "E", "E"},
    {"E", "E", "E", "E", "E", "E", "E", "-", "-", "E", "E", "E", "E"},
    {"E", "E", "E", "E", "E", "E", "E", "-", "E", "E", "E", "E", "E"},
    {"E", "E", "E", "E", "E", "E", "E", "-", "-", "E", "-", "E", "-"},
    {"E", "E", "E", "E", "E", "E", "E", "E", "-", "E", "=0", "=", "="},
    {"E", "E", "E", "E", "E", "E", "E", "-", "-", "E", "=0", "=", "="},
    {"E", "E", "E", "E", "E", "E", "E", "-", "E", "E", "=0", "=", "="},
    {"E", "E", "E", "E", "E", "=0", "=2", "-", "-", "E", "=0", "=", "="},
    {"E", "E", "E", "E", "E", "=0", "E", "-", "-", "-", "=0", "=", "="},
    {"E", "E", "E", "E", "E", "E", "=4", "-", "E", "E", "=0", "=", "="},
    {"E", "E", "E", "E", "E", "E", "E", "-", "-", "-", "=0", "=", "="},
};
// Each line forces HCU5 to 12, the one wage kind check 6030 accepts in a piece mode. The fifth
// line is the default here.
const std::vector<TLine> kPieceLines{
    {"E", "E", "=12", "E", "E", "E", "E", "E", "E", "E", "E", "E", "E", "-", "-", "E", "E", "E"},
    {"E", "E", "=12", "E", "E", "E", "E", "E", "-", "E", "E", "E", "E", "-", "-", "E", "E", "E"},
    {"E", "E", "=12", "E", "E", "E", "E", "E", "-", "E", "E", "E", "E", "-", "E", "E", "E", "E"},
    {"E", "E", "=12", "E", "E", "E", "E", "E", "-", "-", "-", "E", "-", "-", "-", "-", "E", "-"},
    {"E", "E", "=12", "E", "E", "E", "E", "E", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"},
};

// Looks at the first character only; anything but E or a dash is taken as forced, with the rest as
// its text. For example, =12 gives the text 12.
TCellRule RuleOf(const char* entry) {
  if (entry[0] == 'E') return {TCellRule::Kind::Edit, {}};
  if (entry[0] == '-') return {TCellRule::Kind::Keep, {}};
  return {TCellRule::Kind::Force, entry + 1};
}

}  // namespace

// A star or an empty setting returns early with no list, because IsCountedInHours decides those
// two cases from CountedKinds itself. Otherwise unusable items are dropped silently: "010, 18,,x"
// gives the list 10 and 18.
TTicketEntrySettings MakeTicketEntrySettings(const std::string& counted_kinds, const std::string& entry_type) {
  TTicketEntrySettings s;
  s.CountedKinds = TrimSpacesAndTabs(counted_kinds);
  s.EntryType = entry_type;
  if (s.CountedKinds == "*" || s.CountedKinds.empty()) return s;
  std::size_t from = 0;
  // The comparison includes the size so that a trailing comma yields one last empty item, which is
  // skipped. The loop ends because a missing comma is set to the size and the next start lies one
  // past it.
  while (from <= s.CountedKinds.size()) {
    std::size_t comma = s.CountedKinds.find(',', from);
    if (comma == std::string::npos) comma = s.CountedKinds.size();
    std::string item = TrimSpacesAndTabs(s.CountedKinds.substr(from, comma - from));
    // Leading zeros go first, so they do not count towards the length limit below. An item of
    // zeros only becomes empty and is dropped, so kind 0 never enters the list.
    item.erase(0, std::min(item.find_first_not_of('0'), item.size()));
    // At most eight digits get through, which keeps std::stoi within the range of int and free of
    // exceptions.
    if (!item.empty() && std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        item.size() < 9)
      s.CountedList.push_back(std::stoi(item));
    from = comma + 1;
  }
  return s;
}

bool IsCountedInHours(const TTicketEntrySettings& s, int w) {
  if (s.CountedKinds == "*") return true;
  // A non-empty setting replaces the built-in kinds below altogether. If none of its items could
  // be read, the list is empty and no kind counts.
  if (!s.CountedKinds.empty()) return std::find(s.CountedList.begin(), s.CountedList.end(), w) != s.CountedList.end();
  return Between(w, 10, 16) || w == 18 || Between(w, 50, 56) || w == 60 || w == 61;
}

// Picks a base from the wage kind and, for the adjusted groups, adds an offset from the rate type.
// Kind 20 with rate type 4 gives 4 + 3 = 7; kind 11 with rate type 0 gives 0 + 1 = 1. Groups with
// a fixed rate type write it into r, so the caller must carry the changed value back to the row.
int RowKindOf(int w, int& r, bool entry20) {
  if (w <= 0) return -1;
  int base = 0;
  bool adjusted = false;
  if (w == 55) {
    // Kind 55 keeps the rate type it was given, since PriceTimeRow uses types 1 and 2 to choose a
    // reduced rate.
    base = 9;
  } else if (In(w, {50, 52, 53, 54, 56, 57})) {
    base = 8;
    r = 2;
  } else if (In(w, {72, 73, 86, 91, 92, 93, 94}) || (w == 71 && !entry20)) {
    base = 10;
    r = 4;
  } else if (w == 71) {
    base = 0;
    r = 10;
    adjusted = true;
  } else if (w == 17 || Between(w, 20, 49) || Between(w, 60, 70)) {
    base = 4;
    adjusted = true;
  } else {
    adjusted = true;
  }
  int kind = base;
  // A negative rate type skips the offset, leaving the base alone: base 4 is returned as it is,
  // and base 0 ends as -1, the default line.
  if (adjusted && r >= 0) {
    if (r > 16) kind = 1;
    else if (In(r, {0, 1, 2, 3, 5, 7, 10})) kind = base + 1;
    else if (r == 4 || r == 8) kind = base + 3;
    else if (r == 6 || r == 16) kind = 4;
    else kind = 1;
  }
  return kind == 0 ? -1 : kind;
}

// In a document mode the first two columns become the employee's number and name, and HCU14 is
// removed. RowKindLine makes the same substitutions on its own, so the two must be changed
// together to stay in one order.
std::vector<std::string> TicketColumns(int mode) {
  std::vector<std::string> cols = IsPieceMode(mode) ? kPieceTableColumns : kTimeTableColumns;
  if (IsDocumentMode(mode)) {
    cols[0] = "HCU2";
    cols[1] = "HMZ03";
    cols.erase(std::find(cols.begin(), cols.end(), "HCU14"));
  }
  return cols;
}

std::vector<std::pair<std::string, TCellRule>> RowKindLine(int mode, int kind, bool entry20) {
  const bool piece = IsPieceMode(mode);
  const std::vector<TLine>& lines = piece ? kPieceLines : kTimeLines;
  // Kinds outside the table, including the -1 from RowKindOf, fall back to the default line, which
  // is the last one of either table. The range differs by mode: kind 7 is valid for time rows but
  // becomes 5 for piece rows.
  if (kind <= 0 || kind > static_cast<int>(lines.size())) kind = piece ? 5 : 11;
  // Taken as a copy because the restricted entry alters single cells below, and the shared table
  // must stay as it is.
  TLine line = lines[static_cast<std::size_t>(kind - 1)];
  // The restricted entry opens HCU13 in kinds 8 and 9, where the table forces 0. Check 6190
  // demands a non-zero value there, which the user could not otherwise supply.
  if (!piece && entry20) {
    if (kind == 8) line[5] = "E";
    if (kind == 9) line[5] = line[6] = "E";
  }
  const std::vector<std::string>& table = piece ? kPieceTableColumns : kTimeTableColumns;
  std::vector<std::pair<std::string, TCellRule>> out;
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::string key = table[i];
    // The index runs over the full table even in a document mode. Skipping HCU14 by key rather
    // than removing it beforehand keeps line[i] on the right column.
    if (IsDocumentMode(mode)) {
      if (key == "HCU14") continue;
      if (i == 0) key = "HCU2";
      if (i == 1) key = "HMZ03";
    }
    out.emplace_back(key, RuleOf(line[i]));
  }
  return out;
}

// When several rows fit, the first in tariff order wins. The result points to a row of the tariff,
// so it must not be used after those rows change.
const Type_Hsazby_obj* FindTariffForWorkKind(const TObjectListHsazby* tariff, char letter, std::int32_t work_kind) {
  if (tariff == nullptr || work_kind <= 0) return nullptr;
  for (const Type_Hsazby_obj& r : tariff->Rows())
    if (r.WorkType == work_kind && ((letter == 'C') == (r.NormTime == 0))) return &r;
  return nullptr;
}

// The result is in steps of 0.01. Empty and unreadable texts both give 0, so a check for a missing
// value also catches text that is not a number.
double CellValue(const std::string& text) {
  std::string t = TrimSpacesAndTabs(text);
  while (!t.empty() && (t.front() == '.' || t.front() == ',')) t.erase(t.begin());
  while (!t.empty() && (t.back() == '.' || t.back() == ',')) t.pop_back();
  const auto v = ParseHundredths(t);
  return v ? static_cast<double>(*v) / 100.0 : 0.0;
}

// Accepts digits with an optional leading minus; a decimal text such as 12.00 is not a whole
// number here and gives 0. The limit of 12 characters keeps std::stoll from overflowing, and a
// lone dash, used as a placeholder in some cells, gives 0.
std::int64_t CellNumber(const std::string& text) {
  const std::string t = TrimSpacesAndTabs(text);
  if (t.empty() || t.size() > 12) return 0;
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return 0;
  for (std::size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return 0;
  return std::stoll(t);
}

std::string MoneyText(double value) {
  // Built from whole cents: a decimal point whatever the locale says.
  const std::int64_t cents = RoundWt(value * 100);
  // The sign is taken off before splitting into crowns and cents. For -5 cents the whole part is
  // 0, which could not carry the minus; this way the text is -0.05. The cents are padded to two
  // digits, so 705 becomes 7.05.
  const std::int64_t v = cents < 0 ? -cents : cents;
  std::string t = std::to_string(v / 100) + "." + (v % 100 < 10 ? "0" : "") + std::to_string(v % 100);
  return cents < 0 ? "-" + t : t;
}

// A mode outside 0 to 3 uses the nearest list. Checks 10, 20, 6030 and 6080 are in none of the
// lists and run only when asked for by number. The document lists leave out 6130 and 6191, which
// concern HCU14, a column those modes do not have.
const std::vector<int>& SaveChecksOf(int mode) {
  static const std::vector<std::vector<int>> checks{
      {6070, 6120, 6140, 6100, 6130, 6160, 6110, 6071, 6050, 6190, 6191},
      {6070, 6150, 6130, 6160, 6110, 6071, 6060},
      {6070, 6120, 6140, 6100, 6160},
      {6070, 6150, 6160, 6060, 6100}};
  return checks.at(static_cast<std::size_t>(std::clamp(mode, 0, 3)));
}

namespace {

// Messages add up rather than stopping at the first: kind 10 with rate type 10 gets both the
// daily-rate text and its own. A wage kind with no branch below, such as 15, is bound only by the
// two general rules at the top.
std::string RateTypeMessage(int w, int r, const TTicketRowContext& ctx) {
  std::string m;
  if (PayOf(ctx.Employee).Category == 9 && (Between(r, 1, 3) || Between(r, 5, 9)))
    m += "U pracovníků kategorie 9 lze zadat typ sazby pouze 0 nebo 4 ";
  if ((r == 10 || r == 16) && !(ctx.Entry20 && w == 71)) m += "Chybný typ sazby..denní sazba není povolena";
  if (w < 1) return m;
  const auto allow = [&](bool ok, const char* text) {
    if (!ok) m += text;
  };
  if (w == 10) allow(In(r, {1, 4}), "Chybný typ sazby u měs.mzdy - pouze 1 nebo 4");
  else if (w == 11) allow(r != 5, "Chybný typ sazby u časové mzdy");
  else if (w == 12) allow(In(r, {0, 1, 2, 4, 6, 7, 8, 9}), "Chybný typ sazby u úkolové mzdy pouze 0,1,2,4,6,7,8,9 ");
  else if (In(w, {13, 14, 16})) allow(In(r, {0, 1, 4, 7, 8, 9}), "Chybný typ sazby - pouze 0,1,4,7,8,9 ");
  else if (w == 17) allow(In(r, {0, 1, 4}), "Chybný typ sazby u osobního hodnocení pouze 0,1 nebo 4");
  else if (w == 20) allow(In(r, {2, 4}), "Chybný typ sazby u příplatku 20 - pouze 2 nebo 4");
  else if (w == 21) allow(Between(r, 1, 5), "Chybný typ sazby u příplatku 21 - pouze 1 až 5");
  else if (w == 22) allow(In(r, {0, 1, 2, 4, 5}), "Chybný typ sazby u příplatku 22 - pouze 0 až 5");
  else if (In(w, {23, 25, 26, 27})) allow(In(r, {0, 4}), "Chybný typ sazby u příplatku - pouze 0 nebo 4");
  else if (w == 24) allow(In(r, {0, 4, 20}), "Chybný typ sazby u příplatku 24 - pouze 0,4 nebo 20");
  else if (w == 28) allow(In(r, {0, 4, 5}), "U příplatku za noc - pouze typ sazby 0 ,4 nebo 5");
  else if (Between(w, 30, 39) || Between(w, 43, 48))
    allow(In(r, {0, 4}), "Chybný typ sazby u prémii a odměn - pouze 0 nebo 4 ");
  else if (w == 40) allow(In(r, {0, 1, 2, 4}), "Chybný typ sazby u pohotovosti - pouze 0 ,1, 2 nebo 4 ");
  else if (w == 55)
    allow(r <= 2, "Chybný typ sazby u pohotovosti - pouze 0-100% náhrady,1-prostoje, 2-počasí");
  else if (w == 60 || w == 61) allow(In(r, {0, 1, 4}), "Chybný typ sazby u dohod - pouze 0,1 nebo 4 ");
  else if (w == 71 && ctx.Entry20)
    allow(In(r, {0, 4, 6, 10, 16}), "Chybný typ sazby u náhrad služebních výdajů - pouze 0,4,6,10,16 ");
  else if (In(w, {71, 72, 73, 86, 91, 92, 93, 94}))
    allow(r == 4, "Chybný typ sazby u náhrad služebních výdajů - pouze 4 ");
  return m;
}

}  // namespace

// A known check sets column even when it passes, so the caller should go by the message, not by
// the column. An unknown number returns an empty message and leaves column untouched.
std::string CheckTicketRow(int code, const TRowTexts& row, const TTicketRowContext& ctx, std::string& column) {
  const auto value = [&](const char* key) { return CellValue(RowText(row, key)); };
  const auto number = [&](const char* key) { return static_cast<int>(CellNumber(RowText(row, key))); };
  const int w = number("HCU5"), r = number("HCU11");
  std::string m;
  switch (code) {
    case 10: {
      column = "HCU6";
      const double h = value("HCU6");
      if (h > 300) m += "Odpracované hodiny nesmí být větší než 300";
      if (h < -99) m += "Odpracované hodiny nesmí být menší než -99";
      break;
    }
    case 20:
      column = "HCU12";
      if (value("HCU12") > 655.33) m = "Sazba nesmí být větší než 655";
      break;
    case 6030:
      column = "HCU5";
      if (IsPieceMode(ctx.Mode)) {
        if (w != 12) m = "Chybný druh mzdy u úkolové mzdy pouze 12";
      } else if (!(In(w, {10, 11, 50, 60, 61, 86}) || Between(w, 13, 17) || Between(w, 20, 28) ||
                   Between(w, 30, 40) || Between(w, 43, 48) || Between(w, 52, 57) || Between(w, 71, 73) ||
                   Between(w, 91, 94))) {
        m = "Chybný druh mzdy (" + RowText(row, "HCU5") + ")" + "\n\r" +
            "Povoleny pouze 10,11,13..17,20..28,30..40,43..48,50,52..57,60,61,71..73,86,91,92,93,94";
      }
      break;
    case 6050:
      column = "HCU7";
      // An empty shift reads as 0 and passes. Values 2 to 4 matter because PriceTimeRow takes the
      // rate of kind 26 from a different parameter for each.
      if (w == 26 && !In(number("HCU7"), {0, 2, 3, 4}))
        m = "Chybná indikace směny u příplatku za pracovní režim povoleny hodnoty směny 0,2..4";
      break;
    case 6060: {
      column = "HCU8";
      // Only the first letter counts, so a longer text starting with M or H passes. An empty cell
      // or a dash fails for kind 12.
      const std::string t = TrimSpacesAndTabs(RowText(row, "HCU8")).substr(0, 1);
      if (w == 12 && t != "M" && t != "H") m = "Chybný typ normy - přípustné M(minutová) nebo H(hodinová) ";
      break;
    }
    case 6070:
      column = "HCU11";
      m = RateTypeMessage(w, r, ctx);
      break;
    case 6071:
      column = "HCU13";
      // Rate type 6 takes its rate from the tariff, so the row must exist there. This is the same
      // lookup the pricing uses, with C for time and U for piece work; when it finds nothing the
      // pricing sets rate, wage and premium to 0.
      if (r == 6 && w == 11 && FindTariffForWorkKind(ctx.Tariff, 'C', number("HCU13")) == nullptr)
        m = std::string("Výkon práce(druh) odpovídající typu sazby 6 nenalezen v sazebníku") + "\n\r" +
            "(normohodiny vybraného výkonu práce musí být rovny  0)";
      if (r == 6 && w == 12 && FindTariffForWorkKind(ctx.Tariff, 'U', number("HCU13")) == nullptr)
        m = std::string("Výkon práce(druh) odpovídající typu sazby 6 nenalezen v sazebníku") + "\n\r" +
            "(normohodiny vybraného výkonu práce musí být větší než  0)";
      break;
    case 6080:
      column = "HCU12";
      if (In(r, {0, 5, 7}) && value("HCU12") == 0) m = "Chybí sazba !!!!!!!!";
      break;
    case 6100:
      column = "HCU16";
      // With rate types 4 and 8 the pricing leaves the wage as typed, so nothing else would fill
      // an empty amount.
      if ((r == 4 || r == 8) && number("HCU16") == 0) m = "Chybí částka mzdy";
      break;
    case 6110:
      column = "HCU18";
      if (number("HCU19") >= 1 && number("HCU15") == 0 && number("HCU18") == 0) m = "Chybí částka prémií";
      break;
    case 6120:
      column = "HCU6";
      if (w == 61 && value("HCU6") > 300) m = "Odpracované hodiny na dohodu nesmí být větší než 300";
      break;
    case 6130: {
      column = "HCU14";
      const std::string code_text = TrimSpacesAndTabs(RowText(row, "HCU14"));
      // An empty code, 0 or a dash means no unit was given and passes. A missing or empty units
      // table passes too, as there is nothing to compare with.
      if (code_text.empty() || code_text == "0" || code_text == "-" || ctx.Units == nullptr ||
          ctx.Units->Units().empty())
        break;
      const Type_HKJ_obj* unit = ctx.Units->FindByCode(code_text);
      if (unit == nullptr) {
        m = "Chybná kalkulační jednice/zakázka - nenalezena v tabulce KJ 1.1.4";
        break;
      }
      // A checked value of 0 on the unit means no restriction. The department and work tests both
      // run, so their messages can join, and column then names the later one, HCU13.
      if (unit->CheckedDepartment != 0 && unit->CheckedDepartment != number("HCU4")) {
        column = "HCU4";
        m += "Chybné středisko, pro kalkulační jednici " + code_text + " povoleno jen středisko " +
             WholeNumberText(unit->CheckedDepartment);
      }
      if (unit->CheckedWorkType != 0 && unit->CheckedWorkType != number("HCU13")) {
        column = "HCU13";
        m += "Chybný výkon, pro kalkulační jednici " + code_text + " povolen jen výkon " +
             WholeNumberText(unit->CheckedWorkType);
      }
      break;
    }
    case 6140:
      column = "HCU6";
      // Hours are not required where the wage does not use them: type 4 has a typed amount, and
      // types 10 and 16 multiply the rate by HCU7.
      if (w != 12 && !In(r, {4, 10, 16}) && value("HCU6") == 0) m = "Chybí odpracované hodiny pro výpočet mzdy";
      break;
    case 6150:
      column = "HCU10";
      if (w != 12) break;
      if (r == 2 && value("HCU10") == 0) {
        m = "Chybí odpracované jednotky výkonu (OdpracMJV)";
      } else if (In(r, {0, 6, 7}) && ctx.VariantCode != kWholeNormTimeVariant && value("HCU17") == 0) {
        // Norm hours are 0 here, so the first missing input is sought in the order type, time,
        // units, and column moves to that cell. If all three are filled in, the check passes.
        const std::string t = TrimSpacesAndTabs(RowText(row, "HCU8"));
        if (t.empty() || t == "-") {
          column = "HCU8";
          m = "Chybí údaje pro výpočet normohodin - Normočas - Typ";
        } else if (value("HCU9") == 0) {
          column = "HCU9";
          m = "Chybí údaje pro výpočet normohodin - Normočas - Čas";
        } else if (value("HCU10") == 0) {
          m = "Chybí údaje pro výpočet normohodin - OdpracMJV";
        }
      }
      break;
    case 6160:
      column = "HCU19";
      if (number("HCU18") > 0 && number("HCU19") == 0) m = "Chybí druh prémie";
      break;
    case 6190:
      column = "HCU13";
      if (!ctx.Entry20) break;
      if (number("HCU13") < 1) m = "Musí být zadán nenulový výkon !!!!!!!!";
      else if (w > 49 && number("HCU13") < 700) m = "Výkon musí být větší než 699 !!!!!!!!";
      break;
    case 6191: {
      column = "HCU14";
      if (!ctx.Entry20) break;
      std::string unit = RowText(row, "HCU14");
      // Dashes are removed wherever they stand, so a placeholder dash counts as no unit.
      unit.erase(std::remove(unit.begin(), unit.end(), '-'), unit.end());
      unit = TrimSpacesAndTabs(unit);
      const int v = number("HCU13");
      // Work codes split at 690: 689 needs a unit and 690 must have none. Since check 6190 asks
      // for at least 700 with wage kinds above 49, those rows must leave the unit empty.
      if (v < 690 && unit.empty()) m = "Kalkulační jednice musí být uvedena !!!!!!!";
      if (v >= 690 && !unit.empty()) m = "Pro tento výkon nesmí být kalkulační jednice zadána !!!!!!!!";
      break;
    }
    default:
      break;
  }
  return m;
}

// Works in a fixed order: rate, then wage from the rate, then premium from the wage, then the
// texts. A value that no branch sets keeps what was typed, which is how manual rates and amounts
// survive. The row is written only at the end, so every step sees the cells as they were on entry.
void PriceTimeRow(TRowTexts& row, const TTicketRowContext& ctx) {
  const auto value = [&](const char* key) { return CellValue(RowText(row, key)); };
  const auto number = [&](const char* key) { return static_cast<int>(CellNumber(RowText(row, key))); };
  const TPay e = PayOf(ctx.Employee);
  const int w = number("HCU5");
  int r = number("HCU11");
  const int d = number("HCU7");
  double h = value("HCU6");
  const int k = number("HCU19");
  int p = number("HCU15");
  double a = static_cast<double>(number("HCU18"));
  double s = value("HCU12");
  double m = static_cast<double>(number("HCU16"));
  const int v = number("HCU13");

  if (w == 20) {
    s = r == 2 ? Pct(P(ctx, 206), e.Average) : 0;
  } else if (w == 21) {
    // Rate types 1, 2 and 3 choose parameters 209, 210 and 211 as percentages of the average. With
    // 25 percent and an average of 180.00 the rate is 45.00.
    if (Between(r, 1, 3)) s = Pct(P(ctx, 208 + r), e.Average);
    else if (r == 4) s = 0;
  } else if (w == 22) {
    if (r == 1 || r == 2) {
      // A percentage above 0 takes precedence; otherwise the fixed amount in parameter 207 or 208
      // is the rate. Variant 7 applies the percentage to the hourly wage instead of the average.
      const double percent = P(ctx, r == 1 ? 222 : 223);
      s = percent > 0 ? Pct(percent, ctx.VariantCode == 7 ? e.Hourly : e.Average) : P(ctx, r == 1 ? 207 : 208);
    } else if (r == 4) {
      s = 0;
    }
  } else if (w == 24 && r == 20) {
    s = P(ctx, 224);
  } else if (w == 26) {
    if (d == 2) s = P(ctx, 201);
    else if (d == 3) s = P(ctx, 203);
    else if (d == 4) s = P(ctx, 204);
    else if (d <= 1 && r == 4) s = 0;
  } else if (w == 28) {
    // A fixed amount in parameter 205 wins over the percentage. Unlike Pct, the percentage is
    // applied to the average rounded to whole crowns: 10 percent of 187.00 gives 18.70. Rate type
    // 5 keeps the typed rate, which the wage step reads as a percentage.
    if (r == 0) s = P(ctx, 205) > 0 ? P(ctx, 205) : P(ctx, 221) * Round(e.Average) / 100.0;
    else if (r != 5) s = 0;
  } else if (w == 40) {
    if (r == 1) s = Pct(P(ctx, 214), e.Average);
    else if (r == 2) s = Pct(P(ctx, 216), e.Average);
    else if (r == 4) s = 0;
  } else if (Between(w, 50, 57)) {
    s = Cents(e.Average);
    // For these kinds HCU7 multiplies the daily hours and replaces the typed hours: 3 with 7.50 a
    // day gives 22.50. At 0 the typed hours stay.
    if (d > 0) h = Cents(e.DailyHours * d);
    // Kind 50 and types 1 and 2 of kind 55 replace the full average with a percentage of it; the
    // other kinds of the group keep the average set above.
    if (w == 50) s = Pct(P(ctx, 220), e.Average);
    else if (w == 55 && r == 1) s = Pct(P(ctx, 218), e.Average);
    else if (w == 55 && r == 2) s = Pct(P(ctx, 219), e.Average);
  }
  // The excluded kinds have their own meaning for rate types 1 and 2. Without this test kind 21
  // with type 1, for example, would lose its percentage rate to the hourly wage.
  if (!(In(w, {17, 20, 21, 22, 28, 40}) || Between(w, 50, 57))) {
    if (r == 1) s = Cents(e.Hourly);
    else if (r == 2) s = Cents(e.Average);
  }
  if (In(w, {71, 72, 73}) && r == 4) s = 0;
  if (w == 17) {
    if (r == 1) s = Cents(e.Evaluation);
    else if (r == 4) s = 0;
  }

  if (In(r, {0, 1, 2, 3, 7, 9, 20})) {
    m = Round(s * h);
  } else if (r == 5) {
    // Here the rate is a percentage of the average: 200.00 at 10 percent for 8 hours gives 160.
    m = Round(e.Average * s * h / 100.0);
  } else if (r == 6 || r == 16) {
    // The percentage is cleared so that the premium step further down cannot replace the tariff's
    // premium with one worked out from the wage.
    p = 0;
    if (const Type_Hsazby_obj* t = FindTariffForWorkKind(ctx.Tariff, 'C', v)) {
      s = t->Rate / 100.0;
      m = r == 6 ? Round(s * h) : Round(d * s);
      a = r == 6 ? Round(t->Premium / 100.0 * h) : 0;
    } else {
      s = m = a = 0;
    }
  } else if (r == 10) {
    m = Round(d * s);
  }
  // Needs the final wage, so it must come after the rate-type branches. A wage of 1000 at 10
  // percent gives 100. For kinds up to 16 without a percentage the premium stays as it is; above
  // 16 it is dropped.
  if (k >= 1 && In(w, {10, 11, 13, 14, 15, 16}) && p >= 1) a = Round(m * p / 100.0);
  else if (w > 16) a = 0;

  // Texts are written back in normal form, so unreadable input turns into 0, or into an empty cell
  // for the wage kind. Premium and wage are already whole here, and the casts to integer lose
  // nothing.
  row["HCU5"] = w == 0 ? "" : WholeNumberText(w);
  row["HCU11"] = WholeNumberText(r);
  row["HCU7"] = WholeNumberText(d);
  row["HCU19"] = WholeNumberText(k);
  row["HCU15"] = WholeNumberText(p);
  row["HCU18"] = WholeNumberText(static_cast<std::int64_t>(a));
  row["HCU16"] = WholeNumberText(static_cast<std::int64_t>(m));
  row["HCU6"] = MoneyText(h);
  row["HCU12"] = MoneyText(s);
}

// Differs from the time row in that the wage normally rests on norm hours, derived from units and
// norm time. Under the whole-norm variant it rests on the worked hours, and norm hours and
// fulfilment are not calculated.
void PricePieceRow(TRowTexts& row, const TTicketRowContext& ctx) {
  const auto value = [&](const char* key) { return CellValue(RowText(row, key)); };
  const auto number = [&](const char* key) { return static_cast<int>(CellNumber(RowText(row, key))); };
  const TPay e = PayOf(ctx.Employee);
  const bool whole_norm = ctx.VariantCode == kWholeNormTimeVariant;
  const int r = number("HCU11");
  const double h = value("HCU6");
  double a = static_cast<double>(number("HCU18"));
  double s = value("HCU12");
  double m = static_cast<double>(number("HCU16"));
  const int k = number("HCU19");
  const int v = number("HCU13");
  const double u = value("HCU10");
  std::string t = TrimSpacesAndTabs(RowText(row, "HCU8")).substr(0, std::min<std::size_t>(1, TrimSpacesAndTabs(RowText(row, "HCU8")).size()));
  double n = value("HCU9");
  double q = value("HCU17");
  double f = value("HCU23");
  int p = number("HCU15");

  if (r == 6 || r == 16) {
    p = 0;
    if (const Type_Hsazby_obj* row_tariff = FindTariffForWorkKind(ctx.Tariff, 'U', v)) {
      s = row_tariff->Rate / 100.0;
      // Tariff pricing multiplies by units made, not by hours. The wage step below leaves out
      // types 6 and 16, so this amount stands.
      m = Round(s * u);
      a = Round(row_tariff->Premium / 100.0 * u);
      if (whole_norm) {
        t = "-";
        n = q = f = 0;
      } else {
        t = TrimSpacesAndTabs(row_tariff->NormType);
        // The tariff holds norm time in thousandths, so 1250 becomes 1.25. Norm hours are worked
        // out from this value before the cell text is cut to two decimals.
        n = Round(row_tariff->NormTime / 1000.0 * 1000) / 1000.0;
      }
    } else {
      s = m = a = n = f = q = 0;
      p = 0;
      t = "-";
    }
  }
  // Norm time in minutes is divided by 60: 120 units at 2 minutes give 4.00 hours, while any type
  // other than M is taken as hours and gives 240.00. If units or time are missing, the norm hours
  // already in the row stay. This must run before the wage and the fulfilment, which both use the
  // result.
  if (!whole_norm && u > 0 && n > 0) q = t != "M" ? Round(u * n * 100) / 100.0 : Round(u * n / 60 * 100) / 100.0;
  if (r == 1) s = e.Hourly;
  if (In(r, {0, 1, 2, 7})) m = whole_norm ? Round(s * h) : Round(s * q);
  // After tariff pricing the percentage is 0, so the tariff's premium is kept; a typed premium
  // likewise stays when kind, wage or percentage is missing.
  if (k > 0 && m > 0 && p > 0) a = Round(m * p / 100.0);
  // Norm hours as a percentage of worked hours: 9 against 8 gives 112.50. The test for hours
  // avoids a division by zero.
  if (!whole_norm) f = h > 0 ? Round(q / h * 10000) / 100.0 : 0;

  row["HCU15"] = WholeNumberText(p);
  row["HCU18"] = WholeNumberText(static_cast<std::int64_t>(a));
  row["HCU16"] = WholeNumberText(static_cast<std::int64_t>(m));
  row["HCU12"] = MoneyText(s);
  row["HCU23"] = MoneyText(f);
  row["HCU17"] = MoneyText(q);
  row["HCU9"] = MoneyText(n);
  // An empty type is shown as a dash, which check 6150 reads as missing.
  row["HCU8"] = t.empty() ? "-" : t;
}

namespace {
namespace ticket_items {

// Bundles the arguments so that all item functions share one signature. It only refers to the
// ticket and must not outlive it.
struct TicketOfVariant {
  const Type_HCUM_obj& ticket;
  std::int32_t variant_code;
};

using Fn = std::string (*)(const TicketOfVariant&);

// Hours, times, units and rates are kept in hundredths.
std::string HundredthsAsMoneyText(std::int64_t v) { return MoneyText(static_cast<double>(v) / 100.0); }

// Maps an item key to the function that formats it. The lambdas capture nothing, which lets them
// convert to the plain function pointer Fn; anything an item needs must therefore come through
// TicketOfVariant.
constexpr auto kTicketCellItems = platform::MakeComputedItems<Fn>({
    {"HCU2", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.PersonalNumber()); }},
    {"HCU3", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.DocumentNumber()); }},
    {"HCU4", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.Department()); }},
    {"HCU5", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.WageKind()); }},
    {"HCU6", [](const TicketOfVariant& r) { return HundredthsAsMoneyText(r.ticket.Hours()); }},
    {"HCU7", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.Shift()); }},
    {"HCU8", [](const TicketOfVariant& r) { return TrimSpacesAndTabs(r.ticket.NormType()); }},
    {"HCU9", [](const TicketOfVariant& r) { return HundredthsAsMoneyText(r.ticket.NormTime()); }},
    {"HCU10", [](const TicketOfVariant& r) { return HundredthsAsMoneyText(r.ticket.Units()); }},
    {"HCU11", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.RateType()); }},
    {"HCU12", [](const TicketOfVariant& r) { return HundredthsAsMoneyText(r.ticket.Rate()); }},
    {"HCU13", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.WorkCode()); }},
    {"HCU14", [](const TicketOfVariant& r) { return TrimSpacesAndTabs(r.ticket.UnitCode()); }},
    {"HCU15", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.PremiumPercent()); }},
    {"HCU16", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.Wage()); }},
    {"HCU17", [](const TicketOfVariant& r) { return HundredthsAsMoneyText(r.ticket.NormHours()); }},
    {"HCU18", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.Premium()); }},
    {"HCU19", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.PremiumKind()); }},
    {"HCU22", [](const TicketOfVariant& r) { return WholeNumberText(r.ticket.UserByte()); }},
    // The fulfilment is not stored: it is worked out for the variant.
    {"HCU23",
     [](const TicketOfVariant& r) {
       const auto f = r.ticket.Fulfilment(r.variant_code);
       return f ? MoneyText(*f) : std::string();
     }},
});

}  // namespace ticket_items
}  // namespace

// A key without an entry, such as HMZ03, gives an empty text rather than an error.
std::string TicketItemText(const Type_HCUM_obj& ticket, const std::string& key, std::int32_t variant_code) {
  const auto* item = ticket_items::kTicketCellItems.Find(key);
  return item ? item->fn(ticket_items::TicketOfVariant{ticket, variant_code}) : std::string();
}

}  // namespace pel::worktickets
