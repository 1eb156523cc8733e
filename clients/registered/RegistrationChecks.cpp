/*
 * Decides whether an edited benefit case may be saved, and turns form fields or table rows into
 * request lines for registering or deregistering it. The completeness check runs the
 * decision-number check first and uses the last letter it hands back to decide whether the insured
 * person must be filled in. Form and row requests share one field layout with the flag last: "A"
 * registers, "N" deregisters. Queuing walks the table, appends a request for a waiting row and
 * changes that row's state in memory, so the caller still has to save the table.
 */
#include "clients/registered/RegistrationChecks.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::clients::registered {
namespace {

// Comparison key for decision numbers: "1234567m " and "1234567M" give the same one. The text goes
// to UTF-8 first because the upper-casing works on UTF-8.
std::string Folded(std::string_view text) {
  return core::utf8_upper(core::ToUtf8(core::CodeTable::Windows1250, core::TrimSpaces(text)));
}

// The ISO form of the date shown in the form, empty when none.
std::string RowDate(std::string_view shown) {
  const std::string s = core::TrimSpaces(shown);
  int d = 0, m = 0, y = 0;
  char tail = 0;
  // The extra %c catches anything after the year: "5.3.2024" fills three values and gives
  // "2024-03-05", while "5.3.2024x" fills four and counts as no date. The empty mask ".  ." fills
  // none.
  if (std::sscanf(s.c_str(), "%2d.%2d.%4d%c", &d, &m, &y, &tail) != 3 || y == 0) return {};
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m % 100, d % 100);
  return out;
}

// "yyyy-mm-dd" of the table as the form shows it.
std::string ShownDate(std::string_view iso) {
  int y = 0, m = 0, d = 0;
  const std::string s(iso);
  // What follows the day is not looked at, so "2024-03-05 10:15:00" also gives "05.03.2024".
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return {};
  char out[16];
  std::snprintf(out, sizeof out, "%02d.%02d.%04d", d % 100, m % 100, y % 10000);
  return out;
}

// The birth number as the portal takes it: the "/" the user may type
// after the sixth digit left out.
std::string BirthNumberOf(std::string_view typed) {
  std::string number = core::TrimSpaces(typed);
  std::erase(number, '/');
  return number;
}

}  // namespace

bool TestCisloRozhodnuti(const RegisteredTable& table, std::string_view decision_number, int own_row,
                         std::string& message, char& last_letter) {
  const std::string number = core::TrimSpaces(decision_number);
  message.clear();
  if (number.size() != 8 && number.size() != 18) {
    message = "Chybná délka čísla rozhodnutí - může být 8 nebo 18 znaků.";
    return false;
  }
  // Read after the length check, so back() has a character to return.
  last_letter = static_cast<char>(std::toupper(static_cast<unsigned char>(number.back())));
  if (std::string_view("LMNTZ").find(last_letter) == std::string_view::npos) {
    message = "Chybná hodnota čísla rozhodnutí - poslední písmeno může být jen M,T,N,L,Z.";
    return false;
  }
  const std::string key = Folded(number);
  for (std::size_t i = 0; i < table.rows().size(); ++i) {
    // The edited row would otherwise clash with itself; -1 equals no index, so a new case is
    // compared with the whole table.
    if (static_cast<int>(i) == own_row) continue;
    if (Folded(table.rows()[i][kCisloRozhodnuti]) == key) {
      message = "Chybná hodnota čísla rozhodnutí - stejné už je v databázi registrováno.";
      return false;
    }
  }
  return true;
}

bool TestJeVseVyplneno(const RegisteredTable& table, const CaseFields& fields, int own_row, std::string& message) {
  message.clear();
  if (core::TrimSpaces(fields.decision_number).empty()) {
    message = "Chyba, doplňte si prosím údaj číslo rozhodnutí.";
    return false;
  }
  char letter = 0;
  if (!TestCisloRozhodnuti(table, fields.decision_number, own_row, message, letter)) return false;
  if (letter == 'Z') return true;
  std::string birth_number = core::TrimSpaces(fields.birth_number);
  std::erase(birth_number, '/');
  if (!birth_number.empty()) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(birth_number.data(), birth_number.data() + birth_number.size(), value);
    // The parse must reach the end of the text: "850101/1234" has become "8501011234" and passes,
    // while "85010112x4" stops at the x and is refused.
    if (ec != std::errc() || end != birth_number.data() + birth_number.size() ||
        (birth_number.size() != 9 && birth_number.size() != 10)) {
      message = "Chyba, neplatné rodné číslo pojištěnce.";
      return false;
    }
    return true;
  }
  if (core::TrimSpaces(fields.surname).empty() || RowDate(fields.birth_date).empty()) {
    message = "Chyba, doplňte si prosím povinné údaje.";
    return false;
  }
  return true;
}

RegistrationLine FormRequestLine(const CaseFields& fields, bool deregistration) {
  RegistrationLine line;
  line.fields[0] = core::TrimSpaces(fields.decision_number);
  line.fields[1] = fields.first_name;
  line.fields[2] = fields.surname;
  // The form's empty mask must not travel as a date; an empty field lets RegistrationLineText
  // derive the date from the birth number.
  line.fields[3] = core::TrimSpaces(fields.birth_date) == ".  ." ? std::string() : fields.birth_date;
  line.fields[4] = BirthNumberOf(fields.birth_number);
  line.fields[9] = deregistration ? "N" : "A";
  return line;
}

RegistrationLine RowRequestLine(const RegisteredRow& row, bool deregistration) {
  RegistrationLine line;
  line.fields[0] = core::TrimSpaces(row[kCisloRozhodnuti]);
  line.fields[1] = row[kPojJmeno];
  line.fields[2] = row[kPojPrijmeni];
  line.fields[3] = ShownDate(row[kPojDatumNar]);
  line.fields[4] = BirthNumberOf(row[kPojRc]);
  line.fields[5] = row[kDruhDavky];
  line.fields[6] = row[kOsCis];
  line.fields[7] = row[kZamPrijmeni];
  line.fields[8] = row[kZamJmeno];
  line.fields[9] = deregistration ? "N" : "A";
  return line;
}

int QueueAutomaticRegistrations(RegisteredTable& table, const std::string& path) {
  int queued = 0;
  for (RegisteredRow& row : table.rows()) {
    if (row[kStav] != kStateAutomatic || core::TrimSpaces(row[kCisloRozhodnuti]).empty()) continue;
    // The state changes once the line is in the file: a row whose append fails, for instance
    // because the list is locked, stays automatic and is tried again by the next call.
    if (!AppendRegistrationLineToFile(path, RowRequestLine(row, false))) continue;
    row.Set(kStav, kStateRegistrationSent);
    table.MarkChanged();
    ++queued;
  }
  return queued;
}

}  // namespace pel::clients::registered
