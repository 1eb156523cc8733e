// The new-employee entry form: what it refuses (each refusal puts the user
// back on the field), the record it prepares, the choices it offers by the
// company's employees, and the counts of people matching what is typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "core/codepages/code_pages.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/F_NovZam.h"
#include "editors/master/listactions/ListActions.h"
#include "params/users/user_rights.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/engine/TableDispatch.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "ui/tests/qt_test_app.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;

class NewEmployeeForm : public ::testing::Test {
 protected:
  NewEmployeeForm() {
    (void)qt_test_app();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .status = 1, .ppos = 1},
                             {.id = 102, .number = 2, .surname = "Bílá", .status = 24, .ppos = 2},
                             {.id = 103, .number = 3, .surname = "Cibulka", .status = 1, .ppos = 3, .concurrent = 1}},
                            103);
    list = company.OpenList();
    for (int i = 0; i < list->Count(); ++i) {
      auto* e = list->ItemAs<pel::master::Type_Kmen_obj>(i);
      e->m().set_text(kmen::RODNECIS1, std::to_string(750100 + i));
      e->m().set_text(kmen::RODNECIS2, "1234");
    }
    input.masters = list.get();
    company.WriteParamFile();
    input.units = {{10, "Dílna"}, {20, "Sklad"}};
    input.functions = {{1, "Soustružník"}};
  }
  ~NewEmployeeForm() override { params::ResetCompanyParams(); }
  EditorCompany company;
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  TNewEmployeeFormInput input;
};

