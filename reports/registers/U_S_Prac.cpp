/*
 * Lists employees with their start, entry, end and registration dates in three variants: those
 * with a registration date, those who started or ended within a period range, and those employed
 * at either edge of it. PrintEmployeeJoinersLeaversList settles the range, the paging and the sort
 * order, creates the job and turns the records gathered by CollectJoinersLeavers into table rows.
 * Periods and sort keys are fixed-width texts, so plain text comparison gives date order. The
 * paging choice is shared through a file-level flag that must be set before the layout is built.
 */
#include "reports/registers/U_S_Prac.h"

#include <memory>
#include <ostream>
#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

#include "core/dates/S_DATETEXT.h"
#include "core/app/program_settings.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// Keeps the job and its parameters alive after printing, until the next print replaces the job or
// FreeEmployeeJoinersLeaversList is called.
TJobRun<printtemplates::TExtKovraSes> g_run;
// The layout builder receives only the output stream, so the paging choice reaches it through this
// flag.
bool g_paging = false;

// The order must match the cells written in PrintEmployeeJoinersLeaversList, since rows are filled
// by position.
constexpr const char* kSPracColumns[] = {"JmenoTituly", "_RC",        "Y1a",    "_Nastup", "_Vstup",
                                    "_Vystup",     "_Prihlasen", "_DruhPP", "Y1b",     "_NazUtvar"};

// A date item of the master record; empty when unset.
core::TYPDATUM MasterDate(master::Type_Kmen_obj& e, const char* key) { return e.ItemDate(key, true); }
// A zero year marks an unset date and prints as nothing.
std::string SPracDateText(core::TYPDATUM d) { return d.ROK == 0 ? std::string() : core::DateToDotText(d); }

// "RRRRMM"; "000000" for an unset date, so that it sorts before any range.
std::string PeriodKey(int month, int year) {
  char b[16];
  // Zero padding makes text order equal to time order: March 2024 gives "202403", which sorts
  // before "202411".
  std::snprintf(b, sizeof b, "%04d%02d", year, month);
  return b;
}
std::string PeriodKey(core::TYPOBDOBI p) { return PeriodKey(p.MES, p.ROK); }

// Sort key made of an end flag, the start date and the end date. People without an end date come
// first, then those who have one, each part ordered by start. A start on 15 January 2020 gives "0"
// "20200115" "00000000" without an end, and "1" "20200115" "20230630" with an end on 30 June 2023.
std::string StartEndKey(master::Type_Kmen_obj& e) {
  // Starts zeroed, so if no end date is filled in, the year stays 0 and the key treats the
  // employment as open.
  core::TYPDATUM end{};
  (void)e.DayBeforeEndDate(true, end);
  const core::TYPDATUM start = MasterDate(e, "Y3abc");
  return std::string(end.ROK == 0 ? "0" : "1") + (start.ROK ? core::DateToYmdText(start) : "00000000") +
         (end.ROK ? core::DateToYmdText(end) : "00000000");
}

int CompareTexts(const std::string& a, const std::string& b) { return a < b ? -1 : a > b ? 1 : 0; }

std::string DepartmentKey(master::Type_Kmen_obj& e) {
  char b[16];
  // Padding to eight digits makes text order follow the number: department 12 becomes "00000012"
  // and sorts before 100, which it would not do against "100" unpadded if it were 9.
  std::snprintf(b, sizeof b, "%08d", static_cast<int>(e.ItemInteger("Y1b")));
  return b;
}

std::string TwoDigits(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

}  // namespace

// Kinds 2 and 22 share one text, as do 5 and 9, and an unknown kind has none. Scope 3 adds a
// suffix: kind 2 with scope 3 gives "Dohoda o provedení práce, malého rozsahu".
std::string EmploymentKindText(int kind, int scope) {
  std::string text;
  switch (kind) {
    case 0: text = "Zaměst. s prac. smlouvou"; break;
    case 1: text = "Dohoda o prac. činnosti"; break;
    case 2:
    case 22: text = "Dohoda o provedení práce"; break;
    case 3: text = "Společník s pracovní sml."; break;
    case 4: text = "Člen statutárního orgánu"; break;
    case 5:
    case 9: text = "Člen družstva"; break;
    case 6: text = "Student / žák"; break;
    case 7: text = "Jednatel"; break;
    case 8: text = "Smluvní zaměstnanec"; break;
    default: break;
  }
  if (scope == 3) text += ", malého rozsahu";
  return text;
}

int CompareByStartEnd(core::TObject* a, core::TObject* b) {
  auto* ka = dynamic_cast<master::Type_Kmen_obj*>(a);
  auto* kb = dynamic_cast<master::Type_Kmen_obj*>(b);
  // Items that are not employees compare as equal, so they are never dereferenced.
  if (!ka || !kb) return 0;
  return CompareTexts(StartEndKey(*ka), StartEndKey(*kb));
}

