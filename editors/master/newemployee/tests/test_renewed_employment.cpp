#include <gtest/gtest.h>

#include <string>

#include "editors/master/newemployee/RenewedEmployment.h"
#include "master/kmen/KmenLayout.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
namespace sr = pel::master::sr_row;
namespace pp = pel::master::pp_row;
namespace sleva = pel::master::sleva_row;
using pel::master::KmenImage;
using pel::master::Member;

bool same_date(core::TYPDATUM a, core::TYPDATUM b) { return a.DEN == b.DEN && a.MES == b.MES && a.ROK == b.ROK; }

// An ended employment with something in every group the reset touches.
KmenImage EndedEmployment() {
  KmenImage img;
  auto m = img.m();
  m.set_text(kmen::PRIJMENI, "Stálý");
  m.set_i32(kmen::ID_ZAM, 150);
  m.set_u8(kmen::PRACSTAV, 8);
  m.set_u8(kmen::EINDIKACEZRUSENEVETY, 2);
  m.set_u8(kmen::PRACPOMER, 1);
  m.set_u8(kmen::SPECPRACPOM, 5);
  m.set_date(kmen::NASTUP, {1, 3, 2020});
  m.set_date(kmen::VSTUP, {2, 3, 2020});
  m.set_date(kmen::VYSTUP, {1, 1, 2026});
  m.set_date(kmen::SKUTVYSTUP, {31, 12, 2025});
  m.set_i32(kmen::SOUBEHOSCIS_ID, 120);
  m.set_u8(kmen::TARIFTRIDA, 3);
  m.set_i32(kmen::KZAM, 41);
  m.set_i32(kmen::MZDZAKLAD, 25000);
  m.set_i32(kmen::ZALOHA, 3000);
  m.set_i32(kmen::ZALOHAVYPL, 2500);
  m.set_i16(kmen::SKUTUVAZEK, 3750);
  m.set_i16(kmen::ZAKONUVAZEK, 3800);
  m.set_u8(kmen::MESP, 2);
  m.set_i32(kmen::MZLPOSMINROK, 9);
  m.set_i32(kmen::MZLPOSMINROK_A, 9, 4);
  m.set_u8(Member(kmen::PP, 1, pp::DRUH), 89);
  m.set_i32(Member(kmen::PP, 1, pp::SAZBA), 500);
  m.set_u8(Member(kmen::PP, 2, pp::DRUH), 5);
  for (int i = 0; i < 14; ++i) {
    m.set_i32(kmen::VYMZAKLNP, 1000 + i, i);
    m.set_u8(kmen::KDNYPRUMNP, 30, i);
  }
  m.set_u8(Member(kmen::SR, 3, sr::DRUH), 22);
  m.set_u8(Member(kmen::SR, 3, sr::PORADI), 4);
  m.set_u8(Member(kmen::SR, 5, sr::DRUH), 7);
  m.set_u8(Member(kmen::SR, 5, sr::PORADI), 2);
  m.set_u8(Member(kmen::SLEVANADETI, 1, sleva::ODMES), 1);
  m.set_u16(Member(kmen::SLEVANADETI, 1, sleva::ODROK), 2025);
  m.set_u16(Member(kmen::SLEVANADETI, 1, sleva::DOROK), 2030);
  return img;
}

