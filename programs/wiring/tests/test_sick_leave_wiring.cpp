#include <gtest/gtest.h>

#include <QFileDialog>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QPlainTextEdit>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/files/tests/file_test_support.h"
#include "records/layouts/dpnattachment.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "sickleave/forms/Fr_ObecDpn25.h"
#include "sickleave/forms/Fr_TrvaniDpn25.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/screens/forms/NotificationList.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "sickleave/screens/forms/tests/case_list_places.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include "sickleave/sections/AttachmentSection.h"
#include "sickleave/sections/EndNoticeSection.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs {
namespace {

namespace cf = sickleave::caseform;
namespace dpn25 = sickleave::dpn25;

// A master record stands behind the linked employee: the form reads his
// titles from it.
master::Type_Kmen_obj& MasterRecord() {
  static master::Type_Kmen_obj record;
  return record;
}

// One sickness case with every part the form shows: two durations (the
// earlier one as a frame), its end, a change, the current state and the
// attachment to the benefit claim.
class SickLeaveCaseFormParts : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    (void)qt_test_app();
    sickleave::EmployeeIdentity e;
    e.id = 5;
    e.surname = "Novak";
    e.first_name = "Jan";
    e.birth_number = "8001011005";
    e.birth_date = core::TYPDATUM{1, 1, 1980};
    e.record = &MasterRecord();
    employees_ = std::make_unique<sickleave::EmployeeIndex>(std::vector<sickleave::EmployeeIdentity>{e});
    c_.start = &Part(sickleave::kKindStart, "100");
    c_.durations = {&Part(sickleave::kKindDuration, "200"), &Part(sickleave::kKindDuration, "201")};
    c_.end = &Part(sickleave::kKindEnd, "300");
    c_.changes = {&Part(sickleave::kKindChange, "500")};
    c_.current = &Part(sickleave::kKindCurrentState, "0");
    c_.attachment = &Part(sickleave::kKindAttachment, "400");
    c_.SetEmployeeId(5);
    c_.SetEmployeeRecord(&MasterRecord());
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c_.end, 12401, "05.03.2026"));
  }

  dpn25::Type_Dpn_obj& Part(int kind, const char* id) {
    owned_.push_back(std::make_unique<dpn25::Type_Dpn_obj>(dpn25::test::notice("123456789", kind, id)));
    dpn25::Type_Dpn_obj& r = *owned_.back();
    r.SetRecordNumber(static_cast<std::int32_t>(owned_.size() - 1));
    r.Fields().set(dpn25::PERSON_SURNAME, "Novak");
    r.SetEmployeeId(5);
    return r;
  }

  std::unique_ptr<cf::TF_KonkrDpnInfo25> Open() {
    cf::CaseFormServices s = CaseFormParts(c_, nullptr);
    s.write_notice = [this](const dpn25::Type_Dpn_obj& r) {
      written_.push_back(r.GetRecordNumber());
      return true;
    };
    s.lock_notices = [](const std::vector<std::int32_t>&) { return true; };
    s.unlock_notices = [] {};
    return std::make_unique<cf::TF_KonkrDpnInfo25>(nullptr, c_, nullptr, employees_.get(), std::move(s));
  }

  static std::string Item(const dpn25::Type_Dpn_obj& r, int code) {
    std::string text;
    double value = 0;
    (void)dpn25::NoticeItemByCode(r, code, text, value);
    return text;
  }
  template <class T>
  static T* Named(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void Retype(QLineEdit* e, const char* text) {
    e->clear();
    QTest::keyClicks(e, QString::fromLatin1(text));
  }

  dpn25::Type_Neschopenka_obj c_;
  std::vector<std::unique_ptr<dpn25::Type_Dpn_obj>> owned_;
  std::unique_ptr<sickleave::EmployeeIndex> employees_;
  std::vector<std::int32_t> written_;
};

TEST_F(SickLeaveCaseFormParts, EveryPartOfTheCaseIsShownInItsOwnFrameOrSection) {
  auto form = Open();
  // The earlier duration as a frame (the last one fills the tab itself),
  // the change and the current state as frames of the common data.
  EXPECT_EQ(form->findChildren<sickleave::forms::TFr_ObecTrvaniDpn25*>().size(), 1);
  const auto common = form->findChildren<sickleave::forms::TFr_ObecDpn25*>();
  ASSERT_EQ(common.size(), 2);
  for (auto* frame : common) EXPECT_EQ(frame->se_Obec_Prijmeni->text(), "Novak");
  auto* end = form->findChild<sickleave::sections::TEndNoticeSection*>();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->parentWidget(), form->EndSectionPage());
  EXPECT_EQ(Named<QLineEdit>(*end, "de_HU_DatumVystaveni")->text(), "05.03.2026");
  auto* attachment = form->findChild<sickleave::sections::TAttachmentSection*>();
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->parentWidget(), form->AttachmentSectionPage());
  // Filling the sections is no change.
  EXPECT_FALSE(Named<QAction>(*form, "mUlozit")->isEnabled());
}

// The current state's link to a previous sick leave is checked by the form
// when its box is clicked: without the last day worked it is refused and
// the box cleared; with it and no earlier case of the employee, the ID
// reads "neznámé" and the box stays.
TEST_F(SickLeaveCaseFormParts, ClickingTheLinkToAPreviousSickLeaveChecksItThroughTheForm) {
  c_.current->Fields().set(dpn25::INCAPACITY_FROM, {10, 3, 2026});
  auto form = Open();
  form->show();
  sickleave::forms::TFr_ObecDpn25* frame = nullptr;
  for (auto* f : form->findChildren<sickleave::forms::TFr_ObecDpn25*>())
    if (f->objectName() == "Fr_ObecDpn25") frame = f;
  ASSERT_NE(frame, nullptr);
  auto* pages = Named<QTabWidget>(*form, "PageControl1");
  QTabBar* bar = pages->tabBar();
  for (int i = 0; i < pages->count(); ++i)
    if (pages->tabText(i) == QString::fromUtf8("Aktuální")) QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
  QApplication::processEvents();
  auto* box = frame->chb_Obec_JeNavazujiciDpn;
  ASSERT_TRUE(box->isVisible());
  const auto click = [box] {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QApplication::processEvents();
  };
  click();
  EXPECT_TRUE(dialogs_->saw("Není zadán údaj: Datum, kdy zaměstnanec naposled pracoval")) << dialogs_->texts();
  EXPECT_FALSE(box->isChecked());

  frame->de_Obec_NaposledPracoval->setText("09.03.2026");
  dialogs_->clear();
  click();
  EXPECT_TRUE(dialogs_->saw("Nenašli jsme žádnou předchozí DPN. Buď vyplňte ručně nebo zrušte návaznost"))
      << dialogs_->texts();
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(frame->L_Obec_InternIDpredDpn_Hodnota->text(), QString::fromUtf8("neznámé"));
}

