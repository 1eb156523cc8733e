#pragma once
// The period data files as the computation console opens them: where they
// lie (from the start parameters of the run), how they are opened through
// the file layer, how a record is read and written by number, and the file
// labels of record 0.
//
// The master file is opened for the whole action; the others per task.
// Every read and write is checked: a record that cannot be read or written
// as the layout says ends the run with TGorvaxFileError naming the file.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/PeriodRecords.h"
#include "kontroly/files/StreamedRewrite.h"

namespace pel::base {
class TFixedFileStream;
}

namespace pel::records {
class TRocKalData_obj;
}

namespace pel::kontroly {

// File names of the period (documented spelling; opening finds them in any
// letter case).
inline constexpr const char* kSouborKmen = "MZ_KMEN.DTA";
inline constexpr const char* kSouborMesp = "MZ_MESP.DTA";
inline constexpr const char* kSouborRozpd = "MZ_ROZPD.DTA";
inline constexpr const char* kSouborDazud = "MZ_DAZUD.DTA";
inline constexpr const char* kSouborRkal = "MZ_RKAL.DTA";
inline constexpr const char* kSouborDovol = "MZ_DOVOL.DTA";
inline constexpr const char* kSouborNazmz = "MZ_NAZMZ.DTA";
inline constexpr const char* kSouborChyby = "MZ_CHYBY.DTA";
inline constexpr const char* kSouborOdvod = "MZ_ODVOD.TAB";
inline constexpr const char* kSouborParam = "MZ_PARAM.DTA";

// The folders of the run's period: the data folder and the table folder.
struct TPeriodFolders {
  std::string data_dir;  // ends with '/'
  std::string tab_dir;   // ends with '/'
  [[nodiscard]] std::string Data(const char* name) const { return data_dir + name; }
  [[nodiscard]] std::string Tab(const char* name) const { return tab_dir + name; }
};

// True when the file exists (in any letter case).
[[nodiscard]] bool PeriodFileExists(const std::string& path);

// One open period file of fixed-length records.
class TPeriodFile {
 public:
  // UpdateInOrder: Update for a file whose records the run's loop changes
  // in file order (the master file, the holiday file). A staged copy with a
  // spare is then, in a program's first run, rewritten through one block of
  // records into the spare (kontroly/files/StreamedRewrite.h) instead of a
  // whole memory copy; every record still reads and writes in any order.
  enum class Mode { Read, Update, Create, UpdateInOrder };
  // labelled: record 0 is the label and data records count from 1.
  TPeriodFile(const std::string& path, std::int32_t record_length, bool labelled, Mode mode);
  ~TPeriodFile();
  TPeriodFile(const TPeriodFile&) = delete;
  TPeriodFile& operator=(const TPeriodFile&) = delete;

  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] std::int32_t RecordLength() const { return length_; }
  // Whole records in the file, the label record included.
  [[nodiscard]] std::int32_t RecordCount();
  // Data records: the records less the label record (never below 0).
  [[nodiscard]] std::int32_t DataRecordCount();

  // Record n into the buffer (at least one record long); false when the
  // file ends before it.
  [[nodiscard]] bool TryRead(std::int32_t n, std::span<std::uint8_t> buffer);
  // The same, a missing record being TGorvaxFileError.
  void Read(std::int32_t n, std::span<std::uint8_t> buffer);
  void Write(std::int32_t n, std::span<const std::uint8_t> buffer);
  // Records first, first + 1 ... from whole records of `records` in one
  // write, as Write of each in turn would leave them.
  void WriteRecords(std::int32_t first, std::span<const std::uint8_t> records);
  // Record n where the file holds its records in memory (a run's staged
  // copy, a file read whole): its bytes in place, without a copy; empty
  // where they are not in memory. Past the end is as for Read. Valid until
  // the next write or the close.
  [[nodiscard]] std::span<const std::uint8_t> RecordInMemory(std::int32_t n);
  // The same to be changed in place, only while the file's rewrite is kept
  // in memory (a staged copy open for update): a change there is a Write.
  [[nodiscard]] std::span<std::uint8_t> RecordInMemoryToChange(std::int32_t n);
  // Records first ... first + count - 1 the same way, cut short where the
  // file ends (to none at all); nullopt where the file's records are not in
  // memory.
  [[nodiscard]] std::optional<std::span<const std::uint8_t>> RecordsInMemory(std::int32_t first,
                                                                            std::int32_t count);

  template <class Rec>
  [[nodiscard]] bool TryReadRecord(std::int32_t n, Rec& r) { return TryRead(n, r.Span()); }
  template <class Rec>
  void ReadRecord(std::int32_t n, Rec& r) { Read(n, r.Span()); }
  template <class Rec>
  void WriteRecord(std::int32_t n, const Rec& r) { Write(n, r.Span()); }

  [[nodiscard]] base::TFixedFileStream& Stream() { return Open(); }

  // For a file that a loop over the employees fills as it goes (a run's
  // output files, the monthly items the pre-processing lays out): the loop
  // marks its start, and once `done` of its `total` employees are through
  // it asks for room in the memory copy for the rest at the rate those grew
  // the file, an eighth more for employees that need more. The file then
  // grows in place instead of moving and copying itself each time it
  // doubles. A guess, never a limit: the bytes written are the same either
  // way. A file those employees did not grow (one rewritten where it
  // stands) asks for nothing.
  void MarkGrowthStart();
  void ExpectRestAtSampleRate(std::int32_t done, std::int32_t total);

