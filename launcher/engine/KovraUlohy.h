#pragma once
// The applications of the suite (tasks) by kind number 0-19: the kind's key
// name, its folders, program file, parameter file and flags, and the
// application object every installed task owns, which copies and deletes the
// application's folders of one company-year.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::launcher {

using base::TParamSpust_obj;

inline constexpr int kKindCount = 20;

struct TKovraKindRow {
  const char* key;             // by which tasks are found
  const char* module_folder;   // below the company and program year folders
  const char* program_folder;  // below the program year folder (or a file name)
  const char* program_file;
  const char* short_name;      // the batch file's name
  const char* param_file;      // the module's parameter file or word
  bool S;  // company 0 carries its "0" suffix up to 2010
  bool W;  // a window program: no console lock at start
  bool P;  // offered in past years
};

// The row of a kind 0-19; std::out_of_range for any other.
[[nodiscard]] const TKovraKindRow& KindRow(int kind);
// The kind whose key name equals the text (case-insensitive); -1 when none.
[[nodiscard]] int KindOfKey(std::string_view key);

// The folder in which the installation test looks for the kind's program
// file in the given year.
[[nodiscard]] std::string KindProgramFolder(const TParamSpust_obj& sp, int kind);
// The program file the installation test looks for: the kind's own, or from
// 2019 that of the window successor (15 for 0, 17 for 1).
[[nodiscard]] std::string KindProgramFile(const TParamSpust_obj& sp, int kind);

// The application object of a task. The launcher calls none of the
// operations; they copy a company's data of one application to another
// company-year and remove it. Every one answers true on success.
class TUloha_obj {
 public:
  explicit TUloha_obj(int kind = 255) : kind_(kind) {}
  virtual ~TUloha_obj() = default;
  TUloha_obj(const TUloha_obj&) = delete;
  TUloha_obj& operator=(const TUloha_obj&) = delete;

  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] std::uint8_t DeleteOption() const { return delete_option_; }
  [[nodiscard]] bool PerPeriod() const { return per_period_; }

  virtual bool CopyProgramFolder(const TParamSpust_obj& source, const TParamSpust_obj& target);
  virtual bool CopyDataFolder(const TParamSpust_obj& source, const TParamSpust_obj& target);
  virtual bool CopyTablesFolder(const TParamSpust_obj& source, const TParamSpust_obj& target);
  virtual bool CopyReportsFolder(const TParamSpust_obj& source, const TParamSpust_obj& target);
  virtual bool CopyArchiveFolder(const TParamSpust_obj& source, const TParamSpust_obj& target);
  virtual bool CopyAll(const TParamSpust_obj& source, const TParamSpust_obj& target);
  virtual bool DeleteDataFolder(const TParamSpust_obj& sp);
  virtual bool DeleteTablesFolder(const TParamSpust_obj& sp);
  virtual bool DeleteReportsFolder(const TParamSpust_obj& sp);
  virtual bool DeleteArchiveFolder(const TParamSpust_obj& sp);
  virtual bool DeleteAll(const TParamSpust_obj& sp);
  // 0 done, 2 failed.
  virtual int CopyAsNewCompany(const TParamSpust_obj& source, const TParamSpust_obj& target);

 protected:
  int kind_;
  std::uint8_t delete_option_ = 0;
  bool per_period_ = true;
};

// Where an operation is done per period: first on the start parameters as
// passed, then on working copies with the same roots, year and company for
// the current month in IN (when the current state is OUT), each earlier
// month in OUT and IN (or OUT only), and month 0 last when asked. The first
// failure ends it with false.
enum class PeriodScope : std::uint8_t { All, EarlierOut };
[[nodiscard]] bool ForEachPeriod(const TParamSpust_obj& sp, PeriodScope scope, bool with_month0,
                                 const std::function<bool(const TParamSpust_obj&)>& action);

// The console payroll (kind 0): from 2008 its data, table, report and
// accounting folders go period by period.
class TMzdy_obj : public TUloha_obj {
 public:
  TMzdy_obj() : TUloha_obj(0) {}
  bool CopyDataFolder(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool CopyTablesFolder(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool CopyReportsFolder(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool CopyArchiveFolder(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool CopyAll(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool DeleteDataFolder(const TParamSpust_obj& sp) override;
  bool DeleteTablesFolder(const TParamSpust_obj& sp) override;
  bool DeleteReportsFolder(const TParamSpust_obj& sp) override;
  bool DeleteArchiveFolder(const TParamSpust_obj& sp) override;
  bool DeleteAll(const TParamSpust_obj& sp) override;
  int CopyAsNewCompany(const TParamSpust_obj& source, const TParamSpust_obj& target) override;

 private:
  // Copies (target given) or deletes (no target) one folder per period.
  bool Periodic(const TParamSpust_obj& source, const TParamSpust_obj* target,
                std::string (*folder)(const TParamSpust_obj&), PeriodScope scope, bool with_month0);
};

// The personnel records (kind 2): nothing happens where the company has no
// personnel folder.
class TPers_obj : public TUloha_obj {
 public:
  TPers_obj() : TUloha_obj(2) {}
  bool CopyProgramFolder(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool CopyArchiveFolder(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool CopyAll(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool DeleteDataFolder(const TParamSpust_obj& sp) override;
  bool DeleteTablesFolder(const TParamSpust_obj& sp) override;
  bool DeleteReportsFolder(const TParamSpust_obj& sp) override;
  bool DeleteArchiveFolder(const TParamSpust_obj& sp) override;
  bool DeleteAll(const TParamSpust_obj& sp) override;
};

// The payroll program (kind 15): the payroll and the personnel together.
class TPelmora_obj : public TUloha_obj {
 public:
  TPelmora_obj() : TUloha_obj(15) {}
  bool CopyProgramFolder(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool CopyAll(const TParamSpust_obj& source, const TParamSpust_obj& target) override;
  bool DeleteAll(const TParamSpust_obj& sp) override;
  int CopyAsNewCompany(const TParamSpust_obj& source, const TParamSpust_obj& target) override;

 private:
  TMzdy_obj payroll_;
  TPers_obj personnel_;
};

// The application object of a kind.
[[nodiscard]] std::unique_ptr<TUloha_obj> CreateUlohaObject(int kind);

// The installed file of a documented program path ("…/MZDY/WIN/Pelmora.exe"),
// found through base/process/program_files; empty when it is not installed.
[[nodiscard]] std::string InstalledProgramFile(const std::string& documented_path);

// Copies every file of a folder into another (made when missing); true when
// the source folder does not exist.
[[nodiscard]] bool CopyFolderFiles(const std::string& source, const std::string& target);
// The same for the whole tree below the folder (links are not followed).
[[nodiscard]] bool CopyFolderTree(const std::string& source, const std::string& target);
// Deletes the files of a folder and the folder; true only when both went
// (or the folder was not there).
[[nodiscard]] bool RemoveFolderWithFiles(const std::string& folder);

}  // namespace pel::launcher