TEST_F(SickLeaveCaseFormParts, WhatTheSectionsHoldIsSavedAndARefusedAttachmentStopsTheSave) {
  auto form = Open();
  auto* end = form->findChild<sickleave::sections::TEndNoticeSection*>();
  ASSERT_NE(end, nullptr);
  Retype(Named<QLineEdit>(*end, "de_HU_DatumVystaveni"), "06.03.2026");
  EXPECT_TRUE(form->TabChanged(cf::kPageEnd));
  EXPECT_TRUE(Named<QAction>(*form, "mUlozit")->isEnabled());

  // A path the attachment cannot keep: its message, and nothing written.
  auto* attachment = form->findChild<sickleave::sections::TAttachmentSection*>();
  ASSERT_NE(attachment, nullptr);
  Retype(Named<QLineEdit>(*attachment, "fe_CestaSouborPPN1"), std::string(61, 'a').c_str());
  EXPECT_TRUE(form->TabChanged(cf::kPageAttachment));
  EXPECT_FALSE(form->SaveCase());
  EXPECT_TRUE(dialogs_->saw("Cesta na soubor přílohy 1 je delší než 60 znaků")) << dialogs_->texts();
  EXPECT_TRUE(written_.empty());
  EXPECT_EQ(Item(*c_.end, 12401), "05.03.2026");

  Retype(Named<QLineEdit>(*attachment, "fe_CestaSouborPPN1"), "/data/pn/zprava.pdf");
  ASSERT_TRUE(form->SaveCase()) << dialogs_->texts();
  EXPECT_EQ(Item(*c_.end, 12401), "06.03.2026");
  EXPECT_EQ(Item(*c_.attachment, 12589), "/data/pn/zprava.pdf");
  for (const dpn25::Type_Dpn_obj* r : {c_.end, c_.attachment})
    EXPECT_NE(std::find(written_.begin(), written_.end(), r->GetRecordNumber()), written_.end());
}

// The end report checks its dates as they are left: a period worked during
// the incapacity may stay empty but never lies after today, and the return
// to work must be given only when the employer reports the employee back.
TEST_F(SickLeaveCaseFormParts, TheEndReportsDatesAreCheckedAsTheyAreLeft) {
  auto form = Open();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTabBar* tabs = Named<QTabWidget>(*form, "PageControl1")->tabBar();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == QString::fromUtf8("Ukončení"))
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
  auto* end = form->findChild<sickleave::sections::TEndNoticeSection*>();
  ASSERT_NE(end, nullptr);
  auto* back = Named<QCheckBox>(*end, "yn_HU_NavratDoPrace");
  const auto press = [](QWidget* w, Qt::Key key) {
    w->setFocus();
    QTest::keyClick(w, key);
  };

  struct Row {
    const char* edit;
    const char* typed;
    const char* reporter;  // the radio button of who reports
    bool back_at_work;
    const char* refusal;  // part of the message; none: accepted
  };
  const char* employer = "rb_HU_HlaseniZamestnavatele";
  const Row rows[] = {
      {"de_HU_VDobeDPNprace_Od_1", "", employer, false, nullptr},
      {"de_HU_VDobeDPNprace_Od_1", "3.13.2026", employer, false,
       "Údaj \"Ukončení: výkon práce od\" nemá správně zadán Měsíc"},
      {"de_HU_VDobeDPNprace_Do_12", "1.1.2099", employer, false,
       "Údaj \"Ukončení: výkon práce do\" nesmí být vyšší než aktuální datum"},
      {"de_HU_VDobeDPNprace_Do_12", "2.3.2026", employer, false, nullptr},
      {"de_HU_DatumNavratDoPrace", "1.1.2099", employer, true, "nesmí být vyšší než aktuální datum"},
      {"de_HU_DatumNavratDoPrace", "", employer, true,
       "Údaj \"Ukončení: datum návratu do práce\" musí být vyplněn"},
      {"de_HU_DatumNavratDoPrace", "9.3.2026", employer, true, nullptr},
      {"de_HU_DatumNavratDoPrace", "", "rb_HU_HlaseniOSVC", true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.edit) + " [" + row.typed + "]");
    auto* reporter = Named<QRadioButton>(*end, row.reporter);
    if (!reporter->isChecked()) press(reporter, Qt::Key_Space);
    if (back->isVisible() && back->isChecked() != row.back_at_work) press(back, Qt::Key_Space);
    dialogs_->clear();
    // Typed into the focused edit and left with Tab, as a person does.
    auto* edit = Named<QLineEdit>(*end, row.edit);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromLatin1(row.typed));
    QTest::keyClick(edit, Qt::Key_Tab);
    if (row.refusal != nullptr) {
      EXPECT_TRUE(dialogs_->saw(row.refusal)) << dialogs_->texts();
    } else {
      EXPECT_FALSE(dialogs_->saw("Údaj")) << dialogs_->texts();
    }
  }
}

// The postal order's address: with two stay addresses in the start notice
// the radio choice offers both; the one chosen fills the address, Storno
// leaves it to be typed.
TEST_F(SickLeaveCaseFormParts, ThePostalOrderOffersTheStayAddressesAsRadioButtons) {
  const auto stay = [&](int first, const char* street, const char* town, const char* postcode) {
    for (const auto& [code, text] : {std::pair{first, street}, {first + 1, "12"}, {first + 3, town},
                                     {first + 5, postcode}, {first + 6, "CZ"}})
      ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c_.start, code, text)) << code;
  };
  stay(12343, "Dlouha", "Brno", "60200");
  stay(12376, "Kratka", "Olomouc", "77900");
  for (const int chosen : {1, -1}) {
    SCOPED_TRACE(chosen);
    auto form = Open();
    auto* attachment = form->findChild<sickleave::sections::TAttachmentSection*>();
    ASSERT_NE(attachment, nullptr);
    std::vector<std::string> offered;
    std::string heading;
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w->objectName() != "F_VyberRadioG") return;
      heading = Named<QLabel>(*w, "p_Nadpis")->text().toStdString();
      for (auto* b : w->findChildren<QRadioButton*>()) offered.push_back(b->text().toStdString());
      if (chosen >= 0) {
        Named<QRadioButton>(*w, ("rb_Obec_" + std::to_string(chosen)).c_str())->click();
        Named<QPushButton>(*w, "b_OK")->click();
      } else {
        Named<QPushButton>(*w, "b_Storno")->click();
      }
    });
    Named<QRadioButton>(*attachment, "rg_VyplataKam_3")->click();
    EXPECT_EQ(heading, "Vyberte adresu z možností nebo při stisku Storno můžete zadat jinou");
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].rfind("NESCHOPENKA 1: ", 0), 0u) << offered[0];
    EXPECT_EQ(offered[1].rfind("NESCHOPENKA 2: ", 0), 0u) << offered[1];
    EXPECT_EQ(Named<QLineEdit>(*attachment, "se_VyplataPostPouk_Obec")->text().toStdString(),
              chosen == 1 ? "Olomouc" : "");
    EXPECT_EQ(Named<QLineEdit>(*attachment, "se_VyplataPostPouk_PSC")->text().toStdString(),
              chosen == 1 ? "77900" : "");
  }
}

