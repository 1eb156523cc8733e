#pragma once
// The stream of MZ_PARAM.DTA: one 3000-byte record at byte 0, no label. It
// is where the file record and the in-memory record meet: reading converts
// every field and repairs what is out of range; writing re-reads the stored
// record and overwrites only what it maps, so that the fields another
// program keeps survive.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "params/company/ParamLayout.h"
#include "base/files/TFixedFileStream.h"

namespace pel::params {

class TParamStream : public base::TExtFixedFileStream {
 public:
  TParamStream(const std::string& path, const base::TOpenSpec& spec);
  ~TParamStream() override;

  // Shared reading of an existing file.
  [[nodiscard]] static std::unique_ptr<TParamStream> CreateForRead(const std::string& path);
  // Read-write, others may read; created when missing.
  [[nodiscard]] static std::unique_ptr<TParamStream> CreateForUpdate(const std::string& path);
  // Read-write shared with everybody, with its record-lock companion.
  [[nodiscard]] static std::unique_ptr<TParamStream> CreateSharedReadWrite(const std::string& path);

  [[nodiscard]] std::string GetDisplayName() const override { return "Soubor parametrů"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "Souboru parametrů"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "Souboru parametrů"; }

  // Only with these on does a write store the company name or ID.
  void AllowNameWrite() { name_write_ = true; }
  void AllowIdWrite() { id_write_ = true; }

  // 0 read (and locked when asked), 1 read but locked by another user, 3 not read.
  [[nodiscard]] base::TReadLockResult ReadRecord(std::span<std::uint8_t> memory_record, bool lock);
  [[nodiscard]] bool WriteRecord(std::span<const std::uint8_t> memory_record, bool unlock);

 private:
  bool name_write_ = false;
  bool id_write_ = false;
};

// The conversions themselves, on bytes (the stream's steps between its
// read and its write; also for tools that read a copied record).
void ConvertFileToMemory(std::span<const std::uint8_t> file, std::span<std::uint8_t> memory);
struct ParamWriteOptions {
  bool write_name = false;
  bool write_id = false;
  bool clear_reserved = true;  // the payroll program clears the reserved fields
};
void ConvertMemoryToFile(std::span<const std::uint8_t> memory, std::span<std::uint8_t> file,
                         const ParamWriteOptions& options);

// The company's backup folder at its stored length (Windows-1250, blanks
// at both ends removed): the item holds 35 characters, the file's field 80,
// so a folder the item holds whole at its full width is read on from the
// parameter file when the file's text begins with it. The item as it is
// when the file cannot be read or holds another folder.
[[nodiscard]] std::string StoredBackupFolder(std::span<const std::uint8_t> memory_record,
                                             const std::string& param_file);

// True when the running program is the payroll program.
[[nodiscard]] bool RunningProgramIsPelmora();

}  // namespace pel::params
