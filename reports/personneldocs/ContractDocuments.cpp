/*
 * Holds the common ground of the employment documents: wording helpers, the view that supplies
 * employee columns, the opening of a run and the frame of the printed letter. A run loads the
 * employees into a view, builds the job over that view and lets the user choose from the list.
 * Personal data is loaded after that, for the choice recorded in the view. The layout helpers
 * place their elements between named column and row anchors, so the columns must be set up by the
 * letter opening and the rows by the row chain under the same names.
 */
#include "reports/personneldocs/ContractDocuments.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <utility>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personneldocs {

std::string ProbationText(int months) {
  // A negative number is treated like 0, as no probation agreed.
  if (months <= 0) return "nesjednává se";
  const std::string n = std::to_string(months);
  if (months == 1) return n + " měsíc";
  if (months <= 4) return n + " měsíce";
  return n + " měsíců";
}

std::string FunctionText(master::Type_Kmen_obj& e, payrolldata::TExtObjectListExtCis* functions) {
  const std::int32_t id = e.ItemInteger("Y6c");
  // Entry 0 is the list's "--", no function at all.
  if (!functions || id == 0) return {};
  return core::TrimSpaces(functions->ContentById(id));
}

std::string WorkplaceText(master::Type_Kmen_obj& e, payrolldata::TExtObjectListCis* workplaces) {
  const std::int32_t number = e.ItemInteger("PE009");
  // Number 0 means no workplace and is not looked up. The list is null too when the view loaded
  // its code lists without workplaces, and the text is then empty.
  if (!workplaces || number == 0) return {};
  return core::TrimSpaces(workplaces->ContentByNumber(number));
}

bool FixedTermLastDay(master::Type_Kmen_obj& e, std::string& last_day) {
  core::TYPDATUM d{};
  // last_day is left untouched when there is no date, so the caller must look at the result before
  // using it.
  if (!e.DayBeforeEndDate(true, d) || d.ROK == 0) return false;
  last_day = core::DateToDotText(d);
  return true;
}

// With a count of 12, "_Text12" gives 12 and "_Text13" gives 0. "_Text01" is refused for its
// leading zero, so each clause has just one key. "_Text3a" gives 0 because the parse stops before
// the end, and a number too large for int gives 0 through the error code.
int ContractClauseOfKey(std::string_view key, int count) {
  if (!key.starts_with("_Text")) return 0;
  const std::string_view number = key.substr(5);
  int n = 0;
  if (number.empty() || number.front() == '0') return 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  return error == std::errc() && end == number.data() + number.size() && n >= 1 && n <= count ? n : 0;
}

std::string WeeklyHoursSentence(master::Type_Kmen_obj& e) {
  return "Rozsah sjednané pracovní doby bude činit " + e.ItemText("Y5a") + " hodin týdně.";
}

std::string RepresentativeText(payrolldata::TExtObjectListExtCis* functions, bool full_text) {
  const std::string name = CompanyParameterText("P085");
  if (name.empty()) return {};
  std::string suffix;
  params::TParam* p = params::CompanyParamsOrNull();
  // Without the code list, the company parameters or a matching entry the suffix stays empty, and
  // the name is returned alone.
  if (functions && p) {
    if (payrolldata::Type_ExtCis_obj* f = functions->FindById(p->ItemInteger("P086"))) {
      const std::string what = core::TrimSpaces(full_text ? f->GetContent() : f->GetAbbreviation());
      if (what != "--") suffix = ", " + what;
    }
  }
  return name + suffix;
}

// ---- the view ------------------------------------------------------------------------

ContractDocumentView::ContractDocumentView() = default;
ContractDocumentView::~ContractDocumentView() = default;

// The results of the loads are dropped on purpose: the list objects are put in place either way,
// so later lookups have a list to ask.
void ContractDocumentView::LoadCodeLists(bool workplaces) {
  auto functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
  (void)functions->Load(nullptr);
  EOLExtCis = std::move(functions);
  if (workplaces) {
    auto places = std::make_unique<payrolldata::TExtObjectListPersCis>(2);
    (void)places->Load(nullptr);
    workplaces_ = std::move(places);
  }
}

master::Type_Kmen_obj* ContractDocumentView::Employee(int row, int list) {
  // Null until LoadDocumentEmployees has created the list, so callers have to test the result.
  return EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
}

