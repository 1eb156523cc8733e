// The employee the manual start entry offers, from his master record.
#include <gtest/gtest.h>

#include "testsupport/main/test_dirs.h"

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "records/dfd/DFDFiles.h"
#include "sickleave/manual/engine/ManualStartEmployee.h"

namespace pel::sickleave::manual {
namespace {

namespace kmen = master::kmen;

// A Czech with a permanent address and, written beside it, an address of
// stay; which one the form takes hangs on the foreigner mark alone.
void Fill(master::Type_Kmen_obj& k, bool foreigner) {
  master::FieldBytes m = k.m();
  m.set_i32(kmen::ID_ZAM, 41);
  m.set_i32(kmen::OSCIS, 1207);
  // The trailing space is deliberate: the identity test expects the surname without it.
  m.set_text(kmen::PRIJMENI, "Dvořáková ");
  m.set_text(kmen::KRESTNI, "Jana");
  // The birth number is stored in two parts, 855101 and 1234, and is expected joined as
  // 8551011234.
  m.set_text(kmen::RODNECIS1, "855101");
  m.set_text(kmen::RODNECIS2, "1234");
  m.set_date(kmen::NAROZEN, core::TYPDATUM{1, 1, 1985});
  m.set_text(kmen::ADRESAULICE, "Dlouhá");
  m.set_text(kmen::ADRESACISLO, "12");
  m.set_text(kmen::ADRESACISLOORIENTACNI, "3a");
  m.set_text(kmen::ADRESAOBEC, "Kolín");
  m.set_text(kmen::ADRESAPSC, "280 02");
  // Not "CZ", so that a country copied from the permanent address can be told from the one fixed
  // for foreigners.
  m.set_text(kmen::ADRESASTAT, "SK");
  m.set_text(kmen::POBYTCRULICE, "Krátká");
  m.set_text(kmen::POBYTCRCISLOPOP, "7");
  m.set_text(kmen::POBYTCRCISLOORI, "1");
  m.set_text(kmen::POBYTCROBEC, "Praha");
  m.set_text(kmen::POBYTCRPSC, "110 00");
  m.set_text(kmen::DRUHCINNOSTIPROCSSZS2, "ZA");
  // The only field that differs between the two fillings, so a different address can have no other
  // cause.
  m.set_u8(kmen::CIZINEC, foreigner ? 1 : 0);
}

TEST(ManualStartEmployeeOfMaster, TakesTheAddressTheForeignerMarkNames) {
  struct Case {
    bool foreigner;
    const char *street, *house, *orientation, *town, *postcode, *country;
  };
  // The two addresses share no value, so a single field taken from the wrong one fails its check.
  // The mark added to each message, 0 or 1, tells which row it was.
  for (const Case& c : {Case{false, "Dlouhá", "12", "3a", "Kolín", "280 02", "SK"},
                        Case{true, "Krátká", "7", "1", "Praha", "110 00", "CZ"}}) {
    master::Type_Kmen_obj k;
    Fill(k, c.foreigner);
    const ManualStartEmployee e = ManualStartEmployeeOf(k);
    EXPECT_EQ(e.street, c.street) << c.foreigner;
    EXPECT_EQ(e.house_number, c.house) << c.foreigner;
    EXPECT_EQ(e.orientation_number, c.orientation) << c.foreigner;
    EXPECT_EQ(e.town, c.town) << c.foreigner;
    EXPECT_EQ(e.postcode, c.postcode) << c.foreigner;
    EXPECT_EQ(e.country, c.country) << c.foreigner;
  }
}

TEST(ManualStartEmployeeOfMaster, CarriesTheIdentityAndLinksTheRecord) {
  master::Type_Kmen_obj k;
  Fill(k, false);
  const ManualStartEmployee e = ManualStartEmployeeOf(k);
  EXPECT_EQ(e.id, 41);
  EXPECT_EQ(e.personal_number, 1207);
  EXPECT_EQ(e.surname, "Dvořáková");
  EXPECT_EQ(e.first_name, "Jana");
  EXPECT_EQ(e.birth_number, "8551011234");
  EXPECT_EQ(e.birth_date, "01.01.1985");
  EXPECT_EQ(e.activity_type, "ZA");
  // Compares addresses: the result has to point at this very record, not at a copy.
  EXPECT_EQ(e.master, &k);
  // No personal-data record: no contacts.
  EXPECT_EQ(e.telephone, "");
  EXPECT_EQ(e.email, "");
}

TEST(ManualStartEmployeeOfMaster, ContactsComeFromThePersonalRecord) {
  // The descriptions are loaded before the first item is set by its key, and freed only after the
  // employee has been built.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  master::Type_Pers_obj p;
  // Of the two contact items it is the value in PE_KU01 that has to come back as the telephone;
  // the e-mail is read from PE010.
  ASSERT_TRUE(p.SetItemByKey("PE_KT01", "4"));
  ASSERT_TRUE(p.SetItemByKey("PE_KU01", "777123456"));
  ASSERT_TRUE(p.SetItemByKey("PE010", "jana@firma.cz"));
  master::Type_Kmen_obj k;
  Fill(k, false);
  // `p` is declared before `k` and so outlives the record that is linked to it.
  k.SetPersonalRecord(&p);
  const ManualStartEmployee e = ManualStartEmployeeOf(k);
  records::FreeDfdFiles();
  // The contacts are strings of the result's own, so they can still be checked after the
  // descriptions have been freed.
  EXPECT_EQ(e.telephone, "777123456");
  EXPECT_EQ(e.email, "jana@firma.cz");
}

}  // namespace
}  // namespace pel::sickleave::manual
