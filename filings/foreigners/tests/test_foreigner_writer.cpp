// One export run of foreigner notices: the files it names and writes in the
// chosen folder, what each holds, the protocol lines and counts, and what
// happens to a notice that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/foreigners/CizInformaceXml.h"
#include "filings/foreigners/tests/foreigner_selection_fake.h"
#include "filings/foreigners/tests/foreigner_xml_support.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::foreigners {
namespace {

namespace fs = std::filesystem;
using testing::CompleteFacts;
using testing::TFakeNoticeSelection;
using TextList = std::vector<std::string>;

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the bytes as written; a file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Surname and id are what the file names are made of when several notices are exported; name is
// set along with them so that it agrees with the surname.
TForeignerFacts Employee(const std::string& surname, std::int32_t id) {
  TForeignerFacts f = CompleteFacts();
  f.surname = surname;
  f.name = surname + " Jan";
  f.employee_id = id;
  return f;
}

// Each test gets its own folder, while the protocol is one object shared by all runs within a
// test. The writer takes a raw pointer to the selection, which the fixture keeps alive for it.
class ForeignerNoticeWriter : public ::testing::Test {
 protected:
  ForeignerNoticeWriter() {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs = host.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }

  // Runs the writer over the notices with the chosen path; the written
  // files are checked against our schema.
  TCizInformaceXml& Run(std::vector<std::optional<TForeignerFacts>> notices, const std::string& name, int kind) {
    // Every call replaces the selection and the writer, so the reference Run returns holds only
    // until the next call. `restored` counts how often the selection was set back.
    selection = std::make_unique<TFakeNoticeSelection>(std::move(notices), &restored);
    writer = std::make_unique<TCizInformaceXml>(selection.get(), protocol);
    // An empty selection is not exported, so a test of that case sees only what the constructor
    // and HasData did.
    if (writer->HasData()) writer->Export(dir.path() + name, kind);
    // The schema check runs for each file of each test that goes through here, also where a test
    // leaves values out on purpose.
    for (const std::string& file : writer->WrittenFiles())
      EXPECT_EQ(xml::SchemaErrors(testsupport::SourcePath("filings/foreigners/tests/data/foreigner_notices.xsd"),
                                  ReadFile(file)),
                "")
          << file;
    return *writer;
  }
  // Texts of one line kind in protocol order, so a comparison also catches an extra or misplaced
  // line of that kind.
  TextList Lines(std::uint8_t kind) const {
    TextList out;
    for (const core::TInfoDruh& l : protocol.Lines())
      if (l.Kind == kind) out.push_back(l.Text);
    return out;
  }
  // Compares the whole text and ignores the kind; a line that merely contains the text does not
  // count.
  bool HasLine(const std::string& text) const {
    const auto& lines = protocol.Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const core::TInfoDruh& l) { return l.Text == text; });
  }
  TextList FilesInFolder() const {
    TextList out;
    for (const auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }

  samples::TempDir dir;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  core::TExtInfotext protocol;
  std::unique_ptr<TFakeNoticeSelection> selection;
  std::unique_ptr<TCizInformaceXml> writer;
  int restored = 0;
};

TEST_F(ForeignerNoticeWriter, OneNoticeTakesTheChosenStemWithLowerCaseExtension) {
  TCizInformaceXml& w = Run({CompleteFacts()}, "UP_CizinecIK.XML", 1);
  const std::string file = dir.path() + "UP_CizinecIK.xml";
  EXPECT_EQ(w.WrittenFiles(), TextList{file});
  EXPECT_EQ(FilesInFolder(), TextList{"UP_CizinecIK.xml"});  // no temporary file left behind
  EXPECT_EQ(Lines(core::kLineHeading), (TextList{"Cizinec(EU) - informační karty",
                                                "XML export zaměstnance : Novák Jan Id_zam: 12",
                                                "Exportován do souboru : " + file}));
  EXPECT_FALSE(HasLine("Název souboru je upravován automaticky"));
  EXPECT_EQ(Lines(core::kLineInfoEmphasised), TextList{"Export do XML byl úspěšně proveden."});
  // A single file gets neither the line about adjusted names nor a count of exported items.
  for (const core::TInfoDruh& l : protocol.Lines()) EXPECT_EQ(l.Text.find("Počet exportovaných"), std::string::npos);
  EXPECT_EQ(protocol.Lines().back().Text, "Export do XML byl úspěšně proveden.");
  const std::string bytes = ReadFile(file);
  // rfind with start position 0 can match only at the very beginning, so this asks whether the
  // file starts with the declaration.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  EXPECT_NE(bytes.find("<CizInformace xmlns="), std::string::npos);
}

