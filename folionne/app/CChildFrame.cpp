#include "CChildFrame.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QCloseEvent>

CChildFrame::CChildFrame(std::unique_ptr<CSymCoreDoc> doc, QWidget* parent)
    : QMdiSubWindow(parent), m_doc(std::move(doc))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_view = new CSymCoreView;
    setWidget(m_view);
    m_view->SetDocument(m_doc.get());
    UpdateTitle();
}

CChildFrame::~CChildFrame()
{
    // The view paints the document: it goes first.
    delete m_view;
    m_view = nullptr;
}

void CChildFrame::UpdateTitle()
{
    setWindowTitle(m_doc->m_strTitle);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!m_doc->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}
