#pragma once
#include <QWidget>

class CChildFrame;
class CSymCoreDoc;
class CSymCoreView;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;

// The page bar at the foot of a document window: first, previous, next and
// last page; a page entry with its up and down arrows and "Ir a página",
// which goes to the page entered (adding pages up to it); the page or pages
// shown and the page count; one page or two side by side; zoom in, fit and
// out; insert and delete pages, carried out here on the document.
class CPageBar : public QWidget
{
    Q_OBJECT
public:
    explicit CPageBar(CChildFrame* child);

    // The page the bar works with: set by its buttons, the entry and the
    // arrows; -1 while the entry is empty.
    int Page() const { return m_nPage; }
    // Shows the page count, the page or pages shown and the entry again.
    void UpdateFields();
    // What the fields show: the page count, and the page shown ("4,5" for
    // the pages of a spread).
    QString PageCountText() const;
    QString CurrentPageText() const;
    QLineEdit* Entry() const { return m_entry; }
    QToolButton* Button(int id) const;
    QPushButton* GoToButton() const { return m_goTo; }

    void OnFirstPage();
    void OnPreviousPage();
    void OnNextPage();
    void OnLastPage();
    void OnGoToPage();
    void OnArrow(int step);
    void OnSpread();
    void OnInsertPages();
    void OnDeletePages();

    // The insert dialog's three position captions for the page or spread
    // shown: before A, after B, and between A and B (empty when A is B).
    static QStringList InsertCaptions(int layout, int currentPage, int pageCount);
    // Inserts count pages at first: the frames from that page on move down
    // by as many pages; the new pages get their master copies.
    static void InsertPages(CSymCoreView* view, int first, int count);
    // Deletes the pages from first to last with their frames; the later
    // frames move up.
    static void DeletePages(CSymCoreView* view, int first, int last);

private:
    CSymCoreView* view() const;
    CSymCoreDoc* document() const;
    // Every command first ends a frame being drawn.
    void cancelDrawing();
    void afterNavigation();
    QToolButton* addButton(int id, const QString& tip, int icon);

    CChildFrame* m_pChild;
    int m_nPage = 1;
    int m_nSpreadShown = 0;
    QLineEdit* m_entry;
    QPushButton* m_goTo;
    QLineEdit* m_shown;
    QLineEdit* m_count;
    QList<QToolButton*> m_buttons;
    bool m_bWriting = false;
};
