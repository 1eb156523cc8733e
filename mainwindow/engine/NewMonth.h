#pragma once
// The new month of the main window ("MONTIVO.EXE 0"): a computed month
// (state OUT, reports built) is closed and the next month opens in IN. The
// next month's folders are filled from the current one along the company's
// data-file registry (the files it carries over, their lock files, the
// report sets, the bank and fund tables); only then do the start
// parameters move on. Any failure after that puts the program back into
// the closed month after its computation and deletes the half-made month;
// the closed month's own folders are never touched. The month is made under
// a journal (MonthCycleJournal.h), so that a program stopped half-way leaves
// a month the next start discards, never one it opens.

#include <functional>

namespace pel::mainwindow {

// The steps of the new month that live elsewhere; an unset step uses the
// suite's own (the data-maintenance backup, the merge of the personnel work
// copy) or, for the employees' initialisation, refuses.
struct TNewMonthSteps {
  std::function<bool()> confirm;                 // "Zahájit nový měsíc zpracování?"
  std::function<bool(int kind)> backup;          // the backup before the action
  std::function<bool(bool december)> initialise; // the new month's master data
  std::function<bool()> merge_personnel_copy;    // the month's IPE copy into the new IN
  std::function<bool()> restructure;             // restructure and indexes of the new month
  std::function<bool()> fill_salary_history;     // the salary history brought up to the month
};

// Whether the new month may go on from the month the global start
// parameters stand in: from December, when the next year's suite is
// installed beside this one (its launcher there) and the tests folder holds
// no "NovyRok.txt", the user is asked whether he really wants this year's
// data into January here rather than in the next year's version; No first.
[[nodiscard]] bool ConfirmNewMonthBesideNextYear();

// True when the next month is now the current period in IN.
[[nodiscard]] bool StartNewMonth(const TNewMonthSteps& steps);

}  // namespace pel::mainwindow
