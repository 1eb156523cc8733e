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

// MODIFIKACEVYPOCTU of the company parameters: a client's variant of the
// computation, one number; each switches the rules named beside it.
namespace kModifikace {
// Hours of the shift and in total stay as the schedule gives them; the work tickets do not replace them.
inline constexpr std::uint8_t HodinyZRozvrhu = 1;
// Union dues from the basic wage items 10-16, 18 and 19 alone.
inline constexpr std::uint8_t OdboryZeZakladnichMezd = 3;
// The personal bonus of categories 2 and 3 from all hours of the month.
inline constexpr std::uint8_t OsobniOhodnoceniZeVsechHodin = 4;
// The weekend supplement from the hourly wage instead of the average.
inline constexpr std::uint8_t SobotaNedeleZHodinoveMzdy = 7;
// As OsobniOhodnoceniZeVsechHodin.
inline constexpr std::uint8_t OsobniOhodnoceniZeVsechHodin2 = 12;
// The shift hours are the schedule's less the hours of compensated absence.
inline constexpr std::uint8_t HodinySmenyBezNahrad = 14;
// Weekend hours of the work tickets count as overtime of the third rate.
inline constexpr std::uint8_t SobotaNedeleJakoPrescas = 15;
// Deduction kind 14 is a rate of the support-fund base.
inline constexpr std::uint8_t PodpurnyFondProcentem = 20;
// A percentage bonus is computed from the item's entered amount, which leaves the averages.
inline constexpr std::uint8_t PremieZeZadaneCastky = 22;
// An exit in the month clears the hours of additional holiday.
inline constexpr std::uint8_t VystupRusiDodatkovouDovolenou = 23;
// Overtime beyond the yearly limit is paid as a reward.
inline constexpr std::uint8_t PrescasNadLimitJakoOdmena = 24;
// The bonus base includes the personal bonus.
inline constexpr std::uint8_t PremieVcetneOsobnihoOhodnoceni = 26;
// An entered gross wage (item 30) is reduced by the computed basic wage.
inline constexpr std::uint8_t ZadanaHrubaMzda = 27;
// Bonuses 32, 33 and 35 enter the averages by their periods.
inline constexpr std::uint8_t PremieDoPrumeruPoObdobich = 29;
// The disability credit and the child discounts are not applied.
inline constexpr std::uint8_t BezSlevNaInvalidituADeti = 30;
// The fixed overtime amount of the master record reduces the wage instead.
inline constexpr std::uint8_t SnizeniMzdyMistoPevnehoPrescasu = 32;
// Categories 1 and 4 also take the wage items of an employee out of employment.
inline constexpr std::uint8_t PolozkyMimoPracStav = 34;
// The client's own rules for renumerations of items 42 and 66, paid leave under the collective agreement,
// substitute work, taxable benefits, contribution warnings and the 3 % contributions.
inline constexpr std::uint8_t RenumeraceAPrispevky = 38;
// The personal bonus is folded into the wage; contribution warnings for M88 and M89.
inline constexpr std::uint8_t OsobniOhodnoceniVeMzde = 40;
// The bonus base leaves out the overtime wage; supplement 72 from the shift hours.
inline constexpr std::uint8_t PremieBezPrescasu = 41;
// The personal bonus from the shift hours; its overtime part goes to the overtime base.
inline constexpr std::uint8_t OsobniOhodnoceniZeSmeny = 44;
// Item 13 of the permanent items is a tariff item.
inline constexpr std::uint8_t TarifniPolozka13 = 47;
// No taxable part of benefits is computed.
inline constexpr std::uint8_t BezZdanitelnychBenefitu = 48;
// The monthly bonus base is the basic wage for monthly and mixed wage systems.
inline constexpr std::uint8_t PremieZeZakladniMzdy = 51;
// The per-day supplement counts paid public holidays.
inline constexpr std::uint8_t PriplatekVcetneSvatku = 52;
// Worked days of the work tickets add their kind-of-work days.
inline constexpr std::uint8_t DnyZDruhuPrace = 53;
// A supplement is cut only after more than 14 days of absence.
inline constexpr std::uint8_t KraceniPriplatkuNad14Dnu = 54;
// Sick-days pay by department, the monthly bonus from MZDZAKLAD and the warning on a loyalty bonus in a whole
// month of sickness.
inline constexpr std::uint8_t VernostniBonus = 55;
// The public-holiday hours of a monthly wage are paid as other wage.
inline constexpr std::uint8_t SvatekMesicniMzdyJakoOstatni = 57;
// Sick days are paid at the hourly wage.
inline constexpr std::uint8_t ZdravotniVolnoZHodinoveMzdy = 58;
// A special relation of kind 4 is insured as small extent.
inline constexpr std::uint8_t ZvlastniPomer4MalyRozsah = 60;
// Standby is paid at least 25 Kč an hour.
inline constexpr std::uint8_t PohotovostAlespon25Kc = 62;
// Contributions stop after 180 days of unpaid leave or sickness; bonus 8 raises the first monthly bonus.
inline constexpr std::uint8_t PrispevkyDoLimitu180Dnu = 63;
// Contributions 88 and 89 by the ZOVARID rule.
inline constexpr std::uint8_t Prispevek88_89Zovarid = 64;
}  // namespace kModifikace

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
