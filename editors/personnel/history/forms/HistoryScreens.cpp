/*
 * Runs the course and medical-check history grids on one shared screen class, with two thin
 * subclasses that supply the record list and the write. A Show call drops any earlier screen,
 * creates the new one, declares its columns, builds the form and runs it modally; the screen then
 * stays in the application context until the matching Close call. While the grid is open, cell
 * texts come from the records, pick lists from sorted copies of the code lists, and saving hands
 * the whole grid to WriteRows. Openings through the table-form dispatcher take their list from a
 * slot that THistoryListOpening fills for its own lifetime, so that object must exist first.
 */
#include "editors/personnel/history/forms/HistoryScreens.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "core/app/message_box.h"
#include "core/text/utf8.h"
#include "editors/personnel/history/engine/PersonnelCodeLists.h"
#include "editors/personnel/history/forms/PersonnelCodeListScreen.h"
#include "base/app/AppContext.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::editors::personnel::history {

namespace {

template <class Screen>
struct TState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  // Declared after own_view, so implicit destruction frees the screen before the view it was built
  // over.
  std::unique_ptr<Screen> screen;
};

// The two screen classes give two TState types, so the course and the examination screen are held
// apart and opening one does not replace the other.
TState<TuhnKovraRoluj>& CourseState() { return pel::base::CurrentAppContext().LayerState<TState<TuhnKovraRoluj>>(); }

TState<TLekPKovraRoluj>& ExaminationState() {
  return pel::base::CurrentAppContext().LayerState<TState<TLekPKovraRoluj>>();
}

template <class Screen, class Make>
bool CreateHistoryScreen(TState<Screen>& st, const std::string& title, tableview::TExtTableIndexFilter* view, Make make) {
  return tableview::CreateScreen(
      title,
      [&] {
        // `view` is this function's own by-value parameter, captured by reference: replacing it
        // here changes what make receives but not the caller's pointer. A view made here belongs
        // to the state, because the screen outlives this call.
        if (view == nullptr) {
          st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
          view = st.own_view.get();
        }
        st.screen = make(view);
      },
      [&] {
        // The teardown frees the screen first, since it was constructed over the view.
        st.screen.reset();
        st.own_view.reset();
      });
}

template <class Screen>
bool Close(TState<Screen>& st) {
  const bool closed = tableview::CloseScreen(st.screen);
  // The view goes only after CloseScreen has dealt with the screen that uses it. The answer is
  // kept for the caller, who opens the screen again while it is true.
  st.own_view.reset();
  return closed;
}

template <class Screen>
void BuildAndShow(Screen& s, const std::string& table_code, bool read_only, const std::string& text, int mode,
                  int max_rows) {
  // DeclareColumns is not called by the constructor, so it has to run here, before the form is
  // built from the columns.
  s.DeclareColumns();
  s.BuildForm(table_code, "Kovradesk", s.Title(), true, max_rows, read_only, true, true, 1, 1, text, mode, nullptr,
              tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, kHistoryHelpContext, true);
  // BuildForm can leave no form behind; the row settings are then skipped. The row limit is 500
  // for courses and 200 for medical checks.
  if (s.Form) {
    s.Form->FMaxRows = max_rows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = true;
  }
  (void)s.ShowModalAndSave();
}

// The code-list screen of a code column's related form.
int CodeListOfForm(int form) {
  for (const TPersonnelCodeListInfo& l : PersonnelCodeListTable())
    if (l.form == form) return l.number;
  // OpenRelatedForm passes this -1 on to FindPersonnelCodeList and gives up when that finds no
  // entry.
  return -1;
}

// A column picked from a code list: the firm's (or medical facility's) list
// or the kind's (course or examination), by the entry's number or its text.
struct TPickColumn {
  bool firm = false;
  bool number = false;
};

// Keyed by column ident and used in both directions: GetPickListObject finds the entry behind a
// picked line, PickObjectToCellText turns the entry into cell text. UHFCi, for example, means the
// firm list by number, so its picks go through firm_picks_.number_places. A column missing here
// falls back to the base class's pick list.
constexpr auto kPickColumns = platform::MakeComputedItems<TPickColumn>({
    {"UHKTe", {}},
    {"UHKCi", {.number = true}},
    {"UHLPT", {}},
    {"UHLPC", {.number = true}},
    {"UHFTe", {.firm = true}},
    {"UHFCi", {.firm = true, .number = true}},
});

}  // namespace

