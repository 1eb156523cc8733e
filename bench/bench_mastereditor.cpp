// The master-record editor at the size of a large company (10,000
// employees, multi-user locking on). The first opening builds the ten pages
// and binds every control, beside a plain baseline that makes the same
// number of plain line edits and sets their texts; a later opening reuses
// the window and fills it for another employee, beside setting the texts of
// the plain edits again. Adding one employee to the company (locks, the
// label and duplicate checks over every employee read afresh, the records
// written at his positions), beside plain reads of the same master file
// whole. The full check of all ten pages before a save, beside showing the
// pages and reading their controls. Each ratio is measured against its baseline in the same run. Runs
// offscreen.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/master/newemployee/AddNewEmployee.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TPersStream.h"
#include "base/files/CompanyPeriod.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/monthly/month_items.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "bench_main.h"

namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using namespace pel::editors::master;
using Clock = std::chrono::steady_clock;
constexpr int kEmployees = 10000;

template <typename F>
double time_us(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

QApplication& app() {
  static int argc = 1;
  static char name[] = "bench_mastereditor";
  static char* argv[] = {name, nullptr};
  static QApplication a(argc, argv);
  return a;
}

// A company period with a master file of 10,000 employees and the files a
// new employee gets records in.
struct Company {
  pel::samples::CompanyFixture fixture{{.company = 3, .month = 5, .state = 1}};
  pel::samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 3}};
  pel::testsupport::TestCurrentUser user{{.ID = 7, .Login = "novak"}};
  std::unique_ptr<platform::ScopedDialogHost> host;
  platform::RecordingDialogHost* messages = nullptr;
  TNewEmployeeFiles files;

  Company() {
    auto recording = std::make_unique<platform::RecordingDialogHost>();
    messages = recording.get();
    host = std::make_unique<platform::ScopedDialogHost>(std::move(recording));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    (void)pel::base::SetCompanyPeriod(&period);
    pel::core::SetStoredTextScrambling(true);
    pel::base::SetNetworkLockingOn(false);
    files = TNewEmployeeFiles::OfPeriod(fixture.params());
    const std::string lock(64, ' ');
    pel::samples::write_file_at(fs::path(files.master).replace_extension(".LCK").string(), lock);
    fs::create_directories(fs::path(files.personnel).parent_path());
    pel::samples::write_file_at(fs::path(files.personnel).replace_extension(".LCK").string(), lock);
    pel::samples::write_file_at(fs::path(files.monthly_items).replace_extension(".LCK").string(), lock);
    auto m = pel::master::TKmenStream::CreateNew(files.master, 1);
    m->EnsureLabel('K').SetExtraValue(100 + kEmployees);
    (void)m->WriteFileLabel('K', false);
    (void)m->Companion()->WriteFileLabel('K', false);
    auto p = pel::master::TPersStream::Create(files.personnel, 1);
    (void)p->WriteFileLabel('W', false);
    for (int i = 0; i < kEmployees; ++i) {
      pel::master::KmenImage img;
      auto f = img.m();
      f.set_i32(kmen::ID_ZAM, 101 + i);
      f.set_i32(kmen::OSCIS, 1 + i);
      f.set_text(kmen::PRIJMENI, "Novák" + std::to_string(i));
      f.set_text(kmen::KRESTNI, "Jan");
      f.set_text(kmen::RODNEJMENO, "Novák");
      f.set_i32(kmen::UTVAR, 1);
      // A full-time employment that the page checks pass.
      f.set_i16(kmen::ZAKONUVAZEK, 4000);
      f.set_i16(kmen::SKUTUVAZEK, 4000);
      f.set_text(kmen::RODNECIS1, "800101");
      f.set_text(kmen::RODNECIS2, "0006");
      f.set_u8(kmen::NAROZEND, 1);
      f.set_u8(kmen::NAROZENM, 1);
      f.set_u16(kmen::NAROZENR, 1980);
      f.set_u8(kmen::NASTUPD, 1);
      f.set_u8(kmen::NASTUPM, 1);
      f.set_u16(kmen::NASTUPR, 2020);
      f.set_u8(kmen::PRACPOMER, 0);
      f.set_u8(kmen::KATZPRAC, 1);
      f.set_u8(kmen::POHLAVI, 0);
      f.set_i16(kmen::DENNIUVAZ, 800);
      f.set_i32(kmen::PPOS, 1 + i);
      f.set_i32(kmen::VFPOS, -1);
      f.set_u16(kmen::FPOS, static_cast<std::uint16_t>(1 + i));
      img.companion = std::make_unique<pel::master::Kmen2Record>();
      (void)m->WriteRecord(img, false);
      pel::master::TPersMemRecord r;
      r.set(pel::master::persmem::ID_ZAMESTNANCE, 101 + i);
      r.set(pel::master::persmem::POZICE, 1 + i);
      (void)p->WriteRecord(r, false);
    }
    auto mso = pel::payrolldata::TMSOstream::CreateNew(files.monthly_items, 1, 4);
    (void)mso->WriteFileLabel('M', false);
    auto h = pel::payrolldata::TCerpDovStream::CreateNew(files.holiday, 1);
    (void)h->WriteFileLabel('C', false);
    pel::base::SetNetworkLockingOn(true);
  }

  [[nodiscard]] std::unique_ptr<pel::master::TExtObjectListKmen> List() const {
    auto list = std::make_unique<pel::master::TExtObjectListKmen>();
    list->SetFileName(files.master);
    list->KeepFileOpen = true;
    (void)list->Load({});
    if (list->FileStream() == nullptr) list->SetFileStream(pel::master::TKmenStream::CreateWithSecondFile(files.master));
    return list;
  }
};

