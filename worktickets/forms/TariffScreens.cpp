/*
 * Runs two editable table screens, one for the tariff of work types and rates and one for the
 * calculation units. Opening takes the edit lock, builds a screen over a list read from the
 * module's table folder, declares the columns and shows the form modally. Cell texts are drawn
 * from the records, and SaveChanges writes the grid back over the records before storing the file.
 * Screen, view and lock stay in a state object of the current application context after the modal
 * run, until the matching close function releases them. Storing the tariff is followed by an
 * update of wages, storing the units is not.
 */
#include "worktickets/forms/TariffScreens.h"

#include <algorithm>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "platform/bytes/computed_items.h"
#include "tableview/forms/ScreenState.h"
#include "ui/grid/KovraGrid.h"
#include "payrolldata/departments/Departments.h"
#include "worktickets/forms/WtScreenSupport.h"

namespace pel::worktickets::forms {

namespace {

// Member order matters: destruction runs backwards, so the screen goes first, then the view it
// points to, and the lock last.
struct TTariffState {
  TWtFileLock lock;
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<THSazbyKovraRoluj> screen;
};
// The context is looked up at each call, so the state returned belongs to whichever company is
// current at that moment. Opening and closing a screen must happen under the same context.
TTariffState& Tariffs() { return base::CurrentAppContext().LayerState<TTariffState>(); }

// Here own_view stays empty when the caller brings a suitable view; the screen then points to an
// object this state does not own.
struct TUnitState {
  TWtFileLock lock;
  std::unique_ptr<TWtTableIndexFilter> own_view;
  std::unique_ptr<THKJKovraRoluj> screen;
};
TUnitState& CalcUnitScreenState() { return base::CurrentAppContext().LayerState<TUnitState>(); }

const tableview::TFrameOptions kListOptions{1, 1, 1, 0, 0, 0};

std::string Whole(std::int64_t v) { return std::to_string(v); }

// Opens a screen: `make` reads what the screen needs and may throw as the
// file layer does; a failure is warned under the title and frees the rest.
template <class Make, class Drop>
bool OpenedOrDropped(const std::string& title, Make make, Drop drop) {
  // The handlers differ in the text they can show: the two known error types pass on their own
  // message, while other standard exceptions show the title with an empty detail. The company
  // parameters are fetched inside the try as well, so a failure there is reported in the same way
  // as one from `make`.
  try {
    (void)params::CompanyParams();
    make();
    return true;
  } catch (const base::TCommonException& e) {
    // Dropping comes before the message, so the lock is already released while the warning waits
    // for the user.
    drop();
    ShowOpeningFailure(title, e.what());
  } catch (const TWtFileError& e) {
    drop();
    ShowOpeningFailure(title, e.what());
  } catch (const std::exception&) {
    drop();
    ShowOpeningFailure(title, {});
  }
  return false;
}

// The units' columns picked from a list.
constexpr auto kPickedUnitColumns = platform::MakeComputedItems<bool>({
    {"HK_3NazevKJ", true},
    {"HK_4NazevKJ", true},
});

// A tariff row's cells by column; `variant` decides how a norm time is shown.
using TariffCell = std::string (*)(const Type_Hsazby_obj& r, std::int32_t variant);
// The keys must match the idents given in DeclareColumns, because GetCellText finds a cell's
// function by the column's id. A column without an entry here shows as blank.
constexpr auto kTariffCells = platform::MakeComputedItems<TariffCell>({
    {"HS_1DruhPrace", [](const Type_Hsazby_obj& r, std::int32_t) { return Whole(r.WorkType); }},
    {"HS_2Nazev", [](const Type_Hsazby_obj& r, std::int32_t) { return r.WorkName; }},
    {"HS_3PocPra", [](const Type_Hsazby_obj& r, std::int32_t) { return Whole(r.Workers); }},
    {"HS_4TKK", [](const Type_Hsazby_obj& r, std::int32_t) { return Whole(r.Tkk); }},
    {"HS_5MzdStup", [](const Type_Hsazby_obj& r, std::int32_t) { return Whole(r.WageScale); }},
    {"HS_5TJ", [](const Type_Hsazby_obj& r, std::int32_t) { return Whole(r.Tj); }},
    {"HS_7TypNormy",
     [](const Type_Hsazby_obj& r, std::int32_t) {
       // A blank type is shown as "-", which is also one of the choices in the column's pick list.
       const std::string type = core::TrimSpaces(r.NormType);
       return type.empty() ? std::string("-") : type;
     }},
    {"HS_8Normocas", [](const Type_Hsazby_obj& r, std::int32_t variant) { return r.NormTimeText(variant); }},
    {"HS_9sazby", [](const Type_Hsazby_obj& r, std::int32_t) { return CentsText(r.Rate); }},
    {"HS_10Premie", [](const Type_Hsazby_obj& r, std::int32_t) { return CentsText(r.Premium); }},
});

}  // namespace

// ---- the tariff ----------------------------------------------------------------

THSazbyKovraRoluj::THSazbyKovraRoluj(tableview::TExtTableIndexFilter* data, TWtModule module)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      module_(std::move(module)) {
  // Reading the tariff in the constructor lets a file error surface inside OpenedOrDropped, before
  // any form exists. The arguments come from module_, since the parameter `module` has already
  // been moved from.
  tariff_ = std::make_unique<TObjectListHsazby>(module_.Folders.Table, module_.Label, module_.VariantCode);
  // The row count is asked of the list each time, so it follows records added or erased by
  // SaveChanges.
  RowSource = [this] { return static_cast<int>(tariff_->Rows().size()); };
}

// The form is freed in this body, while tariff_ and the overridden methods still exist. Left to
// the base destructor, it would run after the members that RowSource and GetCellText use are gone.
THSazbyKovraRoluj::~THSazbyKovraRoluj() { FreeForm(); }

// Must run before BuildForm. The module's variant decides the layout: the whole-number variant
// leaves out the four columns from HS_3PocPra to HS_5TJ and takes norm times without decimals, the
// others use three decimals.
void THSazbyKovraRoluj::DeclareColumns() {
  // The column receives the address of this list, hence a member and not a local. Sorted as plain
  // text, "-" comes first, then H and M.
  norm_types_ = {"H [Hodinový]", "M [Minutový]", "-"};
  std::sort(norm_types_.begin(), norm_types_.end());
  const bool whole_norm = module_.VariantCode == kWholeNormTimeVariant;
  const auto column = [&](const char* ident, const char* caption, const char* hint, bool required, bool unique,
                          int length, const std::string& mask, int width, std::uint8_t align, bool text,
                          const ui::TStringList* values = nullptr) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, text ? 1 : 0, length, true,
                                      values ? 2 : 0, 228, values, hint, "", nullptr, unique, required));
  };
  // The work type is the key of a tariff row: this is the one column declared both required and
  // unique.
  column("HS_1DruhPrace", "Výkon práce", "Výkon práce", true, true, 6, "!99990", 75, 1, false);
  column("HS_2Nazev", "Název výkonu práce", "Název výkonu práce", false, false, 45, "!" + std::string(45, 'C'),
         150, 0, true);
  if (!whole_norm) {
    column("HS_3PocPra", "Poc pr.", "Poc prac.", false, false, 4, "999", 50, 1, false);
    column("HS_4TKK", "TKK", "Tarifní klasifikační kategorie", false, false, 2, "9", 50, 1, false);
    column("HS_5MzdStup", "Mzd. stup.", "Mzdová stupnice", false, false, 2, "9", 70, 1, false);
    column("HS_5TJ", "TJ", "TJ", false, false, 2, "9", 50, 1, false);
  }
  column("HS_7TypNormy", "Typ norm.", "Typ normoČasu", false, false, 2, "C", 60, 2, true, &norm_types_);
  column("HS_8Normocas", "NormoČas", "NormoČas", false, false, 8, whole_norm ? "9999999" : "999.999", 80, 1,
         false);
  column("HS_9sazby", "Sazba Kč", "Sazba Kč", false, false, 7, "999.99", 60, 1, false);
  column("HS_10Premie", "Prémie Kč", "Prémie Kč", false, false, 8, "9999.99", 80, 1, false);
}

void THSazbyKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // A row typed into the grid has no record until SaveChanges appends one, so an index past the
  // list gives an empty text instead of reading beyond it.
  if (row < 0 || row >= static_cast<int>(tariff_->Rows().size())) return;
  const Type_Hsazby_obj& r = tariff_->Rows()[static_cast<std::size_t>(row)];
  std::string id;
  GetColumnDataId(row, col, id);
  if (const auto* cell = kTariffCells.Find(id)) text = cell->fn(r, module_.VariantCode);
  text = core::TrimSpaces(text);
}

// The text is passed by reference, so trimming and the zero forms set below reach the caller. A
// cell starts as accepted, and of the checks here just the rate limit refuses it.
void THSazbyKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message, bool& accepted,
                                        const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                        const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  text = core::TrimSpaces(text);
  // A typed cell under its column's check.
  struct Check {
    // The checks are lambdas without captures, as the constant table stores plain function
    // pointers; this struct carries to them what they would otherwise capture.
    THSazbyKovraRoluj& s;
    int row;
    bool show_messages;
    std::string& message;
    bool& accepted;
    std::string& text;
  };
  static constexpr auto kChecks = platform::MakeComputedItems<void (*)(Check&)>({
      // A norm time needs its type (hours or minutes); none clears the
      // type's error.
      {"HS_8Normocas",
       [](Check& c) {
         // Grid columns are numbered one above the column list. The tests for a value above 0 skip
         // the marking when the type column is not found.
         const int type_col = c.s.ColumnIndexByName("HS_7TypNormy") + 1;
         // Without a norm time no type is needed, so an error left on the type cell by an earlier
         // entry is removed as well.
         if (IsZeroText(c.text)) {
           c.text = "0.000";
           if (type_col > 0) {
             (void)c.s.SetCellError(type_col, c.row, false);
             (void)c.s.WriteCellMessage(type_col, c.row, "");
           }
           return;
         }
         // With no form the type counts as missing. Only the first character is compared later, so
         // both "H" and "H [Hodinový]" pass as hours, while "-" or an empty cell does not.
         const std::string type =
             type_col > 0 && c.s.Form ? core::TrimSpaces(c.s.Form->Stringgrid->GetCells(type_col, c.row)) : "";
         // The error is put on the type cell, not on the edited one, and `accepted` stays true:
         // the norm time stands and the user is pointed to the type. The cell is marked even when
         // message boxes are switched off.
         if (CellHundredths(c.text) != 0 && type.rfind('H', 0) != 0 && type.rfind('M', 0) != 0 && type_col > 0) {
           (void)c.s.SetCellError(type_col, c.row, true);
           (void)c.s.WriteCellMessage(type_col, c.row, kMissingNormType);
           if (c.show_messages) core::ShowInfoBox(kMissingNormType, 'W');
         }
       }},
      {"HS_10Premie",
       [](Check& c) {
         if (IsZeroText(c.text)) c.text = "0.00";
       }},
      {"HS_9sazby",
       [](Check& c) {
         // The comparison is made in hundredths, and a rate equal to the limit still passes. Were
         // the limit 500, the threshold would be 50000 and 50001 the first value refused.
         if (IsZeroText(c.text)) {
           c.text = "0.00";
         } else if (CellHundredths(c.text) > static_cast<std::int64_t>(kMaxTicketRate * 100)) {
           c.accepted = false;
           c.message = kRateTooHigh;
           const int col = c.s.ColumnIndexByName("HS_9sazby") + 1;
           (void)c.s.SetCellError(col, c.row, true);
           (void)c.s.WriteCellMessage(col, c.row, c.message);
           if (c.show_messages) core::ShowInfoBox(c.message, 'W');
         }
       }},
  });
  // Columns without a check are accepted with nothing but the trimming done above.
  if (const auto* check = kChecks.Find(alias)) {
    Check c{*this, row, show_messages, message, accepted, text};
    check->fn(c);
  }
}

