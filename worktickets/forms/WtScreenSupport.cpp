/*
 * Small helpers the work-ticket screens call while opening, editing and saving: the opening
 * warning and edit lock, conversions between cell texts and hundredths, and the write-back of grid
 * rows to records. They keep no state of their own; what they change is passed in, such as the
 * lock, the read_only flag or the callbacks of TGridOverList.
 */
#include "worktickets/forms/WtScreenSupport.h"

#include <cstdio>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/TableDispatch.h"
#include "worktickets/files/wt_file.h"

namespace pel::worktickets::forms {

void ShowOpeningFailure(const std::string& title, const std::string& cause) {
  std::string text = "Chyba při načítání dat do formuláře: " + title + "\r- formulář nebude spuštěn";
  if (!cause.empty()) text = cause + "\r" + text;
  core::ShowInfoBox(text, 'W');
}

void TakeEditLock(TWtFileLock& lock, const std::string& path, std::int64_t key, bool& read_only) {
  // A lock held from before is released first, even when the screen is only for viewing. read_only
  // is never reset to false here.
  lock.Unlock();
  if (read_only || lock.TryLock(path, key)) return;
  core::ShowInfoBox(EditedElsewhereMessage(path), 'W');
  read_only = true;
}

std::string CentsText(std::int64_t hundredths) {
  // The sign is taken apart because -5 / 100 is 0 and would lose it; -5 gives "-0.05".
  const bool negative = hundredths < 0;
  const std::int64_t v = negative ? -hundredths : hundredths;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", negative ? "-" : "", static_cast<long long>(v / 100),
                static_cast<long long>(v % 100));
  return buffer;
}

std::string CellForSave(tableview::TKovraRol& screen, int grid_row, const std::string& ident) {
  const int col = screen.ColumnIndexByName(ident) + 1;
  if (col <= 0 || !screen.Form) return {};
  std::string text = screen.Form->Stringgrid->GetCells(col, grid_row);
  // For a cell of blanks only, npos + 1 wraps to 0 and the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::int64_t CellHundredths(const std::string& text) {
  std::string t = core::TrimSpaces(text);
  const auto edge = [](char c) { return c == '.' || c == ','; };
  while (!t.empty() && edge(t.front())) t.erase(t.begin());
  while (!t.empty() && edge(t.back())) t.pop_back();
  return ParseHundredths(t).value_or(0);
}

bool IsZeroText(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return true;
  const std::size_t first = t.find_first_not_of('0');
  if (first == std::string::npos) return true;
  const std::size_t last = t.find_last_not_of('0');
  const std::string inner = t.substr(first, last - first + 1);
  // "0,00" leaves "," and counts as zero; "0,50" leaves ",5" and does not.
  return inner == "," || inner == ".";
}

void PassRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik*, int mode,
                     const std::string& alias) {
  (void)alias;
  mainwindow::OpenTableForm(unit, !editable, "", data, nullptr, mode);
}

void WriteGridOverRecords(int rows, int count, const TGridOverList& steps) {
  if (rows <= 0) {
    for (int i = count - 1; i >= 0; --i) steps.erase(i);
    return;
  }
  // Deleting from the end keeps the lower indexes valid: with 5 records and 3 rows, indexes 4 and
  // 3 go, then rows 1 to 3 are written to 0 to 2.
  for (int i = count - 1; i >= rows; --i) steps.erase(i);
  for (int i = count; i < rows; ++i) steps.append();
  for (int r = 1; r <= rows; ++r) steps.write(r, r - 1);
}

}  // namespace pel::worktickets::forms
