/*
 * Prints the confirmations held by a table view in one or two runs of a single job class: the
 * forms first, then a list of them when there was more than one. The print mode and the list's
 * entries live in a state of the current application context, because the layout function receives
 * nothing but a stream. Row count, cell values and template all read that mode, so it is set
 * before any of them is asked. Each run creates the job, registers its columns, builds the layout,
 * sets the numbered parameters and executes; cells are then fetched by record number and column
 * code.
 */
#include "reports/withholdingconfirm/WithholdingConfirmationPrint.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::withholdingconfirm {

namespace {

namespace pt = printtemplates;
using payrolldata::TExtObjectListPotZdPs;
using payrolldata::Type_PotZdPs_obj;

// The rows are the confirmations (or list entries) and every cell comes
// from the value function, so there is nothing to collect.
class PZDPsTKovraSes : public pt::TExtKovraSes {
 public:
  // The base class gets the layout function as a plain callback, so the choice between form and
  // list reaches it through the print state and not as an argument.
  explicit PZDPsTKovraSes(tableview::TExtTableIndexFilter& view)
      : TExtKovraSes(BuildWithholdingConfirmationLayout, &view, false) {}
  void CollectRows(int) override {}
};

// What one print command keeps between its two runs. The list's entries
// grow with the confirmations printed: there is no fixed limit.
struct TPrintState {
  int mode = kWithholdingFormPrint;
  // Parallel columns: the same index in the three vectors is one list entry. They are cleared and
  // filled together, and the length of names is taken as the row count, so an entry must be added
  // to all three.
  std::vector<std::string> names, numbers, orders;
  // Held only while RunJob is working; it is released on the normal way out and when Execute
  // throws.
  std::unique_ptr<PZDPsTKovraSes> job;
};

TPrintState& WithholdingConfirmationPrintState() { return base::CurrentAppContext().LayerState<TPrintState>(); }

// The registration happens as a side effect of initialising this constant. The first function puts
// back a fresh state, which also drops the list entries; the second answers true while no job is
// held.
[[maybe_unused]] const bool kWithholdingConfirmationPrintRegistered = platform::register_process_state(
    "the withholding confirmation print", [] { WithholdingConfirmationPrintState() = TPrintState{}; }, [] { return !WithholdingConfirmationPrintState().job; });

// The column kinds: the three amounts are registered as numbers, every other column as text.
constexpr int kText = 1;
constexpr int kNumber = 3;

// The numeric value that GetItem also delivers is dropped, since the callers need just the text. A
// code the record refuses gives an empty cell and not an error.
std::string WithholdingConfirmationPrintItemText(Type_PotZdPs_obj& c, int code) {
  double value = 0;
  std::string text;
  if (!c.GetItem({}, code, value, text, 0)) return {};
  return core::TrimSpaces(text);
}

// The record number counts from 0 within the current index list, not within the whole list, so the
// rows follow the selection and order of the screen. Without an index list, or outside its range,
// the answer is nullptr.
Type_PotZdPs_obj* WithholdingConfirmationPrintRecordOf(TExtObjectListPotZdPs& list, int record) {
  core::TExtObjectList* current = list.GetIndexList(list.PrectiIndexOL());
  if (current == nullptr || record < 0 || record >= current->Count()) return nullptr;
  return static_cast<Type_PotZdPs_obj*>(current->Items(record));
}

std::string Year() { return CompanyParameterText("P015"); }

// True gives the street line of the company's address, false the town line. Without company
// parameters the line is empty and the print goes on.
std::string CompanyLine(bool street) {
  params::TParam* p = params::CompanyParamsOrNull();
  if (p == nullptr) return {};
  return core::TrimSpaces(street ? p->GetAddressStreetLine() : p->GetAddressTownLine());
}


// The position of a value is its parameter number, and FormPage and ListPage refer to it by that
// number. A value inserted in the middle shifts all later ones, so new values belong at the end or
// the templates must change too. On the form, for example, number 4 is the accountant's text and
// number 5 the phone.
void SetParametersWithholdingConfirmationPrint(pt::TExtKovraSes& job, int mode) {
  std::vector<std::string> values;
  if (mode == kWithholdingListPrint) {
    values = {"Organizace: " + CompanyParameterText("P001"), core::FormatShortDate(core::TodayDate()),
              "Seznam potvrzení o zdanitelných příjmech za rok " + Year()};
  } else {
    // The form has the country prefix of the tax number printed already.
    values = {Year(),
              CompanyParameterText("P001"),
              CompanyLine(true),
              CompanyLine(false),
              LoggedInUserText("Ucetni"),
              LoggedInUserText("Phone"),
              core::utf8_substr(CompanyParameterText("P029"), 2, 12)};
  }
  for (std::size_t n = 0; n < values.size(); ++n) job.SetParameter(static_cast<int>(n), values[n]);
}

using WithholdingConfirmationPrintTColumns = std::vector<std::pair<int, int>>;  // code, kind

void RunJob(tableview::TExtTableIndexFilter& view, int mode, const std::string& title, int steps,
            const WithholdingConfirmationPrintTColumns& columns) {
  TPrintState& st = WithholdingConfirmationPrintState();
  // Must come before the row count: in list mode the count is the number of filled entries, in
  // form mode the size of the current index list.
  SetWithholdingPrintMode(mode);
  TExtObjectListPotZdPs* list = WithholdingConfirmationsOf(view);
  const int count = WithholdingPrintRowCount(view);
  if (list == nullptr || count <= 0) {
    // A job with no record count of its own would take the view's
    // employees for its rows.
    core::ShowInfoBox("Pro sestavu nejsou data ... sestava nebude vytvořena !", 'I');
    return;
  }
  // The job is kept in the state and not in a local variable, so that the function registered
  // above can tell that a print is running.
  st.job = std::make_unique<PZDPsTKovraSes>(view);
  PZDPsTKovraSes& job = *st.job;
  job.SetRecordCount(count);
  // The callback keeps a plain pointer to the list, which the view owns. The view must therefore
  // keep that list until Execute has returned.
  job.NumberedCallback = [list](int record, int code, int, std::string& text, int) {
    text = WithholdingConfirmationValue(*list, record, code);
  };
  // The templates find their cells by the column name made from the code, so each code used in
  // FormPage or ListPage has to be among these columns as well.
  for (const auto& [code, kind] : columns) job.AddColumnById(code, kind);
  job.BeginProgress(title, steps);
  job.ProgressInitialized();
  // Offered for the forms alone; a page of the list names several employees.
  job.AllowSaveToEmployeeDocuments(mode == kWithholdingFormPrint);
  job.BuildLayout();
  SetParametersWithholdingConfirmationPrint(job, mode);
  job.PublishColumnNames();
  try {
    (void)job.Execute(false);
  } catch (...) {
    st.job.reset();
    throw;
  }
  st.job.reset();
}

// ---- templates ----------------------------------------------------------------

std::string WithholdingConfirmationPrintCode(int code) { return WithholdingColumn(code); }

// One element of the form page. Position and size are in the units of the page format, the same
// ones the picture is stretched over.
struct Placed {
  int code;  // a column; a parameter's number when `parameter`
  const char* name;
  int left, top, width, height, size;
  pt::TAlignSet align;
  int style = 0;
  bool parameter = false;
};

// A parameter takes its code as the parameter number and ignores name and style; any other entry
// becomes a column text named after its code.
void WithholdingConfirmationPrintPlace(pt::TptsSestava& t, const Placed& p) {
  if (p.parameter) {
    auto e = pts::Parameter(p.code, p.align, p.size);
    t.PlaceElementAt(2, p.left, p.top, p.width, p.height, std::move(e));
    return;
  }
  t.PlaceElementAt(2, p.left, p.top, p.width, p.height,
                   pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", p.size, WithholdingConfirmationPrintCode(p.code), p.name, p.align,
                                                              p.style));
}

