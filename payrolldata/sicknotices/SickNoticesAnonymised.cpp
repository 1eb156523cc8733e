#include "payrolldata/sicknotices/SickNoticesAnonymised.h"

#include <string>
#include <string_view>

#include "core/anonym/anon_placeholders.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpn.h"
#include "records/layouts/dpn25.h"

namespace pel::payrolldata {
namespace {

struct Text {
  std::size_t offset;
  std::size_t max;
};

// An address of stay: the same fields in both layouts, only the postcode is
// wider in the 2025 one and the country code follows it.
struct StayAddress {
  Text street, house, orientation, town, supplement, postcode, country;
};

struct NoticeLayout {
  std::size_t benefit_kind;
  Text first_name, surname, birth_number, variable_symbol, activity;
  bool person_in_attachment;  // the older layout keeps the person in the common part
  Text provider, doctor, street, house, orientation, town, postcode, country;
  StayAddress stay[2];
  bool stay_for_sickness_only;  // the 2025 layout keeps addresses of stay for sickness only
};

constexpr StayAddress stay_at(std::size_t street, std::size_t postcode_max) {
  return {{street, 100},
          {street + 101, 12},
          {street + 114, 4},
          {street + 119, 100},
          {street + 220, 50},
          {street + 271, postcode_max},
          {street + 272 + postcode_max, 2}};
}

constexpr NoticeLayout kOlder{2613,  {68, 100},  {169, 100}, {274, 10},  {285, 10},   {296, 40}, true,
                              {381, 155}, {537, 100}, {638, 100}, {739, 12}, {752, 4}, {757, 100},
                              {858, 5},   {864, 2},   {stay_at(1373, 5), stay_at(1711, 5)},    false};
constexpr NoticeLayout k2025{3344,  {1088, 100}, {1189, 100}, {1294, 10}, {180, 10},  {191, 40}, false,
                             {300, 155}, {456, 100}, {557, 100}, {658, 12}, {671, 4}, {676, 100},
                             {777, 11},  {789, 2},   {stay_at(1305, 11), stay_at(1715, 11)},   true};
static_assert(stay_at(1373, 5).country.offset == 1650 && stay_at(1711, 5).country.offset == 1988);
static_assert(stay_at(1305, 11).country.offset == 1588 && stay_at(1715, 11).postcode.offset == 1986);

class Notice {
 public:
  explicit Notice(std::span<std::uint8_t> record) : r_(record) {}

  // The stored text, unscrambled (Windows-1250 bytes).
  [[nodiscard]] std::string plain(Text t) const {
    return core::UnscrambleStoredText(core::AnonFieldBytes(r_, t.offset, t.max));
  }
  [[nodiscard]] bool filled(Text t) const { return !core::TrimSpaces(plain(t)).empty(); }
  // A UTF-8 replacement, stored scrambled in Windows-1250 and cut to the field.
  void put(Text t, std::string_view utf8) {
    std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, utf8);
    if (bytes.size() > t.max) bytes.resize(t.max);
    core::AnonPutField(r_, t.offset, t.max, core::ScrambleStoredText(bytes));
  }
  void put_if_filled(Text t, std::string_view utf8) {
    if (filled(t)) put(t, utf8);
  }
  // prefix + the stored text with every character but the blank made "x".
  void mask(Text t, std::string_view prefix) {
    if (!filled(t)) return;
    put(t, std::string(prefix) + core::MaskNonSpaceChars(core::ToUtf8(core::CodeTable::Windows1250, plain(t))));
  }
  void country(Text t) { core::AnonPutField(r_, t.offset, t.max, "XX"); }

 private:
  std::span<std::uint8_t> r_;
};

// Deleted (200 + kind) and replaced (220 + kind) records keep the variant
// part of their kind and its personal data, so they are treated as that kind.
int base_kind(std::uint8_t kind) {
  if (kind >= 220) return kind - 220;
  if (kind >= 200) return kind - 200;
  return kind;
}

// A file record of either layout begins with the bytes its image begins
// with, up to the notice's kind: the employee is read by the image's field.
static_assert(sickleave::dpn::EMPLOYEE_ID.kOffset == sickleave::dpn25::EMPLOYEE_ID.kOffset &&
              sickleave::dpn::KIND.kOffset == sickleave::dpn25::KIND.kOffset);

void anonymise(std::span<std::uint8_t> record, const NoticeLayout& at) {
  Notice n(record);
  const platform::ConstByteView head{std::span<const std::uint8_t>(record)};
  const std::string id = std::to_string(head.i32(sickleave::dpn::EMPLOYEE_ID));
  std::string key;
  const std::string birth_number = core::GetAnonymizedReplacement(id, key);
  const int kind = base_kind(head.u8(sickleave::dpn::KIND));

  n.put_if_filled(at.variable_symbol, core::BuildAnonPlaceholder("Varibilní symbol", key, false, 0));
  n.put_if_filled(at.activity, core::BuildAnonPlaceholder("Druh činnosti", key, false, 0));
  if (kind != 4 || at.person_in_attachment) {
    n.put_if_filled(at.first_name, core::AnonFirstNamePlaceholder("", false, 0));
    n.put_if_filled(at.surname, core::AnonSurnamePlaceholder(key, false, 0));
    n.put(at.birth_number, birth_number);
  }
  // Only notices carry the doctor's part; in an attachment and a
  // cancellation these bytes hold other data or nothing.
  const bool notice = kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 5;
  if (notice) {
    n.mask(at.provider, "Zdravotní středisko ");
    n.mask(at.doctor, "MUDr. ");
    n.mask(at.street, "Ulice ");
    n.mask(at.house, "č.p. ");
    n.mask(at.orientation, "č.p. ");
    n.mask(at.town, "Obec ");
    n.put(at.postcode, "xPSČx");
    n.country(at.country);
  }
  const bool stays = (kind == 1 || kind == 5) && (!at.stay_for_sickness_only || record[at.benefit_kind] == 0);
  if (!stays) return;
  for (const StayAddress& a : at.stay) {
    n.put_if_filled(a.street, core::AnonStreetPlaceholder(key, 0));
    n.put_if_filled(a.house, "Pop" + key);
    n.put_if_filled(a.orientation, "Ori" + key);
    n.put_if_filled(a.town, core::AnonTownPlaceholder(key, 0));
    n.mask(a.supplement, "Dodatek ");
    n.put(a.postcode, "xPSČx");
    n.country(a.country);
  }
}

}  // namespace

namespace dpn {
void AnonymiseStoredNotice(std::span<std::uint8_t, kDpnFileRecordLength> record) { anonymise(record, kOlder); }
}  // namespace dpn

namespace dpn25 {
void AnonymiseStoredNotice(std::span<std::uint8_t, kDpn25FileRecordLength> record) { anonymise(record, k2025); }
}  // namespace dpn25

}  // namespace pel::payrolldata
