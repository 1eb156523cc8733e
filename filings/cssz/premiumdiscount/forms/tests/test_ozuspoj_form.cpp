// The notice form on an employee of the editor's test company, driven by
// its controls' names, and the editor's "Oznam. slevy" that fills the
// record object and opens it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/master/engine/DiscountNoticeCommand.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "filings/cssz/premiumdiscount/OzuspojExport.h"
#include "filings/cssz/premiumdiscount/forms/F_OZUSPOJ23.h"
#include "filings/cssz/premiumdiscount/forms/PremiumDiscountNotice.h"
#include "filings/cssz/premiumdiscount/forms/PremiumDiscountPrint.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/reports/ReportPages.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::filings {
namespace {

// Opens an employee in the editor's test company and builds the notice form on that record. The
// export and print commands are swapped for recorders, so a test can tell which command ran, and
// in what order, without a file or a preview. The record object, the notice opener and the save
// chooser live outside the fixture, so TearDown clears them; left behind, they would reach into
// the next test.
class OzuspojForm : public editors::master::testing::EditorFormTest {
 protected:
  void SetUp() override { OpenEmployee(1); }
  void TearDown() override {
    // The form reads its first type and dates from this object, so a record left over here would
    // preset the form of the next test.
    FreeOzuspojRecObj();
    (void)editors::master::SetDiscountNoticeOpener(nullptr);
    (void)SetOzuspojSaveChooser(nullptr);
  }
  master::Type_Kmen_obj& Employee() { return *list->FindById(101); }
  std::unique_ptr<TF_OzusPoj> Form() {
    // The recorders hold `this`, so the form must be destroyed before the fixture; the tests keep
    // it in a local. Export answers true, the result of an export that went through.
    auto form = std::make_unique<TF_OzusPoj>(Employee());
    form->Export = [this](master::Type_Kmen_obj* e) {
      exported.push_back(e);
      return true;
    };
    form->PrintForm = [this](QWidget*, master::Type_Kmen_obj*, tableview::TExtTableIndexFilter*) {
      calls.push_back("print form");
    };
    form->FreeFormPrint = [this] { calls.push_back("free form"); };
    form->PrintEmployeeNotice = [this](QWidget*, master::Type_Kmen_obj*, tableview::TExtTableIndexFilter*) {
      calls.push_back("print notice");
    };
    form->FreeEmployeeNoticePrint = [this] { calls.push_back("free notice"); };
    return form;
  }
  template <typename T>
  static T* Find(QWidget& form, const char* name) {
    // Both the object name and the class have to match. A renamed control, or one of another
    // class, gives null and fails with the name in the message.
    auto* c = form.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    // Keeps the order of reporting and skips entries of another kind, so a warning does not
    // disturb the comparison with the expected errors.
    for (const auto& e : company.host().entries())
      if (e.message.kind == 'E') out.push_back(e.message.text);
    return out;
  }

