/*
 * Runs the modal employee grid from which the time-wage or piece-wage tickets of the current row
 * are opened. ShowWorkTicketEmployees picks the data view, creates the screen in the state kept by
 * the current application context, then declares the columns, builds the form and shows it, in
 * that order. The grid takes its texts from GetCellText, and the frame buttons pass through
 * OpenTicketTable and CheckEmployee before a ticket table opens. That table gets the same view, so
 * both screens work on one employee list. CloseWorkTicketEmployees destroys the screen before the
 * view it points to.
 */
#include "worktickets/forms/TicketEmployees.h"

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/frames/FrameKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/engine/SelectedEmployees.h"

namespace pel::worktickets::forms {

namespace {

// The screen keeps a raw pointer to its view, so own_view is declared first and is therefore
// destroyed last. It stays null while the list runs over the caller's view.
struct TEmployeeState {
  std::unique_ptr<TWtTableIndexFilter> own_view;
  std::unique_ptr<TabDazudKmenKovraRoluj> screen;
  bool created_params = false;
};
TEmployeeState& State() { return base::CurrentAppContext().LayerState<TEmployeeState>(); }

}  // namespace

// The view must outlive the screen, which does not own it. The employee file is read when the view
// has no list yet, and the loaded list then stays in the view for later users. The body uses
// module_, because module has already been moved from.
TabDazudKmenKovraRoluj::TabDazudKmenKovraRoluj(TWtTableIndexFilter* data, TWtModule module, bool over_callers_list)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      data_(data),
      module_(std::move(module)),
      over_callers_list_(over_callers_list) {
  if (!data_->Employees) {
    data_->Employees = std::make_unique<TExtObjectListDazudNda>();
    (void)data_->Employees->LoadIndexFile(JoinPath(module_.Folders.Data, kEmployeeListFileName));
  }
  // The count is taken from the list at each call, so it follows records that are replaced while
  // the screen is open.
  RowSource = [this] { return static_cast<int>(data_->Employees->Records().size()); };
}

TabDazudKmenKovraRoluj::~TabDazudKmenKovraRoluj() { FreeForm(); }

void TabDazudKmenKovraRoluj::DeclareColumns() {
  // The argument right decides both alignment and type: a right-aligned column is numeric, the
  // others are text.
  const auto column = [&](const char* ident, const char* field, const char* caption, const char* hint, int width,
                          bool right, const char* mask, int length, std::uint8_t group = 228,
                          const char* lookup = "", int numeric_id = -1) {
    const bool text = !right;
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, right ? 1 : 0, field, text ? 1 : 0, length,
                                          false, group == 228 ? 0 : 1, group, nullptr, hint, lookup, nullptr, false,
                                          false, numeric_id));
  };
  column("HMZ01", "HMZ01", "Útvar", "Útvar", 60, true, "!999990", 7, 15, "NUT01");
  column("HMZ05", "HMZ05", "NSt.", "Nákladové středisko", 60, true, "!999990", 7, 15, "NUT01");
  column("HMZ02", "HMZ02", "Os.Číslo", "Osobní Číslo", 60, true, "!999990", 7);
  column("HMZ03", "HMZ03", "Příjmení a Jméno", "Příjmení a jméno", 140, false, "!Cccccccccccccccccccccccccccc", 29);
  column("HMZ06", "HMZ06", "MS", "Mzdová soustava", 50, true, "99", 3);
  column("HMZ07", "HMZ07", "TS", "Tarifní stupeň", 50, true, "99", 3);
  column("HMZ08", "HMZ08", "Ročník", "Rok narození ", 50, true, "99", 3);
  column("HMZ09", "HMZ09", "Stav", "Pracovní stav", 42, true, "!90", 3, 28, "KodPracStav", 20104);
  column("HMZ10", "HMZ10", "Kat.", "Kategorie zpracování", 42, true, "!0", 2, 27, "KatZpKod", 20013);
  column("HMZ13", "HMZ13", "Čas", "Počet pracovních lístků časové mzdy", 50, true, "999", 4);
  column("HMZ14", "HMZ14", "Úkol", "Počet pracovních lístků úkolové mzdy", 50, true, "999", 4);
  column("HMZ19", "HMZ19", "DenUvaz", "Denní úvazek", 50, true, "9999.99", 8);
  column("HMZ16", "HMZ16", "PPPr", "Pracovně právní průměr(38c mzdy)", 50, true, "9999.99", 8);
  column("HMZ12", "HMZ12", "Hod. Mzda", "Hodinová mzda", 50, true, "999999.99", 9);
  column("HMZ04", "HMZ04", "Os. Ohod.", "Osobní ohodnocení", 50, true, "999999.99", 9);
  // Ident and field differ in this column, which is why GetCellText accepts either HMZ11 or HMZ99
  // for the cancellation text.
  column("HMZ11", "HMZ99", "Zrušen", "Identifikace zrušení zaměstnanců", 50, false, "!Cccccc", 7);
}