TEST_F(ForeignerNoticeWriter, SeveralNoticesGetStemSurnameAndIdAndTheirCount) {
  TCizInformaceXml& w = Run({Employee("Novák", 12), Employee("Dvořák", 7)}, "UP_CizinecIK.XML", 1);
  // Files are written in the order of the selection, Novák first; the folder listing below is
  // sorted and so has Dvořák first.
  EXPECT_EQ(w.WrittenFiles(),
            (TextList{dir.path() + "UP_CizinecIK_Novák_12.xml", dir.path() + "UP_CizinecIK_Dvořák_7.xml"}));
  EXPECT_TRUE(HasLine("Exportní adresář : " + dir.path()));
  EXPECT_TRUE(HasLine("Název souboru je upravován automaticky"));
  // With several files the folder has a line of its own and these lines carry the bare name; a
  // single file is reported with its full path.
  EXPECT_TRUE(HasLine("Exportován do souboru : UP_CizinecIK_Dvořák_7.xml"));
  EXPECT_TRUE(HasLine("Počet exportovaných položek : 2"));
  EXPECT_EQ(FilesInFolder(), (TextList{"UP_CizinecIK_Dvořák_7.xml", "UP_CizinecIK_Novák_12.xml"}));
}

TEST_F(ForeignerNoticeWriter, StemOfTheChosenNameAndTheDefaultsOfEachKind) {
  struct Case {
    const char* chosen;
    int kind;
    const char* written;
    const char* root;
  };
  // A chosen name without a dot is replaced by the default of its kind, UP_CizinecS for 3 and 4 or
  // UP_CizinecIK for 2. Otherwise the stem ends at the first dot, so "a.b.xml" gives "a".
  for (const Case& c : {Case{"vystup", 3, "UP_CizinecS.xml", "<CizSdeleniNastup"},
                        Case{"konec", 4, "UP_CizinecS.xml", "<CizSdeleniUkonceni"},
                        Case{"bez_tecky", 2, "UP_CizinecIK.xml", "<CizInformace"},
                        Case{"a.b.xml", 1, "a.xml", "<CizInformace"},
                        Case{"UP_CizinecSUk.XML", 4, "UP_CizinecSUk.xml", "<CizSdeleniUkonceni"}}) {
    TCizInformaceXml& w = Run({CompleteFacts()}, c.chosen, c.kind);
    ASSERT_EQ(w.WrittenFiles(), TextList{dir.path() + c.written}) << c.chosen;
    // The first two cases write the same file name in the same folder, so the root element also
    // shows that the second run replaced the first one's file.
    EXPECT_NE(ReadFile(w.WrittenFiles().front()).find(c.root), std::string::npos) << c.chosen;
  }
  // All five runs share one protocol and the first was of kind 3. The front heading expected is
  // that of kind 4, the last run, so a run must not leave the lines of earlier ones in front.
  EXPECT_EQ(Lines(core::kLineHeading).front(), "Cizinec - sdělení ukončení");
  // Notices have their own literals, without the space before the colon's value.
  EXPECT_TRUE(HasLine("Exportován do souboru :" + dir.path() + "UP_CizinecSUk.xml"));
}

TEST_F(ForeignerNoticeWriter, MissingValuesAreCountedAndTheFileIsStillWritten) {
  TForeignerFacts f = CompleteFacts();
  f.request_id.clear();
  // A branch of 0 counts as not given, like the two empty texts.
  f.branch = 0;
  f.birth_place.clear();
  TCizInformaceXml& w = Run({f}, "UP_CizinecIK.XML", 1);
  EXPECT_EQ(w.FilesWritten(), 1);
  EXPECT_EQ(w.ErrorCount(), 3);
  // One line for each missing value, in a fixed order; their number returns as ErrorCount and in
  // the closing lines.
  EXPECT_EQ(Lines(core::kLineError), (TextList{"Chyba,nezadané ID požadavku.",
                                              "Chyba, nezadaná krajská pobočka úřadu práce",
                                              "Chyba, nezadáno místo narození...zadejte si v kmenových datech."}));
  EXPECT_EQ(Lines(core::kLineErrorEmphasised), (TextList{"Export do XML byl proveden s chybami.", "Počet Chyb :3"}));
  EXPECT_TRUE(Lines(core::kLineInfoEmphasised).empty());
}

TEST_F(ForeignerNoticeWriter, StrayCodeTableIndexWritesNoFileAndTheRunGoesOn) {
  TForeignerFacts broken = Employee("Novák", 12);
  // Index 40 has no entry in the status table, which costs this notice its file but not the
  // notices after it.
  broken.status = 40;
  TCizInformaceXml& w = Run({broken, Employee("Dvořák", 7)}, "UP_CizinecIK.XML", 1);
  EXPECT_TRUE(dialogs->saw("Interni chyba vytváření xml souboru."));
  // The name keeps surname and id although one file came out: the naming goes by the notices
  // chosen, not by the files written.
  EXPECT_EQ(w.WrittenFiles(), TextList{dir.path() + "UP_CizinecIK_Dvořák_7.xml"});
  EXPECT_EQ(FilesInFolder(), TextList{"UP_CizinecIK_Dvořák_7.xml"});
  // A run that lost a file never ends as a success.
  EXPECT_EQ(Lines(core::kLineErrorEmphasised).front(), "Export do XML byl proveden s chybami.");
}

