// The list of deductions and levies of an order set of 10,000 orders (20
// orderers, every fifth order summed into a run per recipient) printed to
// PDF: the template written, the report laid out through the order view and
// the pages written as a PDF. Figures: orders per second, the PDF's pages
// and size, and the ratio against a plain baseline in the same run (the
// same orders formatted into text lines with snprintf).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "payments/bank/bank_format_params.h"
#include "payments/bank/payment_orders.h"
#include "payments/bank/order_set.h"
#include "payments/bankprint/BankPrint.h"
#include "payments/bankprint/OrderSetView.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "bench_main.h"

namespace {

using namespace pel::payments;

constexpr int kOrders = 10000;
const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};

std::unique_ptr<bank::TExtObjectListObecB> Orders() {
  auto list = std::make_unique<bank::TExtObjectListObecB>(1, bank::kKindAllDeductions, 0, 0);
  for (int i = 0; i < kOrders; ++i) {
    auto o = std::make_unique<bank::Type_ObecB_obj>(1, bank::kKindAllDeductions);
    // Integer division gives blocks of 500 orders: i = 0 to 499 belong to orderer 1, 500 to 999 to
    // orderer 2, the last to orderer 20. The account two lines below uses the same quotient, so an
    // orderer keeps one account.
    o->SetOrdererCode(static_cast<std::uint8_t>(1 + i * 20 / kOrders));
    o->SetText(2, "19");
    o->SetText(3, std::to_string(1000000 + i * 20 / kOrders));
    o->SetOrdererBankCode(100);
    // The highest value, 2000009999, still fits a 32-bit int, but not much room is left for a far
    // greater kOrders.
    o->SetText(8, std::to_string(2000000000 + i));
    o->SetRecipientBankCode(800);
    // Spreads the amounts over 100 to 40099 without a random source: i = 1 gives 8019, i = 2 gives
    // 15938.
    o->SetAmount(100 + (i * 7919) % 40000);
    o->SetText(10, std::to_string(100000 + i));
    o->SetConstantSymbol(558);
    o->SetText(13, std::string(kSurnames[i % 8]) + " " + std::to_string(i));
    o->SetOrderGroup(i % 7 == 0 ? bank::kGroupLevy : bank::kGroupOtherDeduction);
    // A levy is never summed: i = 1, 6, 11 and 16 are, but 21 is divisible by 7 and so stays
    // single.
    o->SetSummed(i % 5 == 1 && i % 7 != 0);
    o->SetIssueDate({5, 3, 2026});
    o->SetDueDate({10, 3, 2026});
    list->Add(std::move(o));
  }
  return list;
}

// Takes the best of five passes over the list, in microseconds like the total it is later compared
// with. Each order gives one line, the summed ones too.
double BaselineMicros(const bank::TExtObjectListObecB& list) {
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 5; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    std::string out;
    char line[256];
    for (int i = 0; i < list.Count(); ++i) {
      const bank::Type_ObecB_obj& o = *list.OrderAt(i);
      std::snprintf(line, sizeof line, "%-8s %-30s %10s %04u %10s %04u %12d\r\n", "", o.Text(13).c_str(),
                    o.Text(8).c_str(), o.RecipientBankCode(), o.Text(10).c_str(), o.ConstantSymbol(), o.Amount());
      out += line;
    }
    benchmark::DoNotOptimize(out);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  return best.count();
}

void BM_DeductionListToPdf(benchmark::State& state) {
  pel::reportengine::EnsureGuiApplication();
  const auto folder = std::filesystem::temp_directory_path() / ("pel_bench_bankprint_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  bankprint::TBankyTableIndexFilter view;
  // The view takes over the orders, and the baseline reads them back through it, so both sides
  // work on the same set.
  view.SetOrders(Orders());
  view.SetBankParams(std::make_unique<bank::TKonkrB>(1, folder.string() + "/", folder.string() + "/"));
  const double baseline = BaselineMicros(*view.Orders());
  int pages = 0;
  std::size_t bytes = 0;
  bankprint::TBankPrintOptions options;
  options.template_file = folder.string() + "/seznam.pts";
  // The PDF is built in memory and only its size kept. The lambda refers to the local pages and
  // bytes, so they show the last run; if WritePdf fails, bytes keeps its former value.
  options.sink = [&](pel::reportengine::TSestVystup& out) {
    std::string pdf;
    if (out.WritePdf(pdf)) bytes = pdf.size();
    pages = out.PageCount();
  };
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bankprint::PrintDeductionList(view, bank::kKindAllDeductions, 0, 1, options);
    // The job is freed within the timed part, so no iteration starts with the last one's job and
    // the cost of freeing counts.
    bankprint::FreeDeductionListJob();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["pages"] = pages;
  state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024.0;
  state.counters["orders_per_s"] =
      benchmark::Counter(kOrders * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The average of the runs over the best baseline pass, so a slow run raises the ratio but a slow
  // pass does not lower it.
  state.counters["x_baseline"] = per_run / baseline;
  std::error_code ec;
  // The error code keeps a failed clean-up from throwing after the figures are set.
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DeductionListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
