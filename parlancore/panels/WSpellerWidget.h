#pragma once
#include "WDockWidget.h"

class WSpellerDataModel;
class WSpellerWidgetBody;

// The dock of the speller panel ("Spelling Suggestions"), holding the panel
// and the suggestion model it shows.
class WSpellerWidget : public WDockWidget
{
    Q_OBJECT
public:
    explicit WSpellerWidget(QWidget* parent = nullptr);
    ~WSpellerWidget() override;

    WSpellerWidgetBody* body() const { return m_body; }
    WSpellerDataModel* engine() const { return m_engine; }
    virtual void doSpellCheck(const QStringList& misspeltWords);

signals:
    // No misspelt word: the caller tells the user and hides the panel.
    void nothingToCheck();

private:
    WSpellerDataModel* m_engine;
    WSpellerWidgetBody* m_body;
};
