// The relink of a case's employee on the detail form after its end report
// or its attachment was issued: the clerk is asked first, and a refusal
// keeps the case's employee in the notice file.
#include <gtest/gtest.h>

#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/tests/file_test_support.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs {
namespace {

namespace cf = sickleave::caseform;
namespace dpn25 = sickleave::dpn25;

// The master records behind employees 5 and 6: the form reads their titles
// from them.
master::Type_Kmen_obj* RelinkEmployees() {
  static master::Type_Kmen_obj records[2];
  return records;
}

class SickLeaveRelinkAfterIssue : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    (void)qt_test_app();
    std::vector<sickleave::EmployeeIdentity> people;
    for (const int id : {5, 6}) {
      sickleave::EmployeeIdentity e;
      e.id = id;
      e.surname = id == 5 ? "Novak" : "Dvorak";
      e.first_name = "Jan";
      e.record = &RelinkEmployees()[id - 5];
      people.push_back(e);
    }
    employees_ = std::make_unique<sickleave::EmployeeIndex>(std::move(people));
  }
  // A sickness case of employee 5 (start, end and attachment) in the notice
  // file, with the items given written into its end and attachment.
  void WriteCase(const std::vector<std::pair<int, const char*>>& end_items,
                 const std::vector<std::pair<int, const char*>>& attachment_items) {
    auto n = [](int kind, const char* id) {
      dpn25::Type_Dpn_obj r = dpn25::test::notice("111111111N", kind, id, 1, kind == 3 ? packed(5, 3, 2026) : 0, 0);
      r.SetIncapacityFrom(packed(2, 3, 2026));
      r.SetEmployeeId(5);
      return r;
    };
    dpn25::Type_Dpn_obj end = n(sickleave::kKindEnd, "12"), attachment = n(sickleave::kKindAttachment, "13");
    for (const auto& [code, text] : end_items) ASSERT_TRUE(dpn25::SetNoticeItemByCode(end, code, text)) << code;
    for (const auto& [code, text] : attachment_items)
      ASSERT_TRUE(dpn25::SetNoticeItemByCode(attachment, code, text)) << code;
    make("MZ_DPN25.LCK", "");
    const std::string p =
        make("MZ_DPN25.DTA", dpn25::test::file_bytes({n(sickleave::kKindStart, "10"), end, attachment}));
    notices_ = std::make_unique<dpn25::TExtObjectListDpn25>(p);
    ASSERT_EQ(notices_->Load({}), core::LoadResult::Loaded);
    cases_ = std::make_unique<dpn25::TExtObjectListNeschopenka25>(*notices_);
    ASSERT_EQ(cases_->Load({}), core::LoadResult::Loaded);
    case_ = cases_->FindCaseByDecisionNumber("111111111N");
    ASSERT_NE(case_, nullptr);
    case_->SetEmployeeRecord(&RelinkEmployees()[0]);
  }
  static std::uint32_t packed(int d, int m, int y) {
    return static_cast<std::uint32_t>(d) | (static_cast<std::uint32_t>(m) << 8) | (static_cast<std::uint32_t>(y) << 16);
  }
  // The employee of every record of the notice file.
  std::vector<std::int32_t> StoredEmployees() const {
    const std::string bytes = slurp(path("MZ_DPN25.DTA"));
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i * dpn25::kFileRecordLength < bytes.size(); ++i)
      ids.push_back(dpn25::test::image_of(bytes, i).GetEmployeeId());
    return ids;
  }

  std::unique_ptr<sickleave::EmployeeIndex> employees_;
  std::unique_ptr<dpn25::TExtObjectListDpn25> notices_;
  std::unique_ptr<dpn25::TExtObjectListNeschopenka25> cases_;
  dpn25::Type_Neschopenka_obj* case_ = nullptr;
};

TEST_F(SickLeaveRelinkAfterIssue, AnIssuedReportAsksFirstAndARefusalKeepsTheEmployeeOnDisk) {
  const char* const kEndQuestion = "již máte zadáno UKONČENÍ Dpn - Datum vystavení";
  const char* const kAttachmentQuestion = "již máte zadáno PŘÍLOHA PN - Datum vystavení";
  struct Row {
    const char* name;
    std::vector<std::pair<int, const char*>> end, attachment;
    const char* question;  // nullptr: relinked without a question
    platform::Answer answer;
    std::int32_t stored;   // the employee the file holds after the save
  };
  const Row rows[] = {
      {"end issued, refused", {{12401, "06.03.2026"}}, {}, kEndQuestion, platform::Answer::No, 5},
      {"end corrected, refused", {{12402, "A"}}, {}, kEndQuestion, platform::Answer::No, 5},
      {"end issued, confirmed", {{12401, "06.03.2026"}}, {}, kEndQuestion, platform::Answer::Yes, 6},
      {"attachment issued, refused", {}, {{12559, "07.03.2026"}}, kAttachmentQuestion, platform::Answer::No, 5},
      {"attachment corrected, refused", {}, {{12607, "A"}}, kAttachmentQuestion, platform::Answer::No, 5},
      {"nothing issued", {}, {}, nullptr, platform::Answer::No, 6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WriteCase(r.end, r.attachment);
    dialogs_->clear();
    cf::CaseFormServices s = CaseFormParts(*case_, cases_.get());
    s.make_frame = nullptr;  // the frames' own checks are not at issue here
    cf::TF_KonkrDpnInfo25 form(nullptr, *case_, cases_.get(), employees_.get(), std::move(s));
    if (r.question != nullptr) dialogs_->queue_answer(r.answer);
    auto* combo = form.findChild<QComboBox*>("cb_Kmen_IDzam");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->itemText(2).left(3), "6..");
    combo->setCurrentIndex(2);
    if (r.question != nullptr) {
      ASSERT_EQ(dialogs_->entries().size(), 1u) << dialogs_->texts();
      EXPECT_EQ(dialogs_->entries()[0].message.caption, "Varování - možný problém");
      EXPECT_TRUE(dialogs_->saw(r.question)) << dialogs_->texts();
    } else {
      EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
    }
    const bool relinked = r.stored == 6;
    EXPECT_EQ(form.Modified(), relinked);
    EXPECT_EQ(case_->EmployeeId(), r.stored);
    EXPECT_TRUE(form.SaveCase()) << dialogs_->texts();
    // Every notice of the case, the current state the list made at load
    // included.
    const std::vector<std::int32_t> stored = StoredEmployees();
    EXPECT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored, std::vector<std::int32_t>(stored.size(), r.stored));
  }
}

}  // namespace
}  // namespace pel::programs
