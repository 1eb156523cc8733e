#pragma once
// The writer of the PREZEC filing: the pre-registrations of the export
// selection become one UTF-8 file of the ČSSZ schema of 2026, on the same
// frame, item rule and save as the REGZEC writer.

#include <string>

#include "filings/cssz/registrations/regzec/PrezecBinding.h"
#include "filings/cssz/registrations/regzec/RegFilingFrame.h"

namespace pel::filings::cssz::regzec {

class TPrezecXml : public TRegFilingFrame {
 public:
  TPrezecXml(TRegNoticeSource* source, core::TExtInfotext& protocol) : TRegFilingFrame(source, protocol) {}

  // One export into the file; the export kind does not change what is
  // written.
  void RunExport(const std::string& path, int export_kind);

 protected:
  [[nodiscard]] bool BuildAndSave(const std::string& path) override;

 private:
  void WriteItems(prezec::TXMLEmployeeType& e, const std::string& citizenship);
};

}  // namespace pel::filings::cssz::regzec