// ---- shared ---------------------------------------------------------------------------------

THistoryScreen::THistoryScreen(THistoryKind kind, tableview::TExtTableIndexFilter* data,
                               TPersonnelCodeLists& code_lists)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      kind_(kind),
      code_lists_(code_lists) {
  title_ = kind == THistoryKind::Courses ? kCourseHistoryTitle : kExaminationHistoryTitle;
  kinds_ = code_lists_.Get(kind == THistoryKind::Courses ? kCourseCodeList : kExaminationCodeList);
  firms_ = code_lists_.Get(kFirmCodeList);
  // Both lists are needed at once, since FillPickPair uses them without a test. The throw ends the
  // construction, so no screen exists with only one list.
  if (kinds_ == nullptr || firms_ == nullptr) throw std::runtime_error("a code list of the history cannot be read");
  // Filled before DeclareColumns runs, because that hands the addresses of these vectors to the
  // columns.
  FillPickPair(kinds_, kind_picks_);
  FillPickPair(firms_, firm_picks_);
  PickIndexObjects = true;
  // Kept as a deferred call: RecordCount is pure virtual in this class and the list pointer is set
  // only in the derived constructors, so it must not be called while this constructor runs.
  RowSource = [this] { return RecordCount(); };
}

// The form is freed while the pick vectors and lookup_, whose addresses were handed to the
// columns, still exist.
THistoryScreen::~THistoryScreen() { FreeForm(); }

// Sorts places in the code list instead of the entries, so a line of the pick list can be traced
// back to its entry. Entries numbered 7, 3, 5 give number_places {1, 2, 0} and numbers "3", "5",
// "7". The texts are appended, so the pair must come in empty; the constructor fills each pair
// once.
void THistoryScreen::FillPickPair(payrolldata::TExtObjectListCis* list, TPickPair& pair) {
  const int n = list->Count();
  std::vector<int> texts(static_cast<std::size_t>(n)), numbers(static_cast<std::size_t>(n));
  std::iota(texts.begin(), texts.end(), 0);
  std::iota(numbers.begin(), numbers.end(), 0);
  const auto number = [&](int i) { return list->RecordAt(i)->GetNumber(); };
  const auto content = [&](int i) { return list->RecordAt(i)->GetContent(); };
  // Uses Czech collation; the stable sort leaves entries with equal texts in code-list order.
  std::stable_sort(texts.begin(), texts.end(),
                   [&](int a, int b) { return core::utf8_compare_czech(content(a), content(b)) < 0; });
  // Compares numbers and not their texts, so 9 comes before 10.
  std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) { return number(a) < number(b); });
  pair.text_places = texts;
  pair.number_places = numbers;
  for (const int i : texts) pair.texts.push_back(content(i));
  for (const int i : numbers) pair.numbers.push_back(std::to_string(number(i)));
}

