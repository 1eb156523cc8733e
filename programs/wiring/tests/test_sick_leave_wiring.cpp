#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "params/files/tests/file_test_support.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "sickleave/forms/Fr_ObecDpn25.h"
#include "sickleave/forms/Fr_TrvaniDpn25.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/sections/AttachmentSection.h"
#include "sickleave/sections/EndNoticeSection.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs {
namespace {

namespace cf = sickleave::caseform;
namespace dpn25 = sickleave::dpn25;

int g_master_record;  // a master record stands behind the linked employee

// One sickness case with every part the form shows: two durations (the
// earlier one as a frame), its end, a change, the current state and the
// attachment to the benefit claim.
class SickLeaveCaseFormParts : public params::test::FileLayerTest {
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
    e.record = &g_master_record;
    employees_ = std::make_unique<sickleave::EmployeeIndex>(std::vector<sickleave::EmployeeIdentity>{e});
    c_.start = &Part(sickleave::kKindStart, "100");
    c_.durations = {&Part(sickleave::kKindDuration, "200"), &Part(sickleave::kKindDuration, "201")};
    c_.end = &Part(sickleave::kKindEnd, "300");
    c_.changes = {&Part(sickleave::kKindChange, "500")};
    c_.current = &Part(sickleave::kKindCurrentState, "0");
    c_.attachment = &Part(sickleave::kKindAttachment, "400");
    c_.SetEmployeeId(5);
    c_.SetEmployeeRecord(&g_master_record);
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c_.end, 12401, "05.03.2026"));
  }

  dpn25::Type_Dpn_obj& Part(int kind, const char* id) {
    owned_.push_back(std::make_unique<dpn25::Type_Dpn_obj>(dpn25::test::notice("123456789", kind, id)));
    dpn25::Type_Dpn_obj& r = *owned_.back();
    r.SetRecordNumber(static_cast<std::int32_t>(owned_.size() - 1));
    r.SetText(dpn25::at::kPersonSurname, 100, "Novak");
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

}  // namespace
}  // namespace pel::programs
