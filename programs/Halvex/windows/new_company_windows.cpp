#include "programs/Halvex/windows/new_company_windows.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "core/text/S_NUM.h"
#include "base/start/TParamSpust_obj.h"
#include "tools/halvex/slot_list.h"

namespace pel::halvex {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLabel* Label(QWidget* parent, const char* name, const QString& text, bool blue = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  if (blue) l->setStyleSheet("color: blue");
  return l;
}

void Prepare(QDialog& d, const char* name, const QString& caption) {
  d.setObjectName(name);
  d.setWindowTitle(caption);
  d.setModal(true);
  QFont f("MS Sans Serif");
  f.setPixelSize(16);
  d.setFont(f);
}

// The OK button (default) and the other one with its caption.
void Buttons(QDialog& d, QVBoxLayout* layout, const QString& cancel_caption) {
  auto* box = new QDialogButtonBox(&d);
  auto* ok = box->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("b_OK");
  ok->setDefault(true);
  auto* cancel = box->addButton(cancel_caption, QDialogButtonBox::RejectRole);
  cancel->setObjectName("b_Cancel");
  QObject::connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  layout->addWidget(box);
}

// The top panel: the suite's data and the pending company.
void TopPanel(QDialog& d, QVBoxLayout* layout, const SlotEntry& pending) {
  auto* row1 = new QHBoxLayout;
  row1->addWidget(Label(&d, "L_DataNazev", "Data: "));
  row1->addWidget(Label(&d, "L_Data", Q(pending.start->GetSuiteDataDir()), true), 1);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(Label(&d, "L_NovaFirma", "Firma: "));
  row2->addWidget(Label(&d, "L_NovaFirmaNazev",
                        Q(pending.Name() + " # " + pending.CompanyIdText() + " # " +
                          core::IntToString(pending.Division())),
                        true),
                  1);
  layout->addLayout(row1);
  layout->addLayout(row2);
}

QListView* List(QDialog& d, const TExtObjectListParams& list, int selected) {
  QStringList lines;
  for (int i = 0; i < list.Count(); ++i) lines << Q(list.Item(i)->DisplayLine());
  auto* view = new QListView(&d);
  view->setObjectName("LB_Firmy");
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setModel(new QStringListModel(lines, view));
  if (selected >= 0 && selected < list.Count()) view->setCurrentIndex(view->model()->index(selected, 0));
  return view;
}

int Row(const QListView* view) { return view->currentIndex().isValid() ? view->currentIndex().row() : -1; }

QCheckBox* Check(QWidget* parent, const char* name, bool checked, bool enabled = true) {
  auto* c = new QCheckBox(parent);
  c->setObjectName(name);
  c->setChecked(checked);
  c->setEnabled(enabled);
  return c;
}

void CheckRow(QVBoxLayout* layout, QLabel* label, QCheckBox* check) {
  auto* row = new QHBoxLayout;
  row->addWidget(check);
  row->addWidget(label, 1);
  layout->addLayout(row);
}

constexpr const char* kGroupLabelNames[] = {"L_KopirovatParam", "L_KopirovatUcTab", "L_KopirovatTabOdv",
                                            "L_KopirovatNazMZ"};
constexpr const char* kGroupCheckNames[] = {"chc_KopirovatParam", "chc_KopirovatUcTab", "chc_KopirovatTabOdv",
                                            "chc_KopirovatNazMZ"};

}  // namespace

TF_NovaFirma::TF_NovaFirma(const SlotEntry& pending, const TExtObjectListParams& all, QWidget* parent)
    : QDialog(parent) {
  Prepare(*this, "TF_NovaFirma", "Nová firma...");
  auto* layout = new QVBoxLayout(this);
  TopPanel(*this, layout, pending);
  layout->addWidget(Label(this, "L_Vyberte", "Vyberte místo kam chcete umístit novou firmu:"));
  list_ = List(*this, all, all.PreferredTargetIndex());
  layout->addWidget(list_, 1);
  auto* chosen = new QHBoxLayout;
  chosen->addWidget(Label(this, "L_Vybrano", "Vybráno: "));
  selected_ = Label(this, "L_VybranoNazev", "");
  chosen->addWidget(selected_, 1);
  layout->addLayout(chosen);
  copy_tables_ = Check(this, "chc_KopirovatTabulky", true);
  CheckRow(layout, Label(this, "L_KopirovatTabulky", "Zkopírovat základní tabulky z jiné firmy?", true), copy_tables_);
  layout->addWidget(Label(this, "L_KopirovatTabulky2", "(firmu vyberete v dalším formuláři)"));
  Buttons(*this, layout, "Zrušit");
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { LB_FirmyClick(); });
  LB_FirmyClick();
}

void TF_NovaFirma::LB_FirmyClick() {
  const int row = Row(list_);
  selected_->setText(row < 0 ? QString() : list_->model()->index(row, 0).data().toString());
}

LocationChoice TF_NovaFirma::Choice() const { return {Row(list_), copy_tables_->isChecked()}; }

