#include "master/pers/U_PersTexts.h"

#include <cstdlib>

#include "core/anonym/anon_placeholders.h"
#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "platform/bytes/le_bytes.h"

namespace pel::master {
namespace {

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

constexpr std::array<const char*, 16> kLicenceGroups = {
    "--", "A1", "A", "B1", "B", "C1", "C", "D1", "D", "BE", "C1E", "CE", "D1E", "DE", "AM", "T",
};

std::vector<std::string> PickList(int last, std::string (*text)(int)) {
  std::vector<std::string> lines;
  for (int code = 0; code <= last; ++code)
    lines.push_back(std::to_string(code) + " [" + core::TrimSpaces(text(code)) + "]");
  return lines;
}

PersonalRowKeys MakeKeys() {
  PersonalRowKeys k;
  auto two = [](int i) { return (i < 10 ? "0" : "") + std::to_string(i); };
  for (int i = 1; i <= 10; ++i) {
    k.ContactKind[i - 1] = "PE_KT" + two(i);
    k.ContactText[i - 1] = "PE_KU" + two(i);
    k.ContactNote[i - 1] = "PE_KP" + two(i);
  }
  for (int i = 1; i <= 5; ++i) {
    k.SecondSetFirst[i - 1] = "PE_JJ" + std::to_string(i);
    k.SecondSetSecond[i - 1] = "PE_JS" + std::to_string(i);
    k.LicenceGroup[i - 1] = "PE_R" + std::to_string(i);
  }
  return k;
}

// One text field of the stored record: a length byte and `width` bytes.
class Field {
 public:
  Field(std::uint8_t* record, std::size_t offset, std::size_t width)
      : p_(record + offset), width_(width) {}
  [[nodiscard]] bool Filled() const {
    return !core::TrimSpaces(platform::le::text_view(p_, width_)).empty();
  }
  // The placeholder (UTF-8, already of the field's width) in the file's code page.
  void Put(const std::string& utf8) {
    platform::le::put_text(p_, width_, core::FromUtf8(core::CodeTable::Windows1250, utf8));
  }

 private:
  std::uint8_t* p_;
  std::size_t width_;
};

}  // namespace

std::string ContactKindText(int code) {
  return code >= 1 && code <= 11 ? kContactKinds[static_cast<std::size_t>(code)] : "--";
}

std::vector<std::string> ContactKindPickList() { return PickList(11, &ContactKindText); }

std::string LicenceGroupText(int code) {
  return code >= 1 && code <= 15 ? kLicenceGroups[static_cast<std::size_t>(code)] : "--";
}

std::vector<std::string> LicenceGroupPickList() { return PickList(12, &LicenceGroupText); }

std::string NormalisePersonalItemKey(std::string_view key) {
  if (key.size() >= 3 && key[2] == '_') return std::string(key.substr(2, 5));
  return std::string(key);
}

const PersonalRowKeys& PersonalItemKeys() {
  static const PersonalRowKeys keys = MakeKeys();
  return keys;
}

void AnonymisePersonalRecord(std::uint8_t* record) {
  const std::string id = std::to_string(platform::le::get_i32(record));
  const std::string anon = core::AnonPersonKey(id);

  struct Replacement {
    std::size_t offset;
    std::size_t width;
    const char* label;
    bool anonymised_number;  // else the ID
  };
  static constexpr Replacement kTexts[] = {
      {4, 12, "OP", true},
      {23, 40, "Praha-Chodov", false},
      {64, 40, "Přechodná", false},
      {2194, 10, "", true},
      {2205, 8, "", false},
      {1130, 40, "Obor ", false},
      {2225, 20, "Pas", false},
      {2250, 20, "ŘP", false},
      {2276, 20, "TP", false},
      {2336, 20, "JP", false},
      {2373, 50, "Vydal ten největší orgán", false},
      {2424, 50, "Vydal Grónský velký orgán", false},
      {2482, 50, "Vydal Grónský trochu menší orgán", false},
      {2533, 50, "Vydal Grónský malý orgán", false},
      {2584, 50, "Vydal Grónský pidi orgán", false},
  };
  for (const Replacement& r : kTexts) {
    Field f(record, r.offset, r.width);
    if (f.Filled())
      f.Put(core::BuildAnonPlaceholder(r.label, r.anonymised_number ? anon : id, false,
                                       static_cast<int>(r.width)));
  }
  struct Fixed {
    std::size_t offset;
    std::size_t width;
    const char* text;
  };
  static constexpr Fixed kFixed[] = {
      {2214, 6, "149 00"},
      {125, 50, "zamestnanec@firma.example.cz"},
      {176, 50, "osoba@posta.example.cz"},
      {2361, 2, "GL"},
      {2364, 2, "GL"},
      {2367, 2, "GL"},
      {2370, 2, "GL"},
      {2479, 2, "GL"},
  };
  for (const Fixed& r : kFixed) {
    Field f(record, r.offset, r.width);
    if (f.Filled()) f.Put(core::BuildAnonPlaceholder(r.text, "", false, static_cast<int>(r.width)));
  }
  for (int row = 1; row <= 10; ++row) {
    const std::size_t base = 227 + static_cast<std::size_t>(row - 1) * 63;
    const std::string row_text = std::to_string(row);
    Field text(record, base + 1, 20);
    if (text.Filled()) text.Put(core::BuildAnonPlaceholder("Údaj ", anon, false, 20, row_text));
    Field note(record, base + 22, 40);
    if (note.Filled()) note.Put(core::BuildAnonPlaceholder("Poznámka", id, false, 40, row_text));
  }
  Field surname(record, 1314, 28);
  if (surname.Filled()) surname.Put(core::AnonSurnamePlaceholder("M" + id, false, 28));
  Field first_name(record, 1343, 20);
  if (first_name.Filled()) first_name.Put(core::AnonFirstNamePlaceholder("M" + id, false, 20));

  // The related person's birth number always changes: a new second part
  // keeps it a valid number of the same person's first part.
  const std::int32_t first = platform::le::get_i32(record + 1368);
  const std::uint16_t second = platform::le::get_u16(record + 1372);
  const std::string suffix =
      core::MakeBirthNumberSuffix(std::to_string(first), std::to_string(second), 0);
  platform::le::put_u16(record + 1372,
                        static_cast<std::uint16_t>(std::strtol(suffix.c_str(), nullptr, 10)));
}

}  // namespace pel::master