// The picture covers the same 826 x 1169 area as the page format, so the coordinates below match
// the boxes drawn in the picture. Another picture of the form means going through these
// coordinates again.
void FormPage(pt::TptsSestava& t) {
  t.SetOrigin(CompanyParameterInteger("p063"), CompanyParameterInteger("p064"));
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  // Without the picture the values still print, on plain paper.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    // With the error code variant a path that cannot be checked counts as a missing picture
    // instead of throwing.
    std::error_code ec;
    const std::string picture = sp->GetForm5460A12ImagePath(false);
    if (std::filesystem::exists(picture, ec)) t.SetPageLabel(true, true, false, 0, 0, 826, 1169, picture);
  }
  t.SetNewBodyOnNewPage();
  const pt::TAlignSet l = pts::kLeft, r = pts::kRight, c = pts::kCentre;
  const Placed placed[] = {
      {kPzpsMonthsOfYear, "ZaMesice", 380, 215, 228, 20, 11, c, pts::kBold},
      {kPzpsResidentCz, "RezidentCR", 79, 315, 42, 20, 11, c, pts::kBold},
      {kPzpsResidentEu, "RezidentEU", 240, 315, 34, 20, 11, c, pts::kBold},
      {payrolldata::kPzpsSurname, "Prijmeni", 132, 386, 306, 20, 10, l},
      {payrolldata::kPzpsFirstName, "Jmeno", 489, 386, 256, 20, 10, l},
      {payrolldata::kPzpsBirthOrDate, "RodCisDatNar", 162, 417, 282, 20, 10, l},
      {payrolldata::kPzpsAddress, "Bydliste", 282, 447, 461, 17, 10, l},
      {payrolldata::kPzpsPostcode, "PSC", 282, 477, 460, 17, 10, l},
      {payrolldata::kPzpsIncome, "UhrnPrij", 601, 577, 109, 17, 10, r},
      {payrolldata::kPzpsIncomeBy31January, "UhrnPrijDo31", 601, 614, 109, 17, 10, r},
      {payrolldata::kPzpsTaxWithheld, "SkutSraz", 601, 651, 109, 17, 10, r},
      {payrolldata::kPzpsReplacesDate, "NahrazujeZe", 213, 748, 170, 17, 0, c},
      {4, "", 487, 748, 276, 17, 10, c, 0, true},
      {5, "", 486, 783, 276, 17, 10, c, 0, true},
      {payrolldata::kPzpsIssueDate, "Vystaveno", 487, 815, 276, 17, 10, c},
      {1, "", 75, 817, 312, 17, 10, l, 0, true},
      {2, "", 75, 832, 312, 17, 10, l, 0, true},
      {3, "", 75, 849, 312, 17, 10, l, 0, true},
      {6, "", 110, 900, 191, 17, 10, l, 0, true},
  };
  for (const Placed& p : placed) WithholdingConfirmationPrintPlace(t, p);
  // The stamp path is empty when the user does not want the stamp.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
      t.PlaceElementAt(2, 448, 852, 300, 67, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
}

