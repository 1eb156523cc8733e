#pragma once
// What the work-ticket list screens share: the one open screen of a kind,
// the warning of an opening that failed, numbers as the grid shows and
// reads them, and writing the grid's rows back over a list of records.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/grosswages/GrossWages.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/files/edit_lock.h"
#include "worktickets/files/employees.h"
#include "worktickets/files/tariff.h"
#include "worktickets/files/tickets.h"
#include "worktickets/files/units_documents.h"

namespace pel::worktickets::forms {

// The table view of the module's screens: the lists they read, made by the
// first screen that needs them, and handed to the screens it opens.
class TWtTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  std::unique_ptr<TExtObjectListDazudNda> Employees;
  std::unique_ptr<TObjectListHsazby> Tariff;
  std::unique_ptr<TObjectListHKJ> Units;
  std::unique_ptr<TObjectListHDok> Documents;
  // The documents in preparation of the document screen, the 1-based
  // position of the one whose tickets are entered, and whether the entry
  // changed them.
  std::unique_ptr<TObjectListHCUM_D> DocumentTickets;
  int ChosenDocument = 0;
  bool DocumentsChanged = false;
  // The period's gross-wage groups, when the caller loaded them.
  std::unique_ptr<payrolldata::TExtObjectListHrubeMzdyZam> GrossWages;
};


// "Chyba při načítání dat do formuláře: " + title + "\r- formulář nebude
// spuštěn" (kind W); a file-layer failure puts its own text and "\r" first.
void ShowOpeningFailure(const std::string& title, const std::string& cause);

// Hundredths as "12.50" (always two decimals).
[[nodiscard]] std::string CentsText(std::int64_t hundredths);
// The cell's text without trailing blanks.
[[nodiscard]] std::string CellForSave(tableview::TKovraRol& screen, int grid_row, const std::string& ident);
// A number typed into a cell, its leading and trailing points and commas
// removed, both separators accepted; unreadable text is 0. In hundredths.
[[nodiscard]] std::int64_t CellHundredths(const std::string& text);
// A value that counts as zero: empty, or with its leading and trailing "0"
// removed nothing, "," or ".".
[[nodiscard]] bool IsZeroText(const std::string& text);

// Takes the edit lock of a file for a screen that is to edit it. Another
// user holding it gets the warning and the screen for viewing: read_only
// is set. A screen opened for viewing takes no lock.
void TakeEditLock(TWtFileLock& lock, const std::string& path, std::int64_t key, bool& read_only);

// A grid form's request for a related form, passed to the dispatcher.
void PassRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                     int mode, const std::string& alias);

// Brings a list of `count` records to the grid's `rows` rows: the surplus
// records are deleted from the end, missing ones appended, and every kept
// record takes its row's texts (write(grid_row, index), both from 1 / 0).
struct TGridOverList {
  std::function<void(int index)> erase;
  std::function<void()> append;
  std::function<void(int grid_row, int index)> write;
};
void WriteGridOverRecords(int rows, int count, const TGridOverList& steps);

}  // namespace pel::worktickets::forms
