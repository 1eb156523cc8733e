// DPP income statements: the file's statements and header read and written
// byte for byte, the old one-byte insurer code, the refused header write,
// the employee filter, the form's texts, and the prepared file becoming the
// edited one only after the list was written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>

#include "payrolldata/dppstatements/U_VpDpp.h"
#include "platform/bytes/record.h"
#include "records/layouts/vpdpp.h"
#include "records/layouts/vpdpphl.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/stored_records.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// Reads in binary mode, so no line-end translation can hide a byte difference. A file that can't
// be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A header record and one statement per (id, old insurer byte, insurer u16).
struct Row {
  std::int32_t id;
  std::uint8_t old_insurer;
  std::uint16_t insurer;
};
// Builds the image of a whole file: the header padded with zeros to the full record length, then
// one record per row. Statement n, counted from 1, therefore starts at n * kVpDppFileRecordLength.
// The fields not set here stay zero.
std::string FileBytes(std::initializer_list<Row> rows) {
  std::string f(kVpDppFileRecordLength, '\0');
  platform::ByteView h = testsupport::RecordView(f, 0, vpdpphl::kSize);
  // The header's fields are set before the loop, because the view looks into f and the first
  // append may move the string's storage.
  h.set(vpdpphl::KODURADU, std::uint16_t{3310});
  h.set(vpdpphl::ICO, 12345);
  for (const Row& row : rows) {
    std::string r(kVpDppFileRecordLength, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(r.data());
    platform::ByteView s = testsupport::RecordView(r, 0, vpdpp::kSize);
    s.set(vpdpp::ID_ZAM, row.id);
    // The length byte 10 and ten digits. The literal is split, since in one piece the hex escape
    // would take the digits after it as well. Eleven bytes are copied, without the closing zero.
    const char bn[] = "\x0A" "8501011234";
    std::memcpy(p + 4, bn, 11);
    // Day and month take a byte each and the year two, low byte first: 0xE8 and 0x07 give 0x07E8,
    // which is 2024.
    const std::uint8_t start[] = {1, 9, 0xE8, 0x07};  // 1.9.2024
    std::memcpy(p + 17, start, 4);
    p[25] = 'V';
    p[26] = 2;
    s.set(vpdpp::PRIJEM, 9500);
    p[36] = row.old_insurer;
    const char surname[] = "\x04" "Kr\xE1l";  // the length and cp1250 "Král"
    std::memcpy(p + 37, surname, 5);
    s.set(vpdpp::KODPOJ, row.insurer);
    f += r;
  }
  return f;
}

// Each test gets its own folder and a dialog host that records messages. Texts() casts the
// installed host without a check, so a test must not install a host of another kind.
struct DppStatements : ::testing::Test {
  DppStatements() : host(std::make_unique<platform::RecordingDialogHost>()) {}
  std::string Texts() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).texts(); }
  testsupport::TempDir dir;
  platform::ScopedDialogHost host;
};