int CompareByDepartmentStartEnd(core::TObject* a, core::TObject* b) {
  auto* ka = dynamic_cast<master::Type_Kmen_obj*>(a);
  auto* kb = dynamic_cast<master::Type_Kmen_obj*>(b);
  if (!ka || !kb) return 0;
  // The department part has a fixed width, so the dates behind it only decide between people of
  // the same department.
  return CompareTexts(DepartmentKey(*ka) + StartEndKey(*ka), DepartmentKey(*kb) + StartEndKey(*kb));
}

// Answers the two computed columns from the employee record and leaves other keys to the base
// class. CollectJoinersLeavers uses it for both sorts of key.
bool SeznamTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  key = key.substr(0, 50);
  // The table is built at compile time; its lambdas capture nothing and so convert to plain
  // function pointers.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
      // The birth number; a bare separator is none.
      {"_RC",
       [](master::Type_Kmen_obj& e) {
         std::string t = core::TrimSpaces(e.ItemText("STR_RodneCis"));
         return t == "/" ? std::string() : t;
       }},
      {"_DruhPP",
       [](master::Type_Kmen_obj& e) { return EmploymentKindText(e.ItemInteger("Y3f"), e.ItemInteger("Y3e")); }},
  });
  const auto* item = kItems.Find(key);
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // The outputs are cleared before the record is looked up, so a missing record returns false
  // without leaving values from an earlier call.
  value = 0;
  text.clear();
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row) : nullptr;
  if (!e) return false;
  text = item->fn(*e);
  return true;
}

