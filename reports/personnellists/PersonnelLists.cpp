/*
 * Prints four short employee lists. A run routine replaces the job held in g_run, loads the
 * personal data and code lists into the job's view, and hands the job to FinishList for columns,
 * layout, parameters and output. For the three lists grouped by department, a cell is asked of the
 * view by row and key; the view answers its own columns and reworks the text the base class found
 * for others. The contacts list fills a row table beforehand, as one employee can give several
 * lines. Layouts and run routines name the same column keys, so the two have to be changed
 * together.
 */
#include "reports/personnellists/PersonnelLists.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::personnellists {

namespace {

namespace pt = printtemplates;

// Shared by the four lists, so starting one of them discards the job of another, and the four free
// routines release the same object.
TJobRun<pt::TExtKovraSes> g_run;

// Null for a null item as well as for one of another type, since dynamic_cast answers null for
// both; callers test the result.
master::Type_Kmen_obj* Employee(core::TObject* item) { return dynamic_cast<master::Type_Kmen_obj*>(item); }

// Null for a negative row, a view without its employee list or an item that is not an employee, so
// that DepartmentItem can answer such rows with empty text.
master::Type_Kmen_obj* RowEmployee(tableview::TExtTableIndexFilter& view, int row, int list) {
  if (!view.EOLKmen || row < 0) return nullptr;
  return dynamic_cast<master::Type_Kmen_obj*>(view.EOLKmen->GetItemChecked(row, list));
}

// Status 7 passes at once. Status 8 or above passes only through the date of leaving, so someone
// leaving in March is listed while March is processed and drops out in April.
bool CurrentOrLeavingNow(core::TObject* item) {
  master::Type_Kmen_obj* e = Employee(item);
  return e && (e->ItemInteger("Y10d") < 8 || EndedInProcessingMonth(*e));
}

// Looks at the status alone, with no regard to the date of leaving.
bool NotStatus20(core::TObject* item) {
  master::Type_Kmen_obj* e = Employee(item);
  return e && e->ItemInteger("Y10d") != 20;
}

// Gives "03" for 3 and "10" for 10. The contact keys in CollectContactRows depend on the leading
// zero.
std::string TwoDigits(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// The page-header rows, the title parameters, the page numbers and the
// rule under the title the four lists share, from `left` to `right`.
void PlaceListHeader(pt::TptsSestava& t, const char* left, const char* right) {
  // PlaceHeading refers to Nadpis4Z and Nadpis4K, and PlaceCell to DataZ and DataK, so a layout
  // calls PlaceListHeader before either of them.
  pts::ChainAnchors(t, 1, {{"Nadpis1Z", 25}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                           {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaK", 5}});
  pts::ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});
  t.SetSectionOption(1, nullptr, 10);
  pts::PlacePageOfPagesRight(t);
  pts::PlaceTitleParameters(t, left, right, right, 12);
  // UseckaZ stands before Nadpis4Z in the chain and UseckaK after Nadpis4K, so the two lines
  // enclose the column headings.
  t.PlaceElement(1, left, "UseckaZ", right, "UseckaK",
                 pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
}

void PlaceHeading(pt::TptsSestava& t, const char* left, const char* right, const char* text,
                  pt::TAlignSet align = pts::kLeft) {
  t.PlaceElement(1, left, "Nadpis4Z", right, "Nadpis4K", pts::Text(text, align, 0, 11));
}

// `column` has to be one of the keys the run routine hands to FinishList, such as "PE010".
void PlaceCell(pt::TptsSestava& t, const char* left, const char* right, const char* column, const char* name,
               pt::TAlignSet align = pts::kLeft) {
  t.PlaceElement(2, left, "DataZ", right, "DataK", pts::Column(column, name, align));
}

// The department group: "Útvar:", its number and name in bold over a rule
// from `left` to `line_right`.
void PersonnelListsPlaceDepartmentGroup(pt::TptsSestava& t, const char* number_left, const char* number_right,
                          const char* name_left, const char* name_right, const char* line_right) {
  // The group breaks on the department number and relies on the employees coming in department
  // order; otherwise one department would be headed more than once.
  auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("_Utvar", "_Utvar", pts::kLeft)));
  group.SetOptions(1);
  pts::ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}});
  // OsCisZ is fixed here while the other horizontal positions are parameters, so a layout that
  // calls this routine must add an anchor of that name.
  t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", number_left, "DataK",
                        pts::Text("Útvar:", pts::kLeft, pts::kBold));
  t.PlaceElementInGroup(group, false, number_left, "DataZ", number_right, "DataK",
                        pts::Column("_Utvar", "_Utvar", pts::kLeft, pts::kBold));
  t.PlaceElementInGroup(group, false, name_left, "DataZ", name_right, "DataK",
                        pts::Column("_Nazev", "SKUPINAUTVAR", pts::kLeft, pts::kBold));
  t.PlaceElementInGroup(group, false, "OsCisZ", "UseckaZ", line_right, "UseckaK",
                        pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 2));
}

