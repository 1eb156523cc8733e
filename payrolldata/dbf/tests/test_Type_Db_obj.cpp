#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payrolldata/dbf/Type_Db_obj.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel::payrolldata;

namespace {

class DbExchangeTest : public ::testing::Test {
 protected:
  DbExchangeTest()
      : host_(std::make_unique<platform::RecordingDialogHost>()),
        viewer_(std::make_unique<pel::core::RecordingProtocolViewer>()) {}
  platform::RecordingDialogHost& Host() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  pel::core::RecordingProtocolViewer& Viewer() {
    return static_cast<pel::core::RecordingProtocolViewer&>(pel::core::ProtocolViewer());
  }
  static std::string Lines(const pel::core::TExtInfotext& log) {
    std::string out;
    for (const auto& l : log.Lines()) out += std::to_string(l.Kind) + " " + l.Text + "\n";
    return out;
  }
  // Declarations of a small import: personal number, name, amount, date, flag.
  static std::vector<TDbfFieldDef> Fields() {
    return {{-1, 'L', "OSCIS", 'N', 6, 0},
            {-1, 'S', "Příjmení", 'C', 20, 0},
            {-1, 'R', "CASTKA", 'N', 10, 2},
            {-1, 'D', "DATUM", 'D', 8, 0},
            {-1, 'b', "AKTIVNI", 'L', 1, 0}};
  }
  void Write(const std::string& name, bool text) {
    Type_Db_obj out("");
    ASSERT_TRUE(out.PrepareOutput(dir_.path() + name, text, false, 4));
    for (TDbfFieldDef f : Fields()) ASSERT_TRUE(out.AddField(f));
    ASSERT_TRUE(out.StoreFieldValue(0, 0, false, std::int64_t{1234}));
    ASSERT_TRUE(out.StoreFieldValue(0, 1, false, std::string("Šťastný")));
    ASSERT_TRUE(out.StoreFieldValue(0, 2, false, 1500.5));
    ASSERT_TRUE(out.StoreFieldValue(0, 3, false, std::int64_t{(2025 << 16) | (2 << 8) | 1}));
    ASSERT_TRUE(out.StoreFieldValue(0, 4, false, true));
    ASSERT_TRUE(out.StoreFieldValue(1, 0, true, std::string("77")));
    ASSERT_TRUE(out.StoreFieldValue(1, 4, false, false));
    ASSERT_TRUE(out.ZapisData());
  }
  // A reader prepared for the declarations of Fields().
  std::unique_ptr<Type_Db_obj> Reader(const std::string& file, bool text) {
    auto in = std::make_unique<Type_Db_obj>("Test");
    in->PrepareOutput(dir_.path() + file, text, true, 4);
    for (TDbfFieldDef f : Fields()) in->AddField(f);
    return in;
  }

  pel::samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  pel::core::ScopedProtocolViewer viewer_;
};

TEST_F(DbExchangeTest, WrittenTablesReadBackInBothForms) {
  for (bool text : {false, true}) {
    SCOPED_TRACE(text ? "text" : "dbf");
    Write("IMP", text);
    auto in = Reader(text ? "IMP.TXT" : "IMP.DBF", text);
    ASSERT_TRUE(in->PrepareRead()) << Lines(in->WarningsAndErrors());
    ASSERT_TRUE(in->OpenInput());
    ASSERT_EQ(in->RecordCount(), 2);
    ASSERT_TRUE(in->CheckAllRows()) << Lines(in->WarningsAndErrors());
    std::string cell;
    in->CellText(0, 2, cell);
    EXPECT_EQ(cell, "1500.50");
    in->CellText(0, 3, cell);
    EXPECT_EQ(cell, "20250201");
    TDbValue v;
    ASSERT_TRUE(in->ConvertFieldValue(v, 0, false, 0));
    EXPECT_EQ(v.Int, 1234);
    ASSERT_TRUE(in->ConvertFieldValue(v, 0, false, 1));
    EXPECT_EQ(v.Text, "Šťastný");
    ASSERT_TRUE(in->ConvertFieldValue(v, 0, false, 2));
    EXPECT_DOUBLE_EQ(v.Real, 1500.5);
    ASSERT_TRUE(in->ConvertFieldValue(v, 0, false, 3));
    EXPECT_EQ(v.Date, pel::core::PackDate(1, 2, 2025));
    ASSERT_TRUE(in->ConvertFieldValue(v, 0, false, 4));
    EXPECT_TRUE(v.Bool);
    ASSERT_TRUE(in->ConvertFieldValue(v, 1, false, 0));
    EXPECT_EQ(v.Int, 77);
    ASSERT_TRUE(in->ConvertFieldValue(v, 1, false, 3));  // no date
    EXPECT_EQ(v.Date, pel::core::TYPDATUM{});
    EXPECT_TRUE(in->FinishReadReport(dir_.path() + "IMP.rtf"));
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "IMP.rtf"));
  }
}

