/*
 * Runs TransferProductionToPayroll on real files of a period folder and checks what it leaves
 * behind. A test writes a production file, either binary records or a DBF summary, calls the
 * transfer with Settings() and the employee list filled by Load(), and then looks at the counts,
 * MZ_DAZUD.DTA, the positions in MZ_KMEN.DTA and the protocol text. Expected hand-over files are
 * put together from Label, Header and Item and compared byte for byte. The message host of the
 * fixture plays the user, so answers have to be queued before the call that asks for them.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "core/protocol/ExtInfotext.h"
#include "payrolldata/dbf/S_Dbf.h"
#include "payrolldata/dbf/AttendanceRows.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/S_Soubor.h"
#include "platform/bytes/record.h"
#include "records/layouts/dazud.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "worktickets/files/report_set.h"
#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/transfer/hmz_import.h"
#include "worktickets/transfer/hmz_transfer.h"
#include "worktickets/transfer/production_transfer.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::worktickets {
namespace production_transfer_tests {

namespace dazud = payrolldata::dazud;

using testing::Append;

// Production code 7 and 263 (7 with a work kind in the high byte) are
// payroll type 12, 8 is 10, 51 is 51, 9 has none.
int WageType(int code) {
  switch (code) {
    case 7:
    case 263: return 12;
    case 8: return 10;
    case 51: return 51;
    // 0 stands for no payroll type: the transfer refuses such a record, like the one with code 9
    // in the tests below.
    default: return 0;
  }
}

// First record of an expected MZ_DAZUD.DTA, for the same plant, year and month as in Settings().
// Byte 6 is set by hand over whatever MakeLabelRecord put there.
Bytes Label() {
  Bytes l = MakeLabelRecord({3, 2026, 5, false}, 18, 'H');
  l[6] = 6;
  return l;
}

// An employee's header carries the id from the master file (11, not the personal number 101) and
// the number of items that follow directly after it. The count may be 0. Fields not set here stay
// as ByteRecord starts them.
Bytes Header(std::int32_t id, std::uint16_t items) {
  platform::ByteRecord<dazud::kSize> r;
  r.set(dazud::ID_ZAM, id);
  r.set(dazud::POCETVET, items);
  return Bytes(r.Bytes().begin(), r.Bytes().end());
}

// One wage item below a header. Crowns and days are whole numbers, hours are hundredths, so 800 is
// 8.00 hours. The type is the payroll one from WageType, and work_kind is the high byte of the
// production code: 263 is 1 * 256 + 7, which gives type 12 and work kind 1.
Bytes Item(std::int32_t id, std::uint8_t type, std::uint8_t work_kind, std::int32_t crowns, std::int32_t hours,
           std::int32_t days) {
  platform::ByteRecord<dazud::kSize> r;
  r.set(dazud::ID_ZAM, id);
  r.set(dazud::DRUHMZDY, type);
  r.set(dazud::DRUHPRACE, work_kind);
  r.set(dazud::KCS, crowns);
  r.set(dazud::HOD, hours);
  r.set(dazud::DNYSTR, days);
  return Bytes(r.Bytes().begin(), r.Bytes().end());
}

// Lays the records end to end with nothing in front of them. The buffer gets its full size first,
// because PutProductionRecord writes through a bare pointer into the slot of record i.
Bytes Records(const std::vector<TProductionRecord>& records) {
  Bytes out(records.size() * kProductionRecordLength);
  for (std::size_t i = 0; i < records.size(); ++i) PutProductionRecord(out.data() + i * kProductionRecordLength, records[i]);
  return out;
}

// Ends every protocol line with a line break, so that a searched text can run over several lines
// of the protocol.
std::string Lines(const core::TExtInfotext& protocol) {
  std::string out;
  for (const auto& line : protocol.Lines()) out += line.Text + "\n";
  return out;
}

// The employees differ so that each meets another branch of the transfer: 101 and 102 are
// accepted, 103 has processing category 1, 104 works on an agreement with its hours nearly used
// up, 105 is cancelled. The positions 9, 4 and 2 are leftovers of an earlier hand-over; with them
// a test can tell a position cleared to 0 from one that was not touched.
struct WtProductionTransfer : ::testing::Test {
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files.WriteParam();
    files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 9},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 4},
                       {.id = 13, .oscis = 103, .name = "ČERNÁ EVA", .hfpos = 2},
                       {.id = 14, .oscis = 104, .name = "MALÁ JANA"},
                       {.id = 15, .oscis = 105, .name = "VELKÝ IVO"}});
    Load();
  }
  // Needs the master file already written, so SetUp calls it last. The keep flags are set before
  // the load they apply to. The wage settings below are then made on the loaded objects, so a test
  // that loaded the list again would have to repeat them.
  void Load() {
    employees = std::make_unique<master::TExtObjectListKmen>();
    employees->KeepStatus30 = true;
    employees->KeepStatus40 = true;
    ASSERT_EQ(employees->Load(nullptr), core::LoadResult::Loaded);
    for (int i = 0; i < employees->Count(); ++i) {
      master::Type_Kmen_obj* e = employees->RecordAt(i);
      ASSERT_TRUE(e->SetItemByKey("Y1c", "2"));
      ASSERT_TRUE(e->SetItemByKey("Y3f", "1"));
      ASSERT_TRUE(e->SetItemByKey("Y10d", "1"));
      // Gives 40 to the first employee, 41 to the second and so on. The summary test meets these
      // numbers again as home cost centres.
      ASSERT_TRUE(e->SetItemByKey("Y1b", std::to_string(40 + i)));
    }
    // Category 1 in place of 2 gets the records of 103 refused, unless CustomVariant is 34.
    ASSERT_TRUE(employees->FindByPersonalNumber(103)->SetItemByKey("Y1c", "1"));
    master::Type_Kmen_obj* agreement = employees->FindByPersonalNumber(104);
    ASSERT_TRUE(agreement->SetItemByKey("Y3f", "2"));
    // 295 agreement hours are already counted; the 6 hours of the first test make 301, just over
    // the limit of 300.
    ASSERT_TRUE(agreement->SetItemByKey("Y42b", "295"));
    employees->FindByPersonalNumber(105)->m().set_u8(master::kmen::EINDIKACEZRUSENEVETY, 1);
  }
  // Plant 3 and May 2026 have to agree with the files and period members below, as the transfer
  // looks up its input by period. The caller gets its own copy and changes single fields in it.
  // With MaxDays at 31 a record of 40 days is reported but still handed over.
  TProductionTransfer Settings(TProductionSource kind = TProductionSource::Binary) const {
    TProductionTransfer t;
    t.Kind = kind;
    t.Period = {3, 2026, 5};
    t.PeriodFolder = PeriodDataFolder();
    t.MaxDays = 31;
    t.WageTypeOf = TPayrollWageTypeOf(WageType);
    return t;
  }
  void Write(const std::string& name, const Bytes& bytes) { WriteWholeFile(files.path(name), bytes); }
  // Reads the position from the file and not from the loaded list, so a test sees what was really
  // saved. Records count from 1 and the low byte comes first: bytes 3 and 0 make 3.
  std::uint16_t HfPosOnDisk(int record) {
    const auto r = files.ReadRecord("MZ_KMEN.DTA", static_cast<int>(master::kmen::kSize), record);
    return static_cast<std::uint16_t>(r[master::kmen::HFPOS.offset] | (r[master::kmen::HFPOS.offset + 1] << 8));
  }
  // Positions of the employees 101 to 105 in master order. A position is the place of the
  // employee's header in MZ_DAZUD.DTA, counted from 1 after the label; 0 means that nothing was
  // handed over for him.
  std::vector<std::uint16_t> Positions() {
    std::vector<std::uint16_t> out;
    for (int r = 1; r <= 5; ++r) out.push_back(HfPosOnDisk(r));
    return out;
  }

  testsupport::PeriodFilesFixture files{{.month = 5, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .plant = 3}};
  // Members are built in the order they are declared and destroyed in reverse. So period has to
  // stand above this line, and the test company is installed before the list and the protocol are
  // made and until after they are gone.
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  // Its host takes the queued answers and texts, and Messages() gives back what the message boxes
  // said.
  testing::WtFolder messages;
  core::ScopedProtocolViewer viewer{std::make_unique<core::RecordingProtocolViewer>()};
  std::unique_ptr<master::TExtObjectListKmen> employees;
  core::TExtInfotext protocol;
};

// Twelve records go in, mixed in order. Both records of 102 and the one of 101 with code 263 are
// kept: 3 transferred, 500 + 1000 + 300 = 1800 crowns. The other nine count as skipped, including
// the one without a personal number that leaves no line in the protocol.
TEST_F(WtProductionTransfer, AcceptedRecordsAreGroupedPerEmployeeAndEveryFindingIsReported) {
  Write("MZV03056.DTA", Records({{102, 7, 500, 75, 1},
                                  {101, 263, 300, 80, 40},  // more days than P099: kept
                                  {0, 7, 1, 1, 1},          // no personal number: skipped silently
                                  {999, 7, 1, 1, 1},
                                  {999, 7, 1, 1, 1},
                                  {103, 7, 100, 10, 1},  // processing category 1
                                  {103, 7, 100, 10, 1},
                                  {101, 9, 50, 10, 1},   // no payroll type
                                  {101, 51, 50, 10, 1},  // a type not handed over
                                  {104, 8, 100, 60, 1},  // 295 + 6 agreement hours
                                  {105, 7, 100, 10, 1},  // cancelled
                                  {102, 7, 1000, 10, 1}}));
  // The control amount the user types. Neither record of 102 is above 1000 by itself, together
  // they make 1500. The finding is a permissible one, so both records are still handed over.
  messages.host->queue_text("1000");
  const TProductionTransferResult r = TransferProductionToPayroll(Settings(), employees.get(), protocol);
  ASSERT_TRUE(r.Completed) << Lines(protocol) << messages.Messages();
  EXPECT_EQ(r.Transferred, 3);
  EXPECT_EQ(r.Skipped, 9);
  EXPECT_EQ(r.Total, 1800);

  // Employees come in master order, not in the order of the input. This file holds tenths of an
  // hour, so 80 turns into 800 and 75 into 750. Employee 104 lost his only record to the agreement
  // limit but still gets a header with 0 items, while 103 and 105 get no header.
  Bytes expected = Label();
  for (const Bytes& b : {Header(11, 1), Item(11, 12, 1, 300, 800, 40), Header(12, 2), Item(12, 12, 0, 500, 750, 1),
                         Item(12, 12, 0, 1000, 100, 1), Header(14, 0)})
    Append(expected, b);
  EXPECT_EQ(ReadWholeFile(files.path("MZ_DAZUD.DTA")).value(), expected);
  // After the label, 101 takes records 1 and 2, 102 takes 3 to 5 and 104 takes 6, so the headers
  // stand at 1, 3 and 6. The old position 2 of employee 103 is cleared.
  EXPECT_EQ(Positions(), (std::vector<std::uint16_t>{1, 3, 0, 6, 0}));

  const std::string lines = Lines(protocol);
  const std::vector<std::string> wanted = {
      "Zahájen převod do MEZD ... ( vstupní soubor MZV03056.DTA )    \n \nZadána kontrolní částka 1000 Kč\n \n",
      "Přípustná chyba - zaměstnanec os.číslo 101 - dny jsou větší než 31\n ( Druh:263  Kč:300  Hodiny:8.00  Dny:40 )\n\n",
      "Chyba - zaměstnanec os.číslo 101 - chybný druh mzdy\n ( Druh:9  Kč:50  Hodiny:1.00  Dny:1 )\n\n",
      "Chyba - zaměstnanec os.číslo 101 - druh mzdy 51,78,86 a 88 nepřípustný\n",
      "Přípustná chyba - zaměstnanec os.číslo 102 - mzda je větší než 1000 Kč\n\n",
      "Chyba - zaměstnanec os.číslo 103 - chybná kategorie zpracování\n",
      "Chyba - zaměstnanec os.číslo 104 - hodiny u dohod o prov.práce větší než 300\n"
      " ( Druh:10  Kč:100  Hodiny:6.00  Dny:1 )\n",
      "Chyba - zaměstnanec os.číslo 105 - zrušený zaměstnanec ma mzdu\n",
      "Zaměstnanec s osobním číslem 999 ve mzdách nenalezen...nebude naimportován.\n \n",
      "Vynecháno chybných položek: 9\nPřevod do mezd ukončen ( převedeno 3 položek...částka celkem 1800 Kč )\n",
  };
  for (const std::string& w : wanted) EXPECT_NE(lines.find(w), std::string::npos) << w << "\n---\n" << lines;
  // One finding per employee whose records are all skipped.
  EXPECT_EQ(lines.find("os.číslo 103", lines.find("os.číslo 103") + 1), std::string::npos);
  EXPECT_EQ(lines.find("číslem 999", lines.find("číslem 999") + 1), std::string::npos);
}

// The record of 103 is of the kind refused in the test above; only the variant lets it through.
// The first run also clears the old positions of 101 and 102, although neither is in the input.
TEST_F(WtProductionTransfer, WithVariant34TheCategoryIsNotCheckedAndASecondRunStartsEmpty) {
  Write("MZV03056.DTA", Records({{103, 7, 100, 10, 1}}));
  TProductionTransfer t = Settings();
  t.CustomVariant = 34;
  ASSERT_TRUE(TransferProductionToPayroll(t, employees.get(), protocol).Completed) << Lines(protocol);
  Bytes expected = Label();
  Append(expected, Header(13, 1));
  Append(expected, Item(13, 12, 0, 100, 100, 1));
  EXPECT_EQ(ReadWholeFile(files.path("MZ_DAZUD.DTA")).value(), expected);
  EXPECT_EQ(Positions(), (std::vector<std::uint16_t>{0, 0, 1, 0, 0}));

  // The piece form holds hundredths already; the former hand-over goes.
  Write("MZP03056.DTA", Records({{101, 8, 70, 250, 1}}));
  // The first run left an MZ_DAZUD.DTA, so this time the transfer asks whether to do it again, and
  // the answer has to be waiting.
  messages.host->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(TransferProductionToPayroll(t, employees.get(), protocol).Completed) << Lines(protocol);
  expected = Label();
  Append(expected, Header(11, 1));
  // 250 goes over unchanged; the same number in the MZV file would have become 2500.
  Append(expected, Item(11, 10, 0, 70, 250, 1));
  EXPECT_EQ(ReadWholeFile(files.path("MZ_DAZUD.DTA")).value(), expected);
  // Employee 103 loses the position 1 he got in the first run, because positions are set anew
  // together with the file. Keeping it would point him at the header of 101.
  EXPECT_EQ(Positions(), (std::vector<std::uint16_t>{1, 0, 0, 0, 0}));
}

// Each stop has to come before anything is written: the hand-over file stays as it was byte for
// byte, and the positions stay 9, 4 and 2 as SetUp wrote them.
TEST_F(WtProductionTransfer, AStoppedRunLeavesTheFormerHandOverAndPositions) {
  // An empty header for 102, which the input for 101 could not produce. A rewritten file would
  // therefore differ from it.
  const Bytes former = [] {
    Bytes b = Label();
    Append(b, Header(12, 0));
    return b;
  }();
  // arrange runs when good files and settings are in place, and spoils one thing: a setting, a
  // file or the answer to the question.
  struct Case {
    std::string name;
    std::function<void(TProductionTransfer&)> arrange;
    std::string message;  // in the protocol or a message box
  };
  const std::vector<Case> cases = {
      {"state OUT", [](TProductionTransfer& t) { t.StateOut = true; }, "lze provádět pouze ve stavu In"},
      {"not again", [&](TProductionTransfer&) { messages.host->queue_answer(platform::Answer::No); },
       "Chcete znovu převést soubor výroby do mezd ? "},
      {"no conversion table", [](TProductionTransfer& t) { t.WageTypeOf.reset(); },
       "Neexistuje tabulka převodu mezd EMV -> MZDY, import byl přerušen."},
      {"no production file", [&](TProductionTransfer&) { std::filesystem::remove(files.path("MZV03056.DTA")); },
       "Nenalezen soubor hrubých mezd z výroby...proveďte přenos souboru.\nImport byl přerušen."},
      {"cut production file", [&](TProductionTransfer&) { Write("MZV03056.DTA", Bytes(20, 1)); },
       "MZV03056.DTA není regulerní vstupní soubor !!!\nImport byl přerušen."},
      {"no DBF summary", [](TProductionTransfer& t) { t.Kind = TProductionSource::SummaryDbf; },
       "Nenalezen soubor hrubých mezd z výroby"},
      {"unreadable DBF summary",
       [&](TProductionTransfer& t) {
         // Nothing in the loop removes this file again, so the case has to stay behind the one
         // that needs the summary to be absent.
         t.Kind = TProductionSource::SummaryDbf;
         Write("MU_souhrn_202605_Mzdy.dbf", Bytes(40, 0x41));
       },
       "Chyba,nelze přihrát výrobu, soubor dbf nelze načíst.\nImport byl přerušen."},
  };
  // The files and settings are made afresh in each round, since a case may have deleted or
  // overwritten the production file of the round before.
  for (const Case& c : cases) {
    Write("MZ_DAZUD.DTA", former);
    Write("MZV03056.DTA", Records({{101, 7, 100, 10, 1}}));
    TProductionTransfer t = Settings();
    c.arrange(t);  // a replaced hand-over is agreed to unless the case says No
    // Each case gets its own protocol, so that a text found in it belongs to this case.
    core::TExtInfotext lines;
    EXPECT_FALSE(TransferProductionToPayroll(t, employees.get(), lines).Completed) << c.name;
    EXPECT_NE((Lines(lines) + messages.Messages()).find(c.message), std::string::npos)
        << c.name << "\n" << Lines(lines) << messages.Messages();
    EXPECT_EQ(ReadWholeFile(files.path("MZ_DAZUD.DTA")).value(), former) << c.name;
    EXPECT_EQ(Positions(), (std::vector<std::uint16_t>{9, 4, 2, 0, 0})) << c.name;
    // The host is shared by the whole loop. It is cleared because some texts are alike: the one
    // expected for the absent summary is also the beginning of the one for the absent production
    // file.
    messages.host->clear();
  }
}

// Another user holding the whole master file (another process) keeps the
// transfer out, and the run gets through once he lets it go.
TEST_F(WtProductionTransfer, AMasterFileAnotherUserHoldsRefusesTheRun) {
  Write("MZV03056.DTA", Records({{101, 7, 100, 10, 1}}));
  // The switch is global, so its value is kept and put back at the end of the test. It is turned
  // on before the fork, which gives the child the same setting.
  const bool locking = base::IsNetworkLockingOn();
  base::SetNetworkLockingOn(true);
  // Two pipes put the processes in order: through held the child says that it has the lock,
  // through release the parent tells it to let go. Without them the transfer could run before the
  // lock is taken.
  int held[2], release[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child loads its own list, as another user's program would. It leaves by _exit, so the
  // destructors of the fixture and the remaining tests do not run a second time in the child.
  if (child == 0) {
    master::TExtObjectListKmen other;
    // 3 stays the exit code unless the lock was both taken and released. The parent checks the
    // code, as a failed EXPECT in the child would not show up in the parent's results.
    int code = 3;
    try {
      if (other.Load(nullptr) == core::LoadResult::Loaded) {
        other.OpenForWrite();
        if (other.FileStream() != nullptr && other.FileStream()->LockWholeFile()) {
          (void)!::write(held[1], "h", 1);
          char c = 0;
          (void)!::read(release[0], &c, 1);
          other.FileStream()->UnlockAll();
          code = 0;
        }
      }
    } catch (...) {
    }
    ::_exit(code);
  }
  char c = 0;
  // Blocks until the child holds the lock, so the run on the next line is sure to meet it.
  ASSERT_EQ(::read(held[0], &c, 1), 1);
  EXPECT_FALSE(TransferProductionToPayroll(Settings(), employees.get(), protocol).Completed);
  EXPECT_NE(Lines(protocol).find("Chyba,nelze přihrát výrobu, jiný uživatel právě edituje kmenové položky.\n"
                                 "Import byl přerušen."),
            std::string::npos)
      << Lines(protocol);
  // The run was refused before it created a hand-over file.
  EXPECT_FALSE(FileExists(files.path("MZ_DAZUD.DTA")));
  (void)!::write(release[1], "r", 1);
  int status = 0;
  // Once the child has ended the lock is surely gone, and the second run can be expected to
  // succeed.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  core::TExtInfotext again;
  EXPECT_TRUE(TransferProductionToPayroll(Settings(), employees.get(), again).Completed) << Lines(again);
  EXPECT_EQ(Positions(), (std::vector<std::uint16_t>{1, 0, 0, 0, 0}));
  base::SetNetworkLockingOn(locking);
}

// One row of the summary as text, in the order the test's table uses; an empty string leaves its
// column unset. In the report set vs comes back as the department, vykon as the unit code and
// prostredek as the work type.
struct SummaryRow {
  std::string vs, vykon, prostredek, pracovnik, druh, kc, hodiny, dny, hormohod, druhprac;
};

// Goes through the writer in a fixed order: set up, add the fields, create the file, write the
// records, close. The fields come from IferDbfFields, so the layout of the file is not repeated
// here.
void WriteSummary(const std::string& path, const std::vector<SummaryRow>& rows) {
  payrolldata::TypStruktDBF def;
  ASSERT_TRUE(payrolldata::DbfTxtWriterInit(def, path, false, 1));
  for (const payrolldata::TDbfFieldDef& f : payrolldata::IferDbfFields())
    ASSERT_TRUE(payrolldata::DbfTxtWriterAddField(def, f.Name, 'S', f.Decimals, f.Length, f.FieldType));
  ASSERT_TRUE(payrolldata::DbfTxtWriterCreateFile(def, "T"));
  for (const SummaryRow& r : rows) {
    const std::vector<std::pair<const char*, std::string>> cells = {
        {"VS", r.vs},         {"VYKON", r.vykon},     {"PROSTREDEK", r.prostredek}, {"PRACOVNIK", r.pracovnik},
        {"DRUHMZDY", r.druh}, {"CELK_KC", r.kc},      {"HODINY", r.hodiny},         {"DNYSMENY", r.dny},
        {"HORMOHOD", r.hormohod}, {"DRUHPRAC", r.druhprac}};
    for (const auto& [name, value] : cells)
      if (!value.empty()) {
        ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, name, value)) << name;
      }
    ASSERT_TRUE(payrolldata::DbfTxtWriterWriteRecord(def, "T"));
  }
  ASSERT_TRUE(payrolldata::DbfTxtWriterClose(def, "T"));
}

// Comma and point are both taken as the decimal sign. A cell that cannot be used makes the row an
// error but spoils only its own field: worker and wage kind become -1, hours -99999, days 0, and
// the other cells are still parsed. A wage kind of 65535 is refused like an empty one.
TEST(WtProductionSummaryRows, RowsParseToRecordsOrSayWhatDidNotParse) {
  struct Case {
    std::vector<std::string> texts;  // PRACOVNIK, DRUHMZDY, CELK_KC, HODINY, DNYSMENY
    TProductionRecord record;
    bool error;
  };
  const std::vector<Case> cases = {
      {{"101", "7", "100,50", "7,255", "2.5"}, {101, 7, 100, 726, 2}, false},  // halves to even; 725.5 is 726
      {{"101", "263", "-0.5", "0", "-1"}, {101, 263, 0, 0, -1}, false},
      {{"x", "7", "1", "1", "1"}, {-1, 7, 1, 100, 1}, true},
      {{"101", "", "1", "1", "1"}, {101, -1, 1, 100, 1}, true},
      {{"101", "65535", "1", "1", "1"}, {101, -1, 1, 100, 1}, true},
      {{"101", "7", "1", "abc", "1"}, {101, 7, 1, -99999, 1}, true},
      {{"101", "7", "1", "1", "40000"}, {101, 7, 1, 100, 0}, true},
  };
  for (const Case& c : cases) {
    payrolldata::Type_IferDbf_obj row;
    // Codes 8304 to 8308 are the five columns in the order of texts.
    for (int i = 0; i < 5; ++i) row.SetText(8304 + i, c.texts[static_cast<std::size_t>(i)]);
    const TParsedSummaryRow parsed = ParseIferRow(row);
    EXPECT_EQ(parsed.Record, c.record) << c.texts[0] << " " << c.texts[1] << " " << c.texts[3];
    EXPECT_EQ(!parsed.Error.empty(), c.error) << parsed.Error;
    if (c.error) {
      // The message quotes the cells as they were written, not the markers put in the record, so
      // the user can find the row.
      EXPECT_EQ(parsed.Error, " Chybný import ( Pracovník:" + c.texts[0] + " Druh:" + c.texts[1] + "  Kč:" + c.texts[2] +
                                  "  Hodiny:" + c.texts[3] + "  Dny:" + c.texts[4] + " )");
    }
  }
}

// Of the five rows two are transferred and two skipped. The row with work kind 2 counts as
// neither, and it is also not among the rows kept for the screen. Worker 102 stands before 101 in
// the file, which shows that the results are put in order.
TEST_F(WtProductionTransfer, TheSummaryOfTheOutsideSystemRebuildsTheReportSetFromTheRowsTransferred) {
  const std::string path = files.path("MU_souhrn_202605_Mzdy.dbf");
  WriteSummary(path, {{"300", "17", "5", "102", "7", "100.50", "7.25", "1.5", "7.5", "1"},
                      {"301", "18", "6", "101", "8", "101.50", "2", "2.5", "1", "1"},
                      {"302", "19", "7", "101", "9", "10", "1", "1", "1", "1"},   // no payroll type
                      {"303", "20", "8", "104", "7", "10", "1", "40000", "1", "1"},  // more days than a record holds
                      {"304", "21", "9", "103", "7", "10", "1", "1", "1", "2"}}); // another work kind
  // The file as the recipient's reader sees it.
  const testsupport::ToolResult read = testsupport::RunTool(
      {testsupport::kSystemPython, "-c",
       "import sys, dbfread\n"
       "for r in dbfread.DBF(sys.argv[1]): print(r['PRACOVNIK'], r['CELK_KC'], r['HODINY'], r['DRUHPRAC'])",
       path});
  ASSERT_EQ(read.exit_code, 0) << read.output;
  // The halves are still in the file here, 100.5 and 101.5, so the rounding checked below is the
  // transfer's work and not the writer's.
  EXPECT_EQ(read.output, "102 100.5 7.25 1\n101 101.5 2.0 1\n101 10.0 1.0 1\n104 10.0 1.0 1\n103 10.0 1.0 2\n");

  const TProductionTransferResult r =
      TransferProductionToPayroll(Settings(TProductionSource::SummaryDbf), employees.get(), protocol);
  ASSERT_TRUE(r.Completed) << Lines(protocol) << messages.Messages();
  EXPECT_EQ(r.Transferred, 2);
  EXPECT_EQ(r.Skipped, 2);
  // Halves to even: 100.50 is 100 crowns, 101.50 is 102, 2.5 days 2.
  Bytes expected = Label();
  for (const Bytes& b : {Header(11, 1), Item(11, 10, 0, 102, 200, 2), Header(12, 1), Item(12, 12, 0, 100, 725, 2)})
    Append(expected, b);
  EXPECT_EQ(ReadWholeFile(files.path("MZ_DAZUD.DTA")).value(), expected);
  EXPECT_NE(Lines(protocol).find("Nebude naimportován : Chybný import ( Pracovník:104 Druh:7  Kč:10"),
            std::string::npos)
      << Lines(protocol);

  // One record for each transferred row, employee 11 first although his row is the second in the
  // file. The wage is the rounded one of the hand-over, and norm hours are hundredths too: 7.5
  // gives 750.
  const Bytes sessions = ReadWholeFile(files.path("HMZ_SES.DTA")).value();
  ASSERT_EQ(sessions.size(), 2 * kReportSetRecordLength);
  const TType_HrubeMzdySes a = TType_HrubeMzdySes::FromRecord(sessions.data());
  const TType_HrubeMzdySes b = TType_HrubeMzdySes::FromRecord(sessions.data() + kReportSetRecordLength);
  EXPECT_EQ(a.Employee(), 11);
  EXPECT_EQ(a.HomeCostCentre(), 40);
  EXPECT_EQ(a.Department(), 301);
  EXPECT_EQ(a.WageKind(), 10);
  EXPECT_EQ(a.Hours(), 200);
  EXPECT_EQ(a.NormHours(), 100);
  EXPECT_EQ(a.WorkType(), 6);
  EXPECT_EQ(a.UnitCode(), "18");
  EXPECT_EQ(a.Wage(), 102);
  EXPECT_EQ(a.TicketType(), 1);
  EXPECT_EQ(b.Employee(), 12);
  EXPECT_EQ(b.Hours(), 725);
  EXPECT_EQ(b.NormHours(), 750);
  EXPECT_EQ(b.Wage(), 100);

  // The rows stay for the file's screen with what the transfer made of
  // them, sorted by worker: the row number in the file (-1 for a row not
  // transferred), the payroll wage kind and the home cost centre.
  const payrolldata::TExtObjectListIferDbf* kept =
      payrolldata::TransferredSummaryRows(PeriodDataFolder(), "MU_souhrn_202605_Mzdy.dbf");
  ASSERT_NE(kept, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < kept->Count(); ++i) {
    std::string line;
    for (int code : {8304, 8321, 8322, 8323}) {
      std::string text;
      double value = 0;
      (void)kept->GetItem(i)->GetItemByCode(code, value, text);
      line += (line.empty() ? "" : " ") + text;
    }
    shown.push_back(line);
  }
  // Worker 101 was transferred from row 2 with kind 10; his other row had no payroll kind, so it
  // shows -1 and 0 but still his cost centre 40. Worker 102 came from row 1. The row of 104 could
  // not be parsed and so has no cost centre either.
  EXPECT_EQ(shown, (std::vector<std::string>{"101 2 10 40", "101 -1 0 40", "102 1 12 41", "104 -1 0 0"}));
  // Rows are kept for one folder and file name; the name for April finds nothing.
  EXPECT_EQ(payrolldata::TransferredSummaryRows(PeriodDataFolder(), "MU_souhrn_202604_Mzdy.dbf"), nullptr);
}

}  // namespace production_transfer_tests
}  // namespace pel::worktickets
