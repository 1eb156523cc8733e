// The definition's preview and print entry points. The windows and the
// printing themselves belong to the program's report host; the definition
// readies the output, asks the host and answers the result codes.

#include "core/codepages/code_pages.h"
#include "platform/dialogs/dialog_host.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/progress/TFormInfo.h"

namespace pel::reportengine {

namespace {
void WarnNoPrinter() {
  platform::show_message("Varování", "V systému není nainstalovaná žádná tiskárna.", 'W');
}
}  // namespace

void TSestavaTyp::LoadBackground() {
  std::string name = own_background ? own_background_file : Background;
  if (name.empty()) {
    background_picture.reset();
    return;
  }
  if (!background_picture) background_picture = std::make_unique<TPicture>();
  if (!LoadPicture(name, background_picture.get())) *background_picture = TPicture();
}

void TSestavaTyp::PrepareBackground() {
  try {
    LoadBackground();
    TRect rect{bg_left, bg_top, bg_left + bg_width, bg_top + bg_height};
    output->SetBackground(background_picture.get(), rect, PrintsBackground());
  } catch (...) {
  }
}

TSestError TSestavaTyp::RenderPrinterOutput(std::string& out) {
  try {
    output->SetPrintRange(StartPage, EndPage, ExportLanguage, PrintCopies);
    output->SetLineSpacing(line_spacing_code);
    if (!output->WritePrinterForm(out, output->first_page, output->last_page, Popis, PrintCopies))
      return TSestError::seWriteFile;
    return TSestError::seOK;
  } catch (...) {
    return TSestError::seWriteFile;
  }
}

TSestError TSestavaTyp::Print() {
  if (PrinterCount() == 0) {
    WarnNoPrinter();
    return TSestError::seNeniTiskarna;
  }
  return PrintOn(CurrentPrinterIndex());
}

TSestError TSestavaTyp::PrintOnEx(int printer_index, const std::string& port_name) {
  if (PrinterCount() == 0) {
    WarnNoPrinter();
    return TSestError::seNeniTiskarna;
  }
  IReportHost* host = ReportHost();
  if (!host) return TSestError::seJina;
  const int remembered = PageSettings().printer_index;
  const std::string remembered_port = PageSettings().port;
  TSestError result = TSestError::seOK;
  {
    TFormInfo form;
    form.EnableCancel(true);
    if (PrintsBackground()) LoadBackground();
    bool text_only = SelectPrinterForJob(printer_index, port_name, true);
    output->SetPrintRange(StartPage, EndPage, ExportLanguage, PrintCopies);
    output->SetBackground(background_picture.get(),
                          TRect{bg_left, bg_top, bg_left + bg_width, bg_top + bg_height}, PrintsBackground());
    auto cancelled = [&form] { return form.Cancelled(); };
    if (text_only)
      host->PrintTextOnly(*output, output->first_page, output->last_page, PrintCopies, Popis, cancelled);
    else
      host->PrintGraphic(*output, output->first_page, output->last_page, PrintCopies, Popis, cancelled);
    if (form.Cancelled()) result = TSestError::sePreruseno;
  }
  PageSettings().printer_index = remembered;
  PageSettings().port = remembered_port;
  return result;
}

TSestError TSestavaTyp::PrintToStream(std::string& out) {
  TFormInfo form;
  form.ShowSendingToPrinter();
  return RenderPrinterOutput(out);
}

TSestError TSestavaTyp::PrintToFile(const std::string& file_name) {
  std::string job;
  TSestError r;
  {
    TFormInfo form;
    form.ShowSendingToPrinter();
    r = RenderPrinterOutput(job);
  }
  if (r != TSestError::seOK) return r;
  return PrintToFile(file_name, job);
}

TSestError TSestavaTyp::Preview(const TRect& bounds, int position, int zoom, int window_state) {
  LoadBackground();
  output->SetPrintRange(StartPage, EndPage, ExportLanguage, PrintCopies);
  PrepareBackground();
  output->SetLineSpacing(line_spacing_code);
  IReportHost* host = ReportHost();
  if (!host) return TSestError::seJina;

  TPreviewRequest request;
  request.report = this;
  request.output = output.get();
  request.store_enabled = document_storing_allowed && !document_storing_withheld;
  request.mail_enabled = request.store_enabled;
  if (request.mail_enabled) {
    bool captions_empty = true;
    for (const auto& c : output->captions) captions_empty = captions_empty && c.empty();
    bool two_pages = output->PageCount() >= 2;
    request.mail_all_to_employee = two_pages && captions_empty;
    request.mail_each_to_own = two_pages && !request.mail_all_to_employee;
  }
  request.callback = preview_callback;
  request.caption = "Prohlížení sestavy před tiskem - " + Nazev;
  request.before_print = [this] { DoBeforePrintPreview(); };
  request.after_print = [this] { DoAfterPrintPreview(); };
  request.custom_event = [this](int page) { DoPreviewCustomEvent(page); };
  output->title = Nazev;
  if (output_hook) output_hook(*output);
  request.bounds = bounds;
  request.position = position;
  request.window_state = window_state;
  request.zoom_index = ZoomStepIndex(zoom);

  if (open_in_viewer) {
    host->HandToViewer(request);
    return TSestError::seOK;
  }
  int modal = host->ShowPreview(request);
  if (modal < 0) {
    // The window stays open and keeps the pages; this definition lays its
    // next run into a new output.
    host->KeepOutput(std::move(output));
    output = std::make_unique<TSestVystup>();
    return TSestError::seOK;
  }
  return modal == 1 ? TSestError::seClose : TSestError::seOK;
}

}  // namespace pel::reportengine
