#pragma once
// The certificate steps of the table dispatcher: table form 159 builds the
// period's certificate data of a kind (1 the labour-office confirmation, 2
// the credit certificate; the action's parameter), table form 160 is the
// certificate list in the mode the dispatcher passes as the call's variant
// (a build of kind 1 opens mode 0, any other mode 1). The build's warnings
// are its current warning protocol (the kind's): after a failed build it is
// shown at once, after a successful one before the list, each time only
// when it holds warning or error lines.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel::reports::leavercertforms {

inline constexpr int kCertificateBuildForm = 159;
inline constexpr int kCertificateListForm = 160;

// The preparation of form 159: builds, and after a failure shows the
// build's current warning protocol and lets the protocols go; after a
// success the list shows it before it opens. True when the list may open.
bool PrepareCertificateData(std::uint8_t kind);

// Registers the preparation of form 159 and the opener of form 160.
void RegisterCertificateForms();

}  // namespace pel::reports::leavercertforms
