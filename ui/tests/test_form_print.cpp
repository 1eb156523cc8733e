/*
 * Runs PrintFormWithDialog with a callback in place of the print dialog; it sends the output to a
 * PDF file and answers from a flag, so the file's existence tells whether anything was printed.
 */
#include <QLabel>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "ui/app/form_print.h"
#include "ui/tests/qt_test_app.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

TEST(FormPrint, PrintsOnlyAfterTheDialogIsConfirmed) {
  qt_test_app();
  const fs::path pdf = fs::temp_directory_path() / ("pel_form_print_" + std::to_string(::getpid()) + ".pdf");
  fs::remove(pdf);
  bool confirm = false;
  int asked = 0;
  SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return confirm;
  });
  QLabel form("Výplatní páska");
  form.resize(300, 100);
  PrintFormWithDialog(nullptr);
  EXPECT_EQ(asked, 0);
  PrintFormWithDialog(&form);
  EXPECT_FALSE(fs::exists(pdf));
  confirm = true;
  PrintFormWithDialog(&form);
  EXPECT_EQ(asked, 2);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 0u);
  fs::remove(pdf);
  // The callback holds references to this test's locals, so it has to be taken out before they go.
  SetPrintDialogAsk({});
}

}  // namespace
}  // namespace ui
