#pragma once
// The module's own employee list HMZ_MZDY.DTX (127-byte records, no label;
// the export writes one such file per workplace) and its two
// record-number indexes HMZ_PLC.IDX and HMZ_PLU.IDX (585-byte entries: a
// personal number, a count and 145 record numbers of the employee's
// tickets; the entry of the employee whose HMZ18 is P is record P), with
// the loading and saving of one employee's tickets through them, and the
// hourly figures the export computes from the master data.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "worktickets/files/tickets.h"
#include "worktickets/files/wt_file.h"

namespace pel::payrolldata {
class TExtObjectListZarucMzd;
}

namespace pel::worktickets {

inline constexpr std::size_t kEmployeeRecordLength = 127;
inline constexpr std::size_t kIndexRecordLength = 585;
inline constexpr std::size_t kIndexSlots = 145;
inline constexpr std::size_t kEmployeeNameWidth = 22;
inline constexpr std::int32_t kEmployeeRecordMark = -99;
inline constexpr const char* kEmployeeListFileName = "HMZ_MZDY.DTX";
inline constexpr const char* kTimeIndexFileName = "HMZ_PLC.IDX";
inline constexpr const char* kPieceIndexFileName = "HMZ_PLU.IDX";

// One employee of the module (amounts and hours in hundredths).
struct Type_DazudNdx_obj {
  std::int32_t Department = 0;          // HMZ01
  std::int32_t PersonalNumber = 0;      // HMZ02
  std::string Name;                     // HMZ03, UTF-8, up to 22 characters
  std::int32_t PersonalEvaluation = 0;  // HMZ04
  std::int32_t CostCentre = 0;          // HMZ05
  std::uint8_t WageSystem = 0;          // HMZ06
  std::uint8_t TariffGrade = 0;         // HMZ07
  std::uint8_t BirthYear = 0;           // HMZ08
  std::uint8_t WorkStatus = 0;          // HMZ09
  std::uint8_t Category = 0;            // HMZ10
  std::uint8_t Cancelled = 0;           // HMZ11
  std::int32_t HourlyWage = 0;          // HMZ12
  std::uint8_t TimeTickets = 0;         // HMZ13
  std::uint8_t PieceTickets = 0;        // HMZ14
  std::uint8_t ThirdCount = 0;
  std::int32_t AverageEarnings = 0;     // HMZ16
  std::uint16_t FilePosition = 0;
  std::uint16_t IndexPosition = 0;      // HMZ18
  std::int32_t DailyHours = 0;          // HMZ19
  std::int32_t EmployeeId = 0;
  std::int32_t Mark = 0;                // the first four bytes of the file record

  // HMZ99: "ZRUŠEN" for a cancelled employee.
  [[nodiscard]] std::string CancelledText() const { return Cancelled == 1 ? "ZRUŠEN" : ""; }
  [[nodiscard]] Bytes ToRecord() const;
  [[nodiscard]] static Type_DazudNdx_obj FromRecord(const std::uint8_t* record);
  bool operator==(const Type_DazudNdx_obj&) const = default;
};

class TExtObjectListDazudNda {
 public:
  TExtObjectListDazudNda() = default;
  // Loads the file (created empty when missing); a piece of a record at
  // the end is read as a zero record. Returns 0.
  int LoadIndexFile(const std::string& path);
  [[nodiscard]] const std::string& FileName() const { return path_; }
  [[nodiscard]] std::vector<Type_DazudNdx_obj>& Records() { return records_; }
  [[nodiscard]] const std::vector<Type_DazudNdx_obj>& Records() const { return records_; }
  [[nodiscard]] Type_DazudNdx_obj* FindByPersonalNumber(std::int32_t personal_number);
  // Rewrites the file whole. A write that does not get through is reported
  // ("Nelze uložit seznam zaměstnanců ...", an error) and gives false; the
  // file then keeps its former content.
  bool SaveAll() const;
  // The export's protocol view of every record.
  [[nodiscard]] std::vector<std::string> DumpAsText() const;

 private:
  std::string path_;
  std::vector<Type_DazudNdx_obj> records_;
};

struct Type_DazudIdx_obj {
  std::int32_t PersonalNumber = 0;
  std::uint8_t Count = 0;
  std::array<std::int32_t, kIndexSlots> Slots{};  // Slots[i] is slot i + 1
  std::int32_t Position = 0;   // record number in the index file (memory only)
  bool Changed = false;        // memory only

  [[nodiscard]] Bytes ToRecord() const;
  [[nodiscard]] static Type_DazudIdx_obj FromRecord(const std::uint8_t* record);
};

// One index, kind 'c' (time tickets, HMZ13) or 'u' (piece tickets, HMZ14).
class TExtObjectListDazudIdx {
 public:
  TExtObjectListDazudIdx(std::string path, char kind) : path_(std::move(path)), kind_(kind) {}

