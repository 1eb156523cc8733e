#include "filings/records/U_JMHZAlias.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/bytes/le_bytes.h"

namespace pel::filings {

namespace {

std::string Row(int code, int row) {
  std::string s = std::to_string(code) + "_";
  if (row < 10) s += '0';
  return s + std::to_string(row);
}

std::string Monthly(int code, int row, int month) {
  return Row(code, row) + static_cast<char>('a' + month - 1);
}

// A short string of an entry, its length byte never read past its room.
std::string_view EntryText(std::span<const std::uint8_t> entry, std::size_t offset, std::size_t room) {
  return platform::le::text_view(entry.data() + offset, room);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

char JmhzOrderChar(char c) { return c == '1' || c == '2' || c == '3' ? c : 'N'; }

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

// The birth number of a child entry: its two parts joined, empty without
// the second.
std::string EntryBirthNumber(std::span<const std::uint8_t> entry) {
  const std::string_view first_part = Trim(EntryText(entry, 1, 6));
  const std::string_view second_part = Trim(EntryText(entry, 8, 4));
  return second_part.empty() ? std::string() : std::string(first_part) + std::string(second_part);
}

void CheckChildEntry(int i, int rows, std::span<const std::uint8_t> entry) {
  if (i < 1 || i > rows)
    throw std::invalid_argument("Neplatný index řady (1.." + std::to_string(rows) + "): " + std::to_string(i));
  if (entry.size() < kRzdChildEntrySize) throw std::invalid_argument("Záznam dítěte je kratší než 127 bajtů");
}

}  // namespace

void SetJmhzSettlementChild(TJMHZHlasRec& record, int i, std::span<const std::uint8_t> entry) {
  CheckChildEntry(i, 12, entry);
  record.SetText(Row(10446, i), EntryText(entry, 17, 20));
  record.SetText(Row(10447, i), EntryText(entry, 38, 35));
  record.SetDate(Row(10448, i), core::GetTypDatum(entry.data() + 13));
  record.SetText(Row(10449, i), EntryBirthNumber(entry));
  for (int m = 1; m <= 12; ++m) {
    record.SetText(Monthly(10450, i, m), entry[static_cast<std::size_t>(95 + m)] == 1 ? "A" : "N");
    const char order = JmhzOrderChar(static_cast<char>(entry[static_cast<std::size_t>(81 + m)]));
    record.SetText(Monthly(10451, i, m), std::string_view(&order, 1));
  }
}

void SetJmhzSpouseChild(TJMHZHlasRec& record, int i, std::span<const std::uint8_t> entry) {
  CheckChildEntry(i, 4, entry);
  record.SetText(Row(10539, i), EntryText(entry, 17, 20));
  record.SetText(Row(10540, i), EntryText(entry, 38, 35));
  record.SetDate(Row(10541, i), core::GetTypDatum(entry.data() + 13));
  record.SetText(Row(10542, i), EntryBirthNumber(entry));
}

}  // namespace pel::filings
