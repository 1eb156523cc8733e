/*
 * Runs the four annexes as editable grids over their row lists, with one class template whose
 * argument is the annex number. An open creates the screen, declares its columns, builds the form
 * and shows it; the matching close frees the screen and reports whether it is to be opened again.
 * Cell texts are first tried on a scratch row, and accepted ones are then written into the list by
 * position and saved to the annex's file. Each annex keeps its own screen and frame settings in
 * the application context, so every open needs its close, also after an exception.
 */
#include "filings/tax/annexforms/WDtDPp.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "filings/tax/annexforms/AnnexItems.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::tax::annexforms {

namespace {

constexpr int kAnnex1HelpContext = 50021;
constexpr int kAnnexHelpContext = 50020;

// One instance for each annex number. The frame settings sit beside the screen because its
// constructor adds to them and BuildForm takes their address.
template <int N>
struct TAnnexState {
  codelists::TScreenState<TDTDPPRoluj<N>> st;
  core::TParamFramu frames;
};

template <int N>
TAnnexState<N>& AnnexFormState() {
  return pel::base::CurrentAppContext().LayerState<TAnnexState<N>>();
}

// "!", one "C" and n - 1 "c".
std::string TextMask(int n) { return "!C" + std::string(static_cast<std::size_t>(n - 1), 'c'); }

// The amount and the subject of a correction row.
constexpr int AmountItem(int annex) { return annex == 3 ? annex3::kc_castka.item : annex4::b_kc_castka.item; }
// The annex number decides between the fields of annexes 3 and 4; anything but 3 means annex 4, so
// callers have to keep annexes 1 and 2 out.
constexpr int SubjectItem(int annex) { return annex == 3 ? annex3::pr_opr.item : annex4::b_pr_opr.item; }

// Reads the text strictly: " 12 " gives 12, while "12a" gives 0 because stoi stops after two of
// the three characters. Empty text and numbers too large for an int make stoi throw and also give
// 0.
int WholeOrZero(const std::string& text) {
  try {
    std::size_t used = 0;
    const std::string t = core::TrimSpaces(text);
    const int v = std::stoi(t, &used);
    return used == t.size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Prepares the value lists and loads the rows before any column or form exists. A file that is
// there but cannot be read ends in an exception, so the screen is not created over rows that a
// later save would overwrite.
template <int N>
TDTDPPRoluj<N>::TDTDPPRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // The lists are members because DeclareColumns hands their addresses to the columns.
  if constexpr (N == 1) {
    places_ = MunicipalityValueList();
  } else if constexpr (N == 2) {
    countries_ = CountryValueList();
    id_types_ = TaxIdentificationTypeValueList();
    document_types_ = DocumentTypeValueList();
  } else {
    // The correction annexes offer years relative to the company's processing year, so the company
    // parameters have to be set before such a screen is created.
    const int year = params::CompanyParams().GetYear();
    subjects_ = CorrectionSubjectValueList(N);
    months_ = CorrectionMonthValueList();
    years_back_ = YearsBackValueList(year);
    years_ = CorrectionYearValueList(year);
  }
  AnnexFormState<N>().frames.AddSettings(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  list_ = std::make_unique<TExtObjectListDanPrijPril<N>>();
  namespace fs = std::filesystem;
  std::error_code ec;
  // Either file is enough to count the annex as existing. With the error code the check gives
  // false instead of throwing when a path cannot be examined.
  if (!fs::exists(list_->NewFilePath(), ec) && !fs::exists(list_->EditedFilePath(), ec)) {
    // An annex nobody filled yet starts empty; its first save makes the file.
    list_->SetFileName(list_->NewFilePath());
  } else if (list_->Load(nullptr) != core::LoadResult::Loaded) {
    throw std::runtime_error("the annex rows cannot be read");
  }
  RowSource = [this] { return list_->Count(); };
  // Rows keep the file's order: a save writes them back by position.
  SortOnOpen = false;
}

// The form goes first, while the row list and the value lists still exist; the base destructor
// would run after those members are gone.
template <int N>
TDTDPPRoluj<N>::~TDTDPPRoluj() {
  FreeForm();
}

// The item number becomes the column's Ident, which the other methods turn back into an item with
// stoi. Type 'N' gets format 0, 'D' format 6 and everything else format 1.
template <int N>
void TDTDPPRoluj<N>::AddAnnexColumn(int item, const char* caption, const char* long_caption, char type,
                                    int max_length, std::string mask, int width, std::uint8_t align,
                                    std::uint8_t editor, const ui::TStringList* values, int pick_width,
                                    bool required) {
  const std::uint8_t format = type == 'N' ? 0 : type == 'D' ? 6 : 1;
  const int help = N == 1 ? kAnnex1HelpContext : kAnnexHelpContext;
  auto column = ui::TSloupecRol::CreateNumbered(item, caption, std::move(mask), width, align, item, format, max_length,
                                                true, editor, 228, values, long_caption, "", nullptr, false,
                                                required, help);
  // A width of 0 keeps the column's own setting for the pick list.
  if (pick_width > 0) column->PickListWidth = pick_width;
  AddColumn(std::move(column));
}

// Has to run before BuildForm. The order of the calls is the order of the columns, and each item
// may appear once within an annex, because columns are later looked up by it.
template <int N>
void TDTDPPRoluj<N>::DeclareColumns() {
  const std::string date_mask = "!09/09/0000;1;_";
  if constexpr (N == 1) {
    AddAnnexColumn(6205, "Místo výkonu práce", "Název místa výkonu práce", 'T', 41, TextMask(40), 70, 0, 0, nullptr,
                   0, false);
    // One cell stands for the whole municipality. Reading it back also sets the municipality code,
    // the district code and the district name, none of which has a column here.
    AddAnnexColumn(6202, "Název a ZÚJ obce  ", "Název a kód obce ZÚJ ", 'T', 56, TextMask(56), 50, 0, 4, &places_, 0,
                   false);
    AddAnnexColumn(6206, "Poč. zam.", "Počet zaměstnanců", 'N', 10, "!000000000", 50, 1, 0, nullptr, 0, false);
  } else if constexpr (N == 2) {
    ComputeWidths = false;
    AddAnnexColumn(6301, "Kód státu daň.rez.", "Kód státu daňové rezidence", 'T', 3, "!Cc", 120, 0, 4, &countries_,
                   120, false);
    AddAnnexColumn(6302, "Příjmení", "Příjmení", 'T', 37, TextMask(36), 70, 0, 0, nullptr, 0, false);
    AddAnnexColumn(6303, "Jméno", "Jméno", 'T', 21, TextMask(21), 50, 0, 0, nullptr, 0, false);
    // Declared as 'T', so it gets format 1 and a text mask, where the dates of annexes 3 and 4 get
    // format 6 and the date mask.
    AddAnnexColumn(6304, "Dat. narození", "Datum narození", 'T', 11, TextMask(21), 80, 0, 0, nullptr, 0, false);
    AddAnnexColumn(6305, "Obec", "Obec", 'T', 49, TextMask(48), 150, 0, 0, nullptr, 0, false);
    AddAnnexColumn(6306, "Ulice", "Ulice", 'T', 39, TextMask(38), 150, 0, 0, nullptr, 0, false);
    AddAnnexColumn(6307, "Č.p./Or.", "Číslo popisné/Orientační", 'T', 11, TextMask(10), 50, 0, 0, nullptr, 0, false);
    AddAnnexColumn(6308, "Psč", "Psč", 'T', 11, TextMask(21), 50, 0, 0, nullptr, 0, false);
    AddAnnexColumn(6309, "Číslo daňové identifikace", "Číslo daňové identifikace ve státě daňové rezidence", 'T', 21,
                   TextMask(20), 150, 0, 0, nullptr, 0, false);
    AddAnnexColumn(6310, "Typ daň. id.", "Typ daňové identifikace", 'T', 2, "!C", 100, 0, 4, &id_types_, 50, false);
    AddAnnexColumn(6311, "Číslo dokladu totožnosti", "Číslo dokladu prokazující totožnost", 'T', 17, TextMask(16),
                   150, 0, 0, nullptr, 0, false);
    AddAnnexColumn(6312, "Typ dokladu", "Typ dokladu prokazující totožnost", 'T', 17, TextMask(16), 80, 0, 4,
                   &document_types_, 50, false);
    // Shares its value list with the state of tax residence in the first column, so a change to
    // countries_ shows in both.
    AddAnnexColumn(6313, "Kód státu vydal doklad", "Kód státu, který doklad vydal", 'T', 3, "!Cc", 140, 0, 4,
                   &countries_, 140, false);
    AddAnnexColumn(6314, "Úhrn příjmů", "Úhrn příjmů", 'N', 10, "!000000000", 100, 1, 0, nullptr, 0, false);
    AddAnnexColumn(6315, "Úhrn zdan. příjmů", "Úhrn zdanitelných příjmů", 'N', 10, "!000000000", 110, 1, 0, nullptr,
                   0, false);
    AddAnnexColumn(6316, "Úhrn odměn org.práv.", "Úhrn odměn člena orgánu právnické osoby ", 'N', 10, "!000000000",
                   130, 1, 0, nullptr, 0, false);
    AddAnnexColumn(6317, "Úhrn záloh", "Úhrn sražených záloh na daň", 'N', 10, "!000000000", 100, 1, 0, nullptr, 0,
                   false);
    AddAnnexColumn(6318, "Úhrn sraž. daně", "Úhrn sražené daně", 'N', 10, "!000000000", 110, 1, 0, nullptr, 0,
                   false);
    AddAnnexColumn(6319, "Délka výk. práce", "Délka výkonu práce", 'N', 5, "!0000", 110, 1, 0, nullptr, 0, false);
  } else if constexpr (N == 3) {
    ComputeWidths = false;
    // The subject and the amount are the required columns of this annex. CheckBeforeSave looks
    // both up by item number, so these numbers have to stay equal to those of the annex fields.
    AddAnnexColumn(8410, "Předmět_opr.", "Předmět opravy", 'T', 3, TextMask(3), 90, 2, 2, &subjects_, 0, true);
    AddAnnexColumn(8404, "Měs.nespr.sr", "Měsíc - období, za které bylo nesprávně sraženo", 'N', 3, TextMask(3), 100,
                   2, 2, &months_, 0, false);
    // The year of the wrong deduction may lie one year back, the year of the correction may not:
    // for processing year 2024 this column offers 2024 and 2023, while 8408 offers 2024. Choosing
    // the empty entry stores 0.
    AddAnnexColumn(8405, "Rok nespr.sr", "Rok - období, za které bylo nesprávně sraženo", 'N', 5, TextMask(5), 100, 2,
                   2, &years_back_, 0, false);
    AddAnnexColumn(8402, "Datum mělo být sr.", "Datum, kdy mělo být původně správně sraženo", 'D', 11, date_mask,
                   120, 2, 0, nullptr, 0, false);
    AddAnnexColumn(8407, "Měsíc opravy", "Měsíc - období, kdy byla provedena oprava", 'N', 3, TextMask(3), 100, 2, 2,
                   &months_, 0, false);
    AddAnnexColumn(8408, "Rok opravy", "Rok - období, kdy byla provedena oprava", 'N', 5, TextMask(5), 100, 2, 2,
                   &years_, 0, false);
    AddAnnexColumn(8401, "Datum změny odvodu", "Datum zvýšení/snížení odvodu", 'D', 11, date_mask, 140, 2, 0,
                   nullptr, 0, false);
    AddAnnexColumn(8403, "Částka", "Částka vráceného přeplatku daně nebo zálohy", 'N', 8, "!########", 60, 0, 0,
                   nullptr, 0, true);
  } else {
    // Follows the columns of annex 3 with item numbers of its own, and adds the date of the
    // request, 8511, before the amount.
    ComputeWidths = false;
    AddAnnexColumn(8510, "Předmět_opr.", "Předmět opravy", 'T', 3, TextMask(3), 90, 2, 2, &subjects_, 0, true);
    AddAnnexColumn(8504, "Měs.nespr.bon", "Měsíc - období, za které byl nesprávně poskytnut daňový bonus ", 'N', 3,
                   TextMask(3), 100, 2, 2, &months_, 0, false);
    AddAnnexColumn(8505, "Rok nespr.bon", "Rok - období, za které byl nesprávně poskytnut daňový bonus ", 'N', 5,
                   TextMask(5), 100, 2, 2, &years_back_, 0, false);
    AddAnnexColumn(8502, "Datum mělo být bon.", "Datum, kdy mělo být správně poskytnut bonus", 'D', 11, date_mask,
                   120, 2, 0, nullptr, 0, false);
    AddAnnexColumn(8507, "Měsíc opravy", "Měsíc - období, kdy byla provedena oprava daňového bonusu ", 'N', 3,
                   TextMask(3), 100, 2, 2, &months_, 0, false);
    AddAnnexColumn(8508, "Rok opravy", "Rok - období, kdy byla provedena oprava daňového bonusu ", 'N', 5,
                   TextMask(5), 100, 2, 2, &years_, 0, false);
    AddAnnexColumn(8501, "Datum změny odvodu", "Datum zvýšení/snížení odvodu", 'D', 11, date_mask, 140, 2, 0,
                   nullptr, 0, false);
    AddAnnexColumn(8511, "Datum žádosti", "Datum podání žádosti o vyplacení bonusu", 'D', 11, date_mask, 140, 2, 0,
                   nullptr, 0, false);
    AddAnnexColumn(8503, "Částka", "Vyplacená částka daňového bonusu", 'N', 8, "!########", 60, 0, 0, nullptr, 0,
                   true);
  }
}

// The record is not just read: for the municipality cell of annex 1 the conversion also writes
// other fields of it. A check therefore has to pass a scratch row.
template <int N>
std::string TDTDPPRoluj<N>::CellTextToItem(Type_DanPrijPril_obj<N>& record, int item, const std::string& text) {
  return AnnexCellTextToItem<N>(record, item, text);
}

// A row or column out of range gives an empty text. The item comes from the column's Ident and not
// from its position, so columns can be reordered in DeclareColumns.
template <int N>
void TDTDPPRoluj<N>::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count() || col < 0 || col >= Columns.Count()) return;
  const Type_DanPrijPril_obj<N>& record = *list_->RecordAt(row);
  const int item = std::stoi(Columns.Items(col)->Ident);
  if constexpr (N == 1) {
    // Shows the table's entry for the stored code instead of the stored name, so the cell matches
    // an entry of the value list and can be read back on save. A code missing from the table shows
    // as empty.
    if (item == annex1::naz_obce_zuj.item) {
      text = Annex1MunicipalityCell(record);
      return;
    }
  }
  text = AnnexItemText<N>(record, item);
}

// Every search ends as not found; the rows of this screen are matched with the grid by position.
template <int N>
int TDTDPPRoluj<N>::FindRowById(int) {
  return -1;
}

// Copies the grid over the list by position and then saves the list to its file. Without a form
// there is nothing to read and the save counts as failed.
template <int N>
bool TDTDPPRoluj<N>::SaveRows() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Grid row and list index are separate arguments because they count differently: the data rows
  // of the grid start at 1, those of the list at 0.
  const auto write = [&](int grid_row, int index) {
    Type_DanPrijPril_obj<N>& record = *list_->RecordAt(index);
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      // The added 1 steps over the grid's leading column. A column that is not found ends at 0 or
      // below and is skipped, which leaves the record's item as it was.
      const int col = ColumnIndexByName(ident) + 1;
      if (col <= 0) continue;
      const int item = std::stoi(ident);
      // The check before the save refused what cannot be stored.
      (void)SetAnnexItem<N>(
          record, item, core::TrimRepeated(" ", CellTextToItem(record, item, g.GetCells(col, grid_row)), false, true));
    }
  };
  // Gets both row counts together with the steps to delete, add and write a row, so that the list
  // can be brought to the grid's length before it is saved.
  codelists::WriteGridOverList(GetDataRowCount(), list_->Count(),
                               {[this](int i) { list_->Delete(i); },
                                [this] { list_->Add(std::make_unique<Type_DanPrijPril_obj<N>>()); }, write});
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

