#pragma once
// Replacement texts of an anonymised copy of a company's data. Every record
// anonymiser of the suite takes its placeholders from here, so that every
// file of the copy names one person the same way, and its replacement birth
// numbers from the run's maps (AnonReplacementMaps), which the master-file
// anonymiser fills before any other file is copied.
//
// Texts are UTF-8 unless the conversion flag asks for the Kamenický code page:
// then the result is the single-byte text as the caller stores it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace pel::core {

// label + (index text and a space when the index text, trimmed, is neither
// empty nor "0") + number; with `kamenicky` converted to code table 2; with a
// width above 0 padded with spaces and cut to exactly that many characters.
[[nodiscard]] std::string BuildAnonPlaceholder(std::string_view label, std::string_view number,
                                               bool kamenicky, int width,
                                               std::string_view index_text = {});

// ---- numbered placeholders ---------------------------------------------------
[[nodiscard]] std::string AnonFirstNamePlaceholder(std::string_view number, bool kamenicky,
                                                   int width, std::string_view index_text = {});
[[nodiscard]] std::string AnonSurnamePlaceholder(std::string_view number, bool kamenicky,
                                                 int width, std::string_view index_text = {});
[[nodiscard]] std::string AnonTitlePlaceholder(std::string_view number, int width);
[[nodiscard]] std::string AnonBirthNamePlaceholder(std::string_view number, bool kamenicky,
                                                   int width);
[[nodiscard]] std::string AnonBirthPlacePlaceholder(std::string_view number, bool kamenicky,
                                                    int width);
[[nodiscard]] std::string AnonStreetPlaceholder(std::string_view number, int width);
[[nodiscard]] std::string AnonTownPlaceholder(std::string_view number, int width);
[[nodiscard]] std::string AnonCzechStreetPlaceholder(std::string_view number, bool kamenicky,
                                                     int width);
[[nodiscard]] std::string AnonCzechTownPlaceholder(std::string_view number, bool kamenicky,
                                                   int width);

// ---- fixed placeholders --------------------------------------------------------
[[nodiscard]] std::string AnonResponsiblePersonPlaceholder(bool kamenicky, int width);
[[nodiscard]] std::string AnonPhonePlaceholder(int width);
[[nodiscard]] std::string AnonEmailPlaceholder(int width);

// Every character but the space becomes a lower-case "x"; length and spaces stay.
[[nodiscard]] std::string MaskNonSpaceChars(std::string_view text);

// ---- masks of the persons of the company's tax-office filings -----------------
[[nodiscard]] std::string AnonTaxpayerSurnameMask();
[[nodiscard]] std::string AnonTaxpayerFirstNameMask();
[[nodiscard]] std::string AnonTaxpayerTitleMask();
[[nodiscard]] std::string AnonTaxpayerCompanyNameMask();
[[nodiscard]] std::string AnonTaxpayerStreetMask();
[[nodiscard]] std::string AnonTaxpayerPostCodeMask();
[[nodiscard]] std::string AnonTaxpayerOrientationNumberMask();
[[nodiscard]] int AnonTaxpayerHouseNumberMask();
[[nodiscard]] std::string AnonTaxpayerTownMask();
[[nodiscard]] std::string AnonRepresentativeSurnameMask();
[[nodiscard]] std::string AnonRepresentativeFirstNameMask();
[[nodiscard]] std::string AnonTaxAdviserNumberMask();
[[nodiscard]] std::string AnonRepresentativeCompanyIdMask();
[[nodiscard]] std::string AnonRepresentativeCompanyNameMask();
[[nodiscard]] std::string AnonAuthorisedPersonSurnameMask();
[[nodiscard]] std::string AnonAuthorisedPersonFirstNameMask();
[[nodiscard]] std::string AnonAuthorisedPersonRelationMask();
[[nodiscard]] std::string AnonCompilerSurnameMask();
[[nodiscard]] std::string AnonCompilerFirstNameMask();
[[nodiscard]] std::string AnonCompilerTitleMask();
[[nodiscard]] std::string AnonCompilerPhoneMask();
[[nodiscard]] std::string AnonCompilerEmailMask();
// The mask of a tax-filing text field by its field name ("FU_PRIJMENI"); empty
// for a field without one (the house number's mask is a number).
[[nodiscard]] std::string AnonTaxFilingMask(std::string_view field);

// ---- length-prefixed text fields of a stored record --------------------------
// A field is a length byte followed by room for `max` single-byte characters.
// Whether the field's text, trimmed, is not empty: only such fields are replaced.
[[nodiscard]] bool AnonFieldFilled(std::span<const std::uint8_t> record, std::size_t offset, std::size_t max);
// The field's stored bytes (at most `max`).
[[nodiscard]] std::string AnonFieldBytes(std::span<const std::uint8_t> record, std::size_t offset,
                                         std::size_t max);
// Stores the bytes, cut to `max`, and zeroes the rest of the field: the
// bytes of a longer old text past the new length would otherwise keep the
// person's name in the anonymised copy.
void AnonPutField(std::span<std::uint8_t> record, std::size_t offset, std::size_t max, std::string_view bytes);
// The same for a UTF-8 text, stored in Windows-1250.
void AnonPutField1250(std::span<std::uint8_t> record, std::size_t offset, std::size_t max, std::string_view utf8);

// ---- replacement maps of one anonymisation run --------------------------------
// Numbers are decimal texts without leading zeros.
struct AnonReplacementMaps {
  std::map<std::string, std::string, std::less<>> AnonPersonMap;       // employee -> person key
  std::map<std::string, std::string, std::less<>> AnonBirthNumberMap;  // person key -> birth number
  // The ten digits of every birth number given to an employee in the run.
  std::set<std::string, std::less<>> AnonUsedBirthNumbers{};
  // A child's old birth number (both parts, no "/") -> its new ten digits, so
  // that a child named in two parents' records gets one new number.
  std::map<std::string, std::string, std::less<>> AnonChildBirthNumberMap{};
};

// The maps of the running anonymisation (nullptr: none runs). The run's owner
// installs them before the first file and removes them after the last.
[[nodiscard]] const AnonReplacementMaps* CurrentAnonReplacementMaps();
// The same for the master-file anonymiser, which fills them.
[[nodiscard]] AnonReplacementMaps* CurrentAnonReplacementMapsForUpdate();
AnonReplacementMaps* SetAnonReplacementMaps(AnonReplacementMaps* maps);

// Installs maps for the lifetime of the scope and puts the previous ones back.
class AnonRunScope {
 public:
  explicit AnonRunScope(AnonReplacementMaps& maps) : previous_(SetAnonReplacementMaps(&maps)) {}
  ~AnonRunScope() { SetAnonReplacementMaps(previous_); }
  AnonRunScope(const AnonRunScope&) = delete;
  AnonRunScope& operator=(const AnonRunScope&) = delete;

 private:
  AnonReplacementMaps* previous_;
};

// The person key of an employee number; a number the map lacks (or no run)
// gives the number followed by "e", a key no birth number is stored under.
[[nodiscard]] std::string AnonPersonKey(std::string_view employee_number);
// The replacement birth number of the employee's person; "XXXXXXXXXX" when
// the person has none. Sets the person key as AnonPersonKey gives it.
[[nodiscard]] std::string GetAnonymizedReplacement(std::string_view employee_number,
                                                   std::string& person_key);

}  // namespace pel::core
