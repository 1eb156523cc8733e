/*
 * Builds the fixed-width text parts from which sort keys and case keys are joined, and gives the
 * Czech display texts for notice and benefit kinds. No function keeps state; each result depends
 * on the arguments alone. The padding lets a plain text comparison put digits in the order of
 * their values.
 */
#include "sickleave/records/NoticeKeys.h"

#include <cstdio>
#include <string>

#include "core/text/S_STR.h"

namespace pel::sickleave {

bool IsKnownKindByte(std::uint8_t kind) {
  return kind <= kKindCancellation ||
         (kind >= kKindDeletedOffset && kind <= kKindDeletedOffset + kKindCancellation) ||
         (kind >= kKindReplacedOffset && kind <= kKindReplacedOffset + kKindCancellation);
}

// " 123 " becomes fifteen zeros and "123", so numbers that differ only in outer blanks or leading
// zeros give the same key.
std::string ZeroPadTo18(std::string_view text) {
  std::string t = core::TrimSpaces(text);
  if (t.size() >= 18) return t.substr(0, 18);
  return std::string(18 - t.size(), '0') + t;
}

// Unlike ZeroPadTo18 this does not cut: an identifier of more than 38 characters keeps its full
// length.
std::string PaddedNotificationId(std::string_view id) {
  const std::string t = core::TrimSpaces(id);
  return t.size() >= 38 ? t : std::string(38 - t.size(), '0') + t;
}

std::string KindDigits(int kind) {
  char out[8];
  std::snprintf(out, sizeof out, "%03d", kind % 1000);
  return out;
}

// 0x07E80305 gives "20240305". The remainders hold the year to four digits and month and day to
// two, so the width is eight for any value.
std::string PackedDateDigits(std::uint32_t packed) {
  if (packed == 0) return "00000000";
  char out[16];
  std::snprintf(out, sizeof out, "%04u%02u%02u", (packed >> 16) % 10000, ((packed >> 8) & 0xFF) % 100,
                (packed & 0xFF) % 100);
  return out;
}

std::string FormatPostcode(std::string_view text) {
  std::string t;
  // Dropping the blanks first makes "11000" and "110 00" come out alike.
  for (char c : text)
    if (c != ' ') t += c;
  if (t.size() == 5) t.insert(3, " ");
  return t;
}

std::string KindName(int kind) {
  switch (kind) {
    case 1: return "vzniku";
    case 2: return "trvání";
    case 3: return "ukončení";
    case 5: return "změna";
    case 6: return "storno";
    default: return {};
  }
}

std::string KindCaption(int kind) {
  switch (kind) {
    case 1: return "Vznik";
    case 2: return "Trvání";
    case 3: return "Ukončení";
    case 5: return "Změna";
    case 6: return "Storno";
    default: return {};
  }
}

std::string NoticeKindName(int kind, int corrected_kind) {
  if (kind != kKindChange) return KindCaption(kind);
  switch (corrected_kind) {
    case kKindStart: return "Oprava Vzniku";
    case kKindEnd: return "Oprava Ukončení";
    case kKindChange: return "Oprava Změny";
    default: return "Změna";
  }
}

std::string BenefitName(int benefit_kind) {
  switch (benefit_kind) {
    case 2: return "Ošetřovné";
    case 3: return "Peněžitá pomoc v mateřství";
    case 5: return "Otcovská";
    case 6: return "Dlouhodobé ošetřovné";
    default: return {};
  }
}

std::string PersonRole(int benefit_kind) {
  switch (benefit_kind) {
    case 2:
    case 6: return "Ošetrovaná osoba";
    case 3: return "Pojištěnka";
    case 5: return "Dítě";
    default: return {};
  }
}

}  // namespace pel::sickleave
