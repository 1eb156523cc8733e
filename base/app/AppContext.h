#pragma once
// The services of one opened company that a screen or a report needs: the
// company's parameters and start parameters, the dialog host, and the
// openers of the windows that stand in layers above the one asking (the
// numbered reports through the report dispatcher, the stored text reports,
// the bank, postal and fund modules).  The program builds one context and
// hands it to its main window, so that a runner is followed from main() to
// its call by reading code; tests build one per company and use several in
// one process.
//
// The process-wide accessors (CompanyParams(), StartParams()) are views of
// the context made current: the program's own until a ScopedAppContext puts
// another in place.  Code not yet handed a context reads the same company as
// the code that was.
//
// No window type appears here: a module's window opens over an owner the
// window layer hands in as an opaque pointer (its QWidget).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {
class DialogHost;
}

namespace pel::params {
class TParam;
}

namespace pel::base {

class ICompanyPeriod;
class TParamSpust_obj;

// The window a module's window opens over; only the window layer looks into it.
using OwnerWindow = void*;

// The openers of the windows above the main window's layer; unset, the
// action says it is not available.
struct AppOpeners {
  // The numbered reports (action codes 1-2999), through the report dispatcher.
  std::function<void(std::int32_t code)> run_report;
  // The stored character-mode reports (action codes 3001-3999 other than the
  // instruction protocol), through the text-report launcher.
  std::function<void(std::int32_t code)> run_stored_report;
  // The bank module (4001-4100), the postal task (4101-4150) and the fund
  // module (4151-4199), modal over the owner; each answers its result code.
  std::function<std::int32_t(OwnerWindow owner)> run_bank_task;
  std::function<std::int32_t(OwnerWindow owner)> run_postal_task;
  std::function<std::int32_t(OwnerWindow owner)> run_funds_task;
  // The help topic of a help context (F1, the frames' help buttons) in the
  // program's help viewer.
  std::function<void(int context)> show_help;
  // The item-condition dialog: the condition lines in, the lines the user
  // left (an empty list: no change), nullopt for no condition.
  std::function<std::optional<std::vector<std::string>>(const std::vector<std::string>& lines, bool numeric)>
      edit_item_conditions;
};

class AppContext {
 public:
  AppContext();
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  AppOpeners openers;

  // Shows the help topic when the context has a help viewer.
  void ShowHelp(int help_context) const {
    if (openers.show_help) openers.show_help(help_context);
  }

  // The openers whose calls carry the types of a layer above this one: that
  // layer declares a struct of them and the program fills it on the
  // context, which keeps one of each kind. LayerOpeners makes an empty one
  // to fill; FindLayerOpeners answers none while nothing was filled.
  template <class Openers>
  Openers& LayerOpeners() {
    auto& slot = layer_openers_[std::type_index(typeid(Openers))];
    if (!slot) slot = std::make_shared<Openers>();
    return *static_cast<Openers*>(slot.get());
  }
  template <class Openers>
  [[nodiscard]] const Openers* FindLayerOpeners() const {
    const auto it = layer_openers_.find(std::type_index(typeid(Openers)));
    return it == layer_openers_.end() ? nullptr : static_cast<const Openers*>(it->second.get());
  }
  void ClearLayerOpeners() { layer_openers_.clear(); }
  [[nodiscard]] bool HasLayerOpeners() const { return !layer_openers_.empty(); }

  // What a layer above keeps for the company of this context between calls
  // (a report's job and settings, a dialog's last choices): one object of
  // each type, made on its first use and freed with the context, so that
  // two companies opened in one process keep theirs apart. Two states of
  // one type are told apart by a tag type of their own.
  template <class State>
  State& LayerState() {
    auto& slot = layer_state_[std::type_index(typeid(State))];
    if (!slot) slot = std::make_shared<State>();
    return *static_cast<State*>(slot.get());
  }

  // The start parameters of the company's run.  StartParams() throws
  // std::logic_error while there are none.
  [[nodiscard]] TParamSpust_obj* StartParamsOrNull() const { return start_params_.get(); }
  [[nodiscard]] TParamSpust_obj& StartParams() const;
  // Takes an object and gives back the previous one.
  std::unique_ptr<TParamSpust_obj> SetStartParams(std::unique_ptr<TParamSpust_obj> params);

  // The company parameters, held here by their layer (params/company/TParam.h:
  // CompanyParams(context), SetCompanyParams(context, ...)), which stands
  // above this one; the context only keeps and frees them.
  using TParamOwner = std::unique_ptr<params::TParam, void (*)(params::TParam*)>;
  [[nodiscard]] params::TParam* CompanyParamsOrNull() const { return company_params_.get(); }
  // The company parameters' period as the file layer reads it (the same
  // object), nullptr while there are no parameters.
  [[nodiscard]] ICompanyPeriod* CompanyPeriod() const { return company_period_; }
  // Takes parameters with their period and gives back the previous ones.
  TParamOwner ExchangeCompanyParams(TParamOwner params, ICompanyPeriod* period);

  // The dialog host of the company's windows: the one handed in, else the
  // process's (platform::dialog_host()).
  [[nodiscard]] platform::DialogHost& Dialogs() const;
  std::unique_ptr<platform::DialogHost> SetDialogHost(std::unique_ptr<platform::DialogHost> host);
  [[nodiscard]] bool HasOwnDialogHost() const { return dialog_host_ != nullptr; }

 private:
  std::unique_ptr<TParamSpust_obj> start_params_;
  TParamOwner company_params_;
  ICompanyPeriod* company_period_ = nullptr;
  std::unique_ptr<platform::DialogHost> dialog_host_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> layer_openers_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> layer_state_;
};

// The context in place: the program's own unless a ScopedAppContext put
// another there.
[[nodiscard]] AppContext& CurrentAppContext();

// Makes a context the current one for a scope, with its company's period
// the installed one and its own dialog host (when it has one) the host the
// lower layers' messages and questions go to, and puts the previous context,
// period and host back; for the context already current it does nothing.
class ScopedAppContext {
 public:
  explicit ScopedAppContext(AppContext& context);
  ~ScopedAppContext();
  ScopedAppContext(const ScopedAppContext&) = delete;
  ScopedAppContext& operator=(const ScopedAppContext&) = delete;

 private:
  bool active_;
  AppContext* previous_ = nullptr;
  ICompanyPeriod* previous_period_ = nullptr;
  std::unique_ptr<platform::DialogHost> previous_host_;
  bool host_replaced_ = false;
};

}  // namespace pel::base
