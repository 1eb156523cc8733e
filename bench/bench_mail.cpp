// Sending payslips by e-mail: N employees (10,000 unless PEL_BENCH_MAIL_N
// says otherwise), each a one-page payslip built into a container for his
// key (key mode 3), sent in batches of 100 with reconnect through the
// sending engine to a local SMTP server (aiosmtpd on loopback, keeping
// nothing). The plain baseline in the same run sends the same N messages,
// built once beforehand, over one libcurl connection with no checks and no
// containers. Reported: milliseconds per 1,000 payslips, "x_plain" (ours /
// plain) and the peak resident memory of each run (VmHWM, reset before it).
// Needs python3-aiosmtpd (scripts/setup).
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"
#include <curl/curl.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/archive/digests.h"
#include "printtemplates/MailAttachments.h"
#include "services/mail/MailBatch.h"
#include "samples/TempDir.h"
#include "samples/emf_page.h"
#include "testsupport/fixtures/https_stand_in.h"
#include "bench_main.h"

namespace {

using namespace pel;

// Without the variable the run takes 10,000 employees; a value of "500" gives a short run of 500.
// The number has to be positive, since the figures per 1,000 payslips divide by it.
long employees() {
  const char* n = std::getenv("PEL_BENCH_MAIL_N");
  return n ? std::atol(n) : 10000;
}

// Writing 5 to clear_refs makes Linux set VmHWM back to the current resident size. Without it the
// second run would still show the peak of the first; memory that is still held counts in both.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }
// The kernel gives the value in kB after the six characters of "VmHWM:", and atof skips the blanks
// and stops at the unit: 204800 kB becomes 200. The result is 0 if the line is not found.
double peak_mb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

struct Server {
  // Declared ahead of the server because members are built in this order and the server's
  // arguments use this path; on destruction the server goes first, while its directory still
  // exists.
  samples::TempDir out;
  testsupport::HttpsStandIn server{std::string(PEL_SOURCE_DIR) + "/services/mail/tests/smtp_stand_in.py", {out.path(), "--sink"},
                                   "/usr/bin/python3"};
  // Takes the digits after the last colon of the base address, so an address ending in ":8025"
  // gives 8025.
  [[nodiscard]] int port() const { return std::stoi(server.base().substr(server.base().rfind(':') + 1)); }
};

std::vector<std::uint8_t> payslip_page(long id) {
  // The third value moves with the id, 201 for id 1 and 1199 for id 999, so neighbouring employees
  // get different pages; the pattern repeats after 1,000 ids.
  const int box[4] = {200, 200, 200 + static_cast<int>(id % 1000), 900};
  const std::string emf = samples::MakeEmfPage(4960, 7016, box, 0x00202020u);
  return std::vector<std::uint8_t>(emf.begin(), emf.end());
}

// The message, the handle and its options are all prepared before the clock starts, so the result
// covers the transfers alone.
double plain_seconds(int port, long n, const std::vector<std::uint8_t>& attachment) {
  services::mail::MailMessage m;
  m.from_address = "uctarna@firma.cz";
  m.to = {"zamestnanec@firma.cz"};
  m.subject = "VL - 2026/01";
  m.body = "Výplatní lístek";
  m.attachments.push_back({"0226_123.QJO", "application/octet-stream", attachment});
  const std::string wire = services::mail::BuildMimeMessage(m, 0);
  CURL* h = curl_easy_init();
  const std::string url = "smtp://127.0.0.1:" + std::to_string(port);
  // libcurl keeps only the pointer to this list, so it is freed after the last transfer.
  curl_slist* rcpt = curl_slist_append(nullptr, "<zamestnanec@firma.cz>");
  struct Src {
    const std::string* s;
    std::size_t pos;
  } src{&wire, 0};
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, "<uctarna@firma.cz>");
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READDATA, &src);
  // The plus sign turns the lambda into a plain function pointer, which the variadic
  // curl_easy_setopt needs. Each call hands over the next piece: 100,000 bytes with a 65,536-byte
  // buffer go as 65,536, then 34,464, then 0, which ends the message.
  curl_easy_setopt(h, CURLOPT_READFUNCTION, +[](char* b, size_t s, size_t c, void* u) -> size_t {
    auto* p = static_cast<Src*>(u);
    const std::size_t k = std::min(s * c, p->s->size() - p->pos);
    std::memcpy(b, p->s->data() + p->pos, k);
    p->pos += k;
    return k;
  });
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < n; ++i) {
    // Back to the start of the text, or every message after the first would have an empty body.
    // Reusing one handle lets libcurl keep the connection open.
    src.pos = 0;
    curl_easy_perform(h);
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(h);
  return s;
}

