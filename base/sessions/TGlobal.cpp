#include "base/sessions/TGlobal.h"

#include <exception>
#include <string>

#include "base/files/CompanyPeriod.h"
#include "base/sessions/session_locks.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::base {

namespace {
TGlobal*& global_slot() {
  static TGlobal* g = nullptr;
  return g;
}
struct DefaultHooks {
  TGlobal::VirtualMasterLoader loader;
  TGlobal::VirtualMasterReleaser releaser;
};
DefaultHooks& default_hooks() {
  static DefaultHooks hooks;
  return hooks;
}
}  // namespace

void SetDefaultVirtualMasterHooks(TGlobal::VirtualMasterLoader loader, TGlobal::VirtualMasterReleaser releaser) {
  default_hooks() = DefaultHooks{std::move(loader), std::move(releaser)};
}

TGlobal::TGlobal(const TParamSpust_obj* start_params)
    : loader_(default_hooks().loader), releaser_(default_hooks().releaser) {
  ReadStartParamValue(start_params);
}

TGlobal::~TGlobal() { FreeVirtualMaster(); }

void TGlobal::ReadStartParamValue(const TParamSpust_obj* start_params) {
  MultiUser = false;
  UserFileNumber = 0;
  int number = 0;
  if (start_params != nullptr && ReadUserFileNumber(*start_params, number)) {
    MultiUser = true;
    UserFileNumber = number;
  }
}

void TGlobal::EnsureVirtualMasterLoaded() {
  if (UseVirtualMaster && VirtualMasterLoaded) return;
  // Only where the data cannot change under the program: after the
  // computation, or where nobody else writes them.
  ICompanyPeriod* company = CompanyPeriod();
  try {
    UseVirtualMaster = company != nullptr && (company->PayrollAfterComputation() || !MultiUser);
  } catch (const std::exception&) {
    UseVirtualMaster = false;
  }
  if (!UseVirtualMaster) return;
  VirtualMasterLoaded = false;
  VirtualMasterCreated = false;
  CacheUnits = CacheWageItemNames = CacheBankConnections = CacheFundConnections = true;
  if (!loader_) return;  // no table view to fill it: the tables read the files
  try {
    // A table left partly filled by a failed load makes way for a new one.
    if (releaser_) releaser_();
    loader_();
    VirtualMasterCreated = true;
    VirtualMasterLoaded = true;
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption, std::string("Chyba načtení virtuálního kmene ") + e.what(), 'W');
  }
}

void TGlobal::FreeVirtualMaster() {
  if (releaser_) {
    try {
      releaser_();
    } catch (const std::exception&) {
      // A table that cannot be freed cleanly is let go all the same.
    }
  }
  UseVirtualMaster = VirtualMasterLoaded = VirtualMasterCreated = false;
  CacheUnits = CacheWageItemNames = CacheBankConnections = CacheFundConnections = false;
}

TGlobal* Global() { return global_slot(); }

TGlobal* SetGlobal(TGlobal* global) {
  TGlobal* previous = global_slot();
  global_slot() = global;
  return previous;
}

bool IsMultiUserInstallation() { return global_slot() != nullptr && global_slot()->MultiUser; }

}  // namespace pel::base
