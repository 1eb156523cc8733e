/*
 * Shows one public-service salary scale as a computed grid in a modal, read-only form. Opening
 * creates the screen in the state slot of the current application context, declares its columns,
 * builds the form and runs it; closing and looking up the shown screen go through the same slot.
 * No cell text is stored: each is worked out on request from the scale, the row and the column's
 * identifier, which decides whether the cell holds a practice limit, a step number or a tariff.
 */
#include "codelists/forms/BaseSalaryTable.h"

#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "base/app/AppContext.h"
#include "payrolldata/constants/PublicSalaryScales.h"

namespace pel::codelists {

namespace {

using TBaseSalaryState = TScreenState<TStupPtKovraRoluj>;

TBaseSalaryState& BaseSalaryTableState() {
  // The state is looked up by type, and a struct local to this function keeps this slot apart from
  // the slots of other screens.
  struct TSlot {
    TBaseSalaryState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

const std::string& SalaryScaleEntry(int scale) {
  static const std::string entries[] = {
      "1...nař.vl. 466/2024 Sb §5 odst.1 jinde neuvedení",
      "2...nař.vl. 466/2024 Sb §5 soc. služby, „nelékařští“ zdrav.prac.",
      "4...nař.vl. 466/2024 Sb §5 odst.4 pedagog",
  };
  // The function returns a reference, so an unknown scale also needs an object that outlives the
  // call.
  static const std::string none;
  switch (scale) {
    case 1: return entries[0];
    case 2: return entries[1];
    case 4: return entries[2];
    default: return none;
  }
}

std::string BaseSalaryTitle(int scale) {
  const std::string& entry = SalaryScaleEntry(scale);
  const std::size_t dot = entry.find('.');
  // For scale 1 the first dot is at index 1, so the name starts at index 4, right behind "1...".
  // An unknown scale has an empty entry and gives a title ending in " - "; the length check keeps
  // substr from throwing.
  const std::string name = dot == std::string::npos || dot + 3 > entry.size() ? std::string() : entry.substr(dot + 3);
  return std::string(kBaseSalaryTitle) + " - " + name;
}

// The sign tells the kind of limit: 5 gives "do 5", -32 gives "nad 32", and 0 counts as an upper
// limit, "do 0".
std::string PracticeLimitText(int limit) {
  return limit >= 0 ? "do " + std::to_string(limit) : "nad " + std::to_string(-limit);
}

TStupPtKovraRoluj::TStupPtKovraRoluj(tableview::TExtTableIndexFilter* data, int scale)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      scale_(scale) {
  if (scale != 1 && scale != 2 && scale != 4) throw std::invalid_argument("no table of salary scale");
  RowSource = [] { return kBaseSalaryRows; };
}

TStupPtKovraRoluj::~TStupPtKovraRoluj() { FreeForm(); }

void TStupPtKovraRoluj::DeclareColumns() {
  const auto column = [&](const std::string& ident, const std::string& caption, const std::string& hint,
                          const char* mask, std::uint8_t align, std::uint8_t format, int max_length, int width,
                          bool required) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, format, max_length, false, 0, 228,
                                      nullptr, hint, "", nullptr, false, required));
  };
  column("-1", "Praxe", "Počet let započítatelné praxe", "!00000000", 2, 0, 8, 60, true);
  column("0", "Ps/Pt", "Platový stupeň / Platová třída", "!0000", 2, 0, 4, 40, true);
  // The class number itself is the identifier, which GetCellText turns back into a number. With -1
  // and 0 above this makes 18 columns, positions 0 to 17.
  for (int cls = 1; cls <= 16; ++cls) {
    const std::string n = std::to_string(cls);
    column(n, n + ".", n + ".platová třída", "!000000", 0, 1, 7, 40, false);
  }
}

void TStupPtKovraRoluj::GetCellText(int row, int col, std::string& text) {
  // This text stands when the cell lies outside the grid or its column identifier is not a number.
  text = "0";
  if (row < 0 || row >= kBaseSalaryRows || col < 0 || col > 17) return;
  const int step = row + 1;
  std::string id;
  GetColumnDataId(row, col, id);
  int column = 0;
  try {
    column = std::stoi(id);
  } catch (const std::exception&) {
    return;
  }
  if (column == 0) {
    text = std::to_string(step) + ".";
    return;
  }
  if (column < 0) {
    try {
      // Class 0 asks the tariff lookup for the step's practice limit instead of a salary; a
      // negative answer means "more than".
      text = PracticeLimitText(payrolldata::GetPublicSalaryTariff(scale_, step, 0));
    } catch (const std::exception&) {
      core::ShowInfoBox("Chyba čtení tarifu.", 'W');
      text = "do 0";
    }
    return;
  }
  try {
    text = std::to_string(payrolldata::GetPublicSalaryTariff(scale_, step, column));
  } catch (const std::exception&) {
    // A failed read in a class column shows 0 without the message box that the practice column
    // raises.
    text = "0";
  }
}

int TStupPtKovraRoluj::FindRowById(int) { return -1; }
// The table is computed; nothing of it is ever written.
bool TStupPtKovraRoluj::SaveChanges() { return true; }
bool TStupPtKovraRoluj::LockData() { return false; }
bool TStupPtKovraRoluj::UnlockData() { return true; }

void TStupPtKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                        std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

void OpenBaseSalaryTable(const std::string& form_key, bool, const std::string& parameter_text, int scale,
                         tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TBaseSalaryState& st = BaseSalaryTableState();
  if (!CreateScreen(st, kBaseSalaryTitle, table_view, [scale](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TStupPtKovraRoluj>(view, scale);
      }))
    return;
  TStupPtKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // The steps keep their order; the user may still sort.
  s.SortOnOpen = false;
  const std::string title = BaseSalaryTitle(scale);
  s.BuildForm(form_key, "Kovradesk", title, false, kBaseSalaryRows, true, false, true, 1, 0, parameter_text, mode,
              selection, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, kBaseSalaryHelpContext, true);
  // These settings belong to the built form, so they come after BuildForm and before the modal
  // run.
  if (s.Form) {
    s.Form->FMaxRows = kBaseSalaryRows;
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseBaseSalaryTable() { return CloseScreen(BaseSalaryTableState()); }

TStupPtKovraRoluj* BaseSalaryScreen() { return BaseSalaryTableState().screen.get(); }

}  // namespace pel::codelists
