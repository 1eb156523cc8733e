/*
 * Shows received sick-leave notices as a table, marks them read and prints a selection, with one
 * template serving both notice generations. ShowList creates the screen in per-context state,
 * declares its columns, builds the form and runs it modally; CloseList takes it down again. While
 * it runs, cells are read through view_, the index view that was current when the screen was
 * built. A print makes a second view of the chosen notices, switches the notice list to it, calls
 * the print opener and then puts the former view back.
 */
#include "sickleave/screens/forms/NotificationList.h"

#include <QAction>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/screens/engine/CaseListRules.h"
#include "sickleave/screens/forms/ListColumns.h"
#include "core/files/file_utils.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::sickleave::screens {

namespace {

struct TColumn {
  int id;
  const char* long_caption;
  const char* caption;
  int width;
  int length;
  const char* mask;
  std::uint8_t align;
  std::uint8_t format;
};

// The order matters: cells are found by their position here, and GetReadMarkSettings names columns
// by position. A new column needs a case in GetCellText, or an id that NoticeItemByCode answers,
// with its older code added to ItemCode if that differs.
constexpr TColumn kColumns[] = {
    {12301, "ID e-neschopenky", "ID e-n", 80, 11, "!Ccccccccccc", 1, 0},
    {12304, "ID notifikace, nejvyžší číslo má nejnovější", "ID notif.", 80, 11, "!Ccccccccccc", 0, 1},
    {14, "Druh notifikace/odpovědi", "Druh", 80, 11, "!Ccccccccccc", 1, 0},  // not in the older list
    {12303, "Typ notifikace", "Typ", 80, 11, "!Ccccccccccc", 1, 0},
    {4, "Osobní Číslo", "Os.Číslo", 60, 7, "!9999990", 1, 0},
    {12999, "Příjmení a jméno", "Příjmení a jméno", 220, 29, "!Ccccccccccccccccccccccccccccc", 0, 1},
    {12617, "Rodné číslo", "Rodné číslo", 50, 12, "!Cccccccccccc", 2, 1},
    {12330, "Datum stažení", "Staženo dne", 50, 12, "!Cccccccccccc", 2, 6},
    {12306, "Číslo rozhodnutí", "Číslo rozhodnutí", 50, 19, "!Cccccccccccccccccc", 2, 0},
};

// The index is the notice kind, so the order of the texts is fixed; a kind outside 0 to 6 gives an
// empty text.
const char* KindText(int kind) {
  static const char* kTexts[] = {"Aktuální", "Vznik", "Trvání", "Ukončení", "Příloha", "Změna", "Storno"};
  return kind >= 0 && kind <= 6 ? kTexts[kind] : "";
}

const char* BenefitCode(int kind) {
  switch (kind) {
    case 0: return "NEM";
    case 2: return "OCR";
    case 3: return "PPM";
    case 4: return "VPM";
    case 5: return "OPP";
    case 6: return "DLO";
    default: return "";
  }
}

template <class Gen>
const std::vector<const TColumn*>& ColumnsOf() {
  // Built once for each generation at first use. The pointers refer to kColumns, which lives as
  // long as the program, so the returned reference stays valid.
  static const std::vector<const TColumn*> columns = ColumnsOfGeneration(kColumns, TNoticeListScreen<Gen>::kOlder, 14);
  return columns;
}

// The older notices answer their own codes.
template <class Gen>
int ItemCode(int code) {
  // Only the lookup code is translated; the column keeps its id on the screen in both generations.
  if constexpr (!TNoticeListScreen<Gen>::kOlder) {
    return code;
  } else {
    switch (code) {
      case 12999: return 11899;  // surname and first name
      case 12617: return 11508;  // birth number
      case 12330: return 11731;  // download date
      case 12306: return 11504;  // decision number
      default: return code;
    }
  }
}

// The position of a notice among the chosen identifiers: the 2025 list
// compares the texts, the older one the numbers (a text that is not a
// number counting as 0).
template <class Gen>
std::vector<std::string>::const_iterator FindChosen(const std::vector<std::string>& values, const std::string& id) {
  if constexpr (!TNoticeListScreen<Gen>::kOlder) {
    return std::find(values.begin(), values.end(), id);
  } else {
    // The whole trimmed text must be a number. " 0042" and "42" both give 42 and match, while
    // "42a" or a number too large for long long gives 0.
    const auto number = [](const std::string& t) {
      const std::string trimmed = core::TrimSpaces(t);
      long long n = 0;
      const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
      return error == std::errc() && end == trimmed.data() + trimmed.size() ? n : 0LL;
    };
    const long long wanted = number(id);
    return std::find_if(values.begin(), values.end(), [&](const std::string& v) { return number(v) == wanted; });
  }
}

template <class Screen>
struct TNoticeListState {
  // The view made for a caller without one; it outlives the screen.
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  // Declared after own_view because members are destroyed in reverse order: the screen holds a
  // plain pointer to the view and must go first.
  std::unique_ptr<Screen> screen;
};

template <class Screen>
TNoticeListState<Screen>& State() {
  return base::CurrentAppContext().LayerState<TNoticeListState<Screen>>();
}

}  // namespace

bool NoticeShownForCases(const dpn25::Type_Dpn_obj& n, const std::vector<std::int32_t>& case_ids, bool current_row) {
  // Tested before the search, so a 0 among the case ids cannot pick up notices that belong to no
  // case.
  if (n.GetInternalId() <= 0) return false;
  if (std::find(case_ids.begin(), case_ids.end(), n.GetInternalId()) == case_ids.end()) return false;
  const std::string id = n.GetNotificationId();
  if (id.empty() || id == "0" || id == "1") return false;
  const int kind = n.GetKind();
  // Kind 4 is what the flag decides: such a notice passes for the current row and is left out
  // otherwise.
  if (current_row) return kind >= 1 && kind <= 6;
  return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6;
}

// The last parameter is unnamed because it changes nothing here; it keeps the call the same for
// both generations. The identifier "1", refused by the 2025 overload, passes.
bool NoticeShownForCases(const dpn::Type_Dpn_obj& n, const std::vector<std::int32_t>& case_ids, bool) {
  if (n.GetInternalId() <= 0) return false;
  if (std::find(case_ids.begin(), case_ids.end(), n.GetInternalId()) == case_ids.end()) return false;
  const std::string id = n.GetNotificationId();
  if (id.empty() || id == "0") return false;
  const int kind = n.GetKind();
  return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6;
}

