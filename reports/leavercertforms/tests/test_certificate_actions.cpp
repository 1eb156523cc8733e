// Actions 1160 and 1161 through the table dispatcher offscreen: the build
// of the action's kind into the period's certificate file, the list that
// follows in the kind's mode, the list of action 1161 in the mode it is
// given, and the build's warnings shown as the protocol only when it
// holds some.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "base/app/AppContext.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "reports/leavercertforms/CertificateActions.h"
#include "reports/insuranceperiods/InsurancePeriods.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "reports/leavercertforms/LeaverCertificateList.h"
#include "reports/leavercerts/LeaverCertificates.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::leavercertforms {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;

struct Shown {
  std::string caption;
  std::vector<std::string> lines;
};

class ProtocolRecorder : public core::IProtocolViewer {
 public:
  explicit ProtocolRecorder(std::vector<Shown>* shown) : shown_(shown) {}
  int ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) override {
    Shown s{settings.caption, {}};
    for (const auto& l : protocol.Lines()) s.lines.push_back(l.Text);
    shown_->push_back(s);
    return 1;
  }

 private:
  std::vector<Shown>* shown_;
};

// A list the dispatcher opened: its mode and the employee IDs of its rows.
struct Opened {
  int mode;
  std::vector<std::string> ids;
  int protocols_before;
};

class CertificateActions : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    period_scope_ = std::make_unique<base::ScopedCompanyPeriod>(&company_period_);
    viewer_ = std::make_unique<core::ScopedProtocolViewer>(std::make_unique<ProtocolRecorder>(&protocols));
    // Employee 12 leaves on 20 March, the processing month; 11 stays.
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
    std::vector<std::uint8_t> file = period.ReadFile("MZ_KMEN.DTA");
    master::FieldBytes r(std::span<std::uint8_t>(file.data() + master::kmen::kSize * 2, master::kmen::kSize));
    r.set_date(master::kmen::SKUTVYSTUP, core::TYPDATUM{20, 3, 2026});
    std::ofstream(period.path("MZ_KMEN.DTA"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    for (const char* f : {"MZ_NUP.DTA", "MZ_EUP.DTA"}) fs::remove(pd::PeriodFilePath({}, f));
    tableview::ClearTableFormOpeners();
    RegisterCertificateForms();
  }
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    mainwindow::SetTableVariant(0);
    tableview::ClearTableFormOpeners();
    viewer_.reset();
    period_scope_.reset();
    ReportCompanyTest::TearDown();
  }
  // Runs the action through the dispatcher with its parameter; each list
  // it opens is looked at and closed.
  std::vector<Opened> Run(int action, std::uint8_t parameter) {
    std::vector<Opened> opened;
    watch_ = [&] {
      TPotUPKovraRoluj* s = CertificateListScreen();
      Opened o{s->Mode(), {}, static_cast<int>(protocols.size())};
      for (int row = 1; row <= s->GetDataRowCount(); ++row)
        o.ids.push_back(s->Form->Stringgrid->GetCells(s->ColumnIndexByName(kCertificateKey) + 1, row));
      opened.push_back(o);
      s->Form->close();
    };
    Arm();
    mainwindow::RunTableActionWithFlag(action - 1000, parameter);
    watch_ = nullptr;
    return opened;
  }
  [[nodiscard]] static bool Exists(const char* name) { return fs::exists(pd::PeriodFilePath({}, name)); }

  std::vector<Shown> protocols;

 private:
  // Every shown list is looked at once the event loop runs it.
  void Arm() {
    QTimer::singleShot(0, &context_, [this] {
      if (!watch_) return;
      // A closed list waits for its modal loop to end: not the next one.
      const TPotUPKovraRoluj* s = CertificateListScreen();
      if (s != nullptr && s->Form && s->Form->isVisible()) {
        watch_();
        if (watch_) Arm();
      } else {
        Arm();
      }
    });
  }

  samples::TestCompanyPeriod company_period_{{.year = 2026, .month = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> period_scope_;
  std::unique_ptr<core::ScopedProtocolViewer> viewer_;
  std::function<void()> watch_;
  // Ends the looks still queued when the test ends.
  QObject context_;
};

TEST_F(CertificateActions, BuildingOpensTheListInTheModeOfTheKind) {
  const struct Case {
    std::uint8_t kind;
    int mode;
    std::vector<std::string> ids;
  } cases[] = {
      {1, 0, {"11", "12"}},  // the confirmation: every certificate
      {2, 1, {"12"}},        // the credit certificate: the month's leavers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.kind});
    fs::remove(pd::PeriodFilePath({}, "MZ_NUP.DTA"));
    const std::vector<Opened> opened = Run(1160, c.kind);
    EXPECT_TRUE(Exists("MZ_NUP.DTA"));
    ASSERT_EQ(opened.size(), 1u) << dialogs->texts();
    EXPECT_EQ(opened[0].mode, c.mode);
    std::vector<std::string> ids = opened[0].ids;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids);
  }
  // The month is not computed yet, so each build warns that the insurance
  // periods leave it out; the warning comes before the list, once a build,
  // in the kind's own protocol.
  ASSERT_EQ(protocols.size(), 2u);
  for (std::size_t i = 0; i < protocols.size(); ++i) {
    const Shown& p = protocols[i];
    EXPECT_EQ(p.caption, i == 0 ? reports::insuranceperiods::kCertificateCaption
                                : reports::insuranceperiods::kEndingInMonthCaption);
    ASSERT_FALSE(p.lines.empty());
    EXPECT_NE(p.lines.front().find("mzdy jsou před výpočtem"), std::string::npos) << p.lines.front();
  }
}

