/*
 * Shows two kinds of read-only list over what a run produced: the posting files of types 1 to 4
 * and the computed deductions. Both go through one template, ShowReadOnlyFileList, which makes a
 * view when the caller has none, builds the screen and shows it modally; the closing functions
 * then drop the screen and that view. Screens and own views are kept in two state structures of
 * the application context. Cells are fetched by column name, and a cell that cannot be read shows
 * an error word instead of throwing.
 */
#include "accounting/forms/AccountingFileList.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/text/S_NUM.h"
#include "base/app/AppContext.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "tableview/engine/U_WTIF.h"
#include "mainwindow/frames/ListFrames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/ScreenState.h"

namespace pel::accounting {

namespace {

// The screen is given the view as a plain pointer, so it is declared after it: members are
// destroyed in reverse order and the screen goes first. own_view stays empty when the caller
// brought a view.
struct TListState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TUceSoubKovraRoluj> screen;
};

TListState& AccountingFileListState() { return pel::base::CurrentAppContext().LayerState<TListState>(); }

struct TDeductionListState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TSrazSoubKovraRoluj> screen;
};

TDeductionListState& DeductionState() { return pel::base::CurrentAppContext().LayerState<TDeductionListState>(); }

// A column of the two lists: shown, never edited.
auto ReadOnlyColumn(const char* field, const char* caption, const char* hint, const char* mask, int length, int width,
                    std::uint8_t format, std::uint8_t align) {
  return ui::TSloupecRol::Create(field, caption, mask, width, align, field, format, length, false, 0, 228, nullptr,
                                 hint, "", nullptr, false, false);
}

// Both lists carry only the settings frame.
const core::TParamFramu* SettingsFrameOnly(std::unique_ptr<core::TParamFramu>& frames) {
  // The caller's member owns the frames; the pointer returned holds until the next call, which
  // replaces them, or until the screen is destroyed.
  frames = std::make_unique<core::TParamFramu>();
  frames->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
  return frames.get();
}

// Both lists show what a run wrote, one row a record and never saved, over
// the caller's view or one of their own that goes with the screen.
template <class AccountingFileListState, class Make, class Count>
void ShowReadOnlyFileList(AccountingFileListState& st, const std::string& table_code, const std::string& title,
                          const std::string& parameter_text, tableview::TExtTableIndexFilter* table_view, int mode,
                          Make make, Count count, bool sum_menu) {
  // The first function builds the view and the screen, the second undoes it in the opposite order,
  // as the screen was given a pointer to the view. When CreateScreen returns false, st.screen is
  // not touched any further.
  if (!tableview::CreateScreen(
          title,
          [&] {
            if (table_view == nullptr) {
              st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
              table_view = st.own_view.get();
            }
            st.screen = make(table_view);
          },
          [&] {
            st.screen.reset();
            st.own_view.reset();
          }))
    return;
  auto& s = *st.screen;
  s.DeclareColumns();
  const int rows = count(s);
  // BuildForm is given one row more than there are records, while FMaxRows takes the plain count:
  // 12 records give 13 and 12, an empty list gives 1 and 0.
  s.BuildForm(table_code, "Kovradesk", title, true, rows + 1, true, false, true, 1, 1, parameter_text, mode, nullptr,
              tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, s.Frames(), 50000, true);
  if (s.Form) {
    s.Form->FMaxRows = rows;
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
    if (sum_menu) s.Form->PridejExpMenuTyp2();
  }
  (void)s.ShowModalAndSave();
}

}  // namespace

std::string AccountingFileListTitle(int type) {
  switch (type) {
    case 1: return "Účetní výstup...Dazud";
    case 2: return "Účetní výstup...mzdové položky";
    case 3: return "Účetní výstup...srážky";
    default: return "Účetní výstup...mzdové položky upravené";
  }
}