TF_FirmaOdkudTab::TF_FirmaOdkudTab(const SlotEntry& pending, const TExtObjectListParams& valid, QWidget* parent)
    : QDialog(parent), valid_(valid) {
  Prepare(*this, "TF_FirmaOdkudTab", Q(pending.Name()));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label(this, "L_Vyberte", "Vyberte místo odkud chcete kopírovat tabulky:"));
  list_ = List(*this, valid, 0);
  layout->addWidget(list_, 1);
  auto* chosen = new QHBoxLayout;
  chosen->addWidget(Label(this, "L_Vybrano", "Vybráno: "));
  selected_ = Label(this, "L_VybranoNazev", "", true);
  chosen->addWidget(selected_, 1);
  layout->addLayout(chosen);
  const char* texts[] = {"Kopírovat vybrané údaje z tabulky parametrů?", "Kopírovat účetní tabulky?",
                         "Kopírovat tabulku účtů pro odvody?", "Kopírovat tabulku názvů mzdových položek?"};
  for (int g = 0; g < 4; ++g) {
    labels_[g] = Label(this, kGroupLabelNames[g], texts[g]);
    groups_[g] = Check(this, kGroupCheckNames[g], false);
    CheckRow(layout, labels_[g], groups_[g]);
  }
  Buttons(*this, layout, "Nekopírovat");
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { LB_FirmyClick(); });
  LB_FirmyClick();
}

void TF_FirmaOdkudTab::LB_FirmyClick() {
  const int row = Row(list_);
  selected_->setText(row < 0 ? QString() : list_->model()->index(row, 0).data().toString());
  // A group is offered only when the company's current period has its file.
  const CopyGroups available = row < 0 ? CopyGroups{} : AvailableCopyGroups(*valid_.Item(row));
  for (int g = 0; g < 4; ++g) {
    labels_[g]->setEnabled(available[static_cast<std::size_t>(g)]);
    groups_[g]->setEnabled(available[static_cast<std::size_t>(g)]);
    groups_[g]->setChecked(available[static_cast<std::size_t>(g)]);
  }
}

SourceChoice TF_FirmaOdkudTab::Choice() const {
  SourceChoice c;
  c.index = Row(list_);
  for (int g = 0; g < 4; ++g) c.groups[static_cast<std::size_t>(g)] = groups_[g]->isChecked();
  return c;
}

TF_FirmaShrnuti::TF_FirmaShrnuti(const SlotEntry& pending, const SlotEntry& target, const SlotEntry* source,
                                 const CopyGroups& groups, QWidget* parent)
    : QDialog(parent) {
  Prepare(*this, "TF_FirmaShrnuti", "Potvrďte shrnutí");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label(this, "L_Nadpis", "Nová firma bude nainstalována takto:"));
  TopPanel(*this, layout, pending);
  layout->addWidget(Label(this, "L_KopirovatKam", "Firma bude zkopírována na umístění:"));
  layout->addWidget(Label(this, "L_NazevKam", Q(target.DisplayLine()), true));
  CheckRow(layout, Label(this, "L_KopirovatTabulky", "Zkopírovat základní tabulky z jiné firmy"),
           Check(this, "chc_KopirovatTabulky", source != nullptr, false));
  layout->addWidget(Label(this, "L_TabulkyOdkud", "Tabulky budou kopírovány odkud:"));
  layout->addWidget(
      Label(this, "L_NazevOdkud", source ? Q(source->DisplayLine()) : QString("* Tabulky se nekopírují"), true));
  const char* texts[] = {"Kopírovat vybrané údaje z tabulky parametrů?", "Kopírovat účetní tabulky",
                         "Kopírovat tabulku účtů pro odvody", "Kopírovat tabulku názvů mzdových položek"};
  for (int g = 0; g < 4; ++g)
    CheckRow(layout, Label(this, kGroupLabelNames[g], texts[g]),
             Check(this, kGroupCheckNames[g], groups[static_cast<std::size_t>(g)], false));
  Buttons(*this, layout, "<< Zpět");
}

LocationChoice QtNewCompanyDialogs::ChooseNewCompanyLocation(const SlotEntry& pending,
                                                             const TExtObjectListParams& all) {
  TF_NovaFirma d(pending, all);
  if (d.exec() != QDialog::Accepted) return {};
  return d.Choice();
}

SourceChoice QtNewCompanyDialogs::ChooseTableSource(const SlotEntry& pending, const TExtObjectListParams& valid) {
  TF_FirmaOdkudTab d(pending, valid);
  if (d.exec() != QDialog::Accepted) return {};
  return d.Choice();
}

bool QtNewCompanyDialogs::ConfirmInstallSummary(const SlotEntry& pending, const SlotEntry& target,
                                                const SlotEntry* source, const CopyGroups& groups) {
  TF_FirmaShrnuti d(pending, target, source, groups);
  return d.exec() == QDialog::Accepted;
}

}  // namespace pel::halvex
