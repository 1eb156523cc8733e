#pragma once
// Deductions from the wage of one employee (SRAZKY_ZE_MZDY, declared in
// steps_deductions.h).
//
// One TSrazkyZeMzdy lives for one call: it holds the working elements of the
// master record's deduction rows, the deduction base, the non-seizable amount
// and the two thirds, and runs the kinds in their legal order: personal
// bankruptcy, or current maintenance, insolvency advance, maintenance
// arrears and other preferential claims out of the second third, then
// everything by order out of the first third and a tax refund for an
// execution; then union dues, meal vouchers, one-off deductions of the month
// and the contractual deductions of the rows out of what is left, and the
// write-back into the rows with one line of MZ_SRAZ.DTA per deduction.
//
// Amounts are whole crowns.  The working sums are 64-bit so that a damaged
// row cannot wrap them; whatever is stored (the paid wage, the month's
// deduction sums, the rows, the print lines) is narrowed with the run's
// checked arithmetic, which ends the run on an overflow.

#include <array>
#include <cstdint>

#include "kontroly/files/KmenVeta.h"

namespace pel::vypoc {
class TRunContext;
}

namespace pel::vypoc::srazky {

// POLESRAZ: one element per active deduction row.
struct TPrvekSrazky {
  std::uint8_t INDVETY = 0;  // 0-based row of MZ.SR
  std::uint8_t PORADI = 0;
  std::uint8_t DRUH = 0;
  std::int64_t ZUSTATEK = 0;   // balance being worked on
  std::int64_t KESRAZENI = 0;  // instalment due this month
  std::int64_t UHRADA = 0;     // deducted this month
  bool POSLEDNI = false;       // the row's balance reached 0 this month
};

inline constexpr int kRadku = 50;

class TSrazkyZeMzdy {
 public:
  explicit TSrazkyZeMzdy(TRunContext& ctx);

  // The whole order of work for the current employee.
  void Proved();

  // ---- the frame ----
  void VYPOCET_ZAKLADNY_SRAZEK();
  // The paid wage decreases and the month's sum of the kind (1 ... 90) grows.
  void SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(std::int64_t dif, int kod_srazky);

  // ---- statutory deductions ----
  void VYPOCET_BEZNEHO_VYZIVNEHO();
  void VYPOCET_SRAZKY_ZALOHY_INSOLVENCE();
  void VYPOCET_NEDOPLATKU_VYZIVNEHO();
  void VYPOCET_OSTATNICH_PREDNOSTNICH_SRAZEK();
  void VYPOCET_SRAZEK_DLE_PORADI();
  void VRATKA_DANE_NA_EXEKUCI();
  void OSOBNIBANKROT();

  // ---- the rest of the paid wage ----
  void VYPOCET_SRAZKY_ODBORUM();
  void SRAZKA_STRAVENEK();
  void JEDNORAZOVE_SRAZKY();
  // One deduction from the item variables of the context (KODODCH, KCODCH,
  // VERITEL, KODPRIJ, KODVYSTB).
  void VYPOCET_JEDNORAZOVE_SRAZKY();
  void VYPOCET_OSTATNICH_SRAZEK();
  void ZAPIS_DO_POLE_SRAZEK_VE_VETE_PRACOVNIKA();

  // ---- working data ----
  std::array<TPrvekSrazky, kRadku> POLESRAZ{};
  int POCETPRVKU = 0;  // elements filled from the start

  std::int64_t ZAKLAD1 = 0;
  std::int64_t NEZABCASTKA = 0;
  std::int64_t NEUPLATNENANEZABCASTKA = 0;
  std::int64_t TRETINA1 = 0;
  std::int64_t TRETINA2 = 0;
  std::int64_t BEZOMEZENI = 0;
  std::int64_t VYZIVNEBEZNE = 0;
  std::int64_t VYZIVNENEDOPL = 0;
  std::int64_t VYZIVNECELK = 0;
  std::int64_t ZAKLPODPFOND = 0;
  std::int64_t ODSTUPNECELK = 0;
  std::int64_t ODSTUPNEPOCMES = 0;
  int POCETEXEKUCI = 0;

  bool ZAKONSRAZKY = false;
  bool OSTATPREDNOSTSR = false;
  bool VYKONROZHODNUTI = false;
  bool ZALOHAINS = false;
  bool OSTATNISRAZKY = false;
  bool SRAZKYZE2TRETIN = false;

 private:
  void VycistiPrvky();
  void POSLEDNI_NEDOPLATEK(TPrvekSrazky& p);
  void ZaverecneZpravy();
  [[nodiscard]] std::int64_t DluhBankrotu();

  TRunContext& ctx_;
  kontroly::TKmenVeta mz_;
};

// Kinds 15, 17, 24, 74, 75, 76: contributions booked as deductions; they
// carry no balance.
[[nodiscard]] constexpr bool JePrispevek(int druh) {
  return druh == 15 || druh == 17 || druh == 24 || druh == 74 || druh == 75 || druh == 76;
}
// Kinds 3 ... 10, 12 ... 26, 28 ... 44, 61 ... 90: the kinds that make a row
// one of the other deductions.
[[nodiscard]] constexpr bool JeOstatniSrazka(int druh) {
  return (druh >= 3 && druh <= 10) || (druh >= 12 && druh <= 26) || (druh >= 28 && druh <= 44) ||
         (druh >= 61 && druh <= 90);
}
// The statutory kinds that a row of the master record can hold, with the
// insolvency advance.
[[nodiscard]] constexpr bool JeZakonnaSrazka(int druh) {
  return druh == 1 || druh == 2 || druh == 11 || druh == 27 || druh == 59;
}

}  // namespace pel::vypoc::srazky
