/*
 * Reads the ticket and report-set files into memory when a screen object is constructed and serves
 * the grid's cells from those copies. Both Show functions take the same course: make the view and
 * screen inside Opened, declare the columns, count the rows, build the form, adjust it and run it
 * modally. The columns have to be declared before FrameSettings is asked, because the ticket
 * listing's bar looks up its grid columns by identifier. Screens and the views made for them sit
 * in state objects of the current application context, where the Close functions and accessors
 * find them again. The listing's totals are read back from the grid's text, not from the loaded
 * lines.
 */
#include "worktickets/forms/TicketOverviews.h"

#include <QCheckBox>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "worktickets/forms/TicketEntry.h"

namespace pel::worktickets::forms {

namespace {

// The screen keeps a raw pointer to its view, so it is declared after own_view and therefore
// destroyed before it. own_view stays empty when the caller's view is used instead.
struct TListingState {
  std::unique_ptr<TWtTableIndexFilter> own_view;
  std::unique_ptr<THCUM_All_KovraRoluj> screen;
};
// The state is looked up through the context current at the call, so opening, closing and querying
// a listing must happen under the same context.
TListingState& Listing() { return base::CurrentAppContext().LayerState<TListingState>(); }
// Member order matters as in TListingState: the screen goes first, then the view it points to.
struct TDetailState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<THMZDKovraRoluj> screen;
};
TDetailState& Detail() { return base::CurrentAppContext().LayerState<TDetailState>(); }

// The overviews' pop-up sums equal items, keeping the identifying columns
// and dashing those a sum cannot carry.
void OfferSummingOfEqualItems(tableview::THrprik& form, std::vector<std::string> keep, std::vector<std::string> dash) {
  form.PridejExpMenuTyp2();
  form.FSumKeepColumns = std::move(keep);
  form.FSumDashColumns = std::move(dash);
}

// Runs make and turns its exceptions into a message under the given title. CompanyParams is called
// first, so that a failure to get the parameters is told the same way and make does not start.
// False tells the caller to drop whatever was half made. Exceptions outside the three handled
// types pass on to the caller.
template <class Make>
bool Opened(const std::string& title, Make make) {
  try {
    (void)params::CompanyParams();
    make();
    return true;
  } catch (const base::TCommonException& e) {
    ShowOpeningFailure(title, e.what());
  } catch (const TWtFileError& e) {
    ShowOpeningFailure(title, e.what());
  } catch (const std::exception&) {
    // Other standard exceptions pass an empty text, so their own wording does not reach the user.
    ShowOpeningFailure(title, {});
  }
  return false;
}

}  // namespace

// ---- the listing of the tickets ----------------------------------------------------------

THCUM_All_KovraRoluj::THCUM_All_KovraRoluj(TWtTableIndexFilter* data, TWtModule module)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      data_(data),
      module_(std::move(module)) {
  // A view that already carries an employee list keeps it; otherwise the list is loaded here and
  // stays with the view. GetCellText dereferences Employees without a check, so it must be set
  // even though the result of the load is ignored.
  if (!data_->Employees) {
    data_->Employees = std::make_unique<TExtObjectListDazudNda>();
    (void)data_->Employees->LoadIndexFile(JoinPath(module_.Folders.Data, kEmployeeListFileName));
  }
  // The counted kinds decide which rows ColumnTotal adds, and the entry type decides which totals
  // bar FrameSettings builds.
  const TWtSettings s = ReadModuleSettings(module_.Folders.Data);
  settings_ = MakeTicketEntrySettings(s.CountedKinds, s.EntryType);
  // Time tickets come first and piece tickets follow in the same vector, so a grid row is simply
  // an index into lines_. With 3 time and 2 piece tickets, rows 0 to 2 are time and 3 to 4 piece.
  // The records are copied because each list ends with its loop pass.
  for (const auto& [name, kind] : {std::pair{kTimeTicketFileName, 'C'}, std::pair{kPieceTicketFileName, 'U'}}) {
    const TObjectListHCUM list(JoinPath(module_.Folders.Data, name), module_.Label, kind);
    lines_.insert(lines_.end(), list.Records().begin(), list.Records().end());
  }
  // Counts at the time of the call and captures this, so it must not be used after the screen is
  // gone.
  RowSource = [this] { return static_cast<int>(lines_.size()); };
}

