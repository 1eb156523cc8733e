/*
 * Fills the numbered child rows of a report record by composing item codes from a base code, a row
 * and, for monthly items, a letter. The setters check the row index before their first write, so a
 * bad index leaves the record unchanged. The codes must match the layout's spelling exactly, since
 * the record raises std::out_of_range for one it lacks.
 */
#include "filings/records/U_JMHZAlias.h"

#include <stdexcept>
#include <string>

namespace pel::filings {

namespace {

// Rows have at least two digits: item 10435 gives "10435_01" for row 1 and "10435_12" for row 12.
std::string Row(int code, int row) {
  std::string s = std::to_string(code) + "_";
  if (row < 10) s += '0';
  return s + std::to_string(row);
}

// Months 1 to 12 become "a" to "l": item 10450, row 1, month 3 gives "10450_01c".
std::string Monthly(int code, int row, int month) {
  return Row(code, row) + static_cast<char>('a' + month - 1);
}

// Removes spaces only, not tabs, and returns a view into the caller's text, which must stay alive.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

char JmhzOrderChar(char c) { return c == '1' || c == '2' || c == '3' ? c : 'N'; }

// The order and ZTP/P texts are stored as given; JmhzOrderChar is not applied here.
void SetJmhzTaxChild(TJMHZHlasRec& record, int i, std::string_view first_name, std::string_view surname,
                     core::TYPDATUM born, std::string_view birth_number, std::string_view ztpp,
                     std::string_view order) {
  if (i < 1 || i > 12)
    throw std::invalid_argument("Neplatný index dítěte: " + std::to_string(i) + " (povolené 1..12)");
  record.SetText(Row(10435, i), first_name);
  record.SetText(Row(10436, i), surname);
  record.SetDate(Row(10437, i), born);
  record.SetText(Row(10438, i), birth_number);
  record.SetText(Row(10439, i), ztpp);
  record.SetText(Row(10440, i), order);
}

namespace {

// The birth number of a child: its two parts joined, empty without the
// second.
std::string ChildBirthNumber(const JmhzSettlementChild& child) {
  const std::string_view first_part = Trim(child.birth_number1);
  const std::string_view second_part = Trim(child.birth_number2);
  // Parts " 12 " and "34" give "1234"; a second part of spaces only gives an empty text, even when
  // the first is filled.
  return second_part.empty() ? std::string() : std::string(first_part) + std::string(second_part);
}

void CheckChildRow(int i, int rows) {
  if (i < 1 || i > rows)
    throw std::invalid_argument("Neplatný index řady (1.." + std::to_string(rows) + "): " + std::to_string(i));
}

// The child's names, birth date and birth number into row i of the four
// items from `first_item` on, in that order.
void SetChildPerson(TJMHZHlasRec& record, int i, int first_item, const JmhzSettlementChild& child) {
  // The four items must have consecutive codes: 10446 as the first fills 10446 to 10449.
  record.SetText(Row(first_item, i), child.first_name);
  record.SetText(Row(first_item + 1, i), child.surname);
  record.SetDate(Row(first_item + 2, i), child.birth_date);
  record.SetText(Row(first_item + 3, i), ChildBirthNumber(child));
}

}  // namespace

void SetJmhzSettlementChild(TJMHZHlasRec& record, int i, const JmhzSettlementChild& child) {
  CheckChildRow(i, 12);
  SetChildPerson(record, i, 10446, child);
  for (int m = 1; m <= 12; ++m) {
    // Months count from 1 but the arrays from 0, so month 12 reads element 11.
    const auto k = static_cast<std::size_t>(m - 1);
    record.SetText(Monthly(10450, i, m), child.ztpp[k] == 1 ? "A" : "N");
    const char order = JmhzOrderChar(child.orders[k]);
    record.SetText(Monthly(10451, i, m), std::string_view(&order, 1));
  }
}

// Takes only the person's data; the child's monthly orders and ZTP/P bytes are not used.
void SetJmhzSpouseChild(TJMHZHlasRec& record, int i, const JmhzSettlementChild& child) {
  CheckChildRow(i, 4);
  SetChildPerson(record, i, 10539, child);
}

}  // namespace pel::filings
