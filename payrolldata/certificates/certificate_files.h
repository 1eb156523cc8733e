#pragma once
// What the certificate files of a period share: the generated file and the
// edited one (read whenever it exists), the move of the generated file to
// the edited name after an edit, and the trimming of stored short strings.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/recordlist/TExtObjectListStream.h"

namespace pel::base {
class TFixedFileStream;
}

namespace pel::payrolldata {

// The file of that name in the folder; in the period data folder when the
// folder is empty.
[[nodiscard]] std::string PeriodFilePath(const std::string& folder, const char* name);

// Record n into raw (at least a record long). A failure of the file layer
// is shown to the user and answers false, like a record not read.
[[nodiscard]] bool ReadCertificateRecord(base::TFixedFileStream& stream, std::span<std::uint8_t> raw, std::int32_t n);
// raw as record n; a failure of the file layer is shown and answers false.
[[nodiscard]] bool WriteCertificateRecord(base::TFixedFileStream& stream, std::span<const std::uint8_t> raw,
                                          std::int32_t n);

// The parameter bytes at the head of record 0 (zeroed when it cannot be
// read). Writing them keeps the rest of record 0 as the file has it.
[[nodiscard]] bool ReadCertificateParameters(base::TFixedFileStream& stream, std::span<std::uint8_t> params);
[[nodiscard]] bool WriteCertificateParameters(base::TFixedFileStream& stream, std::span<const std::uint8_t> params);

// Opens the list's file for update unless the open stream already allows
// writing; a failed open is shown to the user and answers false.
[[nodiscard]] bool EnsureCertificateWritable(core::TExtObjectListStream& list, const base::TFixedFileStream* stream);

// The edited file when it exists, else the generated one.
[[nodiscard]] std::string ChooseCertificateFile(const std::string& generated, const std::string& edited,
                                                bool& loaded_generated);

// At a list's close: the generated file becomes the edited one only when the
// list was read from it and wrote a record since, and no edited file exists
// meanwhile. A list that only looked, or read the edited file, moves nothing,
// so a file regenerated later never overwrites the edits and no false
// failure is reported.
void MarkCertificateEdited(core::TExtObjectListStream& list, bool loaded_generated,
                           const std::string& generated, const std::string& edited);

// Removes trailing spaces from the short string (length byte first) of the
// given capacity and zeroes the bytes after it; a length byte beyond the
// capacity counts as the capacity.
void TrimShortStringRight(std::uint8_t* field, std::size_t capacity);
// The same, with spaces at both ends.
void TrimShortStringBoth(std::uint8_t* field, std::size_t capacity);

// The text of a short string in Windows-1250 as UTF-8, and back (cut to the
// capacity, never splitting a character).
[[nodiscard]] std::string CertificateText(const std::uint8_t* field, std::size_t capacity);
void PutCertificateText(std::uint8_t* field, std::size_t capacity, const std::string& text);

// The text cut to 50 characters, as the composed items answer.
[[nodiscard]] std::string ComposedItemText(const std::string& text);

}  // namespace pel::payrolldata
