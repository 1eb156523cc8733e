// A number or name registered twice in one of the programs' registries is
// refused with the number and both places that registered it, and the first
// registration stays; the payroll program's and the console's real wiring
// register every one once, at a first start and at a second one in the same
// process.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "base/start/ActionJournal.h"
#include "kontroly/console/GorvaxApp.h"
#include "params/startup/PelmoraApp.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/GridFrameFactory.h"
#include "ui/tests/qt_test_app.h"
#include "vypoc/run/GorvaxProgram.h"

namespace {

using namespace pel;

constexpr const char* kThisFile = "test_double_registrations.cpp:";

// Which registration the registry kept answers: 1 the first, 2 the second.
int g_answered = 0;

struct Registry {
  const char* refusal;  // the start of the refusal's text
  std::function<void()> at_one_place;
  std::function<void()> at_another_place;
  // The registries that live as long as the process take a second run of
  // the same registration (a later start); the others refuse it too.
  bool same_place_again;
  std::function<void()> call_kept;  // runs what the registry kept; empty: not reachable from here
  std::function<void()> clear;  // removes it; empty: the registry has no removal
};

std::vector<Registry> Registries(kontroly::TGorvaxApp& console) {
  constexpr int kForm = 250;  // no screen has it
  const tableview::TFrameRequest request{};
  return {
      {"table form 250 is registered twice",
       [] {
         tableview::RegisterTableFormOpener(kForm, [](const tableview::TTableFormCall&) {
           g_answered = 1;
           return false;
         });
       },
       [] {
         tableview::RegisterTableFormOpener(kForm, [](const tableview::TTableFormCall&) {
           g_answered = 2;
           return false;
         });
       },
       false, [] { (void)(*tableview::TableFormOpener(kForm))({}); },
       [] { tableview::RegisterTableFormOpener(kForm, {}); }},
      {"the preparation of table form 250 is registered twice",
       [] {
         tableview::RegisterTableFormPreparation(kForm, [](std::uint8_t) {
           g_answered = 1;
           return true;
         });
       },
       [] {
         tableview::RegisterTableFormPreparation(kForm, [](std::uint8_t) {
           g_answered = 2;
           return true;
         });
       },
       false, [] { (void)(*tableview::TableFormPreparation(kForm))(0); },
       [] { tableview::RegisterTableFormPreparation(kForm, {}); }},
      {"report unit U_TwiceTest is registered twice",
       [] {
         reportengine::dispatch::RegisterReportUnit("U_TwiceTest", reportengine::dispatch::PlainReportUnit([] {}, {}));
       },
       [] {
         reportengine::dispatch::RegisterReportUnit("U_TwiceTest", reportengine::dispatch::PlainReportUnit([] {}, {}));
       },
       false,
       {},
       [] { reportengine::dispatch::UnregisterReportUnit("U_TwiceTest"); }},
      {"frame TFrameTwiceTest is registered twice",
       [] {
         tableview::TGridFrameFactory::Instance().Register("TFrameTwiceTest", [](const tableview::TFrameRequest&) {
           g_answered = 1;
           return nullptr;
         });
       },
       [] {
         tableview::TGridFrameFactory::Instance().Register("TFrameTwiceTest", [](const tableview::TFrameRequest&) {
           g_answered = 2;
           return nullptr;
         });
       },
       true, [request] { (void)(*tableview::TGridFrameFactory::Instance().Find("TFrameTwiceTest"))(request); },
       [] { tableview::TGridFrameFactory::Instance().Unregister("TFrameTwiceTest"); }},
      {"computation action 200 is registered twice",
       [&console] { console.RegisterAction(200, "Akce: 200", [](kontroly::TGorvaxRun&) {}); },
       [&console] { console.RegisterAction(200, "Akce: 200", [](kontroly::TGorvaxRun&) {}); },
       false,
       {},
       {}},
      {"action recovery twice test is registered twice",
       [] { base::InstallActionRecovery("twice test", [](base::TParamSpust_obj&) { return true; }); },
       [] { base::InstallActionRecovery("twice test", [](base::TParamSpust_obj&) { return true; }); },
       true,
       {},
       [] { base::InstallActionRecovery("twice test", {}); }},
  };
}

// The places a refusal names, by their line in this file.
std::vector<std::string> PlacesHere(const std::string& text) {
  std::vector<std::string> places;
  for (std::size_t at = text.find(kThisFile); at != std::string::npos; at = text.find(kThisFile, at + 1))
    places.push_back(text.substr(at, text.find(')', at) - at));
  return places;
}

class DoubleRegistration : public ::testing::Test {
 protected:
  void TearDown() override { platform::reset_process_state(); }
  kontroly::TGorvaxApp console_;
};

TEST_F(DoubleRegistration, AnotherPlaceIsRefusedNamingBothAndTheFirstStays) {
  for (const Registry& r : Registries(console_)) {
    SCOPED_TRACE(r.refusal);
    r.at_one_place();
    try {
      r.at_another_place();
      ADD_FAILURE() << "the second registration was taken";
    } catch (const std::logic_error& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind(r.refusal, 0), 0u) << text;
      const std::vector<std::string> places = PlacesHere(text);
      ASSERT_EQ(places.size(), 2u) << text;
      EXPECT_NE(places[0], places[1]) << text;
    }
    if (r.call_kept) {
      g_answered = 0;
      r.call_kept();
      EXPECT_EQ(g_answered, 1) << "the refused registration replaced the first";
    }
    // Removed, the name is free for the other place.
    if (r.clear) {
      r.clear();
      EXPECT_NO_THROW(r.at_another_place()) << "the removed registration still holds its name";
      r.clear();
    }
  }
}