// The postal order offers the addresses of the employee's master record
// first: his Czech address when the master says he has one, then the
// permanent one when it lies in the Czech Republic; one alone is written
// at once.
TEST_F(SickLeaveCaseFormParts, ThePostalOrderOffersTheMastersAddresses) {
  struct Row {
    bool czech;
    const char* country;
    std::vector<std::string> offered;  // prefixes; none: the one written at once
    const char* town;
  };
  const Row rows[] = {
      {false, "CZ", {}, "Praha"},
      {true, "cz", {"ČR: ", "TRVALE: "}, "Kolin"},
      {true, "SK", {}, "Kolin"},
  };
  // The master's items are read by their codes.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  struct FreeDefinitions {
    ~FreeDefinitions() { records::FreeDfdFiles(); }
  } free_definitions;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.country) + (row.czech ? " czech" : ""));
    master::Type_Kmen_obj master;
    for (const auto& [code, text] : {std::pair{385, "Hlavni"}, {386, "1"}, {387, "Praha"}, {388, "11000"},
                                     {389, row.country}, {899, "Nadrazni"}, {900, "7"}, {902, "Kolin"},
                                     {903, "28002"}, {94, row.czech ? "1" : "0"}})
      ASSERT_TRUE(master.SetItemByCode(code, 1, text)) << code;
    c_.SetEmployeeRecord(&master);
    auto form = Open();
    auto* attachment = form->findChild<sickleave::sections::TAttachmentSection*>();
    ASSERT_NE(attachment, nullptr);
    std::vector<std::string> offered;
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w->objectName() != "F_VyberRadioG") return;
      for (auto* b : w->findChildren<QRadioButton*>()) offered.push_back(b->text().toStdString());
      Named<QRadioButton>(*w, "rb_Obec_0")->click();
      Named<QPushButton>(*w, "b_OK")->click();
    });
    Named<QRadioButton>(*attachment, "rg_VyplataKam_3")->click();
    ASSERT_EQ(offered.size(), row.offered.size());
    for (std::size_t n = 0; n < offered.size(); ++n)
      EXPECT_EQ(offered[n].rfind(row.offered[n], 0), 0u) << offered[n];
    EXPECT_EQ(Named<QLineEdit>(*attachment, "se_VyplataPostPouk_Obec")->text().toStdString(), row.town);
    form.reset();
    c_.SetEmployeeRecord(&MasterRecord());
  }
}

// "Editace dávky" of a care or long-term care case opens the form of the
// other benefits over the case's attachment; what is typed there and saved
// is written with the case's notices and shown again on the next opening.
// A new attachment opens the same form.
class SickLeaveBenefitDataEdit : public SickLeaveCaseFormParts {
 protected:
  // Every notice of the case of one benefit kind; the attachment covers
  // the given parts of the case.
  void MakeCase(int benefit, const char* combination) {
    for (dpn25::Type_Dpn_obj* r : {c_.start, c_.durations[0], c_.durations[1], c_.end, c_.changes[0], c_.current,
                                   c_.attachment})
      r->SetBenefitKind(static_cast<std::uint8_t>(benefit));
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c_.attachment, 12628, combination));
  }
  std::unique_ptr<cf::TF_KonkrDpnInfo25> OpenWith(cf::CaseFormServices& s) {
    s.write_notice = [this](const dpn25::Type_Dpn_obj& r) {
      written_.push_back(r.GetRecordNumber());
      return !fail_write_;
    };
    s.lock_notices = [](const std::vector<std::int32_t>&) { return true; };
    s.unlock_notices = [] {};
    return std::make_unique<cf::TF_KonkrDpnInfo25>(nullptr, c_, nullptr, employees_.get(), s);
  }
  // Clicks "Editace dávky"; `inside` runs in the benefit form when it opens,
  // which is closed after it. False when no form opened.
  bool EditBenefit(cf::TF_KonkrDpnInfo25& form, const std::function<void(QWidget&)>& inside) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w->objectName() != "F_NemPriOST") return;
      opened = true;
      inside(*w);
      if (QApplication::activeModalWidget() == w) Named<QAction>(*w, "m_Zavrit")->trigger();
      // A close question refused keeps it open; leave it so the test ends.
      if (QApplication::activeModalWidget() == w) static_cast<QDialog*>(w)->done(0);
    });
    auto* section = form.findChild<sickleave::sections::TAttachmentSection*>();
    EXPECT_NE(section, nullptr);
    if (section != nullptr) Named<QPushButton>(*section, "b_EditDavkaPrilPN")->click();
    QApplication::processEvents();
    return opened;
  }
  static void Type(QWidget& w, const char* name, const char* text) { Retype(Named<QLineEdit>(w, name), text); }
  static std::string Text(QWidget& w, const char* name) {
    QLineEdit* e = Named<QLineEdit>(w, name);
    return e != nullptr ? e->text().toStdString() : "<none>";
  }
  bool fail_write_ = false;
};

