#pragma once
#include <QMdiSubWindow>

#include <memory>

class CSymCoreDoc;
class CSymCoreView;

// A document's window inside the main frame: it owns the document and
// shows it in its page view. Closing it asks to save a changed document
// first; a cancelled or failed save keeps it open.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit CChildFrame(std::unique_ptr<CSymCoreDoc> doc, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CSymCoreDoc* Document() const { return m_doc.get(); }
    CSymCoreView* View() const { return m_view; }
    // The title from the document's (after a save as, a new name).
    void UpdateTitle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CSymCoreDoc> m_doc;
    CSymCoreView* m_view = nullptr;
};
