#include "codelists/forms/ScheduleList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/dialogs/dialog_host.h"

namespace pel::codelists {

namespace {

QString Number2(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d", n);
  return QString::fromLatin1(buf);
}

void FillList(QComboBox* list, const std::vector<int>& numbers) {
  list->clear();
  for (int n : numbers) list->addItem(Number2(n), n);
}

void OpenScheduleList(QPushButton* button, QComboBox* list, bool on) {
  button->setEnabled(on);
  list->setEnabled(on);
  if (on && list->count() > 0) list->setCurrentIndex(0);
  else list->setCurrentIndex(-1);
}

int Chosen(const QComboBox* list) { return list->currentIndex() < 0 ? -1 : list->currentData().toInt(); }

}  // namespace

TRozvtab::TRozvtab(QWidget* parent) : QWidget(parent) {
  setObjectName("Rozvtab");
  auto* group = new QGroupBox(QString::fromUtf8("Kalendáře (Rozvrhy) pracovních dob"), this);
  auto* grid = new QGridLayout;
  for (int i = 1; i <= payrolldata::kLastGeneralSchedule; ++i) {
    auto* b = new QPushButton(group);
    b->setObjectName(QString("Button%1").arg(i));
    b->setFixedSize(30, 30);
    b->setStyleSheet("color: blue; font-weight: bold;");
    b->setVisible(false);
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QPushButton::clicked, this, [this, b] {
      const int number = b->property("tag").toInt();
      if (number > 0 && OnShowSchedule) OnShowSchedule(number, true);
    });
    // The menu acts on the button it was opened on.
    connect(b, &QPushButton::customContextMenuRequested, this, [this, b](const QPoint& at) { ButtonContextMenu(b, at); });
    grid->addWidget(b, (i - 1) / 10, (i - 1) % 10);
    buttons_.push_back(b);
  }
  auto* functions = new QGridLayout;
  const auto function = [&](int row, const char* name, const char* caption, const char* list_name) {
    auto* button = new QPushButton(QString::fromUtf8(caption), group);
    button->setObjectName(name);
    auto* list = new QComboBox(group);
    list->setObjectName(list_name);
    functions->addWidget(button, row, 0);
    functions->addWidget(list, row, 1);
    return std::pair{button, list};
  };
  std::tie(show_button_, show_list_) = function(0, "BtZobraz", "&Zobraz rozvrh č.", "CbZobraz");
  std::tie(add_button_, add_list_) = function(1, "BtPridat", "&Přidej rozvrh č.", "CbPridat");
  std::tie(remove_button_, remove_list_) = function(2, "BtSmaz", "&Odeber rozvrh č.", "CbSmaz");
  auto* box = new QVBoxLayout(group);
  box->addWidget(new QLabel(QString::fromUtf8("Zadané obecné rozvrhy :"), group));
  box->addLayout(grid);
  box->addWidget(new QLabel(QString::fromUtf8("Funkce  :"), group));
  box->addLayout(functions);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(group);

  connect(show_button_, &QPushButton::clicked, this, [this] {
    const int n = Chosen(show_list_);
    if (n > 0 && OnShowSchedule) OnShowSchedule(n, true);
  });
  connect(add_button_, &QPushButton::clicked, this, [this] {
    const int n = Chosen(add_list_);
    if (n > 0 && OnAddSchedule && OnAddSchedule(n)) AddKalendID(n, false);
    NastavBtEnable(true);
  });
  connect(remove_button_, &QPushButton::clicked, this, [this] {
    const int n = Chosen(remove_list_);
    if (n > 0 && OnRemoveSchedule) RemoveAsked(n);
  });
  Refill();
}

void TRozvtab::Relabel() {
  int p = 0;
  for (int n : numbers_.Used()) {
    QPushButton* b = buttons_[static_cast<std::size_t>(p++)];
    b->setText(QString::number(n));
    b->setProperty("tag", n);
    b->setVisible(true);
  }
  for (std::size_t i = static_cast<std::size_t>(p); i < buttons_.size(); ++i) {
    buttons_[i]->setVisible(false);
    buttons_[i]->setProperty("tag", 0);
  }
}

void TRozvtab::Refill() {
  FillList(add_list_, numbers_.Free());
  const std::vector<int> used(numbers_.Used().begin(), numbers_.Used().end());
  FillList(remove_list_, used);
  FillList(show_list_, used);
}

void TRozvtab::AddKalendID(int number, bool) {
  if (!numbers_.Add(number)) return;
  Relabel();
  Refill();
}

void TRozvtab::RemKalendID(int number) {
  if (!numbers_.Remove(number)) return;
  Relabel();
  Refill();
}

void TRozvtab::NastavBtEnable(bool editable) {
  editable_ = editable;
  const payrolldata::TScheduleFunctions f = numbers_.Functions(editable);
  OpenScheduleList(show_button_, show_list_, f.show);
  OpenScheduleList(add_button_, add_list_, f.add);
  OpenScheduleList(remove_button_, remove_list_, f.remove);
}

void TRozvtab::NastavKalendar() {
  if (!OnSelectSchedule) return;
  OnSelectSchedule(numbers_.Count() == 0 ? -1 : Chosen(show_list_));
}

void TRozvtab::SmazExternClick(int number) {
  RemKalendID(number);
  NastavBtEnable(true);
  NastavKalendar();
}

void TRozvtab::RemoveAsked(int number) {
  const platform::Answer a = platform::ask("Kovra", "Opravdu chcete odstranit rozvrh č.: " + std::to_string(number),
                                           'W', platform::Buttons::YesNoCancel, platform::Answer::No);
  if (a == platform::Answer::Yes && OnRemoveSchedule && OnRemoveSchedule(number)) RemKalendID(number);
  NastavBtEnable(true);
  NastavKalendar();
}

void TRozvtab::ButtonContextMenu(QPushButton* button, const QPoint& at) {
  const int number = button->property("tag").toInt();
  if (number <= 0 || !OnRemoveSchedule || !remove_list_->isEnabled()) return;
  QMenu menu(this);
  QAction* remove = menu.addAction(QString::fromUtf8("Odeber rozvrh"));
  const auto* openers = CurrentCodeListFormOpeners();
  const bool chosen = openers && openers->schedule_button_menu ? openers->schedule_button_menu(menu, at)
                                                               : menu.exec(button->mapToGlobal(at)) == remove;
  if (chosen) RemoveAsked(number);
}

}  // namespace pel::codelists
