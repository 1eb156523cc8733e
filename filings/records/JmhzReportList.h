#pragma once
// The monthly employer report of the processed period in memory: the
// parameter record and every report record of MZ_JMHZ.DTA, each bound to
// its employee's master record, the tax items of January to April 2026
// corrected from the master data on loading, and the submission summary
// record the list screen shows last.

#include <cstdint>
#include <memory>

#include "core/recordlist/TExtObjectListStream.h"
#include "filings/records/JmhzFile.h"
#include "filings/records/JmhzReportObjects.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::filings {

class TExtObjectListJMHZHlas26 : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListJMHZHlas26(std::uint8_t unused = 0);
  ~TExtObjectListJMHZHlas26() override;

  // Set by the owner before loading: the employees to bind against (not
  // owned) and the number of the index list to walk (-1: the list itself).
  master::TExtObjectListKmen* KmenList = nullptr;
  std::int32_t KmenIndex = -1;
  std::uint8_t VariantaSouboru = 0;
  // Set when loading corrected at least one record.
  bool Upraveno = false;
  // The parameter record as last read from the file.
  TParJMHZHlasRec ParRec;

  // The parameter record as an object; nullptr until the header was read.
  // What is saved is this object's record, not ParRec.
  [[nodiscard]] Type_ParJMHZHlas_obj* ParHlas() const { return par_hlas_.get(); }

  // 0 loaded (also a file with no report records), 4 without a master
  // list. The file is left open for reading; the file layer's exceptions
  // reach the caller. With a start-up the file is the period's
  // MZ_JMHZ.DTA, without one the file name the owner set.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] TJMHZHlasStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  void ReadFileHeader() override;
  void WriteFileHeader() override;
  // The header and every listed record at its number, all at once: a
  // write that fails leaves the file as it was and answers false. Needs
  // the file open for writing.
  [[nodiscard]] bool SaveAll() override;

  // Appends the submission summary record built from the parameter record.
  void AddSummaryRecord(const TParJMHZHlasRec& par);

 private:
  std::unique_ptr<Type_ParJMHZHlas_obj> par_hlas_;
  std::unique_ptr<TJMHZHlasStream> stream_;
};

// The January to April correction of a report record from its bound
// master record (the master's "Y2w" and "Y23a"); true when it counts as a
// correction for the list's Upraveno.
bool ApplyJmhzRebateCorrection(Type_JMHZHlas_obj& record, records::Type_Data_obj& master);

// The record at a position of the list or of one of its index lists.
[[nodiscard]] Type_JMHZHlas_obj* JMHZHlasRecordAt(core::TExtObjectList& list, int index, int index_list);
// The first record with that employee ID and its position; nullptr and -1
// when there is none.
[[nodiscard]] Type_JMHZHlas_obj* FindJMHZHlasByNumber(core::TExtObjectList& list, std::int32_t idzam,
                                                       int& position, int index_list);

}  // namespace pel::filings
