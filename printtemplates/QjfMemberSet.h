#pragma once
// The QJF data set as the print job's member set: the job's pages become the
// set's members (each deflated on its own, the set marked packed) and its
// entries the set's header, so a set the job wrote is saved and read back
// like any other.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/archive/raw_deflate.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/StoredReports.h"

namespace pel::printtemplates {

class TQjfMemberSet : public IReportMemberSet {
 public:
  void SetHeaderEntry(const std::string& name, const std::string& value) override;
  void SetHeaderEntries(std::span<const TMemberHeaderEntry> entries) override;
  // Room in the header for the members' entries and for the two lines a
  // member the set writes of its own when it is saved; in its index for the
  // entries.
  void ExpectMembers(std::size_t members, std::size_t entries_each) override;
  [[nodiscard]] std::string PackStream(const std::string& bytes) override;
  [[nodiscard]] std::string PackSharedStream(std::shared_ptr<const std::string> page,
                                             const core::TKnownSameAsBefore& known) override;
  void AddMember(std::string bytes) override;
  // Copied from where the series packed it into the set's room for many
  // members: a fresh text of each member's size put the kernel to a
  // fault for each fresh page as it was written.
  std::size_t AddPackedMember(const std::string& page) override;
  void SetCompressed(bool compressed) override;

  [[nodiscard]] TQJFFileSetObject& FileSet() { return set_; }

 private:
  // The header's lines by name as the job writes them (a month's set has
  // three entries a member): without it each entry searched the whole
  // header, and a set of 10,000 members took longer than its payslips.
  // Changes made through FileSet() beside the job's entries are followed
  // when they add or remove lines or rename a line the index holds.
  THeaderNameIndex header_lines_;
  // An entry whose name's hash the index gave ahead.
  void SetHeaderEntry(const std::string& name, const std::string& value, std::uint32_t hash);
  [[nodiscard]] core::TRawDeflateSeries& Series();
  // The set's pages are packed as one series (PackStream and AddPackedMember, through Series()): a
  // month's pages are alike enough to share their Huffman codes.
  std::unique_ptr<core::TRawDeflateSeries> series_;

  TQJFFileSetObject set_;
};

// The factory the programs install with SetMemberSetFactory.
[[nodiscard]] std::unique_ptr<IReportMemberSet> NewQjfMemberSet();

}  // namespace pel::printtemplates