TEST_F(ForeignerNoticeWriter, NoPersonalDataSkipsCardsAndStartNoticesButNotEndNotices) {
  TForeignerFacts f = CompleteFacts();
  f.has_personal_record = false;
  f.document_number.clear();
  // Kinds 1 and 3 need the personal record and skip the notice with an error line; kind 4 below
  // writes its file from the same facts.
  for (int kind : {1, 3}) {
    TCizInformaceXml& w = Run({f}, "x.xml", kind);
    EXPECT_EQ(w.FilesWritten(), 0) << kind;
    EXPECT_TRUE(HasLine("Chyba, u zaměstnance Novák Jan Id_zam: 12 se nenačetli personální data - xml výstup přerušen."))
        << kind;
  }
  EXPECT_EQ(Run({f}, "x.xml", 4).FilesWritten(), 1);
}

TEST_F(ForeignerNoticeWriter, NoticeWithoutMasterRecordEndsTheExport) {
  // The gap stands in the middle on purpose: the file before it stays, and Dvořák after it is no
  // longer reached. A bad table index, by contrast, loses one file and lets the run go on.
  TCizInformaceXml& w = Run({Employee("Novák", 12), std::nullopt, Employee("Dvořák", 7)}, "x.xml", 1);
  EXPECT_TRUE(dialogs->saw("Interni chyba .... Idzam nenalezen."));
  EXPECT_TRUE(HasLine("Interni chyba .... Idzam nenalezen..export ukončen."));
  EXPECT_EQ(w.WrittenFiles(), TextList{dir.path() + "x_Novák_12.xml"});
  EXPECT_EQ(w.ErrorCount(), 1);
}

TEST_F(ForeignerNoticeWriter, SurnameCannotTakeTheFileOutOfTheFolder) {
  TCizInformaceXml& w = Run({Employee("../../etc/x", 1), Employee("A\\B", 2)}, "UP_CizinecIK.XML", 1);
  // Both kinds of slash become underscores while dots stay, so "../../etc/x" turns into
  // ".._.._etc_x", a plain name.
  EXPECT_EQ(w.WrittenFiles(),
            (TextList{dir.path() + "UP_CizinecIK_.._.._etc_x_1.xml", dir.path() + "UP_CizinecIK_A_B_2.xml"}));
  for (const std::string& file : w.WrittenFiles()) EXPECT_EQ(fs::path(file).parent_path(), fs::path(dir.path()).parent_path());
}

TEST_F(ForeignerNoticeWriter, OldFileIsReplacedAndOneThatCannotGoStopsTheRun) {
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the run starts.
  std::ofstream(dir.path() + "UP_CizinecIK.xml") << "old";
  Run({CompleteFacts()}, "UP_CizinecIK.XML", 1);
  EXPECT_NE(ReadFile(dir.path() + "UP_CizinecIK.xml").find("<CizInformace"), std::string::npos);

  // A folder of that name cannot be deleted like a file.
  fs::create_directories(dir.path() + "blok_Novák_12.xml/inner");
  // The inner folder matters: std::filesystem::remove would take an empty directory. The blocked
  // notice comes first, so the absence of Dvořák's file shows that the run stopped.
  TCizInformaceXml& w = Run({Employee("Novák", 12), Employee("Dvořák", 7)}, "blok.xml", 1);
  EXPECT_TRUE(HasLine("Chyba, soubor : blok_Novák_12.xmlje již vytvořen a nelze smazat.... export byl přerušen."));
  EXPECT_TRUE(dialogs->saw("Chyba v převáděných datech , převod dat bude přerušen."));
  EXPECT_EQ(w.FilesWritten(), 0);
  EXPECT_FALSE(fs::exists(dir.path() + "blok_Dvořák_7.xml"));
}

TEST_F(ForeignerNoticeWriter, NothingChosenWarnsAndSetsTheSelectionBack) {
  TCizInformaceXml& w = Run({}, "x.xml", 1);
  EXPECT_FALSE(w.HasData());
  EXPECT_TRUE(dialogs->saw(" Neexistují data pro výstup...export ukončen"));
  // The list is set back once even though nothing is exported.
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(protocol.Count(), 0);
  // A null selection is allowed and counts as no data.
  TCizInformaceXml none(nullptr, protocol);
  EXPECT_FALSE(none.HasData());
}

TEST_F(ForeignerNoticeWriter, NamespaceIsASetting) {
  selection = std::make_unique<TFakeNoticeSelection>(std::vector<std::optional<TForeignerFacts>>{CompleteFacts()});
  // Run would build the writer and export in one go, leaving no moment to set the namespace, so
  // this test makes its own writer.
  TCizInformaceXml w(selection.get(), protocol);
  w.SetNamespace("urn:test:ciz");
  w.Export(dir.path() + "n.xml", 1);
  EXPECT_NE(ReadFile(dir.path() + "n.xml").find("<CizInformace xmlns=\"urn:test:ciz\">"), std::string::npos);
}

}  // namespace
}  // namespace pel::filings::foreigners