// A pair holds the name first and the position second, the reverse of the AddAnchor arguments.
void Anchors(pt::TptsSestava& t, std::initializer_list<std::pair<const char*, int>> anchors) {
  for (const auto& [name, x] : anchors) t.AddAnchor(x, name, nullptr, 7);
}

void StartTemplate(pt::TptsSestava& t) { t.SetFont("Times New Roman", 10, 0, 0); }

// A job over a view made by `make`, loading the employees `accept` takes in
// the order of department and name.
std::unique_ptr<pt::TExtKovraSes> CreateListJob(pt::TLayoutBuilder builder, const pt::TExtKovraSes::TFilterFactory& make,
                                                core::TItemFilter accept) {
  // The 7 is the order by department and name, the same index KontKovraSes::Create sorts by.
  return pt::TExtKovraSes::CreateFull(1, 0, std::move(builder), make, std::move(accept), {}, 7);
}

}  // namespace

// Compares year and month and ignores the day: an end on 15 March 2024 matches the period 3/2024.
// A missing date, a zero year or absent company parameters answer false, and CurrentOrLeavingNow
// then goes by the status alone.
bool EndedInProcessingMonth(master::Type_Kmen_obj& employee) {
  core::TYPDATUM end{};
  if (!employee.EndDate(true, end) || end.ROK == 0) return false;
  params::TParam* p = params::CompanyParamsOrNull();
  return p && end.ROK == p->GetYear() && end.MES == p->GetMonth();
}

// The index is ignored. Both reports use one rule, so a change in CurrentOrLeavingNow alters the
// two lists together.
bool AcceptEmailListEmployee(core::TObject* item, int) { return CurrentOrLeavingNow(item); }
bool AcceptWorkplaceListEmployee(core::TObject* item, int) { return CurrentOrLeavingNow(item); }
bool AcceptContractDatesEmployee(core::TObject* item, int) { return NotStatus20(item); }
bool AcceptContactsEmployee(core::TObject* item, int) { return NotStatus20(item); }

// ---- views ---------------------------------------------------------------------------

DepartmentListFilter::DepartmentListFilter() = default;
// Defined here, where the full type of the department list is included, because unique_ptr needs
// the complete type to delete it.
DepartmentListFilter::~DepartmentListFilter() = default;

// With no list loaded, or no entry for the number, the name is empty and the row still prints its
// department number.
std::string DepartmentListFilter::DepartmentName(std::int32_t number) const {
  const payrolldata::Type_NazUt_obj* d = Departments ? Departments->FindByNumber(number) : nullptr;
  return d ? d->GetName() : std::string();
}

