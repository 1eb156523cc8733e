/*
 * Gives the notice tests a company on disk, the registered list screen and helpers to read what it
 * shows and stores. A test writes its employees first, then calls Open, which goes through the
 * table dispatcher and runs the test's checks from a timer while the modal screen is up. The file
 * helpers work on raw records in the period's folder, so that the results can be compared without
 * the code under test.
 */
#pragma once
// Period 3/2026 with a master file of foreign employees written on disk and
// the list screen of form 208 opened through the table dispatcher offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "master/pers/TPersStream.h"
#include "master/kmen/KmenRecord.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "platform/bytes/record.h"
#include "reports/foreignnoticeforms/ForeignNoticeList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::foreignnoticeforms::fixture {

// Length of one record in the notice file. The helpers step through files by it and fill the rest
// of a record with zeros.
inline constexpr std::size_t kNotice = payrolldata::kNastVystCizFileRecordLength;

// A foreign employee of the master file.
struct Foreigner {
  std::int32_t id;
  const char* name;
  int kind = 3;  // item 14: 1 an EU citizen, 3 a foreigner of another state
  const char* citizenship = "UA";
  // By default the employment starts on the first day of the fixture's period.
  core::TYPDATUM start{1, 3, 2026};
  // Year 0 stands for no leaving: WriteEmployees then leaves the leaving date unwritten.
  core::TYPDATUM end{};
};

class ForeignNoticeListTest : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    // The registered openers are cleared first, so that the test meets only the one registered
    // next.
    tableview::ClearTableFormOpeners();
    RegisterForeignerNoticeList();
    // The employees' personnel file, without records.
    {
      // The file has its full size but zero bytes throughout, so it can be opened and holds no
      // person.
      const std::string path = pel::base::StartParams().GetPersonnelMasterPathByKind(0);
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(pel::master::kPersFileSize, '\0');
    }
  }
  void TearDown() override {
    // The openers live in the application context, so a test's replacements are reset here, before
    // the base class takes its own set-up down.
    base::CurrentAppContext().LayerOpeners<TForeignNoticeFormOpeners>() = {};
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  void CompanyItems(params::TParam& p) override { ASSERT_TRUE(p.SetItemByKey("P921", "5")); }

  // Works in two passes: the period writes a regular master file, then the foreigner's fields,
  // which the specs here do not set, are patched into its bytes and the file is written back
  // whole.
  void WriteEmployees(const std::vector<Foreigner>& people) {
    namespace km = master::kmen;
    std::vector<testsupport::EmployeeSpec> specs;
    for (const Foreigner& f : people)
      specs.push_back({.id = f.id, .oscis = 100 + f.id, .name = f.name, .pracstav = 3});
    period.WriteMaster(specs);
    std::vector<std::uint8_t> file = period.ReadFile("MZ_KMEN.DTA");
    for (std::size_t i = 0; i < people.size(); ++i) {
      const Foreigner& f = people[i];
      // The first record-sized block of the file is not an employee, so person 0 starts at
      // km::kSize and person 1 at twice that.
      master::FieldBytes r(std::span<std::uint8_t>(file.data() + km::kSize * (i + 1), km::kSize));
      r.set_u8(km::CIZINEC, static_cast<std::uint8_t>(f.kind));
      r.set_text(km::STOBCANSTVI, f.citizenship);
      r.set_u8(km::VSTUPD, f.start.DEN);
      r.set_u8(km::VSTUPM, f.start.MES);
      r.set_u16(km::VSTUPR, f.start.ROK);
      if (f.end.ROK != 0) r.set_date(km::SKUTVYSTUP, f.end);
    }
    std::ofstream(period.path("MZ_KMEN.DTA"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }

  // Opens form 208 for the notice kind; `during` runs on the shown screen,
  // which then closes unless `during` closed it. The dispatcher's answer:
  // whether the screen asked to be opened again.
  bool Open(int notice_kind, const std::function<void(TNastVystCizKovraRoluj&)>& during) {
    shown = false;
    // Queued before the dispatcher call, because that call blocks in the modal loop; the timer
    // fires once the loop runs. Without a screen it returns early and `shown` stays false, which
    // tells the test that nothing opened.
    QTimer::singleShot(0, [&] {
      TNastVystCizKovraRoluj* s = ForeignerNoticeListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      // Closing ends the modal loop; without it Open would not return.
      if (s->Form && s->Form->isVisible()) s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kForeignerNoticeListForm;
    call.table_code = "W209T";
    call.mode = notice_kind;
    // Takes the opener registered in SetUp and dereferences it without a test, so the registration
    // must still be in place.
    return (*tableview::TableFormOpener(kForeignerNoticeListForm))(call);
  }
  // The grid has one column before the declared ones, hence the added 1: the column of index 0 is
  // grid column 1.
  static int Col(TNastVystCizKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static std::string Cell(TNastVystCizKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(Col(s, ident), row);
  }
  // Starts at row 1, below the heading, and sorts the result so that tests do not depend on the
  // row order. The sort is by text: "100" comes before "71".
  static std::vector<std::string> Ids(TNastVystCizKovraRoluj& s) {
    std::vector<std::string> out;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) out.push_back(Cell(s, kForeignerNoticeKey, r));
    std::sort(out.begin(), out.end());
    return out;
  }
  [[nodiscard]] std::string Path(const std::string& name) const { return period.path(name); }
  [[nodiscard]] bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  [[nodiscard]] std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // A notice file: one record per (ID, notice kind), of the file kind.
  static std::string NoticeFile(const std::vector<std::pair<std::int32_t, int>>& notices, int file_kind,
                                const std::string& request_id = {}) {
    std::string bytes;
    for (const auto& [id, type] : notices) {
      payrolldata::Type_NastVystCiz_obj n;
      n.SetEmployeeId(id);
      n.SetNoticeType(type);
      n.SetFileKind(file_kind);
      n.SetRequestId(request_id);
      // The notice fills the front of a zeroed record, so each record has the full file length and
      // the next one starts where a reader expects it.
      std::string r(kNotice, '\0');
      std::copy(n.Record().begin(), n.Record().end(), r.begin());
      bytes += r;
    }
    return bytes;
  }
  // The (ID, notice kind) pairs of a notice file, in file order.
  [[nodiscard]] std::vector<std::pair<std::int32_t, int>> NoticesIn(const std::string& name) const {
    const std::string bytes = Read(name);
    std::vector<std::pair<std::int32_t, int>> out;
    // Takes whole records only; a shorter rest at the end is ignored.
    for (std::size_t at = 0; at + kNotice <= bytes.size(); at += kNotice) {
      const platform::ConstByteView notice(
          std::span(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), payrolldata::nastvystciz::kSize));
      out.emplace_back(notice.i32(payrolldata::nastvystciz::ID_ZAM), notice.u8(payrolldata::nastvystciz::NOTICETYPE));
    }
    return out;
  }
  // Looks for a message with exactly this text among all that the dialog host has recorded since
  // it was last cleared.
  [[nodiscard]] bool Said(const std::string& text) const {
    for (const auto& e : dialogs->entries())
      if (e.message.text == text) return true;
    return false;
  }

  // True when the last Open got as far as a screen with a form.
  bool shown = false;
};

}  // namespace pel::reports::foreignnoticeforms::fixture
