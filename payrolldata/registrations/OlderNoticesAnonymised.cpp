/*
 * Overwrites the personal data in one raw record of the older notice layout with placeholders,
 * directly in the caller's buffer. The employee number stored in the record is read first, and the
 * placeholders are built from it, from the key obtained along with it, or from fixed texts. A
 * small wrapper writes a value only where the field already holds text, so blank fields stay
 * blank. The citizenship is read before it is overwritten, because it decides the permanent
 * address.
 */
#include "payrolldata/registrations/OlderNoticesAnonymised.h"

#include <string>
#include <string_view>

#include "core/anonym/anon_placeholders.h"
#include "core/text/S_STR.h"
#include "platform/bytes/record.h"
#include "records/layouts/socpoold.h"

namespace pel::payrolldata {
namespace {

struct SocPOAnonymRecord {
  // A view of the caller's record and not a copy, so what replace writes lands there at once.
  std::span<std::uint8_t> r;

  [[nodiscard]] std::string text(std::size_t offset, std::size_t max) const {
    return core::TrimSpaces(core::AnonFieldBytes(r, offset, max));
  }
  // A field holding only spaces trims to nothing and counts as not filled.
  [[nodiscard]] bool filled(std::size_t offset, std::size_t max) const { return !text(offset, max).empty(); }
  // `bytes` are the stored bytes (placeholders built for the Kamenický code
  // page where the file keeps that one; the others are plain ASCII).
  void replace(std::size_t offset, std::size_t max, std::string_view bytes) {
    if (filled(offset, max)) core::AnonPutField(r, offset, max, bytes);
  }
};

}  // namespace

void AnonymizeSocPOOldFileRecord(std::span<std::uint8_t, kSocPOOldFileRecordLength> record) {
  using core::BuildAnonPlaceholder;
  SocPOAnonymRecord f{record};
  const std::string number = std::to_string(platform::ConstByteView(record).i32(socpoold::ID_ZAMESTNANCE));
  std::string key;
  // The key goes in empty and the surname, first name and title below use it afterwards, so this
  // call has to come before them.
  const std::string code = core::GetAnonymizedReplacement(number, key);
  const auto kam = [&](std::string_view label, int width) { return BuildAnonPlaceholder(label, number, true, width); };
  const auto plain = [&](int width) { return BuildAnonPlaceholder("", number, false, width); };

  f.replace(13, 10, core::PadRightToWidth(" ", code, 10));
  f.replace(24, 35, core::AnonSurnamePlaceholder(key, true, 28));
  f.replace(60, 100, kam("Další příjmení ", 100));
  f.replace(161, 24, core::AnonFirstNamePlaceholder(key, true, 24));
  f.replace(186, 10, core::AnonTitlePlaceholder(key, 10));
  f.replace(201, 35, core::AnonBirthNamePlaceholder(number, true, 35));
  f.replace(237, 20, core::AnonBirthPlacePlaceholder(number, true, 20));

  // The permanent address follows the citizenship, so that a foreign address
  // stays foreign. A blank citizenship is no code, and like any other code
  // than "CZ" or "US" its address becomes a Slovak one.
  const std::string citizenship = f.text(260, 2);
  if (citizenship == "CZ") {
    f.replace(383, 2, "CZ");
    f.replace(322, 11, "602 00");
    f.replace(782, 5, "Brno");
  } else if (citizenship == "US") {
    f.replace(322, 11, "94016");
    f.replace(782, 5, "SanFr");
  } else {
    // A blank citizenship stays blank here, since replace skips unfilled fields, while the filled
    // address fields still turn Slovak.
    f.replace(260, 2, "SK");
    f.replace(383, 2, "SK");
    f.replace(322, 11, "811 01");
    f.replace(782, 5, "Brati");
  }

  f.replace(264, 48, core::AnonStreetPlaceholder(number, 48));
  f.replace(313, 8, plain(8));
  f.replace(334, 48, core::AnonTownPlaceholder(number, 48));
  f.replace(386, 48, core::AnonCzechStreetPlaceholder(number, true, 48));
  f.replace(435, 8, plain(8));
  f.replace(444, 6, "111 50");
  f.replace(451, 48, core::AnonCzechTownPlaceholder(number, true, 48));
  f.replace(788, 5, "Praha");
  f.replace(521, 100, kam("Název posledního cizozemského nositele pojištění ", 100));
  f.replace(622, 48, kam("Ulice cizozemského pojištění ", 48));
  f.replace(671, 8, plain(8));
  f.replace(680, 11, "96813");
  f.replace(692, 48, "Honolulu");
  f.replace(741, 2, "US");
  // Here the number is passed as the label and the number argument is left empty, the reverse of
  // plain.
  f.replace(744, 25, BuildAnonPlaceholder(number, "", false, 25));
  f.replace(794, 50, kam("Ulice kontaktní ", 50));
  f.replace(845, 12, plain(8));
  f.replace(858, 11, "702 00");
  f.replace(870, 50, "Ostrava");
  f.replace(921, 2, "CZ");
  f.replace(924, 5, "Ostra");
  f.replace(934, 100, kam("Název současného orgánu nemocenského pojištění ", 100));
  // The text is built for a width of 100 and then cut to its first 62 bytes; a shorter one passes
  // the cut unchanged.
  f.replace(1035, 100, kam("Název předchozího orgánu nemocenského pojištění ", 100).substr(0, 62));
  f.replace(1136, 10, plain(10));
}

}  // namespace pel::payrolldata
