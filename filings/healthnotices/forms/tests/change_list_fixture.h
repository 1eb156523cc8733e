/*
 * Prepares a company on disk, installs queued answers in place of the selection and month dialogs,
 * and lets a test act on the change list while it is open. A test writes its notices with Write,
 * fills choices and answers, and passes Open a callback that works on the live screen; afterwards
 * it compares the copied values, the saved file and the messages the host collected. The queues,
 * the proposals and the shown flag are members the installed callbacks write to, so the openers
 * must be cleared before the fixture goes away. Results have to be copied out inside the callback,
 * because Open closes the form right after it.
 */
#pragma once
// A company period of 05/2026 with three employees (insured with 111, 211,
// 111) and a change-notice file written notice by notice, over which the
// tests open the change list (form 39) through the table dispatcher with
// the selection and month questions answered from queues.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/HealthNoticeFormOpeners.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::healthnotices::forms::fixture {

namespace fs = std::filesystem;
namespace pd = payrolldata;
using Rows = std::vector<std::vector<std::string>>;

// One notice in short form; Write expands it to a full record. The id is the employee ID (101),
// not the personal number (1) the grid shows, and insurer 0 gives a notice whose insurer is still
// empty.
struct Notice {
  std::int32_t id;
  std::uint16_t insurer;
  char code;
  core::TYPDATUM date;
  std::string birth_number = "8001011234";
};