// Annexes 3 and 4 turn an exception during the save into a plain failure, while annexes 1 and 2
// let it pass to the caller. A caller has to be ready for both.
template <int N>
bool TDTDPPRoluj<N>::SaveChanges() {
  if constexpr (N >= 3) {
    try {
      return SaveRows();
    } catch (const std::exception&) {
      return false;
    }
  } else {
    return SaveRows();
  }
}

template <int N>
bool TDTDPPRoluj<N>::LockData() {
  // An annex opened without a file gets an empty one (no rows) to take for
  // update; the rows the user enters are then saved into it.
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code keeps a failed check or a failed directory creation from throwing here.
  if (const std::string& path = list_->GetFileName(); !path.empty() && !fs::exists(path, ec)) {
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Append mode creates a missing file but would keep the contents of one that appeared after
    // the check.
    std::ofstream(path, std::ios::binary | std::ios::app).close();
  }
  // The last step reads the rows again, and any result other than Loaded counts as a failure to
  // take the annex for editing.
  return codelists::TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_, [this] {
                                       return list_->Load(nullptr) == core::LoadResult::Loaded;
                                     }));
}

template <int N>
bool TDTDPPRoluj<N>::UnlockData() {
  return list_->EndEdit();
}

// Runs the annex's own checks and then the base class's. The first refusal shows a message, puts
// the offending cell into col and row, and returns at once, so one problem is reported at a time.
// A null grid is accepted unchecked.
template <int N>
void TDTDPPRoluj<N>::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  const int rows = GetDataRowCount();
  if constexpr (N >= 3) {
    const int amount_col = ColumnIndexByName(std::to_string(AmountItem(N))) + 1;
    const int subject_col = ColumnIndexByName(std::to_string(SubjectItem(N))) + 1;
    for (int r = 1; r <= rows; ++r) {
      // A row with a subject needs an amount other than 0; "", "0" and "12a" all read as 0 and
      // stop the save. A row without a subject is not held up here, whatever its amount.
      if (WholeOrZero(grid->GetCells(amount_col, r)) == 0 && !core::TrimSpaces(grid->GetCells(subject_col, r)).empty()) {
        core::ShowInfoBox("Doplňte si prosím částku na řádku " + std::to_string(r) + "\r\n" +
                              "( pro podání musí být zadána nenulová částka)",
                          'W');
        accepted = false;
        col = amount_col;
        row = r;
        return;
      }
    }
  }
  // A value the row cannot hold (a number beyond its field, a date that is
  // none) would be dropped by the save without a word.
  for (int r = 1; r <= rows; ++r) {
    // A fresh row for each grid row takes the trial values, so a refusal leaves the real list
    // unchanged and nothing carries over from the row before.
    Type_DanPrijPril_obj<N> scratch;
    for (int c = 0; c < Columns.Count(); ++c) {
      const ui::TSloupecRol& def = *Columns.Items(c);
      const int grid_col = ColumnIndexByName(def.Ident) + 1;
      if (grid_col <= 0) continue;
      const std::string cell = grid->GetCells(grid_col, r);
      const int item = std::stoi(def.Ident);
      // Uses the same conversion and trimming as SaveRows. The two have to stay alike, because
      // SaveRows ignores the result of SetAnnexItem and relies on this check.
      if (SetAnnexItem<N>(scratch, item, core::TrimRepeated(" ", CellTextToItem(scratch, item, cell), false, true)))
        continue;
      core::ShowInfoBox("Hodnotu „" + core::TrimSpaces(cell) + "“ ve sloupci „" + core::TrimSpaces(def.ShortCaption) +
                            "“ na řádku " + std::to_string(r) + " nelze uložit.\r\nOpravte si ji prosím.",
                        'W');
      accepted = false;
      col = grid_col;
      row = r;
      return;
    }
  }
  // Reached when no check above refused; the base class can still refuse the save.
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

