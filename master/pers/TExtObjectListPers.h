#pragma once
// The whole personnel file in memory: one Type_Pers_obj per record of
// WP_KMEN.DTA (kind 0) or of its archive copy WP_KMARC.DTA (kind 4).

#include <cstdint>
#include <memory>
#include <string>

#include "core/recordlist/TExtObjectListStream.h"
#include "master/pers/TPersStream.h"

namespace pel::master {

class Type_Pers_obj;

class TExtObjectListPers : public core::TExtObjectListStream {
 public:
  static constexpr int kCurrentFile = 0;
  static constexpr int kArchiveFile = 4;

  TExtObjectListPers();
  ~TExtObjectListPers() override;

  // Set before loading.
  int FileKind = kCurrentFile;
  // The label's period of the current file after a load (0 when unread).
  std::uint8_t LabelMonth = 0;
  std::uint16_t LabelYear = 0;

  // Reads every record (the archive from record 0, the current file after
  // its label); the archive's stream is closed afterwards, the current
  // file's stays open for AppendRecord.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  void CloseFile() override { stream_.reset(); }

  [[nodiscard]] Type_Pers_obj* FindByEmployeeId(std::int32_t id, int number = -1);

  // Set before loading: the file read and written instead of the kind's
  // (a copy a repair works on until it puts it in place).
  std::string FileOverride;
  // The personnel file of the list's kind (or FileOverride); empty before
  // start-up.
  [[nodiscard]] std::string FileName() const;
  // Opens the file shared for reading and writing with its record locks.
  void OpenStream();
  [[nodiscard]] TPersStream* Stream() const { return stream_.get(); }
  // A new empty record of the employee at the end of the file.
  [[nodiscard]] bool AppendRecord(std::int32_t employee_id, std::int32_t& position, bool unlock);

 private:
  std::unique_ptr<TPersStream> stream_;
};

}  // namespace pel::master
