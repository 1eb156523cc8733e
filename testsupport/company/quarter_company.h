#pragma once
// The company the report tests run on: ten employees in two departments,
// insured with two health insurers, a part-timer paid by the hour, an
// agreement to perform work, a high earner and one who leaves on 15 March,
// with January to March 2026 computed by the computation console and each
// month carried into the yearly files (wage lists, tax surcharges, sick-pay
// compensations) as the payroll program does after a computation.
//
// Each month lies in its own period folder of one suite root; the month's
// master file is written afresh from the employees below, and what the
// payroll program carries from month to month (the yearly files, the
// master records' wage-list marks) is taken over from the month before.
// March's start parameters stay installed while the object lives.
//
//   pel::testsupport::QuarterCompany c({.console = gorvax, .dfd_dir = dfd});
//   c.data_dir(2)   // February's OUT data folder with MZ_MZLMP.DTA of Jan+Feb
//
// A console run or a transfer that fails throws std::runtime_error with
// what it said.
#include <memory>
#include <string>
#include <vector>

#include "samples/run_fixture.h"
#include "samples/sample_company.h"

namespace pel::testsupport {

struct QuarterCompanyOptions {
  std::string console;  // the built computation console
  std::string dfd_dir;  // the built data-field definitions, used when none are loaded
  int last_month = 3;   // months 1..last_month are computed
};

class QuarterCompany {
 public:
  explicit QuarterCompany(QuarterCompanyOptions options);
  ~QuarterCompany();
  QuarterCompany(const QuarterCompany&) = delete;
  QuarterCompany& operator=(const QuarterCompany&) = delete;

  // The employees of a month of 2026 (the leaver's exit date is set in March).
  [[nodiscard]] static std::vector<samples::SampleEmployee> Employees(int month);

  [[nodiscard]] std::string data_dir(int month) const;
  [[nodiscard]] std::string root() const;
  [[nodiscard]] const std::vector<samples::SampleEmployee>& employees() const { return employees_; }

 private:
  void compute_month(int month);

  QuarterCompanyOptions options_;
  std::vector<std::unique_ptr<samples::RunFixture>> months_;
  // Taken when each month is laid out: a fixture answers from the start
  // parameters installed now, which are the last month's.
  std::vector<std::string> data_dirs_;
  std::string root_;
  std::vector<samples::SampleEmployee> employees_;  // of the last month
};

inline constexpr const char* kQuarterCompanyName = "Vzorova firma s.r.o.";
inline constexpr std::int32_t kQuarterCompanyId = 27654321;

}  // namespace pel::testsupport
