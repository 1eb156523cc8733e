// The JMHZ export of the list screen's menu: the sections offered, the
// proposed names, the filing read back against the published schema, the
// ZIP that replaces the XML and the runs that end early.

#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>

#include "filings/jmhz/screens/JmhzExportRun.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"

namespace pel::filings::jmhz::screens {
namespace {

namespace fx = writer::fixture;

// Hands the run a view of the test's data, which outlives the run.
class BorrowedData : public writer::IJmhzExportData {
 public:
  // All five overrides forward, so what the run does to its data, such as restoring the index, can
  // still be read from the FakeData once the owned wrapper is gone.
  explicit BorrowedData(fx::FakeData& data) : data_(data) {}
  int CurrentCount() const override { return data_.CurrentCount(); }
  bool HasIndexToRestore() const override { return data_.HasIndexToRestore(); }
  void RestoreIndex() override { data_.RestoreIndex(); }
  bool ReReadHeader(TParJMHZHlasRec& header) override { return data_.ReReadHeader(header); }
  const TJMHZHlasRec* RecordAt(int position) override { return data_.RecordAt(position); }

 private:
  fx::FakeData& data_;
};

// The callbacks made by Bindings() capture this, so a Menu has to outlive the run built from it
// and must not be copied or moved in between. The tests declare it before the run for that reason.
struct Menu {
  fx::ExportRun env;
  fx::FakeData data;
  std::vector<int> asked_codes;
  // Initialised from env, so env has to be declared above it. Tests append file names to it
  // directly, which relies on the path ending in a separator.
  std::string folder = env.dir.path();
  bool normal = true;
  int month = 3;
  bool confirm_file = true;
  bool confirm_sections = true;
  std::string caption_seen;
  TJmhzSections shown;
  std::vector<std::string> sent;