TEST_F(DbExchangeTest, TextInputWithAnotherColumnCountIsRefused) {
  struct Case {
    const char* what;
    std::string content;
    bool ok;
    const char* message;
  } cases[] = {
      {"third line short", "1;a;1;01.01.2025;1\r\n2;b;2;;0\r\n3;c;3;1\r\n", false,
       "Řádek č.: 3 nemá shodný počet položek jako první řádek\nData nelze použít "},
      {"separator at each end", "1;a;1;;1;\r\n", false,
       "Ve vstupním souboru je očekáván předepsaný počet položek (\"sloupců\")\nOčekáváme: 5 a v souboru je: 6"},
      {"too few", "1;a\n", false, "Ve vstupním souboru je očekáván vyšší počet položek"},
      {"empty file", "", true, nullptr},
  };
  for (const Case& c : cases) {
    Host().clear();
    dir_.write_file("T.TXT", c.content);
    auto in = Reader("T.TXT", true);
    ASSERT_TRUE(in->PrepareRead());
    EXPECT_EQ(in->OpenInput(), c.ok) << c.what;
    if (c.message) {
      EXPECT_TRUE(Host().saw(c.message)) << c.what << "\n" << Host().texts();
    }
    if (c.ok) {
      EXPECT_EQ(in->RecordCount(), 0);
    }
  }
  // The file read is left as it was.
  dir_.write_file("T.TXT", "1;a;1;01.01.2025;1\r\n2;b\r\n");
  auto in = Reader("T.TXT", true);
  ASSERT_TRUE(in->PrepareRead());
  EXPECT_FALSE(in->OpenInput());
  std::ifstream f(dir_.path() + "T.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "1;a;1;01.01.2025;1\r\n2;b\r\n");
}

TEST_F(DbExchangeTest, DbfInputMapsRequiredFieldsByName) {
  // The file has an extra field and lacks two required ones.
  Type_Db_obj out("");
  ASSERT_TRUE(out.PrepareOutput(dir_.path() + "M.DBF", false, false, 4));
  std::vector<TDbfFieldDef> fields = {{-1, 'S', "NAVIC", 'C', 3, 0},
                                      {-1, 'S', "NAVIC2", 'C', 3, 0},
                                      {-1, 'S', "NAVIC3", 'C', 3, 0},
                                      {-1, 'S', "CASTKA", 'C', 12, 0},
                                      {-1, 'L', "OSCIS", 'N', 6, 0}};
  for (TDbfFieldDef& f : fields) ASSERT_TRUE(out.AddField(f));
  ASSERT_TRUE(out.StoreFieldValue(0, 4, false, std::int64_t{5}));
  ASSERT_TRUE(out.ZapisData());

  auto in = Reader("M.DBF", false);
  EXPECT_FALSE(in->PrepareRead());
  const std::string log = Lines(in->WarningsAndErrors());
  EXPECT_NE(log.find("0 Povinná položka: OSCIS v souboru nalezena - OK"), std::string::npos) << log;
  EXPECT_NE(log.find("2 Povinná položka: DATUM nebyla v souboru nalezena"), std::string::npos) << log;
  EXPECT_NE(log.find("2 Povinná položka: AKTIVNI nebyla v souboru nalezena"), std::string::npos) << log;

  // Only the fields present: a text field for a real is a warning, and so is
  // a file field longer than required.
  Type_Db_obj two("");
  two.PrepareOutput(dir_.path() + "M.DBF", false, true, 4);
  TDbfFieldDef a{-1, 'L', "OSCIS", 'N', 6, 0}, b{-1, 'R', "CASTKA", 'C', 10, 0};
  two.AddField(a);
  two.AddField(b);
  EXPECT_TRUE(two.PrepareRead());
  const std::string log2 = Lines(two.WarningsAndErrors());
  EXPECT_NE(log2.find("0 Položka: OSCISje v pořádku"), std::string::npos) << log2;
  EXPECT_NE(log2.find("6 Varování: nesouhlasí délka položek: 10 < 12 pro položku: CASTKA ale až podle"),
            std::string::npos)
      << log2;
  // A date required where the file has a number is an error.
  Type_Db_obj three("");
  three.PrepareOutput(dir_.path() + "M.DBF", false, true, 4);
  TDbfFieldDef d{-1, 'D', "OSCIS", 'N', 8, 0};
  three.AddField(d);
  EXPECT_FALSE(three.PrepareRead());
  EXPECT_NE(Lines(three.WarningsAndErrors())
                .find("2 Chyba: \"ZkontrolujPolozkyReadDBF\" - nesouhlasí typ pole: Datum x Číslo pro položku: OSCIS"),
            std::string::npos);
}

TEST_F(DbExchangeTest, CellRules) {
  struct Case {
    char prog, dbf;
    int length, decimals;
    std::string cell;
    std::string normalised;  // expected cell after the check
    std::string finding;     // empty: passes
  } cases[] = {
      {'D', 'D', 8, 0, "1.2.2025", "20250201", ""},
      {'D', 'D', 8, 0, "2025.2.1", "20250201", ""},
      {'D', 'D', 8, 0, "01022025", "20250201", ""},
      {'D', 'D', 8, 0, "20250201", "20250201", ""},
      {'D', 'D', 8, 0, "", "00000000", ""},
      {'D', 'D', 8, 0, " . . ", "00000000", ""},
      {'D', 'D', 8, 0, "00.00.0000", "00000000", ""},  // the text export's empty date
      {'D', 'D', 8, 0, "1.2", "1.2", "[1.2] musí být buď bez teček nebo se dvěma {je datum}"},
      {'D', 'D', 8, 0, "31022025", "31022025", "[31022025] netvoří správné datum"},
      {'D', 'D', 8, 0, "12345", "12345", "[12345] by měly mít délku 8"},
      {'R', 'N', 5, 2, "1,5", "1.50", ""},
      {'R', 'N', 5, 2, "1,2,3", "1,2,3", "[1,2,3] není desetinným číslem {obsahuje více desetinných čárek}"},
      {'R', 'N', 3, 0, "123", "123.", " } data před desetinnou čárkou položky - F [123.] jsou delší než je povoleno - 3 > 2"},
      {'R', 'N', 8, 2, "x", "x", "[x] nejsou číslem"},
      {'B', 'N', 3, 0, "007", "7", ""},
      {'B', 'N', 3, 0, "256", "256", "[256] nejsou v rozsahu 0-255"},
      {'B', 'N', 3, 0, "1.5", "1.5", "[1.5] nejsou celým číslem"},
      {'I', 'N', 6, 0, "-40000", "-40000", "[-40000] nejsou v rozsahu -32768 až 32767"},
      {'L', 'N', 3, 0, "12345", "12345", "[12345] jsou delší než je povoleno - 5 > 3"},
      {'b', 'L', 1, 0, "ano", "1", ""},
      {'b', 'L', 1, 0, "Ano", "1", ""},
      {'b', 'L', 1, 0, "T", "1", ""},
      {'b', 'L', 1, 0, "FALSE", "0", ""},
      {'b', 'L', 1, 0, "", "0", ""},
      {'b', 'L', 1, 0, "x", "x", "[x] nejsou žádnou variantou typu ANO/NE"},
      {'C', 'C', 1, 0, "", " ", ""},
      {'C', 'C', 1, 0, "ab", "ab", "[ab] jsou delší než je povoleno - 2 > 1"},
      {'S', 'C', 3, 0, "abcd", "abcd", "[abcd] jsou delší než je povoleno - 4 > 3"},
  };
  for (const Case& c : cases) {
    Type_Db_obj db("");
    db.PrepareOutput(dir_.path() + "X.TXT", true, true, 4);
    TDbfFieldDef f{-1, c.prog, "F", c.dbf, c.length, static_cast<std::uint8_t>(c.decimals)};
    ASSERT_TRUE(db.AddField(f));
    std::string cell = c.cell;
    EXPECT_EQ(db.CheckFieldValue(4, 0, cell), c.finding.empty()) << c.prog << " " << c.cell;
    EXPECT_EQ(cell, c.normalised) << c.prog << " " << c.cell;
    EXPECT_EQ(db.ErrorsFlag, !c.finding.empty());
    if (!c.finding.empty()) {
      ASSERT_EQ(db.WarningsAndErrors().Count(), 1);
      const auto& line = db.WarningsAndErrors().GetStoredLine(0);
      EXPECT_EQ(line.Kind, 2);
      EXPECT_EQ(line.Text.rfind("Chyba: {záznam č.: 5 } data ", 0), 0u) << line.Text;
      EXPECT_NE(line.Text.find(c.finding), std::string::npos) << line.Text;
    }
  }
}

TEST_F(DbExchangeTest, PeriodsAndConversionFailures) {
  dir_.write_file("P.TXT", "00/0000;2025/13\r\n13/2025;2025/03\r\n03/2025;20x5/03\r\n3/2025;\r\n");
  Type_Db_obj db("");
  db.PrepareOutput(dir_.path() + "P.TXT", true, true, 4);
  TDbfFieldDef a{-1, 'S', "MY", 'C', 7, 0}, b{-1, 'S', "YM", 'C', 7, 0};
  db.AddField(a);
  db.AddField(b);
  ASSERT_TRUE(db.PrepareRead());
  ASSERT_TRUE(db.OpenInput());
  pel::core::TYPOBDOBI p;
  EXPECT_TRUE(db.CheckPeriodMonthYear(p, 0, false, 0, 0));
  EXPECT_EQ(p, pel::core::TYPOBDOBI{});
  EXPECT_FALSE(db.CheckPeriodMonthYear(p, 0, true, 0, 0));
  EXPECT_FALSE(db.CheckPeriodMonthYear(p, 1, false, 12, 0));
  EXPECT_TRUE(db.CheckPeriodMonthYear(p, 2, false, 0, 0));
  EXPECT_EQ(p, pel::core::MakePeriod(3, 2025));
  EXPECT_FALSE(db.CheckPeriodMonthYear(p, 3, false, 0, 0));
  EXPECT_FALSE(db.CheckPeriodYearMonth(p, 0, false, 0, 1));
  EXPECT_TRUE(db.CheckPeriodYearMonth(p, 1, false, 0, 1));
  EXPECT_FALSE(db.CheckPeriodYearMonth(p, 2, false, 0, 1));
  const std::string log = Lines(db.WarningsAndErrors());
  EXPECT_NE(log.find("Chyba: {záznam č.: 1 } data položky - MY [00/0000]\nnemá správnou délku. Má být prázdná nebo "
                     "naplněna jako typ období: MM/RRRR"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Chyba: {záznam č.: 2 osobního čísla: 12 } data položky - MY [13/2025]\nTyp období: MM/RRRR - "
                     "není správně naplněno"),
            std::string::npos);
  EXPECT_NE(log.find("[3/2025]\nnemá správnou délku"), std::string::npos);
  EXPECT_NE(log.find("[20x5/03]\nTyp období: RRRR/MM - na pozici roku není číslo"), std::string::npos);

  // A value outside its type is reported, and into the errors window when asked.
  dir_.write_file("C.TXT", "300;x\r\n");
  Type_Db_obj c("");
  c.PrepareOutput(dir_.path() + "C.TXT", true, true, 4);
  TDbfFieldDef byte{-1, 'B', "B", 'N', 3, 0}, real{-1, 'd', "R", 'N', 5, 0};
  c.AddField(byte);
  c.AddField(real);
  ASSERT_TRUE(c.PrepareRead());
  ASSERT_TRUE(c.OpenInput());
  TDbValue v;
  EXPECT_FALSE(c.ConvertFieldValue(v, 0, true, 0));
  EXPECT_FALSE(c.ConvertFieldValue(v, 0, false, 1));
  EXPECT_EQ(Lines(c.Errors()), "2 Chyba: {záznam č.: 1 } data položky - B [300] se nepovedlo převést na typ: \"B\"\n");
  EXPECT_NE(Lines(c.WarningsAndErrors()).find("[x] se nepovedlo převést na typ: \"d\" REÁLNÉ ČÍSLO {double}"),
            std::string::npos);
}

TEST_F(DbExchangeTest, FinalReport) {
  dir_.write_file("F.TXT", "1;a;1;01.01.2025;x\r\n");
  {
    auto in = Reader("F.TXT", true);
    ASSERT_TRUE(in->PrepareRead());
    ASSERT_TRUE(in->OpenInput());
    EXPECT_FALSE(in->CheckAllRows());
    EXPECT_TRUE(in->FinishReadReport(""));
    EXPECT_TRUE(Host().saw("Vaše data nejsou ve správném formátu nebo obsahují chyby"));
    ASSERT_EQ(Viewer().shown.size(), 1u);
    EXPECT_TRUE(Viewer().shown[0].settings.show_error_filter);
    EXPECT_EQ(Viewer().shown[0].settings.caption, "Protokol případných varování a chyb");
  }
  // With warnings only, Ano to the question cancels the action.
  auto in = Reader("F.TXT", true);
  ASSERT_TRUE(in->PrepareRead());
  in->WarningsFlag = true;
  Host().queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(in->FinishReadReport(dir_.path() + "F.rtf"));
  EXPECT_TRUE(Host().saw("Chcete kvůli některému z varování zrušit Akci?"));
  EXPECT_EQ(in->WarningsAndErrors().Lines().back().Text, "Uživatel zrušil import kvůli varovnému hlášení");
  // The settings record's kind text.
  Type_ParamDb_obj param;
  std::string kind;
  param.FormatText(kind);
  EXPECT_EQ(kind, "XXX");
  param.FileKind = 2;
  param.FormatText(kind);
  EXPECT_EQ(kind, "TXT");
}

}  // namespace

