#pragma once
// The three windows of command N: where the new company goes
// (TF_NovaFirma), which installed company gives its tables
// (TF_FirmaOdkudTab) and the summary to confirm (TF_FirmaShrnuti).

#include <QDialog>

#include "tools/halvex/new_company.h"

class QCheckBox;
class QLabel;
class QListView;

namespace pel::halvex {

class TF_NovaFirma : public QDialog {
 public:
  TF_NovaFirma(const SlotEntry& pending, const TExtObjectListParams& all, QWidget* parent = nullptr);
  [[nodiscard]] LocationChoice Choice() const;

 private:
  void LB_FirmyClick();
  QListView* list_;
  QLabel* selected_;
  QCheckBox* copy_tables_;
};

class TF_FirmaOdkudTab : public QDialog {
 public:
  TF_FirmaOdkudTab(const SlotEntry& pending, const TExtObjectListParams& valid, QWidget* parent = nullptr);
  [[nodiscard]] SourceChoice Choice() const;

 private:
  void LB_FirmyClick();
  const TExtObjectListParams& valid_;
  QListView* list_;
  QLabel* selected_;
  QLabel* labels_[4];
  QCheckBox* groups_[4];
};

class TF_FirmaShrnuti : public QDialog {
 public:
  TF_FirmaShrnuti(const SlotEntry& pending, const SlotEntry& target, const SlotEntry* source, const CopyGroups& groups,
                  QWidget* parent = nullptr);
};

// The dialogs of command N in windows; the period is asked as the base does.
class QtNewCompanyDialogs : public NewCompanyDialogs {
 public:
  LocationChoice ChooseNewCompanyLocation(const SlotEntry& pending, const TExtObjectListParams& all) override;
  SourceChoice ChooseTableSource(const SlotEntry& pending, const TExtObjectListParams& valid) override;
  bool ConfirmInstallSummary(const SlotEntry& pending, const SlotEntry& target, const SlotEntry* source,
                             const CopyGroups& groups) override;
};

}  // namespace pel::halvex