// The form numbers do not follow the order of the types, so they cannot be computed from them: 1
// gives 147, 2 gives 145, 3 gives 146, and 4 takes the default, 148.
int AccountingFileListForm(int type) {
  switch (type) {
    case 1: return 147;
    case 2: return 145;
    case 3: return 146;
    default: return 148;
  }
}

// Turns hundredths into a decimal text without needless zeros. With a comma as the separator, 1200
// gives 12, 1250 gives 12,5, 1205 gives 12,05 and -5 gives -0,05.
std::string HundredthsText(std::int32_t value) {
  // Worked in 64 bits, because the absolute value of the smallest 32-bit number does not fit in 32
  // bits.
  const std::int64_t v = value;
  const std::int64_t whole = std::llabs(v) / 100;
  std::int64_t fraction = std::llabs(v) % 100;
  std::string text = (v < 0 ? "-" : "") + std::to_string(whole);
  if (fraction == 0) return text;
  // The leading zero keeps 5 hundredths from reading as 5 tenths. Dropping one zero is enough,
  // since a fraction of 0 has already returned: 50 becomes 5, and 05 stays.
  std::string digits = fraction < 10 ? "0" + std::to_string(fraction) : std::to_string(fraction);
  if (digits.back() == '0') digits.pop_back();
  return text + core::DecimalSeparator() + digits;
}

TUceSoubKovraRoluj::TUceSoubKovraRoluj(tableview::TExtTableIndexFilter* data, int type)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, false)),
      postings_(std::make_unique<payrolldata::TExtObjectListUcSes>(type)) {
  const std::string path = base::StartParams().GetAccountingDataFilePath(type);
  postings_->SetFileName(path);
  // exists() reports trouble through ec and then returns false, so a path that cannot be queried
  // also gives an empty list. A file that is there but does not load makes the constructor throw.
  std::error_code ec;
  // Before any run the period has no posting file: the list is empty.
  if (std::filesystem::exists(path, ec) && postings_->Load(nullptr) != core::LoadResult::Loaded)
    throw std::runtime_error("the posting file cannot be read");
  RowSource = [this] { return postings_->Count(); };
}

// The form is freed here, while postings_, frames_ and the overrides of this class still exist; in
// the base destructor they would be gone.
TUceSoubKovraRoluj::~TUceSoubKovraRoluj() { FreeForm(); }

void TUceSoubKovraRoluj::DeclareColumns() {
  // The field name is the key of the column: GetCellText gets it back through GetColumnDataId and
  // hands it to ItemText, so a name changed here has to be known there too.
  const auto column = [&](const char* field, const char* caption, const char* hint, const char* mask, int length,
                          int width, std::uint8_t format, std::uint8_t align) {
    AddColumn(ReadOnlyColumn(field, caption, hint, mask, length, width, format, align));
  };
  column("Druh", "Druh", "Druhotný účet, nebo druh práce dle typu účetnictví", "!000000000", 10, 40, 0, 1);
  column("MDuc", "Účet MD", "Účet MD", "!000000000", 10, 40, 0, 1);
  column("Ducet", "Účet D", "Účet D", "!000000000", 10, 40, 0, 1);
  column("KcMD", "Kč MD", "Kč MD", "!000000000", 10, 40, 0, 1);
  column("KcD", "Kč D", "Kč D", "!000000000", 10, 40, 0, 1);
  column("Vykon", "Výkon", "Výkon", "!000000000", 10, 40, 0, 1);
  column("NaklS", "Nákl. stř.", "Nákladové středisko", "!000000000", 10, 40, 0, 1);
  column("KmenS", "Útvar.", "Útvar", "!000000000", 10, 40, 0, 1);
  column("OsUc", "Os.účet", "Osobní účet - obsahuje osobní číslo, číslo závodu či akci dle typu účetnictví",
         "!000000000", 10, 40, 0, 1);
  column("FaktH", "FaktHod", "Faktura nebo hodiny dle typu účetnictví", "#999999.99", 10, 40, 0, 1);
  column("Doklad", "Doklad", "Doklad", "!Cccccccccccc", 13, 100, 1, 0);
  column("Nazev", "Název", "Název položky", "!Cccccccccccccccccccccccccccccc", 31, 150, 1, 0);
  column("PKj", "KJ - Akce", "Kalkulační jednice nebo akce dle úč.", "!Cccccccccc", 11, 80, 1, 0);
}