  std::vector<master::Type_Kmen_obj*> exported;
  std::vector<std::string> calls;
};

TEST_F(OzuspojForm, OpensWithTheEmployeeAndOnlyAnEndPreselected) {
  TOzuspojRecObj& rec = CreateOzuspojRecObj();
  rec.SubmissionType = 1;
  rec.StartDate = {1, 3, 2026};
  {
    // The form takes the record's values when it is built, before it is shown. The block ends this
    // first form so that a second one can pick up type 2; the record object has to survive that,
    // because `rec` is used again below.
    auto form = Form();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Oznámení záměru uplatňovat slevu na pojistném\r/Skončení/Storno"));
    auto* type = Find<QComboBox>(*form, "cb_typPodani");
    ASSERT_EQ(type->count(), 3);
    EXPECT_EQ(type->itemText(1), QString::fromUtf8("2...skončení záměru(odhlášení)"));
    EXPECT_EQ(type->currentIndex(), -1) << "a notice of intent is not preselected";
    EXPECT_EQ(Find<ui::TDFDDateEdit>(*form, "dt_DatumOd")->AsDate(), (core::TYPDATUM{1, 3, 2026}));
    EXPECT_EQ(Find<ui::TDFDDateEdit>(*form, "dt_DatumDo")->AsDate(), core::TYPDATUM{});
    EXPECT_EQ(Find<QLabel>(*form, "lb_Prijmeni")->text(), "Zikmund");
    EXPECT_EQ(Find<QLabel>(*form, "lb_Narozen")->text(), "1980-03-15");
    EXPECT_EQ(Find<QLabel>(*form, "lb_RC")->text(), "8003150001");
    // The menu's export without a type refuses and exports nothing.
    Find<QAction>(*form, "M_ExportXml")->trigger();
    EXPECT_TRUE(exported.empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Nejdříve si doplňte typ podání."});
  }
  rec.SubmissionType = 2;
  rec.EndDate = {31, 5, 2026};
  auto form = Form();
  // The index is the type minus one, so type 2 selects entry 1. Type 1 would be entry 0 by the
  // same count but is left at -1 above.
  EXPECT_EQ(Find<QComboBox>(*form, "cb_typPodani")->currentIndex(), 1);
  EXPECT_EQ(Find<ui::TDFDDateEdit>(*form, "dt_DatumDo")->AsDate(), (core::TYPDATUM{31, 5, 2026}));
}

TEST_F(OzuspojForm, ChecksStoreTheChoiceOrRefuseWithTheirMessage) {
  // `index` is the entry chosen in the combo box, `from` and `to` are the texts typed, `start` and
  // `end` what the record object holds afterwards. The dates are stored even when the check
  // refuses: "start in 2022" returns false and still leaves 15.12.2022 in the record. For the end
  // of the discount a typed start is dropped, so 01.03.2023 becomes an empty date.
  struct Case {
    const char* what;
    int index;
    const char* from;
    const char* to;
    const char* error;  // "" when the checks pass
    core::TYPDATUM start, end;
  } cases[] = {
      {"intent", 0, "01.03.2023", "", "", {1, 3, 2023}, {}},
      {"intent without a start", 0, "", "", "Nejdříve si doplňte datum záměru uplatňovat slevu na pojistném.", {}, {}},
      {"end drops the start", 1, "01.03.2023", "31.05.2026", "", {}, {31, 5, 2026}},
      {"end without an end", 1, "", "", "Nejdříve si doplňte skončení uplatňování slevy na pojistném.", {}, {}},
      {"cancellation needs no date", 2, "", "", "", {}, {}},
      {"end on 31.1.2023", 2, "", "31.01.2023",
       "Chybné datum skončení uplatňování slevy na pojistném (datum < 01.02.2023.", {}, {31, 1, 2023}},
      {"end on 1.2.2023", 2, "", "01.02.2023", "", {}, {1, 2, 2023}},
      {"start in 2022", 0, "15.12.2022", "", "Chybné datum záměru uplatňovat slevu na pojistném (datum < 01.02.2023).",
       {15, 12, 2022}, {}},
      {"end before the start", 0, "01.03.2023", "28.02.2023",
       "Skončení uplatňování slevy nemůže být dřív než počátek záměru.", {1, 3, 2023}, {28, 2, 2023}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the round without a record object, so the form gets no preset from the case before
    // and has to create the object itself, which the null check below proves. The messages are
    // cleared as well, as Errors() reads everything collected so far.
    FreeOzuspojRecObj();
    company.host().clear();
    auto form = Form();
    form->show();
    Find<QComboBox>(*form, "cb_typPodani")->setCurrentIndex(c.index);
    Find<ui::TDFDDateEdit>(*form, "dt_DatumOd")->setText(c.from);
    Find<ui::TDFDDateEdit>(*form, "dt_DatumDo")->setText(c.to);
    const bool passed = form->CheckAndStore();
    EXPECT_EQ(passed, std::string(c.error).empty());
    EXPECT_EQ(Errors(), std::string(c.error).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    ASSERT_NE(OzuspojRecObj(), nullptr);
    EXPECT_EQ(OzuspojRecObj()->SubmissionType, c.index + 1);
    EXPECT_EQ(OzuspojRecObj()->StartDate, c.start);
    EXPECT_EQ(OzuspojRecObj()->EndDate, c.end);
  }
}

TEST_F(OzuspojForm, MenuRunsTheCommandsOnlyAfterTheChecks) {
  auto form = Form();
  // Cancellation needs no date, so the three commands pass the checks with empty date fields.
  Find<QComboBox>(*form, "cb_typPodani")->setCurrentIndex(2);
  Find<QAction>(*form, "M_ExportXml")->trigger();
  ASSERT_EQ(exported.size(), 1u);
  EXPECT_EQ(exported[0], &Employee());
  Find<QAction>(*form, "M_TiskFormulare")->trigger();
  Find<QAction>(*form, "M_TiskPotvrzeni")->trigger();
  // One trigger runs the print and then its free call, so the two prints must come out as two
  // pairs. An order such as print, print, free, free would fail here.
  EXPECT_EQ(calls, (std::vector<std::string>{"print form", "free form", "print notice", "free notice"}));
  Find<QComboBox>(*form, "cb_typPodani")->setCurrentIndex(0);  // an intent without a start
  Find<QAction>(*form, "M_TiskFormulare")->trigger();
  // The count stays at the four calls from before: the refused check stops both the print and the
  // free call that follows it.
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(Find<QAction>(*form, "M_TiskPotvrzeni")->text(), QString::fromUtf8("Tisk potvrzení  zaměstnance "));
}

TEST_F(OzuspojForm, EditorButtonFillsTheRecordObjectAndOpensTheForm) {
  std::vector<master::Type_Kmen_obj*> shown;
  RegisterPremiumDiscountNotice(
      [&](tableview::TExtTableIndexFilter*, master::Type_Kmen_obj& record) { shown.push_back(&record); });
  auto* button = Control<QPushButton>("BtRegisPoj");
  EXPECT_EQ(button->text(), QString::fromUtf8("Oznam. slevy"));
  auto* participation = Control<ui::TDFDCmbBxEdit>("cb_UcastNaNP");
  // The text before the dots is the code the record receives: "1...účast" gives 1 and "a...je
  // starší 55 let" gives "a".
  participation->SetItemsFromArray({"0...neúčast", "1...účast"});
  auto* reason = Control<ui::TDFDCmbBxEdit>("cb_DuvodSlevaPoj");
  reason->SetItemsFromArray({"-...není sleva SP", "a...je starší 55 let", "g...je mladší 21 let"});
  struct Case {
    const char* what;
    int participation, reason;
    const char* from;
    const char* to;
    const char* registration;
    int type;  // held from the case before when the rules set none
    core::TYPDATUM start, end;
    int participation_code;
    const char* reason_letter;
  } cases[] = {
      {"both dates empty", 1, 1, "", "", "01.03.2026", 1, {1, 3, 2026}, {}, 1, "a"},
      {"ends in the processed month 5/2026", 0, 2, "01.02.2026", "31.05.2026", "", 2, {}, {31, 5, 2026}, 0, "g"},
      {"ends later: type kept", 1, 0, "01.02.2026", "30.06.2026", "01.02.2026", 2, {1, 2, 2026}, {30, 6, 2026}, 1,
       "-"},
  };
  // The order of the cases matters, since the record object is kept between clicks. The second
  // click sets type 2 because 31.05.2026 lies in the processed month; the third ends on
  // 30.06.2026, sets no type and so still shows that 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    participation->setCurrentIndex(c.participation);
    reason->setCurrentIndex(c.reason);
    Control<ui::TDFDDateEdit>("de_UplatnitSlevuSP_Od")->setText(c.from);
    Control<ui::TDFDDateEdit>("de_UplatnitSlevuSP_Do")->setText(c.to);
    Control<ui::TDFDDateEdit>("de_RegistraceSlevaSP")->setText(c.registration);
    QTest::mouseClick(button, Qt::LeftButton);
    const TOzuspojRecObj* rec = OzuspojRecObj();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->SubmissionType, c.type);
    // The start comes from the registration field and not from the discount's own start: the
    // second case types 01.02.2026 as the start, leaves the registration empty and gets an empty
    // date.
    EXPECT_EQ(rec->StartDate, c.start);
    EXPECT_EQ(rec->EndDate, c.end);
    EXPECT_EQ(rec->ParticipationCode, c.participation_code);
    EXPECT_EQ(rec->Reason, c.reason_letter);
    EXPECT_EQ(rec->EmployeeId, 101);
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], f.Session().EditedRecord());
}

TEST_F(OzuspojForm, PrintsRenderTheEmployeeFromTheirTemplates) {
  company.WriteParamFile();
  samples::write_file_at(company.dir() + "MZ_PARAM.LCK", std::string(16, '\0'));
  auto param = params::TParam::Create(company.dir() + "MZ_PARAM.DTA");
  ASSERT_TRUE(param->SetItemByKey("P001", "Stavby Brno s.r.o."));
  ASSERT_TRUE(param->SetItemByKey("P002", "1234"));
  ASSERT_TRUE(param->SetItemByKey("P088", "4801234567"));
  // Puts the earlier company parameters back when the test leaves, also when an ASSERT returns
  // early.
  struct Installed {
    std::unique_ptr<params::TParam> previous;
    ~Installed() { (void)params::SetCompanyParams(std::move(previous)); }
  } installed{params::SetCompanyParams(std::move(param))};
  tableview::TExtTableIndexFilter filter;
  filter.EOLKmen = company.OpenList();
  // Taken from the list the filter carries, so that the employee and the filter handed to the
  // print speak of the same data.
  master::Type_Kmen_obj& employee = *filter.EOLKmen->FindById(101);
  TOzuspojRecObj& rec = CreateOzuspojRecObj();
  rec.SubmissionType = 1;
  rec.StartDate = {1, 6, 2026};
  rec.Reason = "a";

  const auto pages = testsupport::CapturePreviewPages([&] { PrintOzuspojForm(nullptr, &employee, &filter); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(testsupport::PageHas(pages[0], "Zikmund"));
  EXPECT_TRUE(testsupport::PageHas(pages[0], "2026-06-01"));
  // The parameter P002 is 1234; the form prints it padded with zeros to eight digits.
  EXPECT_TRUE(testsupport::PageHas(pages[0], "00001234"));
  EXPECT_TRUE(testsupport::PageHas(pages[0], "Stavby Brno s.r.o."));
  EXPECT_TRUE(testsupport::PageHas(pages[0], "8003150001"));
  // The print job outlives the preview, which lets the template path be checked, and is held until
  // FreeOzuspojFormPrint drops it.
  ASSERT_NE(OzuspojFormPrintJob(), nullptr);
  EXPECT_EQ(OzuspojFormPrintJob()->TemplatePath(), base::StartParams().GetPrintTemplateDir() + kOzuspojFormTemplate);
  EXPECT_TRUE(std::filesystem::exists(OzuspojFormPrintJob()->TemplatePath()));
  FreeOzuspojFormPrint();
  EXPECT_EQ(OzuspojFormPrintJob(), nullptr);

  const auto notice =
      testsupport::CapturePreviewPages([&] { PrintOzuspojEmployeeNotice(nullptr, &employee, &filter); });
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_TRUE(testsupport::PageHas(notice[0], "Zikmund"));
  EXPECT_TRUE(testsupport::PageHas(notice[0], "a) je starší 55 let"));
  FreeOzuspojEmployeeNoticePrint();

  // Without the editor's table nothing is printed.
  int shown = 0;
  (void)testsupport::CapturePreviewPages([&] { PrintOzuspojForm(nullptr, &employee, nullptr); }, &shown);
  EXPECT_EQ(shown, 0);
  // A print that was turned down leaves no job behind, so the caller has nothing to free.
  EXPECT_EQ(OzuspojFormPrintJob(), nullptr);
}

}  // namespace
}  // namespace pel::filings