void THistoryScreen::DeclareColumns() {
  const bool courses = kind_ == THistoryKind::Courses;
  // The related form of the kind columns; OpenRelatedForm turns such a number back into a code
  // list through CodeListOfForm.
  const int kind_form = courses ? 53 : 64;
  const std::string text_mask = "!C" + std::string(95, 'c');
  const std::string date_mask = "!0000/09/09;1; ";
  // The ident is also the record's item key: GetCellText reads by it, SaveChanges pairs each cell
  // with it, and the pick table and date checks look it up. Renaming one here means renaming it in
  // all those places.
  const auto add = [&](const char* ident, const char* header, const char* caption, int form, int editor, int max,
                       int format, int width, const std::string& mask, bool required, const std::vector<std::string>* values,
                       const char* lookup) {
    // Format 0 is used for the codes and 5 for the price; texts (1) and dates (6) are not treated
    // as numbers.
    const bool number = format == 0 || format == 5;
    AddColumn(ui::TSloupecRol::Create(ident, header, mask, width, number ? 1 : 0, ident,
                                      static_cast<std::uint8_t>(format), max, true, static_cast<std::uint8_t>(editor),
                                      static_cast<std::uint8_t>(form), values, caption, lookup,
                                      lookup[0] != '\0' ? &lookup_ : nullptr, false, required));
  };
  if (courses) {
    add("UHKTe", "Kurs", "Kurs (z číselníku)", kind_form, 1, 40, 1, 140, text_mask, false, &kind_picks_.texts, "Obsah");
    add("UHKCi", "Kód kursu", "Kód kursu", kind_form, 1, 2, 0, 80, "!00", false, &kind_picks_.numbers, "Cislo");
    add("RevUH003", "Termín DO", "Termín DO (dokdy mělo být splněno)", 228, 0, 10, 6, 90, date_mask, false, nullptr,
        "");
    // The start and end dates are the required columns for courses; for medical checks it is the
    // single done date, Rev2UH01.
    add("Rev3UH01", "Splněno OD", "Splněno OD (Skutečné datum kursu - začátek)", 228, 0, 10, 6, 90, date_mask, true,
        nullptr, "");
    add("Rev3UH02", "Splněno DO", "Splněno DO (Skutečné datum kursu - konec)", 228, 0, 10, 6, 90, date_mask, true,
        nullptr, "");
    // One C and 39 c make 40 positions, the same as the maximum length of 40 passed beside it.
    add("UH001", "Upřesnění", "Upřesnění - popis podrobně", 228, 0, 40, 1, 150, "!C" + std::string(39, 'c'), false,
        nullptr, "");
    add("UHFTe", "Firma", "Firma (z číselníku)", 68, 1, 40, 1, 140, text_mask, false, &firm_picks_.texts, "Obsah");
    add("UHFCi", "Kód Firmy", "Kód Firmy (z číselníku)", 68, 1, 2, 0, 80, "!00", false, &firm_picks_.numbers,
        "Cislo");
    add("UH003", "Cena", "Cena za kurs", 228, 0, 11, 5, 65, "#9999999.90", false, nullptr, "");
    return;
  }
  add("UHLPT", "Lékařská prohlídka", "Lékařská prohlídka (z číselníku)", kind_form, 1, 40, 1, 140, text_mask, false,
      &kind_picks_.texts, "Obsah");
  add("UHLPC", "Kód", "Kód lékařské prohlídky", kind_form, 1, 2, 0, 80, "!00", false, &kind_picks_.numbers, "Cislo");
  add("RevUH003", "Termín DO", "Termín DO (dokdy mělo být splněno)", 228, 0, 10, 6, 90, date_mask, false, nullptr, "");
  add("Rev2UH01", "Splněno", "Splněno", 228, 0, 10, 6, 90, date_mask, true, nullptr, "");
  add("UH001", "Upřesnění", "Název prohlídky", 228, 0, 40, 1, 150, "!C" + std::string(39, 'c'), false, nullptr, "");
  add("UHFTe", "Lékařské zařízení", "Lékařské zařízení(z číselníku)", 68, 1, 40, 1, 140, text_mask, false,
      &firm_picks_.texts, "Obsah");
  add("UHFCi", "Kód l.z.", "Kód lékařské zařízení(z číselníku)", 68, 1, 2, 0, 80, "!00", false, &firm_picks_.numbers,
      "Cislo");
}

// Both indexes count from 0 here, unlike grid coordinates, where data start at row 1 and column 1.
// Anything out of range, or a missing record, leaves the text empty.
void THistoryScreen::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= RecordCount() || col < 0 || col >= Columns.Count()) return;
  if (records::Type_Data_obj* r = Record(row)) text = r->ItemText(Columns.Items(col)->Ident);
}

// Collects the grid as one list of (ident, text) pairs per row and leaves the conversion and the
// write to the subclass. The records themselves are not touched in this method.
bool THistoryScreen::SaveChanges() {
  if (!Form) return false;
  std::vector<TRowCells> rows;
  const int n = GetDataRowCount();
  for (int r = 1; r <= n; ++r) {
    TRowCells cells;
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      // ColumnIndexByName counts from 0 and the grid's data columns from 1. A column that is not
      // found ends up at 0 or below and is left out of the row's cells.
      const int col = ColumnIndexByName(ident) + 1;
      if (col > 0) cells.emplace_back(ident, GetGridCellText(r, col));
    }
    rows.push_back(std::move(cells));
  }
  // A write that failed keeps the changes in the grid, so the user can save
  // again; the list has told why.
  return WriteRows(rows);
}

