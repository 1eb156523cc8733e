#pragma once
// The personal-data file WP_KMEN.DTA (and its archive copy): a label record
// of kind 'W', then one 3000-byte record per employee at N x 3000. Reads give
// the 2492-byte working record that the personal-data record object holds;
// writes store the file form, the areas that the program only reads back
// written as zeros.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/layouts/persmem.h"
#include "records/layouts/wpkmen.h"

namespace pel::master {

// The file record's fields are those of its layout text (records::wpkmen),
// the working record's those of persmem: it ends with the record's
// position in the file (persmem::POZICE, -1: none) and holds the
// payslip-by-mail switch that the master record keeps too
// (persmem::VYPLATNI_LISTKY_E_MAILEM).
inline constexpr std::size_t kPersFileSize = records::wpkmen::kSize;
inline constexpr std::size_t kPersMemorySize = persmem::kSize;
// Their places, for the tests that count the bytes by hand.
inline constexpr std::size_t kPersPositionOffset = persmem::POZICE.kOffset;
inline constexpr std::size_t kPersMailSwitch = persmem::VYPLATNI_LISTKY_E_MAILEM.kOffset;

using TPersFileRecord = platform::ByteRecord<kPersFileSize>;
using TPersMemRecord = platform::ByteRecord<kPersMemorySize>;
static_assert(persmem::POZICE.kOffset + 4 == kPersMemorySize);

// Conversion between the two forms. Reading also fills the two parts of the
// split number from the combined one when both are blank, and the post-code
// text from the post-code number when the stored text is empty.
void PersRecordFromFile(const TPersFileRecord& file, TPersMemRecord& memory);
void PersRecordToFile(const TPersMemRecord& memory, TPersFileRecord& file);
// The one-time move of an identity-card number into the empty passport
// field of records written before the two were told apart. Country "XX"
// leaves the record alone; kind 1 keeps a Slovak card where it is.
void ApplyDocumentMove(TPersMemRecord& memory, std::string_view country, int document_kind);

enum class TPersReadResult : std::uint8_t {
  Read = 0,
  ReadButLocked = 1,
  NotRead = 3,
  IdMismatch = 9,  // read, but the record belongs to another employee
};

class TPersStream : public base::TExtFixedFileStream {
 public:
  TPersStream(const std::string& path, const base::TOpenSpec& spec);
  ~TPersStream() override;

  [[nodiscard]] static std::unique_ptr<TPersStream> CreateForRead(const std::string& path);
  [[nodiscard]] static std::unique_ptr<TPersStream> Create(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TPersStream> CreateForUpdate(const std::string& path, int mode);
  // Shared read-write with record locks in the .LCK companion of the file.
  [[nodiscard]] static std::unique_ptr<TPersStream> CreateShared(const std::string& path);

  // Position -1 gives an empty record with position -1 and touches no file.
  // Expected ID -1 skips the check of the employee ID.
  [[nodiscard]] TPersReadResult ReadRecord(TPersMemRecord& out, std::int32_t position,
                                           std::int32_t expected_id, bool lock,
                                           std::string_view country, int document_kind);
  // True when written (or nothing to write: position -1).
  [[nodiscard]] bool WriteRecord(const TPersMemRecord& record, bool unlock);
  // Reserves the next record number under its lock (so that two appenders
  // never share one) and writes an empty record of the employee there.
  [[nodiscard]] bool AppendRecord(std::int32_t employee_id, std::int32_t& position, bool unlock);

  // Label of kind 'W' from the company parameters.
  bool WriteFileLabel(char kind_letter, bool release) override;
};

}  // namespace pel::master