TEST_F(NewEmployeeForm, RefusesWhatIsMissingOrTakenAndPutsTheUserBackOnTheField) {
  struct Case {
    const char* name;
    const char* number;
    const char* surname;
    const char* first;
    const char* start;
    int code;
    std::string told;
  };
  const Case cases[] = {
      {"no personal number", "0", "Nová", "Eva", "", 1, "Chyba: Není vyplněno osobní číslo"},
      {"a personal number in use", "2", "Nová", "Eva", "", 1, "Chyba: Dané osobní číslo již existuje:\r2 Bílá Jan"},
      {"no surname", "9", "", "Eva", "", 2, "Chyba: Není vyplněno příjmení"},
      {"no first name", "9", "Nová", " ", "", 3, "Chyba: Není vyplněno Jméno"},
      {"an impossible start date", "9", "Nová", "Eva", "31.02.2026", 4, ""},
      {"everything needed", "9", "Nová", "Eva", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    company.host().clear();
    TF_ZavZam f(input);
    f.ne_OsCis->setText(c.number);
    f.se_Prijmeni->setText(QString::fromUtf8(c.surname));
    f.se_Krestni->setText(QString::fromUtf8(c.first));
    f.de_Nastup->setText(c.start);
    EXPECT_EQ(f.ValidateAndBuildRecord(), c.code);
    if (!c.told.empty()) {
      EXPECT_EQ(company.Messages(), std::vector<std::string>{c.told});
    } else if (c.code == 0) {
      EXPECT_TRUE(company.Messages().empty());
    }
  }
}

TEST_F(NewEmployeeForm, ANewEmployeeWithOnlyTheFirstPartOfHisBirthNumberGetsHisBirthDateAndSex) {
  TF_ZavZam f(input);
  f.ne_OsCis->setText("999999");
  f.se_Prijmeni->setText(QString::fromUtf8("Nováková"));
  f.se_Krestni->setText("Eva");
  f.se_RodneCis1->setText("855101");
  f.cb_Utvar->setCurrentIndex(1);
  f.de_Nastup->setText("1.5.2026");
  ASSERT_EQ(f.ValidateAndBuildRecord(), 0) << ::testing::PrintToString(company.Messages());
  const auto m = f.HandOver().m();
  EXPECT_EQ(m.i32(kmen::OSCIS), 999999);
  EXPECT_EQ(m.i32(kmen::UTVAR), 20);
  EXPECT_EQ(m.i32(kmen::PROFESE), 1);
  EXPECT_EQ(m.text(kmen::PRIJMENI), "Nováková");
  EXPECT_EQ(m.text(kmen::JMENOIDX), "Nováková Eva");
  EXPECT_EQ(m.text(kmen::RODNECIS1), "855101");
  EXPECT_EQ(m.text(kmen::RODNECIS2), "");
  EXPECT_EQ(m.date(kmen::NAROZEN), (core::TYPDATUM{1, 1, 1985}));
  EXPECT_EQ(m.u8(kmen::POHLAVI), 1);
  EXPECT_EQ(m.date(kmen::NASTUP), (core::TYPDATUM{1, 5, 2026}));
  EXPECT_EQ(m.i32(kmen::ID_ZAM), 0);
}

TEST_F(NewEmployeeForm, TheChoicesFollowTheCompanysEmployeesAndAConcurrentOneStartsOnTheCurrentEmployee) {
  input.current_id = 101;
  TF_ZavZam f(input);
  EXPECT_TRUE(f.rb_NovyZam->isChecked());
  EXPECT_TRUE(f.rb_NovySoubeh->isEnabled());
  EXPECT_TRUE(f.rb_NovyOpakovany->isEnabled());
  EXPECT_FALSE(f.rb_NovyZArchivu->isEnabled());
  f.se_Prijmeni->setText("Typed");
  f.rb_NovySoubeh->click();
  EXPECT_EQ(f.NewEntryKind(), kEntryConcurrent);
  EXPECT_EQ(f.L_OsCisHpOppIDarc->text(), QString::fromUtf8("Osobní číslo hlavního pracovního poměru"));
  // Only the active employee who is not himself a concurrent one.
  ASSERT_EQ(f.cb_OsCisHpOppIDarc->count(), 1);
  EXPECT_EQ(f.cb_OsCisHpOppIDarc->currentText(), "1...Adam Jan");
  EXPECT_EQ(f.se_Prijmeni->text(), "Adam");
  EXPECT_FALSE(f.se_Prijmeni->isEnabled());
  EXPECT_TRUE(f.gb_VyhledanoZavest->isHidden());
  f.ne_OsCis->setText("50");
  ASSERT_EQ(f.ValidateAndBuildRecord(), 0);
  EXPECT_EQ(f.HandOver().m().i32(kmen::SOUBEHOSCIS_ID), 101);
  EXPECT_EQ(f.HandOver().m().text(kmen::PRIJMENI), "Adam");
  EXPECT_EQ(f.SourceId(), 101);
  // Back to a new employee: what was typed is there again.
  f.rb_NovyZam->click();
  EXPECT_EQ(f.se_Prijmeni->text(), "Typed");

  f.rb_NovyOpakovany->click();
  ASSERT_EQ(f.cb_OsCisHpOppIDarc->count(), 1);
  EXPECT_EQ(f.cb_OsCisHpOppIDarc->currentIndex(), -1);

  // Nobody active and no ended employment: neither choice is offered.
  pel::master::TExtObjectListKmen none;
  input.masters = &none;
  TF_ZavZam empty(input);
  EXPECT_FALSE(empty.rb_NovySoubeh->isEnabled());
  EXPECT_FALSE(empty.rb_NovyOpakovany->isEnabled());
}

TEST_F(NewEmployeeForm, TypingCountsThePeopleWhoMatchInEachSet) {
  struct Case {
    const char* birth1;
    const char* birth2;
    const char* surname;
    std::array<int, 3> counts;
    const char* caption;
  };
  const Case cases[] = {
      {"7501", "", "", {1, 1, 0}, " Počty zam. dle RČ1 "},
      {"750101", "", "", {0, 1, 0}, " Počty zam. dle RČ1 "},
      {"", "234", "", {1, 1, 0}, " Počty zam. dle RČ2 "},
      {"", "", "ad", {1, 0, 0}, " Počty zam. dle Příjmení "},
      {"", "", "", {0, 0, 0}, " Počty zaměstnanců dle kritérií "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.birth1) + "/" + c.birth2 + "/" + c.surname);
    TF_ZavZam f(input);
    f.se_Prijmeni->setText(c.surname);
    f.se_RodneCis1->setText(c.birth1);
    f.se_RodneCis2->setText(c.birth2);
    emit f.se_RodneCis2->textEdited(f.se_RodneCis2->text());
    EXPECT_EQ(f.Counts(), c.counts);
    EXPECT_EQ(f.gb_VyhledanoZavest->title(), QString::fromUtf8(c.caption));
    EXPECT_EQ(f.L_SoubehPocetVyskytu->text(), QString::number(c.counts[0]) + " zam.");
    EXPECT_EQ(f.b_SoubehUkazat->isEnabled(), c.counts[0] > 0);
  }
}

