#pragma once
// Small services of the personal-data unit: the texts of the contact kinds
// and driving-licence groups with their pick lists, the item keys of the
// repeated rows of the personal record, the alias rule of those keys, and the
// anonymisation of a stored personal record of WP_KMEN.DTA.

#include <array>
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

// Item keys of the repeated rows: prefix + row number.
struct PersonalRowKeys {
  std::array<std::string, 10> ContactKind;    // "PE_KT01".."PE_KT10"
  std::array<std::string, 10> ContactText;    // "PE_KU01".."PE_KU10"
  std::array<std::string, 10> ContactNote;    // "PE_KP01".."PE_KP10"
  std::array<std::string, 5> SecondSetFirst;  // "PE_JJ1".."PE_JJ5"
  std::array<std::string, 5> SecondSetSecond; // "PE_JS1".."PE_JS5"
  std::array<std::string, 5> LicenceGroup;    // "PE_R1".."PE_R5"
};
[[nodiscard]] const PersonalRowKeys& PersonalItemKeys();

// Anonymises a stored 3000-byte personal record in place (texts in the
// file's Windows-1250). Filled fields get placeholders built from the
// employee ID and his anonymised number (the run's person map; an unmapped
// ID gives the ID followed by "e"); blank fields stay blank; the related
// person's birth number always gets a new second part.
inline constexpr std::size_t kPersFileRecordSize = 3000;
void AnonymisePersonalRecord(std::uint8_t* record);

}  // namespace pel::master
