#include "core/anonym/anon_placeholders.h"

#include <algorithm>
#include <cstring>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::core {

namespace {

constexpr int kKamenicky = 2;

AnonReplacementMaps*& maps_slot() {
  static AnonReplacementMaps* maps = nullptr;
  return maps;
}

std::string xs(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

}  // namespace

std::string BuildAnonPlaceholder(std::string_view label, std::string_view number, bool kamenicky,
                                 int width, std::string_view index_text) {
  std::string out(label);
  const std::string index = TrimSpaces(index_text);
  if (!index.empty() && index != "0") out += std::string(index_text) + " ";
  out += number;
  // Padding before the conversion: the code table has one byte per character,
  // so the width is the same, and the UTF-8 helpers never split a character.
  if (width > 0) out = PadRightToWidth(" ", out, width);
  if (kamenicky) out = FromUtf8(kKamenicky, out);
  return out;
}

std::string AnonFirstNamePlaceholder(std::string_view number, bool kamenicky, int width,
                                     std::string_view index_text) {
  return BuildAnonPlaceholder("Jméno", number, kamenicky, width, index_text);
}
std::string AnonSurnamePlaceholder(std::string_view number, bool kamenicky, int width,
                                   std::string_view index_text) {
  return BuildAnonPlaceholder("Příjmení", number, kamenicky, width, index_text);
}
std::string AnonTitlePlaceholder(std::string_view number, int width) {
  return BuildAnonPlaceholder("Tit.", number, false, width);
}
std::string AnonBirthNamePlaceholder(std::string_view number, bool kamenicky, int width) {
  return BuildAnonPlaceholder("Rodné Jméno ", number, kamenicky, width);
}
std::string AnonBirthPlacePlaceholder(std::string_view number, bool kamenicky, int width) {
  return BuildAnonPlaceholder("Místo narození ", number, kamenicky, width);
}
std::string AnonStreetPlaceholder(std::string_view number, int width) {
  return BuildAnonPlaceholder("Ulice", number, false, width);
}
std::string AnonTownPlaceholder(std::string_view number, int width) {
  return BuildAnonPlaceholder("Obec", number, false, width);
}
std::string AnonCzechStreetPlaceholder(std::string_view number, bool kamenicky, int width) {
  return BuildAnonPlaceholder("ČrUlice", number, kamenicky, width);
}
std::string AnonCzechTownPlaceholder(std::string_view number, bool kamenicky, int width) {
  return BuildAnonPlaceholder("ČrObec", number, kamenicky, width);
}

std::string AnonResponsiblePersonPlaceholder(bool kamenicky, int width) {
  return BuildAnonPlaceholder("Odpovědná osoba", "", kamenicky, width);
}
std::string AnonPhonePlaceholder(int width) {
  return BuildAnonPlaceholder("123 456 789", "", false, width);
}
std::string AnonEmailPlaceholder(int width) {
  return BuildAnonPlaceholder("jan.novak@priklad.cz", "", false, width);
}

bool AnonFieldFilled(std::span<const std::uint8_t> record, std::size_t offset, std::size_t max) {
  return !TrimSpaces(AnonFieldBytes(record, offset, max)).empty();
}

std::string AnonFieldBytes(std::span<const std::uint8_t> record, std::size_t offset, std::size_t max) {
  const std::size_t length = std::min<std::size_t>(record[offset], max);
  return std::string(reinterpret_cast<const char*>(record.data() + offset + 1), length);
}

void AnonPutField(std::span<std::uint8_t> record, std::size_t offset, std::size_t max, std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), max);
  record[offset] = static_cast<std::uint8_t>(length);
  std::uint8_t* text = record.data() + offset + 1;
  std::memcpy(text, bytes.data(), length);
  std::memset(text + length, 0, max - length);
}

void AnonPutField1250(std::span<std::uint8_t> record, std::size_t offset, std::size_t max, std::string_view utf8) {
  AnonPutField(record, offset, max, FromUtf8(CodeTable::Windows1250, utf8));
}

std::string MaskNonSpaceChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = utf8_next(text, i);
    out += c == U' ' ? ' ' : 'x';
  }
  return out;
}

