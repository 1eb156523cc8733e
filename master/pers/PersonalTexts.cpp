/*
 * Turns contact-kind and licence-group codes into texts and pick lists, shortens item keys and
 * overwrites the personal data of a stored record. Both pick lists run through one helper that
 * calls the same text function as a single lookup, so a list and a lookup cannot disagree. The
 * anonymisation works directly on the caller's bytes: it reads the employee ID first and derives
 * the placeholders from it or from fixed texts, field by field.
 */
#include "master/pers/PersonalTexts.h"

#include <array>
#include <cstdlib>
#include <span>

#include "core/anonym/anon_placeholders.h"
#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "platform/bytes/record.h"
#include "records/layouts/wpkmen.h"

namespace pel::master {
namespace {

namespace wpkmen = records::wpkmen;
// The header states the record size on its own, while the anonymisation spans the layout's size
// over a bare pointer. The build stops if the two ever differ.
static_assert(wpkmen::kSize == kPersFileRecordSize);

// The index is the code, so the order must stay. A new kind also needs the upper bound 11 raised
// in ContactKindText and in its pick list.
constexpr std::array<const char*, 12> kContactKinds = {
    "--",
    "Telefon zaměstnání",
    "Telefon soukromý",
    "Mobil zaměstnání",
    "Mobil soukromý",
    "Fax zaměstnání",
    "Fax soukromý",
    "Pager zaměstnání",
    "Pager soukromý",
    "IM(icq) zaměstnání",
    "IM(icq) soukromý",
    "Jiný",
};

// Indexed by code as well. The pick list ends at code 12, "D1E"; codes 13 to 15, "DE", "AM" and
// "T", can only be looked up.
constexpr std::array<const char*, 16> kLicenceGroups = {
    "--", "A1", "A", "B1", "B", "C1", "C", "D1", "D", "BE", "C1E", "CE", "D1E", "DE", "AM", "T",
};

std::vector<std::string> PickList(int last, std::string (*text)(int)) {
  std::vector<std::string> lines;
  for (int code = 0; code <= last; ++code)
    lines.push_back(std::to_string(code) + " [" + core::TrimSpaces(text(code)) + "]");
  return lines;
}

// Whether a text field of the stored record (an element of an array) holds
// more than spaces.
template <class F, class... I>
bool Filled(const platform::ByteView& rec, const F& f, I... row) {
  return !core::TrimSpaces(rec.text(f, row...)).empty();
}

// The characters a text field holds after its length byte.
template <class F>
constexpr int Capacity(const F&) {
  // The layout width counts the length byte, so a field 41 bytes wide holds 40 characters.
  return static_cast<int>(F::kWidth) - 1;
}

}  // namespace

// A code outside 1 to 11, negative ones included, gives the same text as code 0 and never reaches
// the array.
std::string ContactKindText(int code) {
  return code >= 1 && code <= 11 ? kContactKinds[static_cast<std::size_t>(code)] : "--";
}

std::vector<std::string> ContactKindPickList() { return PickList(11, &ContactKindText); }

std::string LicenceGroupText(int code) {
  return code >= 1 && code <= 15 ? kLicenceGroups[static_cast<std::size_t>(code)] : "--";
}

std::vector<std::string> LicenceGroupPickList() { return PickList(12, &LicenceGroupText); }

// The size test comes first, so a key of one or two characters is returned whole. At most five
// characters are taken: "PE_KT01X" gives "_KT01" too, and "AB_" gives just "_".
std::string NormalisePersonalItemKey(std::string_view key) {
  if (key.size() >= 3 && key[2] == '_') return std::string(key.substr(2, 5));
  return std::string(key);
}

// The pointer must lead to a writable record of full size; nothing here can check that. The ID
// itself is left unchanged.
void AnonymisePersonalRecord(std::uint8_t* record) {
  platform::ByteView rec(std::span<std::uint8_t>(record, wpkmen::kSize));
  const std::string id = std::to_string(rec.i32(wpkmen::ID_ZAM));
  const std::string anon = core::AnonPersonKey(id);

  // A filled text gets a placeholder of its width that names the person
  // by the anonymised number or by the ID.
  const auto replace = [&](const auto& f, const char* label, bool anonymised_number) {
    if (Filled(rec, f))
      rec.set(f, core::BuildAnonPlaceholder(label, anonymised_number ? anon : id, false, Capacity(f)));
  };
  replace(wpkmen::IDENTITY_CARD, "OP", true);
  replace(wpkmen::ADDRESS_TOWN, "Praha-Chodov", false);
  replace(wpkmen::TEMPORARY_ADDRESS, "Přechodná", false);
  replace(wpkmen::FIELD_OF_STUDY, "Obor ", false);
  // The texts of the part the personnel program alone names.
  replace(wpkmen::CISLO_POPISNE, "", true);
  replace(wpkmen::CISLO_ORIENTACNI, "", false);
  replace(wpkmen::CISLO_PASU, "Pas", false);
  replace(wpkmen::CISLO_RIDICSKEHO_PRUKAZU, "ŘP", false);
  replace(wpkmen::CISLO_DOKLADU_TRVALEHO_POBYTU, "TP", false);
  replace(wpkmen::JINY_DOKLAD_CISLO, "JP", false);
  replace(wpkmen::ORGAN_KTERY_VYDAL_PAS, "Vydal ten největší orgán", false);
  replace(wpkmen::ORGAN_KTERY_VYDAL_OP, "Vydal Grónský velký orgán", false);
  replace(wpkmen::ORGAN_KTERY_VYDAL_TRV_POBYT, "Vydal Grónský trochu menší orgán", false);
  replace(wpkmen::ORGAN_KTERY_VYDAL_RP, "Vydal Grónský malý orgán", false);
  replace(wpkmen::ORGAN_KTERY_VYDAL_JINY_DOKLAD, "Vydal Grónský pidi orgán", false);

  // A filled text gets the same placeholder for everyone.
  const auto fixed = [&](const auto& f, const char* text) {
    if (Filled(rec, f)) rec.set(f, core::BuildAnonPlaceholder(text, "", false, Capacity(f)));
  };
  fixed(wpkmen::WORK_EMAIL, "zamestnanec@firma.example.cz");
  fixed(wpkmen::PRIVATE_EMAIL, "osoba@posta.example.cz");
  fixed(wpkmen::PSC, "149 00");
  fixed(wpkmen::STAT_VYDANI_OP, "GL");
  fixed(wpkmen::STAT_VYDANI_PASU, "GL");
  fixed(wpkmen::STAT_VYDANI_RP, "GL");
  fixed(wpkmen::STAT_VYDANI_JINEHO_DOKLADU, "GL");
  fixed(wpkmen::STAT_VYDANI_TRVALEHO_POBYTU, "GL");

  // Rows count from 1 and the layout gives their number. Each row is tested on its own, so blank
  // rows between filled ones stay blank.
  for (int row = 1; row <= wpkmen::CONTACT_TEXT.kDims[0].count; ++row) {
    const std::string row_text = std::to_string(row);
    if (Filled(rec, wpkmen::CONTACT_TEXT, row)) {
      rec.set(wpkmen::CONTACT_TEXT, row,
              core::BuildAnonPlaceholder("Údaj ", anon, false, Capacity(wpkmen::CONTACT_TEXT), row_text));
    }
    if (Filled(rec, wpkmen::CONTACT_NOTE, row)) {
      rec.set(wpkmen::CONTACT_NOTE, row,
              core::BuildAnonPlaceholder("Poznámka", id, false, Capacity(wpkmen::CONTACT_NOTE), row_text));
    }
  }
  // The "M" before the ID gives the relative a key different from the employee's: employee 25 has
  // "25", the relative "M25".
  if (Filled(rec, wpkmen::RELATIVE_SURNAME)) {
    rec.set(wpkmen::RELATIVE_SURNAME,
            core::AnonSurnamePlaceholder("M" + id, false, Capacity(wpkmen::RELATIVE_SURNAME)));
  }
  if (Filled(rec, wpkmen::RELATIVE_FIRST_NAME)) {
    rec.set(wpkmen::RELATIVE_FIRST_NAME,
            core::AnonFirstNamePlaceholder("M" + id, false, Capacity(wpkmen::RELATIVE_FIRST_NAME)));
  }

  // The related person's birth number always changes: a new second part
  // keeps it a valid number of the same person's first part.
  const std::int32_t first = rec.i32(wpkmen::RELATIVE_BIRTH_NUMBER_FIRST);
  // There is no test for a filled field here, unlike above, so a zero number is processed as well.
  const std::uint16_t second = rec.u16(wpkmen::RELATIVE_BIRTH_NUMBER_SECOND);
  const std::string suffix =
      core::MakeBirthNumberSuffix(std::to_string(first), std::to_string(second), 0);
  // Base 10 is stated because a suffix with a leading zero would be read as octal under base 0;
  // "0123" is stored as 123.
  rec.set(wpkmen::RELATIVE_BIRTH_NUMBER_SECOND,
        static_cast<std::uint16_t>(std::strtol(suffix.c_str(), nullptr, 10)));
}

}  // namespace pel::master
