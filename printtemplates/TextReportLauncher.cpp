/*
 * Opens the text report that a start number stands for, and builds the list from which reports can
 * be printed again. RunTextReport sorts the number into a range, takes a file name from the
 * matching table, joins it to a folder from TextReportFolders and passes a request to the viewer
 * hook through Show. BuildReprintList walks two of the same tables and numbers its catalogue lines
 * alike, so table positions have to stay fixed. ReadTextFileLines reads a requested file and
 * unscrambles it where needed. Folders are joined to file names directly and therefore must end in
 * a separator.
 */
#include "printtemplates/TextReportLauncher.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>

#include "core/app/message_box.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::printtemplates {

namespace fs = std::filesystem;

namespace {

// The position is the report's p, which MainTitle, MainFontSize, MainPrintType and RunTextReport
// test by number. Inserting or removing an entry would shift the later reports to other start
// numbers. Position 152, for example, is MZ_UCETU.SES, started as 353.
constexpr std::array<const char*, kMainReportCount> kMainFiles = {
    "Mz_NPDav.Min", "Mz_Instr.ses", "MZ_VLCIS.SES", "MZ_REKOB.SES", "MZ_DOBIR.SES", "MZ_NPNEM.SES", "MZ_NPREK.SES",
    "MZ_NPDAV.SES", "MZ_NPROK.SES", "MZ_NPROJ.SES", "MZ_LISTN.SES", "MZ_NEMUR.SES", "MZ_LISNL.SES", "MZ_SDLUH.SES",
    "MZ_SODB.SES", "MZ_SREK.SES", "MZ_SDLJM.SES", "MZ_PENZP.SES", "MZ_PENZS.SES", "MZ_ZIVP.SES", "MZ_ZIVS.SES",
    "MZ_ZDPOJ.SES", "MZ_ZDRSR.SES", "MZ_ZPVZP.SES", "MZ_SEZPO.SES", "MZ_Hlas.SES", "MZ_SCPOJ.SES", "MZ_PREHR.SES",
    "MZ_PRENR.SES", "MZ_PREHL.SES", "MZ_PREHN.SES", "MZ_SCSPM.SES", "MZ_SCSPR.SES", "MZ_POJUT.SES", "MZ_POJHR.SES",
    "MZ_P304.SES", "MZ_P304R.SES", "MZ_P304O.SES", "MZ_SKLM.SES", "MZ_SKLMR.SES", "MZ_SKLMO.SES", "MZ_SKLNZ.SES",
    "MZ_SKLNR.SES", "MZ_SKLNO.SES", "MZ_ZALOH.SES", "MZ_ZALUT.SES", "MZ_PSEZN.SES", "MZ_PSZAV.SES", "MZ_MimZ.SES",
    "MZ_EDoch.SES", "MZ_DochL.SES", "MZ_VDUCH.SES", "MZ_DALPL.SES", "MZ_NAHRD.SES", "MZ_VYPMZ.SES", "MZ_SLDAN.SES",
    "MZ_DANFI.SES", "MZ_ZPSMM.SES", "MZ_NPPMM.SES", "MZ_ROKPO.SES", "MZ_PREMI.SES", "MZ_PODIL.SES", "MZ_DOVOL.SES",
    "MZ_PRUM1.SES", "MZ_PRUM2.SES", "MZ_PRUMC.SES", "MZ_PRUMV.SES", "MZ_PRESC.SES", "MZ_PRESO.SES", "MZ_PRUOS.SES",
    "MZ_PRUOV.SES", "MZ_PRUKZ.SES", "MZ_PRUPK.SES", "MZ_PRUOK.SES", "MZ_PRUHK.SES", "MZ_PRUTS.SES", "MZ_POCPR.SES",
    "x.x", "x.x", "MZ_VYKAZ.SES", "MZ_VYKAU.SES", "VYSTP.TXT", "MZ_Hlas.SES ", "MZ_ZDANP.SES", "MZ_LISZD.SES",
    "MZ_ZDANU.SES", "MZ_ZDANJ.SES", "MZ_ZAPOC.SES", "MZ_ZAPOV.SES", "MZ_ZAPOJ.SES", "MZ_ZAPOM.SES", "MZ_SOCDQ.SES",
    "MZ_SDQFM.SES", "MZ_SDQFJ.SES", "MZ_SOCDR.SES", "MZ_PNDFM.SES", "MZ_PNDFJ.SES", "MZ_PND95.SES", "MZ_PD95F.SES",
    "MZ_PD95J.SES", "MZ_DETIP.SES", "MZ_POTNS.SES", "MZ_LIST.SES", "MZ_LISTS.SES", "MZ_LISTZ.SES", "MZ_LISTR.SES",
    "MZ_NPROK.SES", "MZ_NPROI.SES", "MZ_NPROJ.SES", "MZ_LISTN.SES", "MZ_LISNL.SES", "MZ_LISTP.SES", "MZ_SKLPZ.SES",
    "MZ_SKLPR.SES", "MZ_SKLPO.SES", "VYPREDA.SES", "MZ_INV.SES", "MZ_KZAM.SES", "MZ_FCE.SES", "MZ_FPD.SES",
    "MZ_DOBUT.SES", "MZ_ZALOH.SES", "MZ_MimZU.SES", "MZ_MSPOL.SES", "MZ_MZLP1.SES", "MZ_MZLP2.SES", "MZ_ZDP.SES",
    "MZ_VLCI2.SES", "MZ_VLFOR.SES", "MZ_VL_VT.SES", "MZ_OPIS.SES", "VYPVMZ.SES", "MZ_UCETS.SES", "MZ_UCETM.SES",
    "MZ_UCETH.SES", "MZ_UCETP.SES", "MZ_VLZKU.SES", "MZ_SPOR.SES ", "MZ_ZMENY.SES", "MZ_NARMZ.SES", "Mz_test",
    "MZ_VLREK.SES", "RZ_ZPS12.ses", "RZ_NPP12.ses", "RZ_NPROK.SES", "RZ_NPROJ.SES", "RZ_ZDANP.SES", "RZ_LISZD.SES",
    "RZ_LISTZ.SES", "RZ_LISTR.SES", "HR_MZDA.SES", "MZ_UCERR.SES", "MZ_UCETU.SES", "RZ_FORD.SES", "RZ_SEZD.SES",
    "RZ_PODD.SES", "ODBORY.SES", "OPRAVAVZ.SES", "MZ_Hchyb.txt", "MZ_NPNAH.SES", "MIMSLEVA.SES", "MIMSLSP.SES",
    "ZMENADPC.SES", "HMZ_CHBW.TXT", "ISPPROT.SES", "ISPV.SES", "2Mz_Instr.ses", "20Mz_Instr.ses", "1Mz_Instr.ses"};

const char* const kInstructionTitle = "Instrukce pro mzd.uctarnu  4.3.1.2           ";

// Reports without a case get an empty title, which the reprint list pads to 40 blanks.
std::string MainTitle(int p) {
  switch (p) {
    case 1: return kInstructionTitle;
    case 151: return "Prohlížení protokolu chyb  4.5.4             ";
    case 152: return "Prohlížení souboru učetnictví  4.5.2.5       ";
    case 163: return "Přehled chyb DAzud";
    case 164: return "Přehled chyb ISP";
    case 165: return "Přehled chyb ISPV";
    case 166: return "Instrukce pro mzd.uctarnu  Filtr 2           ";
    case 167: return "Instrukce pro mzd.uctarnu  Filtr 20          ";
    case 168: return "Instrukce pro mzd.uctarnu  Filtr 1           ";
    default: return {};
  }
}

// Both bounds belong to a range, so {2, 2} names a single number.
bool In(int p, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& [a, b] : ranges)
    if (p >= a && p <= b) return true;
  return false;
}

