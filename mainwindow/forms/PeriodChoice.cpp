#include "mainwindow/forms/PeriodChoice.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "core/files/file_utils.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "ui/dialogs/qt_dialog_host.h"

namespace pel::mainwindow {

namespace {

std::string EntryText(int month, int year) {
  char buf[16];
  if (month == 13)
    std::snprintf(buf, sizeof buf, "01/%04d", year + 1);
  else
    std::snprintf(buf, sizeof buf, "%02d/%04d", month, year);
  return buf;
}

}  // namespace

TPeriodOffer BuildPeriodOffer(std::uint8_t states, bool open_month, int ipe_permission, int current_month,
                              int current_state, const TPeriodExists& exists, int year) {
  TPeriodOffer o;
  for (auto& m : o.index) m.fill(-1);
  auto add = [&](int month, int state) {
    if (o.entry_month.empty() || o.entry_month.back() != month) {
      // Months come in ascending order, so a month has at most the last entry.
      const auto it = std::find(o.entry_month.begin(), o.entry_month.end(), month);
      if (it == o.entry_month.end()) {
        o.entries.push_back(EntryText(month, year));
        o.entry_month.push_back(month);
        o.latest_month = month;
        o.latest_year = year;
      }
    }
    const auto it = std::find(o.entry_month.begin(), o.entry_month.end(), month);
    const int entry = static_cast<int>(it - o.entry_month.begin());
    o.index[static_cast<std::size_t>(month)][static_cast<std::size_t>(state)] = entry;
    if (month == current_month && state == current_state) o.selected = entry;
  };
  for (int month = 1; month <= 13; ++month)
    for (int state = 1; state <= 3; ++state) {
      if ((states & (1 << state)) == 0) continue;
      if (state == 3 && ipe_permission == 0) continue;
      if (exists(month, state)) add(month, state);
    }
  if (open_month)
    for (int month = 13; month >= 1; --month) {
      if (o.index[static_cast<std::size_t>(month)][2] >= 0) break;
      if (exists(month, 1)) {
        add(month, 1);
        break;
      }
    }
  // The open month may have come after later entries: keep the list in
  // month order, as the user reads it.
  std::vector<std::size_t> order(o.entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return o.entry_month[a] < o.entry_month[b]; });
  if (!std::is_sorted(o.entry_month.begin(), o.entry_month.end())) {
    TPeriodOffer sorted = o;
    std::vector<int> new_index(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      sorted.entries[i] = o.entries[order[i]];
      sorted.entry_month[i] = o.entry_month[order[i]];
      new_index[order[i]] = static_cast<int>(i);
    }
    for (auto& m : sorted.index)
      for (int& e : m)
        if (e >= 0) e = new_index[static_cast<std::size_t>(e)];
    if (sorted.selected >= 0) sorted.selected = new_index[static_cast<std::size_t>(sorted.selected)];
    o = std::move(sorted);
  }
  return o;
}

bool PeriodExistsOnDisk(int month, int state) {
  // The company's own folders, whatever run mode the caller works in.
  const base::TParamSpust_obj& sp = base::StartParams();
  const auto probe =
      base::TParamSpust_obj::CreateForCompany(sp.GetProgramRoot(), sp.GetDataRoot(), sp.GetCompanyNumber());
  probe->SetYear(sp.GetYear());
  probe->SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
  std::string data = probe->GetPeriodDataDir(0);
  std::string tab = probe->GetPeriodTabDir(true);
  if (!data.empty() && data.back() != '/') data += '/';
  if (!tab.empty() && tab.back() != '/') tab += '/';
  return core::FileMaskExists(data + "MZ_PARAM.DTA") && core::FileMaskExists(tab + "*.TAB");
}

int PreselectedState(const TPeriodOffer& offer, int month, int ipe_permission) {
  if (month < 1 || month > 13) return 0;
  const auto& m = offer.index[static_cast<std::size_t>(month)];
  if (m[2] >= 0) return 2;
  if (m[1] >= 0) return 1;
  if (ipe_permission != 0 && m[3] >= 0) return 3;
  return 0;
}

