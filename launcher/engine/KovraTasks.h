#pragma once
// The installed tasks, companies, years and disks of the suite, discovered
// from its folder tree: a disk (suite root) holds years, a year holds the
// company numbers with at least one installed task, and each task carries a
// summary of its company read from its parameter file and the logged-in
// user's rights for it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "launcher/engine/KovraUlohy.h"

namespace pel::params {
class TExtObjectListWright;
}

namespace pel::launcher {

class TExtObjectListRevWRight;

// Task record statuses.
inline constexpr std::uint8_t kTaskIdentified = 0;   // company ID present
inline constexpr std::uint8_t kTaskNoCompanyId = 1;  // parameters read
inline constexpr std::uint8_t kTaskUnusedFolder = 2;
inline constexpr std::uint8_t kTaskNoParamFile = 3;
inline constexpr std::uint8_t kTaskUnreadable = 4;
inline constexpr std::uint8_t kTaskWrongSize = 6;
inline constexpr std::uint8_t kTaskNotMulti = 7;

struct TKovraTaskRecord {
  std::uint8_t status = kTaskUnusedFolder;
  std::string name;   // company name, or the status message
  std::string plant;
  std::uint8_t month = 0;
  std::uint16_t year = 0;
  std::uint8_t state = 1;  // 1 IN, 2 OUT, 3 IPE
  std::string letter = "A";
  std::int32_t company_id = 0;
  std::uint8_t division = 0;
  std::uint8_t variant = 0;
  std::int16_t rights = 0;  // -1: no rights record
  std::uint8_t no_pre = 1;
  std::uint8_t read_kind = 0;
  bool operator==(const TKovraTaskRecord&) const = default;
};

// The record of a kind 0, 1, 2 or 18 read from the parameter file of the
// start parameters' company-year.
[[nodiscard]] TKovraTaskRecord ReadTaskCompany(int kind, const TParamSpust_obj& sp);
// The line shown for a task.
[[nodiscard]] std::string TaskDisplayText(const TKovraTaskRecord& record, bool with_period);
// Name, plant, period, letter, company ID, division and variant.
void CopyCompanyFields(TKovraTaskRecord& target, const TKovraTaskRecord& source);
// The kinds tried in a year, in display order.
[[nodiscard]] const std::vector<int>& KindListOfYear(int year);
// The years (ascending, as text) whose folder "Kovra/<year>" exists below the
// root: from 2003 for a bare drive root, else from 2017, up to 2026.
[[nodiscard]] std::vector<std::string> ListYearFolders(const std::string& root);
// The drive letter of a suite root in the start codes: the letter the drive
// settings map to the root, else 'C' (a started program maps the letter of
// its start code to its own suite root).
[[nodiscard]] char SuiteDriveLetter(const std::string& program_root);
// The eight-digit company ID and three-digit division.
[[nodiscard]] std::string CompanyKeyOf(const TKovraTaskRecord& record);

// Writes the user into the company parameters of a task of kind 0, 1, 15 or
// 17 before it starts (the accountant byte, for the payroll of 2026 also the
// clerk's names and telephone). False, with the file as it was, otherwise.
struct TStampUser {
  std::int32_t id = 0;
  std::string first, last, phone;
};
[[nodiscard]] bool StampUserIntoParams(int kind, const TParamSpust_obj& sp, const TStampUser& user);

class Type_KovraInstUloha_obj {
 public:
  Type_KovraInstUloha_obj(std::shared_ptr<TParamSpust_obj> sp, const TKovraTaskRecord& record, int kind);
  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] TParamSpust_obj& StartParams() const { return *sp_; }
  [[nodiscard]] const std::shared_ptr<TParamSpust_obj>& SharedStartParams() const { return sp_; }
  [[nodiscard]] std::string KeyName() const { return KindRow(kind_).key; }
  [[nodiscard]] const TKovraTaskRecord& GetRecord() const { return record_; }
  void SetRecord(const TKovraTaskRecord& r) { record_ = r; }
  [[nodiscard]] std::string CompanyKey() const { return CompanyKeyOf(record_); }
  [[nodiscard]] bool HasCompany() const { return record_.status == kTaskIdentified; }
  [[nodiscard]] char TaskLetter() const { return kind_ == 2 ? 'P' : 'M'; }
  void AdjustState();
  [[nodiscard]] std::string TextWithPeriod();
  [[nodiscard]] std::string Text() const { return TaskDisplayText(record_, false); }
  [[nodiscard]] std::int16_t Rights() const { return record_.rights; }
  void SetRights(std::int16_t r) { record_.rights = r; }
  [[nodiscard]] bool NoPre() const { return record_.no_pre != 0; }
  void SetNoPre(bool v) { record_.no_pre = v ? 1 : 0; }
  [[nodiscard]] std::string BatchFilePath() const;
  [[nodiscard]] TUloha_obj& Application() const { return *application_; }

 private:
  std::shared_ptr<TParamSpust_obj> sp_;
  int kind_;
  TKovraTaskRecord record_;
  std::unique_ptr<TUloha_obj> application_;
};

// What the installation test knows of a year's program folders; one per
// discovery so that the program files are looked at once per year, not once
// per company.
class TProgramFileCache;

class TEOL_KovraInstUloha {
 public:
  TEOL_KovraInstUloha() = default;
  // Fills the list with the installed tasks of the company-year.
  TEOL_KovraInstUloha(const std::shared_ptr<TParamSpust_obj>& sp, bool all_tasks, TProgramFileCache* cache = nullptr);

