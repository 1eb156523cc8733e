#pragma once
// The yearly rise of the employer's pension contribution of the one client
// company the installation names (client list "PensionIncrease"): in the
// employee's anniversary month the contribution rate goes up by 100 within
// 300 to 1000, every doubt a line of the client's protocol for the payroll
// accountant; nothing here ever stops the new month.

#include <string>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenRecord.h"

namespace pel::mainwindow {

struct TNewPeriod;

// The protocol the client's new month opens ("====", the title in bold,
// "====").
[[nodiscard]] core::TExtInfotext ClientPensionProtocol(const TNewPeriod& period);
[[nodiscard]] std::string ClientPensionProtocolTitle(const TNewPeriod& period);

// One employee's record in the new month; the lines go into the protocol.
void RaiseClientPensionContribution(master::FieldBytes m, const TNewPeriod& period, core::TExtInfotext& protocol);

}  // namespace pel::mainwindow
