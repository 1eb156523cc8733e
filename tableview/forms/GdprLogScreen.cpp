#include "tableview/forms/GdprLogScreen.h"

#include <stdexcept>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "params/files/TCommonException.h"

namespace pel::tableview {

namespace {

constexpr int kPositionItem = 10295;
constexpr int kNoteItem = 10208;
constexpr std::uint8_t kLeft = 0, kRight = 1, kCentre = 2;

struct TGdprLogState {
  std::unique_ptr<TExtTableIndexFilter> own_view;
  std::unique_ptr<TabGdprLogKovraRoluj> screen;
};

TGdprLogState& State() {
  static TGdprLogState state;
  return state;
}

struct TLogColumn {
  int item;
  const char* caption;
  const char* hint;
  bool editable;
  int max_length;
  std::uint8_t format;
  std::uint8_t align;
  int width;
  std::string mask;
};

std::string Mask(const char* head, std::size_t tail) { return head + std::string(tail, 'c'); }

std::vector<TLogColumn> GdprColumns() {
  return {
      {10299, "Datum změny", "Datum změny", false, 21, 0, kCentre, 140, "!ccccccccccccccccccc"},
      {10294, "Období", "Období změny", false, 12, 1, kLeft, 110, "!cccccccccc"},
      {10297, "Příjmení a Jméno", "Příjmení a Jméno", false, 49, 1, kLeft, 200, Mask("!C", 47)},
      {10202, "IDZam", "Identifikační číslo zaměstnance", false, 7, 0, kRight, 45, "!999990"},
      {10296, "Akce", "Akce údaje", false, 31, 1, kLeft, 35, Mask("!", 30)},
      {10298, "Typ údaje", "Typ údaje", false, 31, 1, kLeft, 200, Mask("!C", 30)},
      {10206, "Údaj", "hodnota údaje", false, 50, 1, kLeft, 200, Mask("!", 49)},
      {kNoteItem, "Poznámka", "Poznámka", true, 50, 1, kLeft, 200, Mask("!", 49)},
      {10201, "Úč. ID", "identifikační číslo účetní", false, 3, 0, kRight, 20, "!90"},
      {10210, "Účetní", "účetní: Jméno a příjmení", false, 50, 1, kLeft, 250, Mask("!C", 48)},
      {10209, "Přihl. účetní", "účetní: přihlašovací jméno", false, 39, 1, kLeft, 9, "!Cccccccc"},
      {kPositionItem, "P.", "Pozice", false, 11, 1, kLeft, 1, "!Cccccccccc"},
  };
}

void ShowOpeningFailure(const std::string& exception_text) {
  std::string text = exception_text.empty() ? std::string() : exception_text + "\r";
  core::ShowInfoBox(text + "Chyba při načítání dat do formuláře: " + kLogScreenTitle + "\r- formulář nebude spuštěn",
                    'W');
}

}  // namespace

TabGdprLogKovraRoluj::TabGdprLogKovraRoluj(TExtTableIndexFilter* data)
    : TKovraRol(TKovraRolArgs::Create(1, FilterClassOf<TTabGdprLogTableIndexFilter>(), data, false, true)),
      log_(std::make_unique<records::TExtObjectListGdprLog>()),
      users_(std::make_unique<params::TExtObjectListWPass>()) {
  if (log_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the GDPR log cannot be read");
  if (users_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the user list cannot be read");
  users_->CloseFile();
  RowSource = [this] { return log_->Count(); };
}

void TabGdprLogKovraRoluj::ProcessSelection(int, const std::string&, bool& result) { result = true; }

void TabGdprLogKovraRoluj::ExecuteAction(int) {}

void TabGdprLogKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  try {
    if (row < 0 || row >= log_->Count()) throw std::out_of_range("row");
    std::string id;
    GetColumnDataId(row, col, id);
    const int code = std::stoi(id);
    double value = 0;
    if (!log_->RecordAt(row)->GetItem("", code, value, text, 0)) text.clear();
    text = core::TrimSpaces(text);
    if (code == 10298 && !text.empty()) text += " :";
  } catch (const std::exception&) {
    text = "Chyba";
  }
}

bool TabGdprLogKovraRoluj::SaveChanges() {
  unmatched_.clear();
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int pos_col = ColumnIndexByName(std::to_string(kPositionItem)) + 1;
  const int note_col = ColumnIndexByName(std::to_string(kNoteItem)) + 1;
  if (pos_col <= 0 || note_col <= 0) return false;
  const int n = GetDataRowCount();
  for (int r = 1; r <= n; ++r) {
    const std::string pos_text = core::TrimSpaces(g.GetCells(pos_col, r));
    std::int32_t position = -1;
    try {
      std::size_t used = 0;
      position = std::stoi(pos_text, &used);
      if (used != pos_text.size()) position = -1;
    } catch (const std::exception&) {
      position = -1;
    }
    records::Type_GdprLog_obj* entry = log_->FindByPosition(position);
    const std::string note = core::TrimRepeated(" ", g.GetCells(note_col, r), false, true);
    if (entry == nullptr) {
      // A note typed on a row the log does not know would vanish without
      // a word; the user is told which rows were not stored.
      if (!note.empty()) unmatched_.push_back(pos_text.empty() ? "?" : pos_text);
      continue;
    }
    (void)entry->SetItemByCode(kNoteItem, 0, note);
  }
  const bool saved = log_->SaveAll();
  if (!unmatched_.empty()) {
    std::string rows;
    for (const std::string& p : unmatched_) rows += (rows.empty() ? "" : ", ") + p;
    core::ShowInfoBox("Poznámky řádků, které v logu nemají záznam, nebyly uloženy.\rPozice: " + rows, 'W');
  }
  if (!saved) core::ShowInfoBox("Poznámky GDPR logu se nepodařilo uložit.", 'W');
  return true;
}

bool TabGdprLogKovraRoluj::LockData() { return log_->BeginEdit(); }

bool TabGdprLogKovraRoluj::UnlockData() { return log_->EndEdit(); }

void TabGdprLogKovraRoluj::OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form,
                                           int mode, const std::string& alias) {
  if (OpenTableForm) OpenTableForm(unit, editable, data, form, mode, alias);
}

void TabGdprLogKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                           std::string&, const TRolTexts&, const TRolTexts&) {
  accepted = true;
}