// Numbers in none of the lists get 10: 152 falls in 150 to 152 and gives 7, 160 gives 8, and 163
// gives 10.
int MainFontSize(int p) {
  if (In(p, {{0, 0}, {2, 2}, {4, 9}, {16, 16}, {21, 22}, {31, 32}, {35, 37}, {44, 44}, {48, 48}, {62, 62},
             {66, 68}, {102, 102}, {150, 152}}))
    return 7;
  if (In(p, {{159, 161}})) return 8;
  if (In(p, {{46, 47}, {141, 141}})) return 9;
  if (p == 127) return 11;
  return 10;
}

// The value only appears in the catalogue text of the reprint list; RunTextReport does not use it.
// The lists do not overlap, so the order of the tests does not matter.
int MainPrintType(int p) {
  if (In(p, {{49, 50}, {54, 54}, {59, 59}, {76, 76}, {112, 115}, {140, 140}})) return 2;
  if (In(p, {{3, 3}, {46, 47}, {141, 141}, {150, 150}})) return 5;
  if (In(p, {{0, 0}, {5, 9}, {16, 16}, {21, 22}, {31, 32}, {35, 37}, {62, 62}, {66, 68}, {106, 108}})) return 107;
  if (In(p, {{4, 4}, {26, 26}, {44, 44}, {48, 48}})) return 108;
  if (In(p, {{102, 105}, {111, 111}})) return 109;
  if (p == 2) return 111;
  if (In(p, {{17, 20}, {77, 78}, {81, 81}, {126, 138}})) return 112;
  return 1;
}