// Writes the grid over the records in memory first and touches the file only if each value was
// taken. False means the tariff was not stored; without a form there is no grid to read, so that
// also returns false.
bool THSazbyKovraRoluj::SaveChanges() {
  if (!Form) return false;
  std::vector<Type_Hsazby_obj>& rows = tariff_->Rows();
  std::string refused;
  // The helper gets both row counts and three callbacks: erase the record at an index, append an
  // empty one, and fill one record from one grid row.
  WriteGridOverRecords(GetDataRowCount(), static_cast<int>(rows.size()),
                       {[&](int i) { rows.erase(rows.begin() + i); }, [&] { rows.emplace_back(); },
                        [&](int grid_row, int index) {
                          // The record is looked up by index on each call, because erasing or
                          // appending can move the vector's elements and would leave a kept
                          // reference dangling.
                          Type_Hsazby_obj& r = rows[static_cast<std::size_t>(index)];
                          for (int c = 0; c < Columns.Count(); ++c) {
                            const std::string& ident = Columns.Items(c)->Ident;
                            const std::string value = CellForSave(*this, grid_row, ident);
                            // SetItemByKey stands first in the condition, so the remaining cells
                            // are still written after a refusal, while the message keeps the first
                            // one. A refused "abc" in grid row 3 is reported as "abc" - řádek (3).
                            if (!r.SetItemByKey(ident, value, module_.VariantCode) && refused.empty())
                              refused = "\"" + value + "\" - řádek (" + std::to_string(grid_row) + ")";
                          }
                        }});
  // A text the record cannot hold must not be dropped in silence: nothing
  // is written and the tariff file stays as it was.
  if (!refused.empty()) {
    core::ShowInfoBox("Chybná hodnota v tabulce sazebníku: " + refused + "\rSazebník nebyl uložen.", 'W');
    return false;
  }
  try {
    tariff_->SaveAll(module_.Label);
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(std::string(e.what()) + "\rSazebník nebyl uložen.", 'W');
    return false;
  }
  // Reached only after the tariff file was stored, so wages are not updated from rates that failed
  // to save. The call stands outside the try, so an exception from it leaves this method.
  UpdateWagesByNewRates(module_.Folders, module_.Label, module_.VariantCode, module_.UserByte);
  return true;
}

void THSazbyKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                        tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

// On failure the user has already been warned by OpenedOrDropped and the function just returns. On
// success the screen, view and lock outlive this call; CloseTariffScreen lets them go.
void ShowTariffScreen(const std::string& table_code, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter*, core::TObject* selection, int mode) {
  TTariffState& st = Tariffs();
  // The screen always works on a view of its own.
  const bool made = OpenedOrDropped(
      kTariffTitle,
      [&] {
        const TWtModule module = CurrentModule();
        // The lock is taken before the screen's constructor reads the file, so the rows offered
        // for editing are not read ahead of it. If locking throws, neither view nor screen is
        // created.
        TakeEditLock(st.lock, JoinPath(module.Folders.Table, kTariffFileName), kWholeFileEditKey, read_only);
        st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
        st.screen = std::make_unique<THSazbyKovraRoluj>(st.own_view.get(), CurrentModule());
      },
      [&] {
        // The screen holds a raw pointer to the view and therefore goes first; the lock is given
        // up last.
        st.screen.reset();
        st.own_view.reset();
        st.lock.Unlock();
      });
  if (!made) return;
  THSazbyKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(table_code, "Kovradesk", kTariffTitle, false, 2000, read_only, true, true, 1, 1, parameter_text, mode,
              selection, kListOptions, nullptr, 90002, true);
  // These fields belong to the built form, so they can be set only after BuildForm and before the
  // modal run. The row limit repeats the number passed to BuildForm; keep the two equal.
  if (s.Form) {
    s.Form->FMaxRows = 2000;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = !read_only;
  }
  (void)s.ShowModalAndSave();
}

// Ends what ShowTariffScreen left open. The view may go only after the screen that points to it,
// and the file stays locked until both are done.
bool CloseTariffScreen() {
  TTariffState& st = Tariffs();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  st.lock.Unlock();
  return closed;
}

THSazbyKovraRoluj* TariffScreen() { return Tariffs().screen.get(); }

// ---- the calculation units ---------------------------------------------------------

THKJKovraRoluj::THKJKovraRoluj(TWtTableIndexFilter* data, TWtModule module, bool read_only)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      data_(data),
      module_(std::move(module)),
      read_only_(read_only) {
  // A view from the caller may already carry its unit list, which is then edited in place; the
  // file is read only when the list is absent. The view is not owned and must outlive the screen.
  if (!data_->Units) data_->Units = std::make_unique<TObjectListHKJ>(module_.Folders.Table, module_.Label);
  // The tariff serves the pick list of work types, which a read-only screen does not offer, so the
  // read is spared there.
  if (!read_only_) {
    if (!data_->Tariff)
      data_->Tariff = std::make_unique<TObjectListHsazby>(module_.Folders.Table, module_.Label, module_.VariantCode);
    data_->EnsureUnits();
  }
  RowSource = [this] { return static_cast<int>(data_->Units->Units().size()); };
}

// Frees the form while the pick lists, handed to the columns by address, are still alive.
THKJKovraRoluj::~THKJKovraRoluj() { FreeForm(); }

