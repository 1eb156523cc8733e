#pragma once
// What the JMHZ documents browser does with a file of a month's answer
// folder: an MH protocol or a prepared DZMH answer is shown as its report;
// a raw DZMH answer as received is first prepared into its copy
// ("odpoved.xml" -> "odpoved_.xml") and shown from that, and only once the
// report has been shown is the raw file deleted, so that a copy that cannot
// be shown never costs the answer. Anything else is left to the system's
// default application.

#include <functional>
#include <string>

#include "filings/jmhz/dzmh/DzmhAnswerReport.h"
#include "filings/jmhz/dzmh/MhProtocolReport.h"

namespace pel::filings::jmhz::dzmh {

enum class TJmhzDocumentKind { MhProtocol, DzmhAnswer, RawAnswer };

// By the file name, case-sensitive: "JMC.", "JMA." or "JME." an MH
// protocol; else "_." a prepared answer; else a raw answer.
[[nodiscard]] TJmhzDocumentKind ClassifyJmhzDocument(const std::string& file_name);

// Whether the file is an answer to a status query as received: its prepared
// text is XML whose document element is DZMHOdpoved. Query files, PDFs and
// whatever else the folder holds are not.
[[nodiscard]] bool IsRawDzmhAnswer(const std::string& path);

// How the reports are shown; each answers whether the preview ran.
struct TJmhzReportViews {
  std::function<bool(TMHProtPravelProvider&)> show_protocol;
  std::function<bool(TDZMHPravelProvider&)> show_answer;
  // The file list is read again (a file was added or removed).
  std::function<void()> refresh;
};

struct TJmhzShowResult {
  bool shown = false;
  // The file to hand to the system when nothing was shown.
  std::string fallback;
};

// Shows the file of the folder as its report. Every failure (unreadable
// file, unexpected document, failed preview) gives shown false.
[[nodiscard]] TJmhzShowResult ShowJmhzDocumentReport(const std::string& file_name, const std::string& folder,
                                                     const TJmhzAnswerContext* context,
                                                     const TJmhzReportViews& views);

}  // namespace pel::filings::jmhz::dzmh
