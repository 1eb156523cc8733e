// The opener of an employee's financing form: which openings make a form,
// what context the form reads, and when it may step through the list.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/FinancingFormOpener.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/run_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;

namespace {

// Checks which calls of OpenEmployeeFinancingForm make a form and what the shared context then
// holds. A fake form, supplied through the maker, counts its constructions, notes caption,
// modality and stepping in `Seen`, and rejects itself from the event loop so that the modal call
// returns. The tests read `Seen` and the context after the call. Maker, DFD files and company
// parameters are process-wide, so SetUp and TearDown handle them in pairs.
struct Seen {
  int forms = 0;
  bool stepping = false;
  std::string caption;
  bool modal = false;
};

class FakeFinancingForm : public editors::TFormP104Financovani {
 public:
  explicit FakeFinancingForm(Seen& seen) : seen_(seen) {
    ++seen_.forms;
    // The zero timer fires only once an event loop runs, when the form is already shown with its
    // caption and modality. Read in the constructor, both would be too early; without reject() the
    // modal call would not end.
    QTimer::singleShot(0, this, [this] {
      seen_.caption = windowTitle().toStdString();
      seen_.modal = isModal();
      reject();
    });
  }
  void SetSteppingEnabled(bool enabled) override { seen_.stepping = enabled; }

 private:
  // Refers to the fixture's member, since the form itself is gone by the time the test looks at
  // the results.
  Seen& seen_;
};

class FinancingFormOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 11});
    run_->write_period_files({});
    run_->company().params().EnsurePayrollLockFiles();
    view_.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // The records are made in memory and carry nothing but an id, which is what the opener looks
    // them up by.
    for (const std::int32_t id : {101, 202}) {
      auto e = std::make_unique<master::Type_Kmen_obj>();
      e->m().set_i32(master::kmen::ID_ZAM, id);
      view_.EOLKmen->Add(std::move(e));
    }
    editors::SetFinancingFormMaker([this] { return std::make_unique<FakeFinancingForm>(seen_); });
  }
  void TearDown() override {
    editors::SetFinancingFormMaker(nullptr);
    // Things are released in the reverse order of SetUp: the list before the company parameters,
    // and those before the period files.
    view_.EOLKmen.reset();
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host_->entries()) out.push_back(e.message.text);
    return out;
  }

  // Has to be declared before `scoped_`: members are initialised in this order, and `scoped_`
  // takes ownership of the host this pointer refers to.
  platform::RecordingDialogHost* host_ = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped_{std::unique_ptr<platform::DialogHost>(host_)};
  std::unique_ptr<samples::RunFixture> run_;
  tableview::TExtTableIndexFilter view_;
  Seen seen_;
};

}  // namespace

TEST_F(FinancingFormOpener, WhichOpeningsShowTheFormAndWhetherItSteps) {
  const std::vector<std::string> none, one{"202"}, two{"101", "202"};
  struct Case {
    const char* name;
    std::int32_t id;
    const std::vector<std::string>* order;
    int forms;
    bool stepping;
  };
  const std::vector<Case> cases{
      {"employee 0", 0, &two, 0, false},
      {"an employee the list lacks", 303, &two, 0, false},
      {"no order list", 202, nullptr, 1, false},
      {"an empty order list", 202, &none, 1, false},
      {"one entry", 202, &one, 1, false},
      {"two entries", 202, &two, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen_ = Seen{};
    // Starts with the opposite of the expected value, so the opener has to set stepping in both
    // directions; a call left out for false would be noticed.
    seen_.stepping = !c.stepping;
    editors::OpenEmployeeFinancingForm(&view_, c.id, c.order, 1);
    EXPECT_EQ(seen_.forms, c.forms);
    // Where no form is made, the context is not looked at.
    if (c.forms == 0) continue;
    EXPECT_EQ(seen_.stepping, c.stepping);
    EXPECT_EQ(seen_.caption, "P104 - financování zaměstnance");
    EXPECT_TRUE(seen_.modal);
    const auto& context = editors::FinancingFormContext();
    EXPECT_EQ(context.data, &view_);
    EXPECT_EQ(context.employee_id, c.id);
    // Compares pointers: the context refers to the caller's own list, and to null when there was
    // none.
    EXPECT_EQ(context.order, c.order);
    EXPECT_EQ(context.position, 1);
    ASSERT_NE(context.master, nullptr);
    // Every case that gets this far opens employee 202.
    EXPECT_EQ(context.master->m().i32(master::kmen::ID_ZAM), 202);
    EXPECT_EQ(context.state_out, params::CompanyParams().IsStateOut());
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(FinancingFormOpener, InStateOutTheFormReadsTheOutFlag) {
  // The first opening fixes the starting state, so the flag is seen to change between two
  // openings.
  editors::OpenEmployeeFinancingForm(&view_, 202, nullptr, 0);
  EXPECT_FALSE(editors::FinancingFormContext().state_out);
  // The computation date puts the period in state OUT.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P023", "20261130"));
  ASSERT_TRUE(params::CompanyParams().IsStateOut());
  editors::OpenEmployeeFinancingForm(&view_, 202, nullptr, 0);
  // `seen_` is not reset here, so it counts both openings.
  EXPECT_EQ(seen_.forms, 2);
  EXPECT_TRUE(editors::FinancingFormContext().state_out);
}

TEST_F(FinancingFormOpener, WithoutTheFormItSaysSoInsteadOfDoingNothing) {
  // Takes back the maker set in SetUp; the opener then reports the missing form for an employee it
  // would otherwise open.
  editors::SetFinancingFormMaker(nullptr);
  editors::OpenEmployeeFinancingForm(&view_, 101, nullptr, 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{editors::kFinancingFormMissing});
}