TEST_F(DoubleRegistration, TheSamePlaceAgainOnlyWhereTheRegistryOutlivesAStart) {
  for (const Registry& r : Registries(console_)) {
    SCOPED_TRACE(r.refusal);
    r.at_one_place();
    if (r.same_place_again)
      EXPECT_NO_THROW(r.at_one_place());
    else
      EXPECT_THROW(r.at_one_place(), std::logic_error);
    if (r.clear) r.clear();
  }
}

TEST_F(DoubleRegistration, AWrapperNeedsTheOpenerItWraps) {
  constexpr int kForm = 250;
  EXPECT_THROW(tableview::WrapTableFormOpener(kForm, [](tableview::TTableFormOpener open) { return open; }),
               std::logic_error);
  tableview::RegisterTableFormOpener(kForm, [](const tableview::TTableFormCall&) {
    g_answered = 1;
    return true;
  });
  tableview::WrapTableFormOpener(kForm, [](tableview::TTableFormOpener open) {
    return [open = std::move(open)](const tableview::TTableFormCall& call) {
      const bool again = open(call);
      g_answered += 10;
      return again;
    };
  });
  g_answered = 0;
  EXPECT_TRUE((*tableview::TableFormOpener(kForm))({}));
  EXPECT_EQ(g_answered, 11);
  // The wrapped opener is still the form's one: another is refused.
  EXPECT_THROW(
      tableview::RegisterTableFormOpener(kForm, [](const tableview::TTableFormCall&) { return false; }),
      std::logic_error);
}

// The programs that register: the payroll program (its screenshots tool
// installs the same) and the computation console. A second start in the
// process, after its state is put back as for the next test, finds the
// frames and recoveries, which outlive that, filled by the first.
TEST_F(DoubleRegistration, EveryProgramsWiringRegistersEachNumberOnce) {
  qt_test_app();
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    platform::reset_process_state();
    base::AppContext context;
    base::ScopedAppContext scope(context);
    params::TPelmoraStartServices services;
    try {
      programs::InstallPelmoraProgram(context, services);
    } catch (const std::logic_error& e) {
      ADD_FAILURE() << e.what();
    }
  }
  kontroly::TGorvaxApp console;
  try {
    vypoc::RegisterComputationActions(console);
  } catch (const std::logic_error& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace
