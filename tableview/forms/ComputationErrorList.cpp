/*
 * Shows the errors and warnings of a computation in a modal grid. ShowComputationErrorList puts
 * the entries and the mode into a state held by the current application context, creates the
 * screen, adds its columns and runs it. While it is open the grid takes its row count and cell
 * texts from that state, so entries are not copied into the screen. The screen object outlives the
 * modal run until CloseComputationErrorList frees it, and the two callers at the end do both steps
 * in one call.
 */
#include "tableview/forms/ComputationErrorList.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "tableview/engine/ProtocolText.h"

namespace pel::tableview {

namespace {

constexpr const char* kTitle = "Chyby a upozornění zjištěné při výpočtu";

// The screen, the entries it shows and the instruction mode, while shown.
struct TErrorListState {
  // Borrowed from the caller: the vector must stay alive and unchanged in size while the screen
  // can still ask for rows.
  const std::vector<payrolldata::TMzErrorLogRecord>* entries = nullptr;
  bool instructions = false;
  std::unique_ptr<TErrorLogSKovraRoluj> screen;
};

// One state for each application context, so all functions here reach the same screen without
// passing it around.
TErrorListState& State() { return pel::base::CurrentAppContext().LayerState<TErrorListState>(); }

std::unique_ptr<ui::TSloupecRol> ErrorColumn(const char* ident, const char* short_caption, const char* long_caption,
                                             const char* second_name, std::uint8_t unit, int max_length,
                                             std::uint8_t format, std::uint8_t alignment, int width, const char* mask,
                                             int measuring) {
  auto c = ui::TSloupecRol::Create(ident, short_caption, mask, width, alignment, ident, format, max_length, false, 0,
                                   unit, nullptr, long_caption, second_name, nullptr, false, false);
  // The measuring option travels in the column's Tag; the columns below use 0, 1 and 3.
  c->Tag = measuring;
  return c;
}

}  // namespace

TErrorLogSKovraRoluj::TErrorLogSKovraRoluj()
    : TKovraRol(TKovraRolArgs::Create(-1, FilterClassOf<TExtTableIndexFilter>(), nullptr, false, true)) {
  // Reads the state at each call, so the count follows the entries now set and is 0 when there are
  // none.
  RowSource = [] { return State().entries ? static_cast<int>(State().entries->size()) : 0; };
  // The protocol's own order, back after a sort by a column: by employee,
  // and of one employee the errors before the warnings and instructions.
  SortCompare = [this](const TRolTexts& a, const TRolTexts& b) {
    const int number = GridColumnOf("EOsCis");
    const int kind = GridColumnOf("ETypChyby");
    // A row without a personal number (an empty one) goes first.
    auto key = [&](const TRolTexts& row) -> std::int64_t {
      auto cell = [&](int c) {
        // A column position of 0 or below, or one past the row's end, reads as blank instead of
        // going outside the row.
        return c > 0 && c < static_cast<int>(row.size()) ? core::TrimSpaces(row[static_cast<std::size_t>(c)])
                                                         : std::string();
      };
      const std::string n = cell(number);
      // The smallest 64-bit value lies below any key computed from a number, so blank rows stay in
      // front.
      if (n.empty()) return std::numeric_limits<std::int64_t>::min();
      int code = 0;
      const std::int64_t personal = core::ValInt(n, code);
      const std::string k = cell(kind);
      // Severity is the last digit of the key: employee 12 gets 121 for "Ch" and 122 for "U" or
      // "I", and employee 13 starts at 131. Any other kind gives 3 and comes last for that
      // employee.
      const int severity = k == "Ch" ? 1 : k == "U" || k == "I" ? 2 : 3;
      // A number that doesn't parse counts as 0; it doesn't join the blank rows.
      return (code == 0 ? personal : 0) * 10 + severity;
    };
    // The keys are compared, not subtracted: a difference with the smallest 64-bit value could
    // overflow, and a 64-bit difference may not fit the int result.
    const std::int64_t ka = key(a);
    const std::int64_t kb = key(b);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
  };
}

// Fills one cell from the entry at the same index as the row. The text is cleared first, so a row
// out of range, an unknown column or a value with no label gives a blank cell.
void TErrorLogSKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const auto* entries = State().entries;
  if (entries == nullptr || row < 0 || row >= static_cast<int>(entries->size())) return;
  payrolldata::Type_MzErrorLog_obj e;
  e.SetRecord((*entries)[static_cast<std::size_t>(row)]);
  std::string id;
  // The cell is chosen by the column's identifier, not its position, so the optional instruction
  // column doesn't shift the others.
  GetColumnDataId(row, col, id);
  if (id == "EChyba") {
    // Code 0 stays blank instead of showing as a number.
    if (e.MzErrorLogCode() != 0) text = std::to_string(e.MzErrorLogCode());
  } else if (id == "ETxt") {
    text = NormalizeProtocolText(e.MzErrorLogMessage(), State().instructions);
  } else if (id == "EPrijmeni") {
    text = e.MzErrorLogName();
  } else if (id == "EUtvar") {
    text = std::to_string(e.MzErrorLogDepartment());
  } else if (id == "EOsCis") {
    text = std::to_string(e.MzErrorLogSubNumber());
  } else if (id == "ETypChyby") {
    if (e.MzErrorLogSeverity() == 1) {
      text = "Ch";
    } else if (e.MzErrorLogSeverity() == 2) {
      // Severity 2 covers warnings and instructions alike; the word "Instrukce" in the message
      // tells them apart. The text is normalized with false here whatever the mode, so the kind of
      // an entry, and its sort key, don't depend on how the description is shown.
      text = NormalizeProtocolText(e.MzErrorLogMessage(), false).find("Instrukce") != std::string::npos ? "I" : "U";
    }
  } else if (id == "ETypInstr") {
    if (e.MzErrorLogFlag() == 2) text = "V";
    if (e.MzErrorLogFlag() == 20) text = "K";
  }
}

