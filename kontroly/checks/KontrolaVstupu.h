#pragma once
// The rules of the checks of the month's input (action 223): the 25 rules
// on one monthly item, the five rules on the master record, the continuity
// of the absence dates and the days before the entry into work. The rules
// read plain values and answer a finding; writing the protocol is the
// walk's (MonthInputChecks).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/PeriodRecords.h"

namespace pel::kontroly {

struct TMzdyNdxVeta;

// TABULKAKODUCHYBMESPOLU and TABULKAKODUCHYBKMENU, in the order they run.
inline constexpr std::array<int, 25> kPravidlaMespolu = {200, 210, 220, 230, 231, 240, 241, 242, 243,
                                                        244, 245, 247, 248, 249, 250, 251, 252, 253,
                                                        254, 255, 260, 270, 271, 272, 273};
inline constexpr std::array<int, 5> kPravidlaKmene = {3991, 3992, 3993, 3994, 3995};

// What one rule reported (the console's check reporter): RETURN 0 after an
// error, POVCHYBA 1 after a warning; the text of the last report stays.
struct TVysledekKontroly {
  bool RETURN = true;
  bool POVCHYBA = false;
  std::string text;
  void Chyba(std::string t) {
    RETURN = false;
    text = std::move(t);
  }
  void Upozorneni(std::string t) {
    text = std::move(t);
    RETURN = true;
    POVCHYBA = true;
  }
  // A line is written for an error or a warning.
  [[nodiscard]] bool Nalez() const { return !RETURN || POVCHYBA; }
};

// What the rules read of the run.
struct TKontrolaBehu {
  int rok = 0;
  int mes = 0;
  int dni = 0;      // days of the processed month
  int pracdni = 0;  // working days of the processed month
  std::uint8_t MODIFIKACEVYPOCTU = 0;
  std::uint8_t NAROKSICKDAYS = 0;
  std::uint8_t TYPSICKDAYS = 0;
  std::uint8_t ZVYHSONE1 = 0;
  std::uint8_t ZVYHSONE2 = 0;
  std::uint8_t SAZBA3SMENAPROC = 0;
  std::uint8_t SAZBA4SMENAPROC = 0;
  std::uint8_t SAZBANOCPROC = 0;
  std::uint8_t SAZBADELENASMPROC = 0;
  // Statutory values of the processed year: the most hours of an agreement
  // to complete a job (hundredths of an hour) and the hourly minimum wage by
  // pension code (hundredths of a crown).
  std::int32_t MAXHODDOHODY = 0;
  std::function<std::int32_t(std::uint8_t)> ZAKMINMZDAHOD;
};

// The state of one employee's check, cleared for each employee.
struct TKontrolaZamestnance {
  std::array<std::uint8_t, 32> DNYMESICE{};  // [1..31]
  bool INDZP = false;
  bool INDPOKRNEM = false;
  std::uint16_t KODPOKRNEM = 0;
  double HODDOH = 0;  // hours of deviations 36
};

// What an item rule looks at besides the item.
struct TKontextPolozky {
  const TKontrolaBehu& beh;
  const TKmenVeta& mz;
  const TMzdyNdxVeta& entry;      // the employee's list entry
  // Whether an employee id is in the run's list.
  std::function<bool(std::int32_t)> zname_id;
  const TVetaRozvrhu& kl;          // the month schedule
};

// The item's class: 'M' wage item, 'S' deduction, 'O' deviation.
// KONTRMESP: one item rule on one item.
[[nodiscard]] TVysledekKontroly KONTRMESP(int pravidlo, char trida, const TVetaMesp& item, const TKontextPolozky& k);

// What a deviation tells of the employee after its rules (the sickness
// continuing from the previous month, the average earnings needed, the
// hours of agreements).
// predchozi_denkon: DENKON of the deviation before it (for a start of 33).
void ZatridOdchylku(const TVetaMesp& item, int predchozi_denkon, const TKontextPolozky& k, TKontrolaZamestnance& zam);

// KONTRKMEN: one master rule (3991-3995); has_items: the employee has items
// this month.
[[nodiscard]] TVysledekKontroly KONTRKMEN(int pravidlo, const TKontrolaBehu& beh, const TKmenVeta& mz,
                                          const TKontrolaZamestnance& zam, bool has_items);

// A finding of the continuity check: check number and text.
struct TNalezNavaznosti {
  int cislo = 0;
  std::string text;
};
// KONTROLANAVAZNOSTIDATUMU over the employee's deviations in sorted order.
[[nodiscard]] std::vector<TNalezNavaznosti> KONTROLANAVAZNOSTIDATUMU(const std::vector<TVetaMesp>& odchylky,
                                                                     int katzprac, int dni);

// Check 3996: true when a day between the start of employment and the entry
// into work has neither a deviation nor a free day. kl is the month
// schedule; odchylky the employee's deviations.
[[nodiscard]] bool Kontrola3996(const TKontrolaBehu& beh, const TKmenVeta& mz, const TVetaRozvrhu& kl,
                                const std::vector<TVetaMesp>& odchylky, TKontrolaZamestnance& zam);

// MESICNIODCHYLKA: a deviation bound to days of the month.
[[nodiscard]] bool MESICNIODCHYLKA(int code);

}  // namespace pel::kontroly