TEST_F(SickLeaveBenefitDataEdit, TheFormOfACareAndALongTermCareStoresWhatIsTypedAndShowsItAgain) {
  struct Row {
    const char* name;
    int benefit;
    const char* combination;
    std::vector<std::pair<const char*, const char*>> typed;  // edit, text
    std::vector<std::pair<int, const char*>> stored;        // code, text
  };
  const Row rows[] = {
      {"care from its start to its end",
       2,
       "5",
       {{"se_ZamestnanecTelefon", "602111222"},
        {"de_Vznik_OST_OdeDne", "01.12.2026"},
        {"de_TrvUkon_OST_DoDne", "09.12.2026"},
        {"de_TrvUkon_OSE_DLO_PeceVeDnech_Od_1", "01.12.2026"},
        {"de_TrvUkon_OSE_DLO_PeceVeDnech_Do_1", "04.12.2026"},
        {"se_Vznik_OSE_IcoZavreneSkoly", "12345678"},
        {"ne_Ukonceni_OST_OdpracovalHod", "4.5"},
        {"ne_Ukonceni_OST_DelkaSmeny", "8"}},
       {{12618, "602111222"}, {12626, "01.12.2026"}, {12647, "09.12.2026"}, {12649, "01.12.2026"},
        {12661, "04.12.2026"}, {12634, "2"}, {12645, "12345678"}, {12644, "MŠ Kolín"}, {12629, "1"},
        {12720, "4.5"}, {12719, "8"}}},
      {"long-term care over all its parts",
       6,
       "7",
       {{"se_ZamestnanecEmail", "jan@example.cz"},
        {"de_Vznik_OST_OdeDne", "02.11.2026"},
        {"de_TrvUkon_OST_DoDne", "30.11.2026"},
        {"de_TrvUkon_OST_PraceVeDnech_Od_1", "09.11.2026"},
        {"de_TrvUkon_OST_PraceVeDnech_Do_1", "10.11.2026"},
        {"de_Ukonceni_OPP_DLO_DatumNavratDoPrace", "01.12.2026"}},
       {{12619, "jan@example.cz"}, {12626, "02.11.2026"}, {12647, "30.11.2026"}, {12693, "09.11.2026"},
        {12701, "10.11.2026"}, {12718, "01.12.2026"}, {12629, "1"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeCase(row.benefit, row.combination);
    written_.clear();
    cf::CaseFormServices s = CaseFormParts(c_, nullptr);
    auto form = OpenWith(s);
    const bool care = row.benefit == 2;
    ASSERT_TRUE(EditBenefit(*form, [&](QWidget& w) {
      for (const auto& [name, text] : row.typed) Type(w, name, text);
      if (care) {
        auto* reason = Named<QComboBox>(w, "cb_Vznik_OSE_DuvodOsetrovani");
        reason->setCurrentIndex(2);
        emit reason->activated(2);
        Named<QPlainTextEdit>(w, "mem_Vznik_OSE_NazevZavreneSkoly")->setPlainText(QString::fromUtf8("MŠ Kolín"));
      }
      Named<QRadioButton>(w, "rb_Vznik_OSE_DLO_SpolecnaDomacnost_ANO")->click();
      Named<QAction>(w, "m_Ulozit")->trigger();
      EXPECT_FALSE(Named<QAction>(w, "m_Ulozit")->isEnabled());
    })) << dialogs_->texts();
    EXPECT_EQ(written_, std::vector<std::int32_t>{c_.attachment->GetRecordNumber()});
    // Stored in the attachment and kept through its file record.
    const dpn25::Type_Dpn_obj back = dpn25::test::image_of(dpn25::test::file_bytes({*c_.attachment}), 0);
    for (const auto& [code, text] : row.stored) EXPECT_EQ(Item(back, code), text) << code;

    // Opened again, the form shows what was saved.
    std::vector<std::string> shown;
    ASSERT_TRUE(EditBenefit(*form, [&](QWidget& w) {
      for (const auto& typed : row.typed) shown.push_back(Text(w, typed.first));
      EXPECT_TRUE(Named<QRadioButton>(w, "rb_Vznik_OSE_DLO_SpolecnaDomacnost_ANO")->isChecked());
      if (care) {
        EXPECT_EQ(Named<QComboBox>(w, "cb_Vznik_OSE_DuvodOsetrovani")->currentIndex(), 2);
      }
    }));
    for (std::size_t i = 0; i < row.typed.size(); ++i) EXPECT_EQ(shown[i], row.typed[i].second) << row.typed[i].first;
  }
}

// A write that fails keeps the form open with its changes unsaved; closed
// without saving, the case's attachment is as it was.
TEST_F(SickLeaveBenefitDataEdit, AFailedWriteLeavesTheCasesAttachmentAsItWas) {
  MakeCase(2, "5");
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c_.attachment, 12626, "01.12.2026"));
  cf::CaseFormServices s = CaseFormParts(c_, nullptr);
  auto form = OpenWith(s);
  fail_write_ = true;
  bool still_to_save = false;
  ASSERT_TRUE(EditBenefit(*form, [&](QWidget& w) {
    Type(w, "de_Vznik_OST_OdeDne", "03.12.2026");
    Named<QAction>(w, "m_Ulozit")->trigger();
    still_to_save = Named<QAction>(w, "m_Ulozit")->isEnabled();
    dialogs_->queue_answer(platform::Answer::No);  // the close question
  }));
  EXPECT_TRUE(still_to_save);
  EXPECT_TRUE(dialogs_->saw("Přílohu PN se nepodařilo zapsat do souboru.")) << dialogs_->texts();
  EXPECT_TRUE(dialogs_->saw("Chcete uložit provedené změny?")) << dialogs_->texts();
  EXPECT_EQ(Item(*c_.attachment, 12626), "01.12.2026");
}

// The refusals come before the form: unsaved changes, no employee linked,
// an attachment made without parts. A new attachment of the case opens the
// form through the case form's hook.
TEST_F(SickLeaveBenefitDataEdit, RefusalsOpenNothingAndANewAttachmentOpensTheForm) {
  MakeCase(2, "5");
  {
    cf::CaseFormServices s = CaseFormParts(c_, nullptr);
    auto form = OpenWith(s);
    auto* end = form->findChild<sickleave::sections::TEndNoticeSection*>();
    ASSERT_NE(end, nullptr);
    Retype(Named<QLineEdit>(*end, "de_HU_DatumVystaveni"), "06.03.2026");
    EXPECT_FALSE(EditBenefit(*form, [](QWidget&) {}));
    EXPECT_TRUE(dialogs_->saw("Před editací dávky musíte uložit")) << dialogs_->texts();
  }
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c_.attachment, 12628, "0"));
  {
    cf::CaseFormServices s = CaseFormParts(c_, nullptr);
    auto form = OpenWith(s);
    EXPECT_FALSE(EditBenefit(*form, [](QWidget&) {}));
    EXPECT_TRUE(dialogs_->saw("Před editací musíte Přílohu nejdříve vytvořit")) << dialogs_->texts();
  }
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c_.attachment, 12628, "5"));
  c_.SetEmployeeId(0);
  c_.SetEmployeeRecord(nullptr);
  {
    cf::CaseFormServices s = CaseFormParts(c_, nullptr);
    auto form = OpenWith(s);
    EXPECT_FALSE(EditBenefit(*form, [](QWidget&) {}));
    EXPECT_TRUE(dialogs_->saw("Pro vytvoření Přílohy je nutné mít tuto Dpn navázánu")) << dialogs_->texts();
  }
  EXPECT_TRUE(written_.empty());

  // The hook the creation calls for its new attachment.
  cf::CaseFormServices s = CaseFormParts(c_, nullptr);
  auto form = OpenWith(s);
  ASSERT_TRUE(s.other_benefit_dialog);
  std::string kind;
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "F_NemPriOST");
    kind = Text(*w, "e_TypDpn");
    static_cast<QDialog*>(w)->done(0);
  });
  s.other_benefit_dialog(*c_.attachment);
  EXPECT_EQ(kind, "Ošetřovné");
}

// The older detail form over an older sickness case with its attachment:
// the older tab shows the attachment, what the clerk changes is saved into
// the older record, and a form opened again over what the notice file
// kept shows it.
class OlderSickLeaveCaseFormParts : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    (void)qt_test_app();
    employees_ = std::make_unique<sickleave::EmployeeIndex>(std::vector<sickleave::EmployeeIdentity>{});
    start_ = sickleave::dpn::test::notice("987654321", sickleave::kKindStart, "100", 3);
    start_.SetRecordNumber(0);
    attachment_ = sickleave::dpn::test::notice("987654321", sickleave::kKindAttachment, "", 3);
    attachment_.SetRecordNumber(1);
    core::PutTypObdobi(attachment_.Fields().writable_bytes(sickleave::dpnattachment::CREATION_PERIOD).data(),
                       core::TYPOBDOBI{1, 2026});
    for (const auto& [code, text] : std::vector<std::pair<int, const char*>>{
             {11656, "1"}, {11657, "19"}, {11658, "123456789"}, {11659, "0100"}, {11675, "Brno"},
             {11676, "20.01.2026"}, {11706, "/data/pn/1.pdf"}})
      ASSERT_TRUE(sickleave::dpn::SetNoticeItemByCode(attachment_, code, text)) << code;
    c_.start = &start_;
    c_.attachment = &attachment_;
  }
  std::unique_ptr<cf::TF_KonkrDpnInfo> Open() {
    cf::OlderCaseFormServices s = OlderCaseFormParts(c_);
    s.write_notice = [this](const sickleave::dpn::Type_Dpn_obj& r) {
      written_.push_back(r.GetRecordNumber());
      return true;
    };
    s.lock_notices = [](const std::vector<std::int32_t>&) { return true; };
    s.unlock_notices = [] {};
    return std::make_unique<cf::TF_KonkrDpnInfo>(nullptr, c_, nullptr, employees_.get(), std::move(s));
  }
  static std::string Item(const sickleave::dpn::Type_Dpn_obj& r, int code) {
    std::string text;
    double value = 0;
    (void)sickleave::dpn::NoticeItemByCode(r, code, text, value);
    return text;
  }
  template <class T>
  static T* Named(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void Retype(QLineEdit* e, const std::string& text) {
    e->clear();
    QTest::keyClicks(e, QString::fromStdString(text));
  }

  sickleave::dpn::Type_Dpn_obj start_, attachment_;
  sickleave::dpn::Type_Neschopenka_obj c_;
  std::unique_ptr<sickleave::EmployeeIndex> employees_;
  std::vector<std::int32_t> written_;
};