namespace {

namespace personnel_items {

// The department columns, from the number of the row's department.
constexpr auto kDepartment = platform::MakeComputedItems<std::string (*)(const DepartmentListFilter&, std::int32_t)>({
    {"_Utvar", [](const DepartmentListFilter&, std::int32_t number) { return std::to_string(number); }},
    {"_Nazev", [](const DepartmentListFilter& view, std::int32_t number) { return view.DepartmentName(number); }},
});

// What a list makes of the text (and the value) the employee's records
// answered for a key.
using Rework = void (*)(std::string& text, double value);

// The number comes padded to its field; in the narrow column the blanks
// would stand in its place.
constexpr auto kDepartmentRework = platform::MakeComputedItems<Rework>({
    {"Y1a", [](std::string& text, double) { text = core::TrimSpaces(text); }},
});

// Applied after DepartmentListFilter has answered the key. An address made of blanks counts as
// empty, while a filled one passes unchanged.
constexpr auto kEMailRework = platform::MakeComputedItems<Rework>({
    {"PE010",
     [](std::string& text, double) {
       if (core::TrimSpaces(text).empty()) text = "- - -";
     }},
    // The personal record keeps the switch as a number: 0 is the "no" the
    // list marks with "--", as it does a stored "N".
    {"PE020",
     [](std::string& text, double) {
       // Trimmed before comparing, as a padded " 0" would otherwise match neither answer and print
       // as "X".
       const std::string answer = core::TrimSpaces(text);
       text = answer == "N" || answer == "0" ? "--" : "X";
     }},
});

// " 12" becomes "12", and a lone "0" is blanked because "_PracText" beside it already shows the
// dashes for no workplace.
constexpr auto kWorkplaceRework = platform::MakeComputedItems<Rework>({
    {"PE009",
     [](std::string& text, double) {
       text = core::TrimSpaces(text);
       if (text == "0") text.clear();
     }},
});

// Shared by the three date keys below; a filled date keeps its text as it came.
void UnfilledDate(std::string& text, double) {
  if (core::TrimSpaces(text).empty()) text = "- - - - - - - -";
}

// PE014 is judged by its value and not by its text, so however a zero is written it prints as "-
// -"; a value of 3 prints the trimmed text.
constexpr auto kContractDatesRework = platform::MakeComputedItems<Rework>({
    {"PE012", UnfilledDate},
    {"PE031", UnfilledDate},
    {"PE013", UnfilledDate},
    {"PE014", [](std::string& text, double value) { text = value == 0 ? "- -" : core::TrimSpaces(text); }},
});

// The workplace list's own column: the text of the workplace code list's
// entry of the employee's workplace.
constexpr auto kWorkplace =
    platform::MakeComputedItems<void (*)(PracovisteTTableIndexFilter&, int row, int list, std::string& text)>({
        {"_PracText",
         [](PracovisteTTableIndexFilter& view, int row, int list, std::string& text) {
           // The number is read by naming the DepartmentListFilter version, which bypasses this
           // view's own override and its rework. Only the value is used, so number_text is
           // discarded.
           std::string number_text;
           double number = 0;
           (void)view.DepartmentListFilter::GetRowItemByKey(row, "PE009", list, number, number_text);
           // The value arrives as a double and is rounded, 12.0 to 12. `number` starts at 0, so a
           // lookup that finds no value ends in the dashes.
           const auto workplace = static_cast<std::int32_t>(std::lround(number));
           if (workplace == 0) {
             text = "- - -";
           } else if (view.Workplaces) {
             // Without an entry `text` stays as the caller cleared it, so an unknown number prints
             // blank and can be told from the dashes for no workplace.
             if (payrolldata::Type_Cis_obj* entry = view.Workplaces->FindByNumber(workplace))
               text = entry->GetContent();
           }
         }},
    });

// A key the table lacks leaves `text` untouched, which lets the overrides pass their keys through
// without testing them first.
template <auto& Table>
void ReworkBy(std::string_view key, std::string& text, double value) {
  if (const auto* item = Table.Find(key)) item->fn(text, value);
}

}  // namespace personnel_items

}  // namespace

// True means the key belongs to this view, even if the row has no employee and the text is empty.
// With false, "_Utvar" would go on to the base class lookup.
bool DepartmentListFilter::DepartmentItem(int row, std::string_view key, int list, std::string& text) {
  const auto* item = personnel_items::kDepartment.Find(key);
  if (item == nullptr) return false;
  // Cleared before the employee is looked up, so that a row without one does not keep the text of
  // an earlier cell.
  text.clear();
  master::Type_Kmen_obj* e = RowEmployee(*this, row, list);
  if (!e) return true;
  text = item->fn(*this, e->ItemInteger("Y1b"));
  return true;
}

