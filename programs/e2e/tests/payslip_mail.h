#pragma once
// What an employee finds in his mailbox after the payslips of January
// 2026 went out by e-mail, as the local SMTP server received it and
// Python's e-mail parser read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/mail/tests/smtp_test_server.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/sample_company.h"

namespace pel::e2e {

// The mail to the employee: to his address, the month's subject, the
// office's letter as its body and one attachment, a PDF that qpdf opens
// with his own password only (written to `pdf` for further reading).
// Nullptr, with the failure added, when he got none or it is not so.
inline const services::mail::testing::Received* PayslipMailOf(const std::vector<services::mail::testing::Received>& got,
                                                    const samples::SampleEmployee& e, const std::string& pdf) {
  const std::string address = samples::SampleCompany::MailAddress(e);
  const auto m = std::find_if(got.begin(), got.end(), [&](const auto& r) { return r.get("rcpt") == address; });
  if (m == got.end()) {
    ADD_FAILURE() << "no mail to " << address;
    return nullptr;
  }
  EXPECT_EQ(m->get("subject"), "VL - 2026/01");
  EXPECT_NE(m->body.find("výplatní lístek"), std::string::npos) << m->body;
  if (m->attachment_bytes.size() != 1u) {
    ADD_FAILURE() << m->attachment_bytes.size() << " attachments to " << address;
    return nullptr;
  }
  samples::write_file_at(pdf, m->attachment_bytes[0]);
  EXPECT_NE(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
  EXPECT_EQ(
      testsupport::RunTool({"qpdf", "--password=" + samples::SampleCompany::PayslipPassword(e), "--check", pdf}).exit_code,
      0);
  return &*m;
}

}  // namespace pel::e2e