TEST_F(OlderSickLeaveCaseFormParts, TheOlderTabShowsSavesAndReopensTheOlderAttachment) {
  auto form = Open();
  auto* tab = form->findChild<sickleave::sections::TAttachmentSection*>();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->Older());
  EXPECT_EQ(tab->parentWidget(), form->AttachmentSectionPage());
  EXPECT_NE(tab->findChild<QCheckBox*>("yn_ZahranicniNeSlovak"), nullptr);
  EXPECT_EQ(Named<QLineEdit>(*tab, "e_ObdobiVytvoreni")->text(), "01/2026");
  EXPECT_EQ(Named<QLineEdit>(*tab, "se_Misto")->text(), "Brno");
  EXPECT_EQ(Named<QLineEdit>(*tab, "se_VyplataUcetCZ_CisloUctu")->text(), "123456789");
  EXPECT_EQ(Named<QLineEdit>(*tab, "fe_CestaSouborPPN1")->text(), "/data/pn/1.pdf");
  EXPECT_FALSE(Named<QAction>(*form, "mUlozit")->isEnabled());

  // A path the attachment cannot keep stops the save before any write.
  Retype(Named<QLineEdit>(*tab, "fe_CestaSouborPPN2"), std::string(61, 'a'));
  EXPECT_TRUE(form->TabChanged(cf::kPageAttachment));
  EXPECT_FALSE(form->SaveCase());
  EXPECT_TRUE(dialogs_->saw("Cesta na soubor přílohy 2 je delší než 60 znaků")) << dialogs_->texts();
  EXPECT_TRUE(written_.empty());
  EXPECT_EQ(Item(attachment_, 11707), "");

  Retype(Named<QLineEdit>(*tab, "fe_CestaSouborPPN2"), "/data/pn/2.pdf");
  Retype(Named<QLineEdit>(*tab, "se_Misto"), "Praha");
  Retype(Named<QLineEdit>(*tab, "de_DatumVystaveni"), "21.01.2026");
  Named<QCheckBox>(*tab, "chb_PPN_OpravnePodani")->setChecked(true);
  ASSERT_TRUE(form->SaveCase()) << dialogs_->texts();
  EXPECT_EQ(written_, std::vector<std::int32_t>{attachment_.GetRecordNumber()});
  EXPECT_EQ(Item(attachment_, 11675), "Praha");
  EXPECT_EQ(Item(attachment_, 11676), "21.01.2026");
  EXPECT_EQ(Item(attachment_, 11707), "/data/pn/2.pdf");
  EXPECT_EQ(Item(attachment_, 11728), "1");
  EXPECT_EQ(Item(attachment_, 11658), "123456789");
  form.reset();

  attachment_ = sickleave::dpn::test::to_image(sickleave::dpn::test::to_file(attachment_));
  auto again = Open();
  auto* reopened = again->findChild<sickleave::sections::TAttachmentSection*>();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Named<QLineEdit>(*reopened, "se_Misto")->text(), "Praha");
  EXPECT_EQ(Named<QLineEdit>(*reopened, "de_DatumVystaveni")->text(), "21.01.2026");
  EXPECT_EQ(Named<QLineEdit>(*reopened, "fe_CestaSouborPPN2")->text(), "/data/pn/2.pdf");
  EXPECT_TRUE(Named<QCheckBox>(*reopened, "chb_PPN_OpravnePodani")->isChecked());
  EXPECT_EQ(Named<QLineEdit>(*reopened, "se_VyplataUcetCZ_SmKod")->text(), "0100");
}

// The older form's own rule: a sickness's attachment without a payment way
// is not saved, as the tab shows it.
TEST_F(OlderSickLeaveCaseFormParts, ASicknessAttachmentWithoutAPaymentWayIsNotSaved) {
  ASSERT_TRUE(sickleave::dpn::SetNoticeItemByCode(attachment_, 11656, "0"));
  auto form = Open();
  auto* tab = form->findChild<sickleave::sections::TAttachmentSection*>();
  ASSERT_NE(tab, nullptr);
  Retype(Named<QLineEdit>(*tab, "se_Misto"), "Praha");
  EXPECT_FALSE(form->SaveCase());
  EXPECT_TRUE(dialogs_->saw("nemáte vybrán způsob platby")) << dialogs_->texts();
  EXPECT_TRUE(written_.empty());
  QTest::mouseClick(Named<QAbstractButton>(*tab, "rg_VyplataKam_2"), Qt::LeftButton);  // cash
  ASSERT_TRUE(form->SaveCase()) << dialogs_->texts();
  EXPECT_EQ(Item(attachment_, 11656), "2");
  EXPECT_EQ(Item(attachment_, 11675), "Praha");
}

// The case list's "Přidat eNeschopenku ručně" opens the manual start entry
// over the list's own master records: choosing the employee shows his
// master data, and the add writes them into the start notice.
class SickLeaveManualStartFromList : public testsupport::ReportCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override { ASSERT_TRUE(p.SetItemByKey("P002", "1234")); }
  void SetUp() override {
    ReportCompanyTest::SetUp();
    (void)qt_test_app();
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::FieldBytes m = k->m();
    m.set_i32(master::kmen::ID_ZAM, 41);
    m.set_i32(master::kmen::OSCIS, 1207);
    m.set_text(master::kmen::PRIJMENI, "Dvořáková");
    m.set_text(master::kmen::KRESTNI, "Jana");
    m.set_text(master::kmen::RODNECIS1, "855101");
    m.set_text(master::kmen::RODNECIS2, "1238");
    m.set_date(master::kmen::NAROZEN, core::TYPDATUM{1, 1, 1985});
    m.set_text(master::kmen::ADRESAULICE, "Dlouhá");
    m.set_text(master::kmen::ADRESACISLO, "12");
    m.set_text(master::kmen::ADRESAOBEC, "Kolín");
    m.set_text(master::kmen::ADRESAPSC, "280 02");
    m.set_text(master::kmen::ADRESASTAT, "CZ");
    master_ = k.get();
    employees_.Add(std::move(k));
    start_.SetKind(1);
    start_.SetBenefitKind(1);
    start_.SetOrigin(1);
    start_.Fields().set(sickleave::dpn25::MANUAL_ENTRY_DATE, core::TYPDATUM{20, 3, 2026});  // entered by hand today
  }
  static std::string Item(const dpn25::Type_Dpn_obj& r, int code) {
    std::string text;
    double value = 0;
    (void)dpn25::NoticeItemByCode(r, code, text, value);
    return text;
  }
  static void Retype(QLineEdit* e, const char* text) {
    e->clear();
    QTest::keyClicks(e, QString::fromLatin1(text));
  }

  master::TExtObjectListKmen employees_;
  master::Type_Kmen_obj* master_ = nullptr;
  dpn25::Type_Dpn_obj start_;
};

