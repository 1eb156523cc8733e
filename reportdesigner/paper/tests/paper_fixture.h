#pragma once
// A designer window stand-in for the paper's tests: it records every
// question and notice and keeps the selection the way the window does
// (make current, add to and remove from the multiple selection).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/paper/Oddil.h"
#include "reportdesigner/paper/PaperHost.h"
#include "reportdesigner/paper/Papir.h"
#include "reportdesigner/paper/SesPrvek.h"
#include "reportdesigner/paper/tests/section_elements.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::paper::testing {

struct Call {
  bool query = false;
  int code = 0, a = 0, b = 0;
  TSesPrvek* element = nullptr;
  bool operator==(const Call&) const = default;
};

class RecordingHost : public TPaperHost {
 public:
  int tool = 0;  // the answer to "which tool": 0 pointer, -1 paste mode
  std::vector<Call> calls;
  TSesPrvek* current = nullptr;
  std::set<TSesPrvek*> marked;

  int AnswerPaperQuery(int code, TSesPrvek* e) override {
    calls.push_back(Call{true, code, 0, 0, e});
    switch (code) {
      case kQueryMakeCurrent:
        // A marked element keeps the multiple selection it belongs to.
        if (!marked.count(e)) Clear();
        if (current && current != e) current->SetSelected(false);
        current = e;
        if (e) e->SetSelected(true);
        break;
      case kQueryAddToSelection:
        if (current && !marked.count(current)) Mark(current);
        Mark(e);
        break;
      case kQueryRemoveFromSelection:
        marked.erase(e);
        e->SetMultiSelected(false);
        if (current == e) { current = nullptr; e->SetSelected(false); }
        break;
      case kQueryActiveTool: return tool;
      default: break;
    }
    return 0;
  }
  int TakePaperNotice(int code, int a, int b) override {
    calls.push_back(Call{false, code, a, b, nullptr});
    if (code >= kNoticeClickInSection && a == 0 && b == 0 && tool == 0) Clear();
    return 0;
  }

  void Clear() {
    for (TSesPrvek* m : marked) m->SetMultiSelected(false);
    marked.clear();
    if (current) current->SetSelected(false);
    current = nullptr;
  }
  void Mark(TSesPrvek* e) {
    marked.insert(e);
    e->SetMultiSelected(true);
  }
  // The notices of one code, in order.
  std::vector<Call> Notices(int code) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (!c.query && c.code == code) out.push_back(c);
    return out;
  }
  std::vector<int> QueryCodes() const {
    std::vector<int> out;
    for (const Call& c : calls)
      if (c.query && c.code != kQueryActiveTool) out.push_back(c.code);
    return out;
  }
};

// A paper built from a design text, shown offscreen.
class PaperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    reportengine::ResetPageSettings();
    kept_ = design::TheDesignerSettings();
    design::TheDesignerSettings().PosunMimo = false;
  }
  void TearDown() override {
    paper_.reset();
    design::TheDesignerSettings() = kept_;
    reportengine::ResetPageSettings();
  }

  void Build(const design::TPredloha& text, float zoom = 1.0f, int paper_width = 700) {
    paper_.reset();
    host_.current = nullptr;
    host_.marked.clear();
    host_.calls.clear();
    host_.tool = 0;
    model_ = std::make_unique<design::TDesignModel>(definition_);
    model_->designer_settings = &settings_;
    ASSERT_TRUE(model_->ReadTemplate(text));
    paper_ = std::make_unique<TPapir>();
    paper_->SetHost(&host_);
    paper_->SetZoom(zoom);
    paper_->SetPaperWidth(paper_width);
    PlaceDesignOnPaper(*paper_, *model_);
    paper_->show();
    QApplication::processEvents();
  }

  reportengine::TSestavaTyp definition_;
  design::DesignerSettings settings_;
  design::DesignerSettings kept_;
  std::unique_ptr<design::TDesignModel> model_;
  std::unique_ptr<TPapir> paper_;
  RecordingHost host_;
};

// The head of a design: raster 8 x 8 shown, snapping on, every standard
// section visible with its height.
inline design::TPredloha DesignHead(int body_height = 200) {
  return {"I,0,\"Zkouška\"", "I,1,6,50,10", "I,3,0,1,40,0", "I,3,1,1,30,0",
          "I,3,2,1," + std::to_string(body_height) + ",0", "I,3,3,1,20,0", "I,3,4,1,25,0", "I,6,0,8,8,0,1,1,1"};
}

// An element line of a frame in a section.
inline std::string FrameLine(const std::string& code, int left, int top, int width, int height) {
  return code + ",8,0," + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) + "," +
         std::to_string(height) + ",,1,0,0,8,15,0,,,,,\"\",0,\"\"";
}

}  // namespace pel::reportdesigner::paper::testing