// The three rows cover the insurer cases: 11 has only the 16-bit code, 12 only the old byte, and
// 13 both, where 207 has to win over 111.
TEST_F(DppStatements, ReadsStatementsAndWritesThemBackByteForByte) {
  const std::string bytes = FileBytes({{11, 0, 211}, {12, 111, 0}, {13, 111, 207}});
  dir.write_file("MZ_neVpDPP.DTA", bytes);
  TExtObjectListVpDpp list(dir.path());
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  const Type_VpDpp_obj* r = list.FindByEmployeeId(11);
  ASSERT_NE(r, nullptr);
  // Positions count file records and the header is record 0, so the first statement is at 1. The
  // list index further down counts from 0 without the header.
  EXPECT_EQ(r->Position(), 1);
  EXPECT_EQ(r->BirthNumber(), "8501011234");
  EXPECT_EQ(r->StartDate(), core::PackDate(1, 9, 2024));
  EXPECT_EQ(r->Surname(), "Král");
  EXPECT_EQ(r->DppCode(), 'V');
  EXPECT_EQ(r->Income(), 9500);
  EXPECT_EQ(r->Action(), 2);
  // The old one-byte insurer only fills an empty 16-bit code.
  EXPECT_EQ(list.FindByEmployeeId(12)->InsurerCode(), 111);
  EXPECT_EQ(list.FindByEmployeeId(13)->InsurerCode(), 207);
  EXPECT_EQ(list.IndexOfEmployeeId(13), 2);
  EXPECT_EQ(list.IndexOfEmployeeId(0), -1);
  EXPECT_EQ(list.FindByEmployeeId(99), nullptr);
  EXPECT_EQ(list.Header()->OfficeCode(), 3310);

  // Statements and header written back give the same bytes.
  Type_VpDppHeader_obj::Buffer header{};
  list.Header()->GetRecord(header);
  ASSERT_TRUE(list.WriteHeader(header));
  ASSERT_TRUE(list.WriteStatement(*list.GetItem(0)));
  ASSERT_TRUE(list.WriteStatement(*list.GetItem(2)));
  list.CloseFile();
  EXPECT_EQ(Slurp(dir.path() + "MZ_neVpDPP.DTA"), bytes);
  EXPECT_EQ(Texts(), "");
}

// A statement at position 0 would land on the header record. WriteStatement has to refuse it with
// a message, and only WriteHeader may write there.
TEST_F(DppStatements, HeaderIsWrittenOnlyThroughItsOwnCall) {
  dir.write_file("MZ_neVpDPP.DTA", FileBytes({{11, 0, 211}}));
  TExtObjectListVpDpp list(dir.path());
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  Type_VpDpp_obj at_header = *list.GetItem(0);
  at_header.SetPosition(0);
  EXPECT_FALSE(list.WriteStatement(at_header));
  EXPECT_NE(Texts().find("Interní chyba: snaha o zápis jmenovky \"VpDpp\" nepovoleným způsobem"), std::string::npos);

  Type_VpDppHeader_obj h;
  h.SetOfficeCode(1100);
  h.SetCompanyName("Dílna s.r.o.");
  h.SetCompanyId(4711);
  h.SetVariableSymbol("123456");
  Type_VpDppHeader_obj::Buffer b{};
  h.GetRecord(b);
  ASSERT_TRUE(list.WriteHeader(b));
  EXPECT_EQ(list.Header()->CompanyName(), "Dílna s.r.o.");
  list.CloseFile();
  const std::string file = Slurp(dir.path() + "MZ_neVpDPP.DTA");
  ASSERT_EQ(file.size(), 2u * kVpDppFileRecordLength);
  EXPECT_EQ(file.substr(0, kVpDppHeaderLength), std::string(reinterpret_cast<const char*>(b.data()), b.size()));
  // The header's fields are shorter than a file record; the rest of record 0 has to be zeros up to
  // where the first statement starts.
  EXPECT_EQ(file.substr(kVpDppHeaderLength, kVpDppFileRecordLength - kVpDppHeaderLength),
            std::string(kVpDppFileRecordLength - kVpDppHeaderLength, '\0'));
}

TEST_F(DppStatements, FormTexts) {
  struct IdCase { std::int32_t id; const char* text; };
  // A company id is padded with zeros to eight digits, so 12345 becomes 00012345, while 0 gives a
  // single 0. The numeric value is returned unpadded beside the text.
  for (const IdCase& c : {IdCase{12345, "00012345"}, IdCase{0, "0"}, IdCase{12345678, "12345678"}}) {
    Type_VpDppHeader_obj h;
    h.SetCompanyId(c.id);
    double value = 0;
    std::string text;
    ASSERT_TRUE(h.FormItem(kVpDppCompanyId, value, text));
    EXPECT_EQ(text, c.text) << c.id;
    EXPECT_EQ(value, c.id);
  }
  EXPECT_EQ(DppCompanyIdText("  "), "");
  struct CodeCase { char in; char out; };
  // 'T' and 'Z' pass through; another letter, a lower-case one and a zero byte give the caller's
  // default.
  for (const CodeCase& c : {CodeCase{'T', 'T'}, CodeCase{'Z', 'Z'}, CodeCase{'S', '_'}, CodeCase{'v', '_'}, CodeCase{'\0', '_'}})
    EXPECT_EQ(DppCodeOrDefault(c.in, '_'), c.out) << int(c.in);

  Type_VpDpp_obj r;
  double value = 0;
  std::string text;
  ASSERT_TRUE(r.FormItem(kVpDppDiffers, value, text));
  EXPECT_EQ(text, "");
  // One of the two flags is enough for the X and the value 1.
  r.SetDifferences(false, true);
  ASSERT_TRUE(r.FormItem(kVpDppDiffers, value, text));
  EXPECT_EQ(text, "X");
  EXPECT_EQ(value, 1);
}

