#include "printtemplates/InfoTextReport.h"

#include <memory>
#include <ostream>

#include "core/app/message_box.h"
#include "core/recordlist/TPoleObj.h"
#include "core/text/utf8.h"
#include "printtemplates/PtsSestava.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/run/TSestava.h"

namespace pel::printtemplates {

namespace {

constexpr const char* kNoData = "Pro sestavu nejsou data ... sestava nebude vytvořena !";
constexpr const char* kTextColumn = "_TEXT";
constexpr int kFontSize = 8;

struct HiddenBox {
  std::string font_name;
  int font_size = kFontSize;
  int charset = 238;
  std::vector<std::string> lines;
};

// The text being printed lives here while the report runs, as the hidden
// rich-edit box of the window programs did.
std::unique_ptr<HiddenBox> g_hidden;
std::unique_ptr<TMemKovraSes> g_job;
bool g_page_numbering = false;

bool RunInfoTextReport(bool open_in_viewer) {
  g_job = std::make_unique<TMemKovraSes>(BuildInfoTextLayout);
  g_job->Report().open_in_viewer = open_in_viewer;
  g_job->BeginProgress("Informační text", 60);
  g_job->AddColumn(kTextColumn, 1);
  g_job->ProgressInitialized();
  g_job->BuildLayout();
  g_job->BuildRowTable();
  g_job->CollectRows(-1);
  g_job->PublishColumnNames();
  (void)g_job->Execute(false);
  g_hidden.reset();
  return true;
}

}  // namespace

void TMemKovraSes::CollectRows(int) {
  std::string text;
  if (g_hidden) {
    for (std::size_t i = 0; i < g_hidden->lines.size(); ++i) {
      if (i) text += "\r\n";
      text += g_hidden->lines[i];
    }
  }
  RowTable()->NewItem();
  RowTable()->AddCell(text);
  RowTable()->CommitItem();
}

bool ShowInfoTextReport(const TInfoTextBox* edit, bool open_in_viewer) {
  g_job.reset();
  if (!edit) {
    core::ShowInfoBox(kNoData, 'I');
    return false;
  }
  g_hidden = std::make_unique<HiddenBox>(HiddenBox{edit->FontName, kFontSize, edit->Charset, edit->Lines});
  return RunInfoTextReport(open_in_viewer);
}

bool ShowInfoTextListReport(const std::vector<std::string>* lines, bool open_in_viewer) {
  g_job.reset();
  if (!lines || lines->empty()) {
    core::ShowInfoBox(kNoData, 'I');
    return false;
  }
  g_hidden = std::make_unique<HiddenBox>(HiddenBox{"Courier New", kFontSize, 238, *lines});
  g_page_numbering = true;
  return RunInfoTextReport(open_in_viewer);
}

void FreeInfoTextReport() { g_job.reset(); }
TMemKovraSes* InfoTextJob() { return g_job.get(); }

bool InfoTextPageNumbering() { return g_page_numbering; }
void SetInfoTextPageNumbering(bool on) { g_page_numbering = on; }

void BuildInfoTextLayout(std::ostream& out) {
  const HiddenBox box = g_hidden ? *g_hidden : HiddenBox{"Courier New", kFontSize, 238, {}};
  try {
    TptsSestava t("Informační text");
    t.SetFont(box.font_name, box.font_size, 0, 0);
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    // Word wrap and growing over the page body. The cell holds plain text
    // (the box is switched to plain text before its lines are taken); the
    // rich-text flag would lay it out as RTF and run all lines into one.
    auto cell = TptsText_Promenna::CreateAligned(0, 0, 0, 0, box.font_name, box.font_size, kTextColumn, kTextColumn,
                                                 AlignMember(4) | AlignMember(6));
    // A fixed-pitch font keeps its columns only at the size it was set in.
    if (core::utf8_upper(box.font_name).find("COURIER") != std::string::npos) cell->Option1 = box.font_size;
    if (g_page_numbering) {
      t.PlaceElementAt(1, 653, 1, 40, 11,
                       std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, AlignMember(1)));
      t.PlaceElementAt(1, 703, 1, 5, 11, TptsText_GrafText::CreateAligned(0, 0, 0, 0, "", 0, "/", AlignMember(2)));
      t.PlaceElementAt(1, 708, 1, 30, 11, std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, AlignMember(0)));
    }
    t.PlaceElementAt(2, 10, 10, 806, 10, std::move(cell));
    t.SaveToStream(out);
  } catch (const TTabException& e) {
    core::ShowInfoBox(e.what(), 'E');
  }
}

void RegisterInfoTextReport() {
  // The menus run it without a text box: it tells that there are no data.
  reportengine::dispatch::RegisterReportUnit(
      "#183", {[](const std::vector<std::int32_t>& args) {
                 reportengine::dispatch::ReportAnswer answer;
                 answer.go_ahead = ShowInfoTextReport(nullptr, !args.empty() && args.front() != 0);
                 return answer;
               },
               FreeInfoTextReport});
}

}  // namespace pel::printtemplates
