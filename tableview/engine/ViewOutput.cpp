/*
 * Turns a view document and the current choices of the user into a TViewOutputRequest and hands it
 * to a builder. MakeViewOutput drives this: it brings typed cells into the entries, collects from
 * the columns which files and months are needed, translates the settings, and then calls
 * SetEmployeeFilter, Build and Finish in that order. Smaller functions supply the employee filter,
 * the month range and the export folder and file name. The sort text that Finish returns goes back
 * into the document.
 */
#include "tableview/engine/ViewOutput.h"

#include <algorithm>
#include <cstdio>

#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "tableview/engine/ViewFormulas.h"

namespace pel::tableview {

namespace {

std::string TrimmedOutputText(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Accepts digits only; a sign, an inner blank or empty text fails and leaves out unchanged.
bool ReadInt(std::string_view s, int& out) {
  const std::string t = TrimmedOutputText(s);
  if (t.empty()) return false;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// A computed column also draws on the files named in its alias parts, so its own DFDNameId is not
// enough.
bool UsesFile(const TSerchPolozkaObj& e, int n) {
  return e.DFDNameId == n || (e.PolTyp == kViewComputedKind && AliasUsesFile(e.Alias, n));
}

}  // namespace

bool TViewEmployeeFilter::Passes(int state, bool record_cancelled) const {
  switch (kind) {
    case Kind::None: return true;
    case Kind::EndedEmployment: return state >= 20 && state <= 29;
    case Kind::StateList:
      // States are compared as decimal text; an empty list lets nobody pass.
      return std::find(states.begin(), states.end(), std::to_string(state)) != states.end();
    case Kind::NotCancelled: return !record_cancelled;
  }
  return true;
}

TViewEmployeeFilter EmployeeFilterFor(const TViewEmployeeRange& range) {
  TViewEmployeeFilter f;
  switch (range.Choice) {
    case 1: f.loadState30 = true; break;
    case 2: f.kind = TViewEmployeeFilter::Kind::EndedEmployment; break;
    case 3: {
      f.kind = TViewEmployeeFilter::Kind::StateList;
      const std::string text = TrimmedOutputText(range.States);
      if (!text.empty()) f.states = core::ParseIntRangeList(text, true, true);
      f.loadState30 = std::find(f.states.begin(), f.states.end(), "30") != f.states.end();
      break;
    }
    case 4: f.loadArchive = true; break;
    case 5: f.kind = TViewEmployeeFilter::Kind::NotCancelled; break;
    default: break;
  }
  return f;
}

// With processing year 2024, "03/2024" gives 3 and "11/2023" gives -11: a negative month lies in
// another year. The third character is skipped whatever it is; an unreadable month counts as 1, a
// missing or unreadable year as the processing year.
int MonthComboValue(std::string_view text, int processing_year) {
  int month = 1;
  if (!ReadInt(text.substr(0, std::min<std::size_t>(2, text.size())), month)) month = 1;
  int year = processing_year;
  if (text.size() > 3 && !ReadInt(text.substr(3, 4), year)) year = processing_year;
  if (text.size() <= 3) year = processing_year;
  return year == processing_year ? month : -month;
}

void OrderMonthRange(int& first, int& last) {
  // Two negative months run in time as their absolute values do: -11 to -12 is November to
  // December and stays, while -12 to -11 is swapped. With a positive month involved the smaller
  // number goes first, so 3 and -11 become -11 and 3.
  if ((last < first && (first > 0 || last > 0)) || (last > first && first < 0 && last < 0)) std::swap(first, last);
}

// March 2024 gives "0324"; adding 100 before the second modulo keeps a negative year within 0-99.
std::string PeriodTokenMMYY(int month, int year) { return TwoDigits(month) + TwoDigits(((year % 100) + 100) % 100); }

// ExpandFileNamePart picks these by position, so their order must not change on its own.
const std::vector<std::string>& FileNamePartChoices() {
  static const std::vector<std::string> k{"#NázevVýstupu", "#Období", "#Prázdné", "#ObdobíMěsíc", "#Multi"};
  return k;
}

// Text without a leading '#' stands for itself, and an unknown '#' word comes back unchanged.
std::string ExpandFileNamePart(std::string_view part, std::string_view output_name, int month, int year,
                               int company_number) {
  const std::string p = TrimmedOutputText(part);
  if (p.empty() || p.front() != '#') return p;
  const auto& c = FileNamePartChoices();
  if (core::utf8_equal_no_case(p, c[0])) return TrimmedOutputText(output_name);
  if (core::utf8_equal_no_case(p, c[1])) return PeriodTokenMMYY(month, year);
  if (core::utf8_equal_no_case(p, c[2])) return {};
  if (core::utf8_equal_no_case(p, c[3])) return TwoDigits(month);
  // TwoDigits pads but does not cut, hence the substr: company 7 gives "07", 123 gives "12".
  if (core::utf8_equal_no_case(p, c[4])) return TwoDigits(company_number).substr(0, 2);
  return p;
}

std::string ComposeExportFileName(const TViewExportPath& p, int month, int year, int company_number) {
  std::string name = ExpandFileNamePart(p.Pol1, p.Name, month, year, company_number) +
                     ExpandFileNamePart(p.Pol2, p.Name, month, year, company_number) +
                     ExpandFileNamePart(p.Pol3, p.Name, month, year, company_number);
  return name.empty() ? "Data" : name;
}

std::string ExportFolderText(std::string_view folder) {
  std::string f = TrimmedOutputText(folder);
  // Empty text becomes a lone backslash here, which the next test replaces with the root of drive
  // C.
  if (f.empty() || f.back() != '\\') f += '\\';
  if (f.size() < 2 || f == "\\") return "C:\\";
  return f;
}

std::string ExportPathLabel(const TViewExportPath& p, int month, int year, int company_number) {
  return ExportFolderText(p.Dir) + ComposeExportFileName(p, month, year, company_number) + ".přípona";
}

std::optional<TViewOutputRequest> MakeViewOutput(TViewDocument& doc, const TViewOutputContext& ctx,
                                                 IViewOutputBuilder& builder) {
  builder.SetArchive(false);
  auto& g = doc.general;
  // Leaves at least one of the two month modes on; the change is made in the document itself.
  if (!g.MesiceZvlast) g.MesiceJednotlive = true;
  // Has to precede the loop, or the request would point to entries without the names and formats
  // last typed.
  doc.grid.CopyTextsIntoEntries();

  TViewOutputRequest r;
  bool months_needed = false;
  for (auto* e : doc.grid.Entries()) {
    r.columns.push_back(e);
    const int m = e->ObdobiIndex;
    // Mode 4 needs the month range unless only the current month is wanted; modes -2 and 0 do
    // without it, other values need it.
    if (m == 4 ? !ctx.currentMonthOnly : (m != -2 && m != 0)) months_needed = true;
    r.needWageItems = r.needWageItems || UsesFile(*e, 2);
    r.needPersonnelData = r.needPersonnelData || UsesFile(*e, 34) || UsesFile(*e, 69);
    r.needTaxSettlementSource = r.needTaxSettlementSource || UsesFile(*e, 41);
    r.needTaxSettlementComputed = r.needTaxSettlementComputed || UsesFile(*e, 40);
  }
  if (months_needed) {
    r.firstMonth = MonthComboValue(ctx.monthFromText, ctx.processingYear);
    r.lastMonth = MonthComboValue(ctx.monthToText, ctx.processingYear);
    r.processingMonth = ctx.processingMonth;
    OrderMonthRange(r.firstMonth, r.lastMonth);
  } else {
    // Without a range both ends are the processing month, and processingMonth itself is set to -1.
    r.firstMonth = r.lastMonth = ctx.processingMonth;
    r.processingMonth = -1;
  }
  r.namePrefix = g.AddExpName ? TrimmedOutputText(ctx.viewName) + " - " : std::string();
  // Several settings are numbers in which 0 switches the option on, hence the == 0 tests here and
  // below.
  r.showSums = g.ShowSoucty == 0;
  r.hiddenMonths = g.ShowMes == 0;
  r.printHeading = g.PrintHead == 0;
  r.applyConditions = g.UseRules == 0;
  r.emptyNumberText = g.DefNumVal;
  r.emptyText = g.DefTextVal;
  r.fieldSeparator = g.PolOddel;
  r.textDelimiter = g.TXTOddel;
  r.decimalSeparator = g.DesOddel;
  r.csvHeading = g.CSVPrvniRadek == 0;
  r.outputCodePage = g.VystKodovani + 1;
  r.removeFailingRows = g.CBOdstrRadky == 0;
  r.conditionScope = g.CBUplatneniPodminky;
  r.failingPrefix = g.TextPolozkyBezPodm;
  r.failingValue = g.TextPolozkyChybnePodm;
  r.sortText = doc.sortText;
  r.monthsAsSum = g.MesiceZvlast;
  r.monthsOneByOne = g.MesiceJednotlive;
  r.oneConditionSuffices = g.JednaPodmStaci;
  r.editingAllowed = g.PovolEditaciTabulky;
  r.warnEmptyMonths = g.NulWarning;
  r.exportFolder = ExportFolderText(doc.exportPath.Dir);
  r.exportFileName = ComposeExportFileName(doc.exportPath, ctx.processingMonth, ctx.processingYear,
                                           ctx.companyNumber);
  r.masterItemsCurrentMonthOnly = g.KmenDataInVzorecByAktMesic;
  r.emptyDateText = g.DefDatVal;

  std::optional<TViewOutputRequest> made;
  // Without columns nothing is built and the result is nullopt, yet Finish still runs.
  if (!r.columns.empty()) {
    builder.SetEmployeeFilter(EmployeeFilterFor(doc.range));
    builder.Build(r);
    // The copy holds plain pointers to entries the grid owns, so it is usable only while those
    // entries exist.
    made = r;
  }
  // Only the document takes the new sort text; the returned request keeps the one it was built
  // with.
  if (auto sort = builder.Finish()) doc.sortText = *sort;
  if (!doc.sortText.empty() && !ctx.viewsPath.empty())
    StoreViewSortText(ctx.viewsPath, TrimmedOutputText(ctx.viewName), doc.sortText);
  return made;
}

}  // namespace pel::tableview
