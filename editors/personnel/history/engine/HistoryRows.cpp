/*
 * Checks the date cells of the course and medical-check grids, finds a row that may not be saved,
 * and writes the grid's rows over a list of records. CheckHistoryDateCell trims and parses one
 * cell, then hands a course's start or end to CheckCoursePair, which compares it with the other
 * cell or copies it there. For a save, ReplaceByPosition fits the list's length to the row count
 * while WriteRow passes the cells through StoredCellText into the records, and SaveAll runs once
 * after that. The save does not call FirstIncompleteRow; asking it beforehand is left to the
 * caller.
 */
#include "editors/personnel/history/engine/HistoryRows.h"

#include <memory>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"

namespace pel::editors::personnel::history {

namespace {

// Compares exactly, so the text must be trimmed first: " .  . " with its outer spaces would count
// as filled.
bool Unfilled(const std::string& text) { return text.empty() || text == kUnfilledDate; }

TDateCellCheck Refused(const char* message) { return {false, message, false}; }

// A course's start or end against the other date of its row.
TDateCellCheck CheckCoursePair(std::string_view alias, const std::string& text, std::string* partner) {
  if (partner == nullptr) return {};
  const std::string other = core::TrimSpaces(*partner);
  // The typed date has already been parsed by the caller, so the partner can only be filled with a
  // valid date.
  if (Unfilled(other)) {
    *partner = text;
    return {true, {}, true};
  }
  core::TYPDATUM mine{}, theirs{};
  // An end that is no date yet is checked when it is typed.
  if (!core::YmdDotTextToDate(text, false, mine) || !core::YmdDotTextToDate(other, false, theirs)) return {};
  // A start of 2026.03.15 typed against an end of 2026.03.14 makes begin the later date and is
  // refused. The same day in both cells passes, since only a result of 1 refuses.
  const bool start = alias == "Rev3UH01";
  const core::TYPDATUM& begin = start ? mine : theirs;
  const core::TYPDATUM& end = start ? theirs : mine;
  if (core::ComparePackedDates(begin, end) == 1) return Refused(start ? kStartAfterEndText : kEndBeforeStartText);
  return {};
}

// Rewrites one record from a row: every column but the texts that follow
// from a code, by its identifier.
template <class Record>
void WriteRow(THistoryKind kind, Record& record, const TRowCells& row) {
  // The record is not cleared first, so a column the row does not carry keeps the value it had.
  for (const auto& [alias, text] : row) {
    if (FollowsFromCode(kind, alias)) continue;
    (void)record.SetItemByKey(alias, StoredCellText(kind, alias, text));
  }
}

template <class Record, class List>
bool WriteRows(THistoryKind kind, List& list, const std::vector<TRowCells>& rows, payrolldata::TExtObjectListCis* kinds,
               payrolldata::TExtObjectListCis* firms) {
  ReplaceByPosition(static_cast<int>(rows.size()), list.Count(),
                    {[&](int i) { list.Delete(i); },
                     [&] { list.Add(std::make_unique<Record>(kinds, firms)); },
                     [&](int row, int i) { WriteRow(kind, *list.ItemAt(i), rows[static_cast<std::size_t>(row)]); }});
  // Saved once, after all rows are in place; a failed save does not undo the changes made to the
  // list.
  return list.SaveAll();
}

}  // namespace

bool IsHistoryDateColumn(THistoryKind kind, std::string_view alias) {
  if (alias == "RevUH003") return true;
  return kind == THistoryKind::Courses ? alias == "Rev3UH01" || alias == "Rev3UH02" : alias == "Rev2UH01";
}

std::string_view CoursePartnerDate(std::string_view alias) {
  if (alias == "Rev3UH01") return "Rev3UH02";
  if (alias == "Rev3UH02") return "Rev3UH01";
  return {};
}

std::string_view HistoryCodeColumn(THistoryKind kind) { return kind == THistoryKind::Courses ? "UHKCi" : "UHLPC"; }

std::string_view HistoryDoneDateColumn(THistoryKind kind) {
  return kind == THistoryKind::Courses ? "Rev3UH01" : "Rev2UH01";
}

TDateCellCheck CheckHistoryDateCell(THistoryKind kind, std::string_view alias, std::string& text,
                                    std::string* partner) {
  if (!IsHistoryDateColumn(kind, alias)) return {};
  // The trimmed text goes back to the caller even when the date is then refused.
  text = core::TrimSpaces(text);
  // Must come before the parse, which refuses the empty mask; a course date left as ".  ." goes on
  // to it and gets kBadDateText.
  if (kind == THistoryKind::Examinations && (text == kUnfilledDate || text == "0000.00.00")) {
    text.clear();
    return {};
  }
  core::TYPDATUM date{};
  if (!core::YmdDotTextToDate(text, false, date)) return Refused(kBadDateText);
  if (kind == THistoryKind::Courses && !CoursePartnerDate(alias).empty()) return CheckCoursePair(alias, text, partner);
  return {};
}

int FirstIncompleteRow(const std::vector<TRowKey>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string date = core::TrimSpaces(rows[i].done_date);
    const std::string code = core::TrimSpaces(rows[i].code);
    if (!Unfilled(date) && core::TrimSpaces(rows[i].name).empty() && (code.empty() || code == "0"))
      return static_cast<int>(i);
  }
  return -1;
}

void ReplaceByPosition(int rows, int records, const TRowsOverRecords& steps) {
  if (rows < records) {
    // Runs from the last record down so that a removal never shifts an index still to be visited.
    // Two rows over three records give remove(2), write(1, 1), write(0, 0).
    for (int i = records - 1; i >= 0; --i) {
      if (i >= rows) {
        steps.remove(i);
      } else {
        steps.write(i, i);
      }
    }
    return;
  }
  for (int i = 0; i < rows; ++i) {
    // The appended record must land at the end, because it is written at index i straight away.
    // Three rows over two records append only at i = 2.
    if (i >= records) steps.append();
    steps.write(i, i);
  }
}

std::string StoredCellText(THistoryKind kind, std::string_view alias, std::string_view text) {
  std::string stored = core::TrimRepeated(" ", text, false, true);
  // Only trailing spaces go; leading ones are stored as typed.
  if (kind == THistoryKind::Courses && alias == "UH003" && stored.empty()) return "0";
  // A code cleared in the grid takes the record off its code-list entry.
  if ((alias == HistoryCodeColumn(kind) || alias == "UHFCi") && core::TrimSpaces(stored).empty()) return "0";
  if (IsHistoryDateColumn(kind, alias) && stored == kUnfilledDate) return {};
  return stored;
}

bool FollowsFromCode(THistoryKind kind, std::string_view alias) {
  return alias == "UHFTe" || alias == (kind == THistoryKind::Courses ? "UHKTe" : "UHLPT");
}

bool WriteRowsOverCourses(payrolldata::TExtObjectListKurs& list, const std::vector<TRowCells>& rows,
                          payrolldata::TExtObjectListCis* kinds, payrolldata::TExtObjectListCis* firms) {
  return WriteRows<payrolldata::Type_Kurs_obj>(THistoryKind::Courses, list, rows, kinds, firms);
}

bool WriteRowsOverExaminations(payrolldata::TExtObjectListLekProhl& list, const std::vector<TRowCells>& rows,
                               payrolldata::TExtObjectListCis* kinds, payrolldata::TExtObjectListCis* firms) {
  return WriteRows<payrolldata::Type_LekProhl_obj>(THistoryKind::Examinations, list, rows, kinds, firms);
}

}  // namespace pel::editors::personnel::history