// The form is freed here rather than left to the base destructor, which runs after lines_,
// settings_ and frames_ are destroyed, while callbacks given to the form still refer to this
// object.
THCUM_All_KovraRoluj::~THCUM_All_KovraRoluj() { FreeForm(); }

// The order here is the order in the grid, and the identifiers are what GetCellText, FrameSettings
// and the summing lists use to find a column. HCU2 has to stay first, because SumByPersonalNumber
// works on grid column 1.
void THCUM_All_KovraRoluj::DeclareColumns() {
  struct C {
    const char* ident;
    const char* hint;
    const char* header;
    const char* mask;
    int width;
    bool text, summed;
  };
  for (const C c : {C{"HCU2", "Osobní Číslo", "Os.Číslo", "!999990", 60, false, false},
                    C{"HMZ03", "Příjmení a jméno", "Příjmení a Jméno", "!Cccccccccccccccccccccccccccc", 140, true, false},
                    C{"HCU4", "Útvar(nákladové středisko)", "Útvar", "999999", 47, false, false},
                    C{"HCU3", "Číslo dokladu", "Doklad", "9999", 52, false, false},
                    C{"HCU17", "NormoHod", "NormoHod", "9999.99", 50, false, true},
                    C{"HCU6", "Počet odpracovaných hodin", "Hodiny", "#999.99", 58, false, true},
                    C{"HCU5", "Druh mzdy", "Druh mzdy", "99", 55, false, false},
                    C{"HCU12", "Sazba Kč", "Sazba Kč", "999.99", 60, false, false},
                    C{"HCU13", "Výkon práce", "Výkon práce", "!99990", 60, false, false},
                    C{"HCU14", "Kalkulační jednice - zakázka", "Kalk.Jed./Zak.", "Cccccccccc", 80, true, false},
                    C{"HCU16", "Mzda Kč", "Mzda Kč", "#9999999", 90, false, true},
                    C{"HCU18", "Prémie Kč", "Prémie Kč", "#99999999", 55, false, true},
                    C{"HCU22", "Identifikátor úživatele, který zadal", "IdZ", "#9999", 45, false, false}}) {
    // The text flag sets two arguments in opposite ways: a text column such as HMZ03 gets 0 and
    // then 1, a numeric one such as HCU2 gets 1 and then 0.
    AddColumn(ui::TSloupecRol::Create(c.ident, c.header, c.mask, c.width, c.text ? 0 : 1, c.ident, c.text ? 1 : 0, 11,
                                      false, 0, 228, nullptr, c.hint, "", nullptr, false, false));
    // Marks the column just added, relying on AddColumn to append it at the end.
    Columns.Items(Columns.Count() - 1)->Summed = c.summed;
  }
}

// The result belongs to frames_ and is valid until the next call or the end of the screen.
const core::TParamFramu* THCUM_All_KovraRoluj::FrameSettings() {
  // Grid column numbers: column 0 holds the row numbers.
  const auto col = [this](const char* ident) { return Columns.IndexOfName(ident) + 1; };
  std::unique_ptr<mainwindow::TFDolniNastav2> bottom;
  // This entry type shows hours, wages and premiums below the grid; otherwise the bar holds just
  // the two hour columns.
  if (settings_.Entry20()) {
    bottom = mainwindow::TFDolniNastav2::CreateFull(
        {"Hodiny celkem:", "Mzdy celkem:", "Prémie celkem:", ""}, {"0", "0", "0", ""},
        {true, true, true, false, false, false, false, false, true, true, true, false, true, true, true, false},
        col("HCU16"), col("HCU6"), col("HCU18"), -1);
  } else {
    bottom = std::make_unique<mainwindow::TFDolniNastav2>("NHodiny celkem:", "Hodiny celkem:", "0", "0", true, true,
                                                          false, false, true, true, true, true, col("HCU6"),
                                                          col("HCU17"));
  }
  // The bar asks this screen for its totals, so wage kinds that do not count are left out there
  // too.
  bottom->ColumnTotal = [this](int column) { return ColumnTotal(column); };
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(bottom), nullptr, nullptr);
  return frames_.get();
}

