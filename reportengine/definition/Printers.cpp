#include "reportengine/definition/Printers.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cmath>
#include <cstdlib>

namespace pel::reportengine {

namespace {

std::shared_ptr<IPrinterSource> g_source;
std::vector<TPrinterInfo> g_printers;
bool g_printers_read = false;

std::string Option(const std::vector<std::pair<std::string, std::string>>& options, const std::string& key) {
  for (const auto& [k, v] : options)
    if (k == key) return v;
  return {};
}

// The CUPS queues of the default server. A system without a server (or
// with one that does not answer) has no printers: the queries then answer
// their defaults.
class CupsPrinterSource : public IPrinterSource {
 public:
  std::vector<TPrinterInfo> Printers() override {
    std::vector<TPrinterInfo> result;
    cups_dest_t* dests = nullptr;
    int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
      cups_dest_t* d = &dests[i];
      std::vector<std::pair<std::string, std::string>> options;
      for (int k = 0; k < d->num_options; ++k)
        options.emplace_back(d->options[k].name ? d->options[k].name : "",
                             d->options[k].value ? d->options[k].value : "");
      std::string name = d->name ? d->name : "";
      if (d->instance) name += std::string("/") + d->instance;
      TPrinterInfo p = PrinterFromOptions(name, d->is_default != 0, options);
      AddDestinationDetails(d, p);
      result.push_back(std::move(p));
    }
    cupsFreeDests(n, dests);
    return result;
  }

 private:
  // What the queue itself says: its paper sizes with their borders, its
  // resolution and duplex. A queue that cannot be asked keeps what its
  // options said.
  static void AddDestinationDetails(cups_dest_t* d, TPrinterInfo& p) {
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d);
    if (!info) return;
    int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, d, info, 0);
    std::vector<TPaperSize> papers;
    for (int i = 0; i < count; ++i) {
      cups_size_t s{};
      if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, d, info, i, 0, &s)) continue;
      papers.push_back(TPaperSize{s.media, HundredthsMmToInch(s.width), HundredthsMmToInch(s.length),
                                  HundredthsMmToInch(s.left), HundredthsMmToInch(s.top),
                                  HundredthsMmToInch(s.right), HundredthsMmToInch(s.bottom)});
    }
    if (!papers.empty()) {
      p.papers = std::move(papers);
      p.default_paper = 0;
      cups_size_t def{};
      if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d, info, 0, &def))
        for (std::size_t i = 0; i < p.papers.size(); ++i)
          if (p.papers[i].name == def.media) p.default_paper = static_cast<int>(i);
    }
    if (ipp_attribute_t* r = cupsFindDestDefault(CUPS_HTTP_DEFAULT, d, info, "printer-resolution")) {
      int y = 0;
      ipp_res_t units = IPP_RES_PER_INCH;
      int x = ippGetResolution(r, 0, &y, &units);
      if (units == IPP_RES_PER_CM) {
        x = static_cast<int>(std::lround(x * 2.54));
        y = static_cast<int>(std::lround(y * 2.54));
      }
      if (x > 0 && y > 0) {
        p.dpi_x = x;
        p.dpi_y = y;
      }
    }
    if (cupsCheckDestSupported(CUPS_HTTP_DEFAULT, d, info, "sides", "two-sided-long-edge")) p.duplex_capable = true;
    cupsFreeDestInfo(info);
  }
};

}  // namespace

int HundredthsMmToInch(int hmm) { return static_cast<int>(std::lround(hmm / 25.4)); }

bool PaperFromMediaName(const std::string& media, TPaperSize& paper) {
  if (media.empty()) return false;
  pwg_media_t* m = pwgMediaForPWG(media.c_str());
  if (!m) m = pwgMediaForLegacy(media.c_str());
  if (!m) m = pwgMediaForPPD(media.c_str());
  if (!m || m->width <= 0 || m->length <= 0) return false;
  paper.name = media;
  paper.width = HundredthsMmToInch(m->width);
  paper.height = HundredthsMmToInch(m->length);
  return true;
}

TPrinterInfo PrinterFromOptions(const std::string& name, bool is_default,
                                const std::vector<std::pair<std::string, std::string>>& options) {
  TPrinterInfo p;
  p.name = name;
  p.is_default = is_default;
  p.port = Option(options, "device-uri");
  p.driver = Option(options, "printer-make-and-model");
  TPaperSize paper;
  if (PaperFromMediaName(Option(options, "media"), paper)) {
    p.papers.push_back(paper);
    p.default_paper = 0;
  }
  // "300dpi", "300x600dpi" or "118dpcm".
  std::string res = Option(options, "printer-resolution");
  if (!res.empty()) {
    char* end = nullptr;
    long x = std::strtol(res.c_str(), &end, 10);
    long y = x;
    if (end && *end == 'x') y = std::strtol(end + 1, &end, 10);
    std::string unit = end ? end : "";
    double k = unit == "dpcm" ? 2.54 : unit == "dpi" ? 1.0 : 0.0;
    if (x > 0 && y > 0 && x < 100000 && y < 100000 && k > 0) {
      p.dpi_x = static_cast<int>(std::lround(x * k));
      p.dpi_y = static_cast<int>(std::lround(y * k));
    }
  }
  std::string sides_supported = Option(options, "sides-supported");
  std::string sides = Option(options, "sides");
  p.duplex_capable = sides_supported.find("two-sided") != std::string::npos || sides.rfind("two-sided", 0) == 0;
  p.default_duplex = sides == "two-sided-long-edge" ? 2 : sides == "two-sided-short-edge" ? 3 : 1;
  return p;
}

bool IsTextOnlyDriver(const std::string& driver) {
  return driver == "Generic / Text Only" || driver == "Obecná nebo jen textová" ||
         driver.rfind("Generic Text-Only", 0) == 0;
}

std::unique_ptr<IPrinterSource> MakeCupsPrinterSource() { return std::make_unique<CupsPrinterSource>(); }

void SetPrinterSource(std::shared_ptr<IPrinterSource> source) {
  g_source = std::move(source);
  ForgetPrinters();
}

IPrinterSource& PrinterSource() {
  if (!g_source) g_source = MakeCupsPrinterSource();
  return *g_source;
}

const std::vector<TPrinterInfo>& InstalledPrinters() {
  if (!g_printers_read) {
    g_printers = PrinterSource().Printers();
    g_printers_read = true;
  }
  return g_printers;
}

void ForgetPrinters() {
  g_printers.clear();
  g_printers_read = false;
}

}  // namespace pel::reportengine
