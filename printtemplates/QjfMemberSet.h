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

namespace platform {
class WholeFileWrite;
}  // namespace platform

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
  void AddMember(std::string bytes) override;
  // Copied from where the series packed it into the set's room for many
  // members: a fresh text of each member's size put the kernel to a
  // fault for each fresh page as it was written.
  std::size_t AddPackedMember(const std::string& page) override;
  void SetCompressed(bool compressed) override;

  [[nodiscard]] TQJFFileSetObject& FileSet() { return set_; }

 protected:
  // The index of the header's lines the entries keep (for writing the
  // set's own entries at the end without indexing the header anew).
  [[nodiscard]] THeaderNameIndex& HeaderLines() { return header_lines_; }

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

// The QJF data set written to its file as the job makes it, for a month's
// set that must not be held whole: the packed members go straight into the
// temporary file that will become the target, in page order, as soon as a
// run of them has come (only the sizes, the header and a run of some
// 256 KB stay in memory), and Finish writes the header after them and puts
// the file in place, the same bytes, inflated, SaveToFile gives the whole
// set. Until Finish succeeds the target is as it was; a set never finished
// or failed leaves no temporary file, and the file has no name until Finish
// has written and flushed it, so that a program stopped before leaves
// nothing behind either. FileSet() holds the header only.
class TQjfFileMemberSet : public TQjfMemberSet {
 public:
  explicit TQjfFileMemberSet(std::string file_name);
  ~TQjfFileMemberSet() override;
  TQjfFileMemberSet(const TQjfFileMemberSet&) = delete;
  TQjfFileMemberSet& operator=(const TQjfFileMemberSet&) = delete;

  void AddMember(std::string bytes) override;
  // As AddMember: the members go to the file in runs of texts.
  std::size_t AddPackedMember(const std::string& page) override;

  [[nodiscard]] int MemberCount() const { return static_cast<int>(sizes_.size()); }
  // The members' bytes together.
  [[nodiscard]] std::uint64_t MemberBytes() const { return member_bytes_; }
  // Writes the file; false, with `error` saying why, when a member could
  // not be written or the file not made whole (the target then stays as
  // it was). Once only.
  [[nodiscard]] bool Finish(std::string* error = nullptr);

 private:
  std::string file_name_;
  // The file being written and the set's stream into it; a write that
  // failed keeps its reason, which fails Finish.
  std::unique_ptr<platform::WholeFileWrite> write_;
  std::unique_ptr<TQjfSetFileWriter> file_;
  std::string write_error_;
  // Writes the run of members that waits.
  void WriteRun();

  std::vector<std::uint64_t> sizes_;
  std::uint64_t member_bytes_ = 0;
  // The members not yet written, kept as they came: a write of each page's
  // 10 KB on its own cost the file system several times the bytes' own
  // cost. A run goes out when the next member would make it too large, so
  // that the set's packing, which the job states after each member, is
  // known for the members written.
  std::vector<std::string> run_;
  std::size_t run_bytes_ = 0;
  bool finished_ = false;
};

// The factory the programs install with SetMemberSetFactory.
[[nodiscard]] std::unique_ptr<IReportMemberSet> NewQjfMemberSet();

}  // namespace pel::printtemplates
