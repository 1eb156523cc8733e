#pragma once
// The client's table of registered benefit cases, "TabNemPrihl.csv" in the
// store folder Set: a header of the 23 column names, then one row a line,
// Windows-1250, CR LF, values ";"-separated and quoted only when they hold
// ";", a double quote or a line break. Values are taken by their place in
// the line, never by the header.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pel::clients::registered {

inline constexpr const char* kTableFileName = "TabNemPrihl.csv";

enum Column : std::size_t {
  kCisloRozhodnuti,
  kPojJmeno,
  kPojPrijmeni,
  kPojDatumNar,
  kPojRc,
  kDruhDavky,
  kIsReg,
  kOsCis,
  kZamPrijmeni,
  kZamJmeno,
  kAge,
  kDatumZruseni,
  kRadek,
  kStav,
  kRezS1,
  kRezS2,
  kRezS3,
  kRezI1,
  kRezI2,
  kRezI3,
  kRezDate1,
  kRezDate2,
  kRezDate3,
  kColumnCount
};

// The row states, in Windows-1250 as the table holds every text.
inline constexpr const char* kStateAutomatic = "Automatick\xE1 registrace";
inline constexpr const char* kStateRegistrationSent = "Posl\xE1na registrace";
inline constexpr const char* kStateDeregistrationSent = "Posl\xE1no odhl\xE1\x9A" "en\xED";
inline constexpr const char* kStateRegistered = "Registrov\xE1no";
inline constexpr const char* kStateDeregistered = "Odhl\xE1\x9A" "eno";

// One row; texts in Windows-1250 as the file has them, an empty text is a
// null. Dates are "yyyy-mm-dd", dates with time "yyyy-mm-dd hh:nn:ss".
struct RegisteredRow {
  std::array<std::string, kColumnCount> values;
  [[nodiscard]] const std::string& operator[](Column c) const { return values[c]; }
  [[nodiscard]] std::string& operator[](Column c) { return values[c]; }
  // Keeps of a text the length its column holds.
  void Set(Column column, std::string_view text);
};

// What a read found: the rows, and one message a line that could not be
// read as it should (the row is still taken, with what could be read).
struct TableRead {
  std::vector<RegisteredRow> rows;
  std::vector<std::string> problems;
};
[[nodiscard]] TableRead ReadRegisteredTable(std::string_view bytes);
[[nodiscard]] std::string WriteRegisteredTable(const std::vector<RegisteredRow>& rows);

// Days since 30 December 1899 with the time of day as the fraction, from a
// date or date-with-time text; 0 for an empty or unreadable one.
[[nodiscard]] double DayNumber(std::string_view text);
// "yyyy-mm-dd hh:nn:ss" of a day number (rounded to the second).
[[nodiscard]] std::string DayNumberText(double days);

// The table file with the rows it holds; a missing file is an empty table.
class RegisteredTable {
 public:
  explicit RegisteredTable(std::string path) : path_(std::move(path)) {}

  // False with the reason when the file exists and cannot be read; the
  // messages of lines that could not be read well go to problems().
  bool Load(std::string* error = nullptr);
  // Writes the table when it has changes: the former file goes first to
  // Backup\TabNemPrihl.csv.<n>.bak beside it (at most nine copies), then
  // the new one replaces it whole. False with the reason when either fails;
  // the file then keeps its former content.
  bool Save(std::string* error = nullptr);

  // The 0-based row of a decision number (trimmed values compared as they
  // stand), -1 when none.
  [[nodiscard]] int Find(std::string_view decision_number) const;

  [[nodiscard]] std::vector<RegisteredRow>& rows() { return rows_; }
  [[nodiscard]] const std::vector<RegisteredRow>& rows() const { return rows_; }
  [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }
  [[nodiscard]] const std::string& path() const { return path_; }
  void MarkChanged() { changed_ = true; }
  [[nodiscard]] bool changed() const { return changed_; }

 private:
  std::string path_;
  std::vector<RegisteredRow> rows_;
  std::vector<std::string> problems_;
  bool changed_ = false;
};

}  // namespace pel::clients::registered