// No lock is taken for a history list, unlike the code-list screen, which calls BeginEdit and
// EndEdit on its list.
bool THistoryScreen::LockData() { return true; }
bool THistoryScreen::UnlockData() { return true; }

void THistoryScreen::RelinkCodes(const std::vector<std::pair<std::string, std::string>>& codes) {
  const std::string code_column(HistoryCodeColumn(kind_));
  // The pairs belong to records by position, kind code first and firm code second, so the list
  // must keep its order between reading the codes and this call. The loop stops at the shorter of
  // the two.
  for (int i = 0; i < RecordCount() && static_cast<std::size_t>(i) < codes.size(); ++i) {
    records::Type_Data_obj* r = Record(i);
    (void)r->SetItemByKey(code_column, codes[static_cast<std::size_t>(i)].first);
    (void)r->SetItemByKey("UHFCi", codes[static_cast<std::size_t>(i)].second);
  }
}

void THistoryScreen::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                     tableview::THrprik*, int mode, const std::string&) {
  const int number = CodeListOfForm(unit);
  const TPersonnelCodeListInfo* info = FindPersonnelCodeList(number);
  if (info == nullptr) return;
  // The codes are read before the code-list screen opens: afterwards the entries the records link
  // to may have been replaced, and the numbers could no longer be taken from them.
  std::vector<std::pair<std::string, std::string>> codes;
  const std::string code_column(HistoryCodeColumn(kind_));
  for (int i = 0; i < RecordCount(); ++i)
    codes.emplace_back(Record(i)->ItemText(code_column), Record(i)->ItemText("UHFCi"));
  bool again = true;
  // Shown again for as long as closing answers true; the records are linked anew once, after the
  // last close.
  while (again) {
    ShowPersonnelCodeList(info->table_code, !editable, "", number, code_lists_, data, mode);
    again = ClosePersonnelCodeList();
  }
  RelinkCodes(codes);
}

void THistoryScreen::CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                                     const std::string& alias, std::string& text,
                                     const tableview::TRolTexts& col_texts, const tableview::TRolTexts& row_texts) {
  // The base check comes first and its refusal stands; the date rules apply only to a cell it has
  // accepted.
  TKovraRol::CheckEditedCell(col, row, show_messages, message, accepted, alias, text, col_texts, row_texts);
  if (!accepted || !IsHistoryDateColumn(kind_, alias)) return;
  // Only courses have a partner date, the other end of the start-end pair. For medical checks the
  // alias stays empty, partner_col becomes 0 and the date is checked alone.
  const std::string partner_alias(kind_ == THistoryKind::Courses ? CoursePartnerDate(alias) : std::string_view{});
  const int partner_col = partner_alias.empty() || !Form ? 0 : ColumnIndexByName(partner_alias) + 1;
  std::string partner = partner_col > 0 ? Form->Stringgrid->GetCells(partner_col, row) : std::string();
  const TDateCellCheck check = CheckHistoryDateCell(kind_, alias, text, partner_col > 0 ? &partner : nullptr);
  accepted = check.accepted;
  // The message stays empty even on a refusal, because the text is shown right here. With
  // show_messages off, the caller learns of the refusal from `accepted` alone.
  message.clear();
  if (!accepted) {
    if (show_messages) core::ShowInfoBox(check.message, 'W');
    return;
  }
  // The check may fill in the other date; it works on a local copy, so the grid changes only
  // through this write.
  if (check.partner_filled) SetGridCellText(row, partner_col, partner);
}

void THistoryScreen::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  const int name = ColumnIndexByName("UH001") + 1;
  const int code = ColumnIndexByName(std::string(HistoryCodeColumn(kind_))) + 1;
  const int date = ColumnIndexByName(std::string(HistoryDoneDateColumn(kind_))) + 1;
  std::vector<TRowKey> keys;
  // Grid row 0 is the header, so keys[0] stands for grid row 1.
  for (int r = 1; r < grid->RowCount(); ++r)
    keys.push_back({grid->GetCells(date, r), grid->GetCells(name, r), grid->GetCells(code, r)});
  const int bad = FirstIncompleteRow(keys);
  if (bad < 0) return;
  core::ShowInfoBox(kind_ == THistoryKind::Courses ? kCourseRowIncompleteText : kExaminationRowIncompleteText, 'W');
  accepted = false;
  // Turns the key index back into a grid row: bad = 2 means grid row 3. The column points at
  // UH001, whichever of the three cells is incomplete.
  row = bad + 1;
  col = name;
}