// Goes through the employees in list order, which the job's sorting has set, and returns finished
// texts. A missing employee list gives an empty result. The range matters for variants 2 and 3
// only.
std::vector<TJoinerLeaver> SeznamTTableIndexFilter::CollectJoinersLeavers(int variant, core::TYPOBDOBI first,
                                                                          core::TYPOBDOBI last, bool paging) {
  std::vector<TJoinerLeaver> rows;
  const int count = EOLKmen ? EOLKmen->Count() : 0;
  const std::string from = PeriodKey(first), to = PeriodKey(last);
  // Stands in for the end of an open employment. With a range ending in 12/2024 it is "202501":
  // late enough not to count as leaving within the range in variant 2, and late enough to cover
  // its last month in variant 3.
  const std::string still_employed = PeriodKey(core::NextPeriod(last));
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i);
    if (!e) continue;
    const core::TYPDATUM start = MasterDate(*e, "Y3abc"), entry = MasterDate(*e, "Y8abc"), due = MasterDate(*e, "Y62f");
    core::TYPDATUM end{};
    (void)e->DayBeforeEndDate(true, end);
    const int kind = e->ItemInteger("Y3f"), scope = e->ItemInteger("Y3e");
    // Agreements to complete a job and small-scope work are registered on
    // the day they should have been, not on the entry.
    const bool registered_when_due = kind == 2 || kind == 22 || scope == 3 || scope == 4;
    // Empty when the chosen date is unset, and variant 1 then leaves the employee out.
    const std::string registered = SPracDateText(registered_when_due ? due : entry);
    const std::string start_period = start.ROK ? PeriodKey(start.MES, start.ROK) : "000000";
    const std::string end_period = end.ROK ? PeriodKey(end.MES, end.ROK) : still_employed;

    // Variant 2 asks whether the start or the end lies in the range, variant 3 whether the
    // employment covers its first or last month. For 202401 to 202406, an employment from 202402
    // to 202404 is listed by variant 2 but not by variant 3, and one from 202301 to 202512 the
    // other way round. Another variant number lists nobody.
    bool listed = false;
    if (variant == 1) listed = !registered.empty();
    else if (variant == 2)
      listed = (from <= start_period && start_period <= to) || (from <= end_period && end_period <= to);
    else if (variant == 3)
      listed = (start_period <= from && from <= end_period) || (start_period <= to && to <= end_period);
    if (!listed) continue;

    TJoinerLeaver r;
    // Required by the call's signature; only the texts are used.
    double value = 0;
    (void)GetRowItemByKey(i, "JmenoTituly", -1, value, r.name);
    (void)GetRowItemByKey(i, "_RC", -1, value, r.birth_number);
    (void)GetRowItemByKey(i, "Y1a", -1, value, r.personal_number);
    r.name = core::TrimSpaces(r.name);
    r.personal_number = core::TrimSpaces(r.personal_number);
    r.start = SPracDateText(start);
    r.entry = SPracDateText(entry);
    r.end = SPracDateText(end);
    r.registered = registered;
    r.kind = EmploymentKindText(kind, scope);
    // Without paging the two department cells stay empty but are still written, so the row keeps
    // its ten cells.
    if (paging && variant != 1) {
      const std::int32_t department = e->ItemInteger("Y1b");
      r.department = core::TrimSpaces(std::to_string(department));
      // An unknown department number, or units that are not loaded, leaves the label empty while
      // the number is still filled in.
      const payrolldata::Type_NazUt_obj* unit = EOLNazUt ? EOLNazUt->FindByNumber(department) : nullptr;
      if (unit) r.department_label = r.department + "  " + unit->GetName();
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// Describes the page to the job: headings, one data line and a closing note, with a department
// group added only when paging was chosen.
void BuildEmployeeJoinersLeaversLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Seznam zaměstnanců-pojištěnců vstup, výstup", [](pt::TptsSestava& t) {
    t.SetFont("Fulvia Condensed", 10, 0, 0);
    t.AddAnchor(1, "OsCisZ", nullptr, 7);
    t.AddAnchorRelative("OsCisK", 7, 35, "OsCisZ", nullptr);
    std::string previous = "OsCisK";
    // Each column begins a gap after the end of the previous one and ends its width further on.
    // OsCis runs from 1 to 36, so Jmeno runs from 46 to 146 and RC starts at 151; changing one
    // width moves all the columns after it.
    for (const auto& [name, gap, width] :
         {std::tuple{"Jmeno", 10, 100}, {"RC", 5, 60}, {"Nastup", 10, 60}, {"Vstup", 10, 60}, {"Vystup", 10, 60},
          {"Prihlasen", 10, 60}, {"DruhPP", 10, 190}}) {
      const std::string z = std::string(name) + "Z", k = std::string(name) + "K";
      t.AddAnchorRelative(z, 7, gap, previous, nullptr);
      t.AddAnchorRelative(k, 7, width, z, nullptr);
      previous = k;
    }
    // Measured from the start of the last column, which is 190 wide, so these positions up to 140
    // stay inside it and move with it.
    for (const auto& [name, at] : {std::pair{"Str1Z", 95}, {"Str1K", 115}, {"Str2Z", 120}, {"Str2K", 140}})
      t.AddAnchorRelative(name, 7, at, "DruhPPZ", nullptr);

    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 25}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                             {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaK", 5}});
    pts::ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});
    pts::ChainAnchors(t, 3, {{"PoznZ", 10}, {"PoznK", 15}});
    t.SetSectionOption(1, nullptr, 10);

    pts::PlacePageOfPages(t);
    t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "DruhPPZ", "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "DruhPPK", "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
    // Shares its box with parameter 1 above: one is aligned left, the other right.
    t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "DruhPPK", "Nadpis2K", pts::Parameter(3, pts::kRight, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "DruhPPK", "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
    t.PlaceElement(1, "OsCisZ", "UseckaZ", "DruhPPK", "UseckaK",
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom));
    const char* const headings[][3] = {{"OsCisZ", "OsCisK", "Os.číslo"},    {"JmenoZ", "JmenoK", "Příjmení a jméno"},
                                       {"RCZ", "RCK", "Rodné číslo"},       {"NastupZ", "NastupK", "Nástup"},
                                       {"VstupZ", "VstupK", "Vstup"},       {"VystupZ", "VystupK", "Výstup"},
                                       {"PrihlasenZ", "PrihlasenK", "Přihlášen(*)"}, {"DruhPPZ", "DruhPPK", "Druh PP"}};
    // Runs parallel to the headings: the loop takes the same index in both, so they need equal
    // length and order.
    const char* const cells[] = {"Y1a", "JmenoTituly", "_RC", "_Nastup", "_Vstup", "_Vystup", "_Prihlasen", "_DruhPP"};
    for (std::size_t i = 0; i < std::size(headings); ++i) {
      const auto& h = headings[i];
      t.PlaceElement(1, h[0], "Nadpis4Z", h[1], "Nadpis4K", pts::Text(h[2], pts::kLeft, 0, 11));
      t.PlaceElement(2, h[0], "DataZ", h[1], "DataK", pts::Column(cells[i], cells[i], pts::kLeft));
    }
    if (g_paging) {
      // The group breaks when Y1b changes, which needs rows ordered by department. With paging,
      // variant 2 asks for sort 7 and variant 3 uses CompareByDepartmentStartEnd for that.
      auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("Y1b", "Y1b", pts::kLeft)));
      group.SetOptions(1);
      t.AddAnchor(15, "UtvarZ", &group, 5);
      t.AddAnchorRelative("UtvarK", 5, 15, "UtvarZ", &group);
      t.PlaceElementInGroup(group, false, "OsCisZ", "UtvarZ", "JmenoZ", "UtvarK", pts::Text("Útvar", pts::kLeft, pts::kBold));
      t.PlaceElementInGroup(group, false, "JmenoZ", "UtvarZ", "PrihlasenZ", "UtvarK",
                            pts::Column("_NazUtvar", "_NazUtvar", pts::kLeft, pts::kBold));
      t.PlaceElementInGroup(group, false, "OsCisZ", "UtvarK", "RCK", "UtvarK",
                            pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
    }
    // Explains the asterisk in the heading "Přihlášen(*)".
    t.PlaceElement(3, "OsCisZ", "PoznZ", "RCK", "PoznK",
                   pts::Text("(*) Datum, kdy měl být zaměstnanec přihlášen", pts::kLeft, 0, 8));
  });
}

