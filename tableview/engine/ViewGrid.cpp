/*
 * Keeps the rows of a column view, each owning its entry and the texts shown for it, and turns a
 * column's condition into dialog lines and back. A new column goes in through PrepareTargetRow and
 * then PlaceEntry, which copies the entry into the cells. Typed cells return to the entries
 * through CopyTextsIntoEntries, so that call has to come before the entries are read. The deleting
 * methods keep at least one column row below the heading.
 */
#include "tableview/engine/ViewGrid.h"

#include <algorithm>

#include <string_view>

#include "core/text/S_STR.h"

namespace pel::tableview {

namespace {
// The casts to unsigned char matter: where char is signed, the UTF-8 bytes of accented letters
// would be negative and get trimmed like controls.
std::string TrimmedOfControls(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// The reverse of core::JoinDelimited with a comma and double quotes: an item
// in quotes keeps its commas, doubled quotes inside are one quote.
std::vector<std::string> SplitQuotedItems(std::string_view text) {
  // The text "a,b",c gives the items a,b and c; a comma at the very end adds an empty item, and
  // empty text gives a single empty item.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    std::string item;
    if (i < text.size() && text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
      while (i < text.size() && text[i] != ',') item += text[i++];
    } else {
      while (i < text.size() && text[i] != ',') item += text[i++];
    }
    out.push_back(std::move(item));
    if (i >= text.size()) break;
    ++i;  // the comma
  }
  return out;
}
}  // namespace

std::vector<std::string> ConditionLines(const TSerchPolozkaObj& e) {
  if (e.Podminka.empty() || e.Podminka == kNoCondition) return {};
  std::vector<std::string> out;
  if (!e.Value.empty()) {
    out = SplitQuotedItems(e.Value);
  }
  out.push_back(e.Podminka);
  return out;
}

void ApplyConditionLines(TSerchPolozkaObj& e, const std::optional<std::vector<std::string>>& lines) {
  if (!lines) {
    e.Podminka = std::string(kNoCondition);
    e.Value.clear();
    return;
  }
  // Also guards back() and end() - 1 below, which need at least one line.
  if (lines->empty()) return;
  e.Podminka = lines->back();
  e.Value = core::JoinDelimited(std::vector<std::string>(lines->begin(), lines->end() - 1), U',', U'"');
}

// A year, month or day format is enough by itself; IsDatum is not asked.
bool NumericConditionMode(const TSerchPolozkaObj& e) {
  return (e.IsNumerical && e.Format == kFormatValue) || e.Format == "Rok" || e.Format == "Měsíc" || e.Format == "Den";
}

const std::array<TViewGridColumnInfo, kVgColumnCount>& ViewGridColumns() {
  // The entries stand in the order of ViewGridCol, whose values index them, so the two have to
  // change together.
  static const std::array<TViewGridColumnInfo, kVgColumnCount> k{{
      {"", "", "", 25},
      {"SesName", "Název pro sestavy", "Název položky zobrazený na sestavách", 130},
      {"ExpName", "Název pro export", "Název položky pro export do xls,dbf,csv, ...", 130},
      {"Souct.", "Součt.", "Sečíst položky tohoto sloupce na sestavě (součtovat)", 50},
      {"Podm", "Podmínka", "Podmínka pro výběr položky", 160},
      {"Form", "Formát", "Formát zobrazení položky", 80},
      {"PolIdent", "Id. pol.", "Identifikátor položky", 130},
      {"Skrýt Sl.", "Skrýt", "Zobrazovat/skrýt sloupec na výstupu", 50},
      {"Vzorec", "Vzorec", "použitý vzorec", 120},
      {"Uplatnit období", "Období", "Výběr období, za která bude položka uplatněna", 120},
  }};
  return k;
}

TViewGrid::TViewGrid() {
  // The heading plus one empty column row, the smallest grid there is; the heading keeps its
  // default cells, none of them editable.
  rows_.resize(2);
  ClearRow(rows_[1]);
  NumberRows();
}

void TViewGrid::SetCurrentRow(int row) {
  if (row >= 1 && row < RowCount()) current_ = row;
}

// Frees the row's entry and blanks the number cell too, so NumberRows has to run afterwards.
void TViewGrid::ClearRow(TViewGridRow& r) {
  r.entry.reset();
  r.cells.fill({});
  r.editable.fill(true);
  r.editable[kVgNumber] = false;
  r.editable[kVgCondition] = false;
  r.editable[kVgKey] = false;
  r.editable[kVgFormula] = false;
  r.marked = false;
}

int TViewGrid::PrepareTargetRow() {
  if (current_ < 1 || current_ >= RowCount()) return -1;
  if (rows_[static_cast<std::size_t>(current_)].entry) {
    TViewGridRow fresh;
    ClearRow(fresh);
    // Inserting may reallocate rows_, which ends references obtained from Row(); the entries
    // themselves stay in place because a row holds only a pointer. With current row 2, the new row
    // is 3 and the old row 3 becomes 4.
    rows_.insert(rows_.begin() + current_ + 1, std::move(fresh));
    ++current_;
    NumberRows();
    return current_;
  }
  auto& r = rows_[static_cast<std::size_t>(current_)];
  r.editable[kVgCondition] = r.editable[kVgKey] = r.editable[kVgFormula] = false;
  r.editable[kVgFormat] = r.editable[kVgPeriod] = true;
  return current_;
}

void TViewGrid::DeleteColumnRow(int row) {
  if (row < 1 || row >= RowCount()) return;
  // The count includes the heading, so 2 means a single column row; clearing it leaves
  // PrepareTargetRow a row to fill.
  if (RowCount() == 2) {
    ClearRow(rows_[1]);
  } else {
    rows_.erase(rows_.begin() + row);
    if (current_ >= RowCount()) current_ = RowCount() - 1;
  }
  NumberRows();
}

void TViewGrid::DeleteAllColumnRows() {
  // Goes backwards because erasing shifts the rows below; the last call finds one column row and
  // clears it.
  for (int r = RowCount() - 1; r >= 1; --r) DeleteColumnRow(r);
  current_ = 1;
}

void TViewGrid::DeleteMarkedRows() {
  for (int r = RowCount() - 1; r >= 1; --r)
    if (rows_[static_cast<std::size_t>(r)].marked) DeleteColumnRow(r);
}

void TViewGrid::NumberRows() {
  for (int r = 1; r < RowCount(); ++r) rows_[static_cast<std::size_t>(r)].cells[kVgNumber] = std::to_string(r);
}

void TViewGrid::MoveRow(int from, int to) {
  if (from < 1 || to < 1 || from >= RowCount() || to >= RowCount() || from == to) return;
  auto row = std::move(rows_[static_cast<std::size_t>(from)]);
  rows_.erase(rows_.begin() + from);
  // The target is the final position: moving row 1 to 3 in A, B, C gives B, C, A.
  rows_.insert(rows_.begin() + to, std::move(row));
  NumberRows();
}

void TViewGrid::PlaceEntry(int row, std::unique_ptr<TSerchPolozkaObj> entry, const std::string& report_name,
                           const std::string& export_name, bool period_editable) {
  auto& r = Row(row);
  const TSerchPolozkaObj& e = *entry;
  r.cells[kVgSesName] = report_name;
  r.cells[kVgExpName] = export_name;
  r.cells[kVgKey] = e.IdentPol;
  // An empty condition is shown as kNoCondition, and CopyTextsIntoEntries later writes that text
  // into Podminka; ConditionLines treats both as no condition.
  r.cells[kVgCondition] = e.Podminka.empty() ? std::string(kNoCondition) : e.Podminka;
  r.cells[kVgFormat] = e.Format;
  r.cells[kVgSum] = AnoNe(e.Souctovat);
  r.cells[kVgPeriod] = PeriodModeText(e.ObdobiIndex);
  r.cells[kVgHide] = AnoNe(e.Skryvat);
  r.cells[kVgFormula] = e.FormulaText;
  r.editable[kVgFormat] = e.HasFormatChoice();
  r.editable[kVgPeriod] = period_editable;
  // Frees the entry the row held before, if there was one.
  r.entry = std::move(entry);
}

void TViewGrid::CopyTextsIntoEntries() {
  for (int n = 1; n < RowCount(); ++n) {
    auto& r = rows_[static_cast<std::size_t>(n)];
    if (!r.entry || r.cells[kVgKey].empty()) continue;
    const std::string exp = TrimmedOfControls(r.cells[kVgExpName]);
    const std::string rep = TrimmedOfControls(r.cells[kVgSesName]);
    r.entry->ExpName = exp.empty() ? std::string(kNotFilled) : exp;
    r.entry->NameOnSest = rep.empty() ? std::string(kNotFilled) : rep;
    // The cell wins over the entry, so code that changes Podminka has to set the cell too, as
    // CopyConditionToMarked does. Value has no cell and stays as it is.
    r.entry->Podminka = r.cells[kVgCondition];
    r.entry->Format = r.cells[kVgFormat];
  }
}

void TViewGrid::CopyConditionToMarked() {
  const TSerchPolozkaObj* source = Entry(current_);
  if (!source) return;
  const std::string condition = source->Podminka;
  const std::string value = source->Value;
  for (int n = 1; n < RowCount(); ++n) {
    auto& r = rows_[static_cast<std::size_t>(n)];
    if (!r.marked || !r.entry) continue;
    r.entry->Podminka = condition;
    r.entry->Value = value;
    r.cells[kVgCondition] = condition;
  }
}

// The pointers survive inserting and moving rows, but not deleting a row or placing another entry
// into it.
std::vector<TSerchPolozkaObj*> TViewGrid::Entries() {
  std::vector<TSerchPolozkaObj*> out;
  for (int n = 1; n < RowCount(); ++n)
    if (auto* e = rows_[static_cast<std::size_t>(n)].entry.get()) out.push_back(e);
  return out;
}

}  // namespace pel::tableview
