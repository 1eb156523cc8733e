/*
 * Shows a read-only overview of employees with a mark for their gross wages, and from there opens
 * the wage records or deletes the month's file. ShowEmployeeGrossWages creates a view and a screen
 * in the application context's state; the screen's constructor loads the employees and any gross
 * wages into that view, which OpenRecords passes on to the record screens. The flag has_file_
 * links the parts: it governs the frame's actions and check as well as the text of the wage
 * column. CloseEmployeeGrossWages closes the screen and then releases the view.
 */
#include "worktickets/forms/GrossWageOverview.h"

#include <filesystem>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameKmen.h"
#include "worktickets/transfer/hmz_transfer.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/forms/ScreenState.h"
#include "worktickets/forms/GrossWageRecords.h"

namespace pel::worktickets::forms {

namespace {

constexpr const char* kGrossWageFileName = "MZ_DAZUD.DTA";

// The screen keeps a bare pointer to the view, so the view is declared first and is therefore
// destroyed last.
struct TOverviewState {
  std::unique_ptr<TWtTableIndexFilter> own_view;
  std::unique_ptr<TabVypDazudKovraRoluj> screen;
};
TOverviewState& GrossWageOverviewState() { return base::CurrentAppContext().LayerState<TOverviewState>(); }

}  // namespace

const char* EmployeeGrossWagesCaption(int kind) {
  return kind == 2 ? "Přehled vět převedených z Výroby" : "Přehled vět vypočtených z pracovních lístků z úlohy Dazud";
}

// The view must outlive the screen. Throws when the master file, or a gross wage file that exists,
// cannot be loaded; a missing gross wage file is merely recorded in has_file_.
TabVypDazudKovraRoluj::TabVypDazudKovraRoluj(TWtTableIndexFilter* data, int kind)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      data_(data),
      kind_(kind) {
  const bool variant34 = params::CompanyParams().GetCustomVariantCode() == 34;
  data_->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  const auto loaded = data_->EOLKmen->Load([variant34](core::TObject* item, int) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    // Records with a non-zero load marker are turned away, as is anything that is not an employee
    // record.
    if (e == nullptr || e->LoadMarker() != 0) return false;
    const int c = static_cast<int>(e->ItemValue("Y1c"));
    // Category 2 or 3 is accepted everywhere, and 1, 4 or 9 only under custom variant 34.
    return c == 2 || c == 3 || (variant34 && (c == 1 || c == 4 || c == 9));
  });
  if (loaded != core::LoadResult::Loaded) throw std::runtime_error("the master file cannot be read");
  const std::string path = base::StartParams().GetPeriodDataDir(0) + kGrossWageFileName;
  has_file_ = FileExists(path);
  // Clears what the view may hold from before, so that GrossWages is null whenever there is no
  // file.
  data_->GrossWages.reset();
  if (has_file_) {
    data_->GrossWages = std::make_unique<payrolldata::TExtObjectListHrubeMzdyZam>();
    if (!data_->GrossWages->LoadFromFile(path)) throw std::runtime_error("the gross wages cannot be read");
  }
  // Counts at the time of the call, so the result follows the list and not its size at
  // construction.
  RowSource = [this] { return data_->EOLKmen->Count(); };
}

// The form is freed here, while the members its callbacks use still exist.
TabVypDazudKovraRoluj::~TabVypDazudKovraRoluj() { FreeForm(); }