// Gives 0 before the form exists and for column 0 or a column outside the grid. If kind 10 counts
// and kind 99 does not, rows of 8 and 4 hours with these kinds total 8.
double THCUM_All_KovraRoluj::ColumnTotal(int column) const {
  double sum = 0;
  if (!Form) return sum;
  const auto& g = *Form->Stringgrid;
  const int kind_col = Columns.IndexOfName("HCU5") + 1;
  if (column <= 0 || column >= g.ColCount() || kind_col <= 0) return sum;
  try {
    for (int r = 1; r < g.RowCount(); ++r) {
      // Without this, 8 and 4 hours followed by their sum row of 12 would total 24.
      if (Form->IsSumRow(r)) continue;
      const std::string text = core::TrimSpaces(g.GetCells(column, r));
      if (text.empty()) continue;
      int code = 0;
      const std::int32_t kind = core::ValInt(core::TrimSpaces(g.GetCells(kind_col, r)), code);
      // A row whose wage kind cannot be read as a whole number is left out, as its counting cannot
      // be decided.
      if (code != 0 || !CountsForHours(kind)) continue;
      // A lone decimal separator is an entry without digits and adds nothing.
      if (text == "." || text == ",") continue;
      sum += core::StrToFloatDotDef(text, 0);
    }
  } catch (const std::exception&) {
    // A kind beyond any number stops the adding; what was added stands.
  }
  return sum;
}

void THCUM_All_KovraRoluj::SumByPersonalNumber() {
  if (!Form) return;
  auto& g = *Form->Stringgrid;
  // The cursor goes to the first data column before the summing starts. Row 0 is the heading,
  // hence the lower limit of 1 and the check that a data row exists.
  if (g.ColCount() > 1 && g.RowCount() > 1) g.FocusCell(1, std::max(g.Row(), 1), true);
  Form->SoucetStejnPolSloupecAPridej();
  // The totals are filled again once the sum rows stand in the grid. A bottom frame of another
  // type yields null and is left alone.
  if (auto* frame = qobject_cast<mainwindow::TFrameDolni2S*>(Form->FBottomFrame))
    frame->FillTotals([this](int column) { return ColumnTotal(column); });
}

// The text is cleared first, so a row outside the lines shows as blank. The column is not checked
// and must be a valid index into Columns, which has no row-number column.
void THCUM_All_KovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= static_cast<int>(lines_.size())) return;
  const Type_HCUM_obj& t = lines_[static_cast<std::size_t>(row)];
  text = TicketCellText(t, Columns.Items(col)->Ident, *data_->Employees, module_.VariantCode);
}

void THCUM_All_KovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                           tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

void ShowTicketListing(const std::string& table_code, bool, const std::string& parameter_text,
                       tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode) {
  TListingState& st = Listing();
  // The cast gives null both for no view and for a view of another type; in either case the
  // listing makes its own.
  auto* view = dynamic_cast<TWtTableIndexFilter*>(caller_view);
  if (!Opened(kTicketListingTitle, [&] {
        if (view == nullptr) {
          st.own_view = std::make_unique<TWtTableIndexFilter>();
          view = st.own_view.get();
        }
        st.screen = std::make_unique<THCUM_All_KovraRoluj>(view, CurrentModule());
      })) {
    // The screen is dropped before the view it points to.
    st.screen.reset();
    st.own_view.reset();
    return;
  }
  THCUM_All_KovraRoluj& s = *st.screen;
  s.DeclareColumns();
  const int rows = s.RowSource();
  s.BuildForm(table_code, "Kovradesk", kTicketListingTitle, false, rows, true, false, true, 1, 1, parameter_text, mode,
              selection, tableview::TFrameOptions{1, 1, 1, 0, 1, 0}, s.FrameSettings(), 50000, true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    // The listing's rows are ticket lines: ended employees are not on offer.
    if (auto* ended = s.Form->findChild<QCheckBox*>(QStringLiteral("ChbFiltrujZrusene"))) ended->hide();
    // Of the thirteen columns two are kept and seven dashed, which leaves the four marked as
    // summed: HCU17, HCU6, HCU16 and HCU18. A new column needs a place in one of these groups. The
    // lists are set before the first summing below.
    OfferSummingOfEqualItems(*s.Form, {"HCU2", "HMZ03"}, {"HCU13", "HCU12", "HCU5", "HCU3", "HCU14", "HCU4", "HCU22"});
    s.SumByPersonalNumber();
  }
  (void)s.ShowModalAndSave();
}