TEST_F(SickLeaveManualStartFromList, TheChosenEmployeesMasterDataGoIntoTheStartNotice) {
  sickleave::manual::ManualStartContext context = ManualStartParts(&employees_, nullptr);
  ASSERT_EQ(context.employees.size(), 1u);
  EXPECT_EQ(context.company_ico, "00001234");
  std::string surname, street, postcode;
  QTimer::singleShot(0, [&] {
    QWidget* form = QApplication::activeModalWidget();
    ASSERT_NE(form, nullptr);
    auto* employee = form->findChild<QComboBox*>("cb_Kmen_IDzam");
    ASSERT_NE(employee, nullptr);
    ASSERT_EQ(employee->count(), 2);
    employee->setCurrentIndex(1);
    surname = form->findChild<QLineEdit*>("e_Kmen_Prijmeni")->text().toStdString();
    street = form->findChild<QLineEdit*>("se_Vznik_Ulice")->text().toStdString();
    postcode = form->findChild<QLineEdit*>("se_Vznik_PSC")->text().toStdString();
    form->findChild<QComboBox*>("cb_Vznik_TypDpn")->setCurrentIndex(0);
    Retype(form->findChild<QLineEdit*>("se_Vznik_CisloRozhodnuti"), "123456789012345678");
    Retype(form->findChild<QLineEdit*>("de_Vznik_DatumNeschopenOd"), "2.3.2026");
    form->findChild<QPushButton*>("b_VznikRucZad_Pridat")->click();
    // A refusal keeps the form open; leave it so that the test ends.
    if (QApplication::activeModalWidget() == form) form->close();
  });
  ASSERT_TRUE(EnterStartByHand(context, start_)) << dialogs->texts();
  EXPECT_EQ(surname, "Dvořáková");
  EXPECT_EQ(street, "Dlouhá");
  EXPECT_EQ(postcode, "28002");
  EXPECT_EQ(start_.GetEmployeeId(), 41);
  EXPECT_EQ(Item(start_, 12615), "Dvořáková");
  EXPECT_EQ(Item(start_, 12617), "8551011238");
  EXPECT_EQ(Item(start_, 12616), "01.01.1985");
  EXPECT_EQ(Item(start_, 12343), "Dlouhá");
  EXPECT_EQ(Item(start_, 12346), "Kolín");
  // The notice stays linked to the list's master record.
  dpn25::Type_Neschopenka_obj c;
  c.start = &start_;
  EXPECT_EQ(c.EmployeeRecord(), master_);
}

}  // namespace
}  // namespace pel::programs

namespace pel::programs {
namespace {

// The manual start entry of both lists looks the shift length up over the
// employee's master record: his daily hours in the processing month
// (03/2026), nothing for a weekend, and a warning for a month it cannot read.
TEST_F(SickLeaveManualStartFromList, TheShiftLengthComesFromTheEmployeesMasterRecord) {
  ASSERT_TRUE(master_->SetItemByKey("Y5c", "8"));
  const sickleave::manual::ManualStartEmployee e = sickleave::manual::ManualStartEmployeeOf(*master_);
  struct Row {
    core::TYPDATUM start, worked;
    int code;
    double length;
    const char* message;  // nullptr: none
  };
  const Row rows[] = {
      {{11, 3, 2026}, {10, 3, 2026}, 0, 8, nullptr},
      {{16, 3, 2026}, {14, 3, 2026}, 0, 0, nullptr},  // a Saturday
      {{2, 4, 2026}, {1, 4, 2026}, 16, -1, "Jde o následující období zpracování"},
      {{16, 1, 2026}, {15, 1, 2026}, 17, -1, "Nelze zjistit Délku směny v den, kdy zaměstnanec naposled pracoval."},
  };
  for (const bool older : {false, true}) {
    const sickleave::manual::ShiftLengthLookup lookup = ManualStartShiftLength(older);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::to_string(older) + " " + std::to_string(r.worked.DEN) + "." + std::to_string(r.worked.MES));
      dialogs->clear();
      double length = -1;
      EXPECT_EQ(lookup(e, r.start, r.worked, length), r.code) << dialogs->texts();
      EXPECT_DOUBLE_EQ(length, r.length);
      if (r.message != nullptr) {
        EXPECT_TRUE(dialogs->saw(r.message)) << dialogs->texts();
      } else {
        EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
      }
    }
  }
}

// Leaving "naposled pracoval" of tab "Aktuální" looks the shift of that day
// up in the employee's master record; what cannot be found leaves the
// length as it was, for the clerk to type.
TEST_F(SickLeaveManualStartFromList, LeavingTheLastDayWorkedFillsItsShiftLengthOnTheCurrentTab) {
  ASSERT_TRUE(master_->SetItemByKey("Y5c", "8"));
  struct Row {
    bool linked;
    const char* start;
    const char* worked;
    const char* length;   // shown afterwards
    const char* message;  // nullptr: none
  };
  const Row rows[] = {
      {true, "11.03.2026", "10.03.2026", "8", nullptr},
      {true, "16.03.2026", "14.03.2026", "0", nullptr},  // a Saturday
      {true, "02.04.2026", "01.04.2026", "5", "Jde o následující období zpracování"},
      {false, "11.03.2026", "10.03.2026", "5", nullptr},  // no employee: nothing to look in
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.worked) + (r.linked ? "" : " unlinked"));
    dpn25::Type_Dpn_obj start = dpn25::test::notice("123456789", 1, "1", 9);
    dpn25::Type_Dpn_obj current = dpn25::test::notice("123456789", 0, "", 9);
    for (auto* n : {&start, &current}) ASSERT_TRUE(dpn25::SetNoticeItemByCode(*n, 12316, r.start));
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(current, 12336, "5"));
    dpn25::Type_Neschopenka_obj c;
    c.start = &start;
    c.current = &current;
    if (r.linked) c.SetEmployeeRecord(master_);
    cf::TF_KonkrDpnInfo25 form(nullptr, c, nullptr, nullptr, CaseFormParts(c, nullptr));
    auto* frame = form.findChild<sickleave::forms::TFr_ObecDpn25*>();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->ne_Obec_DelkaSmenyPosl->text(), "5");
    dialogs->clear();
    Retype(frame->de_Obec_NaposledPracoval, r.worked);
    QTest::keyClick(frame->de_Obec_NaposledPracoval, Qt::Key_Return);
    EXPECT_EQ(frame->ne_Obec_DelkaSmenyPosl->text().toStdString(), r.length);
    if (r.message != nullptr) {
      EXPECT_TRUE(dialogs->saw(r.message)) << dialogs->texts();
    } else {
      EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
    }
  }
}

// The case form links the screen's own master records, which outlive the
// form: a case relinked there must not point into a list gone with it.
TEST_F(SickLeaveManualStartFromList, TheCaseFormOffersTheScreensOwnMasterRecords) {
  const CaseFormEmployees employees(&employees_);
  ASSERT_NE(employees.index, nullptr);
  const sickleave::EmployeeIdentity* found = employees.index->ById(41);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->record, master_);
  EXPECT_EQ(employees.Find(41), master_);
  EXPECT_EQ(employees.Find(42), nullptr);
  EXPECT_EQ(employees.own, nullptr);
}

}  // namespace
}  // namespace pel::programs

namespace pel::programs {
namespace {

namespace screens = sickleave::screens;
namespace older_notices = sickleave::dpn::test;

// The older case list of the window program: its detail form is the older
// one, and the prints it has not yet say so.
class OlderSickLeaveWiring : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    ReportCompanyTest::SetUp();
    (void)qt_test_app();
    mainwindow::RegisterButtonFrames();
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    root = period.data_dir() + "sick/";
    std::filesystem::create_directories(root + "DZDPN");
    places = screens::test::DecemberPlaces(root);
    places.notice_file = root + "MZ_DPN.DTA";
    sickleave::dpn::Type_Dpn_obj a = older_notices::notice("A", 1, "100", 7);
    a.SetEmployeeId(11);
    a.SetIncapacityFrom(older_notices::packed_date(10, 12, 2026));
    std::ofstream(places.notice_file, std::ios::binary) << older_notices::file_bytes({a});
    std::ofstream(root + "MZ_DPN.LCK") << "";
    InstallSickLeaveScreens(base::CurrentAppContext());
  }
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>() = {};
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpeners25>() = {};
    base::CurrentAppContext().LayerOpeners<screens::TNotificationListOpenersOlder>() = {};
    base::CurrentAppContext().LayerOpeners<screens::TNotificationListOpeners25>() = {};
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().choose_rows = choose_;
    ReportCompanyTest::TearDown();
  }
  std::string root;
  screens::CaseListPlaces places;

 private:
  const std::function<int(const std::vector<std::string>&, int)> choose_ =
      base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().choose_rows;
};