// Part 1 carries the headings and part 2 the data row. Elements are stretched between anchors
// given by name, so renaming an anchor means changing each element that refers to it.
void ListPage(pt::TptsSestava& t) {
  pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 3}, {"Nadpis2K", 20}, {"UseckaZ", 10},
                           {"Nadpis3Z", 5}, {"Nadpis3K", 20}, {"UseckaK", 5}});
  pts::ChainAnchors(t, 2, {{"DataZ", 10}, {"DataK", 20}});
  // The vertical lines of the list: the number starts at 80, the name at 160, and the order is
  // aligned right against 520.
  for (const auto& [name, at] : {std::pair{"Sloupec1", 80}, {"Sloupec2", 160}, {"PravyOkraj", 520}})
    t.AddAnchor(at, name, nullptr, 7);
  // Parameters 0 and 1 share one box, the first aligned left and the second right, so company and
  // date stand on a single line.
  t.PlaceElement(1, "Sloupec1", "Nadpis1Z", "PravyOkraj", "Nadpis1K",
                 pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, 0, pts::kLeft))
      .SetStyle(pts::kBold);
  t.PlaceElement(1, "Sloupec1", "Nadpis1Z", "PravyOkraj", "Nadpis1K",
                 pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, 1, pts::kRight))
      .SetStyle(pts::kBold);
  t.PlaceElement(1, "Sloupec1", "Nadpis2Z", "PravyOkraj", "Nadpis2K",
                 pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 13, 2, pts::kCentre))
      .SetStyle(pts::kBold);
  auto line = pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop);
  line->PenWidth = 3;
  t.PlaceElement(1, "Sloupec1", "UseckaZ", "PravyOkraj", "UseckaK", std::move(line));
  t.PlaceElement(1, "Sloupec1", "Nadpis3Z", "PravyOkraj", "Nadpis3K", pts::Text("Os.číslo", pts::kLeft));
  t.PlaceElement(1, "Sloupec2", "Nadpis3Z", "PravyOkraj", "Nadpis3K", pts::Text("Příjmení a jméno", pts::kLeft));
  t.PlaceElement(1, "Sloupec1", "Nadpis3Z", "PravyOkraj", "Nadpis3K", pts::Text("Stránka", pts::kRight));
  t.PlaceElement(2, "Sloupec1", "DataZ", "PravyOkraj", "DataK", pts::Column(WithholdingConfirmationPrintCode(kPzpsListNumber), "OsCis", pts::kLeft));
  t.PlaceElement(2, "Sloupec2", "DataZ", "PravyOkraj", "DataK", pts::Column(WithholdingConfirmationPrintCode(kPzpsListName), "Jmeno", pts::kLeft));
  t.PlaceElement(2, "Sloupec1", "DataZ", "PravyOkraj", "DataK",
                 pts::Column(WithholdingConfirmationPrintCode(kPzpsListOrder), "Poradi", pts::kRight));
}

}  // namespace