namespace {

// The columns every contract document prints of its employee.
constexpr auto kCommonColumns = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
    {"_Jmeno", [](master::Type_Kmen_obj& e) { return e.FullNameWithTitles(false); }},
    {"_Narozen", [](master::Type_Kmen_obj& e) { return core::DateToDotText(e.ItemDate("Y2abc", true)); }},
    {"_Adresa", [](master::Type_Kmen_obj& e) { return e.AddressText(2); }},
    {"_Datum", [](master::Type_Kmen_obj& e) { return e.PlaceAndDateText(); }},
});

}  // namespace

// Leaves text alone for a key it does not know, which lets a caller go on to its own columns.
bool ContractDocumentView::CommonColumn(master::Type_Kmen_obj& e, std::string_view key, std::string& text) {
  const auto* column = kCommonColumns.Find(key);
  if (!column) return false;
  text = column->fn(e);
  return true;
}

bool ContractDocumentView::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  // Only the first 50 characters of a key count, both for the shared columns and for what the base
  // is asked.
  key = key.substr(0, 50);
  if (!kCommonColumns.Find(key)) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // A shared column is answered here even when the row has no employee. It then gives an empty
  // text and the value 0 and still returns true, so the base is not asked.
  text.clear();
  value = 0;
  if (master::Type_Kmen_obj* e = Employee(row, list)) (void)CommonColumn(*e, key, text);
  return true;
}

void LoadDocumentEmployees(ContractDocumentView& view, bool (*accept)(master::Type_Kmen_obj&)) {
  // The master list reads the company's parameters for its file label.
  (void)params::CompanyParams();
  // Replaces any earlier list, so employee pointers taken from the view before this call must not
  // be used after it.
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  core::TItemFilter filter;
  // With a null accept the filter stays empty and nothing is filtered out. Otherwise an item that
  // is not an employee record is refused before accept could see it.
  if (accept)
    filter = [accept](core::TObject* item, int) {
      auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
      return e && accept(*e);
    };
  (void)view.EOLKmen->LoadIncludingStatus30(filter);
}

bool ChooseDocumentEmployees(ContractDocumentView& view, const std::string& key) {
  // LoadDocumentPersonalData later reads this index. Starting from -1 keeps the choice of an
  // earlier selection from being taken for the new one.
  view.AktIndexOL = -1;
  return SelectReportEmployees(view, key);
}

// The order matters: the view must exist and be filled before the job is built over it, and the
// job refers to the view kept in run. `make` must return a view, as it is dereferenced at once.
// When the list is left without marking, the job and view stay in run until the caller frees them.
ContractDocumentView* OpenContractDocument(TContractDocumentRun& run, const TContractDocumentViewMaker& make,
                                           bool (*accept)(master::Type_Kmen_obj&), printtemplates::TLayoutBuilder layout,
                                           const char* key) {
  run.params.Ensure();
  run.view = make();
  LoadDocumentEmployees(*run.view, accept);
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(layout, *run.view);
  if (!ChooseDocumentEmployees(*run.view, key)) return nullptr;
  run.params.Ensure();
  return run.view.get();
}

bool LoadDocumentPersonalData(ContractDocumentView& view) {
  // Uses the index set by the choice of employees, so it belongs after ChooseDocumentEmployees has
  // returned true.
  return view.LoadPersonalData(false, false, view.AktIndexOL);
}

// ---- the letter frame ------------------------------------------------------------------

std::string ClauseNumber(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%2d.", n);
  return b;
}

// Clause 7 gives "CtsRad07". AtRow then adds its suffixes and looks for "CtsRad07Z" and
// "CtsRad07K", so the row chain has to use the same two-digit form.
std::string ClauseRow(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "CtsRad%02d", n);
  return b;
}

void BeginLetter(TptsSestava& t, const std::string& title, int sloup6) {
  t.SetTitle(title);
  t.SetFont("Times New Roman", 11, 0, 0);
  t.SetNewBodyOnNewPage();
  t.AddAnchor(0, "LevyOkraj", nullptr, 7);
  t.AddAnchor(700, "PravyOkraj", nullptr, 7);
  // Each relative anchor names one added before it, and the offsets add up along the chain: Sloup1
  // at 20, Sloup2 at 30, Sloup3 at 110 and Sloup4 at 270. Sloup5 to Sloup7 are measured from the
  // left margin again, so moving Sloup1 does not shift them.
  t.AddAnchorRelative("Sloup1", 7, 20, "LevyOkraj", nullptr);
  t.AddAnchorRelative("Sloup2", 7, 10, "Sloup1", nullptr);
  t.AddAnchorRelative("Sloup3", 7, 80, "Sloup2", nullptr);
  t.AddAnchorRelative("Sloup4", 7, 160, "Sloup3", nullptr);
  t.AddAnchorRelative("Sloup5", 7, 60, "LevyOkraj", nullptr);
  t.AddAnchorRelative("Sloup6", 7, sloup6, "LevyOkraj", nullptr);
  t.AddAnchorRelative("Sloup7", 7, 440, "LevyOkraj", nullptr);
}