// Department keys end the call here with `value` 0. Other keys go to the base class, and its text
// is reworked whatever it returned, so the result reports the base lookup alone.
bool DepartmentListFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  // Keys count by their first 50 characters; a shorter or empty key comes through whole.
  key = key.substr(0, 50);
  value = 0;
  if (DepartmentItem(row, key, list, text)) return true;
  const bool result = TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  personnel_items::ReworkBy<personnel_items::kDepartmentRework>(key, text, value);
  return result;
}

// The parent runs first because the rework needs the text already found. Department columns pass
// unaltered, since kEMailRework has no entry for them.
bool EMailTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                             std::string& text) {
  key = key.substr(0, 50);
  const bool result = DepartmentListFilter::GetRowItemByKey(row, key, list, value, text);
  personnel_items::ReworkBy<personnel_items::kEMailRework>(key, text, value);
  return result;
}

PracovisteTTableIndexFilter::PracovisteTTableIndexFilter() = default;
// Out of line for the same reason as the parent's destructor: the full type behind Workplaces is
// included here.
PracovisteTTableIndexFilter::~PracovisteTTableIndexFilter() = default;

// "_PracText" is settled before the parent is asked, because its text comes from the workplace
// code list. The answer is true even when the text stays empty.
bool PracovisteTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                  std::string& text) {
  key = key.substr(0, 50);
  if (const auto* item = personnel_items::kWorkplace.Find(key)) {
    text.clear();
    value = 0;
    item->fn(*this, row, list, text);
    return true;
  }
  const bool result = DepartmentListFilter::GetRowItemByKey(row, key, list, value, text);
  personnel_items::ReworkBy<personnel_items::kWorkplaceRework>(key, text, value);
  return result;
}

// `value` matters here as well as the text: the PE014 rework decides by it, so ReworkBy has to run
// after the parent has set it.
bool DataSMLIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                         std::string& text) {
  key = key.substr(0, 50);
  const bool result = DepartmentListFilter::GetRowItemByKey(row, key, list, value, text);
  personnel_items::ReworkBy<personnel_items::kContractDatesRework>(key, text, value);
  return result;
}