  // The callbacks read the fields when they are called, not when they are bound. A test can
  // therefore change month or confirm_file after this call, while catalogue, blocks and
  // eportal_host are set once here.
  TJmhzExportBindings Bindings() {
    TJmhzExportBindings b;
    b.export_data = [this](int code) -> std::unique_ptr<writer::IJmhzExportData> {
      asked_codes.push_back(code);
      return std::make_unique<BorrowedData>(data);
    };
    // Only the second string is replaced, which sends the output to the temporary folder; the
    // first keeps what the run proposed. The folder is filled in even when the answer is a cancel,
    // as a real dialog might do.
    b.ask_output_file = [this](std::string&, std::string& f, const std::string&) {
      f = folder;
      return confirm_file;
    };
    // Plays a user who accepts the boxes as first shown. The offered states are turned into dialog
    // states, kept in shown for the test, and then reduced to checked or unchecked. With code 2 in
    // March, shown is off, off, on, on, so s comes back with only the forms and the annual part
    // chosen.
    b.ask_sections = [this](int code, const std::string& caption, TJmhzSections& s) {
      caption_seen = caption;
      shown = JmhzDialogStates(code, s);
      s = {SectionChecked(shown.Pvpoj), SectionChecked(shown.Summary), SectionChecked(shown.Forms),
           SectionChecked(shown.Annual)};
      return confirm_sections;
    };
    b.normal_run = [this] { return normal; };
    b.processing_month = [this] { return month; };
    b.processing_year = [] { return 2026; };
    // Deliberately unlike the temporary folder, so a file found there proves that the folder from
    // the dialog was used and not this one.
    b.export_folder = [] { return std::string("/nowhere/"); };
    b.send_file = [this](const std::string& path) {
      sent.push_back(path);
      return true;
    };
    b.catalogue = &env.catalogue;
    b.blocks = env.blocks;
    b.eportal_host = "https://portal.test";
    return b;
  }
};

// The iteration order of a directory is unspecified, so the names are sorted before they are
// compared with a literal list.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Whether the filing holds the part (its element, not one of a longer name).
bool HasPart(const std::string& xml, const std::string& part) {
  // Accepts a start tag with attributes or a bare one. A self-closing tag without attributes, such
  // as "<souhrn/>", counts as absent.
  return xml.find("<" + part + " ") != std::string::npos || xml.find("<" + part + ">") != std::string::npos;
}

TEST(JmhzExportSections, TheOfferedBoxesFollowTheRowsTheMonthTheBranchAndTheCorrection) {
  // F states are locked and U states are free for the user to change; the digit tells whether the
  // box starts checked.
  constexpr int F0 = kSectionLockedOff, F1 = kSectionLockedOn, U0 = kSectionFreeOff, U1 = kSectionFreeOn;
  struct Case {
    int code;
    bool normal;
    int month;
    TJmhzSections shown;  // as the dialog shows them
    const char* caption;
    bool asked;
  };
  // The rows pin these rules: the annual part is open in months 1 to 3 and locked off from month
  // 4; chosen rows or a run outside the main branch start PVPOJ and the summary unchecked; code 14
  // locks those two off and the forms on. From April code 14 has nothing left to choose, so no
  // dialog is asked for.
  const Case cases[] = {
      {0, true, 2, {U1, U1, U1, U1}, "", true},
      {0, true, 4, {U1, U1, U1, F0}, "", true},
      {0, true, 12, {U1, U1, U1, F0}, "", true},
      {1, true, 3, {U0, U0, U1, U1}, kJmhzChosenRows, true},
      {2, true, 5, {U0, U0, U1, F0}, kJmhzChosenRows, true},
      {5, true, 1, {U0, U0, U1, U1}, kJmhzChosenRows, true},
      {14, true, 3, {F0, F0, F1, U1}, kJmhzCorrectionCaption, true},
      {14, true, 4, {0, 0, 1, 0}, kJmhzCorrectionCaption, false},
      {0, false, 2, {U0, U0, U1, U1}, kJmhzOutsideMainBranch, true},
      {2, false, 2, {U0, U0, U1, U1}, kJmhzOutsideMainBranchChosen, true},
      {14, false, 1, {F0, F0, F1, U1}, kJmhzCorrectionCaption, true},
  };
  for (const Case& c : cases) {
    const TJmhzSectionChoice choice = JmhzSectionChoice(c.code, c.normal, c.month);
    // Without a dialog the states are already the final 0 or 1 values, so they are compared
    // without the conversion to dialog states.
    const TJmhzSections shown = choice.AskUser ? JmhzDialogStates(c.code, choice.States) : choice.States;
    const std::string where = "code " + std::to_string(c.code) + " month " + std::to_string(c.month) +
                              (c.normal ? "" : " outside the main branch");
    EXPECT_EQ(shown, c.shown) << where;
    EXPECT_EQ(choice.Caption, c.caption) << where;
    EXPECT_EQ(choice.AskUser, c.asked) << where;
  }
}

TEST(JmhzExportSections, NamesCodesAndSwitches) {
  EXPECT_EQ(ProposedJmhzExportFileName(0, 3, 2026), "JMHZ_03_2026.XML");
  EXPECT_EQ(ProposedJmhzExportFileName(5, 12, 2026), "JMHZ_12_2026.XML");
  EXPECT_EQ(ProposedJmhzExportFileName(14, 4, 2026), "JMHZ_Oprava_04_2026.XML");
  EXPECT_EQ(JmhzArchiveName("JMHZ_03_2026.XML"), "JMHZ_03_2026.ZIP");
  // The dot belongs to the folder, so it must not be taken for the start of an extension: ".ZIP"
  // is appended and "v2" stays whole.
  EXPECT_EQ(JmhzArchiveName("moje.v2/jmhz"), "moje.v2/jmhz.ZIP");
  // Codes from 100 up ask for a ZIP of the same export, so 105 reads the data of code 5 and 100
  // that of code 0. Code 14 is below that range and passes through unchanged.
  EXPECT_EQ(JmhzDataCode(105), 5);
  EXPECT_EQ(JmhzDataCode(100), 0);
  EXPECT_EQ(JmhzDataCode(14), 14);
  const writer::TJmhzExportSwitches s = JmhzSwitches({1, 0, 1, 0});
  EXPECT_TRUE(s.Pvpoj);
  EXPECT_FALSE(s.Summary);
  EXPECT_TRUE(s.PersonForms);
  EXPECT_FALSE(s.AnnualSettlement);
}

TEST(JmhzExportRunTest, APlainExportOfAllRowsWritesAFilingTheSchemaAccepts) {
  Menu m;
  m.data.rows = {fx::OrdinaryEmployee(7), fx::OrdinaryEmployee(8)};
  TJmhzExportRun run(m.Bindings());
  run.Export(0);

  const std::string file = m.folder + "JMHZ_03_2026.XML";
  EXPECT_EQ(FolderNames(m.folder), (std::vector<std::string>{"JMHZ_03_2026.XML"}));
  const std::string xml = fx::ReadAll(file);
  ASSERT_GE(xml.size(), 3u);
  EXPECT_EQ(xml.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 with its signature";
  EXPECT_NE(xml.find("<jmhz"), std::string::npos);
  // SchemaErrors returns the errors as text, so an empty string means the filing was accepted.
  EXPECT_EQ(pel::xml::SchemaErrors(fx::JmhzXsd(), xml), "");
  EXPECT_EQ(fx::Occurrences(xml, "<formularOsoby>"), 2);
  EXPECT_TRUE(HasPart(xml, "souhrn"));
  EXPECT_TRUE(HasPart(xml, "PVPOJ"));
  EXPECT_EQ(m.asked_codes, (std::vector<int>{0}));
  EXPECT_EQ(m.caption_seen, "");
  EXPECT_EQ(run.LastSections(), (TJmhzSections{1, 1, 1, 1}));
  EXPECT_TRUE(m.data.restored) << "the list gets its index back";

  const TJmhzExportWindow& w = run.Window();
  EXPECT_TRUE(w.send_panel);
  EXPECT_TRUE(w.send_button);
  EXPECT_FALSE(w.mark_button);
  EXPECT_EQ(w.portal_address, std::string("https://portal.test") + kJmhzUploadPath);
  EXPECT_EQ(w.portal_caption, "Odeslat přes e-portál");
  // Sends the path remembered from the last export, which is why it is called after Export and
  // compared with the full path of the file.
  EXPECT_TRUE(run.SendLastFile());
  EXPECT_EQ(m.sent, (std::vector<std::string>{file}));
}

TEST(JmhzExportRunTest, AZipExportLeavesOnlyTheArchiveWithTheFilingInIt) {
  Menu m;
  m.month = 2;
  TJmhzExportRun run(m.Bindings());
  // An archive of the same name from an earlier run is replaced.
  (void)m.env.dir.write_file("JMHZ_02_2026.ZIP", "stale");
  run.Export(100);

  EXPECT_EQ(FolderNames(m.folder), (std::vector<std::string>{"JMHZ_02_2026.ZIP"}));
  EXPECT_EQ(m.asked_codes, (std::vector<int>{0})) << "the list is asked without the 100";
  int code = 0;
  // ZIP_CHECKCONS makes libzip run stricter consistency checks while opening, so a damaged archive
  // gives a null pointer here and an error number in code.
  zip_t* za = zip_open((m.folder + "JMHZ_02_2026.ZIP").c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  ASSERT_NE(za, nullptr) << code;
  ASSERT_EQ(zip_get_num_entries(za, 0), 1);
  // The entry carries the bare file name, without the folder it was packed from.
  EXPECT_STREQ(zip_get_name(za, 0, 0), "JMHZ_02_2026.XML");
  zip_stat_t st;
  ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
  // Sized from the entry's uncompressed length, so a single zip_fread has to return exactly that
  // many bytes.
  std::string xml(static_cast<std::size_t>(st.size), '\0');
  zip_file_t* f = zip_fopen_index(za, 0, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(zip_fread(f, xml.data(), st.size), static_cast<zip_int64_t>(st.size));
  zip_fclose(f);
  zip_close(za);
  EXPECT_EQ(pel::xml::SchemaErrors(fx::JmhzXsd(), xml), "");

  EXPECT_FALSE(run.Window().send_button) << "the archive goes to the e-portal, not to Kovralink";
  EXPECT_EQ(run.Window().portal_address, std::string("https://portal.test") + kJmhzServicePath);
}

// Two months exported on one day: each offered its own name, the first
// month's file stays beside the second's.
TEST(JmhzExportRunTest, EachMonthIsOfferedANameOfItsOwnPeriod) {
  Menu m;
  for (const int month : {1, 2}) {
    m.month = month;
    // The month in the file name comes from processing_month, but the one inside the filing comes
    // from the header, so both are changed together. The last check reads "<mesic>" to prove that
    // the January file was not overwritten.
    m.data.header = fx::RegularHeader(std::to_string(month));
    TJmhzExportRun run(m.Bindings());
    run.Export(0);
  }
  EXPECT_EQ(FolderNames(m.folder), (std::vector<std::string>{"JMHZ_01_2026.XML", "JMHZ_02_2026.XML"}));
  EXPECT_EQ(fx::ValueOf(fx::ReadAll(m.folder + "JMHZ_01_2026.XML"), "<mesic>"), "1");
}

TEST(JmhzExportRunTest, AFailedPackingKeepsTheXml) {
  Menu m;
  TJmhzExportBindings b = m.Bindings();
  // Bindings() leaves pack unset, in which case the run packs by itself. This override reports a
  // failure without creating an archive, so the XML may only be removed after a successful
  // packing.
  b.pack = [](const std::string&, const std::string&, const std::string&) { return false; };
  TJmhzExportRun run(std::move(b));
  run.Export(105);
  EXPECT_EQ(FolderNames(m.folder), (std::vector<std::string>{"JMHZ_03_2026.XML"}));
  EXPECT_EQ(m.asked_codes, (std::vector<int>{5}));
}

TEST(JmhzExportRunTest, TheCorrectionAfterMarchWritesTheFormsAloneWithoutAsking) {
  Menu m;
  m.month = 4;
  m.data.header = fx::RegularHeader("4");
  TJmhzExportRun run(m.Bindings());
  run.Export(14);
  EXPECT_EQ(m.caption_seen, "") << "no dialog";
  EXPECT_EQ(FolderNames(m.folder), (std::vector<std::string>{"JMHZ_Oprava_04_2026.XML"}));
  EXPECT_EQ(run.LastSections(), (TJmhzSections{0, 0, 1, 0}));
  EXPECT_EQ(m.asked_codes, (std::vector<int>{14}));
  ASSERT_NE(run.Protocol(), nullptr);
  // Stops the test before the first protocol line is read from an empty protocol.
  ASSERT_GE(run.Protocol()->Count(), 1);
  EXPECT_EQ(run.Protocol()->GetStoredLine(0).Text, kJmhzCorrectionHeading);
  const std::string xml = fx::ReadAll(m.folder + "JMHZ_Oprava_04_2026.XML");
  EXPECT_EQ(pel::xml::SchemaErrors(fx::JmhzXsd(), xml), "");
  EXPECT_FALSE(HasPart(xml, "souhrn"));
  EXPECT_FALSE(HasPart(xml, "PVPOJ"));
  EXPECT_NE(xml.find("<formularOsoby>"), std::string::npos);
}

TEST(JmhzExportRunTest, ACurrentRowExportOffersTheFormsAndStartsPvpojAndSummaryUnchecked) {
  Menu m;
  TJmhzExportRun run(m.Bindings());
  run.Export(2);
  EXPECT_EQ(m.caption_seen, kJmhzChosenRows);
  EXPECT_EQ(m.shown, (TJmhzSections{kSectionFreeOff, kSectionFreeOff, kSectionFreeOn, kSectionFreeOn}));
  const std::string xml = fx::ReadAll(m.folder + "JMHZ_03_2026.XML");
  EXPECT_FALSE(HasPart(xml, "PVPOJ"));
  EXPECT_NE(xml.find("<formularOsoby>"), std::string::npos);
}

TEST(JmhzExportRunTest, RunsThatEndEarlyWriteNothing) {
  {  // the save dialog cancelled: nothing changes
    Menu m;
    m.confirm_file = false;
    TJmhzExportRun run(m.Bindings());
    run.Export(0);
    // The protocol is created only after the output file is confirmed; the cancelled section
    // dialog below already leaves one, with the abort line in it.
    EXPECT_EQ(run.Protocol(), nullptr);
    EXPECT_TRUE(m.asked_codes.empty());
    EXPECT_FALSE(run.SendLastFile()) << "nothing confirmed yet";
  }
  {  // the section dialog cancelled
    Menu m;
    m.confirm_sections = false;
    TJmhzExportRun run(m.Bindings());
    run.Export(0);
    EXPECT_TRUE(FolderNames(m.folder).empty());
    // The data hook is called only after the sections are confirmed, so a cancel at this point
    // never touches the list.
    EXPECT_TRUE(m.asked_codes.empty());
    ASSERT_EQ(run.Protocol()->Count(), 1);
    EXPECT_EQ(run.Protocol()->GetStoredLine(0).Text, kJmhzExportAborted);
  }
  {  // the save dialog failing
    Menu m;
    TJmhzExportBindings b = m.Bindings();
    // The exception must not escape Export: the run catches it and passes its text to the host as
    // a message.
    b.ask_output_file = [](std::string&, std::string&, const std::string&) -> bool {
      throw std::runtime_error("no disk");
    };
    TJmhzExportRun run(std::move(b));
    run.Export(0);
    EXPECT_TRUE(m.env.host->saw("Chyba ukládací dialog no disk"));
    EXPECT_FALSE(run.SendLastFile());
    EXPECT_TRUE(m.sent.empty());
  }
  {  // no data hook
    Menu m;
    TJmhzExportBindings b = m.Bindings();
    // Here the hook itself is empty, which the run reports to the host. The last case differs: its
    // hook exists but returns a null pointer.
    b.export_data = nullptr;
    TJmhzExportRun run(std::move(b));
    run.Export(0);
    EXPECT_TRUE(m.env.host->saw(kJmhzNoExportData));
    EXPECT_EQ(run.Protocol()->GetStoredLine(0).Text, kJmhzExportAborted);
    EXPECT_TRUE(FolderNames(m.folder).empty());
  }
  {  // an empty choice: the writer is not ready
    Menu m;
    TJmhzExportBindings b = m.Bindings();
    b.export_data = [](int) { return std::unique_ptr<writer::IJmhzExportData>(); };
    TJmhzExportRun run(std::move(b));
    run.Export(100);
    EXPECT_TRUE(FolderNames(m.folder).empty());
  }
}

TEST(JmhzExportRunTest, TheRowsOfFailedFormsCanBeMarkedAndAnExportWithoutErrorsHidesTheButton) {
  Menu m;
  m.data.rows = {fx::OrdinaryEmployee(7), fx::OrdinaryEmployee(123)};
  TJmhzExportBindings b = m.Bindings();
  // The original block is copied into the closure before the assignment replaces it. Looking it up
  // through b.blocks at call time would make the new block call itself without end.
  b.blocks->Mzda = [wage = b.blocks->Mzda](writer::TJMHZXml26& w, writer::TJmhzOut block) {
    if (w.EmployeeId() == 123) throw std::runtime_error("broken record");
    wage(w, block);
  };
  TJmhzExportRun run(std::move(b));
  run.Export(0);
  EXPECT_TRUE(run.Window().mark_button) << m.env.Lines();
  // The employee number is taken from the second column with its blanks trimmed, so "  123 "
  // matches the failed form. A row with a single column is never in error, even when that column
  // holds 123.
  EXPECT_TRUE(run.IsRowInError({"x", "  123 "}));
  EXPECT_FALSE(run.IsRowInError({"x", "7"}));
  EXPECT_FALSE(run.IsRowInError({"123"}));

  m.data.rows = {fx::OrdinaryEmployee(7)};
  // The same run exports again, which shows that the errors of the previous export are cleared at
  // the start and not added up.
  run.Export(0);
  EXPECT_FALSE(run.Window().mark_button);
}

// The writer is handed the company's choice of the disabled persons' wage
// data: without it the net wage never carried them, whatever the company set.
TEST(JmhzExportRunTest, TheDisabledPersonsWageDataFollowTheOpenCompany) {
  for (std::uint8_t value : {0, 1}) {
    // The cast to int makes the trace print a number; a uint8_t would be streamed as a character.
    SCOPED_TRACE(int{value});
    Menu m;
    m.data.rows = {fx::OrdinaryEmployee(7)};
    m.data.rows[0].SetDate("10347", core::PackDate(10, 3, 2026));
    fx::Put(m.data.rows[0], "10348", "N");
    fx::Put(m.data.rows[0], "10349", "N");
    const std::string param_file = m.env.dir.path() + "MZ_PARAM.DTA";
    {
      // One zeroed record with a lock file of the same base name beside it. The inner block closes
      // both streams, so the contents are on disk before TParam::Create opens the file.
      std::ofstream out(param_file, std::ios::binary);
      out << std::string(params::kParamFileRecordSize, '\0');
      std::ofstream lock(m.env.dir.path() + "MZ_PARAM.LCK", std::ios::binary);
    }
    std::unique_ptr<params::TParam> company = params::TParam::Create(param_file);
    company->RecordBuffer()[params::item::P301.offset] = value;
    // The company parameters are shared by the whole process. The previous ones are kept and put
    // back after the run, so that later tests don't inherit this value.
    std::unique_ptr<params::TParam> previous = params::SetCompanyParams(std::move(company));
    {
      TJmhzExportRun run(m.Bindings());
      run.Export(0);
    }
    (void)params::SetCompanyParams(std::move(previous));
    const std::string xml = fx::ReadAll(m.folder + "JMHZ_03_2026.XML");
    EXPECT_EQ(HasPart(xml, "vydelekOZP"), value != 0);
    EXPECT_EQ(fx::ValueOf(xml, "<mzdaOzpUhradaDatum>"), value != 0 ? "2026-03-10" : "<none>");
    EXPECT_EQ(pel::xml::SchemaErrors(fx::JmhzXsd(), xml), "");
  }
}

}  // namespace
}  // namespace pel::filings::jmhz::screens