void TErrorLogSKovraRoluj::OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter*, THrprik*, int,
                                           const std::string&) {
  // The action is looked up among the context's openers, and nothing happens when none is set.
  // Only the unit and the editable flag are passed on.
  const auto* openers = Context.FindLayerOpeners<TGridFormOpeners>();
  if (openers != nullptr && openers->run_table_action) openers->run_table_action(unit, editable);
}

void ShowComputationErrorList(const std::string& table_code, std::uint8_t, const std::string& link_column,
                              const std::vector<payrolldata::TMzErrorLogRecord>* entries, core::TObject* link_object,
                              int mode) {
  // Leaves before the state is touched, so a null list doesn't disturb what was set earlier.
  if (entries == nullptr) return;
  TErrorListState& st = State();
  st.entries = entries;
  // Only -1 means the plain list; any other mode, such as the -2 used below, turns the instruction
  // texts and their column on.
  st.instructions = mode != -1;
  const TFrameOptions frames{1, 0, 1, 0, 0, 0};
  // Only the creation of the screen is covered: an exception from adding columns or building the
  // form goes on to the caller.
  try {
    st.screen = std::make_unique<TErrorLogSKovraRoluj>();
  } catch (const base::TCommonException& e) {
    core::ShowInfoBox(std::string(e.what()) + "\r" + "Chyba při načítání dat do formuláře: " + kTitle + "\r" +
                          "- formulář nebude spuštěn",
                      'W');
    // When creation throws, the assignment never happens and a screen from an earlier call would
    // still be held, so it is dropped here.
    st.screen.reset();
    return;
  } catch (const std::exception&) {
    core::ShowInfoBox(std::string("Chyba při načítání dat do formuláře: ") + kTitle + "\r- formulář nebude spuštěn",
                      'W');
    st.screen.reset();
    return;
  }
  TErrorLogSKovraRoluj& s = *st.screen;
  // The description is never measured from its texts (option 3).
  s.AddColumn(ErrorColumn("EOsCis", "Os.Číslo", "Osobní Číslo", "Y1a", 6, 7, 0, 1, 60, "!999990", 1));
  s.AddColumn(ErrorColumn("EPrijmeni", "Příjmení a Jméno", "Příjmení a jméno", "Jmeno", 6, 29, 1, 0, 140,
                          "!Cccccccccccccccccccccccccccc", 1));
  s.AddColumn(ErrorColumn("EUtvar", "Útvar", "Útvar", "NUT01", 15, 7, 0, 1, 60, "!999990", 1));
  s.AddColumn(ErrorColumn("EChyba", "Chyba", "Kód chyby", "", 228, 5, 0, 1, 50, "!0000", 0));
  s.AddColumn(ErrorColumn("ETypChyby", "Typ", "Chyba(Ch), upozornění(U), instrukce(I)", "", 228, 2, 1, 2, 40, "!C",
                          0));
  // The identifier column exists only in instruction mode; it shows V for flag 2 and K for flag
  // 20.
  if (st.instructions)
    s.AddColumn(ErrorColumn("ETypInstr", "Id_i", "Id instrukce (K pro kočící a V pro výrobu)", "", 228, 3, 1, 2, 20,
                            "!CC", 0));
  s.AddColumn(ErrorColumn("ETxt", "Popis", "Popis chyby nebo upozornění", "", 228, 50, 2, 0, 100, "!Cccccc", 3));
  s.BuildForm(table_code, "Kovradesk", kTitle, false, 5000, true, false, true, 1, 1, link_column, -1, link_object,
              frames, nullptr, 50000, true);
  (void)s.ShowModalAndSave();
}

// Frees the form and then the screen object, and returns the screen's closed flag. With no screen
// it returns false, so a second call does no harm.
bool CloseComputationErrorList() {
  TErrorListState& st = State();
  if (!st.screen) return false;
  st.screen->FreeForm();
  // Has to be read before the reset, which destroys the object holding the flag.
  const bool closed = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  return closed;
}

// Null before a screen is created and after it is closed; the pointer must not be kept past the
// close.
TErrorLogSKovraRoluj* ComputationErrorListScreen() { return State().screen.get(); }

// Shows and closes in one call, so the entries need to live only until it returns.
void ShowInstructionErrorList(const std::vector<payrolldata::TMzErrorLogRecord>& entries) {
  ShowComputationErrorList("W163T", 0, "", &entries, nullptr, -2);
  (void)CloseComputationErrorList();
}

// Registers the plain list, mode -1, as the opener of the error table. The lambda captures
// nothing, so it depends on no object staying alive, and the application context is looked up when
// it runs.
void InstallComputationErrorTable() {
  (void)payrolldata::SetErrorTableOpener(
      [](const std::string& table_code, const std::vector<payrolldata::TMzErrorLogRecord>& entries) {
        ShowComputationErrorList(table_code, 0, "", &entries, nullptr, -1);
        (void)CloseComputationErrorList();
      });
}

}  // namespace pel::tableview