  // Whether the kind is installed for the start parameters; the record then.
  [[nodiscard]] bool IsInstalled(const TParamSpust_obj& sp, int kind, TKovraTaskRecord& record,
                                 TProgramFileCache* cache = nullptr);
  [[nodiscard]] int Count() const { return static_cast<int>(tasks_.size()); }
  [[nodiscard]] Type_KovraInstUloha_obj* TaskAt(int index) const;
  [[nodiscard]] Type_KovraInstUloha_obj* FindByKey(const std::string& key) const;
  [[nodiscard]] Type_KovraInstUloha_obj* FindByKind(int kind) const;
  [[nodiscard]] const TKovraTaskRecord& PayrollRecord() const { return payroll_; }
  void FillGrossCompanyFromPayroll(Type_KovraInstUloha_obj& task) const;

 private:
  std::vector<std::unique_ptr<Type_KovraInstUloha_obj>> tasks_;
  TKovraTaskRecord payroll_{0, "", "", 0, 0, 0, "", 0, 0, 0, 0, 0, 0};
  bool all_tasks_ = false;
};

class Type_KovraMulti_obj {
 public:
  Type_KovraMulti_obj(const std::shared_ptr<TParamSpust_obj>& sp, bool all_tasks, TProgramFileCache* cache = nullptr)
      : tasks_(sp, all_tasks, cache) {}
  [[nodiscard]] TEOL_KovraInstUloha& Tasks() { return tasks_; }
  [[nodiscard]] const TEOL_KovraInstUloha& Tasks() const { return tasks_; }
  [[nodiscard]] TParamSpust_obj* StartParams() const;
  [[nodiscard]] int Number() const;
  // Re-reads the task of the kind (0, 1, 2, 15, 17, 18); changed when its
  // record differs now.
  void RefreshTask(int kind, bool& changed);

 private:
  TEOL_KovraInstUloha tasks_;
};

class Type_KovraRok_obj {
 public:
  Type_KovraRok_obj(const std::string& program_root, bool all_tasks, int year, const std::string& data_root,
                    TProgramFileCache* cache = nullptr);
  [[nodiscard]] int Count() const { return static_cast<int>(multis_.size()); }
  [[nodiscard]] Type_KovraMulti_obj* MultiAt(int index) const;
  [[nodiscard]] Type_KovraMulti_obj* FindMulti(int company) const;
  [[nodiscard]] int Year() const { return year_; }
  [[nodiscard]] Type_KovraInstUloha_obj* FindTask(const std::string& key, int company) const;
  [[nodiscard]] std::string TaskText(const std::string& key, int company) const;

 private:
  int year_;
  std::vector<std::unique_ptr<Type_KovraMulti_obj>> multis_;
};

class Type_KovraDisk_obj {
 public:
  // The years of the root (one year, or all when 0); empty when none holds a
  // company.
  Type_KovraDisk_obj(const std::string& program_root, const std::string& data_root, int year);
  [[nodiscard]] int Count() const { return static_cast<int>(years_.size()); }
  [[nodiscard]] Type_KovraRok_obj* YearAt(int index) const;
  [[nodiscard]] Type_KovraRok_obj* FindYear(int year) const;
  // Adds an older year on demand; nullptr when it holds no company.
  Type_KovraRok_obj* AddYear(int year);
  // The year read again from its folders, with the user's rights: the
  // companies a program created or removed and the periods it moved since.
  // Pointers into the year read before die; nullptr when it holds no company
  // any more.
  Type_KovraRok_obj* ReloadYear(int year, std::int32_t user, params::TExtObjectListWright* rights,
                                std::uint8_t account_type, TExtObjectListRevWRight* revisions);
  [[nodiscard]] const std::string& ProgramRoot() const { return program_root_; }
  [[nodiscard]] const std::string& DataRoot() const { return data_root_; }
  // The user's rights of every task (the rights list already filtered to the
  // user or holding all users). A task of a revised kind on a company number
  // the user's revisions do not name gets no rights.
  void AssignRights(std::int32_t user, params::TExtObjectListWright* rights, std::uint8_t account_type,
                    TExtObjectListRevWRight* revisions = nullptr);
  void AssignRightsForYear(std::int32_t user, params::TExtObjectListWright* rights, int year,
                           std::uint8_t account_type);
  // Every company once (payroll, gross wages or personnel task with an
  // identified company), taken from the latest year that has it.
  [[nodiscard]] std::vector<Type_KovraInstUloha_obj*> BuildCompanyList() const;
  // The kinds installed anywhere for the record's company ID and division.
  void MarkCompanyKinds(const TKovraTaskRecord& record, std::array<bool, kKindCount>& flags) const;

 private:
  void AssignRightsOfYear(Type_KovraRok_obj& year, std::int32_t user, params::TExtObjectListWright* rights,
                          std::uint8_t account_type, TExtObjectListRevWRight* revisions);
  std::string program_root_;
  std::string data_root_;
  std::vector<std::unique_ptr<Type_KovraRok_obj>> years_;
};

class TEOL_KovraDisk {
 public:
  explicit TEOL_KovraDisk(int year) : year_(year) {}
  // True when the suite was found below the root and had at least one year.
  bool AddDisk(const std::string& program_root, const std::string& data_root);
  [[nodiscard]] int Count() const { return static_cast<int>(disks_.size()); }
  [[nodiscard]] Type_KovraDisk_obj* FindDisk(const std::string& program_root) const;

 private:
  int year_;
  std::vector<std::unique_ptr<Type_KovraDisk_obj>> disks_;
};

}  // namespace pel::launcher