// Variants 2 and 3 ask the user for a range and for paging; other values print the list of insured
// persons without asking. The old job is dropped at once, so after a cancelled range question
// EmployeeJoinersLeaversJob returns null.
void PrintEmployeeJoinersLeaversList(int variant) {
  g_run.job.reset();
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int year = p.GetYear();
  // A thirteenth period closes the year: its months are December's.
  const core::TYPOBDOBI current = core::MakePeriod(std::clamp(static_cast<int>(p.GetMonth()), 1, 12), year);
  // Starting range for the question below: in 2024 it spans 1/2004 to 12/2029.
  core::TYPOBDOBI first = core::MakePeriod(1, year - 20), last = core::MakePeriod(12, year + 5);
  // Reset on each run; otherwise a paging choice from an earlier run would add the department
  // group to variant 1.
  g_paging = false;
  std::string title;
  if (variant == 2 || variant == 3) {
    if (ResolveReportPeriodRange(first, last, current) != 1) return;
    // Only the answer 6 turns paging on.
    g_paging = core::InformYesNo("Stránkovat po útvarech", "Chcete stránkovat po útvarech: ", true) == 6;
    title = std::string(variant == 2 ? "Seznam zaměstnanců - nástupy, výstupy "
                                     : "Seznam zaměstnanců - nástupy, výstupy, stavem ") +
            "od " + core::PeriodToSlashText(first) + " do " + core::PeriodToSlashText(last);
  } else {
    title = "Seznam pojištěnců - nástupy, výstupy do " + TwoDigits(current.MES) + "/" + std::to_string(year);
  }

  // Stays empty for variants 1 and 2, which rely on the sort number; variant 3 supplies its own
  // comparison by start and end.
  core::TItemCompare compare;
  int sort = 5;  // by name
  if (variant == 2 && g_paging) sort = 7;  // department, name
  if (variant == 3) compare = g_paging ? core::TItemCompare(CompareByDepartmentStartEnd) : core::TItemCompare(CompareByStartEnd);
  g_run.job = printtemplates::TExtKovraSes::CreateFull(
      1, 1, BuildEmployeeJoinersLeaversLayout, [] { return std::make_unique<SeznamTTableIndexFilter>(); }, {},
      compare, sort);
  // The cast matches the type made by the factory above.
  auto* view = static_cast<SeznamTTableIndexFilter*>(g_run.job->GetFilter());
  // Needed before the rows are collected, because the department names come from these units.
  view->EnsureUnits();

  g_run.job->BeginProgress("Seznam zaměstnanců - nástupy, výstupy", 60);
  for (const char* c : kSPracColumns) g_run.job->AddColumn(c, 1);
  g_run.job->ProgressInitialized();
  // The paging flag is final by now, so the layout gets the department group exactly when the user
  // chose it.
  g_run.job->BuildLayout();
  g_run.job->BuildRowTable();
  // The returned vector lives until the loop ends, so the cell pointers taken from each row stay
  // valid while they are copied out.
  for (const TJoinerLeaver& r : view->CollectJoinersLeavers(variant, first, last, g_paging)) {
    g_run.job->RowTable()->NewItem();
    // Same order as kSPracColumns, from the name to the department label.
    for (const std::string* cell : {&r.name, &r.birth_number, &r.personal_number, &r.start, &r.entry, &r.end,
                                    &r.registered, &r.kind, &r.department, &r.department_label})
      g_run.job->RowTable()->AddCell(*cell);
    g_run.job->RowTable()->CommitItem();
  }
  g_run.job->SetParameter(0, CompanyParameterText("P001"));
  g_run.job->SetParameter(1, CompanyParameterText("P006"));
  // The parameter numbers correspond to those in the layout: 0 and 1 at the left, 2 as the centred
  // title, 3 as the date at the right.
  g_run.job->SetParameter(2, title);
  g_run.job->SetParameter(3, core::FormatShortDate(core::TodayDate()));
  g_run.job->PublishColumnNames();
  (void)g_run.job->Execute(false);
}

void FreeEmployeeJoinersLeaversList() { g_run.Free(); }

// Lends the job without giving up ownership: the pointer is null before the first run and becomes
// invalid at the next print or free.
printtemplates::TExtKovraSes* EmployeeJoinersLeaversJob() { return g_run.job.get(); }

}  // namespace pel::reports