void BM_SendPayslipsInBatches(benchmark::State& state) {
  // The current settings are read, changed in one field and written back, so the others keep their
  // values.
  core::CipherSettings c = core::GetCipherSettings();
  c.container_key = "QwErTyUiOpAsDfGh";
  core::SetCipherSettings(c);
  Server server;
  if (!server.server.ok()) {
    state.SkipWithError("no local SMTP server (python3-aiosmtpd missing?)");
    return;
  }
  const long n = employees();
  const std::string digest = core::Md5Hex("heslo");
  printtemplates::MailAttachmentInfo info;
  info.password = digest;
  info.output_name = "Sestava";
  info.period = "0226";
  // One ready container serves as the attachment of every plain message, so the baseline carries a
  // real payload without the cost of building it.
  const auto sample = printtemplates::BuildQjoAttachment({payslip_page(1)}, info);

  reset_peak();
  const double plain = plain_seconds(server.port(), n, *sample);
  const double plain_peak = peak_mb();
  double ours = 0, ours_peak = 0;
  for (auto _ : state) {
    std::vector<services::mail::RecipientLine> lines;
    lines.reserve(static_cast<std::size_t>(n));
    for (long id = 1; id <= n; ++id)
      lines.push_back({id, "Zaměstnanec " + std::to_string(id), "z" + std::to_string(id) + "@firma.cz", false, ""});
    services::mail::BatchOptions o;
    o.settings.SmtpServer = "127.0.0.1";
    o.settings.SmtpPort = std::to_string(server.port());
    o.settings.Reconnect = true;
    o.settings.BatchSize = "100";
    o.settings.AttachmentNaming = 1;
    o.sender_address = "uctarna@firma.cz";
    o.subject = "VL - 2026/01";
    o.body = "Výplatní lístek";
    services::mail::BatchCallbacks cb;
    cb.export_data = [&](long id, bool) -> std::optional<services::mail::RecipientData> {
      services::mail::RecipientData d;
      d.period = "0226";
      d.password = digest;
      d.address = "z" + std::to_string(id) + "@firma.cz";
      d.name = "Zaměstnanec";
      d.personal_number = std::to_string(id);
      d.has_content = true;
      return d;
    };
    // Page and container are made anew on each call, so their cost belongs to the measured
    // sending. The shared info is copied first and only the name in the copy changes.
    cb.build_attachment = [&](long id, const services::mail::RecipientData& d) -> std::optional<std::vector<std::uint8_t>> {
      printtemplates::MailAttachmentInfo i = info;
      i.employee_name = d.name;
      return printtemplates::BuildQjoAttachment({payslip_page(id)}, i);
    };
    // The recipient lines already exist here: filling them is not timed, but their memory is part
    // of the peak.
    reset_peak();
    const auto start = std::chrono::steady_clock::now();
    const services::mail::BatchReport r = services::mail::TMailBatchSender(o, cb).Run(lines);
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ours_peak = peak_mb();
    state.SetIterationTime(ours);
    // A run that dropped messages would look faster than it is, so any count other than n marks
    // the benchmark as failed.
    if (r.sent != static_cast<std::size_t>(n)) state.SkipWithError("not every payslip was sent");
  }
  state.counters["employees"] = static_cast<double>(n);
  // Seconds to milliseconds, then per employee, then times 1,000: 25 s for 10,000 employees gives
  // 2,500.
  state.counters["ms_per_1000"] = ours * 1000.0 / static_cast<double>(n) * 1000.0;
  state.counters["plain_ms_per_1000"] = plain * 1000.0 / static_cast<double>(n) * 1000.0;
  state.counters["x_plain"] = ours / plain;
  state.counters["peak_MB"] = ours_peak;
  state.counters["plain_peak_MB"] = plain_peak;
}
// Manual time makes the benchmark report the value passed to SetIterationTime, leaving out the
// preparation inside the loop.
BENCHMARK(BM_SendPayslipsInBatches)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