TEST(DppStatementEmployee, Filter) {
  const core::TYPDATUM none{};
  struct Case {
    const char* name;
    int year, month, kind, status;
    core::TYPDATUM start, end;
    double income;
    bool listed;
  };
  // July 2024 is the first month listed, and kinds 2 and 22 pass where kind 1 doesn't. Start dates
  // count by month: 31.3.2026 belongs to March, 1.4.2026 doesn't. For statuses 20, 21 and 27 the
  // rows turn on income or an end date within the month. Statuses 8, 10 and 28 are left out even
  // with an income of 100.
  const Case cases[] = {
      {"before 7/2024", 2024, 6, 2, 3, core::PackDate(1, 1, 2024), none, 100, false},
      {"from 7/2024", 2024, 7, 2, 3, core::PackDate(1, 1, 2024), none, 0, true},
      {"kind 22", 2026, 3, 22, 1, core::PackDate(1, 1, 2025), none, 0, true},
      {"other kind", 2026, 3, 1, 3, core::PackDate(1, 1, 2025), none, 100, false},
      {"status 10", 2026, 3, 2, 10, core::PackDate(1, 1, 2025), none, 100, false},
      {"starts in a later month", 2026, 3, 2, 3, core::PackDate(1, 4, 2026), none, 100, false},
      {"started this month", 2026, 3, 2, 3, core::PackDate(31, 3, 2026), none, 0, true},
      {"ended before 7/2024", 2026, 3, 2, 3, core::PackDate(1, 1, 2024), core::PackDate(30, 6, 2024), 0, false},
      {"left, with income", 2026, 3, 2, 20, core::PackDate(1, 1, 2025), none, 0.5, true},
      {"left, no income", 2026, 3, 2, 27, core::PackDate(1, 1, 2025), none, 0, false},
      {"left this month", 2026, 3, 2, 21, core::PackDate(1, 1, 2025), core::PackDate(15, 3, 2026), 0, true},
      {"left last month", 2026, 3, 2, 21, core::PackDate(1, 1, 2025), core::PackDate(15, 2, 2026), 0, false},
      {"status 8", 2026, 3, 2, 8, core::PackDate(1, 1, 2025), none, 100, false},
      {"status 28", 2026, 3, 2, 28, core::PackDate(1, 1, 2025), none, 100, false},
  };
  for (const Case& c : cases) {
    // The facts are filled by position, so the order here has to follow the fields of
    // DppEmployeeFacts.
    DppEmployeeFacts f{c.year, c.month, c.kind, c.status, c.start, c.end, c.income};
    EXPECT_EQ(IsDppStatementEmployee(f), c.listed) << c.name;
  }
}

