#pragma once

#include <QObject>

// Watches a wordlist pane's "changes not applied" flag. Before the pane
// shows another entry it asks whether the previewer's changes may go (the
// "promptAbandon" preference switches the question off); "Back" returns to
// the entry being edited, whose changes stay in the previewer.
class WUserInputSentry : public QObject
{
    Q_OBJECT
public:
    WUserInputSentry(QObject* parent, const bool* watched);

    // True when the pane may show another entry.
    bool confirmLeave();
    // Chooses the entry being edited again in the owning pane's list.
    void restoreRow();
    int rememberedRow() const { return m_rememberedRow; }
    // The row of the entry the pane now shows.
    void rememberRow(int row) { m_rememberedRow = row; }

public slots:
    void promptUserChanged(bool prompt) { m_prompt = prompt; }

private:
    const bool* m_watched;
    int m_rememberedRow = -1;
    bool m_prompt = true;
};
