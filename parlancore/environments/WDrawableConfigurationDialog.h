#pragma once
#include <QDialog>
#include <QPointer>

class QGroupBox;
class QPushButton;
class QTabWidget;
class QUndoCommand;
class QFrame;
class WDialogPreviewWidget;
class WDrawable;

// The frame of the dialogs that create or configure a drawable: tabs the
// dialog adds, a preview on the right, buttons that load and save the
// defaults of the previewed drawable's class, OK and Cancel. Its content is
// built on the first show and reused; changes leave as undo commands through
// doAction (to the undo manager when there is one).
class WDrawableConfigurationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WDrawableConfigurationDialog(QWidget* parent = nullptr);
    ~WDrawableConfigurationDialog() override;

    void setOkButtonText(const QString& text);
    int addPropertiesTab(QWidget* widget, const QString& title);
    WDialogPreviewWidget* previewWidget() const;
    void setPreviewWidget(WDialogPreviewWidget* widget);
    void setPreviewDrawable(WDrawable* drawable);
    // Hands the previewed drawable over to the caller, who owns it then.
    WDrawable* takePreviewDrawable();
    void setDefaultButtonsVisible(bool visible);
    virtual WDrawable* newDrawable() const { return nullptr; }
    bool initialised() const { return m_initialised; }

    QTabWidget* tabWidget() const { return m_tabs; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* loadDefaultsButton() const { return m_loadDefaults; }
    QPushButton* saveDefaultsButton() const { return m_saveDefaults; }

signals:
    void doAction(QUndoCommand* pCommand);

public slots:
    virtual void saveDefaults();
    virtual void loadDefaults();
    void accept() override = 0;
    void reject() override = 0;
    void enableDefaultButtons(bool enable = true);
    void showSaveDefaultFailurePopup();

protected:
    virtual void addPropertiesTabs() = 0;
    virtual void dialogInitialise() = 0;
    void showEvent(QShowEvent* event) override;
    // One undo step around the commands of an accepted dialog.
    void macroBegin(const QString& text);
    void macroEnd();

private:
    QTabWidget* m_tabs;
    QGroupBox* m_previewBox;
    QFrame* m_previewFrame;
    QPushButton* m_loadDefaults;
    QPushButton* m_saveDefaults;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPointer<WDrawable> m_previewDrawable;
    QPointer<WDialogPreviewWidget> m_previewWidget;
    bool m_initialised = false;
};
