#include "params/app/AppContext.h"

#include <stdexcept>
#include <utility>

#include "params/files/CompanyPeriod.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/state/process_state.h"

namespace pel::params {

AppContext::AppContext() : company_params_(nullptr, nullptr) {}

AppContext::~AppContext() {
  // The file layer must not go on reading a period freed with its context.
  if (company_period_ != nullptr && params::CompanyPeriod() == company_period_) SetCompanyPeriod(nullptr);
}

TParamSpust_obj& AppContext::StartParams() const {
  if (!start_params_) throw std::logic_error("start parameters are not set up yet");
  return *start_params_;
}

std::unique_ptr<TParamSpust_obj> AppContext::SetStartParams(std::unique_ptr<TParamSpust_obj> params) {
  std::swap(params, start_params_);
  return params;
}

AppContext::TParamOwner AppContext::ExchangeCompanyParams(TParamOwner params, ICompanyPeriod* period) {
  std::swap(params, company_params_);
  company_period_ = company_params_ ? period : nullptr;
  return params;
}

platform::DialogHost& AppContext::Dialogs() const {
  return dialog_host_ ? *dialog_host_ : platform::dialog_host();
}

std::unique_ptr<platform::DialogHost> AppContext::SetDialogHost(std::unique_ptr<platform::DialogHost> host) {
  std::swap(host, dialog_host_);
  return host;
}

namespace {

AppContext& ProcessContext() {
  static AppContext context;
  return context;
}

AppContext* g_current = nullptr;

bool OpenersUnset(const AppOpeners& o) {
  return !o.run_report && !o.run_stored_report && !o.run_bank_task && !o.run_postal_task && !o.run_funds_task &&
         !o.show_help && !o.edit_item_conditions;
}

// What a test hands the process's own context goes with the test; the
// parameters are the start context's and the company parameters' own state.
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the application context's openers and dialog host",
    [] {
      ProcessContext().openers = {};
      ProcessContext().ClearLayerOpeners();
      (void)ProcessContext().SetDialogHost(nullptr);
    },
    [] {
      return g_current == nullptr && OpenersUnset(ProcessContext().openers) && !ProcessContext().HasLayerOpeners() &&
             !ProcessContext().HasOwnDialogHost();
    });

}  // namespace

AppContext& CurrentAppContext() { return g_current != nullptr ? *g_current : ProcessContext(); }

ScopedAppContext::ScopedAppContext(AppContext& context) : active_(&context != &CurrentAppContext()) {
  // The context in place already keeps the period the caller installed.
  if (!active_) return;
  previous_ = g_current;
  previous_period_ = SetCompanyPeriod(context.CompanyPeriod());
  g_current = &context;
}

ScopedAppContext::~ScopedAppContext() {
  if (!active_) return;
  g_current = previous_;
  (void)SetCompanyPeriod(previous_period_);
}

}  // namespace pel::params
