#pragma once
// The attachments of the mail form: an employee's stored report pages
// (metafiles) as a container enciphered for the employee (key mode 3, the
// key digest that the key-file import stored) or as a PDF protected with
// the employee's PDF password (AES-256).

#include <optional>
#include <string>
#include <vector>

#include "printtemplates/StoredReports.h"

namespace pel::printtemplates {

struct MailAttachmentInfo {
  std::string password;     // container: the key digest; PDF: the PDF password; empty: not protected
  std::string output_name;  // QJONAME, e.g. "Sestava"
  std::string employee_name;
  std::string period;       // e.g. "0226"
  std::string accountant;   // QJOFROM / the PDF's author; empty: "Nezadáno"
  bool pdf_as_image = false;
  bool for_signing = false;
};

// The pages of one employee: the members of `set` whose entry "I" + index
// is the employee's ID (inflated when the set is packed). Empty when a
// member is missing, empty or damaged: half a payslip is no attachment.
[[nodiscard]] std::vector<TByteStream> EmployeePages(const TQJFFileSetObject* set, long employee_id);

// One page is the container's content; several become a data set. Nothing
// for no pages or a failed write.
[[nodiscard]] std::optional<TByteStream> BuildQjoAttachment(const std::vector<TByteStream>& pages,
                                                            const MailAttachmentInfo& info);
[[nodiscard]] std::optional<TByteStream> BuildPdfAttachment(const std::vector<TByteStream>& pages,
                                                            const MailAttachmentInfo& info,
                                                            std::string* error = nullptr);

}  // namespace pel::printtemplates
