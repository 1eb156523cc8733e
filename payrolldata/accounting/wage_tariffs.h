#pragma once
// The wage tariff table (MZ_TARIF.TAB of the period table folder: 9-byte
// records from the first byte on): per tariff grade a monthly and an hourly
// rate. Grade 0 marks an unused record.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "records/layouts/mztarif.h"

namespace pel::payrolldata {

inline constexpr std::size_t kMzTarifRecordLength = 9;
inline constexpr int kMzTarifDfdFile = 24;

using TVetaTarifu = std::array<std::uint8_t, kMzTarifRecordLength>;

class Type_MzTarif_obj : public TFixedStdRec_obj<kMzTarifRecordLength> {
 public:
  Type_MzTarif_obj() : TFixedStdRec_obj<kMzTarifRecordLength>(kMzTarifDfdFile) {}
  explicit Type_MzTarif_obj(const TVetaTarifu& record) : Type_MzTarif_obj() { SetRecord(record); }
  [[nodiscard]] std::uint8_t Grade() const { return Fields().u8(mztarif::STUP); }
};

// The table's record and its stream read and written in sequence.
class TMzTarif : public Type_MzTarif_obj {
 public:
  TMzTarif(const std::string& path, const base::TOpenSpec& open);
  bool ReadNext();
  bool WriteNext();
  [[nodiscard]] std::int32_t RecordCount();
  bool SeekRecord(std::int32_t n);
  void Truncate();

 private:
  std::unique_ptr<base::TFixedFileStream> stream_;
};

class TObjectListMzTarif : public core::TObjectListStream {
 public:
  // Loads the used grades of the table (created empty when missing); the
  // file stays open for reading.
  TObjectListMzTarif();
  ~TObjectListMzTarif() override;

  void CreateNewFile() override;
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // The records with a grade, in list order; the file is cut after them.
  [[nodiscard]] bool SaveAll() override;
  // Reads the used grades again (the file left open for reading); false,
  // with the list as it was, when the file cannot be read.
  [[nodiscard]] bool Reload();

  [[nodiscard]] Type_MzTarif_obj* RecordAt(int index) const;

 private:
  [[nodiscard]] std::vector<std::unique_ptr<core::TObject>> ReadGrades();

  std::unique_ptr<TMzTarif> file_;
};

}  // namespace pel::payrolldata