// The view holds its list through a more general pointer, so the cast also gives nullptr when an
// object of another type is there.
TExtObjectListPotZdPs* WithholdingConfirmationsOf(tableview::TExtTableIndexFilter& view) {
  return dynamic_cast<TExtObjectListPotZdPs*>(view.EOLPotZdPs.get());
}

// The cast keeps the codes above 32767 positive: 65101 gives the column 65101 and not a negative
// number.
std::string WithholdingColumn(int code) { return core::DefaultColumnName(static_cast<std::uint16_t>(code)); }

int WithholdingPrintMode() { return WithholdingConfirmationPrintState().mode; }
void SetWithholdingPrintMode(int mode) { WithholdingConfirmationPrintState().mode = mode; }

int WithholdingPrintRowCount(tableview::TExtTableIndexFilter& view) {
  if (WithholdingConfirmationPrintState().mode == kWithholdingListPrint) return static_cast<int>(WithholdingConfirmationPrintState().names.size());
  TExtObjectListPotZdPs* list = WithholdingConfirmationsOf(view);
  return list ? list->CountOf(list->PrectiIndexOL()) : 0;
}

// A record outside the rows and, in list mode, a code other than the three list columns give an
// empty text.
std::string WithholdingConfirmationValue(TExtObjectListPotZdPs& list, int record, int code) {
  const TPrintState& st = WithholdingConfirmationPrintState();
  if (st.mode == kWithholdingListPrint) {
    const auto at = [&](const std::vector<std::string>& column) {
      return record >= 0 && record < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(record)]
                                                                       : std::string();
    };
    switch (code) {
      case kPzpsListName: return at(st.names);
      case kPzpsListNumber: return at(st.numbers);
      case kPzpsListOrder: return at(st.orders);
      default: return {};
    }
  }
  Type_PotZdPs_obj* c = WithholdingConfirmationPrintRecordOf(list, record);
  if (c == nullptr) return {};
  switch (code) {
    // The template starts a group on this text, so it must differ between confirmations. Personal
    // number 12 with employee ID 31 gives "OsCis_12 [31]"; the ID keeps two employments under one
    // personal number apart.
    case kPzpsGroupKey:
      return "OsCis_" + std::to_string(c->PersonalNumber()) + " [" + std::to_string(c->EmployeeId()) + "]";
    // Residence 0 marks the first box and 1 the second; with code 2 both stay empty.
    case kPzpsResidentCz: return c->Residence() == 0 ? "X" : "";
    case kPzpsResidentEu: return c->Residence() == 1 ? "X" : "";
    // The months "3 - 5" in the year 2026 print as "3 - 5/2026".
    case kPzpsMonthsOfYear: return WithholdingConfirmationPrintItemText(*c, payrolldata::kPzpsMonths) + "/" + Year();
    default: return WithholdingConfirmationPrintItemText(*c, code);
  }
}

