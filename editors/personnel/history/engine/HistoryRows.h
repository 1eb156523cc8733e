#pragma once
// The rules of the course and medical-check history grids, kept apart from
// the windows: which date cells are accepted (and which partner cell a
// course date fills in), which row may not be saved, and how the grid's rows
// replace the employee's list record by record before the whole list is
// written to the employee's file.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::payrolldata {
class TExtObjectListCis;
class TExtObjectListKurs;
class TExtObjectListLekProhl;
}  // namespace pel::payrolldata

namespace pel::editors::personnel::history {

enum class THistoryKind { Courses, Examinations };

inline constexpr const char* kCourseHistoryTitle = "Historie - zvláštní znalosti a speciální kursy";
inline constexpr const char* kExaminationHistoryTitle = "Historie - lékařské prohlídky";
inline constexpr const char* kBadDateText = "Chybné datum !!!";
inline constexpr const char* kStartAfterEndText = "Chybné datum - začátek kurzu po jeho konci!!!";
inline constexpr const char* kEndBeforeStartText = "Chybné datum - konec kurzu před jeho začátkem!!!";
inline constexpr const char* kCourseRowIncompleteText = "Položky \"Název\" nebo \"Kurz\" musí být vyplněny !!!";
inline constexpr const char* kExaminationRowIncompleteText =
    "Položky \"Název\" nebo \"Lékařská prohlídka\" musí být vyplněny !!!";
// What a date cell shows while nothing is typed into its mask.
inline constexpr const char* kUnfilledDate = ".  .";

// The answer of a date cell's check: refused with the message to show, or
// accepted; a course date may have filled its partner cell.
struct TDateCellCheck {
  bool accepted = true;
  std::string message;
  bool partner_filled = false;
};

// The columns of the two grids the rules name.
[[nodiscard]] bool IsHistoryDateColumn(THistoryKind kind, std::string_view alias);
// The start date's partner is the end date and the other way round; empty
// for the due date and any other column.
[[nodiscard]] std::string_view CoursePartnerDate(std::string_view alias);
[[nodiscard]] std::string_view HistoryCodeColumn(THistoryKind kind);
[[nodiscard]] std::string_view HistoryDoneDateColumn(THistoryKind kind);

// Trims the cell and checks it as a date of its column. A course date must
// be a date; a start (end) typed while the end (start) is empty fills it
// with the same date, and a start after the end is refused. A medical-check
// date may also be cleared (".  ." or "0000.00.00" become empty). `partner`
// is the row's partner cell (start or end), none for other columns.
[[nodiscard]] TDateCellCheck CheckHistoryDateCell(THistoryKind kind, std::string_view alias, std::string& text,
                                                  std::string* partner);

// The cells of a row that decide whether it can be saved.
struct TRowKey {
  std::string done_date, name, code;
};
// The first row (0-based) with a date done but neither a name nor a code
// ("0" counting as none); -1 when every row is complete.
[[nodiscard]] int FirstIncompleteRow(const std::vector<TRowKey>& rows);

// One grid row: the column identifiers in grid order with the cell texts.
using TRowCells = std::vector<std::pair<std::string, std::string>>;

// Writes n rows over m records: equal counts rewrite every record, fewer
// rows delete the records beyond them (from the last), more rows append
// new records after the existing ones. Rows and records are 0-based.
struct TRowsOverRecords {
  std::function<void(int index)> remove;
  std::function<void()> append;
  std::function<void(int row, int index)> write;
};
void ReplaceByPosition(int rows, int records, const TRowsOverRecords& steps);

// The text a cell is stored as: without trailing spaces, an empty course
// price as "0".
[[nodiscard]] std::string StoredCellText(THistoryKind kind, std::string_view alias, std::string_view text);
// The text columns of the code-list pairs follow from their code columns
// and are not written.
[[nodiscard]] bool FollowsFromCode(THistoryKind kind, std::string_view alias);

// The rows replace the list position by position, then the whole list is
// written to the employee's file; false when the file could not be written
// (the list has said why), and the list then holds the rows but the file
// what it held before.
[[nodiscard]] bool WriteRowsOverCourses(payrolldata::TExtObjectListKurs& list, const std::vector<TRowCells>& rows,
                                        payrolldata::TExtObjectListCis* kinds, payrolldata::TExtObjectListCis* firms);
[[nodiscard]] bool WriteRowsOverExaminations(payrolldata::TExtObjectListLekProhl& list,
                                             const std::vector<TRowCells>& rows,
                                             payrolldata::TExtObjectListCis* kinds,
                                             payrolldata::TExtObjectListCis* firms);

}  // namespace pel::editors::personnel::history
