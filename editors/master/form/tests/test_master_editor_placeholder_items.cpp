// The controls whose captions name keys that definition file 1 does not
// know: each shows and saves the master record's field it stands for,
// which the file keeps under a placeholder key.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <string>

#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "params/files/S_Soubor.h"
#include "records/controls/DFDEdit.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;

class EditorPlaceholderItems : public ::testing::Test {
 protected:
  EditorPlaceholderItems() { (void)qt_test_app(); }
  EditorCompany company;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
};

// Each control is enabled and bound to the field its caption describes,
// page by page; a control on a neighbouring field would show and save
// another value.
TEST_F(EditorPlaceholderItems, EachControlIsBoundToTheFieldItShows) {
  TF_Aktualizace_kmene f;
  struct Case {
    const char* control;
    const char* field;
  };
  for (const Case c : {
           // Basic data and wages.
           Case{"cb_TypZamestnani", "TYPZAMSP"},
           Case{"cb_PremCasKod_1", "PREMCASKOD"},
           Case{"cb_PremCasKod_2", "PREMCASKODII"},
           Case{"cb_SkladbaMezd", "SKLADBAMZD"},
           Case{"cb_PozVzdelani", "POZADOVANEVZDELANI"},
           Case{"cb_NKZP", "POSTAVENIVZAM"},
           Case{"ne_ZPSHod1", "ZPS_HOD"},
           // Holiday and sickness: the weekly hours of each month.
           Case{"ne_TydenUvazVMes_01", "TYDENUVAZVMES"},
           Case{"ne_TydenUvazVMes_12", "TYDENUVAZVMES"},
           // Average earnings.
           Case{"ne_TPDAktQ", "TPD_Q"},
           Case{"ne_TPDnasQ", "TPD_NASLQ"},
           Case{"ne_StalaMzdaMes", "STALAMZDAMES"},
           Case{"ne_PrumKontoPD", "PRUMKONTOPD"},
           Case{"de_AkceDeti_Datum_1", "NAHRPRACVOLNOAKCEDETI[1].DATUM"},
           Case{"de_AkceDeti_Datum_7", "NAHRPRACVOLNOAKCEDETI[7].DATUM"},
           Case{"ne_AkceDeti_Kc_4", "NAHRPRACVOLNOAKCEDETI[4].KC"},
           Case{"ne_AkceDeti_hod_3", "NAHRPRACVOLNOAKCEDETI_HOD"},
           // Totals: the records of employment.
           Case{"cb_PracPrVZ", "BLIZURCPPV"},
           // Deductions.
           Case{"ne_VydajeISbankrot", "BANKROT[0].VYDAJEIS"},
           Case{"yn_BankrotSrazetBonus", "BANKROTSRAZETBONUS"},
           Case{"ne_MesUpravaZaklNezabavitelneCastky", "MESUPRAVAZAKLNEZABAVITELNECAST"},
           // Children and the supporting person.
           Case{"cb_SlevaViceDeti", "SLEVAVICEDETI"},
           Case{"DE_JmenoVO", "KRESTNIVO"},
           Case{"DE_RC1VO", "RODNECIS1VO"},
           Case{"DE_RC2VO", "RODNECIS2VO"},
           Case{"DE_NarozenVO", "DATNARVO"},
           Case{"DE_SpecVO", "TYPPVO"},
           // Foreigner.
           Case{"CB_KodStatCizinecCPP", "KODSTATCIZINEC"},
           // JMHZ data.
           Case{"DFDDateEdit_DatRegJMHZ", "JMHZDATREG"},
           Case{"DFDStrEdit_IDRegJMHZ", "JMHZIDREG"},
           Case{"DFDDateEdit_DatOdhlJMHZ", "JMHZDATODHL"},
           Case{"DFDStrEdit_IDOdhlJMHZ", "JMHZIDODHL"},
           Case{"DFDDateEdit_DatPredRegJMHZ", "DATUMPREDREGISTRACE"},
           Case{"DFDStrEdit_IDPredRegJMHZ", "GUIDPREDREGISTRACE"},
           Case{"DFDDateEdit_JinyDuchodD1", "JINYDUCHOD1OD"},
           Case{"cb_FU_KodMistoVykonuZUJobceSkutecne", "FU_KODMISTOVYKONUZUJOBCESKUTEC"},
           Case{"CbZadostAPZ", "ZADOSTAPZ"},
       }) {
    SCOPED_TRACE(c.control);
    auto* w = f.findChild<QWidget*>(c.control);
    auto* bound = dynamic_cast<records::TDfdBound*>(w);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(records::DefName(bound->Spec().Definition()), c.field);
    EXPECT_TRUE(w->isEnabled());
  }
  // The current period of the sick-pay bases is shown and not typed.
  for (const Case c : {Case{"cb_KdnyPrumNP_13", "KDNYPRUMNP[13]"}, Case{"ne_VymZaklNP_13", "VYMZAKLNP[13]"}}) {
    SCOPED_TRACE(c.control);
    auto* w = f.findChild<QWidget*>(c.control);
    auto* bound = dynamic_cast<records::TDfdBound*>(w);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(records::DefName(bound->Spec().Definition()), c.field);
    EXPECT_FALSE(w->isEnabled());
  }
}