std::string AnonTaxpayerSurnameMask() { return xs(10); }
std::string AnonTaxpayerFirstNameMask() { return xs(5); }
std::string AnonTaxpayerTitleMask() { return xs(3); }
std::string AnonTaxpayerCompanyNameMask() { return xs(10); }
std::string AnonTaxpayerStreetMask() { return xs(5); }
std::string AnonTaxpayerPostCodeMask() { return "xxx xx"; }
std::string AnonTaxpayerOrientationNumberMask() { return xs(2); }
int AnonTaxpayerHouseNumberMask() { return 99999; }
std::string AnonTaxpayerTownMask() { return "xxxxxxxxxx xxxxx"; }
std::string AnonRepresentativeSurnameMask() { return xs(10); }
std::string AnonRepresentativeFirstNameMask() { return xs(5); }
std::string AnonTaxAdviserNumberMask() { return xs(8); }
std::string AnonRepresentativeCompanyIdMask() { return xs(8); }
std::string AnonRepresentativeCompanyNameMask() { return xs(10); }
std::string AnonAuthorisedPersonSurnameMask() { return xs(10); }
std::string AnonAuthorisedPersonFirstNameMask() { return xs(5); }
std::string AnonAuthorisedPersonRelationMask() { return xs(9); }
std::string AnonCompilerSurnameMask() { return xs(10); }
std::string AnonCompilerFirstNameMask() { return xs(5); }
std::string AnonCompilerTitleMask() { return xs(3); }
std::string AnonCompilerPhoneMask() { return "xxx xxx xxx"; }
std::string AnonCompilerEmailMask() { return xs(5) + "@" + xs(10) + ".cz"; }

std::string AnonTaxFilingMask(std::string_view field) {
  struct Mask {
    std::string_view field;
    std::string (*mask)();
  };
  static constexpr Mask kMasks[] = {
      {"FU_PRIJMENI", AnonTaxpayerSurnameMask},
      {"FU_JMENO", AnonTaxpayerFirstNameMask},
      {"FU_TITUL", AnonTaxpayerTitleMask},
      {"FU_NAZEVPRAVNICKE", AnonTaxpayerCompanyNameMask},
      {"FU_ULICE", AnonTaxpayerStreetMask},
      {"FU_PSC", AnonTaxpayerPostCodeMask},
      {"FU_CISLOORIENTACNI", AnonTaxpayerOrientationNumberMask},
      {"FU_NAZEVOBCEMESTSKECASTI", AnonTaxpayerTownMask},
      {"FU_ZASTPRIJMENI", AnonRepresentativeSurnameMask},
      {"FU_ZASTJMENO", AnonRepresentativeFirstNameMask},
      {"FU_ZASTEVCISDANPOR", AnonTaxAdviserNumberMask},
      {"FU_ZASTICPRAVNICKE", AnonRepresentativeCompanyIdMask},
      {"FU_ZASTNAZEVPRAVNICKE", AnonRepresentativeCompanyNameMask},
      {"FU_OPRAVOSPRIJMENI", AnonAuthorisedPersonSurnameMask},
      {"FU_OPRAVOSJMENO", AnonAuthorisedPersonFirstNameMask},
      {"FU_OPRAVOSVZTAH", AnonAuthorisedPersonRelationMask},
      {"FU_SESTOSPRIJMENI", AnonCompilerSurnameMask},
      {"FU_SESTOSJMENO", AnonCompilerFirstNameMask},
      {"FU_SESTOSTITUL", AnonCompilerTitleMask},
      {"FU_SESTOSTELEFON", AnonCompilerPhoneMask},
      {"FU_SESTOSEMAIL", AnonCompilerEmailMask},
  };
  for (const Mask& m : kMasks)
    if (m.field == field) return m.mask();
  return {};
}

const AnonReplacementMaps* CurrentAnonReplacementMaps() { return maps_slot(); }
AnonReplacementMaps* CurrentAnonReplacementMapsForUpdate() { return maps_slot(); }

AnonReplacementMaps* SetAnonReplacementMaps(AnonReplacementMaps* maps) {
  AnonReplacementMaps* previous = maps_slot();
  maps_slot() = maps;
  return previous;
}

std::string AnonPersonKey(std::string_view employee_number) {
  if (const AnonReplacementMaps* maps = maps_slot()) {
    const auto it = maps->AnonPersonMap.find(employee_number);
    if (it != maps->AnonPersonMap.end()) return it->second;
  }
  return std::string(employee_number) + "e";
}

std::string GetAnonymizedReplacement(std::string_view employee_number, std::string& person_key) {
  person_key = AnonPersonKey(employee_number);
  if (const AnonReplacementMaps* maps = maps_slot()) {
    const auto it = maps->AnonBirthNumberMap.find(person_key);
    if (it != maps->AnonBirthNumberMap.end()) return it->second;
  }
  return "XXXXXXXXXX";
}

}  // namespace pel::core