bool ChoosePeriodAndState(QWidget* parent, const std::string& text, int ipe_permission, std::uint8_t states,
                          bool open_month, int& latest_month, int& latest_year, int& state, int& month,
                          const TPeriodExists& exists) {
  const int year = base::StartParamsOrNull() ? base::StartParams().GetYear() : base::kProcessingYear;
  const TPeriodOffer offer = BuildPeriodOffer(states, open_month, ipe_permission, month, state, exists, year);

  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("F_ObdStav"));
  dialog.setWindowTitle(QString::fromUtf8("Vyberte období a stav"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(::ui::message_text(text), &dialog);
  label->setObjectName(QStringLiteral("L_Text"));
  layout->addWidget(label);
  auto* list = new QComboBox(&dialog);
  list->setObjectName(QStringLiteral("stcb_Obdobi"));
  list->setMaxVisibleItems(12);
  for (const std::string& e : offer.entries) list->addItem(QString::fromStdString(e));
  layout->addWidget(list);
  auto* rb_in = new QRadioButton(QString::fromUtf8("IN - před výpočtem"), &dialog);
  rb_in->setObjectName(QStringLiteral("rb_IN"));
  auto* rb_out = new QRadioButton(QString::fromUtf8("OUT - po výpočtu"), &dialog);
  rb_out->setObjectName(QStringLiteral("rb_OUT"));
  auto* rb_ipe = new QRadioButton(QString::fromUtf8("INPE - před výpočtem"), &dialog);
  rb_ipe->setObjectName(QStringLiteral("rb_INPE"));
  auto* group = new QButtonGroup(&dialog);
  group->addButton(rb_in, 1);
  group->addButton(rb_out, 2);
  group->addButton(rb_ipe, 3);
  for (QRadioButton* rb : {rb_in, rb_out, rb_ipe}) {
    rb->setEnabled(false);
    layout->addWidget(rb);
  }
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setObjectName(QStringLiteral("b_OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Storno"), &dialog);
  cancel->setObjectName(QStringLiteral("b_Storno"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  int chosen_month = 0;
  int chosen_state = 0;
  auto offered = [&](int m, int s) { return offer.index[static_cast<std::size_t>(m)][static_cast<std::size_t>(s)] >= 0; };
  // The caller's period first: its own state selected.
  if (offer.selected >= 0) {
    list->setCurrentIndex(offer.selected);
    chosen_month = month;
    rb_in->setEnabled(offered(month, 1));
    rb_out->setEnabled(offered(month, 2));
    rb_ipe->setEnabled(ipe_permission != 0 && !offered(month, 1) && !offered(month, 2) && offered(month, 3));
    if (QAbstractButton* b = group->button(state); b && b->isEnabled()) {
      b->setChecked(true);
      chosen_state = state;
    }
  } else {
    list->setCurrentIndex(-1);
  }
  QObject::connect(list, &QComboBox::currentIndexChanged, &dialog, [&](int i) {
    if (i < 0) return;
    chosen_month = offer.entry_month[static_cast<std::size_t>(i)];
    rb_in->setEnabled(offered(chosen_month, 1));
    rb_out->setEnabled(offered(chosen_month, 2));
    rb_ipe->setEnabled(ipe_permission != 0 && !offered(chosen_month, 1) && !offered(chosen_month, 2) &&
                       offered(chosen_month, 3));
    chosen_state = PreselectedState(offer, chosen_month, ipe_permission);
    if (QAbstractButton* b = group->button(chosen_state)) b->setChecked(true);
  });
  QObject::connect(group, &QButtonGroup::idClicked, &dialog, [&](int id) { chosen_state = id; });

  // Nothing chosen (the caller's period not offered and no entry picked)
  // is no choice.
  if (dialog.exec() != QDialog::Accepted || chosen_month == 0 || chosen_state == 0) return false;
  month = chosen_month;
  state = chosen_state;
  latest_month = offer.latest_month;
  latest_year = offer.latest_year;
  return true;
}

bool ChoosePeriodAndState(QWidget* parent, const std::string& prompt, int user_type, int first_state, int last_state,
                          int& month, int& state) {
  std::uint8_t states = 0;
  for (int s = std::max(first_state, 1); s <= std::min(last_state, 3); ++s) states |= static_cast<std::uint8_t>(1 << s);
  int latest_month = 0;
  int latest_year = 0;
  return ChoosePeriodAndState(parent, prompt, user_type, states, false, latest_month, latest_year, state, month);
}

}  // namespace pel::mainwindow