TEST_F(CertificateActions, TheListOfItsOwnTakesTheModeItIsGiven) {
  ASSERT_TRUE(PrepareCertificateData(1));
  for (const auto& [mode, rows] : std::vector<std::pair<int, std::size_t>>{{0, 2}, {1, 1}}) {
    SCOPED_TRACE(mode);
    const std::vector<Opened> opened = Run(1161, static_cast<std::uint8_t>(mode));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].mode, mode);
    EXPECT_EQ(opened[0].ids.size(), rows);
  }
}

TEST_F(CertificateActions, TheBuildsWarningsShowAsTheProtocolOnlyWhenThereAreSome) {
  const struct Case {
    const char* what;
    bool built;
    std::vector<std::string> warnings;
    std::size_t lists;
    std::size_t protocols;
  } cases[] = {
      {"failed with warnings", false, {"Varování: 102 MALÁ EVA - chybí údaje"}, 0, 1},
      {"failed without warnings", false, {}, 0, 0},
      {"built with warnings", true, {"Varování: 102 MALÁ EVA - chybí údaje"}, 1, 1},
  };
  // The file the list shows.
  std::vector<std::string> none;
  ASSERT_TRUE(leavercerts::VytvorPotUP(2, none));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    protocols.clear();
    std::vector<std::uint8_t> kinds;
    base::CurrentAppContext().LayerOpeners<TLeaverCertFormOpeners>().build_certificate_data = [&](std::uint8_t kind) {
      kinds.push_back(kind);
      namespace ip = reports::insuranceperiods;
      ip::CreateWarningProtocols(kind - 1);
      // An information line alone is no reason to show the protocol.
      ip::AddWarningLine(true, false, false, core::kLineInfo, "Informace", 3);
      for (const std::string& w : c.warnings) ip::AddWarningLine(true, false, false, core::kLineWarning, w, 3);
      return c.built;
    };
    const std::vector<Opened> opened = Run(1160, 2);
    EXPECT_EQ(kinds, std::vector<std::uint8_t>{2});
    EXPECT_EQ(opened.size(), c.lists);
    ASSERT_EQ(protocols.size(), c.protocols);
    if (c.protocols == 0) continue;
    EXPECT_EQ(protocols[0].caption, reports::insuranceperiods::kEndingInMonthCaption);
    std::vector<std::string> lines = c.warnings;
    lines.insert(lines.begin(), "Informace");
    EXPECT_EQ(protocols[0].lines, lines);
    // after a build, before its list
    if (!opened.empty()) {
      EXPECT_EQ(opened[0].protocols_before, 1);
    }
    EXPECT_EQ(reports::insuranceperiods::CurrentWarningProtocol(), nullptr) << "the protocols went";
  }
}

}  // namespace
}  // namespace pel::reports::leavercertforms