// The position is p for the start numbers 401 to 410, with the file name first and the title
// second.
const std::array<std::pair<const char*, const char*>, 10> kWorkTicket = {{
    {"MZ_HSES1.SES", "Hod. mzdy zaměstnanců                      3.2.1         "},
    {"MZ_HSES2.SES", "Hod. mzdy dle nákladových středisek        3.2.2         "},
    {"MZ_HSES3.SES", "Hod. mzdy dle kalk. jednic/zakázek         3.2.3         "},
    {"MZ_UCETH.SES", "Kalkulační jednice/zakázka dle pracovníků  3.2.4         "},
    {"MZ_HSES4.SES", "Hod. mzdy dle výkonu/druhu práce           3.2.5         "},
    {"MZ_HOPIS.SES", "Opis dokladů pracovních lístků "},
    {"HMZ_OPIS.SES", "Help - text Dos Dazud "},
    {"HMZ_SAZ.SES", "Doklady pracovních lístků  "},
    {"MZ_VSTUP.TXT", "Úkolový sazebník"},
    {"HMZ_CHBW.TXT", "Přehled chyb"},
}};

void Warn(const std::string& text) { (void)core::ShowInfoBox(text, 'W'); }

// A folder of that name does not count. With the error code, a failed file query gives false
// instead of an exception.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(platform::resolve_path_case(path), ec);
}

// A missing file, an unset hook and an exception from the hook all give false, so callers have one
// kind of failure to report and the exception goes no further.
bool Show(const TextReportHooks& hooks, const TextFileRequest& request) {
  if (!Exists(request.path) || !hooks.show) return false;
  try {
    return hooks.show(request);
  } catch (...) {
    return false;
  }
}

// The width counts characters, not bytes, so titles with Czech letters stay in their columns.
// Longer text is left whole: "7" in width 3 gets two spaces in front, "1234" stays as it is.
std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t n = core::utf8_length(text);
  return n >= width ? text : std::string(width - n, ' ') + text;
}
std::string PadRight(const std::string& text, std::size_t width) {
  const std::size_t n = core::utf8_length(text);
  return n >= width ? text : text + std::string(width - n, ' ');
}

// Gives local time, or empty text when the file cannot be queried. The tm fields count months from
// 0 and years from 1900, hence the additions below.
std::string FileTimeText(const std::string& path) {
  struct stat st {};
  if (::stat(platform::resolve_path_case(path).c_str(), &st) != 0) return {};
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%d.%d.%04d %d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

// Without start parameters only the current folder and P125 are looked up, and the other folders
// keep their initial values.
TextReportFolders TextReportFoldersFromStart() {
  TextReportFolders f;
  std::error_code ec;
  f.current = fs::current_path(ec).string() + "/";
  if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    f.period_ses = sp->GetPeriodSesDir();
    f.period_data = sp->GetPeriodDataDir(0);
    f.gross_wage_ses = sp->GetGrossWageSesDir();
    f.gross_wage_data = sp->GetGrossWageDataDir();
    f.postal_ses = sp->GetPostalSesDir();
    // The pension funds keep no report folder from 2018 on; asking for it
    // would put an internal error in front of every text report.
    if (sp->GetYear() < 2018) f.fund_ses = sp->GetModuleSesDir(5);
    f.fund_archive = sp->GetModuleArchiveDir(5);
    f.payroll_win = sp->GetPayrollWinDir();
  }
  try {
    std::string text;
    double value = 0;
    if (params::CompanyParams().GetItemByKey("P125", text, value)) f.p125 = static_cast<int>(value);
  } catch (...) {
    f.p125 = 0;  // no company loaded: the accounting file is converted
  }
  return f;
}

