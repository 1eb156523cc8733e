#include "codelists/forms/ShiftTable.h"

#include <array>
#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "base/app/AppContext.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/ShiftRowCheck.h"

namespace pel::codelists {

namespace {

struct TShiftState {
  std::unique_ptr<TSmenyZamTableIndexFilter> own_view;
  std::unique_ptr<TSmenyZamKovraRoluj> screen;
};

TShiftState& ShiftTableState() { return pel::base::CurrentAppContext().LayerState<TShiftState>(); }

constexpr const char* kBreakRules =
    "Přestávka v práci je pro zaměstnavatele povinnost poskytnout zaměstnanci nejdéle po 6 hodinách nepřetržité "
    "práce přestávku po dobu minimálně 30 minut. ( přestávku se může rozdělit, ale alespoň jedna musí být v délce "
    "15 minut) U mladistvých zaměstnanců po 4,5 hodinách nepřetržité práce. Tato povinná pracovní přestávka v "
    "práci se nezapočítává do odpracované doby, není tedy placenou přestávkou. Nesmí být poskytnuta na začátku "
    "nebo na konci směny. Nepřetržitý odpočinek mezi dvěma směnami, tedy mezi koncem jedné směny a začátkem "
    "následující směny, je stanoven na 11 hodin (u zaměstnance mladšího 18 let na 12 hodin během 24 hodin po sobě "
    "jdoucích). Zaměstnavatel však může využít výjimky a zkrátit dobu odpočinku mezi dvěma směnami na 8 hodin po "
    "sobě jdoucích během 24 hodin zaměstnancům starším 18 let za podmínky, že nejbližší následující odpočinek bude "
    "prodloužen o dobu zkrácení tohoto odpočinku. Přestávka v práci při 12 hodinové směně je povinná pouze jedna. "
    "Přestávka v práci při 6 hodinové směně povinná není. Přestávky v práci při 8 hodinové směně je povinná pouze "
    "jedna. ";

constexpr std::array<const char*, 6> kTimeColumns{"SzSOd", "SzSDo", "SzP1O", "SzP1D", "SzP2O", "SzP2D"};
constexpr std::array<const char*, 4> kBreakColumns{"SzP1O", "SzP1D", "SzP2O", "SzP2D"};

bool IsTimeColumn(const std::string& ident) {
  for (const char* c : kTimeColumns)
    if (ident == c) return true;
  return false;
}

}  // namespace

TSmenyZamKovraRoluj::TSmenyZamKovraRoluj(tableview::TExtTableIndexFilter* data,
                                         payrolldata::TExtObjectListSmenyZam* shifts)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      shifts_(shifts) {
  RowSource = [this] { return ShiftRowCount(); };
  CheckLoadedData = true;
}

TSmenyZamKovraRoluj::~TSmenyZamKovraRoluj() { FreeForm(); }

void TSmenyZamKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* ident, const char* caption, const char* hint, bool editable, int length,
                          int width, const char* mask) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, IsTimeColumn(ident) ? 1 : 0, ident, 1, length,
                                      editable, 0, 228, nullptr, hint, "", nullptr, false, false));
  };
  column("SzISm", "ID směny", "Identifikátor - kód směny", true, 6, 80, "");
  column("SzSOd", "Směna od", "Začátek směny", true, 6, 85, "09:00;1;");
  column("SzSDo", "Směna do", "Konec směny", true, 6, 85, "09:00;1;");
  column("SzDSm", "Délka(h)", "Délka pracovní směny (hodin)...bez přestávek", false, 6, 70, "09.00;1;");
  column("SzSND", "D/N",
         "Denní / noční...indikace směny s nočním příplatkem( část směny mezi 22-6h) ", false, 2, 40, "!Cc");
  column("SzP1O", "1.přestávka od", "1.přestávka od", true, 6, 120, "09:00;1;");
  column("SzP1D", "1.přestávka do", "1.přestávka do", true, 6, 120, "09:00;1;");
  column("SzP2O", "2.přestávka od", "2.přestávka od", true, 6, 120, "09:00;1;");
  column("SzP2D", "2.přestávka do", "2.přestávka do", true, 6, 120, "09:00;1;");
  column("SzDSC", "Délka celk.(h)", "Délka směny celkem hodin", false, 6, 120, "09.00;1;");
  column("SzSZ", "Zkratka", "Zkratka směny", true, 21, 120, "");
  column("SzSIn", "Informace o směně                                                   .", "Informace o směně", true,
         100, 180, "");
}

