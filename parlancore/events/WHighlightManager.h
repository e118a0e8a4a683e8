#pragma once
#include <QObject>

// The text highlight: read as uniformly formatted pieces, cleared, and
// extended by mouse drags. With no text cursor in a text region there is no
// highlight to clear.
class WHighlightManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WHighlightManager* mgr();

    ~WHighlightManager() override;

signals:
    void highlightChanged();

public slots:
    void clearHighlight();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WHighlightManager(QObject* parent);
};
