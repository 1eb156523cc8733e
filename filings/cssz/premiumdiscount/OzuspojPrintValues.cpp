/*
 * Answers what one box or field of a print shows, given its column number. A column name is first
 * turned into a number, with 0 for a name that is no column; the number is then looked up in one
 * of two tables, chosen by the kind of print. The same number can mean different things in the
 * two: 12 is the contact's surname on the form but the box of reason "g" on the employee's
 * confirmation. No state is kept, so calls may come in any order.
 */
#include "filings/cssz/premiumdiscount/OzuspojPrintValues.h"

#include <cctype>

#include "core/text/utf8.h"
#include "filings/cssz/premiumdiscount/OzuspojExport.h"

namespace pel::filings {

namespace {

std::string Mark(bool on) { return on ? "X" : ""; }

std::string FormValue(int column, const TOzuspojRecObj* rec, const TOzuspojTexts& e) {
  const int type = rec ? rec->SubmissionType : 0;
  switch (column) {
    case 1: return Mark(type == 1);
    case 2: return Mark(type == 2);
    case 3: return Mark(type == 3);
    // Columns 4 and 5 repeat the marks of 1 and 2: type 2 puts an "X" in both 2 and 5, while type
    // 3 marks column 3 alone.
    case 4: return Mark(type == 1);
    case 5: return Mark(type == 2);
    case 6: return rec ? OzuspojDateText(rec->StartDate) : "";
    case 7: return rec ? OzuspojDateText(rec->EndDate) : "";
    case 8: return e.Surname;
    case 9: return e.FirstName;
    // Counted in characters, not bytes. The confirmation draws its line at 5, so a number of 6 or
    // 7 characters shows there but stays empty here.
    case 10: return core::utf8_length(e.BirthNumber) > 7 ? e.BirthNumber : "";
    case 11: return e.BirthDate;
    case 12: return e.Contact ? e.Contact->Last : "";
    case 13: return e.Contact ? e.Contact->First : "";
    case 14: return e.Contact ? e.Contact->Phone : "";
    case 15: return e.Contact ? e.Contact->Email : "";
    default: return "";
  }
}

std::string EmployeeNoticeValue(int column, const TOzuspojRecObj* rec, const TOzuspojTexts& e) {
  // The reason letters are those of the reason list ("a" .. "g"); a letter
  // typed in capitals in the list screen still marks its box.
  const char reason = rec && !rec->Reason.empty()
                          ? static_cast<char>(std::tolower(static_cast<unsigned char>(rec->Reason[0])))
                          : '\0';
  switch (column) {
    case 1: return Mark(reason == 'a');
    case 2: return Mark(reason == 'b');
    case 3: return Mark(reason == 'c');
    case 4: return Mark(reason == 'd');
    case 5: return Mark(reason == 'e');
    case 6: return rec ? OzuspojDateText(rec->StartDate) : "";
    case 7: return Mark(reason == 'f');
    case 8: return e.Surname;
    case 9: return e.FirstName;
    case 10: return core::utf8_length(e.BirthNumber) > 5 ? e.BirthNumber : "";
    case 11: return e.BirthDate;
    case 12: return Mark(reason == 'g');
    default: return "";
  }
}

}  // namespace

std::string OzuspojPrintValue(TOzuspojPrint print, int column, const TOzuspojRecObj* rec,
                              const TOzuspojTexts* employee) {
  if (employee == nullptr) return "";
  return print == TOzuspojPrint::Form ? FormValue(column, rec, *employee) : EmployeeNoticeValue(column, rec, *employee);
}

int OzuspojPrintColumnNumber(const std::string& name) {
  if (name.size() < 2 || name.size() > 3 || (name[0] != 'R' && name[0] != 'r')) return 0;
  int n = 0;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    // "R15" gives 1, then 1 * 10 + 5 = 15. At most two digits get this far, so n cannot pass 99.
    n = n * 10 + (name[i] - '0');
  }
  return n >= 1 && n <= 15 ? n : 0;
}

}  // namespace pel::filings
