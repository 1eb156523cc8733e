#pragma once
// "Šablony kurzy, školení;   Kurzy vytvořené z šablon, společné více
// zaměstnancům": the company's course templates and the courses set up from
// them for several employees at once (multi courses). Storing a new multi
// course writes its member file and gives every member the course as a
// required one of his own. Every store writes its file at once.

#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QTableWidget;

namespace pel::master {
class TExtObjectListKmen;
}
namespace pel::payrolldata {
class TExtObjectListKurs;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::editors::personnel::courses {

class TSharedCourseGroup;

class TF_KurzySablony : public QDialog {
  Q_OBJECT
 public:
  // chosen: the employees a new multi course is for (may be empty or null;
  // the form keeps its own list of them).
  TF_KurzySablony(tableview::TExtTableIndexFilter& view, const master::TExtObjectListKmen* chosen,
                  QWidget* parent = nullptr);
  ~TF_KurzySablony() override;

  void gb_SablonaClick();
  void gb_MultiClick();
  void b_Sablona_PouzitProNoveMultiClick();
  [[nodiscard]] bool TemplateGroupActive() const { return template_active_; }
  [[nodiscard]] bool Editing() const;
  [[nodiscard]] payrolldata::TExtObjectListKurs& Templates() { return *templates_; }
  [[nodiscard]] payrolldata::TExtObjectListKurs& MultiCourses() { return *multis_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TSharedCourseGroup;
  void Activate(bool templates);
  void ShowMembers(const master::TExtObjectListKmen* members);

  tableview::TExtTableIndexFilter& view_;
  std::unique_ptr<master::TExtObjectListKmen> chosen_;
  std::unique_ptr<payrolldata::TExtObjectListKurs> templates_;
  std::unique_ptr<payrolldata::TExtObjectListKurs> multis_;
  std::unique_ptr<TSharedCourseGroup> template_group_;
  std::unique_ptr<TSharedCourseGroup> multi_group_;
  QGroupBox *gb_Sablona = nullptr, *gb_Multi = nullptr;
  QLabel* L_Multi_OsCisZam = nullptr;
  QTableWidget* vle_Multi_OsCisZam = nullptr;
  bool template_active_ = true;
};

// Shows the form modally over the view and the chosen employees; false.
bool OpenCourseTemplates(tableview::TExtTableIndexFilter& view, const master::TExtObjectListKmen* chosen);

}  // namespace pel::editors::personnel::courses