void THKJKovraRoluj::DeclareColumns() {
  if (!read_only_) {
    work_kinds_ = data_->Tariff->WorkTypeTexts(6, true);
    // An empty tariff still leaves one choice, "0", so the pick list is never empty.
    if (work_kinds_.empty()) work_kinds_.push_back("0");
    // Cleared first, because the two fixed entries below are appended and a second call would
    // otherwise double them. Without department data the list holds just those two.
    departments_.clear();
    if (data_->EOLNazUt) departments_ = data_->EOLNazUt->NewNumberNameList();
    departments_.push_back("-");
    // GetCellText shows a unit whose checked department is 0 as "0", so that text has to be among
    // the choices.
    departments_.push_back("0");
    // The order is that of text, not of numbers: "10" comes before "9".
    std::sort(work_kinds_.begin(), work_kinds_.end());
    std::sort(departments_.begin(), departments_.end());
  }
  const auto column = [&](const char* ident, const char* caption, const char* hint, bool unique, int length,
                          const std::string& mask, int width, bool text, const ui::TStringList* values,
                          std::uint8_t group, std::uint8_t kind, const char* lookup) {
    // A read-only screen turns the list columns into plain ones, since the lists were not filled
    // above.
    const bool listed = values != nullptr && !read_only_;
    // The uniqueness flag is passed twice, the second time as the required flag, so the unit code
    // must be both filled in and unique.
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, text ? 0 : 1, ident, text ? 1 : 0, length, true,
                                      listed ? kind : 0, listed ? group : 228, listed ? values : nullptr, hint,
                                      listed ? lookup : "", nullptr, unique, unique));
  };
  column("HK_1KJ", "Kalkulační jednice(zakázka)", "Kalkulační jednice", true, 11, "!CCCCCCCCCC", 180, true, nullptr,
         228, 0, "");
  column("HK_2NazevKJ", "Název kalkulační jednice(zakázky)", "Název kalkulační jednice", false, 51,
         std::string(50, 'C'), 300, true, nullptr, 228, 0, "");
  // Despite their idents, this column and the next hold no names but the numbers of a work type
  // and a department to be checked against the unit. Both idents must stay in kPickedUnitColumns,
  // which tells SaveChanges to cut off the name.
  column("HK_3NazevKJ", "Kontr. Výkon Práce", "Výkon práce kontrolovaný ke kalkulační jednici", false, 6, "!99990",
         120, false, &work_kinds_, 105, 5, "HS_1DruhPrace");
  column("HK_4NazevKJ", "Kontr. Útvar", "Útvar kontrolovaný ke kalkulační jednici", false, 7, "999999", 100, false,
         &departments_, 15, 5, "NUT01");
}

void THKJKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const auto& units = data_->Units->Units();
  if (row < 0 || row >= static_cast<int>(units.size())) return;
  const Type_HKJ_obj& u = units[static_cast<std::size_t>(row)];
  std::string id;
  GetColumnDataId(row, col, id);
  if (id == "HK_1KJ") text = u.UnitCode;
  else if (id == "HK_2NazevKJ") text = u.UnitName;
  else if (id == "HK_3NazevKJ") text = Whole(u.CheckedWorkType);
  else if (id == "HK_4NazevKJ") text = Whole(u.CheckedDepartment);
  text = core::TrimSpaces(text);
}

// Only the unit code is checked. Trimming applies to a local copy, so " 0 " is refused like "0"
// but the caller's text is not changed; codes that merely contain these characters, such as "0-1",
// pass.
void THKJKovraRoluj::CheckEditedCell(int col, int row, bool, std::string& message, bool& accepted,
                                     const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                     const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  if (alias != "HK_1KJ") return;
  const std::string t = core::TrimSpaces(text);
  if (t == "0" || t == "-") {
    accepted = false;
    message = t + " není povolená hodnota, zadejte si prosím jinou.";
    (void)SetCellError(col, row, true);
    (void)WriteCellMessage(col, row, message);
  }
}