TEST_F(NewEmployeeForm, ShowAndChooseTakesThePersonPickedInTheSelection) {
  struct Case {
    const char* what;
    bool pick;  // the row action ran on the only row
  };
  for (const Case& c : {Case{"picked", true}, Case{"closed without a pick", false}}) {
    SCOPED_TRACE(c.what);
    TF_ZavZam f(input);
    f.se_Prijmeni->setText("ad");
    emit f.se_Prijmeni->textEdited(f.se_Prijmeni->text());
    ASSERT_TRUE(f.b_SoubehUkazat->isEnabled());
    tableview::TRolTexts shown;
    std::string code;
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      code = s.Form->FTableId;
      (void)s.GetAllColumnValues("Y1e", shown);
      if (!c.pick) return;
      s.Form->Stringgrid->SetRow(1);
      s.ExecuteAction(1);
    });
    f.b_SoubehUkazat->click();
    mainwindow::SetEmployeeSelectionShow(nullptr);
    // Only the matching possible main employment is offered.
    EXPECT_EQ(code, "W14T");
    EXPECT_EQ(shown, tableview::TRolTexts{"101"});
    EXPECT_EQ(f.rb_NovySoubeh->isChecked(), c.pick);
    EXPECT_EQ(f.NewEntryKind(), c.pick ? kEntryConcurrent : kEntryNew);
    EXPECT_EQ(f.cb_OsCisHpOppIDarc->currentText(), c.pick ? QString("1...Adam Jan") : QString());
    EXPECT_EQ(f.se_Prijmeni->text(), c.pick ? QString("Adam") : QString("ad"));
    // The whole list is the list's current one again.
    EXPECT_EQ(list->CountOf(list->PrectiIndexOL()), 3);
  }
}