core::TObject* TabGdprLogKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  if (index > 0 && index < log_->Count()) return log_->RecordAt(index);
  return TKovraRol::GetPickListObject(col, index, text);
}

void TabGdprLogKovraRoluj::PickObjectToCellText(core::TObject*, const std::string&, std::string& text) {
  text.clear();
}

void OpenGdprLogScreen(const std::string& form_key, bool, const std::string& parameter_text,
                       TExtTableIndexFilter* table_view, core::TObject* selection, int) {
  TGdprLogState& st = State();
  const TFrameOptions frames{1, 1, 1, 0, 0, 0};
  try {
    (void)params::CompanyParams();
    if (table_view == nullptr) {
      st.own_view = std::make_unique<TTabGdprLogTableIndexFilter>();
      table_view = st.own_view.get();
    }
    st.screen = std::make_unique<TabGdprLogKovraRoluj>(table_view);
  } catch (const params::TCommonException& e) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure("");
    return;
  }
  TabGdprLogKovraRoluj& s = *st.screen;
  for (const TLogColumn& c : GdprColumns()) {
    auto col = ui::TSloupecRol::CreateNumbered(c.item, c.caption, c.mask, c.width, c.align, c.item, c.format,
                                               c.max_length, c.editable, 0, 0, nullptr, c.hint, "", nullptr, false,
                                               false, c.item);
    // The position column is technical: saving reads it, the user does not.
    if (c.item == kPositionItem) col->FieldDefinitionExtra = 1;
    s.AddColumn(std::move(col));
  }
  s.MeasureWidths = true;
  const int rows = s.LogList().Count();
  s.BuildForm(form_key, "Kovradesk", kLogScreenTitle, true, rows, false, false, true, 1, 1, parameter_text, -24,
              selection, frames, nullptr, 50000, true);
  if (s.Form) {
    s.Form->FMaxRows = rows;
    s.Form->FReadOnly = false;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseGdprLogScreen() {
  TGdprLogState& st = State();
  if (!st.screen) return false;
  st.screen->FreeForm();
  const bool closed = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  st.own_view.reset();
  return closed;
}

int GdprLogRowCount() { return State().screen ? State().screen->LogList().Count() : 0; }

TabGdprLogKovraRoluj* GdprLogScreen() { return State().screen.get(); }

}  // namespace pel::tableview
