// The report record objects over their definitions, their binding to the
// master record, and the report list: load, bind, the January to April
// correction, the summary record and the save.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "filings/records/JmhzFile.h"
#include "filings/records/tests/jmhz_file_bytes.h"
#include "filings/records/JmhzReportObjects.h"
#include "filings/records/JmhzReportList.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/CompanyPeriod.h"
#include "platform/bytes/record.h"
#include "records/layouts/jmhzhlas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DFDSource.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"

namespace pel::filings {
namespace {

using jmhz_bytes::Bytes;
using jmhz_bytes::FileRecord;
using jmhz_bytes::PutText;
using jmhz_bytes::ReadWholeFile;
using jmhz_bytes::WriteWholeFile;

std::string Win(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

records::DfdSourceFile Source(const std::string& name) {
  std::ifstream in(pel::testsupport::SourcePath("records/definitions/" + name));
  std::stringstream ss;
  ss << in.rdbuf();
  return records::ParseDfdSource(ss.str(), name);
}

TEST(JmhzDefinitions, EveryFieldOfBothRecordsHasItsDefinitionAtItsPlace) {
  struct File {
    const char* source;
    const std::vector<TJmhzField>* fields;
    std::size_t own;  // definitions the record class adds beyond the stored fields
  };
  for (const File& file : {File{"DFD109.txt", &JmhzEmployeeFields(), 1}, File{"DFD110.txt", &JmhzParameterFields(), 0}}) {
    const records::DfdSourceFile src = Source(file.source);
    std::map<std::string, const records::DfdDefinition*> by_key;
    for (const auto& d : src.definitions) by_key.emplace(records::DefKey(d), &d);
    ASSERT_EQ(src.definitions.size(), file.fields->size() + file.own) << file.source;
    for (const TJmhzField& f : *file.fields) {
      const auto it = by_key.find(f.Key);
      ASSERT_NE(it, by_key.end()) << file.source << " lacks " << f.Code;
      const records::DfdDefinition& d = *it->second;
      EXPECT_EQ(records::DefPosition(d), f.Offset + 1) << f.Code;
      EXPECT_EQ(records::DefSize(d), f.Size()) << f.Code;
      const int type = f.Kind == TJmhzFieldKind::Text ? 14 : f.Kind == TJmhzFieldKind::Date ? 13 : 10;
      EXPECT_EQ(records::DefTypeCode(d), type) << f.Code;
      if (f.Kind == TJmhzFieldKind::Text) {
        EXPECT_EQ(records::DefWidthByte(d), f.Capacity) << f.Code;
      }
    }
  }
  const records::DfdSourceFile src = Source("DFD109.txt");
  const auto mark = std::find_if(src.definitions.begin(), src.definitions.end(),
                                 [](const auto& d) { return records::DefKey(d) == "00001"; });
  ASSERT_NE(mark, src.definitions.end());
  EXPECT_EQ(records::DefPosition(*mark), kJmhzOffsetZruseno + 1);
  EXPECT_EQ(records::DefSize(*mark), 1);
}

// A master record that answers every key with the key itself.
class EchoMaster : public records::Type_Data_obj {
 public:
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    text = "master:" + std::string(key);
    value = 7;
    return true;
  }
};

class JmhzObjects : public ::testing::Test {
 protected:
  void SetUp() override { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  void TearDown() override { records::FreeDfdFiles(); }
};

TEST_F(JmhzObjects, ItemsAnswerByKeyAndMasterKeysGoToTheBoundMaster) {
  Type_JMHZHlas_obj r;
  r.Record().SetText("10053", Win("Nováková"));
  r.Record().SetDate("10056", core::TYPDATUM{17, 5, 1988});
  EchoMaster master;
  struct Case {
    const char* key;
    bool bound;
    bool found;
    const char* text;
  };
  for (const Case& c : {Case{"CF08", false, true, "Nováková"}, Case{"CF08", true, true, "Nováková"},
                        Case{"DAC0", true, true, "17.05.1988"}, Case{"Y1e", true, true, "master:Y1e"},
                        Case{"YNarozenRev", true, true, "master:YNarozenRev"},
                        Case{"Y1e", false, false, ""}, Case{"y1e", true, false, ""}, Case{"Y113a", true, false, ""},
                        Case{"ZZZZZ", false, false, ""}}) {
    r.BindEmployee(c.bound ? &master : nullptr);
    std::string text = "old";
    double value = -1;
    EXPECT_EQ(r.GetItemByKey(c.key, text, value), c.found) << c.key << " bound " << c.bound;
    EXPECT_EQ(text, c.text) << c.key << " bound " << c.bound;
  }
  // Written by key through the definition, as the list screen changes the form type.
  r.BindEmployee(nullptr);
  ASSERT_TRUE(r.SetItemByKey("3E80", "O"));
  EXPECT_EQ(r.Record().Text("10016"), "O");

  Type_ParJMHZHlas_obj p;
  p.Record().SetText("10001", "{GUID}");
  ASSERT_TRUE(p.SetItemByKey("1B58", "S"));
  EXPECT_EQ(p.ItemText("3E8"), "{GUID}");
  EXPECT_EQ(p.Record().Text("10007"), "S");
}

TEST_F(JmhzObjects, CancelMarkTogglesAndTravelsWithEveryCopy) {
  Type_JMHZHlas_obj r;
  struct Step {
    std::uint8_t mode;
    std::uint8_t mark;
    const char* text;
  };
  for (const Step& s : {Step{2, 1, "ZRUŠ"}, Step{2, 0, ""}, Step{1, 1, "ZRUŠ"}, Step{1, 1, "ZRUŠ"},
                        Step{0, 0, ""}}) {
    r.SetCancelMark(s.mode);
    EXPECT_EQ(r.CancelMark(), s.mark) << int(s.mode);
    EXPECT_EQ(r.ItemText("00001"), s.text) << int(s.mode);
  }
  EchoMaster master;
  r.SetCancelMark(1);
  r.BindEmployee(&master);
  r.Record().SetCisloVety(12);
  TJMHZHlasRec copy;
  r.CopyRecordTo(copy);
  const auto again = Type_JMHZHlas_obj::CreateFromRecord(copy);
  EXPECT_EQ(again->BoundEmployee(), &master);
  EXPECT_EQ(again->CancelMark(), 1);
  EXPECT_EQ(again->CisloVety(), 12);
  EXPECT_EQ(Type_JMHZHlas_obj().CisloVety(), -1);
}

// ---- the list -----------------------------------------------------------------

struct Employee {
  std::int32_t id;
  const char* residence;  // Y2w
  const char* declaration;  // Y23a
};

class JmhzList : public JmhzObjects {
 protected:
  void SetUp() override {
    JmhzObjects::SetUp();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    path_ = dir_.path() + "MZ_JMHZ.DTA";
    (void)base::SetCompanyPeriod(&period_);
  }
  void TearDown() override {
    (void)base::SetCompanyPeriod(nullptr);
    JmhzObjects::TearDown();
  }

