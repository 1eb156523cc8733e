// The JMHZ report list screen's engine: cell texts of bound, unbound and
// summary rows, the chosen records as the list's index in the rows' order
// (and the list given back), the correction's records, an export of the
// chosen rows, and the filing of the DZMH answers into the month folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "core/codepages/code_pages.h"
#include "filings/jmhz/screens/JmhzExportRun.h"
#include "filings/jmhz/screens/JmhzReportScreen.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "filings/records/JmhzFile.h"
#include "filings/records/JmhzReportList.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"

namespace pel::filings::jmhz::screens {
namespace {

namespace fx = writer::fixture;
namespace fs = std::filesystem;

// Record texts are held in Windows-1250 while this source is UTF-8, so expected names with
// diacritics have to be converted before they go into a record. JmhzCellText hands them back as
// UTF-8.
std::string Win(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

class JmhzReportScreenRows : public ::testing::Test {
 protected:
  // The DFD descriptions have to be loaded before the first record is made, and TearDown drops the
  // report list while they are still loaded.
  void SetUp() override { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  void TearDown() override {
    list_.reset();
    records::FreeDfdFiles();
  }

  // The personal number is derived from the ID, so employee 501 gets 1501 and a mix-up of the two
  // columns would show. The ASSERTs leave only this helper on failure, not the calling test.
  void AddEmployee(std::int32_t id, const char* residence, const char* declaration) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->SetRecord(master::KmenImage{}, true);
    ASSERT_TRUE(k->SetItemByKey("Y1e", std::to_string(id)));
    ASSERT_TRUE(k->SetItemByKey("Y1a", std::to_string(id + 1000)));
    ASSERT_TRUE(k->SetItemByKey("Y2w", residence));
    ASSERT_TRUE(k->SetItemByKey("Y23a", declaration));
    masters_.Add(std::move(k));
  }

  // Report records of the IDs (bound when the master list has the ID),
  // then the summary record.
  TExtObjectListJMHZHlas26& List(const std::vector<std::int32_t>& ids) {
    // Employees must be added before this call, because binding happens here, while the list is
    // built. A further call replaces the list and invalidates references taken from the earlier
    // one.
    list_ = std::make_unique<TExtObjectListJMHZHlas26>();
    for (std::int32_t id : ids) {
      TJMHZHlasRec r = fx::OrdinaryEmployee(id);
      r.SetText("10053", Win("Stará" + std::to_string(id)));
      auto obj = Type_JMHZHlas_obj::CreateFromRecord(r);
      obj->BindEmployee(masters_.FindById(id));
      (void)list_->Add(std::move(obj));
    }
    list_->AddSummaryRecord(fx::RegularHeader());
    return *list_;
  }

  // Reads through whichever index the list currently has selected, so the same call shows the
  // chosen rows while a selection lives and the plain stored order once the index is -1 again.
  std::vector<std::int32_t> CurrentIds() {
    std::vector<std::int32_t> ids;
    const int n = list_->CountOf(list_->PrectiIndexOL());
    for (int i = 0; i < n; ++i) ids.push_back(JMHZHlasRecordAt(*list_, i, list_->PrectiIndexOL())->Idzam());
    return ids;
  }

  // Must stay declared before scoped_, whose initializer takes ownership of this pointer. The raw
  // copy is kept only to ask later which messages were shown.
  platform::RecordingDialogHost* host_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped_{std::unique_ptr<platform::DialogHost>(host_)};
  master::TExtObjectListKmen masters_;
  std::unique_ptr<TExtObjectListJMHZHlas26> list_;
};

// Three kinds of row are read here: 501 has a master record, 777 has none and falls back on its
// own record, and the summary answers with a fixed caption and the ID 0.
TEST_F(JmhzReportScreenRows, CellsComeFromTheMasterOrTheRecordAndTheSummaryRowComesLast) {
  AddEmployee(501, "SK", "1");
  TExtObjectListJMHZHlas26& list = List({501, 777});
  ASSERT_EQ(list.Count(), 3);
  Type_JMHZHlas_obj& bound = *JMHZHlasRecordAt(list, 0, -1);
  Type_JMHZHlas_obj& unbound = *JMHZHlasRecordAt(list, 1, -1);
  Type_JMHZHlas_obj& summary = *JMHZHlasRecordAt(list, 2, -1);
  records::Type_Data_obj* master = masters_.FindById(501);

  EXPECT_EQ(JmhzCellText(bound, "Y1e", master), "501");
  EXPECT_EQ(JmhzCellText(bound, "Y1a", master), "1501");
  EXPECT_EQ(JmhzCellText(unbound, "Y1e", nullptr), "777");
  EXPECT_EQ(JmhzCellText(unbound, "Jmeno", nullptr), "Stará777");
  EXPECT_EQ(JmhzCellText(unbound, "Y1a", nullptr), "") << "master columns stay empty";
  EXPECT_EQ(JmhzCellText(summary, "Y1e", nullptr), "0");
  EXPECT_EQ(JmhzCellText(summary, "Jmeno", nullptr), "Údaje o podání(Souhrn/Pvpoj/Firma)");
  EXPECT_EQ(JmhzCellText(summary, "2EE0", nullptr), "0f8fad5b-d9cb-469f-a165-70867728950e");

  // The last pair checks the fallback: a code without a caption is shown as it stands.
  const std::pair<const char*, const char*> types[] = {
      {"0", "Nezadáno"}, {"R", "Řádné"}, {"S", "Storno"}, {"O", "Opravné"}, {"X", "X"}};
  for (const auto& [code, shown] : types) {
    ASSERT_TRUE(unbound.SetItemByKey("3E80", code));
    EXPECT_EQ(JmhzCellText(unbound, "x3E80", nullptr), shown) << code;
  }
}

TEST_F(JmhzReportScreenRows, ChosenRowsBecomeTheListsIndexInTheirOrderAndTheListGetsItsOwnBack) {
  AddEmployee(501, "SK", "1");
  AddEmployee(502, "SK", "1");
  TExtObjectListJMHZHlas26& list = List({501, 502, 777});
  const int before = list.IndexListHighIndex();
  {
    // The rows are passed in the reverse of the stored order, so the result proves that the index
    // follows the rows. The inner block matters: the list gets its own index back when the
    // returned object is destroyed.
    auto chosen = ChooseJmhzRecords(list, 1, {502, 501});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->CurrentCount(), 2);
    EXPECT_EQ(CurrentIds(), (std::vector<std::int32_t>{502, 501}));
  }
  EXPECT_EQ(list.PrectiIndexOL(), -1);
  EXPECT_EQ(list.IndexListHighIndex(), before) << "the selection is freed";
  {
    // The summary row's key 0 also takes the records without a master.
    auto chosen = ChooseJmhzRecords(list, 2, {0});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(CurrentIds(), (std::vector<std::int32_t>{777, 0}));
  }
  // Without rows there is nothing to choose, which gives null and a message. Code 7 below gives
  // null even with a valid row, and neither refusal may leave an index behind.
  EXPECT_EQ(ChooseJmhzRecords(list, 0, {}), nullptr);
  EXPECT_TRUE(host_->saw("Výběru neodpovídají žádné položky."));
  EXPECT_EQ(ChooseJmhzRecords(list, 7, {501}), nullptr);
  EXPECT_EQ(list.IndexListHighIndex(), before);
}

// Record 1 qualifies by its CZ residence, 2 and 3 by their declaration, while 4 and 5 meet neither
// condition. The row list is empty because code 14 picks by the master data.
TEST_F(JmhzReportScreenRows, TheCorrectionTakesResidentsAndTheDeclarationsTwoAndThree) {
  AddEmployee(1, "CZ", "1");
  AddEmployee(2, "SK", "2");
  AddEmployee(3, "SK", "3");
  AddEmployee(4, "SK", "1");
  AddEmployee(5, "DE", "4");
  TExtObjectListJMHZHlas26& list = List({1, 2, 3, 4, 5, 6});
  auto chosen = ChooseJmhzRecords(list, 14, {});
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(CurrentIds(), (std::vector<std::int32_t>{1, 2, 3})) << "6 has no master, the summary none either";
}

TEST_F(JmhzReportScreenRows, TheChosenRowsExportToAFilingTheSchemaAccepts) {
  AddEmployee(501, "SK", "1");
  AddEmployee(502, "SK", "1");
  samples::TempDir dir;
  // The header the writer re-reads from the report file.
  const TParJMHZHlasRec header = fx::RegularHeader();
  // The header goes to the front of a zero-filled record of full file length; taking the smaller
  // size keeps the copy inside both buffers.
  std::string bytes(static_cast<std::size_t>(kJmhzFileRecordLength), '\0');
  std::memcpy(bytes.data(), header.Bytes().data(), std::min(bytes.size(), header.Bytes().size()));
  const std::string path = dir.write_file("MZ_JMHZ.DTA", bytes);
  TExtObjectListJMHZHlas26& list = List({501, 502});
  list.SetFileName(path);

  fx::ExportRun env;
  TJmhzExportBindings b;
  // Only 502 of the two records is handed over, which is why exactly one person form is expected
  // in the XML below.
  b.export_data = [&](int code) -> std::unique_ptr<writer::IJmhzExportData> {
    return ChooseJmhzRecords(list, code, {502});
  };
  // Only the folder is answered; the file name is left to the run, which builds JMHZ_03_2026.XML
  // from the month and year bound below.
  b.ask_output_file = [&](std::string&, std::string& folder, const std::string&) {
    folder = dir.path();
    return true;
  };
  b.ask_sections = [](int, const std::string&, TJmhzSections& s) {
    s = {0, 0, 1, 0};
    return true;
  };
  b.processing_month = [] { return 3; };
  b.normal_run = [] { return true; };
  b.processing_year = [] { return 2026; };
  b.catalogue = &env.catalogue;
  b.blocks = env.blocks;
  // The bindings are moved into the run, yet their lambdas still refer to the list, the folder and
  // the fixture environment, so these must outlive it.
  TJmhzExportRun run(std::move(b));
  run.Export(2);
  const std::string xml = fx::ReadAll(dir.path() + "JMHZ_03_2026.XML");
  EXPECT_EQ(pel::xml::SchemaErrors(fx::JmhzXsd(), xml), "") << env.Lines();
  EXPECT_EQ(fx::Occurrences(xml, "<formularOsoby>"), 1);
  EXPECT_EQ(list.PrectiIndexOL(), -1) << "the list has its index back";
}

TEST(JmhzReportResults, ThePeriodOfAnAnswersName) {
  struct Case {
    const char* name;
    bool ok;
    int month, year;
  };
  // Accepted names carry month and year joined by an underscore in brackets, with the month in 1
  // to 12. An earlier bracketed part, as in the last name, makes the name fail.
  const Case cases[] = {
      {"/x/DZMH odpoved (3_2026).xml", true, 3, 2026}, {"a(12_2025)b.xml", true, 12, 2025},
      {"a(13_2026).xml", false, 13, 2026},            {"a(_2026).xml", false, 0, 0},
      {"a().xml", false, 0, 0},                        {"bez obdobi.xml", false, 0, 0},
      {"a(3_x).xml", false, 3, 0},                     {"(1)(3_2026).xml", false, 0, 0},
  };
  for (const Case& c : cases) {
    int m = -1, y = -1;
    EXPECT_EQ(JmhzResultPeriodFromName(c.name, m, y), c.ok) << c.name;
    // After a refusal the outputs carry no promise, so they are compared only for accepted names.
    if (c.ok) {
      EXPECT_EQ(m, c.month) << c.name;
      EXPECT_EQ(y, c.year) << c.name;
    }
  }
  // The folder is the two-digit year and the unpadded month, and a trailing slash on the base path
  // makes no difference.
  EXPECT_EQ(JmhzResultsFolder("/d/DZMH", 2026, 3), "/d/DZMH/26_3/");
  EXPECT_EQ(JmhzResultsFolder("/d/DZMH/", 2030, 11), "/d/DZMH/30_11/");
}

TEST(JmhzReportResults, AnswersAreFiledByTheirNameOrContentIntoTheMonthFolders) {
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  samples::TempDir dir;
  // The files below cover the ways of matching: a period in the name decides first, and only
  // without a valid one does the content count, by month and year together or by the submission
  // GUID.
  const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  (void)dir.write_file("a (2_2026).xml", "x");
  (void)dir.write_file("b (2_2025).xml", "<mesic>3</mesic><rok>2026</rok>");
  (void)dir.write_file("c (13_2026).xml", "<ns0:mesic>3</ns0:mesic><ns0:rok>2026</ns0:rok>");
  (void)dir.write_file("d.xml", "<mesic>3</mesic>");
  (void)dir.write_file("e.XML", "<guid>" + guid + "</guid>");
  (void)dir.write_file("f.xml", "<mesic>03</mesic><rok>2026</rok>");
  (void)dir.write_file("g.txt", "<mesic>3</mesic><rok>2026</rok>");
  core::TExtInfotext protocol;
  bool heading = false;
  ASSERT_TRUE(FileJmhzResults(dir.path(), 2026, 3, "<ns0:mesic>3</ns0:mesic>", "<ns0:rok>2026</ns0:rok>", guid,
                              protocol, heading));
  // The second pass uses the tags without a prefix and the same heading flag. It meets only the
  // files the first pass left, and b, d and f must still stay where they are.
  ASSERT_TRUE(FileJmhzResults(dir.path(), 2026, 3, "<mesic>3</mesic>", "<rok>2026</rok>", guid, protocol, heading));
  const auto there = [&](const std::string& rel) { return fs::exists(dir.path() + rel); };
  EXPECT_TRUE(there("26_2/a (2_2026).xml"));
  EXPECT_TRUE(there("b (2_2025).xml")) << "another year's answer stays";
  EXPECT_TRUE(there("26_3/c (13_2026).xml")) << "month 13 is filed by content";
  EXPECT_TRUE(there("d.xml")) << "the month alone is not enough";
  EXPECT_TRUE(there("26_3/e.XML")) << "the submission GUID is";
  EXPECT_TRUE(there("f.xml")) << "03 is not 3";
  EXPECT_TRUE(there("g.txt"));
  ASSERT_GE(protocol.Count(), 3);
  EXPECT_EQ(protocol.GetStoredLine(0).Text, kJmhzResultsHeading);
  // Six is the number of XML files the first pass found, a to f, not the three it moved; g.txt is
  // not counted.
  EXPECT_EQ(protocol.GetStoredLine(1).Text, "Počet importovaných souborů : 6");
  EXPECT_NE(protocol.GetStoredLine(2).Text, kJmhzResultsHeading) << "the heading once";

  // A folder that can't be read and a folder without files both return false; the message is
  // checked for the first.
  EXPECT_FALSE(FileJmhzResults(dir.path() + "missing/", 2026, 3, "m", "r", "", protocol, heading));
  EXPECT_TRUE(host->saw(kJmhzResultsUnreadable));
  samples::TempDir empty;
  EXPECT_FALSE(FileJmhzResults(empty.path(), 2026, 3, "m", "r", "", protocol, heading));
}

}  // namespace
}  // namespace pel::filings::jmhz::screens
