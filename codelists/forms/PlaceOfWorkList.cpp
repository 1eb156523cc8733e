#include "codelists/forms/PlaceOfWorkList.h"

#include <algorithm>
#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "codelists/forms/BuiltInLists.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "params/users/user_rights.h"
#include "records/builtin/territorial_code_tables.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::codelists {

namespace {

using TPlaceState = TScreenState<TDTMvpZujRoluj>;

TPlaceState& PlaceOfWorkListState() {
  struct TSlot {
    TPlaceState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

std::string PlaceOfWorkStoredValue(int item_code, const std::string& text) {
  if (item_code == payrolldata::kMvpNumber && core::TrimSpaces(text).empty()) return "0";
  if (item_code == payrolldata::kMvpZujCode) {
    const int index = records::ParseZujText(text);
    if (index < 0) return "0";
    return records::Municipalities()[static_cast<std::size_t>(index)].code;
  }
  return text;
}


TDTMvpZujRoluj::TDTMvpZujRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // Read anew at each opening, so that other users' changes are seen.
  auto places = std::make_unique<payrolldata::TExtObjectListMvpZuj>();
  if (places->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the places of work cannot be read");
  data->ReplacePlacesOfWork(std::move(places));
  list_ = data->EOLMvpZuj.get();
  for (const records::ZujRow& r : records::Municipalities()) municipalities_.push_back(records::FormatZujRow(r, false));
  std::sort(municipalities_.begin(), municipalities_.end(),
            [](const std::string& a, const std::string& b) { return core::utf8_compare_czech(a, b) < 0; });
  RowSource = [this] { return list_->Count(); };
}

TDTMvpZujRoluj::~TDTMvpZujRoluj() { FreeForm(); }

void TDTMvpZujRoluj::DeclareColumns() {
  const auto column = [&](int code, const char* caption, std::string mask, int width, std::uint8_t align,
                          std::uint8_t format,
                          int max_length, std::uint8_t editor, const ui::TStringList* values, const char* hint,
                          bool required) {
    AddColumn(ui::TSloupecRol::CreateNumbered(code, caption, std::move(mask), width, align, code, format, max_length, true,
                                              editor, 228, values, hint, "", nullptr, false, required, 50021));
  };
  column(payrolldata::kMvpNumber, "Kód", "!000", 50, 1, 0, 4, 0, nullptr, "Kód Místa výkonu práce a ZÚJ obce", true);
  column(payrolldata::kMvpZujCode, "Název a ZÚJ obce  ", "!C" + std::string(55, 'c'), 600, 0, 1, 56, 4,
         &municipalities_, "Název a kód obce ZÚJ ", false);
  column(payrolldata::kMvpMunicipality, "Obec výkonu práce", "!C" + std::string(39, 'c'), 250, 0, 1, 41, 0, nullptr,
         "Obec výkonu práce", false);
  column(payrolldata::kMvpAddress, "Adresa výkonu práce (upřesnění)", "!" + std::string(249, 'c'), 550, 0, 1, 251, 0,
         nullptr, "Adresa výkonu práce", false);
}

void TDTMvpZujRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count() || col < 0 || col >= Columns.Count()) return;
  payrolldata::Type_MvpZuj_obj& place = *list_->GetItem(row);
  const int code = std::stoi(Columns.Items(col)->Ident);
  text = core::TrimSpaces(place.ItemTextByCode(code, 0));
  if (code == payrolldata::kMvpZujCode) {
    const int index = text.empty() || text == "0" ? -1 : records::FindZujIndex(text);
    text = index < 0 ? std::string() : records::FormatZujRow(records::Municipalities()[static_cast<std::size_t>(index)], false);
  }
}

int TDTMvpZujRoluj::FindRowById(int) { return -1; }

bool TDTMvpZujRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_MvpZuj_obj& place = *list_->GetItem(i);
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      const int col = ColumnIndexByName(ident) + 1;
      if (col <= 0) continue;
      const int code = std::stoi(ident);
      (void)place.SetItemByCode(
          code, 0, core::TrimRepeated(" ", PlaceOfWorkStoredValue(code, g.GetCells(col, grid_row)), false, true));
    }
  };
  WriteGridOverList(GetDataRowCount(), list_->Count(),
                    {[this](int i) { list_->Delete(i); },
                     [this] { list_->Add(std::make_unique<payrolldata::Type_MvpZuj_obj>()); }, write});
  // Whoever shows the list's entries builds them anew.
  list_->Changed = true;
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

bool TDTMvpZujRoluj::LockData() {
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_, [this] {
                            // The entries of whoever shows the list are built anew.
                            list_->Changed = true;
                            return list_->Load(nullptr) == core::LoadResult::Loaded;
                          }));
}
bool TDTMvpZujRoluj::UnlockData() { return list_->EndEdit(); }

void OpenPlaceOfWorkList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                         tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TPlaceState& st = PlaceOfWorkListState();
  if (!CreateScreen(st, kPlaceOfWorkTitle, table_view, [&](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TDTMvpZujRoluj>(view);
      }))
    return;
  TDTMvpZujRoluj& s = *st.screen;
  s.DeclareColumns();
  const bool view_only = read_only || !CodeListMayEdit();
  s.BuildForm(form_key, "Kovradesk", kPlaceOfWorkTitle, true, kPlaceOfWorkMaxRows, view_only, true, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr,
              kPlaceOfWorkHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kPlaceOfWorkMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = true;
    s.SetRowEditable(1, false);
    // The municipalities the places are coded by (ZÚJ) come from the
    // statistical office's file of municipalities and their districts.
    if (!view_only) AddPublishedImport(s, records::CodeTableId::Municipalities);
  }
  (void)s.ShowModalAndSave();
}

bool ClosePlaceOfWorkList() {
  return CloseScreen(PlaceOfWorkListState());
}

TDTMvpZujRoluj* PlaceOfWorkScreen() { return PlaceOfWorkListState().screen.get(); }

}  // namespace pel::codelists