const core::TParamFramu* TSmenyZamKovraRoluj::InfoFrame() {
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr,
                       std::make_unique<mainwindow::TFDolniNastav2>(kBreakRules, "", "", "", false, false, false,
                                                                    false, false, false, false, false, -1, -1),
                       nullptr, nullptr);
  return frames_.get();
}

void TSmenyZamKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= shifts_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(shifts_->GetItem(row)->ItemText(id));
  if (!text.empty() && IsTimeColumn(id) && text.size() < 5) text.insert(0, 5 - text.size(), ' ');
}

int TSmenyZamKovraRoluj::FindRowById(int) { return -1; }

void TSmenyZamKovraRoluj::CheckShiftRow(int grid_col, int grid_row, const std::string& edited,
                                        const std::string& text, bool show_messages, std::string& message,
                                        bool& accepted) {
  accepted = true;
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const auto cell = [&](const char* ident) {
    const int col = ColumnIndexByName(ident) + 1;
    if (col <= 0) return std::string();
    return col == grid_col || edited == ident ? text : g.GetCells(col, grid_row);
  };
  // A typed time that is no time of day is refused before the row changes.
  const bool derives = payrolldata::ShiftTimeError(IsTimeColumn(edited) ? text : std::string()).empty() &&
                       edited != "SzDSm" && edited != "SzSIn" && edited != "SzDSC" && edited != "SzSND" &&
                       edited != "SzISm";
  if (derives) {
    for (const char* ident : kBreakColumns) {
      const int col = ColumnIndexByName(ident) + 1;
      if (col <= 0) continue;
      (void)SetCellError(col, grid_row, false);
      (void)WriteCellMessage(col, grid_row, "");
    }
  }
  const payrolldata::TShiftRowTimes times{cell("SzSOd"), cell("SzSDo"), cell("SzP1O"),
                                          cell("SzP1D"), cell("SzP2O"), cell("SzP2D")};
  const payrolldata::TShiftRowResult r = payrolldata::CheckShiftRow(times, edited, text);
  if (derives) {
    for (const payrolldata::TShiftCellMark& m : r.marks) {
      const int col = ColumnIndexByName(m.column) + 1;
      if (col <= 0) continue;
      (void)SetCellError(col, grid_row, true);
      (void)WriteCellMessage(col, grid_row, m.message);
    }
    const auto put = [&](const char* ident, const std::string& value) {
      const int col = ColumnIndexByName(ident) + 1;
      if (col > 0) g.SetCells(col, grid_row, value);
    };
    put("SzDSC", r.total);
    put("SzDSm", r.net);
    put("SzSND", r.night);
  }
  message = r.message;
  accepted = r.accepted;
  // A typed time that is no time of day is told at once, the others stay
  // marked in their cells.
  if (!r.accepted && show_messages && !r.message.empty()) core::ShowInfoBox(r.message, 'W');
  if (r.show && show_messages) core::ShowInfoBox(r.message, 'W');
}

void TSmenyZamKovraRoluj::CheckEditedCell(int col, int row, bool show_messages, std::string& message,
                                          bool& accepted, const std::string& alias, std::string& text,
                                          const tableview::TRolTexts&, const tableview::TRolTexts&) {
  CheckShiftRow(col, row, alias, text, show_messages, message, accepted);
}

void TSmenyZamKovraRoluj::CheckLoadedCell(int col, int row, int, std::string& message, bool& accepted,
                                          const std::string& alias, const std::string& text,
                                          const tableview::TRolTexts&, const tableview::TRolTexts&) {
  CheckShiftRow(col, row, alias, text, false, message, accepted);
  // A stored row is never refused; its faults stay marked until mended.
  accepted = true;
}

void TSmenyZamKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
  if (!accepted || grid == nullptr) return;
  const int id_col = ColumnIndexByName("SzISm") + 1;
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    const std::string id = core::TrimSpaces(grid->GetCells(id_col, r));
    if (id.empty() || id == "0") continue;
    if (!grid->IsValueUniqueInColumn(id, id_col, false, r)) {
      (void)SetCellError(id_col, r, true);
      accepted = false;
      col = id_col;
      row = r;
      platform::show_message("Kovra",
                             "Duplicita ID směny...nesmí být stejné(už je ve sloupci použito).\n\rOpravte si.", 'W');
      return;
    }
  }
}

bool TSmenyZamKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const auto write = [&](int grid_row, int index) {
    payrolldata::Type_SmenyZam_obj& record = *shifts_->GetItem(index);
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      const int grid_col = ColumnIndexByName(ident) + 1;
      if (grid_col <= 0) continue;
      std::string value = g.GetCells(grid_col, grid_row);
      value.erase(value.find_last_not_of(' ') + 1);
      (void)record.SetItemByKey(ident, value);
    }
  };
  WriteGridOverList(GetDataRowCount(), shifts_->Count(),
                    {[&](int index) { shifts_->Delete(index); },
                     [&] { shifts_->Add(std::make_unique<payrolldata::Type_SmenyZam_obj>()); }, write});
  return payrolldata::NoteListSave(watch_, *shifts_, shifts_->SaveAll());
}

bool TSmenyZamKovraRoluj::LockData() { return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*shifts_)); }
bool TSmenyZamKovraRoluj::UnlockData() { return shifts_->EndEdit(); }

void TSmenyZamKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void ShowShiftTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                    core::TObject* selection, tableview::TExtTableIndexFilter* data) {
  TShiftState& st = ShiftTableState();
  auto* shifts_view = dynamic_cast<TSmenyZamTableIndexFilter*>(data);
  if (shifts_view == nullptr) {
    st.own_view = std::make_unique<TSmenyZamTableIndexFilter>();
    shifts_view = st.own_view.get();
  }
  const std::string failed = std::string("Chyba při načítání dat do formuláře: \r") + kShiftTableTitle +
                             "\r- formulář nebude spuštěn";
  try {
    (void)params::CompanyParams();
    if (!shifts_view->Shifts) {
      auto list = std::make_unique<payrolldata::TExtObjectListSmenyZam>();
      if (list->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the shifts cannot be read");
      shifts_view->Shifts = std::move(list);
    }
  } catch (const base::TCommonException& e) {
    st.own_view.reset();
    core::ShowInfoBox(std::string(e.what()) + "\r" + failed, 'W');
    return;
  } catch (const std::exception&) {
    st.own_view.reset();
    core::ShowInfoBox(failed, 'W');
    return;
  }
  st.screen = std::make_unique<TSmenyZamKovraRoluj>(shifts_view, shifts_view->Shifts.get());
  TSmenyZamKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  const tableview::TFrameOptions frames{1, 0, 1, 0, 6, 0};
  s.BuildForm(form_key, "Kovradesk", kShiftTableTitle, false, kShiftTableMaxRows, read_only, true, true, 1, 1,
              parameter_text, -1, selection, frames, s.InfoFrame(), kShiftTableHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kShiftTableMaxRows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = !read_only;
  }
  (void)s.ShowModalAndSave();
}

bool CloseShiftTable() {
  TShiftState& st = ShiftTableState();
  if (!st.screen) {
    st.own_view.reset();
    return false;
  }
  bool closed = false;
  try {
    st.screen->FreeForm();
    closed = st.screen->GetClosedFlag() != 0;
  } catch (const std::exception&) {
    closed = false;
  }
  st.screen.reset();
  st.own_view.reset();
  return closed;
}

TSmenyZamKovraRoluj* ShiftTableScreen() { return ShiftTableState().screen.get(); }

}  // namespace pel::codelists