// Month 3 gives the archive folder followed by "03/", the code, "/" and the file name.
std::string FundArchiveChoice::MonthPath(int month) const {
  return archive + TwoDigits(month) + "/" + code + "/" + file;
}
bool FundArchiveChoice::MonthExists(int month) const { return Exists(MonthPath(month)); }

// The range is tested before the arrays are indexed; a number outside it gives an entry with
// default members.
TextReportEntry MainReport(int p) {
  if (p < 0 || p >= kMainReportCount) return {};
  return {kMainFiles[static_cast<std::size_t>(p)], MainTitle(p), MainFontSize(p), MainPrintType(p)};
}

TextReportEntry WorkTicketReport(int p) {
  if (p < 0 || p >= static_cast<int>(kWorkTicket.size())) return {};
  return {kWorkTicket[static_cast<std::size_t>(p)].first, kWorkTicket[static_cast<std::size_t>(p)].second, 10, 1};
}

// Serves the start numbers 101 to 108. The same eight names stand in kMainFiles at 142 to 149, so
// 101 and 343 open the same file.
const std::vector<std::string>& LastYearReports() {
  static const std::vector<std::string> files = {"RZ_ZPS12.ses", "RZ_NPP12.ses", "RZ_NPROK.SES", "RZ_NPROJ.SES",
                                                 "RZ_ZDANP.SES", "RZ_LISZD.SES", "RZ_LISTZ.SES", "RZ_LISTR.SES"};
  return files;
}

// Serves the start numbers 451 to 453. The third name is a fallback, used when the search in
// RunTextReport finds nothing.
const std::vector<std::string>& PostalReports() {
  static const std::vector<std::string> files = {"OPISSEZ.SES", "PRIKAZP.SES", "PR.TXT"};
  return files;
}

// A position has two start numbers: 621 plus the position for the current report and 720 plus the
// position for the archive. The code is the subfolder inside an archive month, and two files can
// share it.
const std::vector<FundReport>& FundReports() {
  static const std::vector<FundReport> funds = {
      {"CPFa_1.SES", "CPFa"}, {"CPFa_2.SES", "CPFa"}, {"SPF_1.SES", "SPF"},   {"WINT_1.SES", "WINT"},
      {"CPF_1.SES", "CPF"},   {"CPF_2.SES", "CPF"},   {"KBF_1.SES", "KBF"},   {"ING_1.SES", "ING"},
      {"CSOS_1.SES", "CSOS"}, {"CPFu_1.SES", "CPFu"}, {"CPFu_2.SES", "CPFu"}, {"APF_1.SES", "APF"},
      {"ZPF_1.SES", "ZPF"},   {"AZP_1.SES", "AZP"},   {"NN_1.SES", "NN"},     {"GEN_1.SES", "GEN"},
      {"CPZ_1.SES", "CPZ"},   {"CPZ_2.SES", "CPZ"},   {"CSOP_1.SES", "CSOP"}, {"AXZ_1.SES", "AXZ"},
      {"AEPF_1.SES", "AEPF"}};
  return funds;
}

// Only the last part of the path is compared, letter case included, so the folder makes no
// difference.
bool IsScrambledReport(const std::string& file_name) {
  static const std::set<std::string> names = {"MZ_UCERR.SES", "MZ_UCETS.SES", "MZ_UCETM.SES", "MZ_UCETH.SES",
                                              "MZ_UCETN.TXT", "MZ_UCETP.SES", "MZ_UCETU.SES"};
  return names.count(fs::path(file_name).filename().string()) > 0;
}