// The prepared file becomes the edited one only when a list read from it
// was written; later lists read the edited file and move nothing.
TEST_F(DppStatements, OnlyAWrittenPreparedFileBecomesTheEditedOne) {
  const std::string prepared = dir.path() + "MZ_neVpDPP.DTA", edited = dir.path() + "MZ_edVpDPP.DTA";
  dir.write_file("MZ_neVpDPP.DTA", FileBytes({{11, 0, 211}}));
  { TExtObjectListVpDpp look(dir.path()); ASSERT_EQ(look.Load(nullptr), core::LoadResult::Loaded); }
  EXPECT_TRUE(std::filesystem::exists(prepared));
  EXPECT_FALSE(std::filesystem::exists(edited));
  {
    // The inner block destroys the list before the checks; in the first test, where the list is
    // still alive after its writes, the file keeps its prepared name.
    TExtObjectListVpDpp list(dir.path());
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    Type_VpDpp_obj* r = list.GetItem(0);
    r->SetIncome(12000);
    ASSERT_TRUE(list.WriteStatement(*r));
  }
  EXPECT_FALSE(std::filesystem::exists(prepared));
  ASSERT_TRUE(std::filesystem::exists(edited));
  // A new prepared file with income 9500 is put beside the edited one. Reading 12000 proves that
  // the edited file wins, and after another write the prepared one must still be there.
  dir.write_file("MZ_neVpDPP.DTA", FileBytes({{11, 0, 211}}));
  {
    TExtObjectListVpDpp list(dir.path());
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(list.GetItem(0)->Income(), 12000);
    ASSERT_TRUE(list.WriteStatement(*list.GetItem(0)));
  }
  EXPECT_TRUE(std::filesystem::exists(prepared));
  EXPECT_EQ(Texts(), "");
}

