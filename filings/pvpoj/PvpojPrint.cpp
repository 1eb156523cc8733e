/*
 * Turns a statement record into the texts of the printed form. The position in the returned vector
 * is the report's parameter number, so reordering the assignments is harmless but changing an
 * index moves a text to another place on the form. Nothing is calculated here; totals print as the
 * record holds them.
 */
#include "filings/pvpoj/PvpojPrint.h"

#include <cstdio>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "records/builtin/registration_code_tables.h"

namespace pel::filings::pvpoj {

std::vector<std::string> PvpojPrintParameters(const TPvpSPRec& r) {
  using R = TPvpSPRec;
  // Amounts are signed 32-bit fields and counts unsigned 16-bit ones. An offset given to the wrong
  // helper would read the wrong bytes. 1234567 prints as "1 234 567".
  auto amount = [&r](std::size_t offset) { return core::InsertThousandsSpaces(std::to_string(r.I32(offset))); };
  auto count = [&r](std::size_t offset) { return core::InsertThousandsSpaces(std::to_string(r.U16(offset))); };
  std::vector<std::string> p(kPvpojPrintParameters);
  p[0] = r.Text(R::kNazev);
  p[1] = r.Text(R::kUlice);
  p[2] = r.Text(R::kCisloDomu);
  p[3] = r.Text(R::kObec);
  // Printed without grouping, as is the year, because it is an identifier and not an amount.
  p[4] = std::to_string(r.I32(R::kIC));
  p[5] = r.Text(R::kVs);
  p[6] = r.Text(R::kBankaCisloUctu);
  p[7] = r.Text(R::kPrijmeni);
  p[8] = r.Text(R::kJmeno);
  char month[8];
  // May gives "05". The buffer holds any 8-bit value with its terminator.
  std::snprintf(month, sizeof month, "%02u", unsigned{r.U8(R::kMesic)});
  p[9] = month;
  p[10] = core::DateToDotText(r.Date(R::kDatumVyplneni));
  p[11] = r.Text(R::kEmail);
  p[12] = r.Text(R::kNazevOSSZ);
  p[13] = r.Text(R::kPSC);
  const std::string code = r.Text(R::kStat);
  std::string country;
  p[14] = records::CountryNameByCode(code, country) ? country : code;
  p[15] = std::to_string(r.U16(R::kRok));
  p[16] = amount(R::kPojistneZamestnance);
  p[17] = amount(R::kBezniZaklad);
  p[18] = amount(R::kBezniPojistne);
  p[19] = amount(R::kPojistneCelkem);
  p[20] = r.Text(R::kTelefon);
  p[21] = count(R::kSlevaZamestnavatelePocet);
  p[22] = amount(R::kSlevaZamestnavatele);
  p[23] = amount(R::kPojistneUhrada);
  p[24] = amount(R::kZachranariZaklad);
  p[25] = amount(R::kZachranariPojistne);
  p[26] = amount(R::kZamestnavatelCelkem);
  p[27] = amount(R::kSlevaZamestnavateleZaklad);
  p[28] = amount(R::kRizikZaklad);
  p[29] = amount(R::kRizikPojistne);
  p[30] = count(R::kZamestnanciPocet);
  p[31] = amount(R::kZamestnanciZaklad);
  p[32] = amount(R::kZamestnanciSlevy);
  return p;
}

}  // namespace pel::filings::pvpoj