  // Closes the file; a rewrite kept in memory is put in place first, and a
  // failure of that is TGorvaxFileError (the destructor could only show it).
  void Close();
  // Puts a rewrite kept in memory in place now, as Close would (a failure is
  // TGorvaxFileError), leaving the file open. Files of their own may be
  // written out side by side.
  void WriteOut();

  // While the file is rewritten through a block (UpdateInOrder): `change`
  // is made to each record as it is written out; a no-op otherwise.
  void SetLastChange(TStreamedRewrite::LastChange change);
  // Record n has been written out with that change and not written since
  // (never without the block).
  [[nodiscard]] bool IsWrittenOut(std::int32_t n) const;
  // For a run whose loop will not go in file order: the records in the
  // order the loop will change them, which the block then follows; where a
  // block has been taken already, as KeepWholeCopy. A no-op without the
  // block.
  void TakeLoopOrder(std::span<const std::int32_t> records);
  // A whole memory copy instead of the block, where nothing has been
  // written out yet.
  void KeepWholeCopy();

 private:
  [[nodiscard]] base::TFixedFileStream& Open();
  // Takes the memory copy of a file opened for reading at its first data
  // record.
  void LoadForRecord(std::int32_t n);
  // The errors of a record number below 0 or past the end of the file.
  void CheckRecordExists(std::int32_t n);

  std::string path_;
  std::int32_t length_;
  bool labelled_;
  bool read_lazily_ = false;  // opened for reading, no memory copy taken yet
  std::int64_t growth_start_ = 0;  // bytes at MarkGrowthStart
  std::unique_ptr<base::TFixedFileStream> stream_;
  std::unique_ptr<TStreamedRewrite> streamed_;
  // Puts the block's rewrite in place (Close, WriteOut).
  void FinishStreamed();
};

// Builds the label of the kind (M, R, H, Z) and writes it as record 0 of the
// open file, as the computation does for the monthly-item and schedule files.
void PISJMENOVKUSOUBORU(TPeriodFile& file, char kind, const TJmenovkaParams& params);

// The master file MZ_KMEN.DTA, open for the action, read and written through
// the master record class. Records hold the file's bytes as they stand.
class TKmenFile {
 public:
  TKmenFile(const std::string& path, TPeriodFile::Mode mode);
  [[nodiscard]] TPeriodFile& File() { return file_; }
  [[nodiscard]] std::int32_t DataRecordCount() { return file_.DataRecordCount(); }
  void Close() { file_.Close(); }

  // CTIVETUMZDY / PISVETUMZDY for record number fpos (1 ...); record 0 is
  // the label and never an employee (core::RangeError).
  void ReadEmployee(std::int32_t fpos, TKmenRecord& record);
  void WriteEmployee(std::int32_t fpos, const TKmenRecord& record);

  // The fields of employee fpos to read: in place where the file holds its
  // records in memory, else read into `buffer`. Valid until the next write
  // or the close; only to be read.
  [[nodiscard]] master::StoredFieldBytes EmployeeFields(std::int32_t fpos, TKmenRecord& buffer);
  // Changes some fields of employee fpos through `change`: in place while
  // the file's rewrite is kept in memory, else read into `buffer`, changed
  // and written.
  template <class Change>
  void ChangeEmployee(std::int32_t fpos, TKmenRecord& buffer, Change&& change) {
    CheckEmployeePosition(fpos);
    const std::span<std::uint8_t> in_place = file_.RecordInMemoryToChange(fpos);
    if (!in_place.empty()) {
      change(master::StoredFieldBytes(in_place));
      return;
    }
    ReadEmployee(fpos, buffer);
    change(buffer.f());
    WriteEmployee(fpos, buffer);
  }

  // The bytes of employee fpos to be changed where they lie, while the
  // file's rewrite is kept in memory (valid until the file grows or is
  // closed); empty where it is not.
  [[nodiscard]] std::span<std::uint8_t> EmployeeInPlace(std::int32_t fpos) {
    CheckEmployeePosition(fpos);
    return file_.RecordInMemoryToChange(fpos);
  }

  // CTIJMENOVKU: clears the buffer and reads record 0 into it.
  void CTIJMENOVKU(TKmenRecord& buffer);
  // PISJMENOVKU: writes the buffer as record 0.
  void PISJMENOVKU(const TKmenRecord& buffer);
  // ZMEN_JMENOVKU for kind K: the label rewritten with the current plant,
  // period and state; POSLEDNIMESIC and POZICEMESICE keep what was read.
  void ZMEN_JMENOVKU(const TJmenovkaParams& params);

 private:
  static void CheckEmployeePosition(std::int32_t fpos);
  TPeriodFile file_;
};

// CTIVETUCERPDOVOL / PISVETUCERPDOVOL: the holiday-usage record of MZ_DOVOL.DTA
// at the employee's master record number.
void CTIVETUCERPDOVOL(TPeriodFile& file, std::int32_t fpos, TVetaCerpaniDovolene& record);
void PISVETUCERPDOVOL(TPeriodFile& file, std::int32_t fpos, const TVetaCerpaniDovolene& record);

// PRECTIROCNIKALENDAR: the annual calendar of the year from MZ_RKAL.DTA of the
// data folder; a missing file is first generated for the year and saved, so
// that the date functions and the payroll program see the same calendar.
[[nodiscard]] std::unique_ptr<records::TRocKalData_obj> PRECTIROCNIKALENDAR(
    const TPeriodFolders& folders, int year);

}  // namespace pel::kontroly
