#pragma once
// The payslips of the month saved as one PDF from their preview, as the
// clerk saves them: for the end-to-end tests whose person (person.h) works
// the payroll program at the screen.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "programs/e2e/tests/payroll_menus.h"
#include "programs/e2e/tests/person.h"
#include "reportdesigner/preview/SestPrev.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::e2e {

// The file's name typed into the file dialog in front, as she names a
// file to save: the name field clicked, its text replaced, Enter.
inline void NameTheFile(Person& p, QFileDialog* dialog, const std::string& file, const char* shot) {
  p.Look([shot] { Shot(shot); });
  EXPECT_TRUE(p.ClickInto(QStringLiteral("fileNameEdit"))) << FrontText(p);
  p.Key(Qt::Key_A, Qt::ControlModifier);
  p.Type(QString::fromStdString(file));
  p.Key(Qt::Key_Return);
  p.WaitFor([dialog] { return QApplication::activeModalWidget() != dialog; }, 3000);
}

// From the selection of the employees in front: "Všechny", then the
// preview's pages saved as one PDF by its context menu ("Uložit do
// souboru", "Všechny stránky jako PDF"), the file named `pdf` in the file
// dialog, no to locking it with a password; then "Zavřít náhled". The
// PDF's text as pdftotext reads it, the file checked by qpdf; empty, the
// failure added, when no preview comes or the file is not written.
inline std::string PayslipsAsPdf(Person& p, const std::string& pdf, const std::string& shot) {
  namespace fs = std::filesystem;
  EXPECT_TRUE(p.Press(QStringLiteral("Všechny"))) << FrontText(p);
  if (!p.WaitFor([] { return qobject_cast<reportdesigner::TFormSestP*>(QApplication::activeModalWidget()) != nullptr; })) {
    ADD_FAILURE() << "no preview: " << FrontText(p);
    return {};
  }
  p.Look([shot] { Shot((shot + "-preview").c_str()); });
  p.RightClick(p.Front());
  EXPECT_TRUE(p.ChooseInPopup(QStringLiteral("Uložit do souboru"))) << FrontText(p);
  EXPECT_TRUE(p.ChooseInPopup(QStringLiteral("Všechny stránky jako PDF"))) << FrontText(p);
  std::vector<std::string> pdf_boxes;
  for (int i = 0; i < 100 && !fs::exists(pdf); ++i) {
    QWidget* front = p.Front();
    if (auto* dialog = p.Look([front] { return qobject_cast<QFileDialog*>(front); })) {
      NameTheFile(p, dialog, pdf, (shot + "-save-as").c_str());
    } else if (p.Look([front] { return qobject_cast<QMessageBox*>(front) != nullptr || (front != nullptr && front->objectName() == QStringLiteral("F_Informuj")); })) {
      // The question whether to lock the PDF with a password: not now.
      pdf_boxes.push_back(FrontText(p));
      Log(p, "pdf asks");
      if (!p.Press("Ne") && !p.Press("OK")) p.Key(Qt::Key_Escape);
    }
    Person::Pause(100);
  }
  for (const std::string& box : pdf_boxes) std::cout << "on saving: " << box << "\n";
  std::string shown;
  if (p.WaitFor([&] { return fs::exists(pdf) && fs::file_size(pdf) > 0; }, 10000)) {
    Person::Pause(500);
    EXPECT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
    const testsupport::ToolResult text = testsupport::RunTool({"pdftotext", "-enc", "UTF-8", pdf, "-"});
    EXPECT_EQ(text.exit_code, 0) << text.output;
    shown = text.output;
  } else {
    ADD_FAILURE() << pdf << " was not written: " << FrontText(p);
  }
  // "Zavřít náhled", and the selection closed too.
  EXPECT_TRUE(p.Press(QStringLiteral("Zavřít náhled"))) << FrontText(p);
  AnswerUntil(p, [] { return qobject_cast<reportdesigner::TFormSestP*>(QApplication::activeModalWidget()) == nullptr; });
  Log(p, "preview closed");
  return shown;
}

}  // namespace pel::e2e