  // Loads the entries of the employees of the list: 0 loaded, 8 no index
  // file, 4 no employees or a damaged index (with the module's messages).
  // After a 4 for a damaged index the entries must not be saved:
  // IsDamaged() answers true and SaveAll refuses.
  int LoadFromEmployeeList(TExtObjectListDazudNda* employees);
  [[nodiscard]] bool IsDamaged() const { return damaged_; }
  [[nodiscard]] std::vector<Type_DazudIdx_obj>& Entries() { return entries_; }
  [[nodiscard]] Type_DazudIdx_obj* FindByPersonalNumber(std::int32_t personal_number);
  // Writes the changed entries (each count recomputed from its slots; an
  // entry at position 0 is appended) and, when any was written, saves the
  // employee list with the new positions and counts. False when the index
  // is damaged or a write failed (reported).
  bool SaveAll();

 private:
  std::string path_;
  char kind_;
  bool damaged_ = false;
  TExtObjectListDazudNda* employees_ = nullptr;
  std::vector<Type_DazudIdx_obj> entries_;
};

// One employee's tickets of a ticket file through its index entry (kinds
// 0 and 1 of the module): the records of his slots that carry his number.
[[nodiscard]] std::vector<Type_HCUM_obj> LoadEmployeeTickets(const std::string& ticket_path,
                                                            const TWtLabel& label, char kind,
                                                            TExtObjectListDazudIdx& index,
                                                            std::int32_t personal_number);
// Stores the employee's non-empty tickets into his slots (a free slot
// takes a record appended at the end), clears the slots behind, and saves
// the index. More than 145 tickets, or no index entry, is refused with
// the module's message and changes no file.
bool SaveEmployeeTickets(const std::string& ticket_path, const TWtLabel& label, char kind,
                         TExtObjectListDazudIdx& index, std::int32_t personal_number,
                         const std::vector<Type_HCUM_obj>& tickets, std::uint8_t user_byte);

// SaveEmployeeTickets while no other user saves into the ticket file: under
// the file's save lock the employee list and the index are read afresh
// (into `employees` and `index`), so what other users saved meanwhile for
// other employees stays (records of `employees` may move in memory when
// others added employees). A save lock not had within a few seconds refuses
// the save with a message, the files unchanged. The caller holds the
// employee's edit lock, so nobody else changed his tickets.
bool SaveEmployeeTicketsShared(const std::string& ticket_path, const TWtLabel& label, char kind,
                               TExtObjectListDazudNda& employees, TExtObjectListDazudIdx& index,
                               std::int32_t personal_number, const std::vector<Type_HCUM_obj>& tickets,
                               std::uint8_t user_byte);

// The master data the export turns into the module's hourly figures.
struct TExportMasterData {
  std::uint8_t WageSystem = 0;      // Y4c
  std::uint8_t Category = 0;        // Y1c
  double TariffWage = 0;            // Y12a
  double PersonalEvaluation = 0;    // Y12b
  double WeeklyHours = 0;           // Y5a (a)
  double StatutoryWeeklyHours = 0;  // Y5b (b)
  double ScheduleFullHours = 0;     // Hplny of the employee's schedule
  double CompanyWeeklyHours = 0;    // the company's weekly working time
  // The rest of the export's record.
  std::int32_t Department = 0;       // Y1b
  std::int32_t PersonalNumber = 0;   // Y1a
  std::string Name{};                // Jmeno
  std::int32_t EmployeeId = 0;       // Y1e
  std::int32_t CostCentre = 0;       // Y59b
  std::uint8_t TariffGrade = 0;      // Y4b
  std::int32_t BirthYear = 0;        // Y2c
  std::uint8_t WorkStatus = 0;       // Y10d
  std::uint8_t Cancelled = 0;        // the master record's cancellation byte
  double AverageEarnings = 0;        // Y38c, crowns an hour
  // What the guaranteed-wage raise of the average reads.
  std::uint8_t ActivityKind = 0;     // Y3f
  std::uint8_t ActivitySpec = 0;     // Y3e
  std::uint8_t GuaranteedGroup = 0;  // the tariff class of the guaranteed-wage groups
  std::uint8_t Pensioner = 0;
};

struct TExportWages {
  bool Ok = true;
  std::string Message;
  std::int32_t HourlyWage = 0;          // HMZ12, hundredths
  std::int32_t PersonalEvaluation = 0;  // HMZ04, hundredths
  std::int32_t DailyHours = 0;          // HMZ19, hundredths
};

// HMZ12, HMZ04 and HMZ19 from the master data and the month's working
// days. Every monthly wage is divided by the month's hours, weekly hours
// × working days / 5.
[[nodiscard]] TExportWages ComputeExportWages(const TExportMasterData& master, int working_days);

// The company values the export's records take.
struct TExportCompany {
  int WorkingDays = 0;  // P099
  bool WageClassification = false;
  int Year = 0;
};

struct TExportRecordResult {
  bool Accepted = false;
  // The refusal, or warnings of an accepted record ("\r" between two).
  std::string Message;
  Type_DazudNdx_obj Record;
};

// The export's record of one employee at `sequence` (his HMZ18): the
// master data, the hourly figures above, and the average earnings HMZ16
// raised to his guaranteed wage from `guaranteed` (with a warning), or a
// warning that his guaranteed-wage group is not filled in properly.
[[nodiscard]] TExportRecordResult FillWorkTicketIndexRecord(const TExportMasterData& master,
                                                            const TExportCompany& company, std::uint16_t sequence,
                                                            const payrolldata::TExtObjectListZarucMzd* guaranteed);

}  // namespace pel::worktickets