// The ident and the field of a column can differ: Y2abc shows the item YNarozenRev. GetCellText
// looks for the ident among the computed cells first and otherwise reads the employee's item by
// field, so the idents HrubMzdy and Zrusen must match the entries of kComputedCells.
void TabVypDazudKovraRoluj::DeclareColumns() {
  struct C {
    const char* ident;
    const char* field;
    const char* hint;
    const char* header;
    const char* mask;
    int width;
    bool text;
  };
  for (const C c : {C{"Y1b", "Y1b", "Útvar", "Útvar", "!999990", 60, false},
                    C{"Y1a", "Y1a", "Osobní Číslo", "Os.Číslo", "!999990", 60, false},
                    C{"Jmeno", "Jmeno", "Příjmení a jméno", "Příjmení a Jméno", "!Cccccccccccccccccccccccccccc", 140, true},
                    C{"Y1e", "Y1e", "Identifikátor zaměstnance", "Id Zam.", "!999990", 60, false},
                    C{"Y2abc", "YNarozenRev", "Dat. Narození", "Dat. Narození", "!9999999990", 95, false},
                    C{"Y10d", "Y10d", "Pracovní stav", "Stav", "!90", 42, false},
                    C{"Y1c", "Y1c", "Kat.", "Kat.", "!0", 42, false},
                    C{"Y3f", "Y3f", "Druh činnosti", "DČ", "!00", 35, false},
                    C{"Y3j", "AN_Soubeh", "Souběh", "S", "!0", 40, false},
                    C{"HrubMzdy", "HrubMzdy", "Indikace naplnění hrubých mezd", "Hrubé Mzdy", "!Cccccc", 40, true},
                    C{"Zrusen", "Zrusen", "Identifikace zrušení zaměstnanců", "Zrušen", "!Cccccc", 50, true}})
    AddColumn(ui::TSloupecRol::Create(c.ident, c.header, c.mask, c.width, c.text ? 0 : 1, c.field, c.text ? 1 : 0, 11,
                                      false, 0, 228, nullptr, c.hint, "", nullptr, false, false));
}

// The result belongs to frames_ and is valid until the next call replaces it or the screen is
// destroyed. The callbacks capture this and read has_file_ when they run, so a later deletion
// takes effect without new settings.
const core::TParamFramu* TabVypDazudKovraRoluj::FrameSettings() {
  auto settings = std::make_unique<mainwindow::TFFuncNastav>();
  // Without the hand-over file there is nothing to show behind the buttons.
  if (has_file_) {
    settings->Actions[1] = [this](QObject*) { OpenRecords(77); };
    settings->Actions[5] = [this](QObject*) { OpenRecords(78); };
  }
  settings->Actions[6] = [this](QObject*) { (void)DeleteProductionFile(); };
  // After the deletion the frame's three buttons have nothing left to do.
  settings->Check = [this](QObject*, int) { return has_file_; };
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(settings), nullptr, nullptr);
  return frames_.get();
}

// True means that the file is gone, including when it was gone beforehand. False means that the
// user declined, or that clearing the transferred data or removing the file failed.
bool TabVypDazudKovraRoluj::DeleteProductionFile() {
  const std::string folder = base::StartParams().GetPeriodDataDir(0);
  const std::string path = folder + kGrossWageFileName;
  // The disk is checked again because the file may have been removed since the screen was loaded;
  // has_file_ is then brought into line.
  if (!has_file_ || !FileExists(path)) {
    core::ShowInfoBox("Soubor výroby již byl odstraněn.", 'I');
    has_file_ = false;
    return true;
  }
  if (core::AskYesNoInfo("Opravdu chcete odstranit měs. soubor přihraných mezd z výroby ? ") != platform::Answer::Yes)
    return false;
  // The loaded groups hold the file open; they go first.
  data_->GrossWages.reset();
  // A false result ends the deletion before the employees' positions are reset and before the
  // removal below.
  if (!ClearTransferredData(nullptr, false)) return false;
  // The positions refer to the file being deleted. Were they kept, the wage column would show
  // CHYBÍ for these employees instead of an empty cell.
  for (int i = 0; i < data_->EOLKmen->Count(); ++i)
    if (master::Type_Kmen_obj* e = data_->EOLKmen->RecordAt(i)) e->m().set_u16(master::kmen::HFPOS, 0);
  std::error_code ec;
  // remove also returns false for a file that is not there, so existence is tested first; only a
  // file that resists removal is reported.
  if (FileExists(path) && !std::filesystem::remove(path, ec)) {
    core::ShowInfoBox("K souboru je omezený přístup a nelze odstranit.(pravděpodobně k němu přistupuje jiný uživatel "
                      "nebo proces).\r\nZkuste to prosím později.",
                      'E');
    return false;
  }
  // The outcome is deliberately not examined: a missing HMZ_SES.DTA does not make the deletion a
  // failure.
  std::filesystem::remove(folder + "HMZ_SES.DTA", ec);
  has_file_ = false;
  core::ShowInfoBox("Soubor odstraněn.", 'I');
  if (Form) Refresh();
  return true;
}

