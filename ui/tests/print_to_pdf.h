#pragma once
// While it lives, the print dialog is answered "print" into a PDF file, as
// a person who picks a PDF printer answers it; the print's title is kept.

#include <QPrinter>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "ui/app/form_print.h"

class PrintIntoPdf {
 public:
  explicit PrintIntoPdf(std::string path) : path_(std::move(path)) {
    std::filesystem::remove(path_);
    ui::SetPrintDialogAsk([this](QPrinter& printer, QWidget*) {
      title_ = printer.docName().toStdString();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(path_));
      return true;
    });
  }
  ~PrintIntoPdf() { ui::SetPrintDialogAsk(nullptr); }
  PrintIntoPdf(const PrintIntoPdf&) = delete;
  PrintIntoPdf& operator=(const PrintIntoPdf&) = delete;

  // The title the print was given; empty while nothing was printed.
  [[nodiscard]] const std::string& Title() const { return title_; }
  // The PDF file's size; 0 while there is none.
  [[nodiscard]] std::uintmax_t Size() const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    return ec ? 0u : size;
  }

 private:
  std::string path_;
  std::string title_;
};
