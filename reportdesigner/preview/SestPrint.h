#pragma once
// Graphic printing of an output through Qt's print support: the chosen
// pages stretched onto the printer's page at its resolution, with the page
// header and footer lines, copies and the job's two-sided setting.

#include <QFont>
#include <QRect>
#include <QPrinter>
#include <optional>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::reportdesigner {

// One header or footer line: the mask already expanded except for "[s]",
// "[S]" and "[N]"; align 0 left, 1 right, 2 centred; margin in millimetres
// from the top (header) or bottom (footer) edge; behind draws it under the
// page content.
struct TPrintLine {
  bool print = false;
  std::string text;
  int align = 0;
  QFont font;
  int margin_mm = 0;
  bool behind = false;
};

struct TPrintJobOptions {
  int first = 1, last = 9999;
  int copies = 1;
  int odd_even = 0;                    // 0 all, 1 even page numbers, 2 odd ones
  std::vector<std::string> page_list;  // empty: every page of the span
  TPrintLine header, footer;
  bool duplex_on = false, duplex_off = false;
  // An oversized page: printed at zoom percent over columns x rows sheets,
  // each further sheet moved on by the step (hundredths of an inch).
  int columns = 1, rows = 1, zoom = 100;
  int step_x = 0, step_y = 0;
};

// Prints the pages; answers the number of printer pages made (0 when the
// output has none or nothing was selected). `cancel` is read between pages
// and aborts the document.
int PrintOutput(QPrinter& printer, const reportengine::TSestVystup& output, const TPrintJobOptions& options,
                const std::function<bool()>& cancel = {});

// One printed page: page `index` stretched into `page` (device pixels at
// dpi_y per inch) with the header and footer lines before or after it.
void PaintPrintedPage(QPainter& painter, const reportengine::TSestVystup& output, int index, const QRect& page,
                      int dpi_y, const TPrintJobOptions& options, int last_page, const std::string& title);

// Where a page lies on the sheet in device pixels (dots_per_unit a
// hundredth of an inch): at the page settings' left and top margins, as
// large as the output's page at the zoom.
[[nodiscard]] QRect PrintedPageRect(const reportengine::TSestVystup& output, double dots_per_unit, int zoom_percent);

// The two-sided mode the job sets, or none when it leaves the printer as
// it is (only a change is requested).
[[nodiscard]] std::optional<QPrinter::DuplexMode> JobDuplexMode(const TPrintJobOptions& options);

// The x of a line of text_width pixels inside left..right, by alignment.
[[nodiscard]] int PrintLineX(int left, int right, int text_width, int align);

}  // namespace pel::reportdesigner