// The member functions are defined in this source file, so the four annexes have to be
// instantiated here for other sources to link against them.
template class TDTDPPRoluj<1>;
template class TDTDPPRoluj<2>;
template class TDTDPPRoluj<3>;
template class TDTDPPRoluj<4>;

namespace {

// Opens the screen and returns after the modal form is done. It does not free the screen; the
// matching close has to follow.
template <int N>
void OpenAnnexList(const std::string& screen_code, bool read_only, const std::string& data_text,
                   tableview::TExtTableIndexFilter* data, core::TObject* owner, int number) {
  TAnnexState<N>& state = AnnexFormState<N>();
  const std::string title = AnnexTitle(N);
  // When CreateScreen returns false, nothing is declared or shown and the call ends quietly.
  if (!codelists::CreateScreen(state.st, title, data, [](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TDTDPPRoluj<N>>(view);
      }))
    return;
  TDTDPPRoluj<N>& s = *state.st.screen;
  // The columns come before BuildForm, which makes the form from them.
  s.DeclareColumns();
  s.BuildForm(screen_code, "Kovradesk", title, true, kAnnexRowLimit, read_only, true, true, 1, 1, data_text, number,
              owner, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, &state.frames,
              N == 1 ? kAnnex1HelpContext : kAnnexHelpContext, true);
  // The form exists only after BuildForm, and the limits are skipped when none was made. The row
  // limit and the read-only flag repeat what BuildForm was given.
  if (s.Form) {
    s.Form->FMaxRows = kAnnexRowLimit;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = true;
  }
  (void)s.ShowModalAndSave();
}

// The reopen request is taken from the close itself. The frame settings are emptied because the
// constructor of the next screen adds to them; otherwise each opening would leave one more set
// behind.
template <int N>
bool CloseAnnexList() {
  TAnnexState<N>& state = AnnexFormState<N>();
  const bool reopen = codelists::CloseScreen(state.st);
  state.frames = core::TParamFramu{};
  return reopen;
}

// Answers 0 when no screen is open, the same as for an open screen without rows.
template <int N>
int AnnexRowCount() {
  const auto& screen = AnnexFormState<N>().st.screen;
  return screen ? screen->RowCountOfList() : 0;
}

}  // namespace

