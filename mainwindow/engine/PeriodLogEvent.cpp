#include "mainwindow/engine/PeriodLogEvent.h"

#include <exception>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "records/logs/company_log.h"

namespace pel::mainwindow {

bool AddPeriodLogEvent(std::uint8_t event_code) {
  if (params::CompanyParamsOrNull() == nullptr && base::StartParamsOrNull() != nullptr) {
    try {
      (void)params::CompanyParams();
    } catch (const std::exception&) {
      // No parameter file to read: the log tells that it has no company.
    }
  }
  return records::AddCompanyLogEvent(event_code);
}

}  // namespace pel::mainwindow
