// The course templates and multi courses form offscreen over a test
// company's files: the numbers given, a multi course made from a template
// for the chosen employees and what each member then has, and one made
// without anybody chosen.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "editors/personnel/courses/forms/CourseTemplates.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/cis.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::personnel::courses {
namespace {

namespace fs = std::filesystem;

// Replaces the whole code list by one record, so a test finds exactly one code in it. The folder
// is created first because opening an ofstream does not create directories.
void WriteTemplatesCodeList(int kind, std::int32_t number, const std::string& text) {
  const std::string path = payrolldata::PersonnelCodeListPath(kind);
  fs::create_directories(fs::path(path).parent_path());
  platform::ByteRecord<payrolldata::cis::kSize> record;
  record.set(payrolldata::cis::CISLO, number);
  record.set(payrolldata::cis::OBSAH, text);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(record.Bytes().data()), static_cast<std::streamsize>(record.Bytes().size()));
}

// Works on real files of a test company. The view's employee list owns employees 61 to 63, from
// whom each test chooses.
class CourseTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // The code lists have to be on disk before a form or RequiredOf loads them.
    WriteTemplatesCodeList(5, 3, "Skoleni ridicu");
    WriteTemplatesCodeList(8, 8, "Autoskola Jih");
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    for (std::int32_t id : {61, 62, 63}) {
      master::KmenImage image;
      image.m().set_i32(master::kmen::ID_ZAM, id);
      // The personal number differs from the id, so 63 becomes 1063, and a table cell shows which
      // of the two it holds.
      image.m().set_i32(master::kmen::OSCIS, id + 1000);
      view.EOLKmen->Add(master::Type_Kmen_obj::CreateFromRecord(image));
    }
    // Messages from the preparation must not count as the form's own.
    host->clear();
  }
  void TearDown() override {
    // The form was built over the view, so it is destroyed while the view and the DFD files are
    // still there.
    form.reset();
    records::FreeDfdFiles();
  }

  void Open(std::vector<std::int32_t> chosen_ids) {
    master::TExtObjectListKmen chosen;
    // The employees belong to view.EOLKmen. An owning list would delete them as soon as Open
    // returns.
    chosen.SetOwnsObjects(false);
    for (std::int32_t id : chosen_ids) chosen.AddRef(view.EOLKmen->FindById(id));
    form = std::make_unique<TF_KurzySablony>(view, &chosen);
  }
  template <typename T = QPushButton>
  T* W(const char* name) {
    auto* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(const char* name) {
    // click() on a disabled button does nothing, which would surface later as a puzzling failure,
    // so the state is checked first.
    ASSERT_TRUE(W(name)->isEnabled()) << name << " is disabled";
    W(name)->click();
  }
  void Type(const char* name, const char* text) {
    W<QLineEdit>(name)->setText(QString::fromUtf8(text));
    // setText emits textChanged but not textEdited, which Qt keeps for input by the user.
    emit W<QLineEdit>(name)->textEdited(QString::fromUtf8(text));
  }
  std::string Label(const char* name) { return W<QLabel>(name)->text().toStdString(); }
  // What a member's required courses hold: text, due date and number.
  std::vector<std::string> RequiredOf(std::int32_t id) {
    // Loads everything anew with lists of its own, so the result shows what the files hold and not
    // what the form has in memory.
    payrolldata::TExtObjectListPersCis codes(5), firms(8);
    (void)codes.Load(nullptr);
    (void)firms.Load(nullptr);
    // The multi courses (employee 0, kind 3) are loaded first because the employee's list takes
    // them as an argument. Through them a member's course shows the current due date of its multi
    // course.
    payrolldata::TExtObjectListKurs multis(0, 3, &codes, &firms);
    EXPECT_EQ(multis.Load(nullptr), core::LoadResult::Loaded);
    payrolldata::TExtObjectListKurs list(id, 2, &codes, &firms, nullptr, &multis);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) {
      const payrolldata::TKursImage& c = list.ItemAt(i)->Image();
      out.push_back(c.Name() + "|" + core::DateToDotTextBlank(c.Date(1)) + "|" + std::to_string(c.CourseNumber()));
    }
    return out;
  }

  // Declared first and therefore destroyed last, after the form and the lists that use the
  // company's files.
  samples::CompanyFixture company{{.company = 4, .month = 3}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  tableview::TExtTableIndexFilter view;
  std::unique_ptr<TF_KurzySablony> form;
};

TEST_F(CourseTemplates, TemplatesAreNumberedOneTwoThreeEvenAfterDeletes) {
  Open({});
  EXPECT_EQ(Label("L_Sablona_Ukaz"), "počet:0");
  // Without a template there is nothing to make a multi course from.
  EXPECT_FALSE(W("b_Sablona_PouzitProNoveMulti")->isEnabled());
  EXPECT_TRUE(form->TemplateGroupActive());
  for (const char* text : {"BOZP", "Hasici"}) {
    Click("b_Sablona_Novy");
    Type("se_Sablona_Text", text);
    Click("b_Sablona_OK");
  }
  ASSERT_EQ(form->Templates().Count(), 2);
  EXPECT_EQ(form->Templates().ItemAt(0)->Image().CourseNumber(), 1);
  EXPECT_EQ(form->Templates().ItemAt(1)->Image().CourseNumber(), 2);
  EXPECT_EQ(Label("L_Sablona_Ukaz"), "002/002");
  for (int i = 0; i < 2; ++i) {
    // The question is asked during the click, so its answer has to be waiting already.
    host->queue_answer(platform::Answer::Yes);
    Click("b_Sablona_Zrus");
  }
  EXPECT_TRUE(host->saw("Chcete zrušit aktuální záznam - šablony?"));
  EXPECT_EQ(Label("L_Sablona_Ukaz"), "počet:0");

  // Opened again, the next template still takes 3.
  form.reset();
  Open({});
  Click("b_Sablona_Novy");
  Type("se_Sablona_Text", "Prvni pomoc");
  Click("b_Sablona_OK");
  ASSERT_EQ(form->Templates().Count(), 1);
  // No template is left at this point, so a number derived from the existing ones would be 1. The
  // last number given has to survive both the deletes and the form.
  EXPECT_EQ(form->Templates().ItemAt(0)->Image().CourseNumber(), 3);
}

