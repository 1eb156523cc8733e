#pragma once
// The conversion of the deviation codes of imported attendance data into the
// program's deviation kinds (MZ_PrevOdch.TAB of the period table folder:
// 127-byte records read and written in sequence from the start).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/recordlist/TObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"

namespace pel::payrolldata {

class Type_Odchylka_obj;
class TExtObjectListOdchylky;

inline constexpr std::int32_t kPrevOdchFileRecordLength = 127;
inline constexpr std::size_t kPrevOdchRecordLength = 15;
inline constexpr int kPrevOdchDfdFile = 99;

using TPrevOdchRecord = std::array<std::uint8_t, kPrevOdchRecordLength>;

class Type_PrevOdch_obj : public TFixedStdRec_obj<kPrevOdchRecordLength> {
 public:
  explicit Type_PrevOdch_obj(TExtObjectListOdchylky* deviations)
      : TFixedStdRec_obj<kPrevOdchRecordLength>(kPrevOdchDfdFile), deviations_(deviations) {}
  // "OdKod", "OdZkr" and "PrevOdchVystup" from the linked deviation kind,
  // "POdVs" the external code as stored.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // "PrevOdchVystup" links the deviation kind of that code.
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::int32_t OutputCode();
  [[nodiscard]] std::string InputCode();
  [[nodiscard]] Type_Odchylka_obj* Deviation() const { return deviation_; }
  void SetDeviation(Type_Odchylka_obj* deviation) { deviation_ = deviation; }
  [[nodiscard]] TExtObjectListOdchylky* DeviationList() const { return deviations_; }

 private:
  TExtObjectListOdchylky* deviations_;
  Type_Odchylka_obj* deviation_ = nullptr;
};

// A record that owns the open table and reads and writes it in sequence.
class TPrevOdch : public Type_PrevOdch_obj {
 public:
  TPrevOdch(TExtObjectListOdchylky* deviations, const std::string& path, const base::TOpenSpec& open);
  // The record at the current position (the file layer's error when it
  // cannot be read; core::RangeError for a code above 65535).
  Type_Odchylka_obj* ReadNext();
  bool WriteNext();
  [[nodiscard]] std::int32_t RecordCount();
  bool SeekTo(std::int32_t n);
  void Truncate();

 private:
  std::unique_ptr<base::TFixedFileStream> stream_;
};

class TObjectListPrevOdch : public core::TObjectListStream {
 public:
  // Loads the table (created empty when missing); the file stays open.
  explicit TObjectListPrevOdch(TExtObjectListOdchylky* deviations);
  ~TObjectListPrevOdch() override;

  void CreateNewFile() override;
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_PrevOdch_obj* RecordAt(int index) const;
  [[nodiscard]] TExtObjectListOdchylky* DeviationList() const { return deviations_; }

 private:
  TExtObjectListOdchylky* deviations_;
  std::unique_ptr<TPrevOdch> file_;
};

// Exact (case-sensitive) match of the external code; nullptr when none.
[[nodiscard]] Type_PrevOdch_obj* FindByInputCode(const TObjectListPrevOdch& list, std::string_view text);
// The deviation code of the external code, 0 when none.
[[nodiscard]] std::int32_t OutputCodeFor(const TObjectListPrevOdch& list, std::string_view text);

}  // namespace pel::payrolldata