// The stored values reach their controls (elements of the arrays in their
// own columns, hours in hours over the stored hundredths), and a save
// stores what the clerk changed and keeps the rest.
TEST_F(EditorPlaceholderItems, StoredValuesAreShownAndAChangeIsSaved) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
  {
    auto stream = pel::master::TKmenStream::CreateForUpdate(company.master_path(), 0);
    pel::master::KmenImage stored;
    ASSERT_TRUE(stream->ReadRawRecord(stored, 1));
    pel::master::KmenImage image = pel::master::MasterRecordFromFile(stored, -1);
    auto m = image.m();
    m.set_i32(kmen::ZPS_HOD, 1234);
    m.set_i32(kmen::TPD_Q, 4000);
    m.set_i32(kmen::TPD_NASLQ, 3750);
    m.set_i32(kmen::STALAMZDAMES, 31000);
    m.set_i32(kmen::PRUMKONTOPD, 21050);
    m.set_i32(kmen::MESUPRAVAZAKLNEZABAVITELNECASTKY, 700);
    for (int month = 1; month <= 12; ++month) m.set_num(kmen::TYDENUVAZVMES, 3000 + 100 * month, month);
    for (int day = 1; day <= 7; ++day) m.set_num(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 50 * day, day);
    m.set_text(kmen::JMHZIDREG, "REG-77");
    m.set_i32(kmen::VYMZAKLNP, 45600, 13);
    m.set_num(pel::master::Member(kmen::BANKROT, 0, pel::master::bankrot::VYDAJEIS), 1210);
    ASSERT_TRUE(stream->WriteRawRecord(pel::master::MasterRecordToFile(image), 1));
  }
  params::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  const auto number = [&](const char* name) {
    auto* edit = f.findChild<records::TDFDNumEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    return edit != nullptr ? edit->Value() : -1.0;
  };
  struct Shown {
    const char* control;
    double value;
  };
  for (const Shown s : {Shown{"ne_ZPSHod1", 1234}, Shown{"ne_TPDAktQ", 4000}, Shown{"ne_TPDnasQ", 3750},
                        Shown{"ne_StalaMzdaMes", 31000}, Shown{"ne_PrumKontoPD", 21050},
                        Shown{"ne_MesUpravaZaklNezabavitelneCastky", 700}, Shown{"ne_TydenUvazVMes_01", 31.0},
                        Shown{"ne_TydenUvazVMes_04", 34.0}, Shown{"ne_TydenUvazVMes_12", 42.0},
                        Shown{"ne_AkceDeti_hod_1", 0.5}, Shown{"ne_AkceDeti_hod_7", 3.5},
                        Shown{"ne_VymZaklNP_13", 45600}, Shown{"ne_VydajeISbankrot", 1210}}) {
    EXPECT_DOUBLE_EQ(number(s.control), s.value) << s.control;
  }
  EXPECT_EQ(f.findChild<QLineEdit*>("DFDStrEdit_IDRegJMHZ")->text(), "REG-77");
  // The months only show the hours the months were computed with.
  EXPECT_TRUE(f.findChild<QLineEdit*>("ne_TydenUvazVMes_02")->isReadOnly());

  f.findChild<records::TDFDNumEdit*>("ne_ZPSHod1")->SetAsInteger(2222);
  f.findChild<records::TDFDNumEdit*>("ne_AkceDeti_hod_2")->SetValue(1.25);
  EXPECT_DOUBLE_EQ(number("ne_AkceDeti_hod_2"), 1.25);
  f.findChild<QLineEdit*>("DFDStrEdit_IDOdhlJMHZ")->setText("ODHL-5");
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().i32(kmen::ZPS_HOD), 2222);
  EXPECT_EQ(saved.m().i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 2), 125);
  EXPECT_EQ(saved.m().i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 3), 150);
  EXPECT_EQ(saved.m().text(kmen::JMHZIDODHL), "ODHL-5");
  EXPECT_EQ(saved.m().text(kmen::JMHZIDREG), "REG-77");
  EXPECT_EQ(saved.m().i32(kmen::TPD_NASLQ), 3750);
  EXPECT_EQ(saved.m().i16(kmen::TYDENUVAZVMES, 12), 4200);
  EXPECT_EQ(saved.m().i32(kmen::STALAMZDAMES), 31000);
  EXPECT_EQ(saved.m().i32(kmen::VYMZAKLNP, 13), 45600);
  f.close();
}

}  // namespace
}  // namespace pel::editors::master
