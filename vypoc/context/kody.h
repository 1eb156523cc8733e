#pragma once
// Names of the codes the computation compares: the kind of employment
// relation (PRACPOMER), the processing category (KATZPRAC) and the kind of
// insurance the month's participation decides (TYPPOJISTENI).  The values
// are the stored ones; the names only say what a comparison means.

#include <cstdint>

namespace pel::vypoc {

// PRACPOMER of the master record.  Code 5, not named here, is an employment
// contract of a further kind.
namespace kPracPomer {
inline constexpr std::uint8_t PracovniPomer = 0;    // employment contract
inline constexpr std::uint8_t Dpc = 1;              // agreement on work activity
inline constexpr std::uint8_t Dpp = 2;              // agreement to perform work
inline constexpr std::uint8_t Spolecnik = 3;        // partner
inline constexpr std::uint8_t StatutarniOrgan = 4;  // member of a statutory body
inline constexpr std::uint8_t Zak = 6;              // pupil, never insured
inline constexpr std::uint8_t Jednatel = 7;         // managing director
inline constexpr std::uint8_t Pronajem = 8;         // hired-out employee
inline constexpr std::uint8_t ClenOrganu = 9;       // member of a statutory body
inline constexpr std::uint8_t DppZemedelska = 22;   // agreement to perform work of the second total
}  // namespace kPracPomer

// KATZPRAC of the master record: how the month is processed.
namespace kKatZprac {
inline constexpr std::uint8_t SRozvrhem1 = 1;  // with a working-time schedule
inline constexpr std::uint8_t SRozvrhem2 = 2;
inline constexpr std::uint8_t BezRozvrhu3 = 3;  // without a schedule
inline constexpr std::uint8_t BezRozvrhu4 = 4;
inline constexpr std::uint8_t HromadneBrigady = 9;  // mass temporary workers, taxed by withholding
}  // namespace kKatZprac

// TYPPOJISTENI: the kind of insurance of the month.
namespace kTypPojisteni {
inline constexpr std::uint8_t Zamestnani = 0;          // insured from the first crown
inline constexpr std::uint8_t MalyRozsah = 1;          // insured from the small-extent limit
inline constexpr std::uint8_t Nepojisten = 2;          // not insured
inline constexpr std::uint8_t DpcMalyRozsah = 3;       // social and health each from the limit
inline constexpr std::uint8_t SocialniOdPrvni = 5;     // social insured, health from the limit
inline constexpr std::uint8_t JenZdravotni = 6;        // health insurance only
inline constexpr std::uint8_t Dpp = 9;                 // agreement to perform work, from its own limit
}  // namespace kTypPojisteni

// An agreement to perform work of either total.
[[nodiscard]] constexpr bool JeDpp(int pracpomer) {
  return pracpomer == kPracPomer::Dpp || pracpomer == kPracPomer::DppZemedelska;
}
// Processed with a working-time schedule (1, 2) or without one (3, 4).
[[nodiscard]] constexpr bool SRozvrhem(int katzprac) {
  return katzprac == kKatZprac::SRozvrhem1 || katzprac == kKatZprac::SRozvrhem2;
}
[[nodiscard]] constexpr bool BezRozvrhu(int katzprac) {
  return katzprac == kKatZprac::BezRozvrhu3 || katzprac == kKatZprac::BezRozvrhu4;
}

// The categories whose wages come from the gross-wage records (2, 3, 9).
[[nodiscard]] constexpr bool SHrubymiMzdami(int katzprac) {
  return katzprac == kKatZprac::SRozvrhem2 || katzprac == kKatZprac::BezRozvrhu3 ||
         katzprac == kKatZprac::HromadneBrigady;
}

// An employment contract, or a partner's relation of special kind
// (SPECPRACPOM) 0 or 3: the relations that the premium discount for a shorter
// working time and the guaranteed wage look at.
[[nodiscard]] constexpr bool ZakladniPomer(int pracpomer, int specpracpom) {
  return pracpomer == kPracPomer::PracovniPomer ||
         (pracpomer == kPracPomer::Spolecnik && (specpracpom == 0 || specpracpom == 3));
}

}  // namespace pel::vypoc
