/*
 * Edits the language table in a modal grid whose rows match the list's records by position.
 * Opening loads a new list, adds the columns, builds the form and runs it; saving copies the grid
 * back over the list and writes the whole list out. The screen and any view made for it live in
 * the application context's state. They remain there after the modal run ends, so the row count
 * and the closed flag can still be read until CloseLangStrScreen frees them.
 */
#include "tableview/forms/LangStrTable.h"

#include <array>
#include <stdexcept>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "tableview/forms/ScreenState.h"

namespace pel::tableview {

namespace {

// Each identifier names both a grid column and the record item it is saved to; the captions and
// hints in OpenLangStrScreen follow the same order.
constexpr std::array<const char*, 4> kIdents{"LG01", "LG02", "LG03", "LG04"};

// The screen was given a plain pointer to the view, so it has to go first. Members are destroyed
// in reverse order, which ensures this here; the explicit resets below keep the same order.
struct TLangStrState {
  std::unique_ptr<TExtTableIndexFilter> own_view;
  std::unique_ptr<TLangStrKovraRoluj> screen;
};

TLangStrState& State() { return pel::base::CurrentAppContext().LayerState<TLangStrState>(); }

// The columns differ only in identifier, caption and hint; all other settings are fixed here.
std::unique_ptr<ui::TSloupecRol> LangColumn(const char* ident, const char* caption, const char* hint) {
  return ui::TSloupecRol::Create(ident, caption, "!" + std::string(250, 'c'), 260, 0, ident, 1, 255, true, 0, 0,
                                 nullptr, hint, "", nullptr, false, false);
}

}  // namespace

TLangStrKovraRoluj::TLangStrKovraRoluj(TExtTableIndexFilter* data)
    : TKovraRol(TKovraRolArgs::Create(-1, FilterClassOf<TExtTableIndexFilter>(), data, false, true)),
      list_(std::make_unique<payrolldata::TExtObjectListLangStr>()) {
  // Throwing from the constructor means no half-loaded screen is ever stored; OpenLangStrScreen
  // catches this and shows its general warning without this text.
  if (list_->Load(nullptr) != core::LoadResult::Loaded)
    throw std::runtime_error("the language table cannot be read");
  RowSource = [this] { return list_->Count(); };
}

void TLangStrKovraRoluj::ProcessSelection(int, const std::string&, bool& result) { result = true; }

void TLangStrKovraRoluj::ExecuteAction(int) {}

void TLangStrKovraRoluj::GetCellText(int row, int col, std::string& text) {
  // Cleared first, so a row with no record behind it, such as a newly added one, shows blank.
  text.clear();
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(id));
}

bool TLangStrKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  std::array<int, kIdents.size()> grid_col{};
  // The added 1 skips the row-number column. A column that is not found ends up at 0 or below, and
  // its item is then saved as empty text.
  for (std::size_t k = 0; k < kIdents.size(); ++k) grid_col[k] = ColumnIndexByName(kIdents[k]) + 1;
  const auto write_row = [&](int grid_row, payrolldata::Type_LangStr_obj& record) {
    for (std::size_t k = 0; k < kIdents.size(); ++k) {
      const std::string cell = grid_col[k] > 0 ? g.GetCells(grid_col[k], grid_row) : std::string();
      (void)record.SetItemByKey(kIdents[k], core::TrimRepeated(" ", cell, false, true));
    }
  };
  const int n = GetDataRowCount();
  const int m = list_->Count();
  if (n < m) {
    // Runs from the end so that a deletion does not shift the records still to be visited. With 3
    // rows and 5 records, records 4 and 3 are deleted, then rows 3, 2 and 1 go to records 2, 1 and
    // 0.
    for (int i = m - 1; i >= 0; --i) {
      if (i >= n) {
        list_->Delete(i);
      } else {
        write_row(i + 1, *list_->RecordAt(i));
      }
    }
  } else {
    for (int i = 0; i < n; ++i) {
      // With 5 rows and 3 records, records 3 and 4 are appended just before rows 4 and 5 are
      // written to them.
      if (i >= m) list_->Add(std::make_unique<payrolldata::Type_LangStr_obj>());
      write_row(i + 1, *list_->RecordAt(i));
    }
  }
  // SaveAll runs first; its result is then noted in the same watch that LockData used when taking
  // the list for editing.
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

bool TLangStrKovraRoluj::LockData() { return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_)); }

bool TLangStrKovraRoluj::UnlockData() { return list_->EndEdit(); }

void TLangStrKovraRoluj::OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form,
                                         int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TLangStrKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                         std::string&, const TRolTexts&, const TRolTexts&) {
  // No text is refused while editing; trimming waits until SaveChanges.
  accepted = true;
}

void OpenLangStrScreen(const std::string& form_key, bool read_only, const std::string& parameter_text,
                       TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TLangStrState& st = State();
  const TFrameOptions frames{9, 0, 1, 0, 0, 0};
  // These three modes are treated as mode 4 from here on, including in BuildForm.
  if (mode == 5 || mode == 6 || mode == 14) mode = 4;
  try {
    (void)params::CompanyParams();
    // A view made here is kept in the state, not in a local, because the screen outlives this
    // function.
    if (table_view == nullptr) {
      st.own_view = std::make_unique<TExtTableIndexFilter>();
      table_view = st.own_view.get();
    }
    st.screen = std::make_unique<TLangStrKovraRoluj>(table_view);
  } catch (const base::TCommonException& e) {
    // This handler comes before the general one because it can add the exception's own text to the
    // warning.
    st.screen.reset();
    st.own_view.reset();
    core::ShowInfoBox(std::string(e.what()) + "\r" + "Chyba při načítání dat do formuláře: " + kLangStrTitle + "\r" +
                          "- formulář nebude spuštěn",
                      'W');
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    st.own_view.reset();
    core::ShowInfoBox(std::string("Chyba při načítání dat do formuláře: ") + kLangStrTitle +
                          "\r- formulář nebude spuštěn",
                      'W');
    return;
  }
  TLangStrKovraRoluj& s = *st.screen;
  for (std::size_t k = 0; k < kIdents.size(); ++k) {
    static constexpr std::array<const char*, 4> kCaptions{"Překládaná slova", "Jazyk 1", "Jazyk 2", "Jazyk 3"};
    static constexpr std::array<const char*, 4> kHints{"Překládaná slova", "Překlad jazyk 1", "Překlad jazyk 2",
                                                       "Překlad jazyk 3"};
    s.AddColumn(LangColumn(kIdents[k], kCaptions[k], kHints[k]));
  }
  s.ComputeWidths = false;
  s.BuildForm(form_key, "Kovradesk", kLangStrTitle, true, kLangStrMaxRows, read_only, true, true, 1, 1,
              parameter_text, mode, selection, frames, nullptr, 50000, true);
  // Set only after BuildForm, since the form does not exist earlier.
  if (s.Form) {
    // The form's own row rules: the row limit and the read-only flag.
    s.Form->FMaxRows = kLangStrMaxRows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = true;
  }
  (void)s.ShowModalAndSave();
}

bool CloseLangStrScreen() {
  TLangStrState& st = State();
  if (!st.screen) return false;
  st.screen->FreeForm();
  // The flag is read from the screen, so this has to come before the screen is released.
  const bool closed = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  st.own_view.reset();
  return closed;
}

int LangStrRowCount() { return State().screen ? State().screen->LangStrList().Count() : 0; }

// Null before an opening, after a failed one and after CloseLangStrScreen.
TLangStrKovraRoluj* LangStrScreen() { return State().screen.get(); }

}  // namespace pel::tableview
