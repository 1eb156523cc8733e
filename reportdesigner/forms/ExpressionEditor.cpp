#include "reportdesigner/forms/ExpressionEditor.h"

#include <algorithm>
#include <cstdio>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/expression/SestCalc.h"

namespace pel::reportdesigner::forms {

namespace re = pel::reportengine;

std::string EntryNumberText(int i) {
  std::string n = std::to_string(i + 1) + "  ";
  n.resize(3);
  return n;
}

std::vector<std::string> SystemVariableEntries(const re::TSestavaTyp& definition) {
  std::vector<std::string> out;
  auto add = [&out](int number, const std::string& name) {
    out.push_back("%" + EntryNumberText(number - 1) + name);
  };
  add(1, "Datum tisku");
  add(2, "Čas tisku");
  add(3, "Číslo řádku");
  if (!definition.IsDetail()) add(4, "Číslo stránky");
  const int groups = static_cast<int>(definition.groups.size());
  for (int g = 0; g < groups; ++g) {
    add(2 * g + 6, "Číslo ř. ve sk." + std::to_string(g + 1));
    add(2 * g + 7, "Číslo skupiny " + std::to_string(g + 1));
  }
  return out;
}

const std::array<std::vector<int>, 4>& BuiltinFunctionGroups() {
  static const std::array<std::vector<int>, 4> groups{{
      {1, 2, 3, 4, 5, 40, 41, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
      {7, 8, 9, 28, 29, 10, 11, 12, 13, 14, 15, 26, 27, 38, 39},
      {37, 31, 32, 33, 34, 35, 36},
      {6, 30},
  }};
  return groups;
}

TExpressionCheck CheckExpression(re::TSestavaTyp* definition, const std::string& text) {
  TExpressionCheck result;
  re::ICalcResolver* previous = re::CalcResolver();
  if (definition) re::SetCalcResolver(definition);
  try {
    re::TCalcType value;
    int byte_pos = 0;
    result.error = re::Evaluate(text, value, byte_pos);
    if (result.error != 0) {
      // The engine counts bytes; the edit counts characters.
      const auto cut = static_cast<std::size_t>(std::clamp<int>(byte_pos, 0, static_cast<int>(text.size())));
      result.position = static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(cut)).size());
    }
  } catch (const std::exception&) {
    // An aborted evaluation would abort the report run as well, so it is
    // not passed as valid.
    result.error = -1;
    result.position = 0;
    result.reason = "výraz nelze vyhodnotit";
  }
  re::SetCalcResolver(previous);
  return result;
}

namespace {
struct Operator {
  const char* caption;
  const char* text;
  int advance;
};
constexpr Operator kOperators[] = {
    {"()", "()", 1},      {"+", "+", 1},        {"-", "-", 1},       {"*", "*", 1},
    {"/", "/", 1},        {"^", "^", 1},        {"=", "=", 1},       {"<", "<", 1},
    {">", ">", 1},        {"<>", "<>", 2},      {"<=", "<=", 2},     {">=", ">=", 2},
    {" NOT ", " NOT ", 5}, {" AND ", " AND ", 5}, {" OR ", " OR ", 4}, {" IN ", " IN[]", 5},
};
}  // namespace