// A statement agreeing with its master record and company parameters, and
// one change at a time on the master or parameter side.
TEST(DppComparison, ListsEachDifferenceAndSetsItsFlag) {
  Type_VpDpp_obj st;
  st.SetSurname("Král");
  st.SetFirstName("Jan");
  st.SetBirthDate(core::PackDate(1, 1, 1985));
  st.SetBirthNumber("8501011234");
  st.SetInsurerCode(111);
  st.SetCitizenship("CZ");
  st.SetPlaceOfBirth("Brno");
  st.SetStartDate(core::PackDate(1, 9, 2024));
  st.SetDppCode('V');
  st.SetIncome(9500);
  Type_VpDppHeader_obj header;
  header.SetOfficeCode(1100);
  header.SetCompanyName("Dílna");
  header.SetCompanyId(12345);
  header.SetVariableSymbol("77");
  const DppCompanyFacts company{1100, "Dílna", 12345, "77"};
  DppMasterFacts base;
  base.processing_year = 2026;
  base.processing_month = 3;
  base.surname = "Král";
  base.first_name = "Jan";
  base.birth_date = core::PackDate(1, 1, 1985);
  // The trailing space must not count as a difference, since the statement holds the same number
  // without it.
  base.birth_number = "8501011234 ";
  base.insurer = 111;
  base.citizenship = "CZ";
  base.place_of_birth = "Brno";
  base.start_date = core::PackDate(1, 9, 2024);
  base.dpp_code = 'V';
  base.month_income = 9500;

  // Full agreement gives four lines of heading and no block; the caption is the second. This count
  // is the base for the checks below.
  auto lines = CompareWithMasterAndParameters(st, header, company, base);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].text, kDppComparisonCaption);
  EXPECT_EQ(lines[1].style, core::TextStyle::Main);
  double value = 0;
  std::string text;
  ASSERT_TRUE(st.FormItem(kVpDppDiffers, value, text));
  EXPECT_EQ(text, "");

  struct Case {
    const char* title;  // nullptr: no block
    std::function<void(DppMasterFacts&, DppCompanyFacts&, Type_VpDpp_obj&)> change;
    const char* theirs;
    const char* form;
  };
  // Each row starts from full agreement and expects one block of lines, or none where a rule
  // excuses the change. Insurer 99 agrees with 999 when foreigner_kind is 1; without it the same
  // pair is reported. An end date of 15.4.2026 lies after the processed March 2026 and is ignored,
  // while 15.3.2026 counts. The codes 'a' and 'S' are treated as equal.
  const Case cases[] = {
      {"PŘÍJMENÍ:", [](auto& m, auto&, auto&) { m.surname = "Králová"; }, "Kmen -  \tKrálová", "Formulář - \tKrál"},
      {"DATUM NAROZENÍ:", [](auto& m, auto&, auto&) { m.birth_date = core::PackDate(2, 1, 1985); },
       "Kmen -  \t02.01.1985", "Formulář - \t01.01.1985"},
      {"POHLAVÍ:", [](auto& m, auto&, auto&) { m.woman = true; }, "Kmen -  \tžena", "Formulář - \tmuž"},
      {"KÓD ZDRAVOTNÍ POJIŠŤOVNY:", [](auto& m, auto&, auto&) { m.insurer = 211; }, "Kmen -  \t211", "Formulář - \t111"},
      {nullptr, [](auto& m, auto&, auto& s) { m.insurer = 99; m.foreigner_kind = 1; s.SetInsurerCode(999); }, "", ""},
      {"KÓD ZDRAVOTNÍ POJIŠŤOVNY:", [](auto& m, auto&, auto& s) { m.insurer = 99; s.SetInsurerCode(999); },
       "Kmen -  \t99", "Formulář - \t999"},
      {nullptr, [](auto& m, auto&, auto&) { m.end_date = core::PackDate(15, 4, 2026); }, "", ""},
      {"DATUM SKONČENÍ ZAMĚSTNÁNÍ:", [](auto& m, auto&, auto&) { m.end_date = core::PackDate(15, 3, 2026); },
       "Kmen -  \t15.03.2026", "Formulář - \t"},
      {"DATUM SKONČENÍ ZAMĚSTNÁNÍ:", [](auto&, auto&, auto& s) { s.SetEndDate(core::PackDate(15, 3, 2026)); },
       "Kmen -  \t", "Formulář - \t15.03.2026"},
      {nullptr, [](auto& m, auto&, auto& s) { m.dpp_code = 'a'; s.SetDppCode('S'); }, "", ""},
      {"KÓD DPP (PRO ČSSZ):", [](auto& m, auto&, auto&) { m.dpp_code = 'T'; }, "Kmen -  \tT", "Formulář - \tV"},
      {"PŘÍJMY ZÚČTOVANÉ ZAMĚSTNAVATELEM ZAMĚSTNANCI:", [](auto& m, auto&, auto&) { m.month_income = 9500.5; },
       "Kmen -  \t9500,50", "Formulář - \t9500,00"},
      {"IČ:", [](auto&, auto& c, auto&) { c.company_id = 4711; }, "Parametry - \t4711", "Formulář - \t12345"},
      {"VS:", [](auto&, auto& c, auto&) { c.variable_symbol = "78"; }, "Parametry - \t78", "Formulář - \t77"},
  };
  for (const Case& c : cases) {
    // Fresh copies for each row, so that neither a change nor a flag set by the comparison reaches
    // the next one.
    DppMasterFacts m = base;
    DppCompanyFacts co = company;
    Type_VpDpp_obj s = st;
    c.change(m, co, s);
    lines = CompareWithMasterAndParameters(s, header, co, m);
    const std::string name = c.title ? c.title : c.theirs;
    if (!c.title) {
      EXPECT_EQ(lines.size(), 4u) << lines.back().text;
      EXPECT_FALSE(s.DiffersFromMaster() || s.DiffersFromParameters());
      continue;
    }
    // The four base lines and one block of four: title, the other side's value, the form's value
    // and a dashed line, at indexes 4 to 7.
    ASSERT_EQ(lines.size(), 8u) << name;
    EXPECT_EQ(lines[4].text, c.title);
    EXPECT_EQ(lines[5].text, c.theirs) << name;
    EXPECT_EQ(lines[6].text, c.form) << name;
    EXPECT_EQ(lines[7].text, "-----------");
    // The label tells which flag is due: "Parametry" for the company parameters, "Kmen" for the
    // master record. The other flag has to stay off.
    const bool from_parameters = std::string(c.theirs).starts_with("Parametry");
    EXPECT_EQ(s.DiffersFromParameters(), from_parameters) << name;
    EXPECT_EQ(s.DiffersFromMaster(), !from_parameters) << name;
    ASSERT_TRUE(s.FormItem(kVpDppDiffers, value, text));
    EXPECT_EQ(text, "X");
  }
}

}  // namespace
