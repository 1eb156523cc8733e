// The courses and medical checks page offscreen over the files of a test
// company, driven by its controls' names: the navigators and what they
// enable, storing, refusing and deleting records, the move into the history
// with and without a repeat, courses from a multi course, the code-list
// buttons, the active group, and the calls out of the page.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "editors/personnel/courses/forms/CoursesPage.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/cis.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/CompanyFixture.h"
#include "testsupport/reports/personnel_files.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::personnel::courses {
namespace {

namespace fs = std::filesystem;
constexpr std::int32_t kEmployee = 51;

// One record for Write. A code of 0 means no kind, an empty due date is allowed, and multi 0 marks
// a course of the employee's own.
struct Entry {
  std::string text;
  std::int32_t code = 0;
  core::TYPDATUM due{};
  std::int32_t multi = 0;
};

// Runs the page over real files of one employee. Write prepares a file before the page opens, and
// Stored reads it back with lists of its own, so results are checked on disk and not in the page's
// memory.
class CoursesPage : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    ::pel::testsupport::personnel::WritePersonnelCodeList(5, {{3, "Skoleni ridicu"}, {4, "Svarovani"}});
    ::pel::testsupport::personnel::WritePersonnelCodeList(7, {{2, "Vstupni prohlidka"}});
    ::pel::testsupport::personnel::WritePersonnelCodeList(8, {{8, "Poliklinika Jih"}});
    master::KmenImage image;
    image.m().set_i32(master::kmen::ID_ZAM, kEmployee);
    kmen = master::Type_Kmen_obj::CreateFromRecord(image);
    master::TPersMemRecord r;
    // The personal record carries the same id as the master record, since the files are written
    // and read under kEmployee.
    r.set(master::persmem::ID_ZAMESTNANCE, kEmployee);
    person.SetRecord(r);
    // The master record refers to the fixture's own person, whose linked lists the tests inspect
    // to see what the page has loaded.
    kmen->SetPersonalRecord(&person);
    context.kmen = kmen.get();
    context.view = &view;
    host->clear();
  }
  void TearDown() override {
    // The page gives back the lists it loaded when it is destroyed, so it goes before the person's
    // remaining lists are freed.
    page.reset();
    person.FreeLinkedLists();
    records::FreeDfdFiles();
  }

  // Writes the employee's file of the kind (2 required courses, 6 checks).
  void Write(int kind, const std::vector<Entry>& entries) {
    // Checks take their kinds from code list 7 and courses from 5. Firms come from list 8 for
    // both. These lists are declared ahead of the record list, so the entries its images point to
    // outlive it.
    payrolldata::TExtObjectListPersCis codes(kind == 6 ? 7 : 5), firms(8);
    ASSERT_EQ(codes.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(firms.Load(nullptr), core::LoadResult::Loaded);
    if (kind == 6) {
      payrolldata::TExtObjectListLekProhl list(kEmployee, 6, &codes, &firms);
      ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      for (const Entry& e : entries) {
        payrolldata::TLekProhlImage image;
        payrolldata::ClearNewExaminationImage(image);
        image.SetName(e.text);
        image.SetDate(1, e.due);
        image.kind = codes.FindByNumber(e.code);
        // Adding writes the file at once. The list is dropped without any separate save, and the
        // page later reads the record from disk.
        ASSERT_TRUE(list.AddRecord(image));
      }
      return;
    }
    payrolldata::TExtObjectListKurs list(kEmployee, kind, &codes, &firms);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const Entry& e : entries) {
      payrolldata::TKursImage image;
      payrolldata::ClearNewCourseImage(image);
      image.SetName(e.text);
      image.SetDate(1, e.due);
      image.SetCourseNumber(e.multi);
      image.kind = codes.FindByNumber(e.code);
      ASSERT_TRUE(list.AddRecord(image));
    }
  }
  // The names stored in the employee's file of a course kind.
  std::vector<std::string> Stored(int kind) {
    payrolldata::TExtObjectListPersCis codes(5), firms(8);
    (void)codes.Load(nullptr);
    (void)firms.Load(nullptr);
    std::vector<std::string> names;
    // Kinds 1 and 2 are the courses' history and required list, 5 and 6 the same for checks. Each
    // entry comes back as "name|due date", with nothing after the bar when the date is empty.
    if (kind >= 5) {
      payrolldata::TExtObjectListLekProhl list(kEmployee, kind, &codes, &firms);
      EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.ItemAt(i)->Image().Name() + "|" + core::DateToDotTextBlank(list.ItemAt(i)->Image().Date(1)));
      return names;
    }
    payrolldata::TExtObjectListKurs list(kEmployee, kind, &codes, &firms);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (int i = 0; i < list.Count(); ++i)
      names.push_back(list.ItemAt(i)->Image().Name() + "|" + core::DateToDotTextBlank(list.ItemAt(i)->Image().Date(1)));
    return names;
  }

  void Open() {
    page = std::make_unique<TCoursesPage>(context);
    page->Calls().course_completion = [this](payrolldata::Type_Kurs_obj& c, core::TYPDATUM& next, bool& repeat) {
      ++completions;
      // A cancel returns before the record is touched, as the real dialog does.
      if (!complete_ok) return false;
      payrolldata::TKursImage image = c.Image();
      // The actual start and end are filled in while the due date in date 1 stays. That is why
      // history entries are later expected with their old due date.
      image.SetDate(2, {10, 3, 2026});
      image.SetDate(3, {11, 3, 2026});
      c.SetRecord(image);
      repeat = complete_repeat;
      next = complete_repeat ? core::TYPDATUM{11, 3, 2027} : core::EmptyDate();
      return true;
    };
    page->Calls().check_completion = [this](payrolldata::Type_LekProhl_obj& c, core::TYPDATUM& next, bool& repeat) {
      ++completions;
      payrolldata::TLekProhlImage image = c.Image();
      image.SetDate(2, {10, 3, 2026});
      c.SetRecord(image);
      repeat = complete_repeat;
      next = complete_repeat ? core::TYPDATUM{10, 3, 2028} : core::EmptyDate();
      return complete_ok;
    };
    // The calls are set before the page is entered. A failed ASSERT leaves Open alone and not the
    // calling test.
    ASSERT_TRUE(page->EnterPage()) << host->texts();
  }

  template <typename T = QPushButton>
  T* W(const std::string& name) {
    auto* w = page->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(const std::string& name) {
    // A click on a disabled button is silently ignored by Qt, so a wrong state is reported here
    // with the button's name.
    ASSERT_TRUE(W(name)->isEnabled()) << name << " is disabled";
    W(name)->click();
  }
  std::string Counter(const std::string& group) { return W<QLabel>("L_" + group + "_Ukaz")->text().toStdString(); }
  std::string Text(const std::string& name) { return W<QLineEdit>(name)->text().toStdString(); }
  // Types as the user does, so that the page marks the record changed.
  void Type(const std::string& name, const std::string& text) {
    W<QLineEdit>(name)->setText(QString::fromStdString(text));
    emit W<QLineEdit>(name)->textEdited(QString::fromStdString(text));
  }
  void Choose(const std::string& name, std::int32_t number) {
    auto* c = W<QComboBox>(name);
    // The numbers are the items' data, so the choice does not depend on the order of the entries.
    // An unknown number gives index -1 and clears the combo.
    c->setCurrentIndex(c->findData(number));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user.
    emit c->activated(c->currentIndex());
  }
  // The enabled buttons among the group's navigator, record and report buttons.
  std::string EnabledButtons(const std::string& g) {
    // The names come out in the order of this list, not in the order on the screen, and the
    // expected strings have to follow it.
    std::string out;
    for (const char* b : {"Zac", "Vzad", "Vpred", "Kon", "Novy", "Editovat", "Zrus", "OK", "Storno", "Splneno",
                          "SestZad", "SestHist", "TabHistorie"})
      if (W("b_" + g + "_" + b)->isEnabled()) out += std::string(out.empty() ? "" : " ") + b;
    return out;
  }

  // First member, so destroyed last, after everything that works with the company's files.
  samples::CompanyFixture company{{.company = 4, .month = 3}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::unique_ptr<master::Type_Kmen_obj> kmen;
  master::Type_Pers_obj person;
  tableview::TExtTableIndexFilter view;
  TPersonnelEditorContext context;
  std::unique_ptr<TCoursesPage> page;
  // By default the completion is confirmed without a repeat. A test changes the two flags between
  // clicks to steer the next completion.
  int completions = 0;
  bool complete_ok = true;
  bool complete_repeat = false;
};

TEST_F(CoursesPage, EmptyListsCountZeroWithOnlyNewAndTheHistoryTable) {
  Open();
  EXPECT_EQ(Counter("ZadKurs"), "počet:0");
  EXPECT_EQ(Counter("ZadLekProhl"), "počet:0");
  // A new record and the history table need no current record. Moving, editing, deleting and the
  // reports do.
  EXPECT_EQ(EnabledButtons("ZadKurs"), "Novy TabHistorie");
  EXPECT_TRUE(page->CourseGroupActive());
  EXPECT_FALSE(page->Editing());
  // The page is never shown, so isVisible() would be false for every child. isVisibleTo asks
  // whether the label would appear if the page did. The label belongs to the group that is not
  // active.
  EXPECT_TRUE(W<QLabel>("L_ZadLekProhl_Aktivace")->isVisibleTo(page.get()));
  EXPECT_FALSE(W<QLabel>("L_ZadKurs_Aktivace")->isVisibleTo(page.get()));
  EXPECT_FALSE(W<QLineEdit>("se_ZadKurs_Text")->isEnabled());

  // Abandoning the first new record of an empty list comes back to the same.
  Click("b_ZadKurs_Novy");
  EXPECT_TRUE(page->Editing());
  // While a record is being entered, moving, deleting and the reports are off, and completing is
  // possible straight from the new record.
  EXPECT_EQ(EnabledButtons("ZadKurs"), "OK Storno Splneno");
  EXPECT_TRUE(W<QLineEdit>("se_ZadKurs_Text")->isEnabled());
  Click("b_ZadKurs_Storno");
  EXPECT_EQ(Counter("ZadKurs"), "počet:0");
  EXPECT_EQ(EnabledButtons("ZadKurs"), "Novy TabHistorie");
  EXPECT_EQ(host->entries().size(), 0u) << host->texts();
}

TEST_F(CoursesPage, TheNavigatorStartsOnTheLastAndDeletingTheLastOfThreeStepsBack) {
  Write(2, {{"Prvni", 3, {1, 4, 2026}}, {"Druhy", 3, {2, 4, 2026}}, {"Treti", 4, {3, 4, 2026}}});
  Open();
  // The page opens on the last record, not on the first.
  EXPECT_EQ(Counter("ZadKurs"), "003/003");
  EXPECT_EQ(Text("se_ZadKurs_Text"), "Treti");
  EXPECT_EQ(W<QComboBox>("cb_ZadKurs_Ciselnik")->currentText().toStdString(), "Svarovani");
  // On the last record there is nowhere to move forward, and the completion is still off because
  // neither a move nor an edit has happened.
  EXPECT_EQ(EnabledButtons("ZadKurs"), "Zac Vzad Novy Editovat Zrus SestZad SestHist TabHistorie");
  Click("b_ZadKurs_Zac");
  EXPECT_EQ(Counter("ZadKurs"), "001/003");
  // A move makes the completion usable until edit mode is next left.
  EXPECT_EQ(EnabledButtons("ZadKurs"), "Vpred Kon Novy Editovat Zrus Splneno SestZad SestHist TabHistorie");
  EXPECT_EQ(Text("de_ZadKurs_DatumDO"), "01.04.2026");
  Click("b_ZadKurs_Vpred");
  EXPECT_EQ(Text("se_ZadKurs_Text"), "Druhy");
  Click("b_ZadKurs_Kon");

  // "No" (the default) keeps it.
  Click("b_ZadKurs_Zrus");
  EXPECT_TRUE(host->saw("Chcete zrušit aktuální záznam o školení?"));
  EXPECT_EQ(Stored(2).size(), 3u);
  host->queue_answer(platform::Answer::Yes);
  Click("b_ZadKurs_Zrus");
  // After deleting 003/003 the record before it becomes current. The file keeps the other two in
  // their order.
  EXPECT_EQ(Counter("ZadKurs"), "002/002");
  EXPECT_EQ(Text("se_ZadKurs_Text"), "Druhy");
  EXPECT_EQ(Stored(2), (std::vector<std::string>{"Prvni|01.04.2026", "Druhy|02.04.2026"}));

  // Deleting the only check of the other group leaves "počet:0".
  Write(6, {{"Vstupni", 2, {5, 5, 2026}}});
  // The check was written behind the open page's back. Freeing the page and the person's lists
  // makes the next Open read the files again.
  page.reset();
  person.FreeLinkedLists();
  Open();
  EXPECT_EQ(Counter("ZadLekProhl"), "001/001");
  page->gb_LekProhlClick();
  EXPECT_FALSE(page->CourseGroupActive());
  host->queue_answer(platform::Answer::Yes);
  Click("b_ZadLekProhl_Zrus");
  EXPECT_TRUE(host->saw("Chcete zrušit aktuální záznam o lékařské prohlídce?"));
  EXPECT_EQ(Counter("ZadLekProhl"), "počet:0");
  // The edit panel is emptied too, so nothing of the deleted check stays on the screen.
  EXPECT_EQ(Text("se_ZadLekProhl_Text"), "");
  EXPECT_TRUE(Stored(6).empty());
}

TEST_F(CoursesPage, StoringRefusesWhatLacksANameAppendsNewAndRewritesChanged) {
  Open();
  // A due date alone is refused for want of a name, with the focus on the code list. An entirely
  // empty record gets a different message and the focus on the text.
  struct Case {
    const char *text, *due;
    const char* message;
    const char* focus;
  } refused[] = {
      {"", "30.04.2026", "tak musí být vyplněn buď obecný název kurzu z číselníku", "cb_ZadKurs_Ciselnik"},
      {"", "", "Není vyplněn ani jeden údaj.", "se_ZadKurs_Text"},
  };
  Click("b_ZadKurs_Novy");
  for (const Case& c : refused) {
    host->clear();
    Type("se_ZadKurs_Text", c.text);
    Type("de_ZadKurs_DatumDO", c.due);
    Click("b_ZadKurs_OK");
    EXPECT_TRUE(host->saw(c.message)) << host->texts();
    // A refusal leaves the record in edit mode, so the next row goes on with the same new record.
    EXPECT_TRUE(page->Editing());
    EXPECT_EQ(page->focusWidget() ? page->focusWidget()->objectName().toStdString() : "", c.focus);
  }
  // Clears the refusals, so the final check covers the stores and the cancelled edit that follow.
  host->clear();
  Type("se_ZadKurs_Text", "BOZP");
  Choose("cb_ZadKurs_Ciselnik", 3);
  Click("b_ZadKurs_OK");
  EXPECT_FALSE(page->Editing());
  EXPECT_EQ(Counter("ZadKurs"), "001/001");
  // The due date may stay empty, as the name is enough to store a course.
  EXPECT_EQ(Stored(2), std::vector<std::string>{"BOZP|"});

  // Editing an existing record rewrites it in place.
  Click("b_ZadKurs_Editovat");
  Type("de_ZadKurs_DatumDO", "30.06.2026");
  Click("b_ZadKurs_OK");
  EXPECT_EQ(Stored(2), std::vector<std::string>{"BOZP|30.06.2026"});
  // "Storno" of an edit shows the stored record again and writes nothing.
  Click("b_ZadKurs_Editovat");
  Type("se_ZadKurs_Text", "Jiny");
  Click("b_ZadKurs_Storno");
  EXPECT_EQ(Text("se_ZadKurs_Text"), "BOZP");
  EXPECT_EQ(Stored(2), std::vector<std::string>{"BOZP|30.06.2026"});
  EXPECT_EQ(host->entries().size(), 0u) << host->texts();
}

// Each group stores a new record and an edit of it with its name, due date,
// kind and firm, in the employee's file of its own kind.
TEST_F(CoursesPage, EachGroupStoresTheNameDueDateKindAndFirmOfItsRecords) {
  // The file kind and the code list belong together: 2 with 5 for courses, 6 with 7 for checks.
  struct Case {
    const char* group;
    const char* frame;
    int file, codes;
    std::int32_t code;
  } cases[] = {
      {"ZadKurs", "gb_Skoleni", 2, 5, 4},
      {"ZadLekProhl", "gb_LekProhl", 6, 7, 2},
  };
  // The records of a file as "name|due|kind|firm".
  const auto stored = [](int file, int code_list) {
    payrolldata::TExtObjectListPersCis codes(code_list), firms(8);
    EXPECT_EQ(codes.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(firms.Load(nullptr), core::LoadResult::Loaded);
    // One generic lambda serves course and check images, because both offer Name, Date, kind and
    // company. A missing kind or firm is written as 0.
    const auto row = [](const auto& image) {
      return image.Name() + "|" + core::DateToDotTextBlank(image.Date(1)) + "|" +
             std::to_string(image.kind ? image.kind->GetNumber() : 0) + "|" +
             std::to_string(image.company ? image.company->GetNumber() : 0);
    };
    std::vector<std::string> rows;
    if (file == 6) {
      payrolldata::TExtObjectListLekProhl list(kEmployee, file, &codes, &firms);
      EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      for (int i = 0; i < list.Count(); ++i) rows.push_back(row(list.ItemAt(i)->Image()));
    } else {
      payrolldata::TExtObjectListKurs list(kEmployee, file, &codes, &firms);
      EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      for (int i = 0; i < list.Count(); ++i) rows.push_back(row(list.ItemAt(i)->Image()));
    }
    return rows;
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const std::string g = c.group;
    // A real mouse event on the frame has to activate the group, while other tests call the click
    // method directly. In the first round the courses are already active, so the click changes
    // nothing there.
    QTest::mouseClick(W<QGroupBox>(c.frame), Qt::LeftButton);
    Click("b_" + g + "_Novy");
    Type("se_" + g + "_Text", "Prvni");
    Type("de_" + g + "_DatumDO", "30.04.2026");
    Choose("cb_" + g + "_Ciselnik", c.code);
    Choose("cb_" + g + "_Firma", 8);
    Click("b_" + g + "_OK");
    EXPECT_EQ(Counter(g), "001/001");
    const std::string kind_and_firm = "|" + std::to_string(c.code) + "|8";
    EXPECT_EQ(stored(c.file, c.codes), std::vector<std::string>{"Prvni|30.04.2026" + kind_and_firm});
    Click("b_" + g + "_Editovat");
    // Just the name and the due date are edited. Kind and firm must come through unchanged, so the
    // expected suffix stays the same.
    Type("se_" + g + "_Text", "Druhy");
    Type("de_" + g + "_DatumDO", "31.05.2026");
    Click("b_" + g + "_OK");
    EXPECT_EQ(stored(c.file, c.codes), std::vector<std::string>{"Druhy|31.05.2026" + kind_and_firm});
  }
  EXPECT_EQ(host->entries().size(), 0u) << host->texts();
}

TEST_F(CoursesPage, CompletionMovesACopyIntoTheHistoryAndRepeatsOrDeletes) {
  Write(2, {{"Ridici", 3, {31, 3, 2026}}, {"Svareci", 4, {30, 4, 2026}}});
  Open();
  // An existing course without repeat: into the history, then the question;
  // "No" keeps it as required too.
  EXPECT_FALSE(W("b_ZadKurs_Splneno")->isEnabled()) << "not before a move or an edit";
  Click("b_ZadKurs_Editovat");
  // No answer is queued, so the question about deleting gets its default "No" and both required
  // courses remain.
  Click("b_ZadKurs_Splneno");
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(host->saw("Chcete zrušit aktuální záznam o školení?"));
  // The page stands on the last record, so Svareci is the one completed. The history keeps its due
  // date, 30.04.2026, and not the actual dates.
  EXPECT_EQ(Stored(1), std::vector<std::string>{"Svareci|30.04.2026"});
  EXPECT_EQ(Stored(2).size(), 2u);
  EXPECT_FALSE(W("b_ZadKurs_Splneno")->isEnabled()) << "edit mode was left";

  // With a repeat the same record gets the next due date in its place.
  complete_repeat = true;
  // Leaving edit mode switched the completion off. Moving to the first record makes it usable
  // again without an edit.
  Click("b_ZadKurs_Zac");
  Click("b_ZadKurs_Splneno");
  // The next date from the dialog, 11.03.2027, replaces 31.03.2026 in the first record. No record
  // is added and the order stays.
  EXPECT_EQ(Stored(2), (std::vector<std::string>{"Ridici|11.03.2027", "Svareci|30.04.2026"}));
  EXPECT_EQ(Text("de_ZadKurs_DatumDO"), "11.03.2027");
  EXPECT_EQ(Stored(1).size(), 2u);

  // A new record, never stored: with a repeat it is stored with the next
  // date; without one only the history receives it.
  Click("b_ZadKurs_Novy");
  Type("se_ZadKurs_Text", "Jeřáb");
  // Completed straight from edit mode, without an OK before it.
  Click("b_ZadKurs_Splneno");
  EXPECT_EQ(Stored(2).back(), "Jeřáb|11.03.2027");
  complete_repeat = false;
  Click("b_ZadKurs_Novy");
  Type("se_ZadKurs_Text", "Plosina");
  Click("b_ZadKurs_Splneno");
  // Still Ridici, Svareci and Jeřáb. Plosina had no repeat and never reached this file.
  EXPECT_EQ(Stored(2).size(), 3u);
  // No due date was entered, so the history entry has none either.
  EXPECT_EQ(Stored(1).back(), "Plosina|");
  EXPECT_FALSE(page->Editing());
  EXPECT_EQ(Counter("ZadKurs"), "003/003");

  // A cancelled dialog changes nothing; an empty record is not completed.
  complete_ok = false;
  Click("b_ZadKurs_Editovat");
  Click("b_ZadKurs_Splneno");
  // The history holds Svareci, Ridici, Jeřáb and Plosina from the completions above. The cancelled
  // one adds nothing to it.
  EXPECT_EQ(Stored(1).size(), 4u);
  EXPECT_EQ(Stored(2).size(), 3u);
  EXPECT_TRUE(page->Editing()) << "the record stays in edit mode";
  Click("b_ZadKurs_Storno");
  complete_ok = true;
  Click("b_ZadKurs_Novy");
  host->clear();
  // An unchanged count proves that the empty record is refused before the dialog is even asked.
  const int before = completions;
  Click("b_ZadKurs_Splneno");
  EXPECT_TRUE(host->saw("Nejsou vyplněny důležité údaje - není co převést do historie"));
  EXPECT_EQ(completions, before);
}

TEST_F(CoursesPage, ACheckCompletedWithARepeatKeepsItsPlace) {
  Write(6, {{"Vstupni", 2, {5, 5, 2026}}});
  Open();
  page->gb_LekProhlClick();
  complete_repeat = true;
  Click("b_ZadLekProhl_Editovat");
  Click("b_ZadLekProhl_Splneno");
  // The next date 10.03.2028 goes into the required check, while the history copy in kind 5 keeps
  // the old due date 05.05.2026.
  EXPECT_EQ(Stored(6), std::vector<std::string>{"Vstupni|10.03.2028"});
  EXPECT_EQ(Stored(5), std::vector<std::string>{"Vstupni|05.05.2026"});
}

TEST_F(CoursesPage, ACourseOfAMultiCourseShowsItsNumberAndIsNotEditedHere) {
  // The fourth value, 12, ties the first course to a multi course. The second course has 0 and is
  // the employee's own.
  Write(2, {{"Spolecny", 3, {31, 5, 2026}, 12}, {"Vlastni", 3, {30, 6, 2026}}});
  Open();
  int templates = 0;
  page->Calls().course_templates = [&] { ++templates; };
  // The page opens on Vlastni, which belongs to no multi course, so the button has nothing to
  // show.
  EXPECT_FALSE(W("b_ZadKurs_Multi")->isVisibleTo(page.get()));
  Click("b_ZadKurs_Zac");
  EXPECT_TRUE(W("b_ZadKurs_Multi")->isVisibleTo(page.get()));
  EXPECT_TRUE(W<QLabel>("L_ZadKurs_M")->isVisibleTo(page.get()));
  EXPECT_EQ(W("b_ZadKurs_Multi")->text().toStdString(), "12");
  Click("b_ZadKurs_Editovat");
  EXPECT_TRUE(host->saw("v rámci zadávání více zaměstnancům (multi)"));
  // The refusal comes with the message alone, and the record never enters edit mode.
  EXPECT_FALSE(page->Editing());
  Click("b_ZadKurs_Multi");
  EXPECT_EQ(templates, 1);
  // It can still be completed after the move and deleted.
  Click("b_ZadKurs_Splneno");
  EXPECT_EQ(Stored(1).size(), 1u);
  // The question about deleting got its default "No", so the completed course is still there and
  // still current.
  EXPECT_EQ(Counter("ZadKurs"), "001/002");
  host->queue_answer(platform::Answer::Yes);
  Click("b_ZadKurs_Zrus");
  EXPECT_EQ(Stored(2), std::vector<std::string>{"Vlastni|30.06.2026"});
  // The remaining course is the employee's own, so the button disappears with the deleted record.
  EXPECT_FALSE(W("b_ZadKurs_Multi")->isVisibleTo(page.get()));
}

TEST_F(CoursesPage, ARepeatOfAMultiCourseWritesTheEmployeesOwnRecordOnly) {
  {
    // Multi course 1 for this employee, due 31.05.2026.
    payrolldata::TExtObjectListPersCis codes(5), firms(8);
    ASSERT_EQ(codes.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(firms.Load(nullptr), core::LoadResult::Loaded);
    master::TExtObjectListKmen staff;
    // The master record belongs to the fixture's kmen, so this list may just refer to it. It would
    // otherwise be deleted twice.
    staff.SetOwnsObjects(false);
    staff.AddRef(kmen.get());
    // Multi courses belong to the company and not to one person, hence employee 0 with kind 3.
    payrolldata::TExtObjectListKurs multis(0, 3, &codes, &firms, &staff);
    ASSERT_EQ(multis.Load(nullptr), core::LoadResult::Loaded);
    payrolldata::TKursImage image;
    payrolldata::ClearNewCourseImage(image);
    image.SetName("Spolecny");
    image.SetDate(1, {31, 5, 2026});
    image.SetCourseNumber(1);
    image.kind = codes.FindByNumber(3);
    image.participants = &staff;
    // Storing the multi course also puts it into the file of the participant. The surrounding
    // block then frees these lists before the page loads its own.
    ASSERT_TRUE(multis.AddRecord(image));
  }
  // Added after the multi course, so Spolecny is the first record and Vlastni the second, which
  // the move to the first record relies on.
  Write(2, {{"Vlastni", 3, {30, 6, 2026}}});
  Open();
  Click("b_ZadKurs_Zac");  // the move that makes the completion usable
  EXPECT_EQ(Text("se_ZadKurs_Text"), "Spolecny");
  EXPECT_EQ(W("b_ZadKurs_Multi")->text().toStdString(), "1");
  complete_repeat = true;
  Click("b_ZadKurs_Splneno");
  // The history takes the due date of the multi course, 31.05.2026.
  EXPECT_EQ(Stored(1), std::vector<std::string>{"Spolecny|31.05.2026"});
  // The employee's own record took the next date at its own place ...
  EXPECT_EQ(Stored(2), (std::vector<std::string>{"Spolecny|11.03.2027", "Vlastni|30.06.2026"}));
  // ... and the multi course itself is untouched, so the next entry of the
  // page shows its content again.
  page->LeavePage();
  ASSERT_TRUE(page->EnterPage());
  Click("b_ZadKurs_Zac");
  // The employee's file says 11.03.2027, but when the lists are loaded the content of the multi
  // course takes precedence for a record with its number.
  EXPECT_EQ(Text("de_ZadKurs_DatumDO"), "31.05.2026");
}

TEST_F(CoursesPage, ACodeDeletedInItsScreenIsResetInEveryRequiredCourse) {
  Write(2, {{"A", 3, {1, 4, 2026}}, {"B", 3, {2, 4, 2026}}, {"C", 4, {3, 4, 2026}}});
  Open();
  std::vector<std::pair<int, std::int32_t>> asked;
  // Plays the screen in which the user deletes code 3. The file is rewritten with code 4 alone,
  // and changed tells the page to read it again. The empty result means that no line was chosen.
  page->Calls().code_list_table = [&](int list, std::int32_t current, bool& changed) {
    asked.emplace_back(list, current);
    ::pel::testsupport::personnel::WritePersonnelCodeList(5, {{4, "Svarovani"}});
    changed = true;
    return std::string();
  };
  Click("b_ZadKurs_Zac");
  Click("b_ZadKurs_Editovat");
  Click("b_ObecSkoleni");
  ASSERT_EQ(asked.size(), 1u);
  // Screen 54 is opened with 3, the current code of course A.
  EXPECT_EQ(asked[0], std::make_pair(54, 3));
  EXPECT_TRUE(host->saw("V tabulce kurzů jste zrušili řádek s hodnotou: 3\ra tato hodnota již nemůže být použita pro "
                        "žádný zadaný kurz\rVe všech kurzech tedy hodnotu vynulujeme !"))
      << host->texts();
  // 0 stands for no code, since the old one can no longer be found.
  EXPECT_EQ(W<QComboBox>("cb_ZadKurs_Ciselnik")->currentData().toInt(), 0);
  EXPECT_EQ(W<QComboBox>("cb_ZadKurs_Ciselnik")->count(), 2) << "the list read anew: -- and 4";
  // B can be reached after edit mode is left. It was not the record being edited, so its 0 shows
  // that the reset went through the whole list.
  Click("b_ZadKurs_Storno");
  Click("b_ZadKurs_Vpred");
  EXPECT_EQ(W<QComboBox>("cb_ZadKurs_Ciselnik")->currentData().toInt(), 0) << "B had code 3 too";
  Click("b_ZadKurs_Kon");
  // C keeps code 4, now as the entry of the newly loaded list.
  EXPECT_EQ(W<QComboBox>("cb_ZadKurs_Ciselnik")->currentText().toStdString(), "Svarovani");

  // A code chosen in the screen is selected.
  page->Calls().code_list_table = [&](int list, std::int32_t, bool& changed) {
    asked.emplace_back(list, 0);
    changed = false;
    return std::string("8");
  };
  Click("b_ZadKurs_Editovat");
  Click("b_ObecZadKurzFirma");
  EXPECT_EQ(asked.back().first, 69);
  EXPECT_EQ(W<QComboBox>("cb_ZadKurs_Firma")->currentText().toStdString(), "Poliklinika Jih");
}

TEST_F(CoursesPage, OneGroupIsActiveAndNoneChangesWhileEditing) {
  Write(2, {{"A", 3, {1, 4, 2026}}});
  Write(6, {{"V", 2, {5, 5, 2026}}});
  Open();
  // The courses are active first, so the checks' buttons are off although a check exists.
  EXPECT_FALSE(W("b_ZadLekProhl_Editovat")->isEnabled());
  EXPECT_FALSE(W("b_ZadLekProhl_Novy")->isEnabled());
  Click("b_ZadKurs_Editovat");
  // The click on the other frame is ignored while a course is in edit mode, and works after
  // "Storno".
  page->gb_LekProhlClick();
  EXPECT_TRUE(page->CourseGroupActive()) << "a record in edit mode keeps its group";
  Click("b_ZadKurs_Storno");
  page->gb_LekProhlClick();
  EXPECT_FALSE(page->CourseGroupActive());
  EXPECT_TRUE(W("b_ZadLekProhl_Editovat")->isEnabled());
  EXPECT_FALSE(W("b_ZadKurs_Editovat")->isEnabled());
  EXPECT_FALSE(W("b_ZadKurs_Zac")->isEnabled());
  EXPECT_TRUE(W<QLabel>("L_ZadKurs_Aktivace")->isVisibleTo(page.get()));
  page->gb_SkoleniClick();
  EXPECT_TRUE(page->CourseGroupActive());
}

TEST_F(CoursesPage, ReportsAndHistoryTablesGetTheEmployeeTheKindAndTheLoadedHistory) {
  // One finished course and no finished check, so the counts passed to the two history tables
  // differ and a mix-up would show.
  Write(1, {{"Hotovy", 3, {1, 1, 2026}}});
  Write(2, {{"A", 3, {1, 4, 2026}}});
  Open();
  std::vector<std::pair<int, std::int32_t>> reports;
  std::vector<std::string> tables;
  page->Calls().course_report = [&](int kind, std::int32_t id) {
    reports.emplace_back(kind, id);
    if (kind == 1) {
      // The history is not part of what the page keeps loaded. It is loaded for the report and has
      // to be in the person's slot 1 while the report runs.
      EXPECT_NE(person.LinkedList(1), nullptr) << "the history is loaded for the report";
    }
  };
  page->Calls().check_report = [&](int kind, std::int32_t id) { reports.emplace_back(kind, id); };
  page->Calls().course_history_table = [&](payrolldata::TExtObjectListKurs& history) {
    tables.push_back("courses " + std::to_string(history.Count()));
  };
  page->Calls().check_history_table = [&](payrolldata::TExtObjectListLekProhl& history) {
    tables.push_back("checks " + std::to_string(history.Count()));
  };
  Click("b_ZadKurs_SestZad");
  Click("b_ZadKurs_SestHist");
  Click("b_ZadKurs_TabHistorie");
  page->gb_LekProhlClick();
  Click("b_ZadLekProhl_TabHistorie");
  // The pairs follow the order of the clicks: required courses first, then the history. Neither
  // came from the checks' report.
  EXPECT_EQ(reports, (std::vector<std::pair<int, std::int32_t>>{{2, kEmployee}, {1, kEmployee}}));
  EXPECT_EQ(tables, (std::vector<std::string>{"courses 1", "checks 0"}));
  // After the report and the table the history is given back, so a later use reads it from the
  // file again.
  EXPECT_EQ(person.LinkedList(1), nullptr) << "freed again afterwards";
  EXPECT_FALSE(W("b_ZadLekProhl_SestZad")->isEnabled()) << "no required check";

  // Leaving the page frees the lists.
  page->LeavePage();
  // Slots 2 and 6 hold the required courses and checks, which stay loaded for as long as the page
  // is entered.
  EXPECT_EQ(person.LinkedList(2), nullptr);
  EXPECT_EQ(person.LinkedList(6), nullptr);
}

TEST_F(CoursesPage, TheFactoryGivesAPageOfTheEditor) {
  // Created without a parent, so the test owns the page and destroys it before TearDown frees the
  // person's lists.
  std::unique_ptr<TPersonnelPage> made(MakeCoursesPage(context, nullptr));
  ASSERT_NE(dynamic_cast<TCoursesPage*>(made.get()), nullptr);
  // The reports of the courses and checks stand above the editors: the
  // program's wiring gives them (programs/wiring/tests/test_history_forms_wiring.cpp).
  EXPECT_TRUE(static_cast<TCoursesPage*>(made.get())->Calls().course_templates);
  // EnterPage was never called here, so showing the values has to load the lists by itself.
  made->ShowValues();
  EXPECT_NE(person.LinkedList(2), nullptr);
  made->SetReadOnly(true);
  // Read-only also turns off "Novy", which is otherwise available even on an empty list.
  EXPECT_FALSE(made->findChild<QPushButton*>("b_ZadKurs_Novy")->isEnabled());
}

}  // namespace
}  // namespace pel::editors::personnel::courses
