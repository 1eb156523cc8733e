#pragma once
// The QJF data set as the print job's member set: the job's pages become the
// set's members (each deflated on its own, the set marked packed) and its
// entries the set's header, so a set the job wrote is saved and read back
// like any other.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "printtemplates/KovraSes.h"
#include "printtemplates/StoredReports.h"

namespace pel::printtemplates {

class TQjfMemberSet : public IReportMemberSet {
 public:
  void SetHeaderEntry(const std::string& name, const std::string& value) override;
  [[nodiscard]] std::string PackStream(const std::string& bytes) override;
  void AddMember(std::string bytes) override;
  void SetCompressed(bool compressed) override;

  [[nodiscard]] TQJFFileSetObject& FileSet() { return set_; }

 private:
  // The header's lines by name as the job writes them (a month's set has
  // three entries a member): without it each entry searched the whole
  // header, and a set of 10,000 members took longer than its payslips.
  // Changes made through FileSet() beside the job's entries are followed
  // when they add or remove lines or rename a line the index holds.
  std::unordered_map<std::string, std::size_t> header_lines_;
  std::size_t indexed_lines_ = 0;

  TQJFFileSetObject set_;
};

// The factory the programs install with SetMemberSetFactory.
[[nodiscard]] std::unique_ptr<IReportMemberSet> NewQjfMemberSet();

}  // namespace pel::printtemplates