  // The parameter record, then one report record per employee ID, each
  // with its surname and its tax items as the creation left them.
  static Bytes File(const std::vector<std::int32_t>& ids) {
    Bytes b((ids.size() + 1) * kJmhzFileRecordLength, 0);
    PutText(b, 0, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    PutText(b, 140, "O");
    PutText(b, 161, "7700112233");
    for (std::size_t n = 1; n <= ids.size(); ++n) {
      const std::size_t r = n * kJmhzFileRecordLength;
      ::platform::ByteView rec = FileRecord(b, n);
      rec.set(jmhzhlas::IDZAM, ids[n - 1]);
      PutText(b, r + 60, "Surname" + std::to_string(n));
      PutText(b, r + 1247, "X");   // 10419
      PutText(b, r + 1269, "999");  // 10299
      PutText(b, r + 10141, "SK");  // 10068
      rec.set(jmhzhlas::CISLOVETY, static_cast<std::int32_t>(n));
    }
    return b;
  }

  void AddEmployee(const Employee& e) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->SetRecord(master::KmenImage{}, true);  // with a companion, where "Y2w" lies
    ASSERT_TRUE(k->SetItemByKey("Y1e", std::to_string(e.id)));
    ASSERT_TRUE(k->SetItemByKey("Y2w", e.residence));
    ASSERT_TRUE(k->SetItemByKey("Y23a", e.declaration));
    masters_.Add(std::move(k));
  }

  std::unique_ptr<TExtObjectListJMHZHlas26> Loaded(core::TItemFilter filter = nullptr) {
    auto list = std::make_unique<TExtObjectListJMHZHlas26>();
    list->KmenList = &masters_;
    list->SetFileName(path_);
    EXPECT_EQ(list->Load(std::move(filter)), core::LoadResult::Loaded);
    return list;
  }

