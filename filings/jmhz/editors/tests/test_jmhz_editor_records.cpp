// The JMHZ editors' access to the report: items read from and written to
// the employee's record and the submission header under their keys, the
// GUID register told of a changed form or submission GUID or type, the
// form type of a record, and the save of one record or of the header into
// the report file in one step, refused while another user writes the file.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "filings/jmhz/editors/JmhzItemTree.h"
#include "filings/jmhz/editors/tests/editor_fixture.h"
#include "filings/records/JmhzRecords.h"

namespace pel::filings::jmhz::editors {
namespace {

using testing::Item;

struct Registered {
  std::int32_t owner;
  int month;
  std::string guid;
  std::string type;
  bool operator==(const Registered&) const = default;
};

class JmhzEditorRecords : public testing::EditorFiles {
 protected:
  TJmhzGuidRecorder Recorder() {
    return [this](std::int32_t owner, int month, const std::string& guid, const std::string& type) {
      registered_.push_back({owner, month, guid, type});
    };
  }
  std::vector<Registered> registered_;
};

TJmhzNodeData Node(std::uint8_t kind, const std::string& value) {
  TJmhzNodeData d;
  d.Kind = kind;
  d.Value = value;
  d.Changed = 1;
  return d;
}

TEST_F(JmhzEditorRecords, EmployeeItemsAreReadAndWrittenUnderTheirKeys) {
  WriteFile({501});
  Load();
  Type_JMHZHlas_obj* r = RecordOf(501);
  ASSERT_NE(r, nullptr);
  const auto catalogue = testing::PersonCatalogue();
  const TUdajeHlaseniMPSV& type = catalogue[0];  // 10016, a code list at index 0
  const TUdajeHlaseniMPSV& flag = catalogue[20];  // 10419
  const TUdajeHlaseniMPSV& inner = catalogue[23];  // 2
  // Empty code-list items read "0", except the first entry of the catalogue.
  EXPECT_EQ(ReadEmployeeItem(r, type, 0), "");
  EXPECT_EQ(ReadEmployeeItem(r, flag, 20), "0");
  EXPECT_EQ(ReadEmployeeItem(r, catalogue[2], 2), "Surname1");
  EXPECT_EQ(ReadEmployeeItem(nullptr, catalogue[2], 2), "");

  bool history = false;
  EXPECT_TRUE(WriteEmployeeItem(r, flag, Node(4, "A...Ano"), 5, Recorder(), history));
  EXPECT_EQ(r->ItemText(JmhzItemKeyFromCode("10419")), "A");
  EXPECT_TRUE(WriteEmployeeItem(r, inner, Node(2, "  x1 "), 5, Recorder(), history));
  EXPECT_EQ(ReadEmployeeItem(r, inner, 23), "x1");
  EXPECT_EQ(r->Record().Text("2"), "  x1 ");  // trimmed on its way to the file
  EXPECT_FALSE(WriteEmployeeItem(nullptr, flag, Node(4, "A"), 5, Recorder(), history));
  EXPECT_FALSE(history);
  EXPECT_TRUE(registered_.empty());
}

TEST_F(JmhzEditorRecords, AChangedFormGuidOrTypeGoesToTheRegisterOnlyWithAGuid) {
  WriteFile({501});
  Load();
  Type_JMHZHlas_obj* r = RecordOf(501);
  const auto catalogue = testing::PersonCatalogue();
  bool history = false;
  // No GUID yet: the type is stored, the register hears nothing.
  EXPECT_TRUE(WriteEmployeeItem(r, catalogue[0], Node(3, "O...opravný"), 5, Recorder(), history));
  EXPECT_EQ(r->ItemText("3E80"), "O");
  EXPECT_FALSE(history);
  EXPECT_TRUE(registered_.empty());

  EXPECT_TRUE(WriteEmployeeItem(r, catalogue[1], Node(2, "{G-501}"), 5, Recorder(), history));
  EXPECT_TRUE(history);
  EXPECT_EQ(registered_, (std::vector<Registered>{{501, 5, "{G-501}", "O"}}));
  // Another item changes nothing in the register.
  EXPECT_TRUE(WriteEmployeeItem(r, catalogue[2], Node(2, "Nováková"), 5, Recorder(), history));
  EXPECT_EQ(registered_.size(), 1u);

  // The submission: GUID podání 10001, type 10007, owner 99999.
  Type_ParJMHZHlas_obj* header = list_->ParHlas();
  const auto firma = testing::SubmissionCatalogue();
  history = false;
  EXPECT_EQ(ReadSubmissionItem(header, firma[0]), "GUID-1");
  EXPECT_TRUE(WriteSubmissionItem(header, firma[1], Node(3, "R...řádné"), 7, Recorder(), history));
  EXPECT_TRUE(history);
  EXPECT_EQ(registered_.back(), (Registered{kSubmissionGuidOwner, 7, "GUID-1", "R"}));
  EXPECT_TRUE(WriteSubmissionItem(header, firma[0], Node(2, ""), 7, Recorder(), history));
  history = false;
  const std::size_t before = registered_.size();
  EXPECT_TRUE(WriteSubmissionItem(header, firma[1], Node(3, "S...storno"), 7, Recorder(), history));
  EXPECT_FALSE(history);
  EXPECT_EQ(registered_.size(), before);
}

TEST_F(JmhzEditorRecords, TheFormTypeComesFromActivityRelationAndDeferredIncome) {
  WriteFile({501});
  Load();
  Type_JMHZHlas_obj* r = RecordOf(501);
  struct Case {
    const char* activity;
    const char* relation;
    const char* deferred;
    int type;
    const char* text;
  };
  for (const Case& c : {Case{"1", "", "", 0, " bězný bez příznaku"}, Case{"1", "2", "", 2, " výkon trestu"},
                        Case{"1", "3", "", 1, " činnost KS (jenatel, společník, člen družstva... )"},
                        Case{"10", "", "0", 3, " OZP v teoretické a praktické přípravě"},
                        Case{"12", "", "", 5, " mezinárodní pronájem pracovní síly"},
                        Case{"13", "", "", 6, " člen zastupitelstva neuvolněný"}, Case{"M", "", "", 4, " pěstoun (nepodporujeme)"},
                        Case{"K", "2", "", 1, " činnost KS (jenatel, společník, člen družstva... )"},
                        Case{"1", "2", "1", 7, " odložený příjem"}, Case{"X", "2", "", 0, " bězný bez příznaku"}}) {
    ASSERT_TRUE(r->SetItemByKey(JmhzItemKeyFromCode("10239"), c.activity));
    ASSERT_TRUE(r->SetItemByKey(JmhzItemKeyFromCode("10502"), c.relation));
    ASSERT_TRUE(r->SetItemByKey(JmhzItemKeyFromCode("10548"), c.deferred));
    const int type = JmhzRecordFormType(*r);
    EXPECT_EQ(type, c.type) << c.activity << "/" << c.relation << "/" << c.deferred;
    EXPECT_STREQ(JmhzFormTypeText(type), c.text);
  }
}

TEST_F(JmhzEditorRecords, ARecordOrTheHeaderIsSavedIntoTheFileInOneStep) {
  WriteFile({501, 502});
  Load();
  Type_JMHZHlas_obj* r = RecordOf(502);
  ASSERT_TRUE(r->SetItemByKey(JmhzItemKeyFromCode("10053"), "Nováková"));
  EXPECT_EQ(SaveJmhzRecord(*list_, *r), TJmhzSaveResult::Saved);
  EXPECT_EQ(StoredItem(502, JmhzItemKeyFromCode("10053")), "Nováková");
  EXPECT_EQ(StoredItem(501, JmhzItemKeyFromCode("10053")), "Surname1");

  ASSERT_TRUE(list_->ParHlas()->SetItemByKey("1B58", "R"));
  EXPECT_EQ(SaveJmhzHeader(*list_), TJmhzSaveResult::Saved);
  EXPECT_EQ(StoredHeaderItem("1B58"), "R");
  EXPECT_EQ(StoredHeaderItem("3E8"), "GUID-1");
  EXPECT_TRUE(messages_->entries().empty());
  // The list reads its file again afterwards: another writer gets in.
  EXPECT_NO_THROW((void)TJMHZHlasStream::CreateForUpdate(path_, 0));
}

TEST_F(JmhzEditorRecords, AnotherWriterOrAFailedWriteLeavesTheFileAsItWas) {
  WriteFile({501});
  Load();
  Type_JMHZHlas_obj* r = RecordOf(501);
  ASSERT_TRUE(r->SetItemByKey(JmhzItemKeyFromCode("10053"), "Nováková"));
  const testing::Bytes before = testing::ReadWholeFile(path_);
  {
    auto other_user = TJMHZHlasStream::CreateForUpdate(path_, 0);
    EXPECT_EQ(SaveJmhzRecord(*list_, *r), TJmhzSaveResult::Refused);
    EXPECT_EQ(SaveJmhzHeader(*list_), TJmhzSaveResult::Refused);
  }
  ASSERT_EQ(messages_->entries().size(), 2u);
  EXPECT_EQ(messages_->entries()[0].message.text, kSaveRefused);
  EXPECT_EQ(testing::ReadWholeFile(path_), before);

  // A record the file cannot take (no record number of its own) is not
  // half-written: the file stays, and the user is told.
  messages_->clear();
  Type_JMHZHlas_obj stray;
  stray.Record().SetCisloVety(0);
  EXPECT_EQ(SaveJmhzRecord(*list_, stray), TJmhzSaveResult::WriteFailed);
  EXPECT_EQ(testing::ReadWholeFile(path_), before);
  ASSERT_EQ(messages_->entries().size(), 1u);
  EXPECT_NE(messages_->entries()[0].message.text.find("Soubor zůstává beze změny"), std::string::npos);
  // And the next save goes through.
  EXPECT_EQ(SaveJmhzRecord(*list_, *r), TJmhzSaveResult::Saved);
  EXPECT_EQ(StoredItem(501, JmhzItemKeyFromCode("10053")), "Nováková");
}

}  // namespace
}  // namespace pel::filings::jmhz::editors