class HealthChangeList : public ::testing::Test {
 protected:
  void SetUp() override {
    company.WriteParamFile();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 1, .ppos = 1},
                             {.id = 102, .number = 2, .surname = "Adamec", .status = 1, .ppos = 1},
                             {.id = 103, .number = 3, .surname = "Bartoš", .status = 1, .ppos = 1}},
                            [](master::TExtObjectListKmen& list) {
                              for (int i = 0; i < list.Count(); ++i) {
                                // The second employee, index 1 with ID 102, gets insurer 211 and
                                // the two others 111; the tests of the insurer fill rely on that
                                // difference.
                                master::Type_Kmen_obj& e = *list.RecordAt(i);
                                (void)e.SetItemByKey("Y65c", i == 1 ? "211" : "111");
                                // The address every notice file asks of the employee.
                                (void)e.SetItemByKey("Y109a", "Dlouhá");
                                (void)e.SetItemByKey("Y109b", "7");
                                (void)e.SetItemByKey("Y109c", "Brno");
                                (void)e.SetItemByKey("Y109d", "60200");
                              }
                            });
    file = base::StartParams().GetHlaspFilePath();
    // Tests take the existence of this file as the sign of a save, so one left from an earlier run
    // must be gone first.
    fs::remove(base::StartParams().GetHlezpFilePath());
    tableview::ClearTableFormOpeners();
    RegisterHealthChangeList();
    // Answers are taken from the front, one per question. With the queue empty the answer is -1,
    // which is no index of an offered item, so an unexpected question does not pick anything by
    // chance.
    base::CurrentAppContext().LayerOpeners<THealthNoticeFormOpeners>().choose =
        [this](const std::vector<std::string>& items, int start) {
          offered.push_back(items);
          starts.push_back(start);
          if (choices.empty()) return -1;
          const int c = choices.front();
          choices.erase(choices.begin());
          return c;
        };
    // The proposal is noted before the answer is looked up, so a cancelled question is recorded
    // too. An empty queue gives nullopt, the cancelled dialog.
    base::CurrentAppContext().LayerOpeners<THealthNoticeFormOpeners>().ask_months =
        [this](const std::string& proposed) -> std::optional<std::string> {
      proposals.push_back(proposed);
      if (answers.empty()) return std::nullopt;
      const std::string a = answers.front();
      answers.erase(answers.begin());
      return a;
    };
  }
  // The openers hold lambdas that capture this fixture, and the action parameter and company
  // parameters are shared state; all are reset so that the next test starts from the defaults.
  void TearDown() override {
    tableview::ClearTableFormOpeners();
    base::CurrentAppContext().ClearLayerOpeners();
    base::StartParams().SetActionParameter(0);
    params::ResetCompanyParams();
  }
  void Write(const std::vector<Notice>& notices) {
    std::string bytes;
    for (const Notice& n : notices) {
      pd::TWVetaHlaseniZmen r;
      r.IDZam = n.id;
      r.Poj = n.insurer;
      r.KodZmeny = n.code;
      r.DatZmeny = n.date;
      r.RodCis = n.birth_number;
      r.Prijmeni = "Osoba" + std::to_string(n.id);
      r.Jmeno = "Jan";
      // The buffer has the full record length from the start, as NoticeToFileRecord writes into it
      // through a bare pointer. The file is these records back to back without a header.
      std::string record(pd::kHlaseniZmenRecordLength, '\0');
      pd::NoticeToFileRecord(pd::Type_HlaseniZmen_obj(r), reinterpret_cast<std::uint8_t*>(record.data()));
      bytes += record;
    }
    // The temporary stream replaces the old content and is closed at the end of this statement, so
    // the bytes are in the file before a screen opens it.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stored record of an employee ID, as bytes.
  static std::string RecordOf(const std::string& bytes, std::int32_t id) {
    // Steps by whole records; a shorter rest at the end is passed over. The first record with the
    // ID wins, and an ID not found gives an empty string.
    for (std::size_t at = 0; at + pd::kHlaseniZmenRecordLength <= bytes.size(); at += pd::kHlaseniZmenRecordLength) {
      pd::TWVetaHlaseniZmen r;
      pd::NoticeFromFileRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), r);
      if (r.IDZam == id) return bytes.substr(at, pd::kHlaseniZmenRecordLength);
    }
    return {};
  }
  // ID, insurer, code and date of every notice the saved file holds.
  static Rows Stored(const std::string& path) {
    const std::string bytes = Bytes(path);
    Rows out;
    for (std::size_t at = 0; at + pd::kHlaseniZmenRecordLength <= bytes.size(); at += pd::kHlaseniZmenRecordLength) {
      pd::TWVetaHlaseniZmen r;
      pd::NoticeFromFileRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), r);
      out.push_back({std::to_string(r.IDZam), std::to_string(r.Poj), std::string(1, r.KodZmeny),
                     core::DateToDotText(r.DatZmeny)});
    }
    return out;
  }
  // Runs the callback inside the open screen. The timer is queued before OpenTableForm, so it
  // fires once the form's event loop turns; closing the form there lets the call return.
  void Open(const std::function<void(THzPnKovraRoluj&)>& during) {
    // Reset at each call, since a test may open the screen several times and must not see the flag
    // of the time before.
    shown = false;
    QTimer::singleShot(0, [&] {
      THzPnKovraRoluj* s = HealthChangeListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      // Edits a test does not save are dropped at the close.
      s->Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) {
        return tableview::kExitDontSave;
      };
      if (during) during(*s);
      s->Form->close();
    });
    mainwindow::OpenTableForm(kHealthChangeListForm, false, "", nullptr, nullptr, -1);
  }
  // The column index by name counts from 0 and the grid has its fixed column in front, hence the
  // added 1.
  static int Col(THzPnKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static std::string Cell(THzPnKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(Col(s, ident), row);
  }
  static Rows Grid(THzPnKovraRoluj& s) {
    Rows out;
    for (int r = 1; r <= s.GetDataRowCount(); ++r)
      out.push_back({Cell(s, "Y1a", r), Cell(s, "Poj", r), Cell(s, "KodZmeny", r), Cell(s, "RevDatZm", r)});
    return out;
  }
  // Takes the path of a typed cell, with its checks and fills, and tells whether the text was
  // accepted.
  static bool Type(THzPnKovraRoluj& s, const char* ident, int row, std::string text) {
    return s.Form->CheckAndCommitCell(Col(s, ident), row, true, ident, text);
  }
  // Both steps belong together: the changed flag makes the edits count at the close, and the
  // replaced dialog answers the exit question with a save instead of the fixture's refusal.
  static void SaveOnClose(THzPnKovraRoluj& s) {
    s.SetChangedFlag(true);
    s.Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitSave; };
  }
  // The IDs of the notices the view's current index list holds.
  static std::vector<std::int32_t> Chosen(THzPnKovraRoluj& s) {
    // Reads through the index list that is current now, so the result changes with GetExportData
    // and DropChosenNotices.
    pd::TExtObjectListHlaseniZmen& list = s.Notices();
    std::vector<std::int32_t> ids;
    for (int i = 0; i < list.CountOf(list.PrectiIndexOL()); ++i)
      ids.push_back(list.RecordAt(i, list.PrectiIndexOL())->EmployeeId());
    return ids;
  }
  // Texts of the collected messages of one kind, in the order they came: 'W' for warnings, 'I' for
  // information.
  std::vector<std::string> Said(char kind) {
    std::vector<std::string> out;
    for (const auto& e : company.host().entries())
      if (e.message.kind == kind) out.push_back(e.message.text);
    return out;
  }

  // Stands before the company because members are built in the order they are declared: the Qt
  // application has to exist before anything that may need it.
  bool app_ = (static_cast<void>(qt_test_app()), true);
  editors::master::testing::EditorCompany company;
  std::string file;
  bool shown = false;
  std::vector<int> choices;
  std::vector<std::string> answers;
  std::vector<std::vector<std::string>> offered;
  std::vector<int> starts;
  std::vector<std::string> proposals;
};


}  // namespace pel::filings::healthnotices::forms::fixture