namespace {

TEST_F(DbExchangeTest, BirthNumbers) {
  struct Case {
    std::string cell;
    pel::core::TYPDATUM birth;  // given
    bool must, ok;
    std::string first, second;
    pel::core::TYPDATUM birth_after;
    std::string finding;  // expected line (kind letter first), empty: none
  } cases[] = {
      {"8501011234", {}, false, true, "850101", "1234", pel::core::PackDate(1, 1, 1985), ""},
      {"855101/1234", pel::core::PackDate(1, 1, 1985), false, true, "855101", "1234", pel::core::PackDate(1, 1, 1985), ""},
      {"85/0101234", {}, false, false, "", "", {}, "2 Chyba: {záznam č.: 1 } data položky - RC [85/0101234]\nLomítko není na správném místě"},
      {"850101/", {}, false, false, "", "", {}, "6 Varování: {záznam č.: 1 } data položky - RC [850101/]\n2. část rodného čísla není zadaná"},
      {"85x101/1234", {}, false, false, "", "", {}, "1. část rodného čísla není správně"},
      {"850101/12a", {}, false, false, "", "", {}, "2. část rodného čísla není správně"},
      // Digits beyond the two parts are not dropped unseen.
      {"85010112345", {}, false, false, "", "", {}, "2 Chyba: {záznam č.: 1 } data položky - RC [85010112345]\nNení rodným číslem"},
      {"850101/12345", {}, false, false, "", "", {}, "[850101/12345]\nNení rodným číslem"},
      {"850101/123", {}, false, true, "850101", "123", pel::core::PackDate(1, 1, 1985), ""},
      {"", {}, true, false, "", "", {}, "2 Chyba: {záznam č.: 1 } data položky - RC\nNení vyplněno"},
      {"/", {}, false, true, "", "", {}, ""},
      {"", pel::core::PackDate(2, 3, 1990), false, true, "900302", "", pel::core::PackDate(2, 3, 1990),
       "6 Varování: {záznam č.: 1 } data položky - RC\nNení vyplněno - je prázdné"},
      {"8501011234", pel::core::PackDate(2, 1, 1985), false, false, "", "", pel::core::PackDate(2, 1, 1985),
       "[8501011234 ; 01.01.1985]\n1. část rodného čísla nesouhlasí se zadaným datem narození [02.01.1985]"},
  };
  for (const Case& c : cases) {
    dir_.write_file("B.TXT", c.cell + "\r\n");
    Type_Db_obj db("");
    db.PrepareOutput(dir_.path() + "B.TXT", true, true, 4);
    TDbfFieldDef f{-1, 'S', "RC", 'C', 11, 0};
    db.AddField(f);
    ASSERT_TRUE(db.PrepareRead());
    ASSERT_TRUE(db.OpenInput());
    std::string first = "?", second = "?";
    pel::core::TYPDATUM birth = c.birth;
    EXPECT_EQ(db.CheckBirthNumber(first, second, c.must, 0, false, false, birth, 0, 0), c.ok) << c.cell;
    EXPECT_EQ(first, c.first) << c.cell;
    EXPECT_EQ(second, c.second) << c.cell;
    EXPECT_EQ(birth, c.birth_after) << c.cell;
    const std::string log = Lines(db.WarningsAndErrors());
    if (c.finding.empty()) {
      EXPECT_EQ(log, "") << c.cell;
    } else {
      EXPECT_NE(log.find(c.finding), std::string::npos) << c.cell << "\n" << log;
      EXPECT_EQ(db.WarningsFlag, c.finding[0] == '6') << c.cell;
    }
  }
}

}  // namespace