TEST_F(CourseTemplates, AMultiCourseFromATemplateReachesEveryChosenEmployee) {
  Open({61, 63});
  EXPECT_EQ(Label("L_Multi_OsCisZam"), "Vybraní zam. pro nové multi");
  EXPECT_EQ(W<QTableWidget>("vle_Multi_OsCisZam")->rowCount(), 2);
  Click("b_Sablona_Novy");
  Type("se_Sablona_Text", "BOZP");
  W<QComboBox>("cb_Sablona_Ciselnik")->setCurrentIndex(W<QComboBox>("cb_Sablona_Ciselnik")->findData(3));
  // activated is a signal of user choice and does not come from setCurrentIndex. Its argument 0 is
  // not the chosen index. The code 3 expected further down comes from the combo's current entry.
  emit W<QComboBox>("cb_Sablona_Ciselnik")->activated(0);
  Click("b_Sablona_OK");

  Click("b_Sablona_PouzitProNoveMulti");
  EXPECT_FALSE(form->TemplateGroupActive());
  EXPECT_TRUE(form->Editing());
  // The caption follows the state: people chosen in advance, people of the course being entered,
  // and after storing the members of course 1.
  EXPECT_EQ(Label("L_Multi_OsCisZam"), "Zaměstnanci nového školení");
  EXPECT_EQ(W<QLineEdit>("se_Multi_Text")->text().toStdString(), "BOZP");
  EXPECT_EQ(W<QComboBox>("cb_Multi_Ciselnik")->currentData().toInt(), 3);
  Type("de_Multi_DatumDO", "30.04.2026");
  Click("b_Multi_OK");
  EXPECT_FALSE(form->Editing());
  ASSERT_EQ(form->MultiCourses().Count(), 1);
  // The template has taken a number as well, so 1 here shows that multi courses are counted
  // separately.
  EXPECT_EQ(form->MultiCourses().ItemAt(0)->Image().CourseNumber(), 1);
  EXPECT_EQ(Label("L_Multi_OsCisZam"), "Zaměstnanci školení č.: 1");
  EXPECT_EQ(W<QTableWidget>("vle_Multi_OsCisZam")->rowCount(), 2);
  // The second row is employee 63, shown by personal number.
  EXPECT_EQ(W<QTableWidget>("vle_Multi_OsCisZam")->item(1, 0)->text().toStdString(), "1063");
  for (std::int32_t id : {61, 63}) EXPECT_EQ(RequiredOf(id), std::vector<std::string>{"BOZP|30.04.2026|1"}) << id;
  // Employee 62 is in the company but was not chosen.
  EXPECT_TRUE(RequiredOf(62).empty());

  // A later due date reaches every member on his next load.
  Click("b_Multi_Editovat");
  Type("de_Multi_DatumDO", "15.05.2026");
  Click("b_Multi_OK");
  for (std::int32_t id : {61, 63}) EXPECT_EQ(RequiredOf(id), std::vector<std::string>{"BOZP|15.05.2026|1"}) << id;

  // Deleted, the members keep what their own files hold.
  host->queue_answer(platform::Answer::Yes);
  Click("b_Multi_Zrus");
  EXPECT_TRUE(host->saw("Chcete zrušit aktuální záznam - MULTI?"));
  EXPECT_EQ(Label("L_Multi_Ukaz"), "počet:0");
  // The date falls back from 15.05 to 30.04. The later change was kept in the multi course alone,
  // while the member's file still holds the date written when the course was made.
  EXPECT_EQ(RequiredOf(61), std::vector<std::string>{"BOZP|30.04.2026|1"});
}

TEST_F(CourseTemplates, WithoutChosenEmployeesAMultiCourseGoesToNobody) {
  Open({});
  Click("b_Sablona_Novy");
  Type("se_Sablona_Text", "BOZP");
  Click("b_Sablona_OK");
  // The form opens with the templates active, and the buttons of the multi group can be used after
  // this switch.
  form->gb_MultiClick();
  EXPECT_FALSE(form->TemplateGroupActive());
  EXPECT_FALSE(W("b_Sablona_Novy")->isEnabled()) << "the other group is greyed";
  Click("b_Multi_Novy");
  Type("de_Multi_DatumDO", "30.04.2026");
  // Tries to switch while the new multi course is still unsaved.
  form->gb_SablonaClick();
  EXPECT_FALSE(form->TemplateGroupActive()) << "no switch while editing";
  Click("b_Multi_OK");
  // The course itself is stored even though it has no members.
  ASSERT_EQ(form->MultiCourses().Count(), 1);
  for (std::int32_t id : {61, 62, 63}) EXPECT_TRUE(RequiredOf(id).empty()) << id;
  EXPECT_EQ(W<QTableWidget>("vle_Multi_OsCisZam")->rowCount(), 0);
}

}  // namespace
}  // namespace pel::editors::personnel::courses
