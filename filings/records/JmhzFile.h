#pragma once
// MZ_JMHZ.DTA: the monthly employer report of a period. 11146-byte records
// and no label: record 0 holds the 463-byte parameter record followed by
// zeros, every further record the report record of one employee. A file
// record shares the first 10159 bytes with the memory record; the cancel
// mark and the master reference live in memory only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "filings/records/JmhzRecords.h"
#include "base/files/TFixedFileStream.h"

namespace pel::filings {

inline constexpr std::int32_t kJmhzFileRecordLength = 11146;

// Status of TJMHZHlasStream::ReadRecord.
inline constexpr std::uint8_t kJmhzRead = 0;
inline constexpr std::uint8_t kJmhzShortRead = 3;

class TJMHZHlasStream : public base::TExtFixedFileStream {
 public:
  TJMHZHlasStream(const std::string& path, const base::TOpenSpec& spec);
  ~TJMHZHlasStream() override;

  // Mode 0 shares the file with everybody, 1 opens it exclusively.
  [[nodiscard]] static std::unique_ptr<TJMHZHlasStream> CreateForRead(const std::string& path,
                                                                      int mode);
  // Read-write, others denied writing; mode 0 needs the file, 1 creates it.
  [[nodiscard]] static std::unique_ptr<TJMHZHlasStream> CreateForUpdate(const std::string& path,
                                                                        int mode);

  // Record n (>= 1) in the memory layout. A record cut short by the end of
  // the file is shown and answered kJmhzShortRead with what was there; a
  // number with nothing behind it raises the read error.
  std::uint8_t ReadRecord(TJMHZHlasRec& record, std::int32_t n);
  // Writes the record at its CisloVety (the count appends it). A record
  // without a number (-1) is not written and answers true; a short write is
  // shown and answers false.
  bool WriteRecord(const TJMHZHlasRec& record);

  // The 463 bytes of the parameter record at byte 0.
  void ReadParameterRecord(TParJMHZHlasRec& record);
  void WriteParameterRecord(const TParJMHZHlasRec& record);
};

// The conversion between the two layouts, in either direction: the
// employee ID, the dates and the number copied, every text without its
// leading and trailing blanks; the cancel mark and the reference dropped.
void CopyJmhzItemsTrimmed(std::span<const std::uint8_t> from, std::span<std::uint8_t> to);

}  // namespace pel::filings