void ChainRows(TptsSestava& t, const TAnchorChain& rows) { ChainAnchors(t, 2, nullptr, rows); }

// The body needs row anchors for Nadpis1 to Nadpis8 and Nadpis10, and for Nadpis9 when a closing
// text is given. Where Nadpis10 appears on the page follows from the caller's row chain, not from
// its number.
void PlaceParties(TptsSestava& t, const std::string& heading, int heading_parameter, int representative_parameter,
                  const std::string& closing) {
  if (heading_parameter >= 0) {
    AtRow(t, "Nadpis1", "LevyOkraj", "PravyOkraj", Parameter(heading_parameter, kCentre, 15)).SetStyle(kBold);
  } else {
    AtRow(t, "Nadpis1", "LevyOkraj", "PravyOkraj", Text(heading, kCentre, kBold, 15));
  }
  AtRow(t, "Nadpis2", "LevyOkraj", "PravyOkraj", Text("Zaměstnavatel:", kLeft, 0, 11));
  AtRow(t, "Nadpis2", "Sloup3", "PravyOkraj", Parameter(0, kLeft, 0)).SetStyle(kBold);
  // Label and value share one row: the label's box starts at the left margin and the value at
  // Sloup3, so a label must be short enough to end before that column.
  const auto label_and_parameter = [&t](const char* row, const char* label, int parameter) {
    AtRow(t, row, "LevyOkraj", "PravyOkraj", Text(label, kLeft));
    AtRow(t, row, "Sloup3", "PravyOkraj", Parameter(parameter, kLeft, 0));
  };
  label_and_parameter("Nadpis3", "Se sídlem:", 1);
  label_and_parameter("Nadpis10", "IČ:", 3);
  label_and_parameter("Nadpis4", "Zastoupené:", representative_parameter);
  AtRow(t, "Nadpis5", "LevyOkraj", "PravyOkraj", Text("a", kLeft));
  AtRow(t, "Nadpis6", "LevyOkraj", "PravyOkraj", Text("Zaměstnanec:", kLeft));
  AtRow(t, "Nadpis6", "Sloup3", "PravyOkraj", Column("_Jmeno", "_Jmeno", kLeft, kBold));
  AtRow(t, "Nadpis7", "LevyOkraj", "PravyOkraj", Text("Datum narození:", kLeft));
  AtRow(t, "Nadpis7", "Sloup3", "PravyOkraj", Column("_Narozen", "_narozen", kLeft));
  AtRow(t, "Nadpis8", "LevyOkraj", "PravyOkraj", Text("Trvalé bydliště:", kLeft));
  AtRow(t, "Nadpis8", "Sloup3", "PravyOkraj", Column("_Adresa", "_Adresa", kLeft));
  if (!closing.empty()) AtRow(t, "Nadpis9", "LevyOkraj", "PravyOkraj", Text(closing, kLeft));
}

std::string PlaceSignatures(TptsSestava& t, int stamp_left, int stamp_top) {
  // Makes a new line at each call, because placing an element hands over its unique_ptr and the
  // same one could not be placed twice.
  const auto line = [] { return TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameBottom, 1, 2); };
  AtRow(t, "Podpis", "LevyOkraj", "Sloup4", line());
  AtRow(t, "Podpis", "Sloup7", "PravyOkraj", line());
  AtRow(t, "Podpis1", "LevyOkraj", "Sloup4", Text("podpis zaměstnance", kCentre));
  std::string stamp = PlaceStamp(t, stamp_left, stamp_top);
  AtRow(t, "Podpis1", "Sloup7", "PravyOkraj", Text("razítko a podpis zaměstnavatele", kCentre));
  return stamp;
}

std::string PlaceStamp(TptsSestava& t, int left, int top) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the path is empty, no picture is placed, and the empty path tells the
  // caller so.
  std::string path = sp ? sp->GetStampImagePathAsk() : std::string();
  if (!path.empty()) t.PlaceElementAt(2, left, top, 224, 104, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, path));
  return path;
}

}  // namespace pel::reports::personneldocs
