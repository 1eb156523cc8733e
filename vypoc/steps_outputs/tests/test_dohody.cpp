// Agreements: the weekly hours of an agreement to perform work, the missing
// health insurer and the birth-number checks in the run's protocol.
#include <gtest/gtest.h>

#include <vector>

#include "vypoc/steps_outputs/tests/outputs_test_support.h"
#include "vypoc/steps_outputs/steps_outputs.h"

namespace pel::vypoc::outputs_test {
namespace {

void Datum(kontroly::TKmenVeta mz, const master::Field& d, const master::Field& m, const master::Field& r,
           core::TYPDATUM v) {
  mz.set_u8(d, v.DEN);
  mz.set_u8(m, v.MES);
  mz.set_u16(r, v.ROK);
}

TEST(AgreementWeeklyHours, FromTheHoursOfTheYear) {
  struct Case {
    const char* name;
    int rok, mes;
    core::TYPDATUM nastup, vystup, skutvystup;
    std::int32_t hodiny, tpd_minq;
    std::int32_t tpd_q, hodiny_po;
    const char* instr;
    const char* hodnota;
  };
  const core::TYPDATUM nic{0, 0, 0};
  const std::vector<Case> cases = {
      {"all year", 2026, 2, {1, 1, 2020}, nic, nic, 150000, 0, 28749, 150000, nullptr, ""},
      {"capped at 12 hours a day and 40 a week", 2026, 2, {1, 2, 2026}, {6, 2, 2026}, {5, 2, 2026}, 20000, 0, 40000,
       6000, "Ukončená dohoda o provedení práce", " 40.00"},
      {"ended on 1 January", 2026, 2, {1, 6, 2025}, {1, 1, 2026}, {31, 12, 2025}, 5000, 12345, 12345, 5000,
       "Ukončená dohoda o provedení práce - zadejte skutečný týdenní úvazek ", ""},
      {"from March, whole months", 2026, 3, {1, 3, 2026}, nic, nic, 43480, 0, 10000, 43480, nullptr, ""},
      {"leaving without hours", 2026, 2, {1, 1, 2025}, {1, 3, 2026}, {28, 2, 2026}, 0, 0, 0, 0,
       "Ukončená dohoda o provedení práce - chybí odpracované hodiny ", ""},
      {"within April 2026, a share of the month", 2026, 4, {4, 4, 2026}, {20, 4, 2026}, {19, 4, 2026}, 4348, 0, 19011,
       4348, "Ukončená dohoda o provedení práce", " 19.01"},
      {"within May 2026, one month", 2026, 5, {4, 5, 2026}, {20, 5, 2026}, {19, 5, 2026}, 4348, 0, 10000, 4348,
       "Ukončená dohoda o provedení práce", " 10.00"},
      {"started in December", 2025, 12, {10, 12, 2025}, nic, nic, 4348, 0, 10000, 4348, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(c.rok, c.mes);
    kontroly::TKmenVeta mz = m.mz();
    mz.set_u8(kmen::PRACPOMER, 2);
    Datum(mz, kmen::NASTUPD, kmen::NASTUPM, kmen::NASTUPR, c.nastup);
    Datum(mz, kmen::VYSTUPD, kmen::VYSTUPM, kmen::VYSTUPR, c.vystup);
    mz.set_date(kmen::SKUTVYSTUP, c.skutvystup);
    mz.set_u8(kmen::VYSTMES, c.vystup.ROK != 0 && c.vystup.MES == c.mes ? 1 : 0);
    if (c.vystup.ROK != 0 && c.skutvystup.MES == c.mes) mz.set_u8(kmen::VYSTMES, 1);
    mz.set_i32(kmen::AKTDOHODAODPRHOD, c.hodiny);
    mz.set_i32(kmen::TPD_MINQ, c.tpd_minq);
    mz.set_i32(kmen::TPD_Q, 777);
    VYPOCETTYDENNIHOUVAZKUDPP(m.ctx());
    EXPECT_EQ(mz.i32(kmen::TPD_Q), c.tpd_q);
    EXPECT_EQ(mz.i32(kmen::AKTDOHODAODPRHOD), c.hodiny_po);
    const auto instr = m.Instructions();
    if (c.instr == nullptr) {
      EXPECT_TRUE(instr.empty());
    } else {
      ASSERT_EQ(instr.size(), 1u);
      EXPECT_EQ(instr[0].text, c.instr);
      EXPECT_EQ(instr[0].k1, c.hodnota);
    }
  }
}

TEST(AgreementChecks, MissingInsurerAndBirthNumber) {
  struct Case {
    const char* name;
    int pojistovna;
    int pohlavi, den, mes, rok;
    const char* rc1;
    const char* rc2;
    int cizinec, kat;
    std::vector<std::pair<std::string, std::string>> lines;  // number, text
  };
  const std::string limit = "DPP: příjem překročil stanovenou mez, zadejte kód ZP (  12000Kč > 11999Kč)";
  const std::vector<Case> cases = {
      {"woman, valid number", 111, 1, 5, 3, 1990, "905305", "0006", 0, 1, {}},
      {"woman, number of a man", 111, 1, 5, 3, 1990, "900305", "0006", 0, 1,
       {{"3114", "DPP: rodné číslo neodpovídá datu narození"}}},
      {"wrong check digit", 111, 1, 5, 3, 1990, "905305", "0007", 0, 1,
       {{"3114", "DPP: chybná druhá část rodného čísla"}}},
      {"nine digits pass on the first part", 111, 0, 31, 12, 1953, "531231", "999", 0, 1, {}},
      {"no insurer", 0, 1, 5, 3, 1990, "905305", "0006", 0, 1, {{"3285", limit}}},
      {"no insurer, wrong number", 99, 1, 5, 3, 1990, "900305", "0006", 0, 1,
       {{"3285", limit}, {"3114", "DPP: rodné číslo neodpovídá datu narození"}}},
      {"foreigner", 111, 1, 5, 3, 1990, "", "", 1, 1, {}},
      {"mass temporary work", 111, 1, 5, 3, 1990, "", "", 0, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(2026, 2);
    kontroly::TKmenVeta mz = m.mz();
    mz.set_u8(kmen::POJISTOVNA, static_cast<std::uint8_t>(c.pojistovna));
    mz.set_u8(kmen::POHLAVI, static_cast<std::uint8_t>(c.pohlavi));
    mz.set_u8(kmen::NAROZEND, static_cast<std::uint8_t>(c.den));
    mz.set_u8(kmen::NAROZENM, static_cast<std::uint8_t>(c.mes));
    mz.set_u16(kmen::NAROZENR, static_cast<std::uint16_t>(c.rok));
    mz.set_text_bytes(kmen::RODNECIS1, Mesic::Ulozeny(c.rc1));
    mz.set_text_bytes(kmen::RODNECIS2, Mesic::Ulozeny(c.rc2));
    mz.set_u8(kmen::CIZINEC, static_cast<std::uint8_t>(c.cizinec));
    mz.set_u8(kmen::KATZPRAC, static_cast<std::uint8_t>(c.kat));
    ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(m.ctx(), "DPP", 12000, 11999);
    const auto lines = m.Protokol();
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text(payrolldata::chyby::OSCIS), "   107");
      EXPECT_EQ(lines[i].text(payrolldata::chyby::CISLO), c.lines[i].first);
      EXPECT_EQ(lines[i].text(payrolldata::chyby::NAZEV), c.lines[i].second);
    }
  }
}

TEST(AgreementChecks, NoProtocolOutsideRunModeOne) {
  Mesic m(2026, 2);
  m.mz().set_u8(kmen::POJISTOVNA, 0);
  m.ctx().files.CHYBY.reset();
  EXPECT_NO_THROW(ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(m.ctx(), "DPČ", 5000, 4499));
}

}  // namespace
}  // namespace pel::vypoc::outputs_test
