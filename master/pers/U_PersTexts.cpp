#include "master/pers/U_PersTexts.h"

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
static_assert(wpkmen::kSize == kPersFileRecordSize);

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

// One text field of the stored record: a length byte and its characters.
class Field {
 public:
  explicit Field(std::span<std::uint8_t> field) : field_(field), width_(field.size() - 1) {}
  Field(std::uint8_t* record, std::size_t offset, std::size_t width)
      : field_(std::span<std::uint8_t>(record + offset, width + 1)), width_(width) {}
  [[nodiscard]] bool Filled() const { return !core::TrimSpaces(field_.RawText(0, width_)).empty(); }
  // The placeholder (UTF-8, already of the field's width) in the file's code page.
  void Put(const std::string& utf8) {
    field_.SetRawText(0, width_, core::FromUtf8(core::CodeTable::Windows1250, utf8));
  }
  [[nodiscard]] int Capacity() const { return static_cast<int>(width_); }

 private:
  platform::ByteView field_;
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
  platform::ByteView rec(std::span<std::uint8_t>(record, wpkmen::kSize));
  const std::string id = std::to_string(rec.i32(wpkmen::ID_ZAM));
  const std::string anon = core::AnonPersonKey(id);

  const auto replace = [&](Field f, const char* label, bool anonymised_number) {
    if (f.Filled())
      f.Put(core::BuildAnonPlaceholder(label, anonymised_number ? anon : id, false, f.Capacity()));
  };
  replace(Field(rec.writable_bytes(wpkmen::IDENTITY_CARD)), "OP", true);
  replace(Field(rec.writable_bytes(wpkmen::ADDRESS_TOWN)), "Praha-Chodov", false);
  replace(Field(rec.writable_bytes(wpkmen::TEMPORARY_ADDRESS)), "Přechodná", false);
  replace(Field(rec.writable_bytes(wpkmen::FIELD_OF_STUDY)), "Obor ", false);

  // The texts of the part the personnel program alone names.
  struct Replacement {
    std::size_t offset;
    std::size_t width;
    const char* label;
    bool anonymised_number;  // else the ID
  };
  static constexpr Replacement kTexts[] = {
      {2194, 10, "", true},
      {2205, 8, "", false},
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
  const auto fixed = [](Field f, const char* text) {
    if (f.Filled()) f.Put(core::BuildAnonPlaceholder(text, "", false, f.Capacity()));
  };
  fixed(Field(rec.writable_bytes(wpkmen::WORK_EMAIL)), "zamestnanec@firma.example.cz");
  fixed(Field(rec.writable_bytes(wpkmen::PRIVATE_EMAIL)), "osoba@posta.example.cz");
  static constexpr Fixed kFixed[] = {
      {2214, 6, "149 00"},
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
  for (int row = 1; row <= wpkmen::CONTACT_TEXT.kDims[0].count; ++row) {
    const std::string row_text = std::to_string(row);
    Field text(rec.writable_bytes(wpkmen::CONTACT_TEXT, row));
    if (text.Filled()) text.Put(core::BuildAnonPlaceholder("Údaj ", anon, false, text.Capacity(), row_text));
    Field note(rec.writable_bytes(wpkmen::CONTACT_NOTE, row));
    if (note.Filled()) note.Put(core::BuildAnonPlaceholder("Poznámka", id, false, note.Capacity(), row_text));
  }
  Field surname(rec.writable_bytes(wpkmen::RELATIVE_SURNAME));
  if (surname.Filled()) surname.Put(core::AnonSurnamePlaceholder("M" + id, false, surname.Capacity()));
  Field first_name(rec.writable_bytes(wpkmen::RELATIVE_FIRST_NAME));
  if (first_name.Filled()) first_name.Put(core::AnonFirstNamePlaceholder("M" + id, false, first_name.Capacity()));

  // The related person's birth number always changes: a new second part
  // keeps it a valid number of the same person's first part.
  const std::int32_t first = rec.i32(wpkmen::RELATIVE_BIRTH_NUMBER_FIRST);
  const std::uint16_t second = rec.u16(wpkmen::RELATIVE_BIRTH_NUMBER_SECOND);
  const std::string suffix =
      core::MakeBirthNumberSuffix(std::to_string(first), std::to_string(second), 0);
  rec.set(wpkmen::RELATIVE_BIRTH_NUMBER_SECOND,
        static_cast<std::uint16_t>(std::strtol(suffix.c_str(), nullptr, 10)));
}

}  // namespace pel::master