template <class Gen>
TNoticeListScreen<Gen>::TNoticeListScreen(tableview::TExtTableIndexFilter* data, NoticeList* notices,
                                          const std::string& notice_file, std::string read_marks)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      read_marks_(std::move(read_marks)) {
  if (DataObject == nullptr) throw std::runtime_error("no data view for the notices");
  choices_ = {"Všechny", "Vybrané (označené)", "Aktuální řádek"};
  // The employees are loaded only if the view does not have them yet, and they stay with the view,
  // so a later screen over the same view need not read them again.
  if (!DataObject->EOLKmen) {
    auto employees = std::make_unique<master::TExtObjectListKmen>();
    if (employees->LoadWithStatuses({}, 31, true, false, true) == core::LoadResult::NotLoaded)
      throw std::runtime_error("the employees cannot be read");
    DataObject->EOLKmen = std::move(employees);
  }
  if (notices != nullptr) {
    notices_ = notices;
  } else {
    own_notices_ = std::make_unique<NoticeList>(notice_file);
    if (own_notices_->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("the notice file cannot be read");
    notices_ = own_notices_.get();
  }
  // Remembered once, because GetExportData later changes the list's current view. Rows are counted
  // and read through view_, so the table on the screen does not change during a print.
  view_ = notices_->PrectiIndexOL();
  RowSource = [this] { return notices_->CountOf(view_); };
}

template <class Gen>
TNoticeListScreen<Gen>::~TNoticeListScreen() {
  FreeForm();
  // A view is left here only when GetExportData was called without the clean-up in ExecuteAction,
  // which resets made_ to -1. It is then freed and the former view put back, since the notice list
  // may belong to the caller and live on.
  if (made_ >= 0) {
    notices_->FreeLastIndexList();
    notices_->NastavAktualIndexOL(before_);
  }
}

template <class Gen>
void TNoticeListScreen<Gen>::DeclareColumns() {
  // Walks the same sequence that GetCellText indexes, so a column number always means the same
  // column in both.
  for (const TColumn* column : ColumnsOf<Gen>()) {
    const TColumn& c = *column;
    AddColumn(ui::TSloupecRol::CreateNumbered(c.id, c.caption, c.mask, c.width, c.align, c.id, c.format, c.length,
                                              false, 0, 228, nullptr, c.long_caption, "", nullptr, false, false, c.id));
  }
}

template <class Gen>
typename TNoticeListScreen<Gen>::Record* TNoticeListScreen<Gen>::RowNotice(int row) const {
  core::TExtObjectList* view = notices_->GetIndexList(view_);
  // An out-of-range row gives nullptr, as does an object of another type in the cast below;
  // callers must test the result.
  if (view == nullptr || row < 0 || row >= view->Count()) return nullptr;
  return dynamic_cast<Record*>(view->Items(row));
}

template <class Gen>
void TNoticeListScreen<Gen>::GetCellText(int row, int col, std::string& text) {
  // Cleared first, so every early return below leaves an empty cell and not the text of the cell
  // before.
  text.clear();
  const Record* n = RowNotice(row);
  const auto& columns = ColumnsOf<Gen>();
  if (n == nullptr || col < 0 || col >= static_cast<int>(columns.size())) return;
  const int id = columns[static_cast<std::size_t>(col)]->id;
  try {
    double value = 0;
    switch (id) {
      case 12301: text = std::to_string(n->GetInternalId()); return;
      case 12304:
        text = n->GetNotificationId();
        // GetExportData recognises this exact placeholder and drops it from the selection; change
        // both together.
        if (text.empty()) text = "- není -";
        return;
      case 14: text = BenefitCode(n->GetBenefitKind()); return;
      case 12303: text = KindText(n->GetKind()); return;
      case 4:
        // A notice without an employee, or with one that is not in the list, leaves the cell
        // empty.
        if (n->GetEmployeeId() != 0 && DataObject->EOLKmen)
          if (const master::Type_Kmen_obj* e = DataObject->EOLKmen->FindById(n->GetEmployeeId()))
            text = std::to_string(e->PersonalNumber());
        return;
      case 12330:
        // An all-zero date means no date and shows as empty; another one is rewritten with the
        // year first.
        if (NoticeItemByCode(*n, ItemCode<Gen>(id), text, value)) text = text == "00.00.0000" ? "" : YearFirstDate(text);
        return;
      default:
        if (!NoticeItemByCode(*n, ItemCode<Gen>(id), text, value)) text.clear();
        // An item may come back as a number and not as text. It is shown without its fraction,
        // 12.9 as "12", and zero stays empty.
        if (text.empty() && value != 0) text = std::to_string(static_cast<long long>(value));
        return;
    }
  } catch (const std::exception&) {
    // An item that cannot be read costs only its own cell; the exception does not reach the
    // table's drawing.
    text = "0";
  }
}

template <class Gen>
bool TNoticeListScreen<Gen>::IsRowCancelled(int row) {
  const Record* n = RowNotice(row);
  if (n == nullptr) return false;
  // A cancellation in force shows as a cancelled row.
  return n->GetKind() == kKindCancellation ? !n->GetCancelled() : n->GetCancelled();
}

template <class Gen>
bool TNoticeListScreen<Gen>::GetReadMarkSettings(int& read_mark_col, int& key_col, std::string& index_file,
                                            bool& unread_default) {
  // Counted from 0 as in GetCellText, column 1 is the notification identifier in both generations.
  // Column 2 is the benefit kind in the 2025 list but the notice type in the older one, which
  // lacks the benefit column.
  read_mark_col = 2;
  key_col = 1;
  index_file = read_marks_;
  unread_default = false;
  return true;
}

template <class Gen>
tableview::TExtTableIndexFilter* TNoticeListScreen<Gen>::GetExportData(int choice) {
  tableview::TRolTexts values;
  std::vector<int> rows;
  if (choice == 0)
    (void)GetAllColumnValues(kNotificationKeyColumn, values);
  else if (choice == 1)
    GetColumnValues(kNotificationKeyColumn, values, rows, false);
  else
    GetCurrentRowValue(kNotificationKeyColumn, values, rows);
  // Rows without an identifier cannot be matched back to a notice, so they are dropped, whether
  // empty or showing the placeholder.
  values.erase(std::remove_if(values.begin(), values.end(),
                              [](const std::string& v) { return core::TrimSpaces(v).empty() || v == "- není -"; }),
               values.end());
  if (values.empty()) {
    core::ShowInfoBox("Nejsou vybrány položky.", 'W');
    return nullptr;
  }
  // The chosen texts are captured by value, so the function does not depend on this call's local
  // variables. The key is the position among them: with "30", "10" chosen, notice 30 gets 0 and
  // notice 10 gets 1, and the sorted view follows the order of the rows on the screen.
  const auto position = [values](core::TObject* item, std::int32_t& key) {
    auto* n = dynamic_cast<Record*>(item);
    if (n == nullptr || n->GetNotificationId().empty()) return false;
    const auto it = FindChosen<Gen>(values, n->GetNotificationId());
    if (it == values.end()) return false;
    key = static_cast<std::int32_t>(it - values.begin());
    return true;
  };
  // Must be read before the new view becomes current, or there would be nothing to return to.
  before_ = notices_->PrectiIndexOL();
  // A single row needs no ordering, so a filter over view_ is enough.
  if (choice == 2) {
    made_ = notices_->CreateFilteredIndexListOf(
        [position](core::TObject* item, int) {
          std::int32_t k = 0;
          return position(item, k);
        },
        view_);
  } else {
    made_ = notices_->CreateSortedIndexList(position, view_);
  }
  notices_->NastavAktualIndexOL(made_);
  return DataObject;
}

template <class Gen>
void TNoticeListScreen<Gen>::ExecuteAction(int code) {
  if (!Form || GetDataRowCount() == 0) return;
  if (code == 1) {
    Form->MPrectenaAktClick();
    return;
  }
  // Code 2 asks which rows to print; code 34 goes straight to the current row, choice 2.
  if (code != 2 && code != 34) return;
  int choice = 2;
  if (code == 2) {
    const auto* openers = this->Context.template FindLayerOpeners<TNotificationListOpeners<Gen>>();
    // The dialog counts from 1 and the opener from 0, hence the - 1: a dialog result of 0 becomes
    // -1 and ends the action. Marked rows, if there are some, are offered first.
    choice = openers != nullptr && openers->choose_notice_rows
                 ? openers->choose_notice_rows(choices_, HasMarkedRows() ? 1 : 2)
                 : ui::ShowSelectionDialog(choices_, HasMarkedRows() ? 1 : 2, "Výběr položek", " ") - 1;
    if (choice < 0) return;
  }
  // On nullptr no view has been made yet, so there is nothing to restore.
  if (GetExportData(choice) == nullptr) return;
  // FreeLastIndexList frees the newest view, so this relies on no other view being left behind in
  // between. Setting made_ to -1 keeps the destructor from freeing a second time.
  const auto restore = [this] {
    if (made_ < 0) return;
    notices_->FreeLastIndexList();
    notices_->NastavAktualIndexOL(before_);
    made_ = -1;
  };
  if (notices_->CountOf(notices_->PrectiIndexOL()) == 0) {
    restore();
    core::ShowInfoBox("Výběru neodpovídají žádné položky ( řádky ) !!!", 'W');
    return;
  }
  // A print that fails is told; the list's own choice comes back either way.
  if (const auto* openers = this->Context.template FindLayerOpeners<TNotificationListOpeners<Gen>>();
      openers != nullptr && openers->print_notifications)
    (void)core::RunTellingFailure(" Chyba při tisku - ", [&] { openers->print_notifications(*notices_); });
  restore();
}

// The template bodies are in this file and the header declares both instances extern, so a further
// generation needs its own line here.
template class TNoticeListScreen<dpn25::Generation>;
template class TNoticeListScreen<dpn::Generation>;

namespace {

template <class Screen>
void ShowList(const char* title, const std::string& table_code, tableview::TExtTableIndexFilter* data,
              typename Screen::NoticeList* notices, const std::string& notice_file, const std::string& read_marks) {
  TNoticeListState<Screen>& st = State<Screen>();
  // A caller without a view gets one kept in the state, because the screen uses it until
  // CloseList.
  if (data == nullptr) {
    st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
    data = st.own_view.get();
  }
  if (!tableview::CreateScreen(
          title, [&] { st.screen = std::make_unique<Screen>(data, notices, notice_file, read_marks); },
          [&] { st.screen.reset(); }))
    return;
  Screen& s = *st.screen;
  // The columns must be declared before BuildForm, and the form's properties below can be set only
  // once it exists.
  s.DeclareColumns();
  s.BuildForm(table_code, "Kovradesk", title, false, s.RowSource() + 1, false, false, true, 1, 1, "",
              34, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 0, true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
    if (s.Form->MPrectenaAkt) s.Form->MPrectenaAkt->setVisible(true);
  }
  (void)s.ShowModalAndSave();
}

template <class Screen>
bool CloseList() {
  TNoticeListState<Screen>& st = State<Screen>();
  // The screen is closed before its view is released, since it still points to it. A view passed
  // in by the caller is not touched.
  const bool again = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return again;
}

}  // namespace

void ShowNotificationList(const std::string& table_code, tableview::TExtTableIndexFilter* data,
                          dpn25::TExtObjectListDpn25* notices, const std::string& notice_file,
                          const std::string& read_marks) {
  ShowList<TNotDpnKovraRoluj>(kNotificationListTitle, table_code, data, notices, notice_file, read_marks);
}
bool CloseNotificationList() { return CloseList<TNotDpnKovraRoluj>(); }
TNotDpnKovraRoluj* NotificationListScreen() { return State<TNotDpnKovraRoluj>().screen.get(); }

void ShowOlderNotificationList(const std::string& table_code, tableview::TExtTableIndexFilter* data,
                               dpn::TExtObjectListDpn* notices, const std::string& notice_file,
                               const std::string& read_marks) {
  ShowList<TNotDpnKovraRolujOlder>(kOlderNotificationListTitle, table_code, data, notices, notice_file, read_marks);
}
bool CloseOlderNotificationList() { return CloseList<TNotDpnKovraRolujOlder>(); }
TNotDpnKovraRolujOlder* OlderNotificationListScreen() { return State<TNotDpnKovraRolujOlder>().screen.get(); }

void RegisterOlderNotificationList() {
  tableview::RegisterTableFormOpener(kOlderNotificationListForm, [](const tableview::TTableFormCall& c) {
    std::string file, marks;
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      file = sp->GetDpnFilePath();
      marks = core::FolderPath(sp->GetPayrollDataDir(true)) + kNotificationReadMarks;
    }
    // No notice list is passed, so the screen loads the file itself. The list is shown and closed
    // within this one call, and the result of closing is the opener's answer.
    ShowOlderNotificationList(c.table_code, c.filter, nullptr, file, marks);
    return CloseOlderNotificationList();
  });
}

}  // namespace pel::sickleave::screens
