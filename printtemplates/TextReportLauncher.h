#pragma once
// The launcher of the character-mode reports and text protocols: a number
// names a report of the catalogue (payroll, last year's, work-ticket wages,
// postal, the error protocol, the pension funds and their archive) or a
// file; the launcher finds the file, chooses font, conversion and kind and
// hands it to the text viewer, or tells why there is nothing to show. The
// month choice of archived fund reports and the reprint list are built
// here as data; their windows only show it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printtemplates/TextReport.h"

namespace pel::printtemplates {

// Where the reports lie (each folder ending with a separator) and the one
// company parameter the launcher reads.
struct TextReportFolders {
  std::string current;          // the working folder ("kmenud.txt")
  std::string period_ses;       // the period's report folder
  std::string period_data;      // the period's data folder
  std::string gross_wage_ses;   // work-ticket wage reports
  std::string gross_wage_data;  // work-ticket wage data
  std::string postal_ses;
  std::string fund_ses;      // current fund reports
  std::string fund_archive;  // archived fund reports: month/code/file
  std::string payroll_win;   // Printavo.INI
  int p125 = 0;              // company parameter P125
};
// The folders of the started program (empty texts without start-up).
[[nodiscard]] TextReportFolders TextReportFoldersFromStart();

// One file to show: kind 0 report, 1 warning, 2 instruction.
struct TextFileRequest {
  std::string path;
  int font_size = 10;
  bool convert = true;
  int kind = 0;
  int position = 0;
  bool bold = false;
};

// The archived reports of one fund.
struct FundArchiveChoice {
  std::string archive;
  std::string code;
  std::string file;
  // archive + two-digit month + "/" + code + "/" + file.
  [[nodiscard]] std::string MonthPath(int month) const;
  [[nodiscard]] bool MonthExists(int month) const;
};

struct TextReportHooks {
  // Shows one file (the viewer); false when it could not be shown.
  std::function<bool(const TextFileRequest&)> show;
  // Opens the month choice of a fund's archive.
  std::function<void(const FundArchiveChoice&)> choose_month;
};

// The catalogue.
inline constexpr int kMainReportCount = 169;
struct TextReportEntry {
  std::string file;
  std::string title;
  int font_size = 10;
  int print_type = 1;
};
[[nodiscard]] TextReportEntry MainReport(int position);
[[nodiscard]] TextReportEntry WorkTicketReport(int position);  // 0..9
[[nodiscard]] const std::vector<std::string>& LastYearReports();
[[nodiscard]] const std::vector<std::string>& PostalReports();
struct FundReport {
  std::string file;
  std::string code;
};
[[nodiscard]] const std::vector<FundReport>& FundReports();

// True for the reports stored with the program's character substitution.
[[nodiscard]] bool IsScrambledReport(const std::string& file_name);

// The stored lines of a file for the viewer, unscrambled where they are
// stored so (instructions, the accounting-output reports); nullopt when the
// file cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> ReadTextFileLines(const TextFileRequest& request);

// "Sestava není vytvořena...soubor " + path + " nenalezen !!!"
[[nodiscard]] std::string MissingReportText(const std::string& path);

// Shows report number n (or the given name or path); every refusal is a
// message box. Never ends the program.
void RunTextReport(int n, const std::string& name, const TextReportFolders& folders, const TextReportHooks& hooks);
inline void RunTextReportNumber(int n, const TextReportFolders& folders, const TextReportHooks& hooks) {
  RunTextReport(n, {}, folders, hooks);
}

// Shows an archived fund report of the month; on failure the fund message.
void ShowFundArchiveMonth(const FundArchiveChoice& choice, int month, const TextReportHooks& hooks);

// ---- the reprint list ---------------------------------------------------------------
struct ReprintLine {
  std::string text;
  bool checked = false;  // the file exists (catalogue) or always (others)
  int number = 0;        // the launcher number (catalogue lines)
  std::string path;      // the file (other found reports)
};
struct ReprintList {
  std::string label;
  int base = 201;
  std::vector<ReprintLine> catalogue;
  std::vector<ReprintLine> others;
};
// mode 'A' payroll reports, any other letter work-ticket wage reports.
[[nodiscard]] ReprintList BuildReprintList(char mode, const TextReportFolders& folders,
                                           std::vector<std::string>& extra_folders);
// The other found reports of one folder, added to the list.
void AddFolderReports(const std::string& folder, std::vector<ReprintLine>& others);
// The path an other-report line names: the part between "(" and ")"
// followed by the name before "(".
[[nodiscard]] std::string OtherReportPath(const std::string& line);
// The additional search folders (Printavo.INI); errors leave the list empty
// or the file as it was.
[[nodiscard]] std::vector<std::string> LoadPrintavoFolders(const std::string& payroll_win);
void SavePrintavoFolders(const std::string& payroll_win, const std::vector<std::string>& folders);

}  // namespace pel::printtemplates