void OpenAnnex1List(const std::string& c, bool r, const std::string& t, tableview::TExtTableIndexFilter* d,
                    core::TObject* o, int n) {
  OpenAnnexList<1>(c, r, t, d, o, n);
}
void OpenAnnex2List(const std::string& c, bool r, const std::string& t, tableview::TExtTableIndexFilter* d,
                    core::TObject* o, int n) {
  OpenAnnexList<2>(c, r, t, d, o, n);
}
void OpenAnnex3List(const std::string& c, bool r, const std::string& t, tableview::TExtTableIndexFilter* d,
                    core::TObject* o, int n) {
  OpenAnnexList<3>(c, r, t, d, o, n);
}
void OpenAnnex4List(const std::string& c, bool r, const std::string& t, tableview::TExtTableIndexFilter* d,
                    core::TObject* o, int n) {
  OpenAnnexList<4>(c, r, t, d, o, n);
}
bool CloseAnnex1List() { return CloseAnnexList<1>(); }
bool CloseAnnex2List() { return CloseAnnexList<2>(); }
bool CloseAnnex3List() { return CloseAnnexList<3>(); }
bool CloseAnnex4List() { return CloseAnnexList<4>(); }
// These four return borrowed pointers: null while the annex's screen is not open, and no longer
// valid once it is closed.
TDTDPP1Roluj* Annex1Screen() { return AnnexFormState<1>().st.screen.get(); }
TDTDPP2Roluj* Annex2Screen() { return AnnexFormState<2>().st.screen.get(); }
TDTDPP3Roluj* Annex3Screen() { return AnnexFormState<3>().st.screen.get(); }
TDTDPP4Roluj* Annex4Screen() { return AnnexFormState<4>().st.screen.get(); }
int Annex1RowCount() { return AnnexRowCount<1>(); }
int Annex2RowCount() { return AnnexRowCount<2>(); }
int Annex3RowCount() { return AnnexRowCount<3>(); }
int Annex4RowCount() { return AnnexRowCount<4>(); }