// Form 77 opens the records of the current row's employee, any other value those of all employees.
// Nothing happens before the form is built or while the overview has no rows.
void TabVypDazudKovraRoluj::OpenRecords(int form) {
  if (!Form || GetDataRowCount() == 0) return;
  // A reference to the shared selection, not a copy: the row's number is put there, and the calls
  // below carry no employee number of their own.
  std::vector<std::int32_t>& chosen = tableview::SelectedEmployees().numbers;
  GetCurrentRowInteger("Y1a", chosen);
  // Only the single-employee screen needs a valid number; the screen of all records opens without
  // one.
  if (form == 77 && (chosen.empty() || chosen.front() <= 0)) return;
  // Opened with this overview's kind, which decides the views' captions and
  // last column; a request through the dispatcher would pass none.
  bool again = true;
  // Closing reports whether the same screen is to be opened again, so the loop runs until a close
  // returns false.
  while (again) {
    if (form == 77) {
      ShowGrossWageItemsOfEmployee("W78T", true, "", data_, nullptr, -1, kind_);
      again = CloseGrossWageItemsOfEmployee();
    } else {
      ShowGrossWageItemsAll("W79T", true, "", data_, nullptr, -1, kind_);
      again = CloseGrossWageItemsAll();
    }
  }
}

namespace {

// The columns that are not the employee's items: whether his gross wages
// are there (`has_file`: the gross wages' file exists) and whether he is
// cancelled.
constexpr auto kComputedCells = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj& e, bool has_file)>({
    {"HrubMzdy",
     [](master::Type_Kmen_obj& e, bool has_file) {
       // A position of 12 gives ANO while the file exists and CHYBÍ when it does not; a position
       // of 0 gives an empty cell either way.
       return e.HfPos() > 0 ? std::string(has_file ? "ANO" : "CHYBÍ") : std::string();
     }},
    {"Zrusen", [](master::Type_Kmen_obj& e, bool) { return std::string(e.LoadMarker() != 0 ? "ZRUŠEN" : ""); }},
});

}  // namespace

void TabVypDazudKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  master::Type_Kmen_obj* e = data_->EOLKmen->RecordAt(row);
  // A row without a record leaves the text empty, as cleared above.
  if (e == nullptr) return;
  // Looked up by ident, while the item below is read by field name.
  if (const auto* cell = kComputedCells.Find(Columns.Items(col)->Ident)) {
    text = cell->fn(*e, has_file_);
    return;
  }
  text = core::TrimSpaces(e->ItemText(Columns.Items(col)->FieldName));
}

void TabVypDazudKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                            tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

void ShowEmployeeGrossWages(const std::string& table_code, bool, const std::string& parameter_text, int kind,
                            tableview::TExtTableIndexFilter*, core::TObject* selection, int mode) {
  TOverviewState& st = GrossWageOverviewState();
  const std::string title = EmployeeGrossWagesCaption(kind);
  // The company parameters are fetched inside the try as well, so that an exception from them ends
  // in the same failure message.
  try {
    (void)params::CompanyParams();
    st.own_view = std::make_unique<TWtTableIndexFilter>();
    st.screen = std::make_unique<TabVypDazudKovraRoluj>(st.own_view.get(), kind);
  } catch (const base::TCommonException& e) {
    // The screen goes before the view it points to. The text of a TCommonException is passed to
    // the message, while other exceptions give an empty detail.
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(title, e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(title, {});
    return;
  }
  TabVypDazudKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  s.BuildForm(table_code, "Kovradesk", title, false, s.RowSource() + 10, true, false, true, 1, 1, parameter_text,
              mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 9, 0}, s.FrameSettings(), 30022, true);
  // The form is available only after BuildForm, and the flag has to be in place before the modal
  // run starts.
  if (s.Form) s.Form->FReadOnly = true;
  (void)s.ShowModalAndSave();
}

bool CloseEmployeeGrossWages() {
  TOverviewState& st = GrossWageOverviewState();
  const bool closed = tableview::CloseScreen(st.screen);
  // Released only after CloseScreen, because the screen works on this view through a bare pointer.
  st.own_view.reset();
  return closed;
}

// Null until an opening succeeds, and again after one that failed.
TabVypDazudKovraRoluj* EmployeeGrossWagesScreen() { return GrossWageOverviewState().screen.get(); }

}  // namespace pel::worktickets::forms
