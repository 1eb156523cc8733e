// The writer over the list screen's report list: the export selection in
// its order, the header re-read from the report file, the index restored.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "filings/records/JmhzFile.h"
#include "filings/records/JmhzReportList.h"
#include "params/company/ParamLayout.h"
#include "params/company/Type_Param_obj.h"
#include "records/dfd/DFDFiles.h"

namespace pel::filings::jmhz::writer {
namespace {

using namespace fixture;

// Lays a text down as a length byte with the characters after it and no terminator: "2026" at 145
// puts 4 into byte 145 and the digits into 146 to 149. The length must fit one byte and the text
// must end within the buffer, as memcpy checks neither.
void PutText(std::vector<char>& bytes, std::size_t at, const std::string& text) {
  bytes[at] = static_cast<char>(text.size());
  std::memcpy(bytes.data() + at + 1, text.data(), text.size());
}

// Declared first in a test so that it is destroyed last, after the lists and records that work
// with the definitions. The destructor also runs when an assertion leaves the test early.
struct DefinitionsLoaded {
  DefinitionsLoaded() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~DefinitionsLoaded() { records::FreeDfdFiles(); }
};

TEST(JmhzListExportData, TheSelectionIsWrittenInItsOrderWithTheHeaderOfTheFileAndItsIndexRestored) {
  DefinitionsLoaded definitions;
  ExportRun run;
  // The report file holds only its header here: the list's records are the
  // ones in memory.
  std::vector<char> header(static_cast<std::size_t>(kJmhzFileRecordLength), 0);
  PutText(header, 0, "0f8fad5b-d9cb-469f-a165-70867728950e");  // 10001
  PutText(header, 140, "R");                                     // 10007
  PutText(header, 142, "3");                                     // 10010
  PutText(header, 145, "2026");                                  // 10011
  PutText(header, 161, "7700112233");                            // 10221
  const std::string path = run.dir.write_file("MZ_JMHZ.DTA", std::string(header.begin(), header.end()));

  TExtObjectListJMHZHlas26 list;
  list.SetFileName(path);
  for (std::int32_t id : {7, 8, 9}) (void)list.Add(Type_JMHZHlas_obj::CreateFromRecord(OrdinaryEmployee(id)));
  // The selection: employees 9 and 7, highest first.
  const int selection = list.CreateSortedIndexList(
      [](core::TObject* item, std::int32_t& key) {
        const std::int32_t id = static_cast<Type_JMHZHlas_obj*>(item)->Idzam();
        // The negated id turns an ascending sort into highest first: 9 and 7 give the keys -9 and
        // -7. Returning false leaves employee 8 out.
        key = -id;
        return id != 8;
      },
      -1);
  (void)list.NastavAktualIndexOL(selection);

  TJmhzListExportData data(&list, selection);
  EXPECT_EQ(data.CurrentCount(), 2);
  TJMHZXml26 writer(&data, run.protocol, run.catalogue, run.blocks);
  ASSERT_TRUE(writer.HasData());
  writer.Export(0, run.file, {}, FormsOnly());
  const std::string xml = ReadAll(run.file);
  EXPECT_EQ(writer.ErrorCount(), 0) << run.Lines();
  // This number was put only into the header in the file, so finding it shows where the header was
  // read from.
  EXPECT_EQ(ValueOf(xml, "<variabilniSymbol>"), "7700112233");
  EXPECT_EQ(Occurrences(xml, "<formularOsoby>"), 2);
  // The two endings are those OrdinaryEmployee makes for ids 9 and 7.
  EXPECT_LT(xml.find("0305e82c3319"), xml.find("0305e82c3317")) << "the selection's order";
  EXPECT_EQ(pel::xml::SchemaErrors(JmhzXsd(), xml), "") << xml;

  writer.RestoreListIndex();
  // The selection was made current above; restoring puts -1 back, the number the data object keeps
  // for it.
  EXPECT_EQ(list.PrectiIndexOL(), -1);
  EXPECT_EQ(data.RestoreNumber(), -1);

  // With no list the count is -1 and not 0, which keeps a missing list apart from an empty
  // selection.
  TJmhzListExportData nothing(nullptr, -1);
  EXPECT_EQ(nothing.CurrentCount(), -1);
  EXPECT_FALSE(nothing.HasIndexToRestore());
  TParJMHZHlasRec unread;
  EXPECT_FALSE(nothing.ReReadHeader(unread));
}

TEST(JmhzListExportData, TheDisabledPersonsWageDataFollowTheCompanyParameter) {
  DefinitionsLoaded definitions;
  // The value 2 shows that the parameter counts as set for more than 1 alone.
  for (std::uint8_t value : {0, 1, 2}) {
    params::ParamRecord record{};
    // The byte is placed into the raw record, so the test also covers reading the parameter from
    // its offset.
    record[params::item::P301.offset] = value;
    params::Type_Param_obj company;
    company.LoadRecordFromBuffer(record);
    EXPECT_EQ(JmhzDisabledWageData(company), value != 0) << int{value};
  }
}

}  // namespace
}  // namespace pel::filings::jmhz::writer