core::TObject* THistoryScreen::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  const auto* pick = kPickColumns.Find(ident);
  if (pick == nullptr) return TKovraRol::GetPickListObject(col, index, text);
  const bool firm = pick->fn.firm;
  const TPickPair& pair = firm ? firm_picks_ : kind_picks_;
  const std::vector<int>& places = pick->fn.number ? pair.number_places : pair.text_places;
  // An index outside the pick list yields no object, which PickObjectToCellText turns into an
  // empty cell.
  if (index < 0 || index >= static_cast<int>(places.size())) return nullptr;
  return (firm ? firms_ : kinds_)->RecordAt(places[static_cast<std::size_t>(index)]);
}

// One entry serves both columns of its pair: number 7 gives "7" in UHKCi and the entry's content
// in UHKTe. An object of another class, a null one or an unlisted column leaves the text empty.
void THistoryScreen::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  auto* entry = dynamic_cast<payrolldata::Type_Cis_obj*>(object);
  if (entry == nullptr) return;
  const auto* pick = kPickColumns.Find(alias);
  if (pick == nullptr) return;
  text = pick->fn.number ? std::to_string(entry->GetNumber()) : entry->GetContent();
}

// ---- courses ----------------------------------------------------------------------------------

TuhnKovraRoluj::TuhnKovraRoluj(tableview::TExtTableIndexFilter* data, const TCourseHistoryData& history,
                               const std::string& table_code)
    : THistoryScreen(THistoryKind::Courses, data, *history.code_lists), list_(history.courses) {
  // Checked once here, because RecordCount, Record and WriteRows use list_ without a test.
  if (list_ == nullptr) throw std::runtime_error("Interní chyba - nenaplněny data historie kursy " + table_code);
}

int TuhnKovraRoluj::RecordCount() const { return list_->Count(); }
records::Type_Data_obj* TuhnKovraRoluj::Record(int index) const { return list_->ItemAt(index); }
bool TuhnKovraRoluj::WriteRows(const std::vector<TRowCells>& rows) {
  return WriteRowsOverCourses(*list_, rows, Kinds(), Firms());
}

// ---- medical checks ---------------------------------------------------------------------------

TLekPKovraRoluj::TLekPKovraRoluj(tableview::TExtTableIndexFilter* data, const TExaminationHistoryData& history,
                                 const std::string& table_code)
    : THistoryScreen(THistoryKind::Examinations, data, *history.code_lists), list_(history.examinations) {
  if (list_ == nullptr)
    throw std::runtime_error("Interní chyba - nenaplněny data lékařské prohlídky " + table_code);
}

int TLekPKovraRoluj::RecordCount() const { return list_->Count(); }
records::Type_Data_obj* TLekPKovraRoluj::Record(int index) const { return list_->ItemAt(index); }
bool TLekPKovraRoluj::WriteRows(const std::vector<TRowCells>& rows) {
  return WriteRowsOverExaminations(*list_, rows, Kinds(), Firms());
}

// ---- opening and closing ----------------------------------------------------------------------

void ShowCourseHistory(const std::string& table_code, bool read_only, const std::string& text,
                       const TCourseHistoryData& history, tableview::TExtTableIndexFilter* view, int mode) {
  TState<TuhnKovraRoluj>& st = CourseState();
  // Clears what an earlier opening left in the state, the screen before its view.
  st.screen.reset();
  st.own_view.reset();
  if (!CreateHistoryScreen(st, kCourseHistoryTitle, view, [&](tableview::TExtTableIndexFilter* v) {
        // Tested before the constructor runs, since that dereferences code_lists while
        // initialising its base class.
        if (history.code_lists == nullptr) throw std::runtime_error("no code lists for the history");
        return std::make_unique<TuhnKovraRoluj>(v, history, table_code);
      }))
    return;
  // Reached only after a successful creation, so the screen exists. It stays in the state after
  // the modal run, until CloseCourseHistory.
  BuildAndShow(*st.screen, table_code, read_only, text, mode, kCourseHistoryMaxRows);
}

