#include "testsupport/company/clerks_deviations.h"

#include <cstdint>
#include <stdexcept>

#include "core/files/file_utils.h"
#include "platform/files/shared_file.h"
#include "records/layouts/mesp.h"
#include "samples/sample_company.h"
#include "samples/stored_records.h"

namespace pel::testsupport {

void WriteClerksDeviations(const std::string& monthly_items_path) {
  namespace mesp = payrolldata::mesp;
  struct Typed {
    std::size_t employee;  // place in the master file, from 1
    int code, from, to, day, hours;
  };
  const Typed typed[] = {{1, 9, 12, 13, 0, 0}, {1, 1024, 0, 0, 14, 400}, {4, 2, 19, 23, 0, 0}};
  const auto employees = samples::SampleCompany::Employees(2026, 1);
  std::string items = core::ReadFileToString(monthly_items_path);
  std::size_t used[8] = {};
  for (const Typed& t : typed) {
    // A block of 66 items per employee, its deviations first.
    const std::size_t at = mesp::kSize * ((t.employee * 66 - 65) + used[t.employee]++);
    if (items.size() < at + mesp::kSize) items.resize(at + mesp::kSize, '\0');
    platform::ByteView e = samples::RecordView(items, at, mesp::kSize);
    e.set(mesp::ID_ZAM, employees.at(t.employee - 1).employee.id);
    e.set(mesp::KODODCH, static_cast<std::uint16_t>(t.code));
    if (t.code >= 1000) {
      e.set(mesp::DEN, static_cast<std::uint8_t>(t.day));
      e.set(mesp::HOD, t.hours);
    } else {
      e.set(mesp::DENZAC, static_cast<std::uint8_t>(t.from));
      e.set(mesp::DENKON, static_cast<std::uint8_t>(t.to));
    }
  }
  if (!platform::write_file_atomically(monthly_items_path, std::vector<std::uint8_t>(items.begin(), items.end())))
    throw std::runtime_error("cannot write " + monthly_items_path);
}

}  // namespace pel::testsupport