int PrintWithholdingConfirmationForms(tableview::TExtTableIndexFilter& view) {
  // The comma expression sets the mode before counting; after a list print the count would
  // otherwise be that of the list's entries.
  const int count = (SetWithholdingPrintMode(kWithholdingFormPrint), WithholdingPrintRowCount(view));
  WithholdingConfirmationPrintTColumns columns;
  for (int code : {kPzpsGroupKey, payrolldata::kPzpsSurname, payrolldata::kPzpsFirstName, payrolldata::kPzpsAddress,
                   payrolldata::kPzpsBirthOrDate, payrolldata::kPzpsPostcode, kPzpsMonthsOfYear, kPzpsResidentCz,
                   kPzpsResidentEu})
    columns.emplace_back(code, kText);
  for (int code : {payrolldata::kPzpsIncome, payrolldata::kPzpsIncomeBy31January, payrolldata::kPzpsTaxWithheld})
    columns.emplace_back(code, kNumber);
  for (int code : {payrolldata::kPzpsReplacesDate, payrolldata::kPzpsIssueDate}) columns.emplace_back(code, kText);
  RunJob(view, kWithholdingFormPrint, "Potvrzení o zdanitelných příjmech - srážkou", 500, columns);
  return count;
}

void PrintWithholdingConfirmationList(tableview::TExtTableIndexFilter& view) {
  TPrintState& st = WithholdingConfirmationPrintState();
  // Entries of an earlier command would otherwise be printed again, since the state outlives the
  // command.
  st.names.clear();
  st.numbers.clear();
  st.orders.clear();
  SetWithholdingPrintMode(kWithholdingFormPrint);
  TExtObjectListPotZdPs* list = WithholdingConfirmationsOf(view);
  core::TExtObjectList* current = list ? list->GetIndexList(list->PrectiIndexOL()) : nullptr;
  // The texts are copied out before the job starts, so in list mode the cells no longer touch the
  // confirmations. The order counts from 1: the entry with index 0 prints "1".
  for (int i = 0; current && i < current->Count(); ++i) {
    auto* c = static_cast<Type_PotZdPs_obj*>(current->Items(i));
    st.names.push_back(WithholdingConfirmationPrintItemText(*c, payrolldata::kPzpsSurnameFirst));
    st.numbers.push_back(std::to_string(c->PersonalNumber()));
    st.orders.push_back(std::to_string(i + 1));
  }
  RunJob(view, kWithholdingListPrint, "Seznam PZP", 2500,
         {{kPzpsListName, kText}, {kPzpsListOrder, kText}, {kPzpsListNumber, kText}});
}

int PrintChosenWithholdingConfirmations(tableview::TExtTableIndexFilter& view) {
  const int printed = PrintWithholdingConfirmationForms(view);
  if (printed > 1) PrintWithholdingConfirmationList(view);
  return printed;
}

// Runs inside BuildLayout of the job, after RunJob has set the mode. Called on its own, it writes
// the template of whichever mode was set last.
void BuildWithholdingConfirmationLayout(std::ostream& out) {
  const bool list = WithholdingPrintMode() == kWithholdingListPrint;
  const std::string title = list ? "Seznam potvrzení o zdaň. příjmech (srážkou) " + Year()
                                 : "Potvrzení o zdaň. příjmech " + Year() + "- srážkou";
  (void)WriteTemplateGuarded(out, title, [&](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 9, 0, 0);
    if (list) {
      ListPage(t);
      return;
    }
    // One confirmation per group, each on its own form.
    auto& group = t.AddGroup(
        std::make_unique<pt::TptsOddil_Skupina>(*pts::Column(WithholdingConfirmationPrintCode(kPzpsGroupKey), "_OsCisId", pts::kLeft)));
    group.SetOptions(1);
    FormPage(t);
  });
}

}  // namespace pel::reports::withholdingconfirm