// The settings stay owned by frames_, so the returned pointer lasts until the next call or the end
// of the screen. The button actions capture this and must not be run after the screen is gone.
const core::TParamFramu* TabDazudKmenKovraRoluj::FrameSettings() {
  auto settings = std::make_unique<mainwindow::TFFuncNastav>();
  settings->Actions[1] = [this](QObject*) { OpenTicketTable(kTimeTableForm); };
  settings->Actions[5] = [this](QObject*) { OpenTicketTable(kPieceTableForm); };
  // The frame's hidden third button has nothing to do here.
  settings->Actions[6] = [](QObject*) {};
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(settings), nullptr, nullptr);
  return frames_.get();
}

// The row is a zero-based index into the records. An index outside them, or a column id without a
// branch below, leaves the text empty.
void TabDazudKmenKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const auto& records = data_->Employees->Records();
  if (row < 0 || row >= static_cast<int>(records.size())) return;
  const Type_DazudNdx_obj& e = records[static_cast<std::size_t>(row)];
  std::string id;
  GetColumnDataId(row, col, id);
  if (id == "HMZ01") text = std::to_string(e.Department);
  else if (id == "HMZ05") text = std::to_string(e.CostCentre);
  else if (id == "HMZ02") text = std::to_string(e.PersonalNumber);
  else if (id == "HMZ03") text = e.Name;
  else if (id == "HMZ06") text = std::to_string(e.WageSystem);
  else if (id == "HMZ07") text = std::to_string(e.TariffGrade);
  else if (id == "HMZ08") text = std::to_string(e.BirthYear);
  else if (id == "HMZ09") text = std::to_string(e.WorkStatus);
  else if (id == "HMZ10") text = std::to_string(e.Category);
  else if (id == "HMZ13") text = std::to_string(e.TimeTickets);
  else if (id == "HMZ14") text = std::to_string(e.PieceTickets);
  else if (id == "HMZ19") text = CentsText(e.DailyHours);
  else if (id == "HMZ16") text = CentsText(e.AverageEarnings);
  else if (id == "HMZ12") text = CentsText(e.HourlyWage);
  else if (id == "HMZ04") text = CentsText(e.PersonalEvaluation);
  else if (id == "HMZ99" || id == "HMZ11") text = e.CancelledText();
  text = core::TrimSpaces(text);
}