TEST_F(OlderSickLeaveWiring, TheOlderListOpensTheOlderDetailForm) {
  bool older_form = false, form_2025 = true, shown = false;
  std::vector<testsupport::ReportPage> sheets;
  base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().choose_rows =
      [](const std::vector<std::string>&, int) { return 0; };
  QTimer::singleShot(0, [&] {
    screens::TDPNKovraRolujOlder* s = screens::OlderSickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    shown = true;
    s->Form->Stringgrid->SetRow(1);
    QTimer::singleShot(0, [&] {
      older_form = cf::OpenOlderCaseDetailForm() != nullptr;
      form_2025 = cf::OpenCaseDetailForm() != nullptr;
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    s->ExecuteAction(1);
    sheets = testsupport::CapturePreviewPages([&] { s->ExecuteAction(2); });  // the older case print
    s->Form->close();
  });
  tableview::TExtTableIndexFilter filter;
  screens::ShowOlderSickLeaveCaseList("W195T", &filter, places);
  (void)screens::CloseOlderSickLeaveCaseList();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(older_form);
  EXPECT_FALSE(form_2025);
  EXPECT_FALSE(dialogs->saw("není v této verzi programu k dispozici")) << dialogs->texts();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_TRUE(testsupport::PageHas(sheets[0], "e-neschopenka id: 7"));
}

// "Import XML" asks for the notice file in a file dialog; cancelled, the
// list stays as it was.
TEST_F(OlderSickLeaveWiring, ImportXmlAsksForTheFile) {
  bool asked = false, shown = false;
  base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().choose_rows =
      [](const std::vector<std::string>&, int) { return 0; };
  QTimer::singleShot(0, [&] {
    screens::TDPNKovraRolujOlder* s = screens::OlderSickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    shown = true;
    // The dialog shows once its own loop runs: look for it until it does.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog != nullptr && dialog->isVisible()) {
          asked = true;
          dialog->reject();
        }
    });
    look.start(20);
    s->Frame()->BtImportNesch->click();
    look.stop();
    s->Form->close();
  });
  tableview::TExtTableIndexFilter filter;
  screens::ShowOlderSickLeaveCaseList("W195T", &filter, places);
  (void)screens::CloseOlderSickLeaveCaseList();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(std::filesystem::is_empty(root + "DZDPN"));
}

// The older list's end-notice form and the older notification list's
// sheets print; the end notice names the person it holds.
// "Export do CSV souboru akt. měsíc" asks where to write with the program's
// save dialog (CSV or HSV) and writes the month's sick days there.
TEST_F(OlderSickLeaveWiring, TheCsvExportAsksForTheFileWithTheSaveDialog) {
  bool shown = false;
  QString proposed;
  QStringList filters;
  base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().choose_rows =
      [](const std::vector<std::string>&, int) { return 0; };
  QTimer::singleShot(0, [&] {
    screens::TDPNKovraRolujOlder* s = screens::OlderSickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    shown = true;
    // The dialog shows once its own loop runs: look for it until it does,
    // and answer it once, when it is the window in front (on a busy machine
    // it is not yet when it first shows, and keys sent to it then are lost).
    QTimer look;
    QPointer<QFileDialog> answered;
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog != nullptr && dialog->isVisible() && dialog != answered) {
          if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return;
          }
          answered = dialog;
          proposed = dialog->selectedFiles().value(0);
          filters = dialog->nameFilters();
          // The second file type, then the name typed and confirmed by Enter.
          auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
          auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          if (types == nullptr || name == nullptr) return dialog->reject();
          QTest::keyClick(types, Qt::Key_Down);
          name->setFocus();
          QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(name, QString::fromStdString(root + "odchylky.HSV"));
          QTest::keyClick(name, Qt::Key_Return);
        }
    });
    look.start(20);
    QTest::mouseClick(s->Frame()->BitBtn1, Qt::LeftButton);
    look.stop();
    s->Form->close();
  });
  tableview::TExtTableIndexFilter filter;
  screens::ShowOlderSickLeaveCaseList("W195T", &filter, places);
  (void)screens::CloseOlderSickLeaveCaseList();
  ASSERT_TRUE(shown);
  EXPECT_EQ(std::filesystem::path(proposed.toStdString()).filename(), "Odch_291226.CSV");
  EXPECT_EQ(filters, (QStringList{"CVS soubor (*.CSV)", "HSV soubor (*.HSV)"}));
  std::ifstream in(root + "odchylky.HSV", std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, "101;2;10;0;0;0;\r\n");
}

TEST_F(OlderSickLeaveWiring, TheOlderListsPrintTheEndNoticeAndTheNotifications) {
  sickleave::dpn::Type_Dpn_obj start = older_notices::notice("A", 1, "100", 7);
  start.SetEmployeeId(11);
  start.SetIncapacityFrom(older_notices::packed_date(10, 12, 2026));
  sickleave::dpn::Type_Dpn_obj end = older_notices::notice("A", 3, "101", 7, older_notices::packed_date(20, 12, 2026));
  end.SetEmployeeId(11);
  end.SetPerson("Jan", "Novak", "8002011234", older_notices::packed_date(1, 2, 1980));
  // The employer's end report, issued on 21 December.
  end.Fields().set(sickleave::dpn::END_REPORT_DATE, core::PackDate(21, 12, 2026));
  std::ofstream(places.notice_file, std::ios::binary | std::ios::trunc) << older_notices::file_bytes({start, end});
  base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().choose_rows =
      [](const std::vector<std::string>&, int) { return 0; };
  bool shown = false;
  std::vector<testsupport::ReportPage> forms;
  QTimer::singleShot(0, [&] {
    screens::TDPNKovraRolujOlder* s = screens::OlderSickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    shown = true;
    s->Form->Stringgrid->SetRow(1);
    forms = testsupport::CapturePreviewPages([&] { s->ExecuteAction(4); });
    s->Form->close();
  });
  tableview::TExtTableIndexFilter filter;
  screens::ShowOlderSickLeaveCaseList("W195T", &filter, places);
  (void)screens::CloseOlderSickLeaveCaseList();
  ASSERT_TRUE(shown);
  EXPECT_FALSE(dialogs->saw("není v této verzi programu k dispozici")) << dialogs->texts();
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_TRUE(testsupport::PageHas(forms[0], "8002011234"));
  EXPECT_TRUE(testsupport::PageHas(forms[0], "Novak"));

  sickleave::dpn::TExtObjectListDpn notices(places.notice_file);
  notices.Add(std::make_unique<sickleave::dpn::Type_Dpn_obj>(older_notices::notice("A", 1, "100", 7)));
  const auto* older = base::CurrentAppContext().FindLayerOpeners<screens::TNotificationListOpenersOlder>();
  ASSERT_TRUE(older != nullptr && older->print_notifications);
  const auto sheets =
      testsupport::CapturePreviewPages([&] { older->print_notifications(notices); });
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_TRUE(testsupport::PageHas(sheets[0], "Notifikace č. 100"));
  EXPECT_TRUE(testsupport::PageHas(sheets[0], "ID e-neschopenky 7"));
}

