#pragma once
// One page of the personnel data editor. The editor owns the records and the
// save; a page shows them, collects its controls back into them and tells the
// editor when the user changed something, so the editor's change flags and
// its "Uložit" item follow every page the same way.

#include <QWidget>

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

struct TPersonnelEditorContext {
    pel::master::Type_Kmen_obj* kmen = nullptr;         // master record, personnel record attached
    pel::tableview::TExtTableIndexFilter* view = nullptr;  // personnel file stream and the code lists
    bool readOnly = false;
};

class TPersonnelPage : public QWidget {
    Q_OBJECT
public:
    explicit TPersonnelPage(TPersonnelEditorContext& context, QWidget* parent = nullptr);
    ~TPersonnelPage() override;

    // records -> controls
    virtual void ShowValues() = 0;
    // controls -> records; false when a value was refused (the page said why)
    virtual bool CollectValues() = 0;
    virtual bool Modified() const = 0;
    virtual void ClearModified() = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // Files the page keeps beside the personnel record (a course list, the pay
    // history); false when a write failed (the page said so).
    virtual bool SaveOwnFiles() { return true; }
    // The page became the current one; false when it cannot be shown (it
    // said why) and the editor goes back to the page that was left.
    virtual bool EnterPage() { return true; }
    // Another page became the current one.
    virtual void LeavePage() {}
    // A record is being entered or changed on the page: the editor neither
    // changes pages nor closes until it is settled there.
    virtual bool Editing() const { return false; }

signals:
    void Changed();

protected:
    TPersonnelEditorContext& context_;
};
