#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The context area of a wordlist pane: the open wordlist's file name,
// folder and number of entries, when it last changed, and the file buttons
// New, Open, Text file, Save and Save as, which go to the pane.
class WResourceBrowserControl : public QWidget
{
    Q_OBJECT
public:
    explicit WResourceBrowserControl(QWidget* browser);

    void setFileName(const QString& name);
    QString fileName() const;
    void setFolder(const QString& folder);
    QString folder() const;
    void setEntriesCount(int count);
    // The count shown, 0 when it is not a number.
    int entriesCount() const;
    void setLastChange(const QDateTime& when);
    void setWordlistContext(int context) { m_context = context; }
    int wordlistContext() const { return m_context; }
    QPushButton* newButton() const { return m_buttonNew; }
    QPushButton* saveButton() const { return m_buttonSave; }
    QPushButton* saveAsButton() const { return m_buttonSaveAs; }

public slots:
    // "Text file": the pane's wordlist exported as text.
    void exportDialog();

private:
    QPointer<QWidget> m_browser;
    QDateTime m_lastChange;
    int m_context = -1;
    QLineEdit* m_fileName = nullptr;
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_entries = nullptr;
    QLabel* m_lastChangeLabel = nullptr;
    QPushButton* m_buttonNew = nullptr;
    QPushButton* m_buttonSave = nullptr;
    QPushButton* m_buttonSaveAs = nullptr;
};