// Kind 2 unscrambles a file whatever its name; for other kinds the name decides. A nullopt from
// the reader is passed on, and code-page conversion is not done here.
std::optional<std::vector<std::string>> ReadTextFileLines(const TextFileRequest& request) {
  auto lines = ReadTextReportBytes(request.path);
  if (lines && (request.kind == 2 || IsScrambledReport(request.path))) core::UnscrambleStringList(&*lines);
  return lines;
}

std::string MissingReportText(const std::string& path) {
  return "Sestava není vytvořena...soubor " + path + " nenalezen !!!";
}

// Show tests the file once more, so choosing a month without a report ends in the warning.
void ShowFundArchiveMonth(const FundArchiveChoice& choice, int month, const TextReportHooks& hooks) {
  const std::string path = choice.MonthPath(month);
  if (!Show(hooks, {path, 10, true, 0, 0, false}))
    Warn("Sestava fondů není zobrazit...soubor " + path + " nenalezen !!!");
}

// index is one less than n, so in start numbers the ranges are 1 to 100 for single files, 101 to
// 200 for last year, 201 to 400 for the main reports, 401 to 450 for work tickets, 451 to 500 for
// postal reports, 501 to 600 for the error file and 601 to 800 for funds. Higher numbers use the
// name. Start number 353 gives index 352 and p 152, which is MZ_UCETU.SES.
void RunTextReport(int n, const std::string& name, const TextReportFolders& f, const TextReportHooks& hooks) {
  const int index = n - 1;
  auto show_or_missing = [&](const TextFileRequest& r) {
    if (!Show(hooks, r)) Warn(MissingReportText(r.path));
  };
  if (n <= 0) {
    Warn("Neplatné spuštění programu (bez parametru)!!!");
    return;
  }
  if (index <= 99) {
    if (index == 0) {
      if (!Show(hooks, {f.current + "kmenud.txt", 12, true, 0, 0, false})) Warn("Error");
    } else if (index == 1) {
      if (!Show(hooks, {"C:\\Kovra\\2006\\MZDY\\SES8\\MZ_OPIS.SES", 12, true, 0, 0, false}))
        Warn("neco se ti nepovedlo ");
    } else if (index != 2) {
      Warn("Neplatné spuštění programu (nesprávný parametr)!!!");
    }
    return;
  }
  if (index <= 199) {
    const int p = index - 100;
    // Of the range 101 to 200 only the first eight numbers have a table entry; the rest are
    // refused before the table is read.
    if (p >= static_cast<int>(LastYearReports().size())) {
      Warn("Neplatné spuštění programu (nesprávný parametr)!!!");
      return;
    }
    show_or_missing({f.period_ses + LastYearReports()[static_cast<std::size_t>(p)], 10, true, 0, p, false});
    return;
  }
  if (index <= 399) {
    const int p = index - 200;
    if (p >= kMainReportCount) {
      Warn("Neplatné spuštění programu (nesprávný parametr)!!!");
      return;
    }
    // These four positions hold the Mz_Instr files of kMainFiles. Their request differs from the
    // other main reports in its third and fourth values.
    const bool instruction = p == 1 || (p >= 166 && p <= 168);
    // For MZ_UCETU.SES the company's P125 setting decides the third value of the request: 32, 81,
    // 82 and 84 make it false, other settings leave it true.
    const bool accounting_file_as_stored = p == 152 && (f.p125 == 32 || f.p125 == 81 || f.p125 == 82 || f.p125 == 84);
    const TextFileRequest r{f.period_ses + kMainFiles[static_cast<std::size_t>(p)], MainFontSize(p),
                            !instruction && !accounting_file_as_stored, instruction ? 2 : 0, p,
                            p == 127 || p == 160 || p == 161};
    if (!Show(hooks, r)) {
      // Position 151 is MZ_UCERR.SES. Its absence is taken to mean that no errors were found, so
      // the user gets an information box instead of a warning.
      if (p == 151)
        (void)core::ShowInfoBox("Chyby v účetním výstupu nenalezeny.", 'I');
      else
        Warn(MissingReportText(r.path));
    }
    return;
  }
  if (index <= 449) {
    const int p = index - 400;
    // The limit is the number of entries in kWorkTicket and has to change along with that table.
    if (p >= 10) {
      Warn("Neplatné spuštění programu (nesprávný parametr)!!!");
      return;
    }
    const std::string folder = p == 8 ? f.gross_wage_data : f.gross_wage_ses;
    show_or_missing({folder + kWorkTicket[static_cast<std::size_t>(p)].first, 10, true, 0, p, false});
    return;
  }
  if (index <= 499) {
    const int p = index - 450;
    if (p >= static_cast<int>(PostalReports().size())) {
      Warn("Neplatné spuštění programu (nesprávný parametr)!!!");
      return;
    }
    std::string path = f.postal_ses + PostalReports()[static_cast<std::size_t>(p)];
    // The third postal report may carry a longer name, so the folder is searched for names that
    // begin with PR and contain .TXT, in any letter case. Six characters is the length of PR.TXT
    // itself.
    if (p == 2) {
      std::error_code ec;
      std::vector<std::string> found;
      for (const auto& e : fs::directory_iterator(f.postal_ses, ec)) {
        const std::string file = e.path().filename().string();
        if (file.size() >= 6 && core::utf8_upper(file.substr(0, 2)) == "PR" &&
            core::utf8_upper(file).find(".TXT") != std::string::npos && e.is_regular_file(ec))
          found.push_back(e.path().string());
      }
      // Directory order is unspecified, so sorting makes the choice repeatable. PR.TXT comes
      // before PR01.TXT, because the dot sorts below the digits.
      std::sort(found.begin(), found.end());
      if (!found.empty()) path = found.front();
    }
    show_or_missing({path, 10, true, 0, p, false});
    return;
  }
  if (index <= 599) {
    // Every start number from 501 to 600 opens this one file.
    show_or_missing({f.period_data + "MZ_CHYBY.TXT", 10, true, 1, 0, false});
    return;
  }
  if (index <= 799) {
    // Start number 621 gives p 0 and 641 gives p 20, the last fund. Numbers 601 to 620 give a
    // negative p, which is refused further down.
    const int p = index - 620;
    const int fund_count = static_cast<int>(FundReports().size());
    if (p >= 0 && p < fund_count) {
      // A missing current fund report (N = 622 included) is told like any
      // other missing report; the program goes on.
      show_or_missing({f.fund_ses + FundReports()[static_cast<std::size_t>(p)].file, 10, true, 0, p, false});
      return;
    }
    // Archive numbers lie 99 above the current ones: 720 gives index 719, p 99 and q 0, the first
    // fund again. Numbers 642 to 719 give a negative q and are refused.
    const int q = p - 99;
    if (p < 0 || q < 0 || q >= fund_count) {
      Warn("Neplatné spuštění programu (nesprávný parametr)!!!");
      return;
    }
    const FundArchiveChoice choice{f.fund_archive, FundReports()[static_cast<std::size_t>(q)].code,
                                   FundReports()[static_cast<std::size_t>(q)].file};
    bool any = false;
    // Month 0 is tested as well, so a report under "00" counts as an archive. The loop stops at
    // the first month found.
    for (int month = 0; month <= 12 && !any; ++month) any = choice.MonthExists(month);
    if (!any) {
      Warn("Pro tento fond zatím neexistují archivní sestavy !!!");
      return;
    }
    // The hook receives the whole choice, so it can test months with MonthExists and open one
    // through ShowFundArchiveMonth.
    if (hooks.choose_month) hooks.choose_month(choice);
    return;
  }
  // Names from the command line are only ever opened as files.
  const std::string path = index <= 1000 ? f.period_ses + name : name;
  if (name.empty() || !Show(hooks, {path, 7, true, 0, 0, false})) Warn("Takový parametr nelze použít !!!");
}

