#pragma once
// The master editor's filings take their GUIDs from the core.
#include "core/text/RegistryGuid.h"

namespace pel::editors::master {

using core::NewRegistryGuid;

}  // namespace pel::editors::master
