#include "WSpellerWidget.h"

#include "WSpellerDataModel.h"
#include "WSpellerWidgetBody.h"

WSpellerWidget::WSpellerWidget(QWidget* parent)
    : WDockWidget(parent)
    , m_engine(new WSpellerDataModel(this))
    , m_body(new WSpellerWidgetBody(m_engine, this))
{
    setWindowTitle(tr("Spelling Suggestions"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(m_body);
    // Closing is the interface manager's: it gives the side back to the
    // panels the speller covered and the user to the window it was opened on.
}

WSpellerWidget::~WSpellerWidget() = default;

void WSpellerWidget::doSpellCheck(const QStringList& misspeltWords)
{
    if (misspeltWords.isEmpty()) {
        emit nothingToCheck();
        return;
    }
    show();
    m_body->startWalk(misspeltWords);
}

#include "moc_WSpellerWidget.cpp"
