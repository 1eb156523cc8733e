#include "reportengine/output/TextPrinter.h"

#include <cups/cups.h>

#include <algorithm>

namespace pel::reportengine {
namespace {

RawJobSubmitter& Submitter() {
  static RawJobSubmitter submitter;
  return submitter;
}

// One job of the raw format: the queue passes the bytes to the device.
bool SubmitToCups(const std::string& queue, const std::string& title, const std::string& bytes) {
  cups_option_t* options = nullptr;
  int count = cupsAddOption("raw", "true", 0, &options);
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job <= 0) return false;
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    cupsCancelJob(queue.c_str(), job);
    return false;
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    (void)cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    cupsCancelJob(queue.c_str(), job);
    return false;
  }
  return cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) == IPP_STATUS_OK;
}

}  // namespace

RawJobSubmitter SetRawJobSubmitter(RawJobSubmitter submitter) {
  RawJobSubmitter previous = std::move(Submitter());
  Submitter() = std::move(submitter);
  return previous;
}

bool PrintTextOnlyToQueue(const TSestVystup& output, const std::string& queue, int first, int last, int copies,
                          const std::string& title, const CancelFlag& cancel) {
  if (output.PageCount() == 0) return true;
  std::string bytes;
  // The same character pages as a text file, one pass per copy; a cancel
  // sends nothing rather than a half job.
  if (!output.WriteText(bytes, std::max(first, 1), std::min(last, output.PageCount()), std::max(copies, 1), cancel))
    return false;
  return Submitter() ? Submitter()(queue, title, bytes) : SubmitToCups(queue, title, bytes);
}

}  // namespace pel::reportengine