// ---- the reprint list ---------------------------------------------------------------

namespace {
bool IsReportFile(const std::string& file) {
  const std::string upper = core::utf8_upper(fs::path(file).extension().string());
  return upper == ".SES" || upper == ".TXT";
}
}  // namespace

// A missing folder adds nothing. The text is the upper-case file name with the folder in brackets,
// a form that OtherReportPath takes apart and BuildReprintList compares, so the three have to
// change together. The path keeps the name as it is on disk.
void AddFolderReports(const std::string& folder, std::vector<ReprintLine>& others) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec) && IsReportFile(e.path().filename().string()))
      files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  for (const std::string& file : files)
    others.push_back({core::utf8_upper(file) + "(" + folder + ")", true, 0, folder + file});
}

// "MZ_A.SES(/data/ses/)" gives "/data/ses/MZ_A.SES". The first opening and the last closing
// bracket are used, so the folder may contain brackets itself. A line without such a pair gives an
// empty path.
std::string OtherReportPath(const std::string& line) {
  const std::size_t open = line.find('(');
  const std::size_t close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  return line.substr(open + 1, close - open - 1) + line.substr(0, open);
}

// Mode 'A' lists the payroll reports, and any other mode the work tickets. The caller's
// extra_folders is changed too, as its empty entries are removed.
ReprintList BuildReprintList(char mode, const TextReportFolders& f, std::vector<std::string>& extra_folders) {
  ReprintList list;
  // Going from the end, an erase shifts only entries already handled. It also means that the files
  // of the last extra folder come first in the list.
  for (std::size_t i = extra_folders.size(); i-- > 0;) {
    if (extra_folders[i].empty()) {
      extra_folders.erase(extra_folders.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    AddFolderReports(extra_folders[i], list.others);
  }
  AddFolderReports(f.period_ses, list.others);
  const bool payroll = mode == 'A';
  // This is the start number of position 0, so base plus p can be given to RunTextReport: payroll
  // position 3 becomes 204.
  list.base = payroll ? 201 : 401;
  list.label = payroll ? "Složka pro vyhledání mzdových sestav :" + f.period_ses
                       : "Složka pro vyhledání sestav DAZUD:" + f.gross_wage_ses;
  const int count = payroll ? kMainReportCount : static_cast<int>(kWorkTicket.size());
  for (int p = 0; p < count; ++p) {
    const TextReportEntry e = payroll ? MainReport(p) : WorkTicketReport(p);
    const std::string folder = payroll ? f.period_ses : (p == 9 ? f.gross_wage_data : f.gross_wage_ses);
    ReprintLine line;
    line.number = list.base + p;
    line.path = folder + e.file;
    line.text = PadLeft(std::to_string(p), 3) + ":" + PadRight(e.title, 40) + " " + PadRight(e.file, 13) +
                " Typ Tisku:" + PadLeft(std::to_string(e.print_type), 3);
    if (Exists(line.path)) {
      line.text += " Vytvořeno : " + FileTimeText(line.path);
      line.checked = true;
      // The text has to match the form AddFolderReports builds, or nothing would be removed. It
      // names the period folder, so files of the same name from other folders stay in the list.
      const std::string upper = core::utf8_upper(e.file) + "(" + f.period_ses + ")";
      std::erase_if(list.others, [&](const ReprintLine& o) { return o.text == upper; });
    }
    list.catalogue.push_back(std::move(line));
  }
  return list;
}

// A missing file gives an empty list. Blank lines come back as empty strings, which
// BuildReprintList drops.
std::vector<std::string> LoadPrintavoFolders(const std::string& payroll_win) {
  std::vector<std::string> folders;
  std::ifstream in(platform::resolve_path_case(payroll_win + "Printavo.INI"), std::ios::binary);
  std::string line;
  while (in && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    folders.push_back(core::ToUtf8(core::CodeTable::Windows1250, line));
  }
  return folders;
}

// Writes the form LoadPrintavoFolders reads: one folder a line, in Windows-1250, each ended by CR
// LF. An empty list leaves an empty file.
void SavePrintavoFolders(const std::string& payroll_win, const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) text += core::FromUtf8(core::CodeTable::Windows1250, folder) + "\r\n";
  std::error_code ec;
  // The folder is created before the file is written into it; one that already exists is no error.
  fs::create_directories(payroll_win, ec);
  (void)platform::write_file_atomically(payroll_win + "Printavo.INI", std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace pel::printtemplates