  samples::TempDir dir_;
  std::string path_;
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5}};
  master::TExtObjectListKmen masters_;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

TEST_F(JmhzList, RecordsAreBoundToTheirEmployeesAndTheSummaryComesLast) {
  WriteWholeFile(path_, File({501, 502, 777, 501}));
  AddEmployee({501, "SK", "4"});
  AddEmployee({502, "SK", "4"});
  AddEmployee({501, "CZ", "1"});  // a second master record of the same ID is never bound
  auto list = Loaded();
  ASSERT_EQ(list->Count(), 4);
  EXPECT_FALSE(list->Upraveno);
  EXPECT_EQ(JMHZHlasRecordAt(*list, 0, -1)->BoundEmployee(), masters_.RecordAt(0));
  EXPECT_EQ(JMHZHlasRecordAt(*list, 1, -1)->BoundEmployee(), masters_.RecordAt(1));
  EXPECT_EQ(JMHZHlasRecordAt(*list, 2, -1)->BoundEmployee(), nullptr);
  EXPECT_EQ(JMHZHlasRecordAt(*list, 3, -1)->BoundEmployee(), masters_.RecordAt(0));
  // May: the tax items stay as the file holds them.
  EXPECT_EQ(JMHZHlasRecordAt(*list, 0, -1)->Record().Text("10419"), "X");

  list->AddSummaryRecord(list->ParHlas()->Record());
  int position = 0;
  EXPECT_EQ(FindJMHZHlasByNumber(*list, 501, position, -1), JMHZHlasRecordAt(*list, 0, -1));
  EXPECT_EQ(position, 0);
  const Type_JMHZHlas_obj* summary = FindJMHZHlasByNumber(*list, 0, position, -1);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(position, 4);
  EXPECT_EQ(summary->CisloVety(), -1);
  EXPECT_EQ(summary->Record().Text("10053"), Win("Údaje o podání(Souhrn/Pvpoj/Firma)"));
  EXPECT_EQ(summary->Record().Text("10051"), "7700112233");
  EXPECT_EQ(summary->Record().Text("10016"), "O");
  EXPECT_EQ(summary->Record().Text("10012"), "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
  EXPECT_EQ(FindJMHZHlasByNumber(*list, 999, position, -1), nullptr);
  EXPECT_EQ(position, -1);

  // A file with its parameter record alone is an empty report.
  WriteWholeFile(path_, File({}));
  EXPECT_EQ(Loaded()->Count(), 0);
  // No master list: nothing is read.
  TExtObjectListJMHZHlas26 unbound;
  unbound.SetFileName(path_);
  EXPECT_EQ(unbound.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_EQ(unbound.ParHlas(), nullptr);
}

TEST_F(JmhzList, JanuaryToAprilTakesTheRebateItemsFromTheMasterRecord) {
  struct Case {
    int month;
    Employee employee;
    const char* residence;  // 10068
    const char* declared;   // 10419
    const char* rebate;     // 10299
    bool corrected;
  };
  for (const Case& c : {Case{1, {501, "CZ", "1"}, "CZ", "A", "2570", true},
                        Case{4, {501, "SK", "6"}, "SK", "A", "2570", false},
                        Case{2, {501, "SK", "3"}, "SK", "A", "0", true},
                        Case{3, {501, "SK", "2"}, "SK", "A", "0", true},
                        Case{4, {501, "SK", "4"}, "SK", "N", "999", false},
                        Case{5, {501, "CZ", "2"}, "SK", "X", "999", false},
                        Case{12, {501, "CZ", "1"}, "SK", "X", "999", false}}) {
    SCOPED_TRACE(c.month);
    period_.month = static_cast<std::uint8_t>(c.month);
    masters_.Clear();
    AddEmployee(c.employee);
    WriteWholeFile(path_, File({501, 777}));
    auto list = Loaded();
    const TJMHZHlasRec& r = JMHZHlasRecordAt(*list, 0, -1)->Record();
    EXPECT_EQ(r.Text("10068"), c.residence);
    EXPECT_EQ(r.Text("10419"), c.declared);
    EXPECT_EQ(r.Text("10299"), c.rebate);
    EXPECT_EQ(list->Upraveno, c.corrected);
    // The employee without a master record is left as he was.
    EXPECT_EQ(JMHZHlasRecordAt(*list, 1, -1)->Record().Text("10419"), "X");
  }
}

TEST_F(JmhzList, SavingWritesTheHeaderAndTheListedRecordsOnly) {
  const Bytes original = File({501, 502, 503});
  WriteWholeFile(path_, original);
  AddEmployee({501, "SK", "4"});
  // The list screen leaves out record 2; it stays in the file as it was.
  auto list = Loaded([](core::TObject* item, int) { return static_cast<Type_JMHZHlas_obj*>(item)->Idzam() != 502; });
  ASSERT_EQ(list->Count(), 2);
  list->AddSummaryRecord(list->ParHlas()->Record());
  list->CloseFile();
  list->OpenForWrite();
  ASSERT_TRUE(list->SaveAll());
  list->CloseFile();
  EXPECT_EQ(ReadWholeFile(path_), original);

  // Changes through the objects are what is saved, the parameter record's too.
  ASSERT_TRUE(list->ParHlas()->SetItemByKey("1B58", "R"));
  JMHZHlasRecordAt(*list, 1, -1)->Record().SetText("10053", "Changed");
  list->OpenForWrite();
  ASSERT_TRUE(list->SaveAll());
  list->CloseFile();
  Bytes expected = original;
  PutText(expected, 140, "R");
  const std::size_t third = 3 * kJmhzFileRecordLength;
  std::fill(expected.begin() + static_cast<long>(third + 61), expected.begin() + static_cast<long>(third + 161), 0);
  PutText(expected, third + 60, "Changed");
  EXPECT_EQ(ReadWholeFile(path_), expected);
  EXPECT_EQ(ReadWholeFile(path_).size(), 4 * kJmhzFileRecordLength);

  // A list whose file is open for reading only saves nothing and says so.
  JMHZHlasRecordAt(*list, 0, -1)->Record().SetText("10053", "Lost");
  list->OpenForRead();
  EXPECT_FALSE(list->SaveAll());
  list->CloseFile();
  EXPECT_EQ(ReadWholeFile(path_), expected);
}

}  // namespace
}  // namespace pel::filings
