/*
 * Compares the gross-wage file with the employee list by reading the whole file into memory and
 * addressing it as fixed-length records. An employee's position names a head record holding his ID
 * and an item count, and that many item records follow directly after it. A foreign ID or a record
 * beyond the end stops the whole check with a caption and message, while a wrong category or wage
 * kind adds a finding and the walk goes on. Findings appended before such a stop stay in the
 * caller's list.
 */
#include "payrolldata/monthchecks/GrossWageFileCheck.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"

namespace pel::payrolldata::monthchecks {

namespace {

std::string Str(std::int64_t v) { return core::Int64ToString(v); }

TGrossWageCheckResult Refuse(const char* caption, std::string message) {
  return {false, caption, std::move(message)};
}

// Copies the bytes because fields of 18-byte records need not be aligned for a direct read. The
// offset is not checked here: the caller compares the record index with the record count first.
std::int32_t I32At(const std::string& bytes, std::size_t offset) {
  std::int32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}
std::uint16_t U16At(const std::string& bytes, std::size_t offset) {
  std::uint16_t v = 0;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

}  // namespace

TGrossWageCheckResult CheckGrossWageFile(const std::string& path, const std::vector<TGrossWageEmployee>& employees,
                                         int custom_variant_code, std::vector<TMonthCheckFinding>& findings) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  const std::string bytes = core::ReadFileToString(path);
  // The division drops an incomplete last record: 40 bytes give 2 records, so position 2 is
  // refused.
  const std::size_t records = bytes.size() / kGrossWageRecordLength;
  constexpr const char* kCannotWork = "Nelze pracovat se souborem hrubých mezd";
  const auto finding = [&](const TGrossWageEmployee& e, std::uint16_t code, std::string text) {
    TMonthCheckFinding f;
    f.department = e.department;
    f.personal_number = e.personal_number;
    f.name = e.name;
    f.code = code;
    f.severity = 1;
    f.text = std::move(text);
    findings.push_back(std::move(f));
  };
  for (const TGrossWageEmployee& e : employees) {
    if (e.position == 0) continue;
    // A record beyond the end of a short or cut file is a failed read: the
    // check stops rather than judge the employee from missing data.
    if (e.position >= records) return Refuse("Chyba", kCannotWork);
    const std::size_t head = static_cast<std::size_t>(e.position) * kGrossWageRecordLength;
    const std::string who = "V souboru hrubých mezd je pro zaměstnance: " + Str(e.personal_number) + " " +
                            e.full_name + " ID(" + Str(e.id) + ")\r";
    // The ID is compared before the count is read, so a foreign record's count never drives the
    // item loop.
    if (I32At(bytes, head) != e.id)
      return Refuse("Interní chyba", who + "na jeho základní pozici chybně navázáno ID(" + Str(I32At(bytes, head)) + ")");
    const std::uint16_t count = U16At(bytes, head + 4);
    if (count == 0) continue;
    if (custom_variant_code != 34 && (e.category == 1 || e.category == 4))
      finding(e, 1, "DAZUD: Chybná kategorie zpracování ve mzdových údajích: " + Str(e.category));
    for (std::size_t k = 1; k <= count; ++k) {
      // Items start one record after the head: position 5 with count 2 reads records 6 and 7.
      const std::size_t index = e.position + k;
      if (index >= records) return Refuse("Chyba", kCannotWork);
      const std::size_t at = index * kGrossWageRecordLength;
      if (I32At(bytes, at) != e.id)
        return Refuse("Interní chyba", who + "na jeho " + Str(static_cast<std::int64_t>(k)) +
                                           ". položce chybně navázáno ID(" + Str(I32At(bytes, at)) + ")\r" +
                                           "Znovu importujte soubor Výroby - Hmezd");
      // Without the unsigned cast a byte above 127 could turn negative and be shown so in the
      // message.
      const int kind = static_cast<std::uint8_t>(bytes[at + 4]);
      if (kind < 10 || kind > 94) finding(e, 2, "DAZUD: Chybný druh mzdy: " + Str(kind) + " v pracovním lístku");
    }
  }
  return {};
}

}  // namespace pel::payrolldata::monthchecks