const core::TParamFramu* TUceSoubKovraRoluj::Frames() { return SettingsFrameOnly(frames_); }

// A row outside 0 to Count() - 1, a missing record or an exception from the lookup puts the word
// Chyba in that one cell, so a bad record does not stop the rest of the list. FaktH is held in
// hundredths and is turned into text here; the other columns leave that to ItemText.
void TUceSoubKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  try {
    if (row < 0 || row >= postings_->Count()) throw std::out_of_range("row");
    payrolldata::Type_UcSes_obj* posting = postings_->RecordAt(row);
    if (posting == nullptr) throw std::out_of_range("row");
    std::string id;
    GetColumnDataId(row, col, id);
    text = id == "FaktH" ? HundredthsText(posting->Record().FaktH) : posting->ItemText(id);
  } catch (const std::exception&) {
    text = "Chyba";
  }
}

int TUceSoubKovraRoluj::FindRowById(int) { return -1; }
// A view of what the run wrote: nothing is ever saved.
bool TUceSoubKovraRoluj::SaveChanges() { return true; }
bool TUceSoubKovraRoluj::LockData() { return true; }
bool TUceSoubKovraRoluj::UnlockData() { return true; }
void TUceSoubKovraRoluj::OpenRelatedForm(int, bool, tableview::TExtTableIndexFilter*, tableview::THrprik*, int,
                                         const std::string&) {}
void TUceSoubKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                         std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

// The read-only flag has no say, because the list is read-only in any case. The type reaches the
// screen through the lambda that makes it, and the last argument adds the extra menu that the
// deduction list goes without.
void ShowAccountingFileList(const std::string& table_code, bool /*read_only*/, const std::string& parameter_text,
                            int type, tableview::TExtTableIndexFilter* table_view, int mode) {
  ShowReadOnlyFileList(
      AccountingFileListState(), table_code, AccountingFileListTitle(type), parameter_text, table_view, mode,
      [type](tableview::TExtTableIndexFilter* view) { return std::make_unique<TUceSoubKovraRoluj>(view, type); },
      [](TUceSoubKovraRoluj& s) { return s.PostingCount(); }, true);
}

// Meant for when the modal display is over. The view is dropped after the screen that was given
// it; a view brought by the caller is not touched.
bool CloseAccountingFileList() {
  TListState& st = AccountingFileListState();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

TUceSoubKovraRoluj* AccountingFileListScreen() { return AccountingFileListState().screen.get(); }

TSrazSoubKovraRoluj::TSrazSoubKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, false)) {
  DataObject->EnsureBankOrderLists(0);
  DataObject->LoadDeductions(0, 0, 0, 255, 16, true, true, 0, {}, -1);
  // A null list means that there is nothing to take rows from and ends the construction; a list
  // with no deductions in it is accepted and shows no rows.
  if (!DataObject->EOLSrazky) throw std::runtime_error("the deductions cannot be read");
  RowSource = [this] { return DeductionCount(); };
}

TSrazSoubKovraRoluj::~TSrazSoubKovraRoluj() { FreeForm(); }

// Gives 0 when there is no view or no list, so RowSource and the row check in GetCellText need no
// null test of their own.
int TSrazSoubKovraRoluj::DeductionCount() const {
  return DataObject && DataObject->EOLSrazky ? DataObject->EOLSrazky->Count() : 0;
}

void TSrazSoubKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* field, const char* caption, const char* hint, const char* mask, int length,
                          int width, std::uint8_t format, std::uint8_t align) {
    AddColumn(ReadOnlyColumn(field, caption, hint, mask, length, width, format, align));
  };
  column("sIDz", "Id zam.", "Identifikátor zaměstnance", "!999990", 7, 60, 0, 1);
  column("sDruh", "Druh", "Druh srážky ze mzdy", "!99", 3, 50, 0, 1);
  column("sSraz", "Srážka", "Srážka", "!000000000", 10, 40, 0, 1);
  column("sNedo", "Nedoplatek", "Nedoplatek Kč", "!000000000", 10, 40, 0, 1);
  column("sZust", "Zůstatek D", "Zůstatek Kč", "!000000000", 10, 40, 0, 1);
  column("sDoUh", "Dosud uhrazeno", "Dosud uhrazeno Kč", "!000000000", 10, 40, 0, 1);
  column("sVePl", "Věřitel", "Věřitel", "!0000000000", 11, 50, 0, 1);
  column("sDrZa", "Typ/Druh Zam.", "Typ/Druh Zaměstnance", "!0000", 4, 40, 0, 1);
  column("sCisD", "Číslo dokladu", "číslo dokladu", "!Cccccccccccccccccccccccccc", 36, 150, 1, 0);
}

const core::TParamFramu* TSrazSoubKovraRoluj::Frames() { return SettingsFrameOnly(frames_); }

void TSrazSoubKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  try {
    if (row < 0 || row >= DeductionCount()) throw std::out_of_range("row");
    payrolldata::Type_Srazky_obj* deduction = DataObject->EOLSrazky->RecordAt(row);
    if (deduction == nullptr) throw std::out_of_range("row");
    std::string id;
    GetColumnDataId(row, col, id);
    text = deduction->ItemText(id);
  } catch (const std::exception&) {
    text = "Chyba";
  }
}

int TSrazSoubKovraRoluj::FindRowById(int) { return -1; }
// What the computation carried out: the list never saves.
bool TSrazSoubKovraRoluj::SaveChanges() { return true; }
bool TSrazSoubKovraRoluj::LockData() { return true; }
bool TSrazSoubKovraRoluj::UnlockData() { return true; }
// Unlike the posting list, which ignores such a request, this one passes it on unchanged.
void TSrazSoubKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}
void TSrazSoubKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                          std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

void ShowComputedDeductionList(const std::string& table_code, bool /*read_only*/, const std::string& parameter_text,
                               tableview::TExtTableIndexFilter* table_view, int mode) {
  ShowReadOnlyFileList(
      DeductionState(), table_code, std::string(kComputedDeductionListTitle), parameter_text, table_view, mode,
      [](tableview::TExtTableIndexFilter* view) { return std::make_unique<TSrazSoubKovraRoluj>(view); },
      [](TSrazSoubKovraRoluj& s) { return s.DeductionCount(); }, false);
}

bool CloseComputedDeductionList() {
  TDeductionListState& st = DeductionState();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

TSrazSoubKovraRoluj* ComputedDeductionListScreen() { return DeductionState().screen.get(); }

// The type is captured by value, as the loop variable is gone when an opener runs. Each opener
// shows its list modally and then releases the state; the result of the closing is what the
// dispatcher gets back.
void RegisterAccountingFileLists() {
  for (int type = 1; type <= 4; ++type)
    tableview::RegisterTableFormOpener(AccountingFileListForm(type), [type](const tableview::TTableFormCall& c) {
      ShowAccountingFileList(c.table_code, c.read_only, c.parameter, type, c.filter, c.mode);
      return CloseAccountingFileList();
    });
  tableview::RegisterTableFormOpener(kComputedDeductionListForm, [](const tableview::TTableFormCall& c) {
    ShowComputedDeductionList(c.table_code, c.read_only, c.parameter, c.filter, c.mode);
    return CloseComputedDeductionList();
  });
}

}  // namespace pel::accounting
