#pragma once
// The QJF data set as the print job's member set: the job's pages become the
// set's members (each deflated on its own, the set marked packed) and its
// entries the set's header, so a set the job wrote is saved and read back
// like any other.

#include <memory>
#include <string>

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
  TQJFFileSetObject set_;
};

// The factory the programs install with SetMemberSetFactory.
[[nodiscard]] std::unique_ptr<IReportMemberSet> NewQjfMemberSet();

}  // namespace pel::printtemplates
