#pragma once
// The writer of the REGZEC filing: the registration notices of the export
// selection (2026 layout) become one UTF-8 file of the ČSSZ schema of 2025,
// written for partial acceptance, with every notice and finding in the
// protocol and the failed notices listed for the list screen to mark.

#include <string>

#include "core/dates/S_DATE.h"
#include "filings/cssz/registrations/regzec/RegFilingFrame.h"
#include "filings/cssz/registrations/regzec/RegzecBinding.h"

namespace pel::params {
class Type_Param_obj;
}

namespace pel::filings::cssz::regzec {

class TRegZecXml : public TRegFilingFrame {
 public:
  TRegZecXml(TRegNoticeSource* source, core::TExtInfotext& protocol) : TRegFilingFrame(source, protocol) {}

  // One export into the file. The pre-registrations (kind codes 14 and 15)
  // go to the PREZEC writer: for them only the protocol's frame is written.
  void RunExport(const std::string& path, int kind_code);
  void SetProtectedLabourMarket(bool on) { protected_labour_market_ = on; }

 protected:
  [[nodiscard]] bool BuildAndSave(const std::string& path) override;

 private:
  enum class Outcome { Rejected, Abandoned, Completed };
  Outcome WriteNotice(TXMLRegzecType_employees& employees, TXMLEmployeeType*& employee);
  [[nodiscard]] bool PassesRecordChecks();
  void WriteIdentity(TXMLEmployeeType& e);
  void WriteResidence(TXMLClientType& c);
  // False when the notice is abandoned (a position code too short).
  [[nodiscard]] bool WriteJob(TXMLEmployeeType& e);
  void WriteInsurers(TXMLEmployeeType& e);
  void WriteUnemployment(TXMLEmployeeType& e);
  void WriteFacts(TXMLEmployeeType& e);
  void WriteNoCitizen(TXMLEmployeeType& e);
  void WriteAttachments(TXMLEmployeeType& e);
  void WriteClosing(TXMLEmployeeType& e);
  // The item rule's value with every space removed.
  [[nodiscard]] bool TakeNoSpaces(const char* item, std::string& value);

  bool protected_labour_market_ = false;
  // Carried through one notice.
  std::string citizenship_;
  std::string residence_;
  bool ended_ = false;
  core::TYPDATUM end_date_{};
  bool health_restricted_ = false;
};

}  // namespace pel::filings::cssz::regzec