// Both index files must exist, although the caller opens one table at a time. An unknown personal
// number is refused silently; the other refusals show a message.
bool TabDazudKmenKovraRoluj::CheckEmployee(std::int32_t personal_number) {
  if (!FileExists(JoinPath(module_.Folders.Index, kPieceIndexFileName)) ||
      !FileExists(JoinPath(module_.Folders.Index, kTimeIndexFileName))) {
    core::ShowInfoBox(kIndexMissing, 'W');
    return false;
  }
  const Type_DazudNdx_obj* e = data_->Employees->FindByPersonalNumber(personal_number);
  if (e == nullptr) return false;
  // The category is tested before the cancellation, so a cancelled employee of category 1 gets the
  // message about categories.
  if (e->Category != 2 && e->Category != 3 && e->Category != 9) {
    core::ShowInfoBox(kCategoryRefused, 'I');
    return false;
  }
  if (e->Cancelled == 1) {
    core::ShowInfoBox(kCancelledRefused, 'I');
    return false;
  }
  return true;
}

void TabDazudKmenKovraRoluj::OpenTicketTable(int form) {
  if (over_callers_list_) {
    core::ShowInfoBox(kNotForLinkedForms, 'W');
    return;
  }
  if (!Form || GetDataRowCount() == 0) return;
  // This is a reference to the shared selection, not a copy: the ticket table takes its employee
  // from the front of the same list, so the number must be in place before that table opens.
  std::vector<std::int32_t>& chosen = tableview::SelectedEmployees().numbers;
  GetCurrentRowInteger("HMZ02", chosen);
  // Numbers up to 99 are passed over without a message: 99 stops here, 100 goes on to the check.
  if (chosen.empty() || chosen.front() <= 99) return;
  if (!CheckEmployee(chosen.front())) return;
  // The tickets are read-only once the month is computed, whatever this
  // list was opened with.
  mainwindow::OpenTableForm(form, params::CompanyParams().IsVp013Set(), "", data_, nullptr, -1);
  // The ticket table works on the same employee records through data_, so the rows are redrawn
  // from them afterwards.
  Refresh();
}

void TabDazudKmenKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                             tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

void ShowWorkTicketEmployees(const std::string& table_code, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode) {
  TEmployeeState& st = State();
  // Must be read before CompanyParams() is called below, so that closing resets the parameters
  // just when none existed at this point.
  st.created_params = params::CompanyParamsOrNull() == nullptr;
  auto* view = dynamic_cast<TWtTableIndexFilter*>(caller_view);
  // A null caller_view, or one of another type, makes the cast null. A view without an employee
  // list is not used either; a new one is created and the screen loads the module's file into it.
  const bool over_callers_list = view != nullptr && view->Employees != nullptr;
  try {
    (void)params::CompanyParams();
    if (!over_callers_list) {
      st.own_view = std::make_unique<TWtTableIndexFilter>();
      view = st.own_view.get();
    }
    st.screen = std::make_unique<TabDazudKmenKovraRoluj>(view, CurrentModule(), over_callers_list);
  } catch (const base::TCommonException& e) {
    // Here and in the other handlers the screen goes before own_view, since it still points to
    // that view while it is destroyed.
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(kEmployeeListTitle, e.what());
    return;
  } catch (const TWtFileError& e) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(kEmployeeListTitle, e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(kEmployeeListTitle, {});
    return;
  }
  TabDazudKmenKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  // The size passed to the form is ten above the list: 40 employees give 50.
  const int rows = static_cast<int>(s.Employees().Records().size()) + 10;
  s.BuildForm(table_code, "Kovradesk", kEmployeeListTitle, false, rows, read_only, false, true, 1, 1, parameter_text,
              mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 11, 0}, s.FrameSettings(), 30022, true);
  // Set even when read_only is false, because this screen's SaveChanges writes nothing.
  if (s.Form) s.Form->FReadOnly = true;
  (void)s.ShowModalAndSave();
}

bool CloseWorkTicketEmployees() {
  TEmployeeState& st = State();
  if (!st.screen) {
    st.own_view.reset();
    return false;
  }
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  if (st.created_params) params::ResetCompanyParams();
  st.created_params = false;
  return closed;
}

TabDazudKmenKovraRoluj* WorkTicketEmployeesScreen() { return State().screen.get(); }

}  // namespace pel::worktickets::forms