// Turns up to ten slots of an employee into lines. With slots 1 and 3 filled there are two rows,
// the first with number and name, the second without; with no slot filled there is no row.
// RunContactsList loads the personal data before this is reached.
std::vector<TContactRow> CollectContactRows(tableview::TExtTableIndexFilter& view) {
  std::vector<TContactRow> rows;
  const int count = view.RowCount(-1);
  for (int i = 0; i < count; ++i) {
    // Cleared by the first filled slot and not by slot 1, so the name appears even when the early
    // slots are empty.
    bool first = true;
    for (int slot = 1; slot <= 10; ++slot) {
      // Slot 3 reads "PE_KT03", "PE_KU03" and "PE_KP03".
      const std::string n = TwoDigits(slot);
      TContactRow r;
      double value = 0;
      (void)view.GetRowItemByKey(i, "PE_KT" + n, -1, value, r.type);
      (void)view.GetRowItemByKey(i, "PE_KU" + n, -1, value, r.value);
      (void)view.GetRowItemByKey(i, "PE_KP" + n, -1, value, r.note);
      // Trimmed before the test below, since a field of blanks has to count as empty.
      r.type = core::TrimSpaces(r.type);
      r.value = core::TrimSpaces(r.value);
      r.note = core::TrimSpaces(r.note);
      // A slot of type "--" with a value is kept; with blank value and note it is dropped.
      if ((r.type.empty() || r.type == "--") && r.value.empty() && r.note.empty()) continue;
      if (first) {
        (void)view.GetRowItemByKey(i, "Y1a", -1, value, r.personal_number);
        (void)view.GetRowItemByKey(i, "JmenoTituly", -1, value, r.name);
        // Trimmed here because the contacts view derives directly from TExtTableIndexFilter and so
        // lacks the department view's rework of "Y1a".
        r.personal_number = core::TrimSpaces(r.personal_number);
        r.name = core::TrimSpaces(r.name);
        first = false;
      }
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

// The argument is not used. Without a filter or a row table nothing is added, so BuildRowTable has
// to run first.
void KontKovraSes::CollectRows(int) {
  core::TRadkySloupceSes* table = RowTable();
  if (!GetFilter() || !table) return;
  for (const TContactRow& r : CollectContactRows(*GetFilter())) {
    table->NewItem();
    // The cells follow the order of the column names in RunContactsList; changing one order alone
    // would put texts under the wrong columns.
    for (const std::string* cell : {&r.personal_number, &r.name, &r.type, &r.value, &r.note}) table->AddCell(*cell);
    table->CommitItem();
  }
}

// ---- layouts ---------------------------------------------------------------------------

void BuildEmailListLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Seznam EMailu", [](pt::TptsSestava& t) {
    StartTemplate(t);
    // The positions build on one another: 10, 60, 70, 320 and 390. Raising the 250 of the name
    // column moves the e-mail column and the right edge at 690 with it.
    const int os = 10, sl3 = os + 50, jm = sl3 + 10, sl4 = jm + 250, em = sl4 + 70;
    // VLZ is measured from jm, giving 340, and does not follow sl4; it has to stay between Sloup4
    // at 320 and EmailZ at 390.
    Anchors(t, {{"Sloup1", 0}, {"OsCisZ", os}, {"Sloup3", sl3}, {"JmenoZ", jm}, {"Sloup4", sl4}, {"VLZ", jm + 270},
                {"UtNazevZ", jm + 50}, {"EmailZ", em}, {"Sloup5", em + 300}, {"Str1Z", em + 255},
                {"Str1K", em + 275}, {"Str2Z", em + 280}, {"Str2K", em + 300}});
    PlaceListHeader(t, "OsCisZ", "Sloup5");
    PlaceHeading(t, "OsCisZ", "Sloup3", "Os.číslo");
    PlaceHeading(t, "JmenoZ", "Sloup4", "Příjmení a jméno");
    PlaceHeading(t, "VLZ", "Sloup5", "VL");
    PlaceHeading(t, "EmailZ", "Sloup5", "E-mail");
    PlaceCell(t, "OsCisZ", "Sloup3", "Y1a", "_OsCis");
    PlaceCell(t, "JmenoZ", "Sloup5", "JmenoTituly", "_Jmeno");
    PlaceCell(t, "VLZ", "Sloup5", "PE020", "_VyplatniListkyMailem");
    PlaceCell(t, "EmailZ", "Sloup5", "PE010", "_EmailZam");
    PersonnelListsPlaceDepartmentGroup(t, "JmenoZ", "Sloup5", "UtNazevZ", "Sloup5", "Sloup4");
  });
}

void BuildWorkplaceListLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Seznam Pracoviste", [](pt::TptsSestava& t) {
    StartTemplate(t);
    // Gives the name 70 to 320, the number 330 to 370 and the text 380 to 680, where Str2K ends
    // too.
    const int os = 10, osk = os + 50, jm = osk + 10, jmk = jm + 250, pr = jmk + 10, prk = pr + 40, tx = prk + 10;
    Anchors(t, {{"Sloup1", 0}, {"OsCisZ", os}, {"OsCisK", osk}, {"JmenoZ", jm}, {"JmenoK", jmk},
                {"UtNazevZ", jm + 50}, {"PracovisteZ", pr}, {"PracovisteK", prk}, {"PracTextZ", tx},
                {"PracTextK", tx + 300}, {"Str1Z", tx + 255}, {"Str1K", tx + 275}, {"Str2Z", tx + 280},
                {"Str2K", tx + 300}});
    PlaceListHeader(t, "OsCisZ", "PracTextK");
    PlaceHeading(t, "OsCisZ", "OsCisK", "Os.číslo");
    PlaceHeading(t, "JmenoZ", "JmenoK", "Příjmení a jméno");
    // One heading spans the number and the text column.
    PlaceHeading(t, "PracovisteZ", "PracTextK", "Pracoviště");
    PlaceCell(t, "JmenoZ", "JmenoK", "JmenoTituly", "_Jmeno");
    PlaceCell(t, "OsCisZ", "OsCisK", "Y1a", "_OsCis");
    PlaceCell(t, "PracovisteZ", "PracovisteK", "PE009", "_PracovisteZam", pts::kRight);
    PlaceCell(t, "PracTextZ", "PracTextK", "_PracText", "_PracText");
    PersonnelListsPlaceDepartmentGroup(t, "JmenoZ", "JmenoK", "UtNazevZ", "PracTextK", "PracovisteK");
  });
}

void BuildContractDatesLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Seznam dat. smluv", [](pt::TptsSestava& t) {
    StartTemplate(t);
    // Gives the name 70 to 250, dates from 350, 440 and 540, and the probation 660 to 720. A
    // changed width moves the columns after it.
    const int os = 10, osk = os + 50, jm = osk + 10, jmk = jm + 180, dv = jmk + 100, dvk = dv + 80, pd = dvk + 10,
              pdk = pd + 90, ve = pdk + 10, vek = ve + 110, zk = vek + 10, zkk = zk + 60;
    // The Str anchors hang on dv and not on the right edge. dv + 370 is 720 and meets PravyOkraj
    // only while the widths after dv add up to 370, so adjust both together.
    Anchors(t, {{"LevyOkraj", 0}, {"OsCisZ", os}, {"OsCisK", osk}, {"JmenoZ", jm}, {"JmenoK", jmk},
                {"UtNazevZ", jm + 50}, {"DatVystZ", dv}, {"DatVystK", dvk}, {"PoslDodatZ", pd}, {"PoslDodatK", pdk},
                {"VynEvStZ", ve}, {"VynEvStK", vek}, {"ZkDobVm", zk}, {"ZkDobVmK", zkk}, {"PravyOkraj", zkk},
                {"Str1Z", dv + 340}, {"Str1K", dv + 350}, {"Str2Z", dv + 360}, {"Str2K", dv + 370}});
    PlaceListHeader(t, "OsCisZ", "PravyOkraj");
    PlaceHeading(t, "OsCisZ", "OsCisK", "Os.číslo");
    PlaceHeading(t, "JmenoZ", "JmenoK", "Příjmení a jméno");
    PlaceHeading(t, "DatVystZ", "DatVystK", "Vystavení", pts::kCentre);
    PlaceHeading(t, "PoslDodatZ", "PoslDodatK", "Dodatek", pts::kCentre);
    PlaceHeading(t, "VynEvStZ", "VynEvStK", "Vynětí", pts::kCentre);
    PlaceHeading(t, "ZkDobVm", "ZkDobVmK", "Zk. doba", pts::kCentre);
    PlaceCell(t, "OsCisZ", "OsCisK", "Y1a", "_OsCis");
    PlaceCell(t, "JmenoZ", "JmenoK", "JmenoTituly", "_Jmeno");
    PlaceCell(t, "DatVystZ", "DatVystK", "PE012", "_PoslDodatSml", pts::kCentre);
    PlaceCell(t, "PoslDodatZ", "PoslDodatK", "PE031", "_PracSmlDatumVyst", pts::kCentre);
    PlaceCell(t, "VynEvStZ", "VynEvStK", "PE013", "_VynEvSt", pts::kCentre);
    PlaceCell(t, "ZkDobVm", "ZkDobVmK", "PE014", "_ZkDobVmK", pts::kCentre);
    PersonnelListsPlaceDepartmentGroup(t, "JmenoZ", "JmenoK", "UtNazevZ", "PravyOkraj", "JmenoK");
  });
}

void BuildContactsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Seznam Typu", [](pt::TptsSestava& t) {
    StartTemplate(t);
    // Gives the type 350 to 470, the value 480 to 570 and the note 580 to 690. PravyOkraj lies 30
    // further at 720, level with Str2K.
    const int os = 10, osk = os + 50, jm = osk + 10, jmk = jm + 180, ty = jmk + 100, tyk = ty + 120, ud = tyk + 10,
              udk = ud + 90, po = udk + 10, pok = po + 110;
    Anchors(t, {{"LevyOkraj", 0}, {"OsCisZ", os}, {"OsCisK", osk}, {"JmenoZ", jm}, {"JmenoK", jmk}, {"TypZ", ty},
                {"TypK", tyk}, {"UdajZ", ud}, {"UdajK", udk}, {"PoznamkaZ", po}, {"PoznamkaK", pok},
                {"PravyOkraj", pok + 30}, {"Str1Z", ty + 340}, {"Str1K", ty + 350}, {"Str2Z", ty + 360},
                {"Str2K", ty + 370}});
    PlaceListHeader(t, "OsCisZ", "PravyOkraj");
    // A row holds the left and right anchor, the heading, the column key and the element name.
    // "_Typ", "_Udaj" and "_Poznamka" stand for cells that KontKovraSes::CollectRows adds.
    const char* const columns[][5] = {{"OsCisZ", "OsCisK", "Os.číslo", "Y1a", "_OsCis"},
                                      {"JmenoZ", "JmenoK", "Příjmení a jméno", "JmenoTituly", "_Jmeno"},
                                      {"TypZ", "TypK", "Typ", "_Typ", "_Typ"},
                                      {"UdajZ", "UdajK", "Údaj", "_Udaj", "_Udaj"},
                                      {"PoznamkaZ", "PoznamkaK", "Poznámka", "_Poznamka", "_Poznamka"}};
    for (const auto& c : columns) {
      PlaceHeading(t, c[0], c[1], c[2]);
      PlaceCell(t, c[0], c[1], c[3], c[4]);
    }
  });
}

// ---- runs ------------------------------------------------------------------------------

void AddListParameters(pt::TExtKovraSes& job, const std::string& title) {
  // Taken as a reference with no null test, unlike in EndedInProcessingMonth; the run routines
  // call params.Ensure before they get here.
  params::TParam& p = params::CompanyParams();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  // `title` has to end in a space, as the period follows directly: March 2024 adds "03/2024".
  job.SetParameter(2, title + TwoDigits(p.GetMonth()) + "/" + std::to_string(p.GetYear()));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
}