// "Z archívu": offered only when the archive holds somebody; the archive is
// listed by employee ID, counted while typing, and the person confirmed is
// handed over with his archived personnel record (none kept: none).
TEST_F(NewEmployeeForm, FromTheArchiveIsOfferedWithArchivedPeopleAndHandsOverTheConfirmedOneWithHisRecords) {
  pel::master::TExtObjectListKmen archive;
  input.archive = &archive;
  {
    TF_ZavZam f(input);
    EXPECT_FALSE(f.findChild<QRadioButton*>("rb_NovyZArchivu")->isEnabled());
  }
  const struct {
    std::int32_t id, number;
    const char* surname;
    const char* birth1;
  } archived[] = {{77, 12, "Archivní", "755101"}, {78, 13, "Bartoš", "800101"}};
  for (const auto& a : archived) {
    pel::master::KmenImage image =
        testing::ImageOf({.id = a.id, .number = a.number, .surname = a.surname, .status = 50, .ppos = 1});
    image.m().set_text(kmen::RODNECIS1, a.birth1);
    image.m().set_text(kmen::RODNECIS2, "1006");
    archive.Add(pel::master::Type_Kmen_obj::CreateFromRecord(image));
  }
  input.archive_files = TEmployeeArchiveFiles::OfPeriod(company.company().params());
  std::filesystem::create_directories(std::filesystem::path(input.archive_files.personnel).parent_path());
  {
    auto p = pel::master::TPersStream::Create(input.archive_files.personnel, 1);
    pel::master::TPersMemRecord r;
    r.set(pel::master::persmem::ID_ZAMESTNANCE, 77);
    r.set(pel::master::persmem::POZICE, 1);
    ASSERT_TRUE(p->WriteRecord(r, false));
  }
  const auto before = std::filesystem::file_size(input.archive_files.personnel);

  TF_ZavZam f(input);
  auto* radio = f.findChild<QRadioButton*>("rb_NovyZArchivu");
  auto* combo = f.findChild<QComboBox*>("cb_OsCisHpOppIDarc");
  auto* surname = f.findChild<QLineEdit*>("se_Prijmeni");
  ASSERT_TRUE(radio && combo && surname);
  EXPECT_TRUE(radio->isEnabled());
  // Typing counts the archive too.
  auto* birth1 = f.findChild<QLineEdit*>("se_RodneCis1");
  birth1->setText("7551");
  emit birth1->textEdited(birth1->text());
  EXPECT_EQ(f.Counts(), (std::array<int, 3>{0, 0, 1}));
  EXPECT_TRUE(f.findChild<QPushButton*>("b_ArcUkazat")->isEnabled());
  EXPECT_EQ(f.findChild<QLabel*>("L_ArcPocetVyskytu")->text(), "1 zam.");

  {
    // A new employee whose birth number the archive holds is sent there.
    TF_ZavZam h(input);
    h.findChild<QLineEdit*>("ne_OsCis")->setText("41");
    h.findChild<QLineEdit*>("se_Prijmeni")->setText(QString::fromUtf8("Archivní"));
    h.findChild<QLineEdit*>("se_Krestni")->setText("Jan");
    h.findChild<QLineEdit*>("se_RodneCis1")->setText("755101");
    h.findChild<QLineEdit*>("se_RodneCis2")->setText("1006");
    company.host().clear();
    EXPECT_EQ(h.ValidateAndBuildRecord(), 99);
    EXPECT_TRUE(company.host().saw("Zaměstnance s tímto rodným číslem jsme našli v archívu."));
  }
  {
    // The archive's matching people are offered in the selection; the one
    // picked is chosen, as if "Z archívu" had been clicked.
    TF_ZavZam g(input);
    auto* typed = g.findChild<QLineEdit*>("se_RodneCis1");
    typed->setText("7551");
    emit typed->textEdited(typed->text());
    tableview::TRolTexts shown;
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      (void)s.GetAllColumnValues("Y1e", shown);
      s.Form->Stringgrid->SetRow(1);
      s.ExecuteAction(1);
    });
    g.findChild<QPushButton*>("b_ArcUkazat")->click();
    mainwindow::SetEmployeeSelectionShow(nullptr);
    EXPECT_EQ(shown, tableview::TRolTexts{"77"});
    EXPECT_EQ(g.NewEntryKind(), kEntryFromArchive);
    EXPECT_EQ(g.findChild<QComboBox*>("cb_OsCisHpOppIDarc")->currentIndex(), 0);
    EXPECT_EQ(g.findChild<QLineEdit*>("se_Prijmeni")->text(), QString::fromUtf8("Archivní"));
  }
  radio->click();
  EXPECT_EQ(f.NewEntryKind(), kEntryFromArchive);
  EXPECT_EQ(f.findChild<QLabel*>("L_OsCisHpOppIDarc")->text(),
            QString::fromUtf8("Původní ID zaměstnance v archívu (NE Osobní číslo)"));
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QString::fromUtf8("77...Archivní Jan[12]"));
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_TRUE(surname->text().isEmpty());
  EXPECT_FALSE(surname->isEnabled());
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  EXPECT_EQ(surname->text(), QString::fromUtf8("Bartoš"));
  combo->setCurrentIndex(0);
  emit combo->activated(0);
  EXPECT_EQ(surname->text(), QString::fromUtf8("Archivní"));
  // The choice survives a switch to another way and back.
  f.findChild<QRadioButton*>("rb_NovyZam")->click();
  radio->click();
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("77...Archivní Jan[12]"));

  f.findChild<QLineEdit*>("ne_OsCis")->setText("40");
  company.host().clear();
  company.host().queue_answer(platform::Answer::No);
  f.findChild<QPushButton*>("b_OK")->click();
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_FALSE(f.Archived().has_value());
  EXPECT_EQ(company.Messages(),
            std::vector<std::string>{"Potvrďte: Osobní data zaměstnance budou převzata z archívu: 12 Archivní Jan"});

  company.host().queue_answer(platform::Answer::Yes);
  f.findChild<QPushButton*>("b_OK")->click();
  ASSERT_EQ(f.result(), QDialog::Accepted) << ::testing::PrintToString(company.Messages());
  ASSERT_TRUE(f.Archived().has_value());
  EXPECT_EQ(f.Archived()->master.m().i32(kmen::ID_ZAM), 77);
  ASSERT_TRUE(f.Archived()->personnel.has_value());
  EXPECT_EQ(f.Archived()->personnel->i32(pel::master::persmem::ID_ZAMESTNANCE), 77);
  EXPECT_FALSE(f.Archived()->user_data.has_value());
  EXPECT_EQ(f.HandOver().m().i32(kmen::OSCIS), 40);
  EXPECT_EQ(f.HandOver().m().text(kmen::PRIJMENI), "Archivní");
  EXPECT_EQ(f.SourceId(), 77);
  // The archive is only read.
  EXPECT_EQ(std::filesystem::file_size(input.archive_files.personnel), before);
}

