#pragma once
// The payroll program's one global state object: whether the installation
// is a multi-user one, and the shared in-memory copy of the master data and
// wage sheets (the virtual master) with its switches. Start-up creates it
// (InstallGlobal); tests install their own or none.

#include <functional>
#include <memory>

namespace pel::base {

class TParamSpust_obj;

class TGlobal {
 public:
  // Fills the shared table; throws on a failure. Installed by the table view.
  using VirtualMasterLoader = std::function<void()>;
  // Frees the shared table; errors are ignored.
  using VirtualMasterReleaser = std::function<void()>;

  explicit TGlobal(const TParamSpust_obj* start_params = nullptr);
  ~TGlobal();
  TGlobal(const TGlobal&) = delete;
  TGlobal& operator=(const TGlobal&) = delete;

  // Multi-user when the program's GLOBAL\WIN folder holds a USER marker file.
  void ReadStartParamValue(const TParamSpust_obj* start_params);
  // Decides whether the virtual master may be used (after the computation,
  // or in a single-user installation) and loads it once.
  void EnsureVirtualMasterLoaded();
  void FreeVirtualMaster();
  void SetVirtualMasterLoader(VirtualMasterLoader loader) { loader_ = std::move(loader); }
  void SetVirtualMasterReleaser(VirtualMasterReleaser releaser) { releaser_ = std::move(releaser); }

  bool UseVirtualMaster = false;
  bool VirtualMasterLoaded = false;
  bool VirtualMasterCreated = false;
  bool CacheUnits = false;
  bool CacheWageItemNames = false;
  bool CacheBankConnections = false;
  bool CacheFundConnections = false;
  bool MultiUser = false;
  int UserFileNumber = 0;

 private:
  VirtualMasterLoader loader_;
  VirtualMasterReleaser releaser_;
};

// What every TGlobal made afterwards fills and frees its shared table with:
// the program installs the table view's loader once at start, before the
// main block creates the object.
void SetDefaultVirtualMasterHooks(TGlobal::VirtualMasterLoader loader, TGlobal::VirtualMasterReleaser releaser);

// The installed object; nullptr before start-up made one.
[[nodiscard]] TGlobal* Global();
// Installs an object (nullptr removes it) and returns the previous one.
TGlobal* SetGlobal(TGlobal* global);
// Whether the installed object says multi-user; false without one.
[[nodiscard]] bool IsMultiUserInstallation();

}  // namespace pel::base
