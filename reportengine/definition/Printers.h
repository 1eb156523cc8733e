#pragma once
// The printers the report engine can reach. On this system they are the
// print queues of CUPS; a source of printers is installed process-wide so
// that tests (and programs without CUPS) put a list of their own in its
// place. Lengths are hundredths of an inch.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pel::reportengine {

// A paper size a printer offers, with its unprintable borders.
struct TPaperSize {
  std::string name;
  int width = 0, height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct TPrinterInfo {
  std::string name;    // the queue, "name/instance" for an instance
  std::string port;    // where the queue sends its jobs (the device URI)
  std::string driver;  // the printer's make and model
  bool is_default = false;
  int dpi_x = 100, dpi_y = 100;
  std::vector<TPaperSize> papers;
  int default_paper = -1;
  bool duplex_capable = false;
  int default_duplex = 1;  // 1 simplex, 2 long edge (vertical), 3 short edge
};

class IPrinterSource {
 public:
  virtual ~IPrinterSource() = default;
  [[nodiscard]] virtual std::vector<TPrinterInfo> Printers() = 0;
};

// The installed source; CUPS until another one is installed. Installing
// (or passing nullptr to go back to CUPS) also forgets the printers read.
void SetPrinterSource(std::shared_ptr<IPrinterSource> source);
[[nodiscard]] IPrinterSource& PrinterSource();

// The printers as last read from the source (read on first use).
[[nodiscard]] const std::vector<TPrinterInfo>& InstalledPrinters();
void ForgetPrinters();

// The CUPS queues of the default server (none when no server answers).
[[nodiscard]] std::unique_ptr<IPrinterSource> MakeCupsPrinterSource();

// A printer described by a queue's options as CUPS lists them
// ("device-uri", "printer-make-and-model", "media", "sides",
// "printer-resolution", "sides-supported"); what the options leave out keeps
// its default.
[[nodiscard]] TPrinterInfo PrinterFromOptions(const std::string& name, bool is_default,
                                              const std::vector<std::pair<std::string, std::string>>& options);
// A paper size from a media name (PWG "iso_a4_210x297mm", a legacy name
// such as "A4" or "Letter"); false when the name says no size.
bool PaperFromMediaName(const std::string& media, TPaperSize& paper);
// Hundredths of a millimetre as hundredths of an inch.
[[nodiscard]] int HundredthsMmToInch(int hmm);

// The driver names of a generic text-only printer: the two names of the
// Windows driver (English and Czech) and the CUPS text-only model.
[[nodiscard]] bool IsTextOnlyDriver(const std::string& driver);

}  // namespace pel::reportengine
