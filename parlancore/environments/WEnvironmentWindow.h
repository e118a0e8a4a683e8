#pragma once
#include <QMdiSubWindow>
#include <QString>

class WEnvironment;

// The sub-window of the main window that shows one environment. It carries
// the environment's file name, keeps one modified flag for the design and
// one for the document and shows the one of the current application mode,
// builds the window title and asks before unsaved changes are lost.
class WEnvironmentWindow : public QMdiSubWindow
{
    Q_OBJECT
public:
    WEnvironmentWindow(WEnvironment& environment, QWidget* parent = nullptr);
    ~WEnvironmentWindow() override;

    WEnvironment* environment() const;
    QString currentFilename() const { return m_filename; }
    void setCurrentFilename(const QString& name);
    bool environmentChanged() const { return m_environmentChanged; }
    bool documentChanged() const { return m_documentChanged; }
    int windowNumber() const { return m_windowNumber; }
    QSize sizeHint() const override;
    // The title the window shows, with the place of the modified mark.
    QString titleText() const;
    // True when the action may go on: nothing unsaved, or the user saved
    // or chose not to.
    bool confirmActionWithoutSaving(const QString& kind, const QString& action, bool documentMode);

signals:
    void closing();

public slots:
    void setWindowTitle();
    void setEnvironmentChanged(bool changed);
    void setDocumentChanged(bool changed);
    virtual void updateWindowModifiedStatus();
    void cleanStateChanged(bool clean);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString m_filename;
    bool m_environmentChanged = false;
    bool m_documentChanged = false;
    int m_windowNumber = 0;
};
