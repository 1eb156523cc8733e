/*
 * Shows the deviation codes in a read-only grid and turns the rows marked there into an index
 * list. The codes belong to the caller's data object, which is given a loaded list if it has none.
 * ShowDeviationCodeList resets the picker and runs the form; SelectMarkedDeviationCodes then needs
 * the screen to exist still, so it must come before CloseDeviationCodeList. The picker in the
 * application context carries the marks and the reader to the callback that places the records.
 */
#include "codelists/forms/DeviationCodeList.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "payrolldata/monthly/month_input_file.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::codelists {

namespace {

using TDeviationCodeState = TScreenState<TOdchSKovraRoluj>;

TDeviationCodeState& DeviationCodeListState() {
  struct TSlot {
    TDeviationCodeState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// What the picker keeps until the program ends.
struct TPicker {
  std::string column = "OdKod";
  TDeviationCodeReader reader;
  std::vector<std::string> marked;
};

// Kept in the application context because the callback in SelectMarkedDeviationCodes captures
// nothing and fetches its column, reader and marks from here.
TPicker& Picker() { return pel::base::CurrentAppContext().LayerState<TPicker>(); }

// The data object's deviation list, created and loaded when it has none; a
// list that does not load is not shown.
payrolldata::TExtObjectListOdchylky& PreparedCodes(tableview::TExtTableIndexFilter* data) {
  // A list already present is used as it stands, without reloading. `data` must not be null.
  if (!data->EOLOdchylky) {
    auto codes = std::make_unique<payrolldata::TExtObjectListOdchylky>();
    if (codes->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("the deviation codes cannot be read");
    // Handed over only after a successful load, so a failure leaves the data object without a list
    // and the next opening tries again.
    data->EOLOdchylky = std::move(codes);
  }
  return *data->EOLOdchylky;
}

// A null record or one of another type gives an empty text.
std::string RecordValue(core::TObject* record, const std::string& column) {
  auto* d = dynamic_cast<payrolldata::Type_Odchylka_obj*>(record);
  return d != nullptr ? d->ItemText(column) : std::string();
}

}  // namespace

TOdchSKovraRoluj::TOdchSKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      codes_(PreparedCodes(data)) {
  RowSource = [this] { return codes_.Count(); };
}

// Frees the form while the screen's own members still exist, since RowSource reads codes_.
TOdchSKovraRoluj::~TOdchSKovraRoluj() { FreeForm(); }

void TOdchSKovraRoluj::DeclareColumns() {
  const auto add = [this](const char* ident, const char* long_caption, const char* short_caption, int max_length,
                          int width, std::string mask) {
    // The short caption heads the column and the long one is passed as its hint; no column is
    // editable.
    AddColumn(ui::TSloupecRol::Create(ident, short_caption, std::move(mask), width, 0, ident, 1, max_length, false, 0,
                                      228, nullptr, long_caption, "", nullptr, false, false));
  };
  add("OdKod", "Kód odchylky", "Kód", 5, 50, "!0000");
  add("OdZkr", "Zkratka kódu odchylky - H..hod / C..celodenní", "Zkratka kódu odch. H/C", 23, 40,
      "!C" + std::string(30, 'c'));
  add("OdTxt", "Název a popis kódu odchylky", "Název a popis kódu odchylky", 60, 50, "!C" + std::string(69, 'c'));
}

void TOdchSKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // The column is checked as well as the row, because Columns is indexed directly below.
  if (row < 0 || row >= codes_.Count() || col < 0 || col >= Columns.Count()) return;
  text = codes_.GetItem(row)->ItemText(Columns.Items(col)->Ident);
}

void ShowDeviationCodeList(const std::string& form_key, tableview::TExtTableIndexFilter* table_view, int mode) {
  // Drops the column and reader of an earlier selection, which the picker would otherwise keep.
  // The old marks stay until the next selection clears them.
  Picker().column = "OdKod";
  Picker().reader = nullptr;
  TDeviationCodeState& st = DeviationCodeListState();
  if (!CreateScreen(st, kDeviationCodeListTitle, table_view, [](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TOdchSKovraRoluj>(view);
      }))
    return;
  TOdchSKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // Only mode 4 gets the different frame layout; every other mode shares one.
  const tableview::TFrameOptions frames =
      mode == 4 ? tableview::TFrameOptions{2, 1, 1, 0, 0, 0} : tableview::TFrameOptions{1, 0, 1, 0, 0, 0};
  s.BuildForm(form_key, "Kovradesk", kDeviationCodeListTitle, false, kDeviationCodeListMaxRows, true, false, true, 1,
              1, "", mode, nullptr, frames, nullptr, kDeviationCodeListHelpContext, true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseDeviationCodeList() { return CloseScreen(DeviationCodeListState()); }

TOdchSKovraRoluj* DeviationCodeListScreen() { return DeviationCodeListState().screen.get(); }

// Zero when no screen is held, the same answer as for an empty list.
int DeviationCodeRowCount() {
  const TOdchSKovraRoluj* s = DeviationCodeListScreen();
  return s != nullptr ? s->Codes().Count() : 0;
}

bool SelectMarkedDeviationCodes(const std::string& column_key, TDeviationCodeReader reader, int& index_list,
                                std::uint8_t& lock) {
  // Stays -1 when there is no screen, so the caller never sees a leftover number.
  index_list = -1;
  TPicker& p = Picker();
  p.reader = std::move(reader);
  p.column = column_key;
  TOdchSKovraRoluj* s = DeviationCodeListScreen();
  if (s == nullptr) return false;
  tableview::TRolTexts marked;
  const bool any = s->GetMarkedColumnValues(column_key, marked, lock);
  p.marked.clear();
  // Marks are trimmed here and record values in the callback, so padding on either side cannot
  // prevent a match. Their order is kept, as it gives the places.
  for (const std::string& m : marked) p.marked.push_back(core::TrimSpaces(m));
  payrolldata::TExtObjectListOdchylky& codes = s->Codes();
  index_list = codes.PrectiIndexOL();
  // The picker must be filled before this call. Records without a matching mark are left out; the
  // others get the position of the first equal mark. With marks "0300" and "0100", code 0300 gets
  // place 0 and 0100 place 1.
  index_list = codes.CreateSortedIndexList(
      [](core::TObject* record, std::int32_t& place) {
        place = -1;
        if (record == nullptr) return false;
        const TPicker& kept = Picker();
        // A reader given by the caller takes precedence; the column is read from the record only
        // without one.
        const std::string value =
            core::TrimSpaces(kept.reader ? kept.reader(record) : RecordValue(record, kept.column));
        const auto at = std::find(kept.marked.begin(), kept.marked.end(), value);
        if (at == kept.marked.end()) return false;
        place = static_cast<std::int32_t>(at - kept.marked.begin());
        return true;
      },
      index_list);
  return any;
}

}  // namespace pel::codelists