namespace {

using TOpen = void (*)(const std::string&, bool, const std::string&, tableview::TExtTableIndexFilter*, core::TObject*,
                       int);
// Indexed by annex number minus 1. The openers, the closers and kAnnexTableForms have to keep the
// same order, or a screen would be opened by one annex's function and closed by another's.
constexpr TOpen kOpeners[4] = {OpenAnnex1List, OpenAnnex2List, OpenAnnex3List, OpenAnnex4List};
constexpr bool (*kClosers[4])() = {CloseAnnex1List, CloseAnnex2List, CloseAnnex3List, CloseAnnex4List};

// Shows the screen, frees it on every way out; the close's reopen request.
bool ShowOnce(int annex, const std::string& code, bool read_only, const std::string& text,
              tableview::TExtTableIndexFilter* data, int mode) {
  try {
    kOpeners[annex - 1](code, read_only, text, data, nullptr, mode);
  } catch (...) {
    (void)kClosers[annex - 1]();
    // The reopen request is dropped on this path, since the caller gets the exception instead.
    throw;
  }
  return kClosers[annex - 1]();
}

}  // namespace

// Ties each annex's table form to ShowOnce, whose result tells the dispatcher whether to open the
// form again.
void RegisterTaxStatementAnnexForms() {
  for (int annex = 1; annex <= 4; ++annex) {
    // The annex number is captured by value, because the opener runs long after the loop variable
    // is gone.
    tableview::RegisterTableFormOpener(kAnnexTableForms[annex - 1], [annex](const tableview::TTableFormCall& c) {
      // The dispatcher's screen code: "W102T" for annex 1, "W101T" for the others.
      const std::string code = c.table_code.empty() ? (annex == 1 ? "W102T" : "W101T") : c.table_code;
      return ShowOnce(annex, code, c.read_only, c.parameter, c.filter, c.mode);
    });
  }
}

}  // namespace pel::filings::tax::annexforms