// Follows the tariff's pattern: records first, then the file, and the file only if no value was
// refused.
bool THKJKovraRoluj::SaveChanges() {
  if (!Form) return false;
  std::vector<Type_HKJ_obj>& units = data_->Units->Units();
  std::string refused;
  WriteGridOverRecords(GetDataRowCount(), static_cast<int>(units.size()),
                       {[&](int i) { units.erase(units.begin() + i); }, [&] { units.emplace_back(); },
                        [&](int grid_row, int index) {
                          Type_HKJ_obj& u = units[static_cast<std::size_t>(index)];
                          for (int c = 0; c < Columns.Count(); ++c) {
                            const std::string& ident = Columns.Items(c)->Ident;
                            // For the picked columns "12 [Montáž]" is cut at " [" to "12". A typed
                            // "12" has no bracket, so find returns npos and substr keeps the whole
                            // text.
                            std::string value = CellForSave(*this, grid_row, ident);
                            // A value chosen from a pick list carries its name behind the key.
                            if (kPickedUnitColumns.Find(ident) != nullptr)
                              value = core::TrimSpaces(value.substr(0, value.find(" [")));
                            if (!u.SetItemByKey(ident, value) && refused.empty())
                              refused = "\"" + value + "\" - řádek (" + std::to_string(grid_row) + ")";
                          }
                        }});
  if (!refused.empty()) {
    core::ShowInfoBox("Chybná hodnota v tabulce kalkulačních jednic: " + refused + "\rTabulka nebyla uložena.", 'W');
    return false;
  }
  try {
    data_->Units->SaveAll(module_.Label);
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(std::string(e.what()) + "\rTabulka nebyla uložena.", 'W');
    return false;
  }
  return true;
}

// Adds imported rows to the form's table; this method itself writes neither the unit list nor the
// file. An empty import adds no rows but still logs the closing line.
void THKJKovraRoluj::ImportRows(const std::vector<std::vector<std::string>>& grid, core::TExtInfotext& protocol,
                                int mode) {
  if (!grid.empty()) {
    protocol.AddLine("Doplňují se navazující údaje", core::kLinePlain);
    protocol.AddLine("Načítají se data do tabulky formuláře", core::kLinePlain);
    ui::TKovraGrid source;
    // The first row sets the width. With three cells there, a later row of five loses its last
    // two, and a row of two leaves its third cell unset.
    const int cols = static_cast<int>(grid[0].size());
    source.SetColObjectCount(cols);
    source.SetRowObjectCount(static_cast<int>(grid.size()));
    for (int r = 0; r < static_cast<int>(grid.size()); ++r)
      for (int c = 0; c < cols && c < static_cast<int>(grid[static_cast<std::size_t>(r)].size()); ++c)
        source.SetCells(c, r, grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    AppendRowsFromGrid(&source, mode != 0);
  }
  protocol.AddLine("Import ukončen", core::kLineInfoEmphasised);
}

void THKJKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                     tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

// Differs from the tariff in accepting the caller's view, which must then stay alive until
// CloseCalcUnitScreen, as the screen keeps pointing to it.
void ShowCalcUnitScreen(const std::string& table_code, bool read_only, const std::string& parameter_text,
                        tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode) {
  TUnitState& st = CalcUnitScreenState();
  // Null or a view of another type both give null here, and a view of its own is then created
  // below.
  auto* view = dynamic_cast<TWtTableIndexFilter*>(caller_view);
  const bool made = OpenedOrDropped(
      kUnitTitle,
      [&] {
        const TWtModule module = CurrentModule();
        TakeEditLock(st.lock, JoinPath(module.Folders.Table, kUnitFileName), kWholeFileEditKey, read_only);
        if (view == nullptr) {
          st.own_view = std::make_unique<TWtTableIndexFilter>();
          view = st.own_view.get();
        }
        st.screen = std::make_unique<THKJKovraRoluj>(view, module, read_only);
      },
      [&] {
        // Only what this state owns is dropped. Lists the constructor had already loaded into a
        // caller's view remain there.
        st.screen.reset();
        st.own_view.reset();
        st.lock.Unlock();
      });
  if (!made) return;
  THKJKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(table_code, "Kovradesk", kUnitTitle, false, 2500, read_only, true, true, 1, 1, parameter_text, mode,
              selection, kListOptions, nullptr, 90001, true);
  if (s.Form) {
    s.Form->FMaxRows = 2500;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = !read_only;
  }
  (void)s.ShowModalAndSave();
}

bool CloseCalcUnitScreen() {
  TUnitState& st = CalcUnitScreenState();
  const bool closed = tableview::CloseScreen(st.screen);
  // Does nothing when the screen ran on the caller's view, which remains the caller's to free.
  st.own_view.reset();
  st.lock.Unlock();
  return closed;
}

THKJKovraRoluj* CalcUnitScreen() { return CalcUnitScreenState().screen.get(); }

}  // namespace pel::worktickets::forms