namespace {

// Steps 5 to 9 of every list: progress, columns, layout, parameters, output.
void FinishList(pt::TExtKovraSes& job, const std::string& progress, std::initializer_list<const char*> columns,
                const std::string& title, bool own_rows) {
  job.BeginProgress(progress, 60);
  for (const char* c : columns) job.AddColumn(c, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  // Used by the contacts list. The table must exist before CollectRows, which returns without
  // adding rows when there is none.
  if (own_rows) {
    job.BuildRowTable();
    job.CollectRows(-1);
  }
  AddListParameters(job, title);
  job.PublishColumnNames();
  (void)job.Execute(false);
}

// The result of Load is ignored, since a department without an entry merely prints an empty name.
void LoadDepartments(DepartmentListFilter& view) {
  view.Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.Departments->Load({});
}

}  // namespace

void RunEmailList() {
  // Without this the old job would live on until the assignment below, after the new one had been
  // created.
  g_run.job.reset();
  // Comes before the job, because the acceptance rule reads the processing month and without
  // parameters would leave out employees who are just leaving.
  g_run.params.Ensure();
  g_run.job = CreateListJob(
      BuildEmailListLayout, [] { return std::make_unique<EMailTTableIndexFilter>(); }, AcceptEmailListEmployee);
  // The unchecked cast holds because the factory above makes this very type; change the two
  // together.
  auto* view = static_cast<EMailTTableIndexFilter*>(g_run.job->GetFilter());
  // On failure nothing is printed, and the job stays in g_run until the next run or release.
  if (!view->LoadPersonalData(false, false, -1)) return;
  LoadDepartments(*view);
  FinishList(*g_run.job, "Seznam zaměstnanců - email", {"_Utvar", "_Nazev", "JmenoTituly", "Y1a", "PE010", "PE020"},
             "E-mail zaměstnání - seznam zaměstnanců ", false);
}

void RunWorkplaceList() {
  g_run.job.reset();
  g_run.params.Ensure();
  g_run.job = CreateListJob(
      BuildWorkplaceListLayout, [] { return std::make_unique<PracovisteTTableIndexFilter>(); },
      AcceptWorkplaceListEmployee);
  auto* view = static_cast<PracovisteTTableIndexFilter*>(g_run.job->GetFilter());
  if (!view->LoadPersonalData(false, false, -1)) return;
  LoadDepartments(*view);
  // Loaded before FinishList, because "_PracText" is looked up while cells are read; without the
  // list a non-zero workplace would print no text.
  view->Workplaces = std::make_unique<payrolldata::TExtObjectListPersCis>(2);
  (void)view->Workplaces->Load({});
  FinishList(*g_run.job, "Seznam zaměstnanců - pracoviště",
             {"_Utvar", "_Nazev", "JmenoTituly", "Y1a", "PE009", "_PracText"}, "Pracoviště - seznam zaměstnanců ",
             false);
}

void RunContractDatesList() {
  g_run.job.reset();
  g_run.params.Ensure();
  g_run.job = CreateListJob(
      BuildContractDatesLayout, [] { return std::make_unique<DataSMLIndexFilter>(); }, AcceptContractDatesEmployee);
  auto* view = static_cast<DataSMLIndexFilter*>(g_run.job->GetFilter());
  // The second argument is true here and in RunContactsList but false for the e-mail and workplace
  // lists; mind the difference when copying a run routine.
  if (!view->LoadPersonalData(false, true, -1)) return;
  LoadDepartments(*view);
  FinishList(*g_run.job, "Pracovní smlouvy - seznam zaměstnanců",
             {"_Utvar", "_Nazev", "JmenoTituly", "Y1a", "PE012", "PE031", "PE013", "PE014"},
             "Pracovní smlouvy - seznam zaměstnanců ", false);
}

// Fills and sorts the view itself instead of using CreateListJob, because the job has to be a
// KontKovraSes for its own CollectRows to run.
std::unique_ptr<pt::TExtKovraSes> KontKovraSes::Create() {
  auto view = std::make_unique<DataKontPIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto& list = *view->EOLKmen;
  // Both flags are set before Load, so that they are in force while it takes the records.
  list.KeepStatus30 = false;
  list.KeepCancelled = true;
  (void)list.Load(AcceptContactsEmployee);
  list.SortByIndex(7, -1, true);
  // After release this routine no longer owns the view, so `view` must not be used past this
  // point.
  return std::unique_ptr<pt::TExtKovraSes>(new KontKovraSes(BuildContactsLayout, view.release(), true));
}

void RunContactsList() {
  g_run.job.reset();
  g_run.params.Ensure();
  g_run.job = KontKovraSes::Create();
  // No department list is filled here, so the base class interface is enough and no cast is
  // needed.
  if (!g_run.job->GetFilter()->LoadPersonalData(false, true, -1)) return;
  FinishList(*g_run.job, "Personální údaje - kontakty zaměstnanců",
             {"Y1a", "JmenoTituly", "_Typ", "_Udaj", "_Poznamka"}, "Personální údaje - kontakty zaměstnanců ", true);
}

namespace {
// Frees whatever job is held, whichever list made it: FreeEmailList after a workplace run releases
// the workplace job.
void FreeList() { g_run.Free(); }
}  // namespace

void FreeEmailList() { FreeList(); }
void FreeWorkplaceList() { FreeList(); }
void FreeContractDatesList() { FreeList(); }
void FreeContactsList() { FreeList(); }

// The pointer stays owned by g_run and is no longer valid after the next run or release.
pt::TExtKovraSes* PersonnelListJob() { return g_run.job.get(); }

}  // namespace pel::reports::personnellists