TEST(RenewedEmployment, TheEndedRelationBecomesThePreviousOneAndItsOwnItemsAreCleared) {
  struct Case {
    const char* name;
    int month;
    int variant;
    bool archive;
    bool bases_kept;       // the first 13 sick-pay bases
    bool tariff_kept;      // 4a, 4b, 6a
    bool supplement_kept;  // the permanent supplement of wage item 89
    int kept_order;        // the order of the bank transfer row afterwards
    std::string markers;
  };
  const Case cases[] = {
      {"January after an end on 31 December", 1, 0, false, true, false, false, 99, "--XXXXXXXXXXXX"},
      {"February", 2, 0, false, false, false, false, 99, "---XXXXXXXXXXX"},
      {"variant 31 keeps the tariff and item 89", 5, 31, false, false, true, true, 99, "------XXXXXXXX"},
      {"from the archive, variant 31", 5, 31, true, false, false, false, 0, "------XXXXXXXX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KmenImage img = EndedEmployment();
    TRenewalCompany company;
    company.weekly_hours = 4000;
    company.variant_code = c.variant;
    company.month = c.month;
    company.year = 2026;
    ResetForRenewedEmployment(img, c.archive, company);
    const auto m = img.m();

    EXPECT_EQ(m.text(kmen::PRIJMENI), "Stálý");
    EXPECT_EQ(m.i32(kmen::ID_ZAM), 150);
    EXPECT_EQ(m.u8(kmen::PRACSTAV), 0);
    EXPECT_EQ(m.u8(kmen::EINDIKACEZRUSENEVETY), 0);
    EXPECT_EQ(m.u8(kmen::PREDCHCIN), 1);
    EXPECT_EQ(m.u8(kmen::PREDCHSPECCIN), 5);
    EXPECT_EQ(m.u8(kmen::PRACPOMER), 0);
    EXPECT_EQ(m.u8(kmen::SPECPRACPOM), 0);
    EXPECT_TRUE(same_date(m.date(kmen::PREDNAST), {1, 3, 2020}));
    EXPECT_TRUE(same_date(m.date(kmen::SKUTPREDVYST), {31, 12, 2025}));
    EXPECT_TRUE(same_date(m.date(kmen::PREDVYST), {1, 1, 2026}));
    EXPECT_TRUE(same_date(m.date(kmen::PREDCHVSTUP), {2, 3, 2020}));
    for (const pel::master::Field* f : {&kmen::NASTUP, &kmen::VSTUP, &kmen::VYSTUP, &kmen::SKUTVYSTUP})
      EXPECT_TRUE(core::IsEmptyDate(m.date(*f))) << f->name;
    EXPECT_EQ(m.i32(kmen::SOUBEHOSCIS_ID), 0);
    EXPECT_EQ(m.i32(kmen::MZDZAKLAD), 0);
    EXPECT_EQ(m.i32(kmen::ZALOHA), 0);
    EXPECT_EQ(m.i32(kmen::ZALOHAVYPL), 0);
    // The actual week starts empty and the legal one is the company's.
    EXPECT_EQ(m.i16(kmen::SKUTUVAZEK), 0);
    EXPECT_EQ(m.i16(kmen::ZAKONUVAZEK), 4000);
    EXPECT_EQ(m.u8(kmen::MESP), 0);
    EXPECT_EQ(m.i32(kmen::MZLPOSMINROK), 0);
    EXPECT_EQ(m.i32(kmen::MZLPOSMINROK_A, 4), 0);
    EXPECT_EQ(m.u8(kmen::TARIFTRIDA), c.tariff_kept ? 3 : 0);
    EXPECT_EQ(m.i32(kmen::KZAM), c.tariff_kept ? 41 : 0);
    EXPECT_EQ(m.u8(Member(kmen::PP, 1, pp::DRUH)), c.supplement_kept ? 89 : 0);
    EXPECT_EQ(m.i32(Member(kmen::PP, 1, pp::SAZBA)), c.supplement_kept ? 500 : 0);
    EXPECT_EQ(m.u8(Member(kmen::PP, 2, pp::DRUH)), 0);
    EXPECT_EQ(m.i32(kmen::VYMZAKLNP, 0), c.bases_kept ? 1000 : 0);
    EXPECT_EQ(m.i32(kmen::VYMZAKLNP, 12), c.bases_kept ? 1012 : 0);
    EXPECT_EQ(m.u8(kmen::KDNYPRUMNP, 12), c.bases_kept ? 30 : 0);
    EXPECT_EQ(m.i32(kmen::VYMZAKLNP, 13), 0);
    EXPECT_EQ(m.u8(kmen::KDNYPRUMNP, 13), 0);
    EXPECT_EQ(m.u8(kmen::PRODLRO_M), c.month);
    EXPECT_EQ(m.u16(kmen::PRODLRO_R), 2025);
    EXPECT_EQ(m.u8(Member(kmen::SR, 3, sr::DRUH)), 22);
    EXPECT_EQ(m.u8(Member(kmen::SR, 3, sr::PORADI)), c.kept_order);
    EXPECT_EQ(m.u8(Member(kmen::SR, 5, sr::PORADI)), 0);
    EXPECT_EQ(m.u8(Member(kmen::SLEVANADETI, 1, sleva::ODMES)), 0);
    EXPECT_EQ(m.u16(Member(kmen::SLEVANADETI, 1, sleva::ODROK)), 0);
    EXPECT_EQ(m.u16(Member(kmen::SLEVANADETI, 1, sleva::DOROK)), 0);
    std::string markers;
    for (int j = 0; j < 14; ++j)
      markers += static_cast<char>(m.u8(Member(kmen::SLEVANADETI, 12, sleva::MESVYSEDANZVYH), j));
    EXPECT_EQ(markers, c.markers);
  }
}

TEST(RenewedEmployment, DeductionVariants11And91KeepTheirOrderOutsideTheArchive) {
  for (const int variant : {11, 91}) {
    for (const bool archive : {false, true}) {
      SCOPED_TRACE(std::to_string(variant) + (archive ? " archive" : ""));
      KmenImage img = EndedEmployment();
      TRenewalCompany company;
      company.deduction_variant = variant;
      ResetForRenewedEmployment(img, archive, company);
      EXPECT_EQ(img.m().u8(Member(kmen::SR, 3, sr::PORADI)), archive ? 0 : 4);
      EXPECT_EQ(img.m().u8(Member(kmen::SR, 5, sr::PORADI)), archive ? 0 : 2);
    }
  }
}

}  // namespace
}  // namespace pel::editors::master
