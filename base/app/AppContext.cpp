/*
 * Keeps the parameters, dialog host and openers of one company and decides which context the
 * process is using. CurrentAppContext answers the context set by the innermost ScopedAppContext,
 * or else one static context. A scope exchanges three process-wide things together, the current
 * context, the installed company period and the dialog host, and its destructor puts them back.
 */
#include "base/app/AppContext.h"

#include <stdexcept>
#include <utility>

#include "base/files/CompanyPeriod.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/state/process_state.h"

namespace pel::base {

// A unique_ptr whose deleter is a function pointer has no default constructor, so both parts are
// given as null.
AppContext::AppContext() : company_params_(nullptr, nullptr) {}

// The members are still alive in this body, and a period installed by another context is left
// alone.
AppContext::~AppContext() {
  // The file layer must not go on reading a period freed with its context.
  if (company_period_ != nullptr && base::CompanyPeriod() == company_period_) SetCompanyPeriod(nullptr);
}

TParamSpust_obj& AppContext::StartParams() const {
  if (!start_params_) throw std::logic_error("start parameters are not set up yet");
  return *start_params_;
}

// The previous object comes back alive, so a caller can restore it later; passing null leaves the
// context without one.
std::unique_ptr<TParamSpust_obj> AppContext::SetStartParams(std::unique_ptr<TParamSpust_obj> params) {
  std::swap(params, start_params_);
  return params;
}

// The deleter travels with the pointer. The period is dropped when the parameters are null, so it
// cannot outlive them here; installing it for the file layer is not done here.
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

// Built on first use, so static initialisers may call it.
AppContext& ProcessContext() {
  static AppContext context;
  return context;
}

AppContext* g_current = nullptr;

// The process's host slot owns what it holds; a context keeps its own host,
// which this hands every call on to.
class ContextDialogHost : public platform::DialogHost {
 public:
  // Holds a reference, so the context's host must stay in place while this wrapper is installed.
  explicit ContextDialogHost(platform::DialogHost& host) : host_(host) {}
  void show_message(const platform::Message& m) override { host_.show_message(m); }
  platform::Answer ask(const platform::Message& m, platform::Buttons buttons,
                       platform::Answer default_answer) override {
    return host_.ask(m, buttons, default_answer);
  }
  std::optional<std::string> ask_text(const platform::TextRequest& request) override {
    return host_.ask_text(request);
  }
  std::optional<double> ask_number(const platform::NumberRequest& request) override {
    return host_.ask_number(request);
  }
  int progress_begin(const std::string& caption, long minimum, long maximum) override {
    return host_.progress_begin(caption, minimum, maximum);
  }
  void progress_step(int handle, const std::string& text, long position) override {
    host_.progress_step(handle, text, position);
  }
  void progress_end(int handle) override { host_.progress_end(handle); }
  void progress_enable_cancel(int handle, bool enabled) override { host_.progress_enable_cancel(handle, enabled); }
  bool progress_cancelled(int handle) override { return host_.progress_cancelled(handle); }
  void process_events() override { host_.process_events(); }

 private:
  platform::DialogHost& host_;
};

// Every member of AppOpeners has to be listed, or a leftover opener would pass the check below.
bool OpenersUnset(const AppOpeners& o) {
  return !o.run_report && !o.run_stored_report && !o.run_bank_task && !o.run_postal_task && !o.run_funds_task &&
         !o.show_help && !o.edit_item_conditions;
}

// What a test hands the process's own context goes with the test; the
// parameters are the start context's and the company parameters' own state.
[[maybe_unused]] const bool kAppContextStateRegistered = platform::register_process_state(
    "the application context's openers and dialog host",
    [] {
      ProcessContext().openers = {};
      ProcessContext().ClearLayerOpeners();
      (void)ProcessContext().SetDialogHost(nullptr);
    },
    [] {
      // The reset does not touch g_current, so a scope still open makes this check fail.
      return g_current == nullptr && OpenersUnset(ProcessContext().openers) && !ProcessContext().HasLayerOpeners() &&
             !ProcessContext().HasOwnDialogHost();
    });

}  // namespace

AppContext& CurrentAppContext() { return g_current != nullptr ? *g_current : ProcessContext(); }

ScopedAppContext::ScopedAppContext(AppContext& context) : active_(&context != &CurrentAppContext()) {
  // The context in place already keeps the period the caller installed.
  if (!active_) return;
  // May be null, meaning the process's own context, and is restored as such.
  previous_ = g_current;
  // Installed even when null, so a context without parameters does not read the previous company's
  // period.
  previous_period_ = SetCompanyPeriod(context.CompanyPeriod());
  if (context.HasOwnDialogHost()) {
    previous_host_ = platform::set_dialog_host(std::make_unique<ContextDialogHost>(context.Dialogs()));
    host_replaced_ = true;
  }
  g_current = &context;
}

// Scopes must end in the reverse order of their start, and the context must outlive its scope.
ScopedAppContext::~ScopedAppContext() {
  if (!active_) return;
  // The flag is needed because the previous host may itself have been null.
  if (host_replaced_) (void)platform::set_dialog_host(std::move(previous_host_));
  g_current = previous_;
  (void)SetCompanyPeriod(previous_period_);
}

}  // namespace pel::base