bool CloseCourseHistory() { return Close(CourseState()); }
// Null as long as no screen has been set up, so callers have to test it.
TuhnKovraRoluj* CourseHistoryScreen() { return CourseState().screen.get(); }

void ShowMedicalCheckHistory(const std::string& table_code, bool read_only, const std::string& text,
                             const TExaminationHistoryData& history, tableview::TExtTableIndexFilter* view,
                             int mode) {
  // The same sequence as for courses, on the examination state and with its own row limit.
  TState<TLekPKovraRoluj>& st = ExaminationState();
  st.screen.reset();
  st.own_view.reset();
  if (!CreateHistoryScreen(st, kExaminationHistoryTitle, view, [&](tableview::TExtTableIndexFilter* v) {
        if (history.code_lists == nullptr) throw std::runtime_error("no code lists for the history");
        return std::make_unique<TLekPKovraRoluj>(v, history, table_code);
      }))
    return;
  BuildAndShow(*st.screen, table_code, read_only, text, mode, kExaminationHistoryMaxRows);
}

bool CloseMedicalCheckHistory() { return Close(ExaminationState()); }
TLekPKovraRoluj* MedicalCheckHistoryScreen() { return ExaminationState().screen.get(); }

namespace {

// A borrowed pointer to the list that dispatcher openings work over; null outside any
// THistoryListOpening.
struct THistoryList {
  core::TExtObjectList* list = nullptr;
};
THistoryList& OpeningList() { return pel::base::CurrentAppContext().LayerState<THistoryList>(); }

}  // namespace

// Remembers the earlier list so that openings can nest: with A set and B opened inside it, the end
// of B puts A back. The objects must therefore end in reverse order of creation, and the list has
// to outlive its object.
THistoryListOpening::THistoryListOpening(core::TExtObjectList& list) : previous_(OpeningList().list) {
  OpeningList().list = &list;
}
THistoryListOpening::~THistoryListOpening() { OpeningList().list = previous_; }

namespace {

// Shows a history screen over the list of the opening, when it is of the
// screen's class (without one the screen says its data were not filled),
// with the code lists of the caller's holder or, without one, read for it.
template <class List, class Data>
void ShowOverOpeningList(const std::function<TPersonnelCodeLists*()>& code_lists, const tableview::TTableFormCall& c,
                         void (*show)(const std::string&, bool, const std::string&, const Data&,
                                      tableview::TExtTableIndexFilter*, int)) {
  TPersonnelCodeLists own;
  // An empty std::function cannot be called, so it is tested first; an empty function and a null
  // answer both lead to `own`.
  TPersonnelCodeLists* codes = code_lists ? code_lists() : nullptr;
  // The cast gives null for an empty slot and also for a list of the other kind, for instance
  // medical checks under form 13; the screen's constructor then throws its load message.
  show(c.table_code, c.read_only, c.parameter,
       Data{dynamic_cast<List*>(OpeningList().list), codes != nullptr ? codes : &own}, c.filter, c.mode);
}

}  // namespace

// The function is copied into both openers and called at each opening, not at registration, so the
// holder is the one in use at that moment.
void RegisterHistoryTableForms(std::function<TPersonnelCodeLists*()> code_lists) {
  tableview::RegisterTableFormOpener(kCourseHistoryForm,
                                     tableview::ShownAndFreed(
                                         [code_lists](const tableview::TTableFormCall& c) {
                                           ShowOverOpeningList<payrolldata::TExtObjectListKurs, TCourseHistoryData>(
                                               code_lists, c, &ShowCourseHistory);
                                         },
                                         &CloseCourseHistory));
  tableview::RegisterTableFormOpener(
      kExaminationHistoryForm,
      tableview::ShownAndFreed(
          [code_lists](const tableview::TTableFormCall& c) {
            ShowOverOpeningList<payrolldata::TExtObjectListLekProhl, TExaminationHistoryData>(
                code_lists, c, &ShowMedicalCheckHistory);
          },
          &CloseMedicalCheckHistory));
}

}  // namespace pel::editors::personnel::history