TSest_FnEditVyraz::TSest_FnEditVyraz(QWidget* parent) : QDialog(parent) {
  setObjectName("Sest_FnEditVyraz");
  setWindowTitle(QString::fromUtf8("Tvorba výrazu pro výpočet funkce"));
  auto* top = new QVBoxLayout(this);

  auto* expr_row = new QHBoxLayout;
  edit_ = new QLineEdit(this);
  edit_->setObjectName("EditVyraz");
  edit_->installEventFilter(this);
  expr_row->addWidget(edit_, 1);
  auto* pos_caption = new QLabel(QString::fromUtf8("Pozice:"), this);
  pos_caption->setObjectName("LabelPoziceText");
  position_ = new QLabel("0", this);
  position_->setObjectName("LabelPosition");
  expr_row->addWidget(pos_caption);
  expr_row->addWidget(position_);
  top->addLayout(expr_row);

  static const char* const kNames[8] = {"CBFields", "CBParameters", "CBVariables", "CBFunctions",
                                        "CBFx1",    "CBFx2",        "CBFx3",       "CBFx4"};
  static const char* const kLabels[8] = {"Položky tabulky:", "Parametry:", "Proměnné:",
                                         "Uživatelské funkce:", "Matematické:", "Textové:",
                                         "Datumové a časové:", "Logické a ostatní:"};
  auto* grid = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    List& l = lists_[static_cast<std::size_t>(i)];
    l.tag = i + 1;
    auto* label = new QLabel(QString::fromUtf8(kLabels[i]), this);
    l.combo = new QComboBox(this);
    l.combo->setObjectName(kNames[i]);
    l.combo->setEditable(false);
    l.combo->installEventFilter(this);
    l.insert = new QPushButton(QString::fromUtf8("Vložit"), this);
    l.insert->setObjectName(QString("Btn") + (kNames[i] + 2));
    l.insert->setToolTip(QString::fromUtf8("Vložit"));
    l.insert->setEnabled(false);
    l.insert->setAutoDefault(false);
    label->setBuddy(l.combo);
    grid->addWidget(label, i, 0);
    grid->addWidget(l.combo, i, 1);
    grid->addWidget(l.insert, i, 2);
    connect(l.combo, &QComboBox::activated, this, [this, i](int index) { Choose(i, index); });
    connect(l.insert, &QPushButton::clicked, this, [this] { InsertChosen(); });
  }
  top->addLayout(grid);

  for (int g = 0; g < 4; ++g) {
    QComboBox* c = lists_[static_cast<std::size_t>(4 + g)].combo;
    for (int n : BuiltinFunctionGroups()[static_cast<std::size_t>(g)])
      c->addItem(QString::fromStdString(re::FunctionTemplate(n)));
    c->setCurrentIndex(-1);
  }

  by_name_ = new QCheckBox(QString::fromUtf8("Položky podle názvu"), this);
  by_name_->setObjectName("CBPodle");
  top->addWidget(by_name_);

  auto* ops = new QHBoxLayout;
  int k = 0;
  for (const Operator& op : kOperators) {
    auto* b = new QPushButton(QString::fromUtf8(op.caption), this);
    b->setObjectName(QString("BtnOp%1").arg(++k));
    b->setAutoDefault(false);
    const QString text = QString::fromUtf8(op.text);
    const int advance = op.advance;
    connect(b, &QPushButton::clicked, this, [this, text, advance] {
      InsertText(text, advance);
      Forget();
    });
    ops->addWidget(b);
  }
  top->addLayout(ops);

  auto* buttons = new QHBoxLayout;
  insert_ = new QPushButton(QString::fromUtf8("Vložit"), this);
  insert_->setObjectName("BtnVlozit");
  insert_->setEnabled(false);
  insert_->setAutoDefault(false);
  auto* check = new QPushButton(QString::fromUtf8("Kontrola"), this);
  check->setObjectName("BtnKontrola");
  check->setAutoDefault(false);
  auto* ok = new QPushButton(QString::fromUtf8("O&K"), this);
  ok->setObjectName("OKBtn");
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton(QString::fromUtf8("Storno"), this);
  cancel->setObjectName("CancelBtn");
  cancel->setAutoDefault(false);
  buttons->addWidget(insert_);
  buttons->addWidget(check);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  connect(insert_, &QPushButton::clicked, this, [this] { InsertChosen(); });
  connect(check, &QPushButton::clicked, this, [this] { CheckNow(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSest_FnEditVyraz::Prepare(re::TSestavaTyp* definition, const re::TListFunkci& functions,
                                bool restricted, bool by_name) {
  definition_ = definition;
  for (int i = 0; i < 4; ++i) lists_[static_cast<std::size_t>(i)].combo->clear();
  if (definition) {
    for (int i = 0; i < definition->FieldCount(); ++i)
      lists_[0].combo->addItem(QString::fromStdString("#" + EntryNumberText(i) + definition->GetFieldName(i)));
    for (int i = 0; i < static_cast<int>(definition->Parametry.size()); ++i)
      lists_[1].combo->addItem(
          QString::fromStdString("&" + EntryNumberText(i) + "Parametr " + std::to_string(i + 1)));
    for (const std::string& v : SystemVariableEntries(*definition))
      lists_[2].combo->addItem(QString::fromStdString(v));
  }
  for (int i = 0; i < functions.Count(); ++i)
    lists_[3].combo->addItem(QString::fromStdString(functions.ReferenceText(i)));
  for (auto& l : lists_) l.combo->setCurrentIndex(-1);
  lists_[2].combo->setEnabled(!restricted);
  lists_[3].combo->setEnabled(!restricted);
  by_name_->setChecked(by_name);
  chosen_list_ = -1;
  chosen_index_ = -1;
  Forget();
}

QString TSest_FnEditVyraz::Expression() const { return edit_->text(); }
void TSest_FnEditVyraz::SetExpression(const QString& text) {
  edit_->setText(text);
  kept_selection_start_ = -1;
}

void TSest_FnEditVyraz::Forget() {
  if (chosen_list_ >= 0) {
    List& l = lists_[static_cast<std::size_t>(chosen_list_)];
    l.combo->setCurrentIndex(-1);
    l.insert->setEnabled(false);
  }
  chosen_list_ = -1;
  chosen_index_ = -1;
  insert_->setEnabled(false);
  insert_->setDefault(false);
}

void TSest_FnEditVyraz::Choose(int list, int index) {
  chosen_list_ = list;
  chosen_index_ = index;
  List& l = lists_[static_cast<std::size_t>(list)];
  const bool valid = index >= 0 && index < l.combo->count();
  insert_->setEnabled(valid);
  insert_->setDefault(valid);
  l.insert->setEnabled(valid);
}

void TSest_FnEditVyraz::InsertChosen() {
  if (chosen_list_ < 0) return;
  List& l = lists_[static_cast<std::size_t>(chosen_list_)];
  if (chosen_index_ < 0 || chosen_index_ >= l.combo->count()) return;
  QString entry = l.combo->itemText(chosen_index_).left(32);
  QString text;
  int advance = 0;
  if (l.tag <= 4) {
    if (by_name_->isChecked() && (l.tag == 1 || l.tag == 4))
      text = entry.left(1) + entry.mid(4);
    else
      text = entry.left(4).trimmed();
    advance = static_cast<int>(text.size());
  } else {
    text = entry;
    const auto paren = entry.indexOf('(');
    advance = paren < 0 ? static_cast<int>(entry.size()) : static_cast<int>(paren) + 1;
  }
  InsertText(text, advance);
  Forget();
}

void TSest_FnEditVyraz::InsertText(const QString& text, int advance) {
  QString t = edit_->text();
  int pos = edit_->cursorPosition();
  if (edit_->hasSelectedText()) {
    pos = edit_->selectionStart();
    t.remove(pos, edit_->selectedText().size());
  } else if (!edit_->hasFocus() && kept_selection_start_ >= 0 &&
             kept_selection_start_ + kept_selection_length_ <= t.size()) {
    pos = kept_selection_start_;
    t.remove(pos, kept_selection_length_);
  }
  kept_selection_start_ = -1;
  t.insert(pos, text);
  edit_->setText(t);
  edit_->setFocus();
  edit_->setCursorPosition(pos + advance);
}

void TSest_FnEditVyraz::ShowPosition() { position_->setText(QString::number(edit_->cursorPosition() + 1)); }

void TSest_FnEditVyraz::CheckNow() {
  const TExpressionCheck c = CheckExpression(definition_, edit_->text().toStdString());
  if (c.error == 0) {
    platform::show_message("Informace", "Výraz je v pořádku.", 'I');
    return;
  }
  char buf[256];
  std::snprintf(buf, sizeof buf, "Chyba : \"%s\" na pozici %d", c.reason.c_str(), c.position + 1);
  platform::show_message("Chyba", buf, 'W');
  edit_->setFocus();
  edit_->deselect();
  edit_->setCursorPosition(c.position);
  ShowPosition();
}

bool TSest_FnEditVyraz::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
      case QEvent::KeyRelease:
        ShowPosition();
        break;
      case QEvent::FocusIn:
        kept_selection_start_ = -1;
        break;
      case QEvent::FocusOut:
        kept_selection_start_ = edit_->hasSelectedText() ? edit_->selectionStart() : -1;
        kept_selection_length_ = static_cast<int>(edit_->selectedText().size());
        position_->setText("0");
        break;
      default:
        break;
    }
  } else if (event->type() == QEvent::FocusIn) {
    for (const List& l : lists_)
      if (watched == l.combo) Forget();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pel::reportdesigner::forms
