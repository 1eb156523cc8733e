// Language strings: the file written back, the order by number and by Czech
// text, and the translation of printed texts with the collecting of unknown
// Czech texts.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/translated_texts.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/langstr.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

// Raw language files are built from string_record, loaded through TExtObjectListLangStr and
// compared again as bytes after a save. The LangStrings fixture installs the recording dialogs and
// the field definitions and takes the path of the file from the company's parameters; it writes no
// file, so a test has to do that before Load. The first test follows one list from load through a
// Czech sort to the saved file. The second runs Translate on a loaded list, where a text collected
// during Czech printing has to reach both the list in memory and the file.
std::vector<std::uint8_t> string_record(std::int32_t number, const std::vector<std::string>& texts,
                                        std::int32_t position) {
  // Zeros give a text that is not passed the length 0 and leave no stray bytes, which the byte
  // comparison after a save relies on.
  std::vector<std::uint8_t> r(kLangStrFileRecordLength, 0);
  platform::ByteView rec(r);
  rec.set(langstr::CISLO, number);
  // Places of the length bytes of the four texts. They lie 255 bytes apart (4 + 255 = 259), so a
  // text may take up to 254 bytes after its length byte; the array allows no more than four texts.
  const std::size_t at[] = {4, 259, 514, 769};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The length byte counts the converted bytes, so the conversion has to come first: "Č" takes
    // two bytes in the UTF-8 source.
    const std::string bytes = core::FromUtf8(4, texts[i]);
    r[at[i]] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at[i] + 1));
  }
  rec.set(langstr::POZICE, position);
  return r;
}

// SetUp reads the path from company, which is a member and therefore already built when SetUp
// runs.
struct LangStrings : ::testing::Test {
  void SetUp() override {
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path = company.params().GetLanguageSetDir();
  }
  samples::CompanyFixture company{{.company = 7, .month = 12}};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

}  // namespace

// The file holds the numbers 3, 1, 2, the load gives 1, 2, 3, and the Czech sort happens to bring
// back 3, 1, 2. The saved file therefore differs from the first one just in the cut blanks.
TEST_F(LangStrings, OrderedByNumberAndWrittenBackInListOrder) {
  write_bytes_making_folder(path, joined({string_record(3, {"Čistá mzda", "Net wage", "Nettolohn"}, 0),
                                          string_record(1, {"Hrubá mzda   ", "Gross wage  "}, 1),
                                          string_record(2, {"Chorobné", "Sick pay"}, 2)}));
  TExtObjectListLangStr list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.RecordAt(0)->Number(), 1);
  EXPECT_EQ(list.RecordAt(0)->Text1(), "Gross wage");
  EXPECT_EQ(list.RecordAt(2)->Text2(), "Nettolohn");
  // The keys count from the Czech text, the methods from the first translation: LG02 is the text
  // that Text1() returns, not Text2().
  EXPECT_EQ(list.RecordAt(2)->ItemText("LG02"), "Net wage");
  list.SortByIndex(2, -1, false);  // Czech order: "Ch" after "H", "Č" after "C"
  // An order by byte values would give Chorobné, Hrubá, Čistá, the exact reverse of what is
  // expected here.
  EXPECT_EQ(list.RecordAt(0)->BaseText(), "Čistá mzda");
  EXPECT_EQ(list.RecordAt(1)->BaseText(), "Hrubá mzda");
  EXPECT_EQ(list.RecordAt(2)->BaseText(), "Chorobné");
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
  // Trailing blanks are not written; the positions are the new places.
  EXPECT_EQ(file_bytes(path), joined({string_record(3, {"Čistá mzda", "Net wage", "Nettolohn"}, 0),
                                      string_record(1, {"Hrubá mzda", "Gross wage"}, 1),
                                      string_record(2, {"Chorobné", "Sick pay"}, 2)}));
}

// An empty result means that there is no translation, and the caller has to cope with it. The
// first half must leave the list at two texts, because the second half counts what is added.
TEST_F(LangStrings, TranslateWordsKeepNumbersAndCollectUnknownCzechTexts) {
  write_bytes_making_folder(path, joined({string_record(1, {"Mzda", "Wage", "Lohn"}, 0),
                                          string_record(2, {"Výplatní páska", "", "Lohnzettel"}, 1)}));
  TExtObjectListLangStr list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  struct Case {
    const char* text;
    int language;
    const char* result;
  };
  // Upper and lower case and trailing blanks do not matter in the look-up. For "mzda 12/2026" in
  // language 2 the word part "mzda" is found as "Mzda" and gives "Lohn", and " 12/2026" is put
  // back behind it.
  const Case cases[] = {
      {"mzda ", 1, "Wage"},
      {"MZDA", 3, ""},                    // no text in language 3
      {"Mzda 12/2026", 1, "Wage 12/2026"},  // word part translated, number part kept
      {"mzda 12/2026", 2, "Lohn 12/2026"},
      {"Výplatní páska", 1, ""},          // empty translation: the caller keeps its text
      {"VÝPLATNÍ PÁSKA", 2, "Lohnzettel"},
      {"Mzda", 0, "Mzda"},
      {" Mzda 5:30", 0, " Mzda 5:30"},   // known word part: the text as passed
      {"M", 1, ""},
      {"Prémie", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " -> " + std::to_string(c.language));
    EXPECT_EQ(Translate(list, c.text, c.language), c.result);
  }
  EXPECT_EQ(list.Count(), 2);  // only Czech printing collects texts

  struct Unknown {
    const char* text;
    bool added;
  };
  // Language 0 is the Czech one. "Odvody  " is unknown and gets collected; a text that begins with
  // a number and a single letter are not, though the result is empty for them as well.
  for (const Unknown u : {Unknown{"Odvody  ", true}, Unknown{"12. mzda", false}, Unknown{"X", false}}) {
    SCOPED_TRACE(u.text);
    // Counted anew in each round, since the text added in the first round stays in the list.
    const int before = list.Count();
    EXPECT_EQ(Translate(list, u.text, 0), "");
    EXPECT_EQ(list.Count(), before + (u.added ? 1 : 0));
  }
  // The test itself never called SaveAll, so a fresh list finds the third text only if Translate
  // has already stored it in the file.
  TExtObjectListLangStr again;
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 3);
  EXPECT_EQ(again.RecordAt(0)->BaseText(), "Odvody");  // number 0 sorts first
  EXPECT_EQ(again.RecordAt(0)->Number(), 0);
}
