#pragma once
// What the report engine asks of the program around it and cannot do on
// its own without windows: show the preview window, hand a report to the
// stored-report viewer, and print the pages on a graphic or a text-only
// printer. The program installs one host; without one a preview or a print
// answers `seJina` and shows nothing.

#include <functional>
#include <memory>
#include <string>

#include "reportengine/canvas/PravelCanvas.h"

namespace pel::reportengine {

class TSestavaTyp;
class TSestVystup;

// One preview: the window is made for the definition and shows its output.
struct TPreviewRequest {
  TSestavaTyp* report = nullptr;
  TSestVystup* output = nullptr;
  std::string caption;  // "Prohlížení sestavy před tiskem - " + title
  TRect bounds;         // empty: the window's own
  int position = 0;
  int window_state = 2;
  int zoom_index = 6;  // an entry of the zoom steps
  // The commands of storing in the employees' documents and of mailing.
  bool store_enabled = false;
  bool mail_enabled = false;
  bool mail_all_to_employee = false;
  bool mail_each_to_own = false;
  // The print job's routine handed on to the window.
  std::function<void(int)> callback;
  // The definition's hooks around a print from the window and of its
  // custom command (the page index).
  std::function<void()> before_print, after_print;
  std::function<void(int)> custom_event;
  // "Oprava předlohy..." is offered (the definition was opened from the
  // template editor).
  bool edit_allowed = false;
};

class IReportHost {
 public:
  virtual ~IReportHost() = default;
  // Shows the preview modally and answers its modal result: 1 closed with
  // OK, 2 cancelled; a negative result keeps the window open modeless, and
  // the window then owns the output through KeepOutput.
  virtual int ShowPreview(TPreviewRequest& request) = 0;
  virtual void KeepOutput(std::unique_ptr<TSestVystup> output) = 0;
  // The preview's "Převést sestavu do prohlížečky" without showing it.
  virtual void HandToViewer(TPreviewRequest& request) = 0;
  // Prints pages first..last (from 1) of the output on the current
  // printer; the cancel flag is the progress window's button.
  virtual void PrintGraphic(TSestVystup& output, int first, int last, int copies, const std::string& title,
                            const std::function<bool()>& cancelled) = 0;
  virtual void PrintTextOnly(TSestVystup& output, int first, int last, int copies, const std::string& title,
                             const std::function<bool()>& cancelled) = 0;
};

// The installed host; nullptr when none is installed.
[[nodiscard]] IReportHost* ReportHost();
// Installs a host (nullptr removes it) and answers the previous one.
IReportHost* SetReportHost(IReportHost* host);

// Installs a host for the lifetime of the guard.
class ScopedReportHost {
 public:
  explicit ScopedReportHost(IReportHost* host) : previous_(SetReportHost(host)) {}
  ~ScopedReportHost() { SetReportHost(previous_); }
  ScopedReportHost(const ScopedReportHost&) = delete;
  ScopedReportHost& operator=(const ScopedReportHost&) = delete;

 private:
  IReportHost* previous_;
};

}  // namespace pel::reportengine