Company& company() {
  static Company c;
  return c;
}

const TOpeningEnv kEnv{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};

// As many plain line edits as the editor has bound controls, in one widget.
struct PlainEdits {
  QWidget owner;
  std::vector<QLineEdit*> edits;
  PlainEdits() {
    auto* l = new QVBoxLayout(&owner);
    for (std::size_t i = 0; i < EditorBindings().size(); ++i) {
      edits.push_back(new QLineEdit(&owner));
      l->addWidget(edits.back());
    }
  }
  void Fill(int employee) {
    for (std::size_t i = 0; i < edits.size(); ++i)
      edits[i]->setText(QString::number(employee) + "/" + QString::number(static_cast<int>(i)));
  }
};

void BM_EditorFirstOpening(benchmark::State& state) {
  (void)app();
  auto list = company().List();
  double form_us = 0;
  double base_us = 0;
  for (auto _ : state) {
    form_us = time_us([&] {
      TF_Aktualizace_kmene f;
      f.OpenRecord(*list, *list->FindById(101 + kEmployees / 2), {}, kEnv);
      f.Session().Close();
    });
    base_us = time_us([] {
      PlainEdits plain;
      plain.Fill(1);
    });
  }
  state.counters["editor_ms"] = form_us / 1000;
  state.counters["baseline_ms"] = base_us / 1000;
  state.counters["ratio"] = base_us > 0 ? form_us / base_us : 0;
}
BENCHMARK(BM_EditorFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EditorLaterOpening(benchmark::State& state) {
  (void)app();
  auto list = company().List();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, kEnv);
  f.Session().Close();
  PlainEdits plain;
  int k = 0;
  double form_us = 0;
  double base_us = 0;
  for (auto _ : state) {
    const std::int32_t id = 101 + (k++ * 7919) % kEmployees;
    form_us = time_us([&] {
      f.OpenRecord(*list, *list->FindById(id), {}, kEnv);
      f.Session().Close();
    });
    base_us = time_us([&] { plain.Fill(id); });
  }
  state.counters["editor_ms"] = form_us / 1000;
  state.counters["baseline_ms"] = base_us / 1000;
  state.counters["ratio"] = base_us > 0 ? form_us / base_us : 0;
}
BENCHMARK(BM_EditorLaterOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AddEmployeeTo10000(benchmark::State& state) {
  auto list = company().List();
  std::vector<std::int32_t> keys{0};
  int next = kEmployees + 1;
  double add_us = 0;
  double base_us = 0;
  for (auto _ : state) {
    TAddNewEmployeeArgs args;
    args.masters = list.get();
    args.files = company().files;
    args.multi_user = true;
    args.selected_row_keys = &keys;
    args.run_form = [&](std::int32_t) {
      TNewEmployeeEntry e;
      e.kind = kEntryNew;
      pel::master::KmenImage img;
      img.m().set_i32(kmen::OSCIS, next++);
      img.m().set_text(kmen::PRIJMENI, "Nový");
      e.records.push_back(std::move(img));
      return e;
    };
    keys[0] = 0;
    add_us = time_us([&] {
      if (!AddNewEmployee(args)) state.SkipWithError("not added");
    });
    // Every master record read once from the file, as the add's fresh read does.
    base_us = time_us([&] {
      auto s = pel::master::TKmenStream::CreateForRead(company().files.master);
      const std::int32_t count = s->GetRecordCount();
      std::vector<pel::master::KmenImage> images(64);
      std::vector<pel::master::KmenImage*> ptrs;
      for (auto& i : images) ptrs.push_back(&i);
      for (std::int32_t n = 1; n < count; n += 64) {
        const auto want = std::min<std::int32_t>(64, count - n);
        benchmark::DoNotOptimize(s->ReadRawRecords(n, std::span(ptrs.data(), static_cast<std::size_t>(want))));
      }
    });
  }
  state.counters["add_ms"] = add_us / 1000;
  state.counters["baseline_ms"] = base_us / 1000;
  state.counters["ratio"] = base_us > 0 ? add_us / base_us : 0;
}
BENCHMARK(BM_AddEmployeeTo10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The full check before a save in check-all mode: each of the ten pages
// shown and checked, beside showing the ten pages and reading every bound
// control's text.
void BM_FullCheckOfAllPages(benchmark::State& state) {
  (void)app();
  auto list = company().List();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101 + kEmployees / 3), {}, kEnv);
  f.show();
  // The bench loads no code lists: the combos the checks judge get their own.
  for (const char* name : {"cb_KatZprac", "cb_Utvar", "cb_KatZuct"}) {
    auto* c = f.findChild<ui::TDFDCmbBxEdit*>(name);
    c->SetItemsFromArray({"0 - žádná", "1 - první"});
    c->SelectByNumber(1);
  }
  std::vector<QLineEdit*> edits;
  for (const TEditorBinding& b : EditorBindings()) {
    if (auto* e = f.findChild<QLineEdit*>(b.control)) edits.push_back(e);
  }
  double check_us = 0;
  double base_us = 0;
  for (auto _ : state) {
    f.PageChecks().Reset();
    f.PageChecks().Modes.check_all = true;
    check_us = time_us([&] {
      if (!f.CheckAllPages()) state.SkipWithError(("a page refused: " + company().messages->texts()).c_str());
    });
    base_us = time_us([&] {
      for (int p = 0; p < kEditorPageCount; ++p) {
        f.PageControl1->setCurrentIndex(p);
        QApplication::processEvents();
      }
      std::size_t chars = 0;
      for (QLineEdit* e : edits) chars += static_cast<std::size_t>(e->text().size());
      benchmark::DoNotOptimize(chars);
    });
  }
  f.Session().Close();
  state.counters["check_ms"] = check_us / 1000;
  state.counters["baseline_ms"] = base_us / 1000;
  state.counters["ratio"] = base_us > 0 ? check_us / base_us : 0;
}
BENCHMARK(BM_FullCheckOfAllPages)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

PEL_BENCHMARK_MAIN()