// The small button beside the candidates' combo: the employee selection
// over every candidate of the choice (personal numbers for the main and
// ended employments, IDs for the archive), starting on the list's current
// employee; the one picked is selected in the combo with his names, and a
// list closed without a pick or failing inside leaves the combo alone.
TEST_F(NewEmployeeForm, TheButtonBesideTheComboPicksAmongEveryCandidateOfTheChoice) {
  list->Add(pel::master::Type_Kmen_obj::CreateFromRecord(
      testing::ImageOf({.id = 104, .number = 4, .surname = "Dvořák", .status = 1, .ppos = 4})));
  list->Add(pel::master::Type_Kmen_obj::CreateFromRecord(
      testing::ImageOf({.id = 105, .number = 5, .surname = "Egner", .status = 22, .ppos = 5})));
  pel::master::TExtObjectListKmen archive;
  for (const auto& [id, number, surname] : {std::tuple{77, 12, "Archivní"}, std::tuple{78, 13, "Bartoš"}})
    archive.Add(pel::master::Type_Kmen_obj::CreateFromRecord(
        testing::ImageOf({.id = id, .number = number, .surname = surname, .status = 50, .ppos = 1})));
  input.archive = &archive;
  input.current_id = 104;

  enum class Pick { Row, CurrentRow, Nothing, Failure };
  struct Case {
    const char* what;
    const char* choice;
    Pick pick;
    int row;
    int kind;  // the selection's kind
    tableview::TRolTexts offered;
    const char* combo;  // the combo's entry afterwards
    const char* surname;
  };
  const Case cases[] = {
      {"a main employment", "rb_NovySoubeh", Pick::Row, 1, 10, {"101", "104"}, "1...Adam Jan", "Adam"},
      {"the list starts on the current employee", "rb_NovySoubeh", Pick::CurrentRow, 0, 10, {"101", "104"},
       "4...Dvořák Jan", "Dvořák"},
      {"an ended employment", "rb_NovyOpakovany", Pick::Row, 2, 10, {"102", "105"}, "5...Egner Jan", "Egner"},
      {"an archived person", "rb_NovyZArchivu", Pick::Row, 2, 18, {"77", "78"}, "78...Bartoš Jan[13]", "Bartoš"},
      {"closed without a pick", "rb_NovySoubeh", Pick::Nothing, 0, 10, {"101", "104"}, "4...Dvořák Jan", "Dvořák"},
      {"a failure inside the list", "rb_NovyOpakovany", Pick::Failure, 0, 10, {"102", "105"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TF_ZavZam f(input);
    auto* button = f.findChild<QPushButton*>("b_OsCisHpOppIDarc");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    f.findChild<QRadioButton*>(c.choice)->click();
    EXPECT_TRUE(button->isEnabled());
    tableview::TRolTexts shown;
    int kind = 0;
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      kind = s.Kind();
      (void)s.GetAllColumnValues("Y1e", shown);
      switch (c.pick) {
        case Pick::Row:
          s.Form->Stringgrid->SetRow(c.row);
          s.ExecuteAction(1);
          break;
        case Pick::CurrentRow:
          s.Form->FormActivate();
          s.ExecuteAction(1);
          break;
        case Pick::Nothing: break;
        case Pick::Failure: throw std::runtime_error("list failed");
      }
    });
    button->click();
    mainwindow::SetEmployeeSelectionShow(nullptr);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(shown, c.offered);
    EXPECT_EQ(f.cb_OsCisHpOppIDarc->currentText(), QString::fromUtf8(c.combo));
    EXPECT_EQ(f.se_Prijmeni->text(), QString::fromUtf8(c.surname));
    EXPECT_FALSE(f.se_Prijmeni->isEnabled());
    // The caller's lists are whole again.
    EXPECT_EQ(list->CountOf(list->PrectiIndexOL()), 5);
    EXPECT_EQ(archive.CountOf(archive.PrectiIndexOL()), 2);
    if (std::string_view(c.choice) == "rb_NovyZArchivu") {
      // The archive's pick is the chosen archive ID across a switch.
      f.rb_NovyZam->click();
      f.rb_NovyZArchivu->click();
      EXPECT_EQ(f.cb_OsCisHpOppIDarc->currentText(), QString::fromUtf8(c.combo));
    }
  }
  // Back to a new employee: no candidates, no button.
  TF_ZavZam f(input);
  f.rb_NovySoubeh->click();
  f.rb_NovyZam->click();
  EXPECT_FALSE(f.findChild<QPushButton*>("b_OsCisHpOppIDarc")->isEnabled());
}

// The archive's personnel file follows its master file: missing, it is
// created empty with the personnel file's label when the form opens; one
// that appeared since it was found missing is reported and kept.
TEST_F(NewEmployeeForm, AnArchiveWithoutItsPersonnelFileGetsAnEmptyOneAndAFileThatAppearedIsKept) {
  pel::master::TExtObjectListKmen archive;
  input.archive = &archive;
  input.archive_files = TEmployeeArchiveFiles::OfPeriod(company.company().params());
  const std::string path = input.archive_files.personnel;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::remove(path);
  company.host().clear();
  {
    TF_ZavZam f(input);
    EXPECT_FALSE(f.rb_NovyZArchivu->isEnabled());
  }
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(company.Messages().empty()) << ::testing::PrintToString(company.Messages());
  {
    // Only the label, which a reader of the archive takes as nobody.
    auto stream = pel::master::TPersStream::CreateForRead(path);
    EXPECT_EQ(stream->GetRecordCount(), 1);
    EXPECT_EQ(stream->ReadFileLabel('W', false), base::TReadLockResult::Read);
  }
  const auto created = std::filesystem::file_size(path);
  // Opened again, the file is there and is left alone.
  { TF_ZavZam again(input); }
  EXPECT_EQ(std::filesystem::file_size(path), created);
  EXPECT_TRUE(company.Messages().empty());

  // A file that appeared meanwhile: the message, and nothing overwritten.
  std::filesystem::remove(path);
  {
    std::ofstream other(path, std::ios::binary);
    other << "someone else's";
  }
  EXPECT_FALSE(CreatePersonnelArchiveFile(path));
  ASSERT_EQ(company.Messages().size(), 1u);
  EXPECT_NE(company.Messages()[0].find("Zvláštní chyba: soubor neexistuje, ale při zakládání již existuje"),
            std::string::npos)
      << company.Messages()[0];
  std::ifstream kept(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's");
  // Without an archive nothing is created.
  std::filesystem::remove(path);
  input.archive = nullptr;
  { TF_ZavZam none(input); }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(NewEmployeeForm, UnitAndFunctionPickersSelectTheChosenCodeOrTheFirstEntry) {
  // The unit table hands back unit 20; the function table is left without a choice.
  tableview::RegisterTableFormOpener(mainwindow::CodeListForm(20), [](const tableview::TTableFormCall& c) {
    if (c.selection) *c.selection = {"", "20"};
    return false;
  });
  tableview::RegisterTableFormOpener(mainwindow::CodeListForm(57), [](const tableview::TTableFormCall&) { return false; });
  TF_ZavZam f(input);
  ASSERT_NE(f.b_Utvar, nullptr);
  EXPECT_EQ(f.cb_Utvar->currentText(), QString::fromUtf8("10...Dílna"));
  f.b_Utvar->click();
  EXPECT_EQ(f.cb_Utvar->currentText(), QString::fromUtf8("20...Sklad"));
  f.cb_Funkce->setCurrentIndex(-1);
  f.b_Funkce->click();
  EXPECT_EQ(f.cb_Funkce->currentIndex(), 0);
  tableview::ClearTableFormOpeners();
}

// A new employee takes the company's holiday category and with it the
// category's annual entitlement, in tenths of a day.
TEST_F(NewEmployeeForm, ANewEmployeeGetsTheAnnualHolidayOfTheCompanysCategory) {
  struct Case {
    std::uint8_t category;
    std::int16_t tenths;
  };
  for (const Case c : {Case{6, 250}, Case{1, 400}, Case{4, 0}, Case{5, 0}}) {
    SCOPED_TRACE(int(c.category));
    input.holiday_category = c.category;
    QTimer::singleShot(0, [] {
      auto* f = qobject_cast<TF_ZavZam*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      f->ne_OsCis->setText("999999");
      f->se_Prijmeni->setText(QString::fromUtf8("Nováková"));
      f->se_Krestni->setText("Eva");
      f->se_RodneCis1->setText("855101");
      f->cb_Utvar->setCurrentIndex(1);
      f->de_Nastup->setText("1.5.2026");
      f->b_OK->click();
    });
    const TNewEmployeeEntry e = RunNewEmployeeForm(input);
    ASSERT_EQ(e.kind, kEntryNew) << ::testing::PrintToString(company.Messages());
    ASSERT_EQ(e.records.size(), 1u);
    EXPECT_EQ(e.records[0].m().u8(kmen::KATPRODOV), c.category);
    EXPECT_EQ(e.records[0].m().i16(kmen::ROCNINAROKDOV), c.tenths);
  }
}

TEST_F(NewEmployeeForm, StornoReturnsNothingAndNoUnitMeansNoForm) {
  QTimer::singleShot(0, [] {
    if (auto* f = qobject_cast<TF_ZavZam*>(QApplication::activeModalWidget())) f->b_Storno->click();
  });
  TNewEmployeeEntry e = RunNewEmployeeForm(input);
  EXPECT_EQ(e.kind, kEntryNone);
  EXPECT_TRUE(e.records.empty());

  input.units.clear();
  e = RunNewEmployeeForm(input);
  EXPECT_EQ(e.kind, kEntryNone);
  EXPECT_EQ(company.Messages(),
            std::vector<std::string>{"Info: Nemáte zadáno žádné středisko (útvar)\rZadejte v hlavní nabídce: 2.9.1."});
}

// The program sets the company's import up for the entry form: the variant
// from the switch P124 and the client lists, the folder of that variant, the
// personal numbers the company's employees hold and the units it has.
TEST_F(NewEmployeeForm, TheProgramSetsTheCompanysImportUpByItsSwitchClientListsAndFolders) {
  struct Case {
    char p124;
    const char* company_id;
    std::uint8_t variant;
    const char* folder;
    std::uint8_t code_page;
  };
  const TImportClientLists clients{.a = {4711}, .b = {}, .c = {}, .d = {5, 6}};
  for (const Case& c : {Case{'Q', "", 2, "/firma/ImportPP/", 4}, Case{'c', "", 8, "/mzdy/DBF/", 1},
                        Case{' ', "4711", 3, "/mzdy/DBF/", 1}, Case{' ', " 6", 6, "/firma/DBF/NASTUPY/", 4},
                        Case{' ', "", 0, "/mzdy/DBF/", 1}, Case{' ', "x12", 0, "/mzdy/DBF/", 1}}) {
    SCOPED_TRACE(std::string(1, c.p124) + c.company_id);
    const TImportContext ctx = CompanyImportContext(c.p124, c.company_id, clients, "/firma/", "/mzdy/", *list,
                                                    input.units);
    EXPECT_EQ(ctx.variant, c.variant);
    EXPECT_EQ(ctx.settings.Folder, c.folder);
    EXPECT_EQ(ctx.settings.CodePage, c.code_page);
  }
  list->FindById(101)->m().set_text(kmen::JMENOIDX, "ADAM JAN");
  const TImportContext ctx = CompanyImportContext(' ', "", {}, "/firma/", "/mzdy/", *list, input.units);
  ASSERT_TRUE(ctx.employee_with_number);
  EXPECT_EQ(ctx.employee_with_number(1), std::optional<std::string>("ADAM JAN"));
  EXPECT_EQ(ctx.employee_with_number(99), std::nullopt);
  // Birth numbers are those of active employments only: Bílá's has ended.
  ASSERT_TRUE(ctx.employee_with_birth_number);
  EXPECT_EQ(ctx.employee_with_birth_number("750100", "1234"), std::optional<std::string>("ADAM JAN"));
  EXPECT_EQ(ctx.employee_with_birth_number("750101", "1234"), std::nullopt);
  EXPECT_EQ(ctx.employee_with_birth_number("750100", "1235"), std::nullopt);
  ASSERT_TRUE(ctx.unit_exists);
  EXPECT_TRUE(ctx.unit_exists(20));
  EXPECT_FALSE(ctx.unit_exists(30));
  // Set up, the import is offered.
  input.import = ctx;
  TF_ZavZam f(input);
  EXPECT_TRUE(f.rb_ImportZam->isEnabled());
}

// The import of new employees: offered only when the company has it set up;
// a failing file leaves the folder and the form stays open on the files left,
// a clean one closes the form with kind 5 and its rows.
TEST_F(NewEmployeeForm, ImportOffersTheFolderFilesAndClosesOnlyOnACleanFile) {
  core::ScopedProtocolViewer viewer(std::make_unique<core::RecordingProtocolViewer>());
  {
    TF_ZavZam f(input);
    EXPECT_FALSE(f.rb_ImportZam->isEnabled());
  }
  TImportContext ctx;
  ctx.variant = 8;
  ctx.settings = DefaultImportSettings(8, company.dir(), company.dir());
  std::filesystem::create_directories(ctx.settings.Folder);
  const auto write = [&](const std::string& name, const std::string& lines) {
    std::ofstream(ctx.settings.Folder + name, std::ios::binary) << lines;
  };
  write("MZ_ZAVL1.TXT", "12;Jana;Nova\r\n12;Eva;Mala\r\n");
  write("MZ_ZAVL2.TXT", "30;Petr;Maly\r\n31;Jan;Novy\r\n");
  input.import = ctx;

  TF_ZavZam f(input);
  ASSERT_TRUE(f.rb_ImportZam->isEnabled());
  auto* files = f.findChild<QListWidget*>("Lb_Soubory");
  auto* kind = f.findChild<QComboBox*>("cb_TypDb");
  ASSERT_NE(files, nullptr);
  ASSERT_NE(kind, nullptr);
  EXPECT_FALSE(kind->isEnabled());
  f.rb_ImportZam->click();
  ASSERT_TRUE(kind->isEnabled());
  ASSERT_EQ(files->count(), 2);
  EXPECT_FALSE(f.se_Prijmeni->isEnabled());
  EXPECT_EQ(f.L_OsCisHpOppIDarc->text(), QString::fromUtf8("Osobní číslo HP OPP, ID archív"));
  files->setCurrentRow(0);
  f.b_OK->click();
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.NewEntryKind(), kEntryImport);
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->currentItem()->text(), "MZ_ZAVL2.TXT");
  EXPECT_TRUE(f.Import()->Masters().empty());

  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TF_ZavZam*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    form->rb_ImportZam->click();
    form->b_OK->click();
  });
  const TNewEmployeeEntry e = RunNewEmployeeForm(input);
  EXPECT_EQ(e.kind, kEntryImport);
  ASSERT_EQ(e.records.size(), 2u);
  ASSERT_EQ(e.personnel.size(), 2u);
  EXPECT_EQ(e.records[0].rec.f().i32(kmen::OSCIS), 30);
  EXPECT_EQ(e.records[1].rec.f().i32(kmen::OSCIS), 31);
  EXPECT_TRUE(std::filesystem::exists(ctx.settings.Folder + "Uspech/MZ_ZAVL2.TXT"));
  EXPECT_TRUE(std::filesystem::exists(ctx.settings.Folder + "Neuspech/MZ_ZAVL1.TXT"));
}

// The import reads the file as the frame says: a Windows-1250 text with
// ";" between its items is read right only with both chosen in the frame,
// and a choice the frame refuses imports and moves nothing.
TEST_F(NewEmployeeForm, ImportReadsTheFileAsChosenInTheFrame) {
  core::ScopedProtocolViewer viewer(std::make_unique<core::RecordingProtocolViewer>());
  TImportContext ctx;
  ctx.variant = 8;
  ctx.settings = DefaultImportSettings(8, company.dir(), company.dir());
  // Stored earlier: commas between the items, and no trailing separator.
  ctx.settings.FieldSeparator = 3;
  const std::string folder = ctx.settings.Folder;
  ctx.settings.Folder.pop_back();
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "MZ_ZAVL1.TXT", std::ios::binary)
      << core::FromUtf8(core::CodeTable::Windows1250, "12;Jiří;Šťastný\r\n13;Žofie;Řezníčková\r\n");
  input.import = ctx;

  TF_ZavZam f(input);
  f.rb_ImportZam->click();
  auto* files = f.findChild<QListWidget*>("Lb_Soubory");
  auto* kind = f.findChild<QComboBox*>("cb_TypDb");
  auto* code_page = f.findChild<QComboBox*>("cb_KodCS");
  auto* field = f.findChild<QComboBox*>("cb_OddelPol");
  ASSERT_TRUE(files && kind && code_page && field);
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(field->currentText(), QString::fromUtf8("3...čárka"));

  // DBF in Windows 1250 is refused before anything is read.
  company.host().clear();
  kind->setCurrentIndex(0);
  code_page->setCurrentIndex(3);
  f.b_OK->click();
  EXPECT_TRUE(company.host().saw("Pro formát DBF nesmí být kódování Win1250"));
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(std::filesystem::exists(folder + "MZ_ZAVL1.TXT"));
  EXPECT_EQ(f.Import()->Settings().FileKind, 2);

  kind->setCurrentIndex(1);
  ASSERT_EQ(files->count(), 1);
  field->setCurrentIndex(0);
  f.b_OK->click();
  ASSERT_EQ(f.result(), QDialog::Accepted) << company.host().texts();
  EXPECT_EQ(f.NewEntryKind(), kEntryImport);
  const payrolldata::Type_ParamDb_obj& stored = f.Import()->Settings();
  EXPECT_EQ(stored.CodePage, 4);
  EXPECT_EQ(stored.FieldSeparator, 1);
  EXPECT_EQ(stored.Folder, folder);
  const auto& rows = f.Import()->Masters();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rec.f().text(kmen::KRESTNI), "Jiří");
  EXPECT_EQ(rows[0].rec.f().text(kmen::PRIJMENI), "Šťastný");
  EXPECT_EQ(rows[1].rec.f().i32(kmen::OSCIS), 13);
  EXPECT_EQ(rows[1].rec.f().text(kmen::PRIJMENI), "Řezníčková");
  EXPECT_TRUE(std::filesystem::exists(folder + "Uspech/MZ_ZAVL1.TXT"));
  EXPECT_TRUE(std::filesystem::exists(folder + "Uspech/MZ_ZAVL1.rtf"));
  EXPECT_TRUE(company.host().saw("Importní soubor byl přesunut do složky: \r[ " + folder + "Uspech/ ] pod názvem [ MZ_ZAVL1.TXT ]"));
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST(ListActionsOfProgram, WithoutALoggedInUserNobodyMayEdit) {
  testing::EditorCompany company;
  company.WriteParamFile();
  const TListActionEnv env = ListActionEnvOfRun();
  EXPECT_EQ(env.edit_access_state, params::kAccessNoRight);
  EXPECT_FALSE(env.personnel_clerk_in_ipe);
  EXPECT_EQ(env.processing_month, 5);
  EXPECT_EQ(env.processing_year, 2026);
  params::ResetCompanyParams();
}

}  // namespace
}  // namespace pel::editors::master
