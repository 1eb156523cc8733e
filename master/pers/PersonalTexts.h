#pragma once
// Small services of the personal-data unit: the texts of the contact kinds
// and driving-licence groups with their pick lists, the alias rule of the
// item keys of the personal record's repeated rows, and the anonymisation of
// a stored personal record of WP_KMEN.DTA.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::master {

[[nodiscard]] std::string ContactKindText(int code);
// One line per code 0 to 11: "code [text]" (code 0 shows "--").
[[nodiscard]] std::vector<std::string> ContactKindPickList();
[[nodiscard]] std::string LicenceGroupText(int code);
// Codes 0 to 12 only; the later groups have texts but are not offered.
[[nodiscard]] std::vector<std::string> LicenceGroupPickList();

// A key whose third character is "_" names the definition key formed by its
// characters 3 to 7 ("PE_KT01" -> "_KT01"); any other key stays as it is.
[[nodiscard]] std::string NormalisePersonalItemKey(std::string_view key);

// Anonymises a stored 3000-byte personal record in place (texts in the
// file's Windows-1250). Filled fields get placeholders built from the
// employee ID and his anonymised number (the run's person map; an unmapped
// ID gives the ID followed by "e"); blank fields stay blank; the related
// person's birth number always gets a new second part.
inline constexpr std::size_t kPersFileRecordSize = 3000;
void AnonymisePersonalRecord(std::uint8_t* record);

}  // namespace pel::master
