// The text-report launcher: which file a number opens and how, what the
// user is told when there is nothing to show, the archive of the fund
// reports, the reprint list and the folders of the started program.
#include "printtemplates/TextReportLauncher.h"

#include <gtest/gtest.h>

#include "core/archive/stored_text_scrambler.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;

namespace {

// Gives each test its own folder tree and records what the launcher does instead of opening
// windows: files to show, month choices and dialog messages. The folders are plain data, so a test
// may change them between construction and Run.
struct Launcher {
  pel::samples::TempDir dir;
  TextReportFolders folders;
  std::vector<TextFileRequest> shown;
  std::vector<FundArchiveChoice> months;
  // Not owned: the object belongs to the guard below and may be read only while the guard lives.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;

  Launcher() {
    folders.current = dir.make_dir("cwd");
    folders.period_ses = dir.make_dir("ses");
    folders.period_data = dir.make_dir("data");
    folders.gross_wage_ses = dir.make_dir("hses");
    folders.gross_wage_data = dir.make_dir("hdata");
    folders.postal_ses = dir.make_dir("post");
    folders.fund_ses = dir.make_dir("fondy");
    folders.fund_archive = dir.make_dir("archiv");
    // Only the path is set; unlike the folders above, this one is not created.
    folders.payroll_win = dir.path() + "win/";
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The pointer has to be taken before the move, which leaves h empty.
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  TextReportHooks Hooks() {
    TextReportHooks hooks;
    // The hooks capture this, so they must not outlive the Launcher, nor may it be copied or moved
    // while they are in use.
    hooks.show = [this](const TextFileRequest& r) {
      shown.push_back(r);
      return true;
    };
    hooks.choose_month = [this](const FundArchiveChoice& c) { months.push_back(c); };
    return hooks;
  }
  void Run(int n, const std::string& name = {}) { RunTextReport(n, name, folders, Hooks()); }
};

}  // namespace

TEST(TextReportLauncher, NumbersOpenTheirFileWithFontConversionAndKind) {
  struct Case {
    int n;
    std::string relative;  // below the temporary folder
    int font;
    bool convert;
    int kind;
    bool bold;
  };
  const std::vector<Case> cases = {
      {1, "cwd/kmenud.txt", 12, true, 0, false},
      {101, "ses/RZ_ZPS12.ses", 10, true, 0, false},
      {201, "ses/Mz_NPDav.Min", 7, true, 0, false},
      {202, "ses/Mz_Instr.ses", 10, false, 2, false},
      {328, "ses/MZ_VLCI2.SES", 11, true, 0, true},
      {352, "ses/MZ_UCERR.SES", 7, true, 0, false},
      {365, "ses/ISPPROT.SES", 10, true, 0, false},
      {369, "ses/1Mz_Instr.ses", 10, false, 2, false},
      {409, "hdata/MZ_VSTUP.TXT", 10, true, 0, false},
      {451, "post/OPISSEZ.SES", 10, true, 0, false},
      {501, "data/MZ_CHYBY.TXT", 10, true, 1, false},
      {622, "fondy/CPFa_2.SES", 10, true, 0, false},
      {900, "ses/VLASTNI.TXT", 7, true, 0, false},
  };
  for (const Case& c : cases) {
    // A fresh Launcher for each case keeps files and recorded requests of one number from
    // answering for another.
    Launcher l;
    const std::string path = l.dir.write_file(c.relative, "x\r\n");
    // Number 900 has no file name of its own and opens the one passed in, looked up in the
    // period's report folder.
    l.Run(c.n, c.n == 900 ? "VLASTNI.TXT" : "");
    ASSERT_EQ(l.shown.size(), 1u) << c.n << "\n" << l.host->texts();
    const TextFileRequest& r = l.shown[0];
    EXPECT_EQ(r.path, path) << c.n;
    EXPECT_EQ(r.font_size, c.font) << c.n;
    EXPECT_EQ(r.convert, c.convert) << c.n;
    EXPECT_EQ(r.kind, c.kind) << c.n;
    EXPECT_EQ(r.bold, c.bold) << c.n;
    // A file that is found must open without any dialog.
    EXPECT_TRUE(l.host->entries().empty()) << c.n;
  }
}

TEST(TextReportLauncher, AccountingFileIsShownAsStoredForItsFormats) {
  // For 32, 81, 82 and 84 the file of number 353 goes to the viewer unconverted; with 0 it is
  // converted like the other reports.
  for (const int p125 : {32, 81, 82, 84, 0}) {
    Launcher l;
    l.folders.p125 = p125;
    l.dir.write_file("ses/MZ_UCETU.SES", "x");
    l.Run(353);
    ASSERT_EQ(l.shown.size(), 1u);
    EXPECT_EQ(l.shown[0].convert, p125 == 0) << p125;
  }
}

TEST(TextReportLauncher, WhatTheUserIsToldWhenThereIsNothingToShow) {
  struct Case {
    int n;
    std::string name;
    std::string text;  // a part of it
    char kind;
  };
  const std::vector<Case> cases = {
      {0, "", "Neplatné spuštění programu (bez parametru)!!!", 'W'},
      {1, "", "Error", 'W'},
      {50, "", "Neplatné spuštění programu (nesprávný parametr)!!!", 'W'},
      {352, "", "Chyby v účetním výstupu nenalezeny.", 'I'},
      {203, "", "Sestava není vytvořena...soubor ", 'W'},
      // The fund report of N = 622 missing: told, and the program goes on.
      {622, "", "/fondy/CPFa_2.SES nenalezen !!!", 'W'},
      {721, "", "Pro tento fond zatím neexistují archivní sestavy !!!", 'W'},
      {1001, "", "Takový parametr nelze použít !!!", 'W'},
      {1500, "/nikde/neni.txt", "Takový parametr nelze použít !!!", 'W'},
  };
  for (const Case& c : cases) {
    // The folders start out empty, so a valid number also finds no file. Each case must end in
    // exactly one message and nothing shown.
    Launcher l;
    l.Run(c.n, c.name);
    EXPECT_TRUE(l.shown.empty()) << c.n;
    ASSERT_EQ(l.host->entries().size(), 1u) << c.n;
    // Only a part is compared, since some texts go on with a path in the temporary folder. A
    // missing error protocol (352) is good news and therefore comes as 'I', while the other cases
    // are 'W'.
    EXPECT_NE(l.host->entries()[0].message.text.find(c.text), std::string::npos)
        << c.n << ": " << l.host->entries()[0].message.text;
    EXPECT_EQ(l.host->entries()[0].message.kind, c.kind) << c.n;
  }
}

TEST(TextReportLauncher, FundArchiveOpensTheMonthChoiceWhenAnyMonthHoldsTheReport) {
  Launcher l;
  // The archive path is built from a two-digit month, the fund code and the file name. Folder 00
  // alone is enough for the choice to open.
  l.dir.write_file("archiv/00/CPF/CPF_1.SES", "x");
  // The archive numbers count from 720, so 724 - 720 = 4.
  l.Run(724);  // fund report 4
  ASSERT_EQ(l.months.size(), 1u) << l.host->texts();
  const FundArchiveChoice& c = l.months[0];
  EXPECT_EQ(c.code, "CPF");
  EXPECT_EQ(c.file, "CPF_1.SES");
  for (int m = 1; m <= 12; ++m) EXPECT_FALSE(c.MonthExists(m)) << "only the folder 00 holds it";
  EXPECT_TRUE(c.MonthExists(0));

  // This file appears after the choice was made, yet month 3 opens: the file is looked for when
  // the month is shown, not taken from the earlier answer of MonthExists. Month 4 has none and
  // ends in a message.
  l.dir.write_file("archiv/03/CPF/CPF_1.SES", "x");
  ShowFundArchiveMonth(c, 3, l.Hooks());
  ASSERT_EQ(l.shown.size(), 1u);
  EXPECT_EQ(l.shown[0].path, l.folders.fund_archive + "03/CPF/CPF_1.SES");
  ShowFundArchiveMonth(c, 4, l.Hooks());
  EXPECT_TRUE(l.host->saw("Sestava fondů není zobrazit...soubor " + l.folders.fund_archive + "04/CPF/CPF_1.SES"));
}

TEST(TextReportLauncher, InstructionsAndAccountingReportsAreUnscrambled) {
  pel::samples::TempDir dir;
  const std::string scrambled = pel::core::ScrambleStoredText("Instrukce 1");
  // If scrambling left the text as it was, the checks below could not tell an unscrambled line
  // from an untouched one.
  ASSERT_NE(scrambled, "Instrukce 1");
  const std::string instr = dir.write_file("Mz_Instr.ses", scrambled + "\r\n");
  const std::string ucet = dir.write_file("MZ_UCETS.SES", scrambled + "\r\n");
  const std::string other = dir.write_file("MZ_OTHER.SES", scrambled + "\r\n");
  EXPECT_EQ(ReadTextFileLines({instr, 10, false, 2, 1, false})->at(0), "Instrukce 1");
  EXPECT_EQ(ReadTextFileLines({ucet, 10, true, 0, 130, false})->at(0), "Instrukce 1");
  // The same bytes stay scrambled here, so the reader decides by the request and not by looking at
  // the content.
  EXPECT_EQ(ReadTextFileLines({other, 10, true, 0, 0, false})->at(0), scrambled);
}

TEST(TextReportReprintList, CatalogueLinesAndOtherFoundReports) {
  Launcher l;
  l.dir.write_file("ses/MZ_VLCIS.SES", "x");
  l.dir.write_file("ses/jine.ses", "x");
  l.dir.write_file("ses/pozn.doc", "x");
  l.dir.write_file("extra/a.txt", "x");
  const std::string extra = l.dir.path() + "extra/";
  // The list is passed by reference and tidied in place. The empty entry goes, but a folder that
  // does not exist stays in it and merely adds no reports.
  std::vector<std::string> folders = {extra, "", l.dir.path() + "gone/"};
  const ReprintList list = BuildReprintList('A', l.folders, folders);
  EXPECT_EQ(folders, (std::vector<std::string>{extra, l.dir.path() + "gone/"})) << "the empty entry is dropped";
  EXPECT_EQ(list.label, "Složka pro vyhledání mzdových sestav :" + l.folders.period_ses);
  ASSERT_EQ(list.catalogue.size(), 169u);
  const ReprintLine& vlcis = list.catalogue[2];
  EXPECT_EQ(vlcis.number, 203);
  EXPECT_TRUE(vlcis.checked);
  // Searching from position 0 for a match at 0 is a prefix test; the creation time that follows
  // differs from run to run. A missing title is filled with 40 blanks, and one more blank
  // separates it from the file name.
  EXPECT_EQ(vlcis.text.rfind("  2:" + std::string(40, ' ') + " MZ_VLCIS.SES  Typ Tisku:111 Vytvořeno : ", 0), 0u)
      << vlcis.text;
  EXPECT_EQ(list.catalogue[1].text, "  1:Instrukce pro mzd.uctarnu  4.3.1.2            Mz_Instr.ses  Typ Tisku:  1");
  EXPECT_FALSE(list.catalogue[1].checked);
  // Found names are listed in upper case with their folder in brackets. The file pozn.doc is left
  // out, as it is not of a report type.
  std::vector<std::string> others;
  for (const ReprintLine& o : list.others) others.push_back(o.text);
  // The catalogued MZ_VLCIS.SES is listed only among the catalogue lines.
  EXPECT_EQ(others, (std::vector<std::string>{"A.TXT(" + extra + ")", "JINE.SES(" + l.folders.period_ses + ")"}));
  // The path is recovered from the text of the line alone, by putting the folder in brackets
  // before the name, so the form of that text must not change on one side only.
  EXPECT_EQ(OtherReportPath(others[0]), extra + "A.TXT");

  std::vector<std::string> none;
  // Kind 'B' numbers its lines from 401, so its ten entries are 401 to 410, and it searches the
  // gross wage folder instead of the period's.
  const ReprintList tickets = BuildReprintList('B', l.folders, none);
  EXPECT_EQ(tickets.base, 401);
  EXPECT_EQ(tickets.catalogue.size(), 10u);
  EXPECT_EQ(tickets.label, "Složka pro vyhledání sestav DAZUD:" + l.folders.gross_wage_ses);
}

// Every title the catalogues carry stands on its line: the instruction and
// error protocols and the accounting file of the payroll reports, the ten
// work-ticket reports; 77, 78 and 131 have none.
TEST(TextReportReprintList, CatalogueLinesCarryTheirTitles) {
  Launcher l;
  std::vector<std::string> none;
  const ReprintList payroll = BuildReprintList('A', l.folders, none);
  const ReprintList tickets = BuildReprintList('B', l.folders, none);
  struct Case {
    const ReprintList* list;
    int position;
    std::string title;
  };
  // Positions count from 0 within each list. Payroll position 151 is thus report 201 + 151 = 352,
  // the error protocol, and 168 is report 369.
  const Case cases[] = {
      {&payroll, 1, "Instrukce pro mzd.uctarnu  4.3.1.2           "},
      {&payroll, 151, "Prohlížení protokolu chyb  4.5.4             "},
      {&payroll, 152, "Prohlížení souboru učetnictví  4.5.2.5       "},
      {&payroll, 163, "Přehled chyb DAzud"},
      {&payroll, 164, "Přehled chyb ISP"},
      {&payroll, 165, "Přehled chyb ISPV"},
      {&payroll, 166, "Instrukce pro mzd.uctarnu  Filtr 2           "},
      {&payroll, 167, "Instrukce pro mzd.uctarnu  Filtr 20          "},
      {&payroll, 168, "Instrukce pro mzd.uctarnu  Filtr 1           "},
      {&payroll, 77, ""},
      {&payroll, 78, ""},
      {&payroll, 131, ""},
      {&tickets, 0, "Hod. mzdy zaměstnanců                      3.2.1         "},
      {&tickets, 1, "Hod. mzdy dle nákladových středisek        3.2.2         "},
      {&tickets, 2, "Hod. mzdy dle kalk. jednic/zakázek         3.2.3         "},
      {&tickets, 3, "Kalkulační jednice/zakázka dle pracovníků  3.2.4         "},
      {&tickets, 4, "Hod. mzdy dle výkonu/druhu práce           3.2.5         "},
      {&tickets, 5, "Opis dokladů pracovních lístků "},
      {&tickets, 6, "Help - text Dos Dazud "},
      {&tickets, 7, "Doklady pracovních lístků  "},
      {&tickets, 8, "Úkolový sazebník"},
      {&tickets, 9, "Přehled chyb"},
  };
  for (const Case& c : cases) {
    // A failure names the report number, as both lists share the small positions.
    SCOPED_TRACE(std::to_string(c.list->base + c.position));
    const std::string& text = c.list->catalogue.at(static_cast<std::size_t>(c.position)).text;
    // The position is padded to three columns, giving "  0:", " 77:" and "151:". The title starts
    // right behind the colon, so the checks below measure from the length of this head.
    const std::string head = (c.position < 10 ? "  " : c.position < 100 ? " " : "") + std::to_string(c.position) + ":";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    // The 41 blanks are the 40 of an empty title and the separator before the file name.
    if (c.title.empty())
      EXPECT_EQ(text.substr(head.size(), 41), std::string(41, ' ')) << text;
    else
      EXPECT_EQ(text.substr(head.size(), c.title.size()), c.title) << text;
  }
}

TEST(TextReportReprintList, FolderListSurvivesAReload) {
  pel::samples::TempDir dir;
  // Neither new nor win exists yet, so saving has to create the whole path. Loading from a folder
  // that is not there gives an empty list.
  const std::string win = dir.path() + "new/win/";
  SavePrintavoFolders(win, {"/a/b/", "/c/Účetní/"});
  EXPECT_EQ(LoadPrintavoFolders(win), (std::vector<std::string>{"/a/b/", "/c/Účetní/"}));
  EXPECT_TRUE(LoadPrintavoFolders(dir.path() + "none/").empty());
}

TEST(TextReportLauncher, TheStartedProgramsFoldersAreFoundWithoutAnyMessage) {
  // The lookup below takes no arguments and works from the state of the running program, so the
  // company has to be set up before it.
  pel::samples::CompanyFixture company({.year = 2026, .month = 1});
  // Owned by the scope from the next line on; the bare pointer is kept only to read the entries
  // while that scope lives.
  auto* recorded = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scope{std::unique_ptr<platform::DialogHost>(recorded)};
  const TextReportFolders f = TextReportFoldersFromStart();
  EXPECT_FALSE(f.period_ses.empty());
  EXPECT_TRUE(f.fund_ses.empty());  // no fund reports folder in 2026
  EXPECT_TRUE(recorded->entries().empty()) << recorded->texts();
}