bool CloseTicketListing() {
  TListingState& st = Listing();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

// Null before the first opening and after a failed one.
THCUM_All_KovraRoluj* TicketListingScreen() { return Listing().screen.get(); }

// ---- the detail of the report set --------------------------------------------------------

THMZDKovraRoluj::THMZDKovraRoluj(tableview::TExtTableIndexFilter* data, const TWtModule& module)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // The report set is read once; later changes of the file show up when the screen is opened
  // again.
  set_.LoadFromFile(JoinPath(module.Folders.Data, kReportSetFileName));
  RowSource = [this] { return static_cast<int>(set_.Records().size()); };
}

// Frees the form while set_, which its row and cell callbacks read, still exists.
THMZDKovraRoluj::~THMZDKovraRoluj() { FreeForm(); }

void THMZDKovraRoluj::DeclareColumns() {
  struct C {
    const char* ident;
    const char* hint;
    const char* header;
    const char* mask;
    int width;
    bool text;
  };
  for (const C c : {C{"Hms00", "Osobní Číslo", "Os.Číslo", "!999990", 60, false},
                    C{"Hms01", "Typ pracovního lístku", "Typ p.l.", "!99990", 60, false},
                    C{"Hms02", "Kmenové středisko", "KmenStr", "!999990", 60, false},
                    C{"Hms03", "Útvar(nákladové středisko)", "Útvar", "999999", 47, false},
                    C{"Hms04", "Druh mzdy", "Druh mzdy", "99", 55, false},
                    C{"Hms05", "Počet odpracovaných hodin", "Odpr.Hod.", "#999.99", 58, false},
                    C{"Hms06", "NormoHod", "NormoHod", "9999.99", 50, false},
                    C{"Hms07", "Směna případně den", "Sm/D", "99", 42, false},
                    C{"Hms08", "Výkon práce", "Výkon práce", "!99990", 60, false},
                    C{"Hms09", "Kalkulační jednice - zakázka", "Kalk.Jed./Zak.", "Cccccccccc", 80, true},
                    C{"Hms10", "Mzda Kč", "Mzda   ", "#9999999", 90, false}})
    AddColumn(ui::TSloupecRol::Create(c.ident, c.header, c.mask, c.width, c.text ? 0 : 1, c.ident, c.text ? 1 : 0, 11,
                                      false, 0, 228, nullptr, c.hint, "", nullptr, false, false));
}

// The bar carries a legend of the ticket types instead of totals, so both total columns are -1 and
// no ColumnTotal is set.
const core::TParamFramu* THMZDKovraRoluj::FrameSettings() {
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(
      nullptr, nullptr, nullptr, nullptr,
      std::make_unique<mainwindow::TFDolniNastav2>(
          "Typ pracovního lístku :1 - časová mzda 2 - úkolová mzda 3 - soupiska 4 - limitní lístek   ", "", "", "",
          true, false, false, false, true, false, false, false, -1, -1),
      nullptr, nullptr);
  return frames_.get();
}

void THMZDKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= static_cast<int>(set_.Records().size())) return;
  text = core::TrimSpaces(set_.Records()[static_cast<std::size_t>(row)].RowItemText(Columns.Items(col)->Ident));
}

void THMZDKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                      tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

// The caller's view is ignored: the detail makes its own for each opening.
void ShowGrossWageDetail(const std::string& table_code, bool, const std::string& parameter_text,
                         tableview::TExtTableIndexFilter*, core::TObject* selection, int mode) {
  TDetailState& st = Detail();
  if (!Opened(kGrossWageDetailTitle, [&] {
        st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
        st.screen = std::make_unique<THMZDKovraRoluj>(st.own_view.get(), CurrentModule());
      })) {
    st.screen.reset();
    st.own_view.reset();
    return;
  }
  THMZDKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(table_code, "Kovradesk", kGrossWageDetailTitle, false, s.RowSource(), true, false, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 6, 0}, s.FrameSettings(), 50000,
              true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    // Leaves Hms05, Hms06 and Hms10 to be summed. Unlike the listing, the detail opens without sum
    // rows and just offers them in the menu.
    OfferSummingOfEqualItems(*s.Form, {"Hms00"}, {"Hms03", "Hms02", "Hms01", "Hms04", "Hms07", "Hms08", "Hms09"});
  }
  (void)s.ShowModalAndSave();
}

bool CloseGrossWageDetail() {
  TDetailState& st = Detail();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

THMZDKovraRoluj* GrossWageDetailScreen() { return Detail().screen.get(); }

}  // namespace pel::worktickets::forms