// The 2025 notification list prints its chosen notices too, on its own
// sheet.
TEST_F(OlderSickLeaveWiring, The2025NotificationListPrintsItsNotices) {
  sickleave::dpn25::TExtObjectListDpn25 notices(root + "MZ_DPN25.DTA");
  auto n = std::make_unique<sickleave::dpn25::Type_Dpn_obj>();
  n->SetKind(1);
  n->SetNotificationId("2500");
  n->SetDecisionNumber("123456789012345678");
  n->SetInternalId(3);
  notices.Add(std::move(n));
  const auto* list = base::CurrentAppContext().FindLayerOpeners<screens::TNotificationListOpeners25>();
  ASSERT_TRUE(list != nullptr && list->print_notifications);
  const auto sheets =
      testsupport::CapturePreviewPages([&] { list->print_notifications(notices); });
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_TRUE(testsupport::PageHas(sheets[0], "Notifikace č. 2500"));
  EXPECT_FALSE(testsupport::PageHas(sheets[0], "ID e-neschopenky"));
}

// "Přidat eNeschopenku ručně" of the older list opens the older start
// form, and what the clerk enters there ends the older file.
TEST_F(OlderSickLeaveWiring, ACaseEnteredByHandGoesThroughTheOlderStartForm) {
  const std::function<int()> access =
      base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().edit_access_state;
  // Full rights.
  base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().edit_access_state = [] { return 0; };
  bool shown = false;
  QString form_name;
  QTimer::singleShot(0, [&] {
    screens::TDPNKovraRolujOlder* s = screens::OlderSickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    shown = true;
    QTimer::singleShot(0, [&] {
      QWidget* form = QApplication::activeModalWidget();
      if (form == nullptr) return;
      form_name = form->objectName();
      form->findChild<QComboBox*>("cb_Kmen_IDzam")->setCurrentIndex(1);
      form->findChild<QComboBox*>("cb_TypDpn")->setCurrentIndex(0);
      QLineEdit* number = form->findChild<QLineEdit*>("se_Vznik_CisloRozhodnuti");
      number->clear();
      QTest::keyClicks(number, "RUCNI0000000000001");
      QLineEdit* from = form->findChild<QLineEdit*>("de_Vznik_DatumNeschopenOd");
      from->clear();
      QTest::keyClicks(from, "22.12.2026");
      form->findChild<QPushButton*>("b_VznikRucZad_Pridat")->click();
      if (QApplication::activeModalWidget() == form) form->close();
    });
    s->Frame()->BtPridejNesch->click();
    s->Form->close();
  });
  tableview::TExtTableIndexFilter filter;
  screens::ShowOlderSickLeaveCaseList("W195T", &filter, places);
  (void)screens::CloseOlderSickLeaveCaseList();
  base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>().edit_access_state = access;
  ASSERT_TRUE(shown);
  EXPECT_EQ(form_name, "F_Rucne_VznikDpnInfo");
  std::ifstream in(places.notice_file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ASSERT_EQ(bytes.str().size(), 3u * sickleave::dpn::kFileRecordLength) << dialogs->texts();
  const sickleave::dpn::Type_Dpn_obj start = older_notices::image_of(bytes.str(), 1);
  EXPECT_EQ(start.GetKind(), 1);
  EXPECT_EQ(start.GetDecisionNumber(), "RUCNI0000000000001");
  EXPECT_EQ(start.GetEmployeeId(), 11);
  EXPECT_EQ(start.GetBenefitKind(), 0);
  EXPECT_EQ(start.GetIncapacityFrom(), older_notices::packed_date(22, 12, 2026));
}

}  // namespace
}  // namespace pel::programs

namespace pel::programs {
namespace {

namespace cfe = sickleave::caseform;

// The end tab of both detail forms fills the working time of the last day
// of the sick leave from the employee's master record when the clerk says
// he worked that day: his daily hours on a weekday of the processing month
// (03/2026), nothing on a Saturday, and a warning for a later month that
// leaves the edit as it was. "Neschopen Do" is the current state's.
TEST_F(SickLeaveManualStartFromList, TheEndTabLooksTheLastDaysWorkingTimeUp) {
  ASSERT_TRUE(master_->SetItemByKey("Y5c", "8"));
  struct Row {
    const char* day;  // "Neschopen Do" and the return to work
    double hours;
    const char* message;  // nullptr: none
  };
  const Row rows[] = {
      {"10.03.2026", 8, nullptr},
      {"14.03.2026", 0, nullptr},
      {"10.04.2026", 0, "Jde o následující období zpracování"},
  };
  const auto check = [&](QDialog& form, const Row& r) {
    auto* section = form.findChild<sickleave::sections::TEndNoticeSection*>();
    ASSERT_NE(section, nullptr);
    auto* worked = section->findChild<QCheckBox*>("yn_HU_PosledniDenPracoval");
    ASSERT_TRUE(worked->isEnabled());
    dialogs->clear();
    QTest::mouseClick(worked, Qt::LeftButton);
    EXPECT_TRUE(worked->isChecked()) << dialogs->texts();
    EXPECT_DOUBLE_EQ(section->findChild<QDoubleSpinBox*>("ne_HU_PracovniDobaPoslDenPD")->value(), r.hours);
    if (r.message != nullptr) {
      EXPECT_TRUE(dialogs->saw(r.message)) << dialogs->texts();
    } else {
      EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
    }
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.day);
    {
      // The 2025 case: its current state ends on the day, its end notice
      // a day earlier.
      dpn25::Type_Dpn_obj start = dpn25::test::notice("123456789", 1, "1", 9);
      dpn25::Type_Dpn_obj end = dpn25::test::notice("123456789", 3, "2", 9);
      dpn25::Type_Dpn_obj current = dpn25::test::notice("123456789", 0, "", 9);
      for (auto* n : {&start, &end, &current}) ASSERT_TRUE(dpn25::SetNoticeItemByCode(*n, 12316, "02.03.2026"));
      ASSERT_TRUE(dpn25::SetNoticeItemByCode(current, 12319, r.day));
      ASSERT_TRUE(dpn25::SetNoticeItemByCode(end, 12319, "01.03.2026"));
      for (const auto& [code, text] : std::vector<std::pair<int, const char*>>{
               {12399, "A"}, {12404, "1"}, {12406, r.day}, {12409, "0"}})
        ASSERT_TRUE(dpn25::SetNoticeItemByCode(end, code, text)) << code;
      dpn25::Type_Neschopenka_obj c;
      c.start = &start;
      c.end = &end;
      c.current = &current;
      c.SetEmployeeRecord(master_);
      cfe::CaseFormServices s = CaseFormParts(c, nullptr);
      s.make_frame = nullptr;  // the current state stands for tab "Aktuální"
      cfe::TF_KonkrDpnInfo25 form(nullptr, c, nullptr, nullptr, std::move(s));
      check(form, r);
    }
    {
      namespace d20 = sickleave::dpn;
      d20::Type_Dpn_obj start = d20::test::notice("987654321", 1, "100", 3);
      d20::Type_Dpn_obj end = d20::test::notice("987654321", 3, "101", 3);
      d20::Type_Dpn_obj current = d20::test::notice("987654321", 0, "", 3);
      ASSERT_TRUE(d20::SetNoticeItemByCode(current, 11550, r.day));
      for (const auto& [code, text] : std::vector<std::pair<int, const char*>>{
               {11550, "01.03.2026"}, {11551, "A"}, {11556, "1"}, {11558, r.day}, {11586, "0"}})
        ASSERT_TRUE(d20::SetNoticeItemByCode(end, code, text)) << code;
      d20::Type_Neschopenka_obj c;
      c.start = &start;
      c.end = &end;
      c.current = &current;
      c.SetEmployeeRecord(master_);
      cfe::TF_KonkrDpnInfo form(nullptr, c, nullptr, nullptr, OlderCaseFormParts(c));
      check(form, r);
    }
  }
}

}  // namespace
}  // namespace pel::programs
